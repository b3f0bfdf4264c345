// The manual page and the shell completions follow the option table: every
// flag of a remembered option, with its letter and its value's name, and
// every word of its values stand in each of them as that document writes
// them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_io.h"
#include "settings/remembered_options.h"

namespace quotary {
namespace {

const std::string kDesktop = QUOTARY_SHARED_TEST_DATA_DIR "/../../desktop";

// Roff writes a hyphen as "\-".
std::string Roff(std::string_view text) {
    std::string roff;
    for (char c : text) {
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return roff;
}

std::string Joined(const std::vector<std::string_view>& words) {
    std::string joined;
    for (std::string_view word : words) {
        joined.append(joined.empty() ? "" : " ").append(word);
    }
    return joined;
}

// The words of an option's values: a choice's, or those that name an
// integer's values.
std::vector<std::string_view> WordsOf(const OptionRow& row) {
    if (const auto* choice = std::get_if<ChoiceOption>(&row.kind)) {
        return {choice->words.begin(), choice->words.end()};
    }
    return row.filter.value_words;
}

struct Document {
    const char* file;
    std::string (*flag)(const Flag& flag);
    // How it lists the words of an option's values, in their order.
    std::string (*words)(const std::vector<std::string_view>& words);
};

const Document kDocuments[] = {
    {"man/quotary-cli.1",
     [](const Flag& flag) {
         const std::string name = "\\-\\-" + Roff(flag.name);
         if (flag.argument.empty()) {
             return (flag.letter != 0 ? ".BR \\-" + std::string(1, flag.letter) + " \", \" "
                                      : std::string(".B ")) +
                    name;
         }
         return (flag.letter != 0 ? ".BR \\-" + std::string(1, flag.letter) + " \", \" "
                                  : std::string(".BR ")) +
                name + " =\\fI" + std::string(flag.argument) + "\\fR";
     },
     nullptr},
    {"completions/quotary-cli.bash",
     [](const Flag& flag) {
         return "--" + std::string(flag.name) + (flag.argument.empty() ? "" : "=");
     },
     [](const std::vector<std::string_view>& words) { return "\"" + Joined(words); }},
    {"completions/_quotary-cli",
     [](const Flag& flag) {
         const std::string name = "--" + std::string(flag.name);
         if (flag.letter == 0) {
             return name + (flag.argument.empty() ? "" : "=");
         }
         const std::string letter = "-" + std::string(1, flag.letter);
         return flag.argument.empty() ? "{" + letter + "," + name + "}"
                                      : "{" + letter + "+," + name + "=}";
     },
     [](const std::vector<std::string_view>& words) { return ":(" + Joined(words); }},
};

TEST(Documents, FollowTheOptionTable) {
    for (const Document& document : kDocuments) {
        const std::string text = ReadFileBytes(kDesktop + "/" + document.file);
        for (const OptionRow& row : RememberedOptionRows()) {
            for (const Flag& flag : row.filter.flags) {
                EXPECT_NE(text.find(document.flag(flag)), std::string::npos)
                    << document.file << " lacks " << document.flag(flag);
            }
            const std::vector<std::string_view> words = WordsOf(row);
            if (row.filter.flags.empty() || words.empty() ||
                row.filter.flags.front().argument.empty()) {
                continue;
            }
            if (document.words != nullptr) {
                EXPECT_NE(text.find(document.words(words)), std::string::npos)
                    << document.file << " lacks the words " << document.words(words);
                continue;
            }
            for (std::string_view word : words) {
                EXPECT_TRUE(text.find("\n.B " + Roff(word) + "\n") != std::string::npos ||
                            text.find("\n.BR " + Roff(word) + " ") != std::string::npos)
                    << document.file << " lacks the word " << word << " of " << row.key;
            }
        }
    }
}

}  // namespace
}  // namespace quotary
