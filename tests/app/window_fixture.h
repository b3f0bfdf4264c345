#pragma once
// The real main window, shown on the offscreen platform, with helpers that
// act as the user would: keys go to the focused control, actions are
// triggered by name only after checking that they exist and are enabled.
// Its settings file lives in a temporary folder of its own, never in the
// program's folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "runtime/file_io.h"
#include "tests/app/recording_dialogs.h"
#include "ui/pane/editor_pane.h"
#include "ui/widgets/status_bar.h"

namespace quotary {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { StartWindow(); }

    void TearDown() override { window_.reset(); }

    // The folder the window keeps "Quotary.ini" in, ending with "/".
    std::string TestSettingsFolder() const { return settings_dir_.path().toStdString() + "/"; }

    // The window's settings file, for the tests that write it before the
    // start or read what the window wrote.
    std::string SettingsPath() const { return TestSettingsFolder() + "Quotary.ini"; }
    void WriteSettings(std::string_view bytes) const {
        std::ofstream(SettingsPath(), std::ios::binary) << bytes;
    }
    std::string ReadSettings() const { return ReadFileBytes(SettingsPath()); }

    void StartWindow() { StartWindow(TestSettingsFolder()); }
    void StartWindow(const std::string& settings_folder) {
        ASSERT_TRUE(settings_dir_.isValid());
        window_ = std::make_unique<TMF>(settings_folder);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        Idle();
    }

    template <class Control>
    Control* Find(const char* name) {
        auto* control = window_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    EditorPane* Input() { return Find<EditorPane>("memoOriginalFile"); }
    EditorPane* Output() { return Find<EditorPane>("memoNewString"); }
    QLineEdit* NameField() { return Find<QLineEdit>("eVariable"); }
    QLineEdit* FileField() { return Find<QLineEdit>("eFileName"); }
    QLineEdit* PrefixField() { return Find<QLineEdit>("eIncrement"); }
    QComboBox* Styles() { return Find<QComboBox>("cbxCommentStyle"); }
    QStringList StyleNames() {
        QStringList names;
        for (int i = 0; i < Styles()->count(); ++i) {
            names << Styles()->itemText(i);
        }
        return names;
    }
    TStatusBar* StatusBar() { return Find<TStatusBar>("SB"); }
    QAction* Action(const char* name) { return Find<QAction>(name); }

    // Lets the event loop wait once, which is Qt's idle moment.
    void Idle() {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void Trigger(const char* name) {
        QAction* action = Action(name);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // A key pressed by the user goes to the focused control.
    void Press(const QKeySequence& key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keySequence(target, key);
    }

    void SetInput(std::string_view text) {
        Input()->SetLinesText(text);
        Idle();
    }

    std::string OutputText() { return Output()->JoinedText(); }
    std::string ClipboardText() { return QApplication::clipboard()->text().toUtf8().toStdString(); }
    void SetClipboard(const char* text) { QApplication::clipboard()->setText(text); }

    bool HasFocus(QWidget* control) {
        const QWidget* focused = QApplication::focusWidget();
        return focused == control || (focused != nullptr && focused->parentWidget() == control);
    }

    RecordingDialogs dialogs_;
    QTemporaryDir settings_dir_;
    std::unique_ptr<TMF> window_;
};

}  // namespace quotary
