// Long work: loading a file, Generate and Text from declaration show their
// progress once they run past the threshold and can be cancelled with
// Escape, which leaves the panes, the fields and the settings as they were.
// The pace is made quick (no threshold, pieces of a few bytes), so that small
// texts take many pieces; the user acts between two of them.

#include <QDir>
#include <functional>
#include <string>

#include "app/long_work.h"
#include "tests/app/window_fixture.h"

namespace quotary {
namespace {

constexpr LongWorkPace kQuickPace{std::chrono::milliseconds(0), 16};

std::string ManyLines() {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "line\t'" + std::to_string(i) + "'  \r\n";
    }
    return text;
}

class LongWorkTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start_directory_ = QDir::currentPath();
        text_path_ = TestSettingsFolder() + "many.txt";
        std::ofstream(text_path_, std::ios::binary) << ManyLines();
    }
    void TearDown() override {
        SetLongWorkPace({});
        QDir::setCurrent(start_directory_);
        WindowTest::TearDown();
    }

    // Everything the user can see of the window's state, the settings file
    // included (written by the window when asked).
    struct State {
        std::string input, output, name, file, prefix, folder, focus, settings, status;
        int build_as = 0, style = 0;
        bool input_undo = false;
        bool operator==(const State&) const = default;
    };
    State Now() {
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_FALSE(window_->SaveSettingsNow().has_value());
        return {Input()->JoinedText(),
                OutputText(),
                NameField()->text().toStdString(),
                FileField()->text().toStdString(),
                PrefixField()->text().toStdString(),
                QDir::currentPath().toStdString(),
                focused != nullptr ? focused->objectName().toStdString() : "",
                ReadSettings(),
                StatusBar()->PanelText(0).toStdString(),
                Find<QComboBox>("cboxBuildAs")->currentIndex(),
                Styles()->currentIndex(),
                Input()->CanUndoEdit()};
    }

    // Runs `act` between two pieces of the next long work, once its progress
    // shows: what the status bar said then is kept.
    void BetweenPieces(std::function<void()> act) {
        QMetaObject::invokeMethod(
            qApp,
            [this, act = std::move(act)] {
                progress_shown_ = StatusBar()->PanelText(0).toStdString();
                act();
            },
            Qt::QueuedConnection);
    }
    // As the user cancels: a key that the window must not take, then Escape.
    void CancelBetweenPieces() {
        BetweenPieces([this] {
            QWidget* focused = QApplication::focusWidget();
            QWidget* target = focused != nullptr ? focused : window_.get();
            for (const Qt::Key key : {Qt::Key_X, Qt::Key_F9, Qt::Key_Escape}) {
                QTest::keyClick(target, key);
            }
        });
    }

    QString start_directory_;
    std::string text_path_;
    std::string progress_shown_;
};

TEST_F(LongWorkTest, EscapeInTheMiddleOfTheWorkLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        const char* doing;  // as the status bar names the work
        std::function<void()> prepare;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"F5", "Loading", [&] { FileField()->setText(QString::fromStdString(text_path_)); },
         [&] { Press(QKeySequence(Qt::Key_F5)); }},
        {"Ctrl+O", "Loading", [&] { dialogs_.next_open_answer = text_path_; },
         [&] { Press(QKeySequence(Qt::CTRL | Qt::Key_O)); }},
        {"command line", "Loading", [] {}, [&] { window_->OpenFiles({text_path_}); }},
        {"F9", "Generating", [&] { SetInput(ManyLines()); },
         [&] { Press(QKeySequence(Qt::Key_F9)); }},
        {"Ctrl+F9", "Reading the declaration",
         [&] {
             SetInput(ManyLines());
             Press(QKeySequence(Qt::Key_F9));
             SetInput("kept");
         },
         [&] { Press(QKeySequence(Qt::CTRL | Qt::Key_F9)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWindow();
        SetInput("kept\r\ntext");
        Output()->SetLinesText("previous");
        c.prepare();
        Input()->FocusPane();
        NameField()->setText("Kept");
        Idle();
        const State before = Now();
        SetLongWorkPace(kQuickPace);
        CancelBetweenPieces();
        c.run();
        SetLongWorkPace({});
        EXPECT_EQ(progress_shown_.substr(0, progress_shown_.find(':')), c.doing);
        EXPECT_TRUE(progress_shown_.ends_with(" % (Esc cancels)")) << progress_shown_;
        EXPECT_EQ(Now(), before);
        EXPECT_TRUE(dialogs_.errors.empty());
        dialogs_.errors.clear();
    }
}

TEST_F(LongWorkTest, TheLoadAtTheStartCanBeCancelledToo) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        window_.reset();
        WriteSettings("[Config]\r\nLastFile=" + text_path_ + "\r\nAutoLoadFile=True\r\n");
        window_ = std::make_unique<TMF>(TestSettingsFolder());
        SetLongWorkPace(kQuickPace);
        if (cancel) {
            CancelBetweenPieces();
        }
        window_->show();
        Idle();
        SetLongWorkPace({});
        EXPECT_EQ(Input()->JoinedText(), cancel ? "" : ManyLines());
        EXPECT_EQ(FileField()->text().toStdString(), text_path_);
        EXPECT_TRUE(dialogs_.NothingShown());
    }
}

TEST_F(LongWorkTest, ClosingTheWindowCancelsTheWork) {
    SetInput(ManyLines());
    Output()->SetLinesText("previous");
    SetLongWorkPace(kQuickPace);
    BetweenPieces([this] { window_->close(); });
    Press(QKeySequence(Qt::Key_F9));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(OutputText(), "previous\r\n");
}

// Work in many pieces gives what it gives in one.
TEST_F(LongWorkTest, PiecesMakeTheSameResultAsOneGo) {
    window_->SetCommentStyles({NoCommentStyle(), {"Braces", true, "{ %s }", "", ""}});
    const auto results = [&] {
        std::vector<std::string> seen;
        FileField()->setText(QString::fromStdString(text_path_));
        Press(QKeySequence(Qt::Key_F5));
        seen.push_back(Input()->JoinedText());
        Styles()->setCurrentIndex(0);
        Press(QKeySequence(Qt::Key_F9));
        seen.push_back(OutputText());
        Styles()->setCurrentIndex(1);
        Press(QKeySequence(Qt::Key_F9));
        seen.push_back(OutputText());
        Press(QKeySequence(Qt::CTRL | Qt::Key_F9));
        seen.push_back(Input()->JoinedText());
        return seen;
    };
    const std::vector<std::string> in_one_go = results();
    SetLongWorkPace(kQuickPace);
    EXPECT_EQ(results(), in_one_go);
    EXPECT_TRUE(dialogs_.NothingShown());
}

// Below the threshold the window stays as it is today: nothing shows and no
// event is handled until the work is done.
TEST_F(LongWorkTest, WorkBelowTheThresholdShowsNothing) {
    SetInput(ManyLines());
    SetLongWorkPace({std::chrono::hours(1), 16});
    bool handled_meanwhile = false;
    QMetaObject::invokeMethod(
        qApp, [&] { handled_meanwhile = true; }, Qt::QueuedConnection);
    Press(QKeySequence(Qt::Key_F9));
    EXPECT_FALSE(handled_meanwhile);
    EXPECT_TRUE(StatusBar()->PanelText(0).isEmpty());
    Idle();
    EXPECT_TRUE(handled_meanwhile);
}

}  // namespace
}  // namespace quotary
