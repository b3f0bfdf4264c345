// Running out of memory in Load, Generate and Paste: the general error
// display shows it, and the panes stay as they were, never half filled.
// Each operation runs once for every large allocation it makes, with that
// one failing.

#include <fstream>

#include "tests/app/window_fixture.h"
#include "tests/support/failing_allocation.h"

namespace quotary {
namespace {

using testing::RunFailingLargeAllocation;

const RecordingDialogs::Error kOutOfMemory{"Quotary 1.1", "std::bad_alloc."};
constexpr std::size_t kLarge = 4096;

// Many short lines: the text and the editor's line index both grow large.
std::string ManyLines(const char* stem) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += stem + std::to_string(i) + "\r\n";
    }
    return text;
}

class MemoryTest : public WindowTest {
protected:
    // Runs `operation` once with each large allocation failing in turn,
    // starting from `start` each time; every failed run must show the error
    // and leave `pane` as `start` left it. Returns the pane's joined text
    // after the run that met no failure.
    template <class Start, class Operation>
    std::string EveryFailureLeavesThePane(EditorPane* pane, Start&& start, Operation&& operation,
                                          std::size_t min_size = kLarge) {
        for (std::size_t n = 1;; ++n) {
            start();
            const std::string before = pane->JoinedText();
            dialogs_.errors.clear();
            if (!RunFailingLargeAllocation(n, min_size, operation)) {
                EXPECT_GT(n, 1u) << "no allocation failed at all";
                EXPECT_TRUE(dialogs_.errors.empty());
                return pane->JoinedText();
            }
            SCOPED_TRACE("allocation " + std::to_string(n) + " failed");
            EXPECT_EQ(dialogs_.errors, std::vector<RecordingDialogs::Error>{kOutOfMemory});
            EXPECT_EQ(pane->JoinedText(), before);
            if (::testing::Test::HasFailure()) {
                return {};
            }
        }
    }
};

TEST_F(MemoryTest, ReloadKeepsTheInputWhenMemoryRunsOut) {
    const std::string text = ManyLines("line ");
    const std::string path = TestSettingsFolder() + "many.txt";
    std::ofstream(path, std::ios::binary) << text;
    FileField()->setText(QString::fromStdString(path));
    const std::string loaded = EveryFailureLeavesThePane(
        Input(), [&] { SetInput("old\r\ntext"); }, [&] { Trigger("ALReloadFile"); });
    EXPECT_EQ(loaded, text);
}

TEST_F(MemoryTest, GenerateKeepsTheOutputWhenMemoryRunsOut) {
    const TCommentStyle braces{"Braces", true, "{ %s }", "", ""};
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        window_->SetCommentStyles({NoCommentStyle(), braces});
        Styles()->setCurrentIndex(style);
        SetInput(ManyLines("word "));
        Trigger("ALGenerateString");
        const std::string whole = OutputText();
        const std::string generated = EveryFailureLeavesThePane(
            Output(), [&] { Output()->SetLinesText("previous"); },
            [&] { Trigger("ALGenerateString"); });
        EXPECT_EQ(generated, whole);
    }
}

TEST_F(MemoryTest, PasteKeepsThePaneWhenMemoryRunsOut) {
    const std::string text = ManyLines("pasted ");
    SetClipboard(text.c_str());
    // The allocations as large as the text: taking the clipboard's text and
    // making room for it in the editor. (The smaller growth of the editor's
    // line index while it inserts is not covered: a failure there leaves
    // the component itself half changed.)
    const std::string pasted = EveryFailureLeavesThePane(
        Input(),
        [&] {
            SetInput("before\r\nafter");
            Press(QKeySequence(Qt::Key_F7));
        },
        [&] { Trigger("ALPaste"); }, text.size());
    EXPECT_EQ(pasted, text + "before\r\nafter\r\n");
}

}  // namespace
}  // namespace quotary
