#pragma once
// Whether what a Generate run would write keeps every text a text, known
// before anything is written: the declaration in the run's choices, written
// for a few texts that stand for every text, under the guard that reads it
// whole (generator/declaration_guard.h). The name, the form and the options
// make what the guard reads; a text only fills the literals, whose writers
// vouch for it, and how many lines it has, which a few texts cover.

#include <optional>
#include <span>
#include <string>

#include "generator/generation.h"
#include "runtime/line_list.h"

namespace quotary {

// Texts that stand for every text: one line; an apostrophe, an empty line
// between others, a tab and trailing blanks; an empty last line; characters
// that the escaped output writes as codes, byte 26 among them; an empty
// first line; one empty line.
std::span<const LineList> SampleTexts();

// The guard's message for the declaration of the first of those texts that
// it refuses in these choices (their comment aside); nothing when it refuses
// none.
std::optional<std::string> DeclarationFault(const GenerateChoices& choices);

}  // namespace quotary
