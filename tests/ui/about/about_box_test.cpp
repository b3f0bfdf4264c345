/*
 * Drives the about box with simulated key presses and mouse clicks and checks what it shows, what
 * it asks the shell to open and what closes it. The fixture installs a recording opener, shows a
 * box and finds its controls by object name; Choose goes from the address through the popup menu
 * to a request in opener_. The modal and palette tests create their own boxes, because they need
 * control over when a box is built and destroyed. The accessibility and contrast checks use the
 * helpers shared by the widget tests.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/shown_contrast.h"
#include "tests/support/unnamed_controls.h"
#include "ui/about/about_box.h"
#include "ui/about/shell_opener.h"

namespace quotary {
namespace {

// Keeps the requested addresses in call order and answers with `succeed`, so a test can compare
// the exact strings and play a failing shell without starting a browser or mail program.
class RecordingOpener : public ShellOpener {
public:
    bool Open(const std::string& address) override {
        requests.push_back(address);
        return succeed;
    }
    std::vector<std::string> requests;
    bool succeed = true;
};

// Sends a key where the user's key press would go: the focused control.
void PressKey(QWidget& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Without a focused control the key goes to the box itself. A key that the focused control
    // ignores travels on to its parents, which is how the dialog can still react to it.
    QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(target, key, modifiers);
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener has to be in place before the first click can request an address.
        SetShellOpener(&opener_);
        box_.SetTitle("Quotary 1.1");
        box_.show();
        // Clicks and focus need a window that is really on screen. A fatal failure here skips the
        // test body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_));
    }
    void TearDown() override {
        // Some tests end with the popup still open; it is closed before the box goes away.
        menu()->hide();
        // The registered pointer is cleared while opener_ still exists, since the fixture destroys
        // it right after this.
        SetShellOpener(nullptr);
    }

    QMenu* menu() { return box_.findChild<QMenu*>("popAbout"); }
    QAction* item(const char* name) { return menu()->findChild<QAction*>(name); }
    QLabel* address() { return box_.findChild<QLabel*>("Comments"); }

    // Clicks the web address, then the item, as the user would.
    void Choose(const char* item_name) {
        QTest::mouseClick(address(), Qt::LeftButton);
        // A failed assertion leaves only this helper, not the calling test, so the test's own
        // expectations still run.
        ASSERT_TRUE(menu()->isVisible());
        QAction* action = item(item_name);
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(action).center());
    }

    // Declared before box_ and therefore destroyed after it.
    RecordingOpener opener_;
    TfrmAbout box_;
};

TEST_F(AboutBoxTest, ShowsTheTitleExactlyAsPassed) {
    // The samples would change if they were treated as markup or trimmed: rich text collapses the
    // double blanks and swallows the i tags. The umlauts show that the bytes are read as UTF-8.
    const std::string titles[] = {"Quotary 1.1", "  two  blanks  ", "Grüß Gott", "a&b <i>x</i>"};
    auto* label = box_.findChild<QLabel*>("ProgrammName");
    ASSERT_NE(label, nullptr);
    for (const std::string& title : titles) {
        box_.SetTitle(title);
        EXPECT_EQ(box_.Title(), title);
        EXPECT_EQ(label->text(), QString::fromUtf8(title.data(), title.size()));
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << "markup in a title must show as typed";
    }
}

TEST_F(AboutBoxTest, EitherMouseButtonOnTheAddressOpensTheMenuAtThePointer) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Hidden first, so that the second round cannot pass on the menu left open by the first.
        menu()->hide();
        const QPoint where(20, 10);
        QTest::mouseClick(address(), button, {}, where);
        EXPECT_TRUE(menu()->isVisible()) << "button " << button;
        EXPECT_EQ(menu()->pos(), address()->mapToGlobal(where)) << "button " << button;
    }
    ASSERT_EQ(menu()->actions().size(), 2);
    EXPECT_EQ(item("miWebseite")->text(), "Zur Web-Seite www.dromvale.example.org");
    EXPECT_EQ(item("miWriteMail")->text(), "Eine eMail an Dromvale schreiben");
}

TEST_F(AboutBoxTest, WebCommandOpensTheMakersPageAndLeavesTheBoxOpen) {
    Choose("miWebseite");
    EXPECT_EQ(opener_.requests, std::vector<std::string>{"http://www.dromvale.example.org"});
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_TRUE(box_.isVisible());
}

TEST_F(AboutBoxTest, MailCommandComposesTheAddressByteForByte) {
    Choose("miWriteMail");
    // The two literals join into one string. Its blanks are expected as they stand, not
    // percent-encoded.
    EXPECT_EQ(opener_.requests,
              std::vector<std::string>{"mailto:quotary@dromvale.example.org?subject=Info: Quotary "
                                       "1.1&Body=Your Message Text"});
    EXPECT_TRUE(box_.isVisible());
}

TEST_F(AboutBoxTest, AFailedShellRequestChangesNothing) {
    opener_.succeed = false;
    Choose("miWebseite");
    Choose("miWriteMail");
    // Two requests show that the first failure did not keep the menu from opening and asking
    // again.
    EXPECT_EQ(opener_.requests.size(), 2u);
    EXPECT_TRUE(box_.isVisible());
}

TEST_F(AboutBoxTest, OnlyTheOkButtonClosesTheBox) {
    auto* ok = box_.findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());

    // A QDialog closes on Escape by default, so this holds only if the box suppresses that.
    PressKey(box_, Qt::Key_Escape);
    QTest::mouseClick(address(), Qt::LeftButton);
    menu()->hide();
    EXPECT_TRUE(box_.isVisible());

    PressKey(box_, Qt::Key_Return);
    EXPECT_FALSE(box_.isVisible());

    box_.show();
    // Qt reports the keypad's Enter as a key of its own, distinct from Return, so both are tried.
    // The box is shown again before each further way of closing it.
    PressKey(box_, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(box_.isVisible());

    box_.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(box_.isVisible());
}

TEST_F(AboutBoxTest, ShowsThePicture) {
    auto* icon = box_.findChild<QLabel*>("ProgramIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(300, 130));
}

TEST(ShowAboutBox, ShowsTheTitleModallyAndEnterClosesAndDestroysIt) {
    QPointer<TfrmAbout> shown;
    bool found = false;
    bool modal = false;
    std::string title;
    // ShowAboutBox blocks until the box closes, so the checks are queued beforehand and run inside
    // its modal loop. They copy their findings into locals, because the box should be gone by the
    // time the call returns.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
        found = !shown.isNull();
        if (found) {
            modal = shown->isModal();
            title = shown->Title();
            PressKey(*shown, Qt::Key_Return);
        }
    });
    // Closes the box should Enter fail to, so that a fault fails the test
    // instead of hanging it.
    bool rescued = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        // Any modal dialog is ended here, not just a TfrmAbout, so the test also gets out when an
        // unexpected dialog blocks it.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            rescued = true;
            dialog->done(0);
        }
    });
    rescue.start(5000);

    ShowAboutBox("Quotary 1.1");

    ASSERT_TRUE(found);
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, "Quotary 1.1");
    EXPECT_FALSE(rescued) << "Enter did not close the box";
    // QPointer becomes null when its object is destroyed, so a box that was merely hidden would be
    // caught here.
    EXPECT_TRUE(shown.isNull()) << "the box outlived its modal loop";
}

TEST_F(AboutBoxTest, EveryControlAndThePictureHaveAName) {
    const QStringList unnamed = UnnamedControls(box_);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    // The walk above accepts any name that is not blank, so the picture's role and exact name are
    // checked separately.
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(box_.findChild<QLabel*>("ProgramIcon"));
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), "Quotary: text into Object Pascal strings");
}

// The address is a link for the keyboard too: Tab reaches it and shows its
// focus, Enter and Space open the menu under it; assistive technology meets
// a link that it can press.
TEST_F(AboutBoxTest, TheAddressIsALinkForTheKeyboardAndAssistiveTechnology) {
    QLabel* link = address();
    // Taken before Tab moves the focus, as the picture to compare the focused link with.
    const QImage unfocused = link->grab().toImage();
    PressKey(box_, Qt::Key_Tab);
    ASSERT_EQ(box_.focusWidget(), link);
    EXPECT_NE(link->grab().toImage(), unfocused) << "the focus does not show";
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        menu()->hide();
        PressKey(box_, key);
        EXPECT_TRUE(menu()->isVisible()) << "key " << key;
        // A key press has no pointer position, so the menu is expected at the link's lower left
        // corner. QRect counts inclusively: in a label 20 pixels high that corner is at y = 19.
        EXPECT_EQ(menu()->pos(), link->mapToGlobal(link->rect().bottomLeft())) << "key " << key;
        EXPECT_TRUE(box_.isVisible());
    }
    menu()->hide();

    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(link);
    EXPECT_EQ(told->role(), QAccessible::Link);
    EXPECT_EQ(told->text(QAccessible::Name), "www.dromvale.example.org");
    EXPECT_TRUE(told->state().focusable);
    ASSERT_NE(told->actionInterface(), nullptr);
    EXPECT_TRUE(
        told->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing through the accessibility interface sends no key or mouse event, so this path needs
    // its own check, again starting from a hidden menu.
    told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(menu()->isVisible());
}

// Every text reads, as drawn, on a light and on a dark palette; on the light
// one the title keeps its navy.
TEST(AboutBoxLook, EveryTextReadsOnALightAndADarkPalette) {
    for (const bool dark : {false, true}) {
        // Declared before the box, so the box is built under this palette and is gone before the
        // old style and palette return.
        const PaletteInUse palette(dark);
        TfrmAbout box;
        box.SetTitle("Quotary 1.1");
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        for (const char* name : {"ProgrammName", "Notice", "Comments"}) {
            auto* label = box.findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr);
            const double contrast = ShownContrast(box, *label);
            // 4.5:1 is the minimum that the web's accessibility guidelines set for text of normal
            // size.
            EXPECT_GE(contrast, 4.5) << name << (dark ? " on dark" : " on light");
            std::printf("%s on %s: %.2f:1\n", name, dark ? "dark" : "light", contrast);
        }
        // Navy cannot be asked for on dark: against that palette's window colour, #222020, it
        // would reach only about 1:1.
        if (!dark) {
            EXPECT_EQ(box.findChild<QLabel*>("ProgrammName")->palette().color(QPalette::WindowText),
                      QColor(0, 0, 128));
        }
    }
}

}  // namespace
}  // namespace quotary
