// The window's pieces on their own: the error display's full stop, the hint
// parts, the size rules and the up-down control.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include "app/error_display.h"
#include "app/widgets/hints.h"
#include "app/widgets/up_down.h"
#include "app/window_geometry.h"

namespace quotary {
namespace {

TEST(ErrorDisplayText, AppendsAFullStopAfterCharactersAboveIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Datei x kann nicht ge\xc3\xb6"
         "ffnet werden",
         "Datei x kann nicht ge\xc3\xb6"
         "ffnet werden."},
        {"Done.", "Done."},
        {"Kein Argument f\xc3\xbcr Format '%s'", "Kein Argument f\xc3\xbcr Format '%s'"},
        {"slash/", "slash/."},              // "/" follows "."
        {"dash-", "dash-"},                 // "-" comes before it
        {"ends in \xfc", "ends in \xfc."},  // bytes above 127 count as above "."
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(ErrorDisplayText(message), shown) << message;
    }
}

TEST(Hints, SplitAtTheFirstBar) {
    struct Case {
        const char* hint;
        const char* short_part;
        const char* long_part;
    };
    const Case cases[] = {
        {"Copy|Copy the selected text", "Copy", "Copy the selected text"},
        {"Paste| Paste text", "Paste", " Paste text"},
        {"Open an input file", "Open an input file", "Open an input file"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortHint(c.hint), c.short_part) << c.hint;
        EXPECT_EQ(LongHint(c.hint), c.long_part) << c.hint;
    }
}

TEST(Hints, AControlWithoutAHintLendsTheNearestEnclosingOne) {
    QWidget outer;
    SetHint(&outer, QStringLiteral("Outer|Outer long"));
    QWidget middle(&outer);
    QWidget inner(&middle);
    EXPECT_EQ(StatusHintOf(&inner), "Outer long");
    SetHint(&middle, QStringLiteral("Two\r\nlines"));
    EXPECT_EQ(StatusHintOf(&inner), "Two lines");
    EXPECT_EQ(inner.toolTip(), "");
    EXPECT_EQ(middle.toolTip(), "Two\nlines");
    EXPECT_EQ(StatusHintOf(nullptr), "");
}

TEST(WindowGeometry, MinimumAndAnnouncedWidth) {
    EXPECT_EQ(MinimumClientSize(QMargins(5, 40, 5, 5)), QSize(540, 555));
    // The outer width is 550 with any frame; a frame lower than the usual
    // one counts as the usual one, so that the start height always fits.
    EXPECT_EQ(MinimumClientSize(QMargins(1, 1, 1, 1)), QSize(548, 573));
    EXPECT_EQ(MinimumClientSize(QMargins(2, 2, 2, 2)), QSize(546, 573));
    EXPECT_EQ(MinimumClientSize(QMargins()), QSize(550, 573));
    EXPECT_EQ(AnnouncedWidthDelta(542, 572, 542), -30);
    EXPECT_EQ(AnnouncedWidthDelta(500, 572, 542), -30);  // raised to the least width
    EXPECT_EQ(AnnouncedWidthDelta(700, 572, 542), 128);
}

TEST(UpDown, StepsWithinItsRangeAndWritesTheBuddy) {
    QWidget parent;
    QLineEdit buddy(&parent);
    buddy.setGeometry(10, 5, 25, 21);
    TUpDown up_down(&parent);
    up_down.resize(15, 21);
    up_down.SetRange(0, 100);
    up_down.SetPosition(2);
    up_down.SetBuddy(&buddy);
    EXPECT_EQ(up_down.geometry(), QRect(35, 5, 15, 21));
    EXPECT_EQ(buddy.text(), "2");

    QSignalSpy changes(&up_down, &TUpDown::positionChanged);
    up_down.StepUp();
    EXPECT_EQ(buddy.text(), "3");
    up_down.SetPosition(250);
    EXPECT_EQ(buddy.text(), "100");
    up_down.StepUp();  // no wrapping at the ends
    EXPECT_EQ(up_down.Position(), 100);
    up_down.SetPosition(-4);
    EXPECT_EQ(buddy.text(), "0");
    up_down.StepDown();
    EXPECT_EQ(up_down.Position(), 0);
    EXPECT_EQ(changes.count(), 3);
}

}  // namespace
}  // namespace quotary
