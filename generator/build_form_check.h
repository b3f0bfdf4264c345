#pragma once
// Whether a form of the user's own (generator/build_form.h) compiles for
// every text: its templates, read by Pascal's lexer under both comment rules
// (generator/pascal_lexer.h), hold only known placeholders, complete strings
// and comments with nothing of the text's inside them, no compiler
// directive, no byte 26, no closer without an opener and no caret or
// backtick read in two ways; their brackets pair up, a line's own between the
// texts around it; and what it writes for the texts that stand for every text
// (generator/declaration_check.h), under every output option, passes the
// guard (generator/declaration_guard.h) and is a declaration that the way
// back (generator/declaration_reader.h) reads as the text it was given.

#include <optional>
#include <string>

#include "generator/build_form.h"
#include "generator/output_options.h"
#include "runtime/line_list.h"

namespace quotary {

// Why the form is refused, as a message for the user; nothing when it is
// fine.
std::optional<std::string> FormFault(const TBuildForm& form);

// The text the way back reads from a declaration of `text`, every line
// followed by LF: each line without its trailing spaces and tabs, tabs as the
// options write them, the lines run together when the options join them
// with no line break. Per line, every line is one.
std::string TextAsWritten(const LineList& text, const OutputOptions& options, bool per_line);

}  // namespace quotary
