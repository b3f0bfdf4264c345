// The Options dialog itself, shown without its modal loop and driven with
// keys as a user would: it gives back what it was given, its preview follows
// every control, a style or a form is checked as it is typed, the lists are
// edited with their buttons, a ready-made form is added with one click,
// everything can be reached from the keyboard and named by a screen reader,
// and the dialog fits every screen.

#include "ui/options/options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generator/build_form.h"
#include "settings/build_forms_section.h"
#include "settings/comment_styles.h"
#include "settings/remembered_options.h"
#include "tests/support/shown_contrast.h"
#include "tests/support/unnamed_controls.h"
#include "ui/widgets/window_room.h"

namespace quotary {
namespace {

// The fields in order: name, single-line flag, template with %s for the text, opening line,
// closing line. A single-line style uses the template, a framed one the two lines.
const TCommentStyle kBraces = {"Braces", true, "{ %s }", "", ""};
const TCommentStyle kFramed = {"Framed", false, "", "(*", "*)"};
const TCommentStyle kSlashes = {"Slashes", true, "// %s", "", ""};

// The ready-made forms: TStrings, TStringBuilder, array, resource string.
const TBuildForm& ReadyMade(std::size_t i) {
    // Returns a reference into the list, so it relies on ReadyMadeForms() handing out a list that
    // outlives the call. at() throws on an index past the end.
    return ReadyMadeForms().at(i);
}

// Sets the settings path and leaves the other fields at their defaults.
// TheSettingsFileIsShownWholeAndCanBeSelected expects this very path in the dialog, so the two
// must change together.
OptionsContext Context() {
    OptionsContext context;
    context.settings_path = "/home/user/.local/bin/Quotary.ini";
    return context;
}

// Holds one dialog at a time and looks its controls up by object name, so renaming a control in
// the dialog breaks the tests here. Open() comes first in a test: the helpers use dialog_ without
// checking it. Pointers got from Find() die with the dialog at the next Open().
class OptionsDialogTest : public ::testing::Test {
protected:
    void Open(const EditableOptions& options, const OptionsContext& context = Context()) {
        // The new dialog is built before the assignment destroys the previous one, so for a moment
        // both exist.
        dialog_ = std::make_unique<OptionsDialog>(options, context);
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        dialog_->activateWindow();
        // Keys are sent to QApplication::focusWidget(), which is null while no window of the
        // application is active, hence the wait. A failed ASSERT leaves Open() alone; the calling
        // test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    }

    template <class Control>
    Control* Find(const char* name) {
        // findChild matches the class as well as the name, so a control of another class counts as
        // missing. The failure is recorded but does not stop the test: the caller gets null, and a
        // helper that uses the result at once would crash.
        auto* control = dialog_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    std::string Preview() {
        return Find<QPlainTextEdit>("memoPreview")->toPlainText().toStdString();
    }
    std::string Check() { return Find<QLabel>("lblStyleCheck")->text().toStdString(); }
    // The styles or forms the dialog gives back, by name, for messages
    // that read.
    template <class Record>
    static std::string NamesOf(const std::vector<Record>& records) {
        // Puts a semicolon after each name, the last one too: two styles give "Braces;Framed;", an
        // empty list gives an empty string.
        std::string names;
        for (const Record& record : records) {
            names += record.Name + ";";
        }
        return names;
    }
    // Reads what the dialog would give back, not the rows on show. A style without a name is
    // missing here while List()->count() still counts it.
    std::string Names() { return NamesOf(dialog_->Options().styles); }
    QListWidget* List() { return Find<QListWidget>("lbxCommentStyles"); }

    // The page of the user's own forms, as a user turns to it.
    void ShowFormsPage() {
        // Alt+W goes to the control that has the focus, so the dialog must be active with
        // something focused. The check makes a changed letter fail here rather than in the steps
        // that follow.
        Press(QKeySequence(Qt::ALT | Qt::Key_W));
        EXPECT_EQ(Find<QTabWidget>("tabPages")->currentWidget(), Find<QWidget>("grpBuildForms"));
    }
    std::string FormPreview() {
        return Find<QPlainTextEdit>("memoFormPreview")->toPlainText().toStdString();
    }
    std::string FormCheck() { return Find<QLabel>("lblFormCheck")->text().toStdString(); }
    std::string FormNames() { return NamesOf(dialog_->Options().forms); }
    QListWidget* Forms() { return Find<QListWidget>("lbxBuildForms"); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    void Press(const QKeySequence& key) {
        // Sent to whatever has the focus, as a real key would be, so a test sees where shortcuts
        // and Tab truly lead. Without a focused widget the ASSERT ends Press() but not the test.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keySequence(target, key);
    }
    // Replaces a field's text as a user does: select all, delete, type.
    void Type(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        // Delete is needed for an empty text, for which keyClicks sends nothing and the old text
        // would stay. The dialog sees the field empty and then one character longer at a time, so
        // its checks also run on half-typed texts. The focus stays in the field, which later key
        // presses build on.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // A button's mnemonic clicks it a moment later, as the button shows
    // itself pressed first.
    void PressButtonKey(Qt::Key key, const std::function<bool()>& done) {
        Press(QKeySequence(Qt::ALT | key));
        // Handles events until done() is true or the wait times out. done() has to be false before
        // the key is pressed, or the wait ends at once and proves nothing.
        EXPECT_TRUE(QTest::qWaitFor(done)) << "Alt+" << QKeySequence(key).toString().toStdString();
    }

    // Owned here and replaced by each Open(). A test that needs it gone earlier, such as the
    // palette test, resets it itself.
    std::unique_ptr<OptionsDialog> dialog_;
};

TEST_F(OptionsDialogTest, GivesBackWhatItWasGiven) {
    // The bytes FF and FE occur in no valid UTF-8, so a plain trip through QString would replace
    // them. Equality therefore shows that a style nobody edited comes back byte for byte, not as
    // it reads in the fields.
    const EditableOptions options{{LineBreakStyle::LineEnding, TabStyle::Code, 255,
                                   LiteralStyle::MultiLine, EscapeStyle::Control},
                                  {kBraces, {"Bytes \xFF", true, "{ \xFE %s }", "", ""}, kFramed}};
    Open(options);
    EXPECT_EQ(dialog_->Options(), options);
    Open({});
    EXPECT_EQ(dialog_->Options(), EditableOptions{});
}

// Each output option of the table has its control, labelled as its row says:
// a list with an item for each of its values, a number field of its range.
TEST_F(OptionsDialogTest, ShowsEveryOutputOptionOfTheTable) {
    Open({});
    int shown = 0;
    for (const OptionRow& row : RememberedOptionRows()) {
        if (!row.Output()) {
            continue;
        }
        // The temporary string lives until the end of the full expression, which is long enough
        // for Find().
        auto* control = Find<QWidget>(std::string(row.dialog.name).c_str());
        ASSERT_NE(control, nullptr) << row.key;
        ++shown;
        QString label;
        // A control does not know its label, so the labels are searched for the one whose buddy it
        // is. A control without one leaves the text empty and fails the comparison. text() keeps
        // the ampersand of the mnemonic, so the table's label has to hold it too.
        for (const QLabel* candidate : dialog_->findChildren<QLabel*>()) {
            if (candidate->buddy() == control) {
                label = candidate->text();
            }
        }
        EXPECT_EQ(label.toStdString(), row.dialog.label) << row.key;
        // A row's kind decides the class of its control. A list must be a QComboBox and a number a
        // QSpinBox, since qobject_cast gives null for another class. A third kind of option would
        // make std::get throw until it has a branch of its own.
        if (const auto* choice = std::get_if<ChoiceOption>(&row.kind)) {
            EXPECT_EQ(qobject_cast<QComboBox*>(control)->count(), std::ssize(choice->words))
                << row.key;
        } else {
            const IntegerRange& range = *std::get<IntegerOption>(row.kind).range;
            EXPECT_EQ(qobject_cast<QSpinBox*>(control)->minimum(), range.min) << row.key;
            EXPECT_EQ(qobject_cast<QSpinBox*>(control)->maximum(), range.max) << row.key;
        }
    }
    // Without this the test would pass on a table that has no output options at all.
    EXPECT_GT(shown, 0);
}

TEST_F(OptionsDialogTest, ThePreviewFollowsEveryControl) {
    Open({});
    // The sample with the default options: the apostrophe is doubled, the tab becomes eight
    // spaces, the line break becomes #13#10, and the second line is indented to stand under the
    // first quote.
    EXPECT_EQ(Preview(),
              "  MyString := 'It''s a sample,        with a tab'#13#10 +\n"
              "              'caf\u00e9 \u2013 5 \u20ac';");
    const struct {
        const char* control;
        // How many times Down is pressed from the default item, hence the item reached. In
        // cbxLineBreak 1 writes #10, 2 writes sLineBreak and 4 writes no break at all, so the two
        // literals are simply joined.
        int index;
        std::string preview;
    } cases[] = {
        {"cbxLineBreak", 1,
         "  MyString := 'It''s a sample,        with a tab'#10 +\n"
         "              'caf\u00e9 \u2013 5 \u20ac';"},
        {"cbxLineBreak", 2,
         "  MyString := 'It''s a sample,        with a tab' + sLineBreak +\n"
         "              'caf\u00e9 \u2013 5 \u20ac';"},
        {"cbxLineBreak", 4,
         "  MyString := 'It''s a sample,        with a tab' +\n"
         "              'caf\u00e9 \u2013 5 \u20ac';"},
        {"cbxTabs", 1,
         "  MyString := 'It''s a sample,'#9'with a tab'#13#10 +\n"
         "              'caf\u00e9 \u2013 5 \u20ac';"},
        {"cbxEscape", 2,
         "  MyString := 'It''s a sample,        with a tab'#13#10 +\n"
         "              'caf'#$C3#$A9' '#$E2#$80#$93' 5 '#$E2#$82#$AC;"},
        {"cbxLiteralKind", 1,
         "  MyString := '''\n"
         "              It's a sample,        with a tab\n"
         "              caf\u00e9 \u2013 5 \u20ac\n"
         "              ''';"},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case, so that one control differs from the defaults and the
        // cases do not add up.
        Open({});
        Find<QComboBox>(c.control)->setFocus();
        for (int i = 0; i < c.index; ++i) {
            Press(QKeySequence(Qt::Key_Down));
        }
        EXPECT_EQ(Preview(), c.preview) << c.control << " " << c.index;
    }
    Open({});
    Find<QSpinBox>("seMaxLiteral")->setFocus();
    Press(QKeySequence::SelectAll);
    // At 12 characters a literal, "It's a sampl" fills the first, its doubled apostrophe counting
    // once; "e,", eight spaces and "wi" fill the second. "th a tab" ends early at the line break.
    // No Enter follows the number, so the preview must keep up while it is typed.
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(Preview(),
              "  MyString := 'It''s a sampl' +\n"
              "              'e,        wi' +\n"
              "              'th a tab'#13#10 +\n"
              "              'caf\u00e9 \u2013 5 \u20ac';");
    // What the strings hold decides what the codes stand for.
    Open({});
    // The same setting gave the UTF-8 bytes C3 A9 for the accented e in the cases above. With the
    // second item of cbxStrings it gives one code for each character instead: $00E9, 8211 for the
    // dash (hex 2013) and 8364 for the euro sign (hex 20AC).
    Find<QComboBox>("cbxEscape")->setCurrentIndex(2);
    Find<QComboBox>("cbxStrings")->setCurrentIndex(1);
    EXPECT_EQ(Preview(),
              "  MyString := 'It''s a sample,        with a tab'#13#10 +\n"
              "              'caf'#$00E9' '#8211' 5 '#8364;");
}

TEST_F(OptionsDialogTest, ThePreviewTakesTheWindowsNameFormAndPrefix) {
    OptionsContext context = Context();
    context.identifier = "Q";
    context.build_as = 1;
    context.prefix = 0;
    Open({}, context);
    // The declaration starts at the margin here, without the two spaces of the default. "Q = " is
    // four characters wide, so the continuation line needs four spaces to stand under the first
    // quote.
    EXPECT_TRUE(Preview().starts_with("Q = 'It''s")) << Preview();
    EXPECT_NE(Preview().find("\n    'caf"), std::string::npos) << Preview();
}

// With a form of the user's own chosen in the window, the preview writes in
// it while the list holds it as it was; OK would leave any other for
// "Value", and a faulty one shows why Generate refuses it.
TEST_F(OptionsDialogTest, ThePreviewTakesTheUsersOwnFormChosen) {
    OptionsContext context = Context();
    // The user's own forms are numbered after the built-in ones: kBuildAsModeCount is the first of
    // them, and one more is the second, here the resource string.
    context.build_as = kBuildAsModeCount + 1;
    Open({{}, {}, {ReadyMade(0), ReadyMade(3)}}, context);
    EXPECT_EQ(Preview(),
              "  resourcestring\n"
              "    MyString = 'It''s a sample,        with a tab'#13#10 +\n"
              "               'caf\u00e9 \u2013 5 \u20ac';");
    ShowFormsPage();
    Forms()->setCurrentRow(1);
    // Moves the chosen form from row 1 to row 0. The preview still writes in it, so the choice
    // follows the form and not its place in the list.
    Click("btnFormUp");
    EXPECT_TRUE(Preview().starts_with("  resourcestring\n")) << Preview();
    // Under another name the form no longer counts as the chosen one, and the preview falls back
    // to a plain assignment. Typing the old name again brings it back, so the match is made afresh
    // after each edit.
    Type("eFormName", "Resources");
    EXPECT_TRUE(Preview().starts_with("  MyString := 'It''s")) << Preview();
    Type("eFormName", "Resource string");
    EXPECT_TRUE(Preview().starts_with("  resourcestring\n")) << Preview();
    Click("btnRemoveForm");
    EXPECT_TRUE(Preview().starts_with("  MyString := 'It''s")) << Preview();

    // The fields in order: name, flag for a form that treats each line by itself, the text before,
    // the texts before and after each line, the text between lines, the text after. This one opens
    // a quote in the text before and leaves it open.
    const TBuildForm faulty{"Open string", false, "%s := '", "", "", "", ";"};
    context.build_as = kBuildAsModeCount;
    Open({{}, {}, {faulty}}, context);
    EXPECT_EQ(Preview(),
              "Faulty: The form would not compile: \"%s := '\" opens a string and does not close "
              "it");
}

TEST_F(OptionsDialogTest, AStyleIsCheckedAsItIsTyped) {
    // A text with a closing brace would end such a comment early, so the verdict names the texts
    // that get // lines instead.
    const std::string braces = "Fine, with // lines for texts that hold \"}\".";
    Open({{}, {kBraces, kFramed}});
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(Check(), braces);
    // The verdicts are compared word for word. The first two report Format errors in German, the
    // others are in English. A template with a second %s fails because one argument is supplied; a
    // bare %s fails because no comment sign surrounds the text. Without %s the text is not written
    // at all, so nothing in it can end the comment.
    const struct {
        QString tmpl;
        std::string check;
    } cases[] = {
        {"{ %d }", "Faulty: Format '%d' ung\u00fcltig oder nicht kompatibel mit Argument"},
        {"{ %s %s }", "Faulty: Kein Argument f\u00fcr Format '%s'"},
        {"%s", "Faulty: The comment style makes no comment: \"Text\" would stand in the code"},
        {"// %s", "Fine, with // lines for texts of several lines."},
        {"{ generated }", "Fine: every text stays in the comment."},
        {"(* %s *)", "Fine, with // lines for texts that hold \"*)\"."},
    };
    for (const auto& c : cases) {
        Type("eTemplate", c.tmpl);
        EXPECT_EQ(Check(), c.check) << c.tmpl.toStdString();
        // The row in the list has to turn red with the verdict and lose the colour once the
        // template is mended. Faulty and fine cases both occur in the table, so a colour that
        // sticks would show.
        const bool red = List()->item(0)->foreground().color() == QColor(0xb0, 0x00, 0x20);
        EXPECT_EQ(red, c.check.starts_with("Faulty: ")) << c.tmpl.toStdString();
    }
    // The template typed last is what the dialog gives back, so this line depends on the order of
    // the cases.
    EXPECT_EQ(dialog_->Options().styles[0].CommentString, "(* %s *)");

    // A framed style: its opening and closing lines, the template set aside.
    List()->setCurrentRow(1);
    EXPECT_FALSE(Find<QLineEdit>("eTemplate")->isEnabled());
    // Without a closing line the frame's comment would not end, so the style turns faulty until
    // the line is typed again.
    Type("eLastLine", "");
    EXPECT_TRUE(Check().starts_with("Faulty: ")) << Check();
    Type("eLastLine", "*)");
    EXPECT_EQ(Check(), "Fine, with // lines for texts that hold \"*)\".");
    Find<QRadioButton>("rbSingleLine")->click();
    EXPECT_TRUE(Find<QLineEdit>("eTemplate")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("eFirstLine")->isEnabled());
    // Changing the kind flips the flag and keeps the opening and closing lines, though their
    // fields are now off. The user can switch back without typing them again.
    EXPECT_EQ(dialog_->Options().styles[1], (TCommentStyle{"Framed", true, "", "(*", "*)"}));
}

TEST_F(OptionsDialogTest, StylesAreAddedNamedMovedAndRemoved) {
    Open({{}, {kBraces, kFramed}});
    QTest::mouseClick(Find<QPushButton>("btnAddStyle"), Qt::LeftButton);
    EXPECT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->currentRow(), 2);
    // The name field has the focus after Add, and typing at once gives exactly "Slashes". That
    // works if the field is empty or its text is selected.
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("eStyleName"));
    QTest::keyClicks(QApplication::focusWidget(), "Slashes");
    EXPECT_EQ(List()->item(2)->text(), "Slashes");
    Type("eTemplate", "// %s");
    EXPECT_EQ(Names(), "Braces;Framed;Slashes;");
    // The new style equals kSlashes once name and template are typed, so Add makes a single-line
    // style with empty frame lines.
    EXPECT_EQ(dialog_->Options().styles, (TCommentStyles{kBraces, kFramed, kSlashes}));

    QTest::mouseClick(Find<QPushButton>("btnStyleUp"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("btnStyleUp"), Qt::LeftButton);
    // Two moves take the style from row 2 to row 0, where Up has nowhere to go and is off. The
    // selection travels with the style, or the second click would have moved another one.
    EXPECT_FALSE(Find<QPushButton>("btnStyleUp")->isEnabled());
    EXPECT_EQ(Names(), "Slashes;Braces;Framed;");
    QTest::mouseClick(Find<QPushButton>("btnStyleDown"), Qt::LeftButton);
    EXPECT_EQ(Names(), "Braces;Slashes;Framed;");
    QTest::mouseClick(Find<QPushButton>("btnRemoveStyle"), Qt::LeftButton);
    EXPECT_EQ(Names(), "Braces;Framed;");
    // After Remove the selection is on the style that moved up into the gap, so the fields have a
    // style to show.
    EXPECT_EQ(List()->currentItem()->text(), "Framed");

    // A style without a name stays in the list while the dialog runs, and
    // is left out of what it gives back, as the settings file would.
    Type("eStyleName", "");
    EXPECT_EQ(Check(), "A style without a name is left out of the list.");
    EXPECT_EQ(List()->count(), 2);
    EXPECT_EQ(Names(), "Braces;");

    for (QPushButton* button : {Find<QPushButton>("btnRemoveStyle")}) {
        QTest::mouseClick(button, Qt::LeftButton);
        // Two clicks for the two rows left, the nameless one included. After the second the list
        // is empty, and Remove and the fields go off with it.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_TRUE(dialog_->Options().styles.empty());
    EXPECT_FALSE(Find<QLineEdit>("eStyleName")->isEnabled());
}

TEST_F(OptionsDialogTest, TheListHoldsAtMostThirtyStyles) {
    // One style short of full, so a single Add reaches the limit. The parentheses choose the
    // vector's count constructor. The copies share one name, so the list must accept duplicates.
    Open({{}, TCommentStyles(kCommentStyleSlots - 1, kBraces)});
    QPushButton* add = Find<QPushButton>("btnAddStyle");
    EXPECT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(List()->count(), kCommentStyleSlots);
    EXPECT_FALSE(add->isEnabled());
}

TEST_F(OptionsDialogTest, TheSettingsFileIsShownWholeAndCanBeSelected) {
    Open({});
    auto* path = Find<QLineEdit>("eSettingsFile");
    EXPECT_EQ(path->text(), "/home/user/.local/bin/Quotary.ini");
    EXPECT_TRUE(path->isReadOnly());
    path->setFocus();
    path->selectAll();
    EXPECT_EQ(path->selectedText(), path->text());
    // Calls findChild directly because Find() would record a failure for a label that is rightly
    // missing. The label exists when the context says that settings are not kept.
    EXPECT_EQ(dialog_->findChild<QLabel*>("lblSettingsNotKept"), nullptr);

    OptionsContext not_kept = Context();
    not_kept.settings_kept = false;
    Open({}, not_kept);
    EXPECT_NE(dialog_->findChild<QLabel*>("lblSettingsNotKept"), nullptr);
    // An empty context has no settings path, and the field then says so in words instead of
    // standing empty.
    Open({}, OptionsContext{});
    EXPECT_EQ(Find<QLineEdit>("eSettingsFile")->text(), "none: Quotary keeps nothing");
}

TEST_F(OptionsDialogTest, EveryControlIsReachedFromTheKeyboard) {
    Open({{}, {kBraces, kFramed}, {ReadyMade(0)}});
    // The first control has the focus as soon as the dialog opens, before any key is pressed.
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("cbxLineBreak"));
    const struct {
        Qt::Key key;
        const char* control;
    } mnemonics[] = {
        {Qt::Key_T, "cbxTabs"},      {Qt::Key_R, "seMaxLiteral"}, {Qt::Key_K, "cbxLiteralKind"},
        {Qt::Key_E, "cbxEscape"},    {Qt::Key_H, "cbxStrings"},   {Qt::Key_S, "lbxCommentStyles"},
        {Qt::Key_N, "eStyleName"},   {Qt::Key_M, "eTemplate"},    {Qt::Key_G, "eSettingsFile"},
        {Qt::Key_B, "cbxLineBreak"},
    };
    // The last letter, B, leads back to cbxLineBreak. The Tab round below counts from there, so
    // that row has to stay last.
    for (const auto& m : mnemonics) {
        Press(QKeySequence(Qt::ALT | m.key));
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(m.control)) << m.control;
    }

    // Tab goes through the controls in the order they are read, the pages'
    // tabs before the page; the framed style's lines are off while the style
    // is a single-line one.
    const auto tab_order = [this](int presses) {
        QStringList order;
        for (int i = 0; i < presses; ++i) {
            Press(QKeySequence(Qt::Key_Tab));
            order << QApplication::focusWidget()->objectName();
        }
        return order;
    };
    // Seventeen presses make one full round back to cbxLineBreak. btnStyleUp is missing because
    // the first style is selected, and the two radio buttons share one stop. The empty strings are
    // two stops whose widgets have no object name.
    QStringList order = tab_order(17);
    EXPECT_EQ(order, (QStringList{"cbxTabs", "seMaxLiteral", "cbxLiteralKind", "cbxEscape",
                                  "cbxStrings", "lbxCommentStyles", "btnAddStyle", "btnRemoveStyle",
                                  "btnStyleDown", "eStyleName", "rbSingleLine", "eTemplate",
                                  "eSettingsFile", "", "", "tabBarPages", "cbxLineBreak"}))
        << order.join(", ").toStdString();

    // The kind's mnemonics choose it; the lines' mnemonics then reach them.
    auto* framed = Find<QRadioButton>("rbFramed");
    // The frame's fields are off until the framed kind is chosen, and a disabled field cannot take
    // the focus. So the wait for the radio button has to come before Alt+P and Alt+L.
    PressButtonKey(Qt::Key_F, [&] { return framed->isChecked(); });
    Press(QKeySequence(Qt::ALT | Qt::Key_P));
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("eFirstLine"));
    Press(QKeySequence(Qt::ALT | Qt::Key_L));
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("eLastLine"));
    PressButtonKey(Qt::Key_I, [&] { return !framed->isChecked(); });
    EXPECT_TRUE(dialog_->Options().styles[0].SingleLine);

    // The list's buttons: Down, Up, Add, Remove.
    List()->setFocus();
    // The first style moves down and up again, then a new one is added and removed, so each
    // condition is false before its key. The list ends as it began.
    PressButtonKey(Qt::Key_D, [&] { return Names() == "Framed;Braces;"; });
    PressButtonKey(Qt::Key_U, [&] { return Names() == "Braces;Framed;"; });
    PressButtonKey(Qt::Key_A, [&] { return List()->count() == 3; });
    PressButtonKey(Qt::Key_V, [&] { return List()->count() == 2; });

    // The forms' page: the same letters for the same work, Tab in the order
    // read, the texts around each line off for a form of one expression.
    ShowFormsPage();
    // Several letters return from the first page: T was cbxTabs there and is eLineAfter here. Qt
    // fires a mnemonic for visible widgets, so the hidden page does not compete. R stands first
    // and last, so that the Tab round starts from the list.
    const struct {
        Qt::Key key;
        const char* control;
    } form_mnemonics[] = {
        {Qt::Key_R, "lbxBuildForms"}, {Qt::Key_N, "eFormName"},     {Qt::Key_B, "eBefore"},
        {Qt::Key_E, "eLineBefore"},   {Qt::Key_T, "eLineAfter"},    {Qt::Key_S, "eBetween"},
        {Qt::Key_F, "eAfter"},        {Qt::Key_G, "eSettingsFile"}, {Qt::Key_R, "lbxBuildForms"},
    };
    for (const auto& m : form_mnemonics) {
        Press(QKeySequence(Qt::ALT | m.key));
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(m.control)) << m.control;
    }
    // Eighteen presses for a full round back to the list. The list holds a single form, so neither
    // of the buttons that move one is a stop.
    order = tab_order(18);
    EXPECT_EQ(order, (QStringList{"btnAddForm", "btnRemoveForm", "btnReadyMade1", "btnReadyMade2",
                                  "btnReadyMade3", "btnReadyMade4", "eFormName", "rbOneExpression",
                                  "eBefore", "eLineBefore", "eLineAfter", "eBetween", "eAfter",
                                  "eSettingsFile", "", "", "tabBarPages", "lbxBuildForms"}))
        << order.join(", ").toStdString();
    auto* one_expression = Find<QRadioButton>("rbOneExpression");
    PressButtonKey(Qt::Key_X, [&] { return one_expression->isChecked(); });
    EXPECT_FALSE(Find<QWidget>("eLineBefore")->isEnabled());
    PressButtonKey(Qt::Key_I, [&] { return !one_expression->isChecked(); });
    Forms()->setFocus();
    PressButtonKey(Qt::Key_A, [&] { return Forms()->count() == 2; });
    // A new form comes with the name "New form", so FormNames() shows it before anything is typed.
    // It was added below the ready-made one and stays selected, hence Up and then Down.
    PressButtonKey(Qt::Key_U, [&] { return FormNames() == "New form;TStrings, Add per line;"; });
    PressButtonKey(Qt::Key_D, [&] { return FormNames() == "TStrings, Add per line;New form;"; });
    PressButtonKey(Qt::Key_V, [&] { return Forms()->count() == 1; });

    // And back.
    Press(QKeySequence(Qt::ALT | Qt::Key_Y));
    // On this page Alt+S leads to the list of styles again, where on the forms' page it led to
    // eBetween.
    Press(QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(QApplication::focusWidget(), List());
}

TEST_F(OptionsDialogTest, EnterAndAltOAreOkEscapeAndAltCAreCancelFromAnyField) {
    const std::pair<QKeySequence, QDialog::DialogCode> keys[] = {
        {QKeySequence(Qt::Key_Return), QDialog::Accepted},
        {QKeySequence(Qt::Key_Escape), QDialog::Rejected},
        {QKeySequence(Qt::ALT | Qt::Key_O), QDialog::Accepted},
        {QKeySequence(Qt::ALT | Qt::Key_C), QDialog::Rejected},
    };
    for (const char* field : {"cbxLineBreak", "seMaxLiteral", "eTemplate", "lbxCommentStyles"}) {
        for (const auto& [key, result] : keys) {
            // The parentheses matter: " " and the std::string are joined first, since two
            // character pointers cannot be added.
            const std::string what = field + (" " + key.toString().toStdString());
            Open({{}, {kBraces}});
            Find<QWidget>(field)->setFocus();
            // -1 is neither Accepted nor Rejected. Rejected is 0, the value a new dialog already
            // has, so without this a cancel that did nothing would look right.
            dialog_->setResult(-1);
            Press(key);
            // A button's letter clicks it a moment later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog_->isVisible(); })) << what;
            EXPECT_EQ(dialog_->result(), result) << what;
        }
    }
}

// OK keeps no faulty style: it shows the first one and why, and the dialog
// stays open until the style is mended; a style without a name is left out
// anyway.
TEST_F(OptionsDialogTest, OkRefusesToKeepAFaultyStyle) {
    // Has an opening line and no closing one. The nameless style before it would be faulty too, as
    // its template is a bare %s, but OK passes over it: the row selected below is 2 and not 1.
    const TCommentStyle faulty_frame{"Open frame", false, "", "(*", ""};
    const TCommentStyle unnamed{"", true, "%s", "", ""};
    Open({{}, {kBraces, unnamed, faulty_frame}});
    QPushButton* ok = Find<QDialogButtonBox>("buttons")->button(QDialogButtonBox::Ok);
    // Stays at -1 while OK refuses, which tells a refusal from a dialog that was closed.
    dialog_->setResult(-1);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), -1);
    EXPECT_EQ(List()->currentRow(), 2);
    EXPECT_EQ(Check(),
              "Faulty: The comment would not end: nothing closes its \"(*\"\n"
              "OK keeps no faulty style: mend or remove it.");
    // The focus goes to the first field of the faulty frame, although the line to mend is the last
    // one.
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("eFirstLine"));

    Type("eLastLine", "*)");
    Find<QLineEdit>("eLastLine")->setFocus();
    // With the closing line typed, Return is accepted at once. Names() then lacks the nameless
    // style, which did not hold OK up.
    Press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Names(), "Braces;Open frame;");
}

// Each ready-made form goes into the list with one click, as it is, and its
// preview writes the sample in it with the output options chosen.
TEST_F(OptionsDialogTest, AReadyMadeFormIsAddedWithOneClick) {
    // The sample has two lines. The first three forms write each line as an item of its own and
    // drop the break between them; the array's bounds, 0..1, come from that count. The resource
    // string is one expression, so it keeps #13#10 and joins its lines with a plus sign.
    const struct {
        const char* button;
        std::string preview;
    } cases[] = {
        {"btnReadyMade1",
         "  MyString.Add('It''s a sample,        with a tab');\n"
         "  MyString.Add('caf\u00e9 \u2013 5 \u20ac');"},
        {"btnReadyMade2",
         "  MyString.AppendLine('It''s a sample,        with a tab');\n"
         "  MyString.AppendLine('caf\u00e9 \u2013 5 \u20ac');"},
        {"btnReadyMade3",
         "  const MyString: array[0..1] of string = ('It''s a sample,        with a tab',\n"
         "                                           'caf\u00e9 \u2013 5 \u20ac');"},
        {"btnReadyMade4",
         "  resourcestring\n"
         "    MyString = 'It''s a sample,        with a tab'#13#10 +\n"
         "               'caf\u00e9 \u2013 5 \u20ac';"},
    };
    Open({});
    ShowFormsPage();
    // With no form in the list there is nothing to write the sample in.
    EXPECT_EQ(FormPreview(), "");
    TBuildForms added;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Click(cases[i].button);
        // The whole list is compared after each click, so the new form must go to the end and
        // leave the earlier ones as they were. It also becomes the current one, as the name and
        // the preview show.
        added.push_back(ReadyMade(i));
        EXPECT_EQ(dialog_->Options().forms, added) << cases[i].button;
        EXPECT_EQ(Forms()->currentItem()->text().toStdString(), ReadyMade(i).Name);
        EXPECT_EQ(Find<QLineEdit>("eFormName")->text().toStdString(), ReadyMade(i).Name);
        EXPECT_EQ(FormCheck(), "Fine: the form compiles for every text.");
        EXPECT_EQ(FormPreview(), cases[i].preview) << cases[i].button;
    }
    // The preview follows the output options of the first page.
    Press(QKeySequence(Qt::ALT | Qt::Key_Y));
    // Alt+T reaches the list for tabs and Down picks the #9 code. The resource string is still the
    // current form, so its #13#10 is expected beside the new tab code, though the forms' page is
    // hidden by now.
    Press(QKeySequence(Qt::ALT | Qt::Key_T));
    Press(QKeySequence(Qt::Key_Down));
    EXPECT_NE(FormPreview().find("'It''s a sample,'#9'with a tab'#13#10 +"), std::string::npos)
        << FormPreview();
}

TEST_F(OptionsDialogTest, AFormIsCheckedAsItIsTyped) {
    Open({{}, {}, {ReadyMade(0)}});
    ShowFormsPage();
    const struct {
        const char* field;
        QString tmpl;
        std::string check;
    } cases[] = {
        {"eLineBefore", "%s.Add(%d",
         "Faulty: The form would not compile: \"%s.Add(%d\" holds \"%d\", which stands for "
         "nothing (%s, %c, %h, %n and %% do)"},
        {"eLineBefore", "%s.Add('",
         "Faulty: The form would not compile: \"%s.Add('\" opens a "
         "string and does not close it"},
        {"eLineBefore", "%s.Add(", "Fine: the form compiles for every text."},
        {"eLineAfter", "));",
         "Faulty: The form would not compile: \"));\" closes a bracket it "
         "did not open"},
        {"eLineAfter", "); {",
         "Faulty: The form would not compile: \"); {\" opens a comment and "
         "does not close it"},
        {"eLineAfter", ");", "Fine: the form compiles for every text."},
    };
    // The cases build on one another: the third restores "%s.Add(" before eLineAfter is tried, and
    // the last restores that field. "%s.Add(" passes although its bracket is open, because ");"
    // closes it: brackets are judged over the form as a whole. "));" closes one more than was
    // opened.
    for (const auto& c : cases) {
        Type(c.field, c.tmpl);
        EXPECT_EQ(FormCheck(), c.check) << c.tmpl.toStdString();
        const bool faulty = c.check.starts_with("Faulty: ");
        const bool red = Forms()->item(0)->foreground().color() == QColor(0xb0, 0x00, 0x20);
        EXPECT_EQ(red, faulty) << c.tmpl.toStdString();
        // A faulty form leaves this preview empty and its reason goes to the label. The preview on
        // the first page shows the reason itself.
        EXPECT_EQ(FormPreview().empty(), faulty) << c.tmpl.toStdString();
    }
    // Both fields hold their first texts again, so the form must equal the ready-made one it
    // started as.
    EXPECT_EQ(dialog_->Options().forms, TBuildForms{ReadyMade(0)});

    // One expression: the texts around each line set aside.
    Find<QRadioButton>("rbOneExpression")->click();
    EXPECT_FALSE(Find<QLineEdit>("eLineBefore")->isEnabled());
    // %n stands for a line break, so the name and := get a line to themselves. The literals then
    // start at the two-space margin instead of under a quote after the name.
    Type("eBefore", "%s :=%n");
    Type("eAfter", ";");
    EXPECT_EQ(FormCheck(), "Fine: the form compiles for every text.");
    EXPECT_EQ(FormPreview(),
              "  MyString :=\n"
              "  'It''s a sample,        with a tab'#13#10 +\n"
              "  'caf\u00e9 \u2013 5 \u20ac';");
    // The record still holds "%s.Add(" and ");" although their fields are off, so changing the
    // kind loses no text. What changed is the flag and the texts before and after.
    EXPECT_EQ(dialog_->Options().forms,
              (TBuildForms{{ReadyMade(0).Name, false, "%s :=%n", "%s.Add(", ");", "", ";"}}));

    // A form without a name stays in the list and is left out of what the
    // dialog gives back.
    Type("eFormName", "");
    EXPECT_EQ(FormCheck(), "A form without a name is left out of the list.");
    EXPECT_EQ(Forms()->count(), 1);
    EXPECT_TRUE(dialog_->Options().forms.empty());
}

TEST_F(OptionsDialogTest, FormsAreAddedNamedMovedAndRemoved) {
    Open({{}, {}, {ReadyMade(0), ReadyMade(3)}});
    ShowFormsPage();
    Click("btnAddForm");
    EXPECT_EQ(Forms()->currentRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("eFormName"));
    // The field held "New form", and typing gives exactly "Mine", so Add has to leave the old name
    // selected.
    QTest::keyClicks(QApplication::focusWidget(), "Mine");
    EXPECT_EQ(Forms()->item(2)->text(), "Mine");
    // A new form starts as a plain assignment in one expression and is valid before anything is
    // typed but the name.
    EXPECT_EQ(dialog_->Options().forms[2], (TBuildForm{"Mine", false, "%s := ", "", "", "", ";"}));

    Click("btnFormUp");
    Click("btnFormUp");
    EXPECT_FALSE(Find<QPushButton>("btnFormUp")->isEnabled());
    EXPECT_EQ(FormNames(), "Mine;TStrings, Add per line;Resource string;");
    Click("btnFormDown");
    EXPECT_EQ(FormNames(), "TStrings, Add per line;Mine;Resource string;");
    Click("btnRemoveForm");
    EXPECT_EQ(FormNames(), "TStrings, Add per line;Resource string;");
    // The selection falls to the form that moved up into the gap.
    EXPECT_EQ(Forms()->currentItem()->text(), "Resource string");
    // The first click removes the last row, and the second the one form left, so the selection has
    // to move up in between. An empty list then turns Remove and the fields off and clears the
    // preview.
    Click("btnRemoveForm");
    Click("btnRemoveForm");
    EXPECT_TRUE(dialog_->Options().forms.empty());
    EXPECT_FALSE(Find<QPushButton>("btnRemoveForm")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("eFormName")->isEnabled());
    EXPECT_EQ(FormPreview(), "");

    // Thirty at most, as the settings file keeps.
    Open({{}, {}, TBuildForms(kBuildFormSlots - 1, ReadyMade(1))});
    ShowFormsPage();
    Click("btnReadyMade1");
    EXPECT_EQ(Forms()->count(), kBuildFormSlots);
    for (const char* button : {"btnAddForm", "btnReadyMade1", "btnReadyMade4"}) {
        EXPECT_FALSE(Find<QPushButton>(button)->isEnabled()) << button;
    }
}

// OK keeps no faulty form, as no faulty style: it shows the first one, on
// its page, and why.
TEST_F(OptionsDialogTest, OkRefusesToKeepAFaultyForm) {
    const TBuildForm open_string{"Open string", false, "%s := '", "", "", "", ";"};
    Open({{}, {}, {ReadyMade(0), open_string}});
    dialog_->setResult(-1);
    QTest::mouseClick(Find<QDialogButtonBox>("buttons")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), -1);
    // The dialog opened on the styles' page, so OK had to turn to the forms' page as well as
    // select row 1.
    EXPECT_EQ(Find<QTabWidget>("tabPages")->currentWidget(), Find<QWidget>("grpBuildForms"));
    EXPECT_EQ(Forms()->currentRow(), 1);
    EXPECT_EQ(FormCheck(),
              "Faulty: The form would not compile: \"%s := '\" opens a string and does not close "
              "it\nOK keeps no faulty form: mend or remove it.");
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("eBefore"));

    Type("eBefore", "%s := ");
    // Type() left the focus in eBefore, so Return comes from the field just mended and the dialog
    // closes.
    Press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->Options().forms,
              (TBuildForms{ReadyMade(0), {"Open string", false, "%s := ", "", "", "", ";"}}));
}

TEST_F(OptionsDialogTest, EveryControlHasAName) {
    Open({{}, {kBraces, kFramed}, {ReadyMade(0)}});
    QStringList unnamed = UnnamedControls(*dialog_);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    // The name a screen reader gets is the plain text, without the ampersand that marks the
    // mnemonic.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(List())->text(QAccessible::Name),
              "Comment styles");
    ShowFormsPage();
    // Asked again because each page has controls of its own, and the first query ran while this
    // page was hidden.
    unnamed = UnnamedControls(*dialog_);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Forms())->text(QAccessible::Name),
              "Build forms");
}

// Screens as Qt lays out on them: their pixels divided by the scale factor,
// less a panel of 32 pixels at the top or none. Where the height has no room
// for the groups one above the other, they stand side by side; where the
// width has none either, the controls scroll (both ways on the smallest).
// OK and Cancel are always in view.
TEST_F(OptionsDialogTest, FitsEveryScreenWithOkAndCancelInView) {
    // Above puts the groups one over the other, Beside puts them next to each other, and Scrolls
    // stacks them in an area that scrolls.
    enum Arrangement { Above, Beside, Scrolls };
    const struct {
        QSize screen;
        double scale;
        Arrangement arrangement;
    } screens[] = {
        {{1920, 1200}, 1.0, Above},  {{1280, 1024}, 1.0, Above},  {{1366, 768}, 1.0, Beside},
        {{1280, 720}, 1.0, Beside},  {{1280, 800}, 1.0, Beside},  {{2560, 1600}, 2.0, Beside},
        {{1920, 1080}, 1.5, Beside}, {{1024, 768}, 1.0, Beside},  {{800, 600}, 1.0, Scrolls},
        {{1366, 768}, 2.0, Scrolls}, {{1366, 768}, 3.0, Scrolls},
    };
    Open({{}, {kBraces, kFramed}});
    auto* output = Find<QGroupBox>("grpOutput");
    auto* styles = Find<QGroupBox>("grpCommentStyles");
    // The previews also scroll, but QPlainTextEdit is a QAbstractScrollArea and no QScrollArea, so
    // they do not match here.
    auto* scroll = dialog_->findChild<QScrollArea*>();
    auto* buttons = Find<QDialogButtonBox>("buttons");
    // The forms' page takes the same room, its list above or beside its fields.
    auto* pages = Find<QTabWidget>("tabPages");
    auto* form_list = Find<QWidget>("lbxBuildForms");
    auto* form_name = Find<QWidget>("eFormName");
    for (const auto& s : screens) {
        for (const int panel : {0, 32}) {
            // 1366 by 768 at scale 2 gives 683 by 384, and 352 in height with the panel. At scale
            // 3 the width is 455.33 and the cast cuts it to 455, so rounding does not add room
            // that the screen lacks.
            const QSize logical(static_cast<int>(s.screen.width() / s.scale),
                                static_cast<int>(s.screen.height() / s.scale) - panel);
            dialog_->FitInto(QRect(QPoint(0, panel), logical));
            // The new size reaches the layouts and scroll bars through events, so these have to
            // run before geometry is read.
            QApplication::processEvents();
            SCOPED_TRACE(::testing::Message() << s.screen.width() << "x" << s.screen.height()
                                              << " at " << s.scale << ", panel " << panel << ": "
                                              << dialog_->width() << "x" << dialog_->height());
            // size() leaves out the window frame. The usual frame is added by hand, since the
            // offscreen platform need not draw one.
            const QSize outer = dialog_->size().grownBy(kUsualFrame);
            EXPECT_LE(outer.width(), logical.width());
            EXPECT_LE(outer.height(), logical.height());
            for (const QDialogButtonBox::StandardButton which :
                 {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
                const QWidget* button = buttons->button(which);
                EXPECT_TRUE(button->isVisible());
                // isVisible() is also true for a widget that is cut off by its window, so the
                // button's rectangle is compared with the dialog's own.
                EXPECT_TRUE(dialog_->rect().contains(
                    QRect(button->mapTo(dialog_.get(), QPoint()), button->size())));
            }
            EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), s.arrangement == Scrolls);
            // Where the controls scroll, the horizontal bar may be shown or not, depending on the
            // width, so it is left unchecked there.
            if (s.arrangement != Scrolls) {
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            }
            if (s.arrangement == Beside) {
                // geometry() is relative to the parent widget, so the comparison holds while both
                // groups have the same parent.
                EXPECT_LT(output->geometry().right(), styles->geometry().left());
            } else {
                EXPECT_LT(output->geometry().bottom(), styles->geometry().top());
            }
            pages->setCurrentIndex(1);
            QApplication::processEvents();
            EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), s.arrangement == Scrolls);
            if (s.arrangement == Beside) {
                EXPECT_LT(form_list->geometry().right(), form_name->geometry().left());
            } else {
                EXPECT_LT(form_list->geometry().bottom(), form_name->geometry().top());
            }
            // Back to the first page, so that the next screen is measured with the output and
            // styles groups on show.
            pages->setCurrentIndex(0);
        }
    }
}

TEST_F(OptionsDialogTest, AControlReachedByItsLetterComesIntoView) {
    Open({{}, {kFramed}});
    // The size of a 1366 by 768 screen at scale 2 less the panel, which the test above lists as
    // one that scrolls. On a larger one the controls would be in view without any scrolling.
    dialog_->FitInto(QRect(0, 0, 683, 352));
    QApplication::processEvents();
    const QWidget* viewport = dialog_->findChild<QScrollArea*>()->viewport();
    for (const auto& [key, control] :
         {std::pair{Qt::Key_G, "eSettingsFile"}, std::pair{Qt::Key_B, "cbxLineBreak"},
          std::pair{Qt::Key_L, "eLastLine"}}) {
        // The letters jump between controls that lie apart, so the area has to scroll for them.
        // Alt+L works because the one style is framed, which keeps eLastLine enabled.
        Press(QKeySequence(Qt::ALT | key));
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, Find<QWidget>(control));
        EXPECT_TRUE(
            viewport->rect().contains(QRect(focused->mapTo(viewport, QPoint()), focused->size())))
            << control;
    }
}

// The verdicts read, as drawn, on a light and on a dark palette: "Fine" in
// green, "Faulty" in red, a faulty style's name in the list; on the light
// palette in the colours they always had.
TEST_F(OptionsDialogTest, TheVerdictsReadOnALightAndADarkPalette) {
    // As drawn where it shows, scrolled into view.
    const auto shown = [this](QWidget& part, QRect area = {}) {
        Find<QScrollArea>("scrollControls")->ensureWidgetVisible(&part);
        return ShownContrast(*dialog_, part, area);
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Declared before the dialog is opened, so that the dialog is built in this palette.
        const PaletteInUse palette(dark);
        Open({{}, {kBraces, kFramed}});
        auto* check = Find<QLabel>("lblStyleCheck");
        const double fine = shown(*check);
        // The exact colours are pinned for the light palette. On the dark one the contrast
        // measured below is what counts.
        if (!dark) {
            EXPECT_EQ(check->palette().color(QPalette::WindowText), QColor(0x1b, 0x6e, 0x20));
        }
        Type("eTemplate", "%s");
        ASSERT_TRUE(Check().starts_with("Faulty: "));
        const double faulty = shown(*check);
        if (!dark) {
            EXPECT_EQ(check->palette().color(QPalette::WindowText), QColor(0xb0, 0x00, 0x20));
        }
        // The faulty style's name in the list, once another is chosen.
        List()->setCurrentRow(1);
        const double listed = shown(*List()->viewport(), List()->visualItemRect(List()->item(0)));
        // Printed before the checks, so the measured ratios can be read in a passing run too.
        std::printf("%s: Fine %.2f:1, Faulty %.2f:1, faulty in the list %.2f:1\n",
                    dark ? "dark" : "light", fine, faulty, listed);
        EXPECT_GE(fine, 4.5);
        EXPECT_GE(faulty, 4.5);
        EXPECT_GE(listed, 4.5);
        // Destroys the dialog while the palette object still exists, as that one goes at the end
        // of the loop body.
        dialog_.reset();
    }
}

// The previews show declarations in the panes' font, whose characters are
// all as wide, so that continuation lines line up under the first.
TEST_F(OptionsDialogTest, ThePreviewsUseThePanesFont) {
    Open({});
    for (const char* name : {"memoPreview", "memoFormPreview"}) {
        // QFontInfo tells which font is really used, where QFont would repeat the one asked for. A
        // system without Liberation Mono therefore fails here instead of passing with a
        // substitute.
        const QFontInfo font(Find<QPlainTextEdit>(name)->font());
        EXPECT_EQ(font.family().toStdString(), "Liberation Mono") << name;
        EXPECT_TRUE(font.fixedPitch()) << name;
    }
}

}  // namespace
}  // namespace quotary
