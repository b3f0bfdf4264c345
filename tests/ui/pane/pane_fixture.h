/*
 * Puts one pane into a real, active window and lets a test act as its user. Keys go in as
 * simulated events through Key and Type, and results come back through Scintilla messages and the
 * pane's own line list, while two signal spies count what the pane reports. SetUp builds a window
 * with the input settings before each test. A test that needs other settings or a subclass of the
 * pane calls MakeWindow again, which replaces window, pane and spies.
 */
#pragma once
// A window holding one pane between two line edits, shown and active, with
// helpers to drive the pane by keys and to read its lines and caret.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ui/pane/editor_pane.h"

namespace quotary {

class PaneFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeWindow(InputPaneSettings()); }

    template <typename Pane = EditorPane>
    void MakeWindow(const PaneSettings& settings) {
        // A second call deletes the earlier window here, and its pane and line edits with it as
        // children, so pointers kept from before the call are dead.
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        before_ = new QLineEdit(window_.get());
        pane_ = new Pane(settings, window_.get());
        after_ = new QLineEdit(window_.get());
        layout->addWidget(before_);
        layout->addWidget(pane_);
        layout->addWidget(after_);
        window_->resize(500, 300);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // The pane can only take the keyboard focus in an active window, so the wait comes before
        // setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        pane_->setFocus(Qt::OtherFocusReason);
        changed_ = std::make_unique<QSignalSpy>(pane_, &EditorPane::changed);
        entered_ = std::make_unique<QSignalSpy>(pane_, &EditorPane::entered);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(pane_, static_cast<Qt::Key>(key), modifiers);
    }
    void Type(const char* text) { QTest::keyClicks(pane_, QString::fromLatin1(text)); }

    std::vector<std::string> PaneLines() const {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < pane_->Count(); ++i) {
            lines.push_back(pane_->Line(i));
        }
        return lines;
    }

    // Line and visual column of the caret, counted from 0, virtual space
    // included.
    std::pair<long, long> CaretAt() const {
        const long main = pane_->SendScintilla(QsciScintillaBase::SCI_GETMAINSELECTION);
        const long position = pane_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARET, main);
        // A caret beyond the line end has the line end as its position, and the rest is virtual
        // space: column 5 of a first line "ab" is position 2 plus 3.
        const long virtual_space =
            pane_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
        return {pane_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position),
                pane_->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, position) + virtual_space};
    }

    void PutCaret(long line, long column) {
        // FINDCOLUMN stops at the line end. Column 8 of "one two" gives the position of column 7,
        // so 1 column is left to add as virtual space. Caret and anchor get the same amount, or a
        // selection would open between them.
        const long position = pane_->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, line, column);
        pane_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, position);
        const long reached = pane_->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, position);
        pane_->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0L,
                             column - reached);
        pane_->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0L,
                             column - reached);
        // Makes this column the one that later Up and Down keys aim for.
        pane_->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
    }

    std::string SelectedText() const {
        // Called without a buffer, the message only returns the length; the second call fills the
        // text.
        const long length = pane_->SendScintilla(QsciScintillaBase::SCI_GETSELTEXT, 0UL,
                                                 static_cast<void*>(nullptr));
        std::string text(static_cast<std::size_t>(length), '\0');
        pane_->SendScintilla(QsciScintillaBase::SCI_GETSELTEXT, 0UL,
                             static_cast<void*>(text.data()));
        while (!text.empty() && text.back() == '\0') {
            text.pop_back();
        }
        return text;
    }

    int ChangedCount() const { return static_cast<int>(changed_->count()); }
    int EnteredCount() const { return static_cast<int>(entered_->count()); }

    // Owns the pane and both line edits through Qt's parent relation; the raw pointers below only
    // refer to them.
    std::unique_ptr<QWidget> window_;
    QLineEdit* before_ = nullptr;
    EditorPane* pane_ = nullptr;
    QLineEdit* after_ = nullptr;
    std::unique_ptr<QSignalSpy> changed_;
    std::unique_ptr<QSignalSpy> entered_;
};

using Lines = std::vector<std::string>;

}  // namespace quotary
