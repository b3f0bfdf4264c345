/*
 * Builds one table of flags and drives getopt's option lists, the help text and the check of what
 * --reverse excludes from it. ParseOptions hands the table to getopt, finds the entry behind each
 * code that comes back through CodeOf, and stores the value either through a member pointer of
 * CliOptions or through the option row's setter. Combinations are checked after the last flag, so
 * their order on the command line does not matter. Refused values and combinations come back as a
 * UsageError instead of being printed.
 */
#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>

#include "generator/declaration.h"
#include "runtime/conversions.h"
#include "runtime/getopt_reader.h"

namespace quotary::cli {

const char* const kVersionText =
    "quotary-cli (Quotary) 1.1\n"
    "\u00a9 2026 Dromvale. All rights reserved.\n";

namespace {

// One of the filter's own flags: what it sets, and whether it shapes a
// declaration, which the way back does not make.
struct OwnFlag {
    Flag flag;
    // The alternative held decides how the flag is stored: a text member takes the argument, a
    // bool member becomes true. A text member needs a flag with a non-empty argument name, because
    // that is what makes getopt demand a value.
    std::variant<std::optional<std::string> CliOptions::*, bool CliOptions::*> sets;
    bool shapes = false;
};
// The flags of the remembered option of this key.
struct RememberedFlags {
    std::string_view key;
};
// The flags of every output option, in their table's order.
struct OutputFlags {};

// --help's list, in its order.
const std::variant<OwnFlag, RememberedFlags, OutputFlags> kHelpOrder[] = {
    RememberedFlags{"LastName"},
    RememberedFlags{"BuildAs"},
    RememberedFlags{"PrefixOffset"},
    RememberedFlags{"CommentStyle"},
    OwnFlag{{"template", 0, "TPL", 0, "single-line comment; %s stands for the input text"},
            &CliOptions::comment_template,
            true},
    OwnFlag{{"first-line", 0, "TEXT", 0, "multi-line comment: the line before the input text"},
            &CliOptions::first_line,
            true},
    OwnFlag{{"last-line", 0, "TEXT", 0, "multi-line comment: the line after the input text"},
            &CliOptions::last_line,
            true},
    OwnFlag{{"settings", 0, "FILE", 0,
             "settings file to read (default: Quotary.ini beside\n"
             "the program, or in ~/.config/quotary/ when the\n"
             "program's folder is not the user's); never written"},
            &CliOptions::settings_file},
    OwnFlag{{"no-settings", 0, "", 0,
             "read no settings file: the comment styles and output\noptions of a first start"},
            &CliOptions::no_settings},
    OutputFlags{},
    OwnFlag{{"crlf", 0, "", 0, "end output lines with CR LF instead of LF"}, &CliOptions::crlf},
    OwnFlag{{"reverse", 'r', "", 0,
             "the way back: read declarations and write the text\n"
             "each holds, one empty line between two; only --crlf\n"
             "and --strings shape that output"},
            &CliOptions::reverse},
    OwnFlag{{"first", 0, "", 0,
             "with --reverse: only the first declaration's text,\nreading no further"},
            &CliOptions::first},
    OwnFlag{{"help", 'h', "", 0, "show this help and exit"}, &CliOptions::help},
    OwnFlag{{"version", 0, "", 0, "show the version and exit"}, &CliOptions::version},
};

// One flag and what it sets: a remembered option, or the filter's own.
struct FlagEntry {
    // Points into kHelpOrder or into an option row, so both must stay in place as long as the
    // table is used.
    const Flag* flag;
    const OptionRow* row;  // nullptr: the filter's own
    // Exactly one of row and own is set. The code tests own and then uses row without a check.
    const OwnFlag* own;
};

// Every flag, in --help's order.
const std::vector<FlagEntry>& Flags() {
    // Built on the first call and unchanged afterwards. CodeOf derives codes from positions in
    // this list, so an entry that moved later would answer to another flag's code.
    static const std::vector<FlagEntry> flags = [] {
        std::vector<FlagEntry> list;
        // A row may have several flags; each gets an entry of its own that shares the row.
        const auto add_row = [&list](const OptionRow& row) {
            for (const Flag& flag : row.filter.flags) {
                list.push_back({&flag, &row, nullptr});
            }
        };
        for (const auto& entry : kHelpOrder) {
            if (const auto* own = std::get_if<OwnFlag>(&entry)) {
                list.push_back({&own->flag, nullptr, own});
            } else if (const auto* remembered = std::get_if<RememberedFlags>(&entry)) {
                add_row(RowOf(remembered->key));
            } else {
                // Output options are found by asking the rows, so a new output row gets its flags
                // parsed and listed without a change here.
                for (const OptionRow& row : RememberedOptionRows()) {
                    if (row.Output()) {
                        add_row(row);
                    }
                }
            }
        }
        return list;
    }();
    return flags;
}

// The code getopt_long gives for a flag: its letter, or a number above
// every character for one without.
int CodeOf(std::size_t index) {
    const Flag& flag = *Flags()[index].flag;
    // A flag without a letter at index 5 gets 261, which no letter can equal. Letters must differ
    // between flags, as ParseOptions takes the first entry with a matching code.
    return flag.letter != 0 ? flag.letter : 256 + static_cast<int>(index);
}

// The texts of the option table's values, "(0-100)", or none where the
// range has no end the filter knows.
std::string AcceptedValues(const OptionRow& row) {
    return std::visit(
        [&](const auto& option) -> std::string {
            using Option = std::decay_t<decltype(option)>;
            if constexpr (std::is_same_v<Option, ChoiceOption>) {
                return WordsList(option.words);
            } else if constexpr (std::is_same_v<Option, IntegerOption>) {
                // An empty result makes Refused leave out the parentheses. The number of comment
                // styles depends on the settings file, so no upper end can be named yet.
                if (!option.range || option.range->max == kLastCommentStyle) {
                    return "";
                }
                std::string words;
                for (std::string_view word : row.filter.value_words) {
                    words.append(word).append(", ");
                }
                // Turns the last separator into "or": the words a and b give "a, b, ", then "a, b
                // or ", and with a range of 0 to 3 joined by "-" the result is "a, b or 0-3".
                if (!words.empty()) {
                    words.replace(words.size() - 2, 2, " or ");
                }
                // kLastBuildAs is a marker and not a usable limit: only the built-in forms are
                // known here, so the highest of their numbers stands in for it.
                const int max =
                    option.range->max == kLastBuildAs ? kBuildAsModeCount - 1 : option.range->max;
                return words + std::to_string(option.range->min) +
                       std::string(row.filter.range_to) + std::to_string(max);
            } else {
                return "";
            }
        },
        row.kind);
}

UsageError Refused(const OptionRow& row, const std::string& text) {
    const std::string accepted = AcceptedValues(row);
    return {"invalid " + std::string(row.filter.what) + " '" + text + "'" +
            (accepted.empty() ? "" : " (" + accepted + ")")};
}

// An integer option's value: a number, or, where its values have words, a
// word or a value's number as it is written; within the range.
std::optional<int> IntegerIn(const IntegerOption& option, const FilterPart& filter,
                             const std::string& text) {
    std::optional<int> number;
    // Without words any text that TryStrToInt accepts is a number. With words, a number must be
    // spelled exactly as std::to_string writes it, so "1" is taken and "01" is not.
    if (filter.value_words.empty()) {
        number = TryStrToInt(text);
    } else {
        number = WordIndex(filter.value_words, text);
        for (int value = 0; !number && value < std::ssize(filter.value_words); ++value) {
            if (text == std::to_string(value)) {
                number = value;
            }
        }
    }
    // The lower end holds in every case. For comment styles the upper end is left open: 7 passes
    // here, and MakeRequest refuses it when only five styles are defined.
    if (number && option.range) {
        // The settings file's own forms are looked up once it is read.
        const int max = option.range->max == kLastCommentStyle ? INT_MAX
                        : option.range->max == kLastBuildAs    ? kBuildAsModeCount - 1
                                                               : option.range->max;
        if (*number < option.range->min || *number > max) {
            number.reset();
        }
    }
    return number;
}

// Sets the row's value from a flag and what follows it.
std::optional<UsageError> TakeValue(const OptionRow& row, const Flag& flag, const std::string& text,
                                    RememberedOptions& values) {
    // A refused value leaves the field as it was, because each setter runs only after its check.
    return std::visit(
        [&](const auto& option) -> std::optional<UsageError> {
            using Option = std::decay_t<decltype(option)>;
            if constexpr (std::is_same_v<Option, TextOption>) {
                option.field.set(values, text);
            } else if constexpr (std::is_same_v<Option, BooleanOption>) {
                static constexpr std::string_view kTruth[] = {"false", "true"};
                // A flag without an argument carries its value itself, and the text is then empty
                // and unused. Otherwise the word's index is the value: "false" is 0, "true" is 1.
                const auto truth = flag.argument.empty() ? flag.value : WordIndex(kTruth, text);
                if (!truth) {
                    return Refused(row, text);
                }
                option.field.set(values, *truth != 0);
            } else {
                // Starts from the value the flag carries; a flag with an argument replaces it by
                // what the text gives, or by nothing when the text is refused.
                std::optional<int> value = flag.value;
                if (!flag.argument.empty()) {
                    if constexpr (std::is_same_v<Option, ChoiceOption>) {
                        value = WordIndex(option.words, text);
                    } else {
                        value = IntegerIn(option, row.filter, text);
                    }
                }
                if (!value) {
                    return Refused(row, text);
                }
                option.field.set(values, *value);
            }
            return std::nullopt;
        },
        row.kind);
}

// Whether the command line holds the flag: a flag that sets a value, only
// when that value is the one given last.
bool FlagGiven(const FlagEntry& entry, const CliOptions& options) {
    if (entry.own != nullptr) {
        // For a text member the cast asks whether a value is present, so an empty text given on
        // the command line still counts as given.
        return std::visit([&](auto member) { return static_cast<bool>(options.*member); },
                          entry.own->sets);
    }
    // A flag with an argument counts as soon as its row was given, whatever the value.
    if (!options.Given(entry.row->key) || !entry.flag->argument.empty()) {
        return options.Given(entry.row->key);
    }
    // Flags with fixed values can share a row, so the row being given does not tell which of them
    // was used. With flags for 0 and 1 given in that order the field holds 1, and only the second
    // counts. Text has no number to compare, so there the row being given is enough.
    return std::visit(
        [&](const auto& option) {
            if constexpr (std::is_same_v<std::decay_t<decltype(option)>, TextOption>) {
                return true;
            } else {
                return static_cast<int>(option.field.get(options.values)) == entry.flag->value;
            }
        },
        entry.row->kind);
}

// The flags that shape a declaration, which the way back does not make.
std::optional<std::string> GenerateOnlyOptionIn(const CliOptions& options) {
    // Searches in table order: with several such flags given, the message names the one --help
    // lists first, not the one typed first.
    for (const FlagEntry& entry : Flags()) {
        const bool shapes = entry.own != nullptr ? entry.own->shapes : !entry.row->filter.both_ways;
        if (shapes && FlagGiven(entry, options)) {
            return "--" + std::string(entry.flag->name);
        }
    }
    return std::nullopt;
}

// A line of --help: the flag, and its description from column 25 on.
std::string HelpLine(const Flag& flag) {
    constexpr std::size_t kColumn = 25;
    std::string line = flag.letter != 0 ? std::string("  -") + flag.letter + ", " : "      ";
    line.append("--").append(flag.name);
    if (!flag.argument.empty()) {
        line.append("=").append(flag.argument);
    }
    // "  -r, --reverse" has 15 characters and gets 10 spaces to reach column 25. A line of 24 or
    // more gets two, so the description stays apart from the flag. The inner min keeps the
    // unsigned subtraction from wrapping for lines longer than the column.
    line.append(std::max<std::size_t>(2, kColumn - std::min(line.size(), kColumn)), ' ');
    // Continuation lines start below the first one's text, so a description needs only a bare line
    // break.
    for (char c : flag.help) {
        line += c;
        if (c == '\n') {
            line.append(kColumn, ' ');
        }
    }
    return line + "\n";
}

}  // namespace

bool CliOptions::Given(std::string_view key) const {
    // Compares keys, so callers can ask without having the row at hand.
    return std::any_of(given.begin(), given.end(),
                       [key](const OptionRow* row) { return row->key == key; });
}

const std::string& HelpText() {
    static const std::string text = [] {
        std::string help =
            "Usage: quotary-cli [OPTION]... [FILE]...\n"
            "Turns the lines of the FILEs, read one after another (standard input when\n"
            "FILE is absent or -), into an Object Pascal string declaration and writes it\n"
            "to standard output.\n"
            "\n";
        for (const FlagEntry& entry : Flags()) {
            help += HelpLine(*entry.flag);
        }
        return help +
               "\n"
               "Options left out take the defaults shown, whatever the window last used; the\n"
               "settings file gives only the comment styles for --style, and the output\n"
               "options (--line-break to --escape) that are left out. A text that starts with\n"
               "a UTF-16 byte-order mark is read as UTF-16.\n"
               "Exit status: 0 success; 1 input refused, faulty template or unreadable file;\n"
               "2 usage error.\n";
    }();
    return text;
}

// The last value given for a flag wins, and the first faulty flag ends the parsing at once. The
// combination checks see the final options, after operands have been collected.
std::variant<CliOptions, UsageError> ParseOptions(int argc, char** argv) {
    const std::vector<FlagEntry>& flags = Flags();
    std::string short_options;
    std::vector<option> long_options;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const Flag& flag = *flags[i].flag;
        const bool takes_value = !flag.argument.empty();
        if (flag.letter != 0) {
            // In getopt's short list a colon after the letter means that a value must follow.
            short_options.append(1, flag.letter).append(takes_value ? ":" : "");
        }
        // The names are literals, so they end with a null character.
        long_options.push_back(
            {flag.name.data(), takes_value ? required_argument : no_argument, nullptr, CodeOf(i)});
    }
    // getopt_long knows the end of the list only by an entry of zeros.
    long_options.push_back({nullptr, 0, nullptr, 0});

    CliOptions options;
    GetoptReader reader(argc, argv, "quotary-cli");
    for (;;) {
        const int code = reader.Next(short_options.c_str(), long_options.data());
        if (code == -1) {
            break;
        }
        // Turns the code back into its table entry. A code that belongs to no flag, such as the
        // '?' getopt gives for an unknown option, runs off the end and becomes a usage error with
        // the reader's own message.
        std::size_t index = 0;
        while (index < flags.size() && CodeOf(index) != code) {
            ++index;
        }
        if (index == flags.size()) {
            return UsageError{reader.Diagnostic()};
        }
        const FlagEntry& entry = flags[index];
        // optarg is null for a flag without an argument, and a std::string must not be made from a
        // null pointer.
        const std::string value = optarg != nullptr ? optarg : "";
        if (entry.own != nullptr) {
            std::visit(
                [&](auto member) {
                    // A bool flag can only be switched on; there is no way to take it back later
                    // on the line.
                    if constexpr (std::is_same_v<decltype(member), bool CliOptions::*>) {
                        options.*member = true;
                    } else {
                        options.*member = value;
                    }
                },
                entry.own->sets);
            continue;
        }
        auto error = TakeValue(*entry.row, *entry.flag, value, options.values);
        // A form that is none of the built-in ones may be one of the
        // settings file's, which is read later.
        if (error && entry.row->key == "BuildAs") {
            // Keeps the text for UserFormNumber, which can tell a settings file's form from a
            // wrong one. With the error dropped, the row still counts as given, so --reverse sees
            // it.
            options.build_as_form = value;
            error.reset();
        } else if (entry.row->key == "BuildAs") {
            // A built-in form given after a settings file's form must clear it, since MakeRequest
            // lets build_as_form override the number in values.
            options.build_as_form.reset();
        }
        if (error) {
            return *error;
        }
        // Keeps each row once however often its flags appear; ChosenOptions copies only the rows
        // listed here, so a row left out would lose its value.
        if (!options.Given(entry.row->key)) {
            options.given.push_back(entry.row);
        }
    }
    // Without operands the default "-" stays, and standard input is read.
    if (auto operands = reader.Operands(); !operands.empty()) {
        options.input_files = std::move(operands);
    }
    // A template makes a single-line comment and the other two a multi-line one;
    // CommentStyleFromOptions would silently drop the lines if both got through.
    if (options.comment_template && (options.first_line || options.last_line)) {
        return UsageError{"--template cannot be combined with --first-line or --last-line"};
    }
    if (options.settings_file && options.no_settings) {
        return UsageError{"--settings cannot be combined with --no-settings"};
    }
    // --crlf does not shape a declaration in the table and passes, as do rows marked for both
    // ways.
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
