#pragma once
// The command line of quotary-cli.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "generator/output_options.h"

namespace quotary::cli {

// Options as given. An absent option takes its default, an output option
// the settings file's value.
struct CliOptions {
    std::optional<std::string> name;
    std::optional<int> build_as;
    // A build-as form that is none of the built-in ones: the number or the
    // name of a form of the settings file, looked up when it is read.
    std::optional<std::string> build_as_form;
    std::optional<int> prefix;
    std::optional<int> style;
    std::optional<std::string> comment_template;
    std::optional<std::string> first_line;
    std::optional<std::string> last_line;
    std::optional<std::string> settings_file;
    bool no_settings = false;  // the default content, no file read
    // How the literals are written (generator/output_options.h).
    std::optional<LineBreakStyle> line_break;
    std::optional<TabStyle> tabs;
    std::optional<int> max_literal;
    std::optional<LiteralStyle> literal;
    std::optional<EscapeStyle> escape;
    bool crlf = false;
    bool reverse = false;  // read a declaration, write its text
    bool first = false;    // the way back writes the first declaration's text alone
    bool help = false;
    bool version = false;
    // Read one after another, as cat reads them; "-": standard input.
    std::vector<std::string> input_files = {"-"};
};

// The message, without the program's name in front.
struct UsageError {
    std::string message;
};

std::variant<CliOptions, UsageError> ParseOptions(int argc, char** argv);

// The build-as form a word or number stands for: value, constant, var,
// string (any letter case) or 0 to 3.
std::optional<int> ParseBuildAs(const std::string& text);

extern const char* const kHelpText;
extern const char* const kVersionText;

}  // namespace quotary::cli
