// The window's layout: its start size, the places of its controls, the tab
// order and the mnemonics, the hints under the mouse, the splitter's limits
// and how the tool bar and the status bar follow the window's width.

#include <QCursor>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

#include "tests/app/window_fixture.h"
#include "ui/widgets/tool_bar.h"
#include "ui/widgets/up_down.h"

namespace quotary {
namespace {

// The spacer's width at the start: what the tool bar leaves between the
// way back's button and Options.
constexpr int kSpacer = 247;

class LayoutTest : public WindowTest {
protected:
    QToolButton* Item(const char* name) { return Find<QToolButton>(name); }
    int SpacerWidth() { return Item("sbtSpacer")->width(); }
    // How far the Close button's right edge is from the tool bar's.
    int CloseButtonGap() {
        return Find<TToolBar>("ToolBar")->width() - Item("btnClose")->geometry().right();
    }
};

TEST_F(LayoutTest, StartsWithItsCaptionClientSizeAndFocus) {
    EXPECT_EQ(window_->windowTitle(), "Dromvale Quotary 1.1");
    EXPECT_EQ(window_->size(), QSize(572, 573));
    EXPECT_TRUE(HasFocus(FileField()));
    EXPECT_EQ(NameField()->text(), "MyString");
    EXPECT_EQ(FileField()->text(), "");
    EXPECT_EQ(PrefixField()->text(), "2");
    EXPECT_TRUE(PrefixField()->isReadOnly());
    EXPECT_EQ(Find<QComboBox>("cboxBuildAs")->currentText(), "Value");
    auto* styles = Find<QComboBox>("cbxCommentStyle");
    // The two styles of a settings file created at the first start follow it.
    EXPECT_EQ(styles->count(), 3);
    EXPECT_EQ(styles->currentText(), "(none)");
    EXPECT_EQ(StatusBar()->PanelText(1), "");
}

TEST_F(LayoutTest, ControlsStandWhereTheyBelong) {
    const std::pair<const char*, QRect> places[] = {
        {"panOuput", QRect(0, 0, 572, 131)},     {"ToolBar", QRect(0, 0, 572, 38)},
        {"eFileName", QRect(42, 47, 374, 21)},   {"cboxBuildAs", QRect(476, 47, 85, 21)},
        {"eVariable", QRect(42, 80, 139, 21)},   {"eIncrement", QRect(226, 80, 25, 21)},
        {"udIncrement", QRect(251, 80, 15, 21)}, {"cbxCommentStyle", QRect(350, 80, 211, 21)},
        {"Panel1", QRect(0, 0, 572, 24)},        {"sbClearNewString", QRect(86, 3, 36, 17)},
        {"SB", QRect(0, 554, 572, 19)},
    };
    for (const auto& [name, place] : places) {
        EXPECT_EQ(Find<QWidget>(name)->geometry(), place) << name;
    }
    EXPECT_EQ(Input()->height(), 173);
    EXPECT_EQ(Find<QSplitter>("Splitter")->handleWidth(), 4);
    EXPECT_EQ(StatusBar()->PanelWidth(0), 480);

    // The items in the order and widths of the tool bar, without gaps.
    const std::pair<const char*, int> items[] = {
        {"btnOpenFile", 30},
        {"btnReloadFile", 30},
        {"SpeedButton2", 10},
        {"btnCopy", 30},
        {"btnPaste", 30},
        {"SpeedButton3", 10},
        {"btnGenerateString", 30},
        {"btnGenerateCopyHide", 30},
        {"btnTextFromDeclaration", 30},
        {"sbtSpacer", kSpacer},
        {"btnOptions", 30},
        {"btnInfo", 30},
        {"btnClose", 30},
    };
    int left = Item("btnOpenFile")->x();
    for (const auto& [name, width] : items) {
        EXPECT_EQ(Item(name)->geometry(), QRect(left, 4, width, 30)) << name;
        left += width;
    }
}

TEST_F(LayoutTest, TabOrderAndMnemonics) {
    // The prefix field hands the focus on to its up-down control: one stop.
    const char* const order[] = {"eFileName",    "cboxBuildAs",     "eVariable",
                                 "udIncrement",  "cbxCommentStyle", "memoOriginalFile",
                                 "memoNewString"};
    QWidget* current = Find<QWidget>(order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        do {
            current = current->nextInFocusChain();
        } while (!(current->focusPolicy() & Qt::TabFocus) || !current->isVisible() ||
                 current->focusProxy() != nullptr);
        EXPECT_EQ(current->objectName(), order[i]);
    }

    const std::pair<Qt::Key, const char*> mnemonics[] = {
        {Qt::Key_B, "cboxBuildAs"},      {Qt::Key_N, "eVariable"},
        {Qt::Key_P, "udIncrement"},      {Qt::Key_S, "cbxCommentStyle"},
        {Qt::Key_I, "memoOriginalFile"}, {Qt::Key_T, "memoNewString"},
        {Qt::Key_F, "eFileName"},
    };
    for (const auto& [key, name] : mnemonics) {
        Press(QKeySequence(Qt::ALT | key));
        EXPECT_TRUE(HasFocus(Find<QWidget>(name))) << name;
    }
}

TEST_F(LayoutTest, StatusPanelShowsTheLongHintUnderTheMouse) {
    const std::pair<const char*, const char*> hints[] = {
        {"eVariable", "Name to be used as the string identifier to be declared..."},
        {"btnPaste", " Paste text from the clipboard in the current editor window"},
        {"btnOptions", "Show the options dialog"},
        {"cboxBuildAs",
         "Value (MyString := 'Text';) Constant (MyString = 'Text';) "
         "Initialised variable (MyString : String = 'Text';)"},
        {"memoNewString", "Generated text (F8)"},
        // No hint of its own and none around it.
        {"SpeedButton2", ""},
        {"lblInputDesc", ""},
    };
    for (const auto& [name, hint] : hints) {
        const QWidget* control = Find<QWidget>(name);
        QCursor::setPos(control->mapToGlobal(control->rect().center()));
        Idle();
        EXPECT_EQ(StatusBar()->PanelText(0), QString::fromUtf8(hint)) << name;
    }
}

TEST_F(LayoutTest, TheSplitterKeepsBothPanesAtLeast100High) {
    auto* splitter = Find<QSplitter>("Splitter");
    splitter->setSizes({0, 10000});
    EXPECT_EQ(Input()->height(), 100);
    splitter->setSizes({10000, 0});
    Idle();
    EXPECT_EQ(Output()->height(), 100);
}

TEST_F(LayoutTest, NarrowingBy20NarrowsTheSpacerAndTheHintPanelBy20) {
    // 20, not 30: without a frame, as here, the outer width of 550 leaves
    // the client area 22 pixels to give.
    window_->resize(window_->width() - 20, window_->height());
    Idle();
    EXPECT_EQ(SpacerWidth(), kSpacer - 20);
    EXPECT_EQ(StatusBar()->PanelWidth(0), 480 - 20);
}

TEST_F(LayoutTest, TheWindowNeverGetsSmallerThanItsMinimum) {
    window_->resize(100, 100);
    Idle();
    const QSize outer = window_->frameGeometry().size();
    const QSize frame = outer - window_->size();
    EXPECT_EQ(window_->size(), QSize(550 - frame.width(), 600 - std::max(frame.height(), 27)));
    // The narrowest window still has room for the spacer.
    EXPECT_EQ(SpacerWidth(), kSpacer - (572 - window_->width()));
}

// At the least size every control of the option rows and of the tool bar is
// whole: the lists at the right end move in rather than being cut.
TEST_F(LayoutTest, NoControlIsCutAtTheLeastSize) {
    window_->resize(100, 100);
    Idle();
    ASSERT_LT(window_->width(), 572);
    for (const char* name : {"panOuput", "ToolBar", "Panel1"}) {
        const QWidget* panel = Find<QWidget>(name);
        for (const QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) {
                EXPECT_TRUE(panel->rect().contains(control->geometry()))
                    << control->objectName().toStdString() << " in " << name;
            }
        }
    }
    // The lists keep the margin they have at the start size.
    EXPECT_EQ(Find<QWidget>("panOuput")->width() - Find<QWidget>("cboxBuildAs")->geometry().right(),
              572 - 560);
    window_->resize(572, 573);
    Idle();
    EXPECT_EQ(Find<QWidget>("cboxBuildAs")->geometry(), QRect(476, 47, 85, 21));
    EXPECT_EQ(Find<QWidget>("cbxCommentStyle")->geometry(), QRect(350, 80, 211, 21));
}

TEST_F(LayoutTest, MaximisingAndRestoringKeepTheLastButtonsAtTheRightEnd) {
    const int gap = CloseButtonGap();
    for (int round = 0; round < 2; ++round) {
        window_->showMaximized();
        Idle();
        ASSERT_GT(window_->width(), 572);
        EXPECT_EQ(CloseButtonGap(), gap);
        EXPECT_EQ(SpacerWidth(), kSpacer + window_->width() - 572);
        window_->showNormal();
        Idle();
        EXPECT_EQ(window_->width(), 572);
        EXPECT_EQ(CloseButtonGap(), gap);
        EXPECT_EQ(SpacerWidth(), kSpacer);
        EXPECT_EQ(StatusBar()->PanelWidth(0), 480);
    }
}

}  // namespace
}  // namespace quotary
