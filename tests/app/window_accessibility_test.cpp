// The window as a screen reader meets it: every control has a name that says
// what it is, and the role of what it is: the window a frame, the prefix a
// spin box that one Tab reaches and its keys step, the tool bar's gaps
// separators. (What the panes tell of their text's changes is heard through
// the desktop's accessibility bus: tests/e2e/screen_reader.sh.)

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "tests/app/window_fixture.h"
#include "tests/support/unnamed_controls.h"
#include "ui/widgets/up_down.h"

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

TEST_F(AccessibilityTest, TheWindowIsAFrameAndTheToolBarsGapsAreSeparators) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window_.get())->role(), QAccessible::Window);
    for (const char* gap : {"SpeedButton2", "SpeedButton3", "sbtSpacer"}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(Find<QWidget>(gap));
        EXPECT_EQ(item->role(), QAccessible::Separator) << gap;
        EXPECT_TRUE(item->actionInterface() == nullptr ||
                    !item->actionInterface()->actionNames().contains(
                        QAccessibleActionInterface::pressAction()))
            << gap;
    }
}

// One Tab stop, reached by Tab and by Alt+P, that shows it has the focus and
// steps the value by Up and Down; digits typed there change nothing.
TEST_F(AccessibilityTest, ThePrefixIsOneTabStopWithAVisibleFocus) {
    auto* up_down = Find<TUpDown>("udIncrement");
    QLineEdit* field = PrefixField();
    const QImage unfocused = field->grab().toImage();

    NameField()->setFocus(Qt::TabFocusReason);
    Press(QKeySequence(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), up_down);
    EXPECT_NE(field->grab().toImage(), unfocused) << "the focus does not show";
    Press(QKeySequence(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("cbxCommentStyle"));
    Press(QKeySequence(Qt::SHIFT | Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), up_down);

    NameField()->setFocus(Qt::TabFocusReason);
    Press(QKeySequence(Qt::ALT | Qt::Key_P));
    EXPECT_EQ(QApplication::focusWidget(), up_down);
    Press(QKeySequence(Qt::Key_Up));
    Press(QKeySequence(Qt::Key_Up));
    Press(QKeySequence(Qt::Key_Down));
    EXPECT_EQ(field->text(), "3");
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(field->text(), "3");

    // A click in the field lands on the same stop.
    NameField()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), up_down);

    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(up_down);
    EXPECT_EQ(spin->role(), QAccessible::SpinBox);
    EXPECT_EQ(spin->text(QAccessible::Name), "Prefix:");
    ASSERT_NE(spin->valueInterface(), nullptr);
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 3);
    spin->valueInterface()->setCurrentValue(5);
    EXPECT_EQ(field->text(), "5");
}

}  // namespace
}  // namespace quotary
