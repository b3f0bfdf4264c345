// The window as a screen reader meets it: every control has a name that says
// what it is. (What the panes tell of their text's changes is heard through
// the desktop's accessibility bus: tests/e2e/screen_reader.sh.)

#include <QAccessible>
#include <QToolButton>

#include "tests/app/window_fixture.h"
#include "tests/support/unnamed_controls.h"

namespace quotary {
namespace {

using AccessibilityTest = WindowTest;

TEST_F(AccessibilityTest, EveryControlHasAName) {
    const QStringList unnamed = UnnamedControls(*window_);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    const struct {
        const char* control;
        const char* name;
    } names[] = {
        {"memoOriginalFile", "Input text"},
        {"memoNewString", "Output text"},
        {"eIncrement", "Prefix"},
        {"udIncrement", "Prefix:"},
        {"sbClearOriginalFile", "Clear input text"},
        {"sbClearNewString", "Clear output text"},
        {"btnGenerateString", "Generate"},
        {"btnOptions", "Options"},
    };
    for (const auto& n : names) {
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(Find<QWidget>(n.control));
        ASSERT_NE(control, nullptr) << n.control;
        EXPECT_EQ(control->text(QAccessible::Name), n.name) << n.control;
    }
}

}  // namespace
}  // namespace quotary
