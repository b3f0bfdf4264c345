#pragma once
// The command line of quotary-cli.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/remembered_options.h"

namespace quotary::cli {

// Options as given. An absent option takes its default, an output option
// the settings file's value.
struct CliOptions {
    // What the flags of the remembered options set, over their defaults, and
    // the rows of the ones given.
    RememberedOptions values;
    std::vector<const OptionRow*> given;
    // A build-as form that is none of the built-in ones: the number or the
    // name of a form of the settings file, looked up when it is read.
    std::optional<std::string> build_as_form;
    std::optional<std::string> comment_template;
    std::optional<std::string> first_line;
    std::optional<std::string> last_line;
    std::optional<std::string> settings_file;
    bool no_settings = false;  // the default content, no file read
    bool crlf = false;
    bool reverse = false;  // read declarations, write their texts
    bool first = false;    // the way back writes the first declaration's text alone
    bool help = false;
    bool version = false;
    // Read one after another, as cat reads them; "-": standard input.
    std::vector<std::string> input_files = {"-"};

    // Whether a flag set the remembered option of this key.
    bool Given(std::string_view key) const;
};

// The message, without the program's name in front.
struct UsageError {
    std::string message;
};

std::variant<CliOptions, UsageError> ParseOptions(int argc, char** argv);

// What --help shows.
const std::string& HelpText();
extern const char* const kVersionText;

}  // namespace quotary::cli
