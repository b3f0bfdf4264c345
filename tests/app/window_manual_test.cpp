// The window's manual page names every key of the window's actions, taken
// from the window itself, so a key added or changed there shows here.

#include <QKeySequence>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/window_fixture.h"

namespace quotary {
namespace {

// The page's terms, each a line ".B <term>" of a tagged paragraph.
std::vector<std::string> TermsOf(const std::string& page) {
    std::vector<std::string> terms;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".B ", 0) == 0) {
            terms.push_back(line.substr(3));
        }
    }
    return terms;
}

// Roff writes a hyphen as "\-".
std::string Roff(const std::string& text) {
    std::string roff;
    for (char c : text) {
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return roff;
}

TEST_F(WindowTest, TheManualPageNamesEveryKeyOfTheWindowsActions) {
    const std::vector<std::string> terms = TermsOf(ReadFileBytes(QUOTARY_WINDOW_MANUAL));
    int keys = 0;
    for (const QAction* action : window_->actions()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            const std::string key =
                Roff(shortcut.toString(QKeySequence::PortableText).toStdString());
            EXPECT_NE(std::find(terms.begin(), terms.end(), key), terms.end())
                << action->objectName().toStdString() << ": " << key;
            ++keys;
        }
    }
    // The window's actions were there to be read.
    EXPECT_GT(keys, 0);
}

}  // namespace
}  // namespace quotary
