// The window's pieces on their own: the error display's full stop, the hint
// parts, the size rules and the up-down control.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/error_display.h"
#include "app/window_geometry.h"
#include "ui/widgets/hints.h"
#include "ui/widgets/up_down.h"

namespace quotary {
namespace {

// The rule compares the last byte with "." (2E): a full stop is added only after a greater byte,
// so "'" (27) and "-" (2D) get none and "." itself is not doubled.
TEST(ErrorDisplayText, AppendsAFullStopAfterCharactersAboveIt) {
    // The first literals are split after \xb6 because a hex escape takes in every hex digit that
    // follows, and the next letter is an f.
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
    // Without a bar both parts are the whole hint. Only the first bar separates, and a blank after
    // it is kept.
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
    // For the status line a line break becomes one space; the tool tip keeps it as "\n". The inner
    // control gets no tool tip, as the hint is lent only for the status line.
    EXPECT_EQ(StatusHintOf(&inner), "Two lines");
    EXPECT_EQ(inner.toolTip(), "");
    EXPECT_EQ(middle.toolTip(), "Two\nlines");
    EXPECT_EQ(StatusHintOf(nullptr), "");
}

TEST(WindowGeometry, MinimumAndAnnouncedWidth) {
    // The client size is an outer 550 by 600 less the frame: 550 - 5 - 5 = 540 and 600 - 40 - 5 =
    // 555. With a frame of 1 all round the height is 600 - 27 = 573, as 27 is the height of the
    // usual frame.
    EXPECT_EQ(MinimumClientSize(QMargins(5, 40, 5, 5)), QSize(540, 555));
    // The outer width is 550 with any frame; a frame lower than the usual
    // one counts as the usual one, so that the start height always fits.
    EXPECT_EQ(MinimumClientSize(QMargins(1, 1, 1, 1)), QSize(548, 573));
    EXPECT_EQ(MinimumClientSize(QMargins(2, 2, 2, 2)), QSize(546, 573));
    EXPECT_EQ(MinimumClientSize(QMargins()), QSize(550, 573));
    // The result is the first width, raised to at least the third, less the second: 542 - 572 =
    // -30, and 700 - 572 = 128.
    EXPECT_EQ(AnnouncedWidthDelta(542, 572, 542), -30);
    EXPECT_EQ(AnnouncedWidthDelta(500, 572, 542), -30);  // raised to the least width
    EXPECT_EQ(AnnouncedWidthDelta(700, 572, 542), 128);
}

// The window on screens of 1600 by 1000 and 1280 by 1024 pixels at the
// usual scale factors, in Qt's logical pixels, with a panel at the top or
// none: the least size never exceeds the area, and the start place keeps
// the whole frame, title bar included, inside it.
TEST(WindowGeometry, FitsTheAvailableAreaAtEveryScaleFactor) {
    const QSize screens[] = {QSize(1600, 1000), QSize(1280, 1024), QSize(1366, 768)};
    const double scales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
    for (const QSize& screen : screens) {
        for (const double scale : scales) {
            for (const int panel : {0, 32}) {
                const QSize logical(static_cast<int>(screen.width() / scale),
                                    static_cast<int>(screen.height() / scale));
                // The panel takes its rows from the top, so the area starts below it and is lower
                // by as much. The lowest area is 768 at scale 3 with a panel: 256 - 32 = 224 rows.
                const QRect available(QPoint(0, panel), logical - QSize(0, panel));
                SCOPED_TRACE(::testing::Message() << screen.width() << "x" << screen.height()
                                                  << " at " << scale << ", panel " << panel);
                const QSize least = MinimumClientSize(kUsualFrame, available.size());
                // 8 and 27 are what the usual frame adds to the client's width and height. An
                // outer 550 by 600 does not fit the smaller areas, so there the least size must
                // shrink with the area.
                EXPECT_LE(least.width() + 8, available.width());
                EXPECT_LE(least.height() + 27, available.height());
                const StartPlace start = StartPlaceIn(available);
                const QRect outer(start.frame_top_left, start.client_size.grownBy(kUsualFrame));
                EXPECT_TRUE(available.contains(outer)) << outer.x() << "," << outer.y();
                EXPECT_GE(start.client_size.width(), least.width());
                EXPECT_GE(start.client_size.height(), least.height());
                // Where the start size fits, the window opens with it.
                if (available.width() >= 580 && available.height() >= 600) {
                    // 580 by 600 is the start size with its frame, 572 + 8 by 573 + 27.
                    EXPECT_EQ(start.client_size, kStartClientSize);
                }
            }
        }
    }
}

TEST(WindowGeometry, TheStartPlaceIsCentredWhereThereIsRoom) {
    const StartPlace start = StartPlaceIn(QRect(100, 50, 1280, 1024));
    EXPECT_EQ(start.client_size, kStartClientSize);
    // 1279 and 1023 are one less than the area's width and height, as in QRect's right and bottom
    // edges. The place is 100 + 349 = 449 and 50 + 211 = 261.
    EXPECT_EQ(start.frame_top_left, QPoint(100 + (1279 - 580) / 2, 50 + (1023 - 600) / 2));
    // 2 on 1600 by 1000: 800 by 500, lower than the window.
    const StartPlace scaled = StartPlaceIn(QRect(0, 0, 800, 500));
    // Only the height is cut, 500 - 27 = 473; the width of 572 with its frame still fits into 800.
    EXPECT_EQ(scaled.client_size, QSize(572, 500 - 27));
    EXPECT_EQ(scaled.frame_top_left.y(), 0);
    EXPECT_EQ(MinimumClientSize(kUsualFrame, QSize(800, 500)), QSize(542, 473));
}

// A case with an error text expects a usage error, and its request and files are then not looked
// at. An empty error means the parse must succeed.
struct CommandLineCase {
    std::vector<std::string> args;
    WindowCommandLine::Request request;
    std::vector<std::string> files;
    std::string error;
    std::optional<int> keep_for_seconds = {};
};

// The pointers lead into the strings of args, so args must outlive the result and must not change
// after the call. The null pointer closes the array as in main and is not counted in argc.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

TEST(WindowCommandLine, FilesOptionsAndUsageErrors) {
    using Request = WindowCommandLine::Request;
    // Long names may be shortened while they stay unique: "--to-t" is enough, "--to-" fits two.
    // Both ends of the time range, 0 and 86400, are accepted, a repeated request is no conflict,
    // and help wins over a conversion.
    const CommandLineCase cases[] = {
        {{}, Request::Run, {}, ""},
        {{"a.txt"}, Request::Run, {"a.txt"}, ""},
        {{"a.txt", "b.txt"}, Request::Run, {"a.txt", "b.txt"}, ""},
        {{"--", "-dash.txt"}, Request::Run, {"-dash.txt"}, ""},
        {{"-h"}, Request::Help, {}, ""},
        {{"--hel"}, Request::Help, {}, ""},
        {{"x", "--version"}, Request::Version, {"x"}, ""},
        {{"--frobnicate"}, Request::Run, {}, "unrecognized option '--frobnicate'"},
        {{"-q"}, Request::Run, {}, "invalid option -- 'q'"},
        {{"--help=1"}, Request::Run, {}, "option '--help' doesn't allow an argument"},
        {{"--to-declaration"}, Request::ToDeclaration, {}, ""},
        {{"--to-t", "--keep-for=0"}, Request::ToText, {}, "", 0},
        {{"--keep-for", "86400", "--to-text", "--to-text"}, Request::ToText, {}, "", 86400},
        {{"--to-text", "-h"}, Request::Help, {}, ""},
        {{"--to-"},
         Request::Run,
         {},
         "option '--to-' is ambiguous; possibilities: "
         "'--to-declaration' '--to-text'"},
        {{"--to-text", "--to-declaration"},
         Request::Run,
         {},
         "--to-declaration cannot be combined with --to-text"},
        {{"--to-text", "a.txt"}, Request::Run, {}, "--to-text takes no FILE"},
        {{"--keep-for=60"}, Request::Run, {}, "--keep-for goes with --to-declaration or --to-text"},
        {{"--to-text", "--keep-for=86401"},
         Request::Run,
         {},
         "invalid time '86401' (0 to 86400 seconds)"},
        {{"--to-text", "--keep-for=1h"},
         Request::Run,
         {},
         "invalid time '1h' (0 to 86400 seconds)"},
    };
    for (const CommandLineCase& c : cases) {
        std::vector<std::string> args = c.args;
        // The program's name goes in before Argv takes the pointers, because an insert moves the
        // strings.
        args.insert(args.begin(), "/usr/bin/quotary");
        std::vector<char*> argv = Argv(args);
        const auto parsed = ParseWindowCommandLine(static_cast<int>(args.size()), argv.data());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        if (c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<WindowCommandLine>(parsed));
            EXPECT_EQ(std::get<WindowCommandLine>(parsed).request, c.request);
            EXPECT_EQ(std::get<WindowCommandLine>(parsed).files, c.files);
            EXPECT_EQ(std::get<WindowCommandLine>(parsed).keep_for_seconds, c.keep_for_seconds);
        } else {
            ASSERT_TRUE(std::holds_alternative<WindowUsageError>(parsed));
            EXPECT_EQ(std::get<WindowUsageError>(parsed).message, c.error);
        }
    }
}

// Before Qt has taken its options: the help, the version and a conversion of
// the clipboard are found, and a value of Qt's own options is no option of
// ours.
TEST(WindowCommandLine, RequestsAreFoundBeforeQtStarts) {
    using Request = WindowCommandLine::Request;
    // "--help" after "-title" is that option's value and after "--" it is a file name, so neither
    // is a request. "--stylesheet" shows that Qt's options take their value with two dashes as
    // well.
    const std::pair<std::vector<std::string>, Request> cases[] = {
        {{"--help"}, Request::Help},
        {{"-style", "Fusion", "--version"}, Request::Version},
        {{"-title", "--help"}, Request::Run},
        {{"--stylesheet", "-h"}, Request::Run},
        {{"--", "--help"}, Request::Run},
        {{"-reverse", "file.txt"}, Request::Run},
        {{"-style", "Fusion", "--to-text"}, Request::ToText},
        {{"--to-declaration", "--help"}, Request::Help},
        {{"--to-decl"}, Request::ToDeclaration},
        {{"-title", "--to-text"}, Request::Run},
        {{"--", "--to-text"}, Request::Run},
    };
    for (const auto& [given, request] : cases) {
        std::vector<std::string> args = given;
        args.insert(args.begin(), "quotary");
        std::vector<char*> argv = Argv(args);
        EXPECT_EQ(RequestBeforeQt(static_cast<int>(args.size()), argv.data()), request)
            << ::testing::PrintToString(given);
    }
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
    // Setting the buddy moves the control to its right edge, 10 + 25 = 35, at the buddy's top, and
    // writes the position into it at once.
    EXPECT_EQ(up_down.geometry(), QRect(35, 5, 15, 21));
    EXPECT_EQ(buddy.text(), "2");

    // The spy starts after the setup, so only later changes count: 2 to 3, 3 to 100 and 100 to 0.
    // The steps at both ends change nothing and send no signal.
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
