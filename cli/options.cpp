#include "cli/options.h"

#include <getopt.h>

#include <span>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/getopt_reader.h"
#include "runtime/text.h"
#include "settings/remembered_options.h"

namespace quotary::cli {

const char* const kHelpText =
    "Usage: quotary-cli [OPTION]... [FILE]...\n"
    "Turns the lines of the FILEs, read one after another (standard input when\n"
    "FILE is absent or -), into an Object Pascal string declaration and writes it\n"
    "to standard output.\n"
    "\n"
    "  -n, --name=TEXT        identifier, used as given (default MyString)\n"
    "  -b, --build-as=FORM    value, constant, var, string, or 0-3 (default value);\n"
    "                         a form of the settings file by its number (4 on)\n"
    "                         or its name\n"
    "  -p, --prefix=N         spaces before the first line, 0-100 (default 2)\n"
    "  -s, --style=N          comment style N of the settings file (default 0: none)\n"
    "      --template=TPL     single-line comment; %s stands for the input text\n"
    "      --first-line=TEXT  multi-line comment: the line before the input text\n"
    "      --last-line=TEXT   multi-line comment: the line after the input text\n"
    "      --settings=FILE    settings file to read (default: Quotary.ini beside\n"
    "                         the program, or in ~/.config/quotary/ when the\n"
    "                         program's folder is not the user's); never written\n"
    "      --no-settings      read no settings file: the comment styles and output\n"
    "                         options of a first start\n"
    "      --line-break=WORD  between the literals: crlf (#13#10), lf (#10),\n"
    "                         sLineBreak, LineEnding or none\n"
    "      --tabs=WORD        tabs as spaces (eight) or as code (#9)\n"
    "      --max-literal=N    split literals of more than N characters; 0 never\n"
    "      --multi-line       one multi-line literal (''') for the whole text\n"
    "      --classic          one quoted literal per line\n"
    "      --escape=WORD      none, control (control characters as #n codes) or\n"
    "                         non-ascii (those and every non-ASCII character)\n"
    "      --crlf             end output lines with CR LF instead of LF\n"
    "  -r, --reverse          the way back: read declarations and write the text\n"
    "                         each holds, one empty line between two; only --crlf\n"
    "                         shapes that output\n"
    "      --first            with --reverse: only the first declaration's text,\n"
    "                         reading no further\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Options left out take the defaults shown, whatever the window last used; the\n"
    "settings file gives only the comment styles for --style, and the output\n"
    "options (--line-break to --escape) that are left out. A text that starts with\n"
    "a UTF-16 byte-order mark is read as UTF-16.\n"
    "Exit status: 0 success; 1 input refused, faulty template or unreadable file;\n"
    "2 usage error.\n";

const char* const kVersionText =
    "quotary-cli (Quotary) 1.1\n"
    "\u00a9 2026 Dromvale. All rights reserved.\n";

namespace {

enum LongOnly : int {
    kTemplate = 256,
    kFirstLine,
    kLastLine,
    kSettings,
    kNoSettings,
    kCrLf,
    kVersion,
    kLineBreak,
    kTabs,
    kMaxLiteral,
    kMultiLine,
    kClassic,
    kEscape,
    kFirst,
};

// The options that shape a declaration, which the way back does not make.
std::optional<std::string> GenerateOnlyOptionIn(const CliOptions& options) {
    const std::pair<bool, const char*> shaping[] = {
        {options.name.has_value(), "--name"},
        {options.build_as.has_value() || options.build_as_form.has_value(), "--build-as"},
        {options.prefix.has_value(), "--prefix"},
        {options.style.has_value(), "--style"},
        {options.comment_template.has_value(), "--template"},
        {options.first_line.has_value(), "--first-line"},
        {options.last_line.has_value(), "--last-line"},
        {options.line_break.has_value(), "--line-break"},
        {options.tabs.has_value(), "--tabs"},
        {options.max_literal.has_value(), "--max-literal"},
        {options.literal == LiteralStyle::MultiLine, "--multi-line"},
        {options.literal == LiteralStyle::Classic, "--classic"},
        {options.escape.has_value(), "--escape"},
    };
    for (const auto& [given, name] : shaping) {
        if (given) {
            return name;
        }
    }
    return std::nullopt;
}

const option kLongOptions[] = {
    {"name", required_argument, nullptr, 'n'},
    {"build-as", required_argument, nullptr, 'b'},
    {"prefix", required_argument, nullptr, 'p'},
    {"style", required_argument, nullptr, 's'},
    {"template", required_argument, nullptr, kTemplate},
    {"first-line", required_argument, nullptr, kFirstLine},
    {"last-line", required_argument, nullptr, kLastLine},
    {"settings", required_argument, nullptr, kSettings},
    {"no-settings", no_argument, nullptr, kNoSettings},
    {"crlf", no_argument, nullptr, kCrLf},
    {"line-break", required_argument, nullptr, kLineBreak},
    {"tabs", required_argument, nullptr, kTabs},
    {"max-literal", required_argument, nullptr, kMaxLiteral},
    {"multi-line", no_argument, nullptr, kMultiLine},
    {"classic", no_argument, nullptr, kClassic},
    {"escape", required_argument, nullptr, kEscape},
    {"reverse", no_argument, nullptr, 'r'},
    {"first", no_argument, nullptr, kFirst},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The value a word names among `words`, or the usage error that names them.
template <class Value>
std::optional<UsageError> ParseWord(std::span<const std::string_view> words,
                                    const std::string& word, std::string_view what,
                                    std::optional<Value>& value) {
    if (const auto index = WordIndex(words, word)) {
        value = static_cast<Value>(*index);
        return std::nullopt;
    }
    return UsageError{"invalid " + std::string(what) + " '" + word + "' (" + WordsList(words) +
                      ")"};
}

}  // namespace

std::optional<int> ParseBuildAs(const std::string& text) {
    static const char* const kWords[] = {"value", "constant", "var", "string"};
    for (int mode = 0; mode < 4; ++mode) {
        if (SameTextAZ(text, kWords[mode])) {
            return mode;
        }
    }
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') {
        return text[0] - '0';
    }
    return std::nullopt;
}

std::variant<CliOptions, UsageError> ParseOptions(int argc, char** argv) {
    CliOptions options;
    GetoptReader reader(argc, argv, "quotary-cli");
    const IntegerRange& prefix_range = RangeOf(&RememberedOptions::PrefixOffset);
    for (;;) {
        const int code = reader.Next("n:b:p:s:hr", kLongOptions);
        if (code == -1) {
            break;
        }
        const std::string value = optarg != nullptr ? optarg : "";
        switch (code) {
            case 'n':
                options.name = value;
                break;
            case 'b':
                options.build_as = ParseBuildAs(value);
                if (!options.build_as) {
                    options.build_as_form = value;
                }
                break;
            case 'p': {
                // The window's prefix field shows no other values.
                const auto prefix = TryStrToInt(value);
                if (!prefix || *prefix < prefix_range.min || *prefix > prefix_range.max) {
                    return UsageError{"invalid prefix offset '" + value + "' (" +
                                      std::to_string(prefix_range.min) + "-" +
                                      std::to_string(prefix_range.max) + ")"};
                }
                options.prefix = *prefix;
                break;
            }
            case 's': {
                const auto style = TryStrToInt(value);
                if (!style || *style < 0) {
                    return UsageError{"invalid comment style '" + value + "'"};
                }
                options.style = *style;
                break;
            }
            case kTemplate:
                options.comment_template = value;
                break;
            case kFirstLine:
                options.first_line = value;
                break;
            case kLastLine:
                options.last_line = value;
                break;
            case kSettings:
                options.settings_file = value;
                break;
            case kNoSettings:
                options.no_settings = true;
                break;
            case kCrLf:
                options.crlf = true;
                break;
            case kLineBreak:
                if (auto error =
                        ParseWord(kLineBreakWords, value, "line break", options.line_break)) {
                    return *error;
                }
                break;
            case kTabs:
                if (auto error = ParseWord(kTabWords, value, "tab writing", options.tabs)) {
                    return *error;
                }
                break;
            case kMaxLiteral: {
                const auto most = TryStrToInt(value);
                if (!most || *most < 0 || *most > kMaxLiteralLimit) {
                    return UsageError{"invalid longest literal '" + value + "' (0 to " +
                                      std::to_string(kMaxLiteralLimit) + ")"};
                }
                options.max_literal = *most;
                break;
            }
            case kMultiLine:
                options.literal = LiteralStyle::MultiLine;
                break;
            case kClassic:
                options.literal = LiteralStyle::Classic;
                break;
            case kEscape:
                if (auto error = ParseWord(kEscapeWords, value, "escape", options.escape)) {
                    return *error;
                }
                break;
            case 'r':
                options.reverse = true;
                break;
            case kFirst:
                options.first = true;
                break;
            case 'h':
                options.help = true;
                break;
            case kVersion:
                options.version = true;
                break;
            default:
                return UsageError{reader.Diagnostic()};
        }
    }
    if (auto operands = reader.Operands(); !operands.empty()) {
        options.input_files = std::move(operands);
    }
    if (options.comment_template && (options.first_line || options.last_line)) {
        return UsageError{"--template cannot be combined with --first-line or --last-line"};
    }
    if (options.settings_file && options.no_settings) {
        return UsageError{"--settings cannot be combined with --no-settings"};
    }
    if (options.reverse) {
        if (auto shaping = GenerateOnlyOptionIn(options)) {
            return UsageError{"--reverse cannot be combined with " + *shaping};
        }
    } else if (options.first) {
        return UsageError{"--first goes only with --reverse"};
    }
    return options;
}

}  // namespace quotary::cli
