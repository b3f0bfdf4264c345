#pragma once
// The main window. It wires its controls, the two editor panes and its
// thirteen actions to the declaration builder and the comment insertion, and
// keeps its options in the settings file through its store IniMaster; the
// tool bar, the status bar, the up-down control, the hints, the size rules
// and the dialogs are pieces of their own.

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/build_form.h"
#include "generator/comment_style.h"
#include "settings/remembered_options.h"
#include "settings/settings_file.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;

namespace quotary {

class EditorPane;
class TComponent;
class TIniMaster;
class TStatusBar;
class TToolBar;
class TUpDown;

// TMF: the main window.
class TMF : public QWidget {
    Q_OBJECT

public:
    // The settings file "Quotary.ini" is opened, or created, in
    // `settings_folder` and nowhere else: the one SettingsFolder() chooses
    // unless a test names another one. An empty folder means no settings file at all.
    explicit TMF(const std::string& settings_folder = SettingsFolder(), QWidget* parent = nullptr);
    // Writes the remembered options; the settings file is saved as the store
    // goes with the window, and a failure goes to the error stream.
    ~TMF() override;

    // Writes the remembered options and saves the settings file now, while
    // the user can still be told; the window's end then saves nothing more.
    // Returns the message for the user when the save fails, ending with the
    // system's reason. A file that the start-up notice named as one that
    // cannot be written, and still cannot be, is not tried again, and
    // nothing more is said.
    std::optional<std::string> SaveSettingsNow();

    // Opens the files named on the command line as Open does: the name field
    // names the first, which is remembered as the input file, and all of
    // them are loaded into the input pane one after another. A relative
    // name counts from the current folder.
    void OpenFiles(const std::vector<std::string>& files);

    // Makes `styles` the comment styles (entry 0 is the built-in "(none)"):
    // item i of cbxCommentStyle shows entry i; item 0 is chosen.
    void SetCommentStyles(const TCommentStyles& styles);
    const TCommentStyles& CommentStyles() const { return FCommentStyles; }

    // Makes `forms` the user's own build-as forms: items 4 on of cboxBuildAs,
    // after the four built-in ones. The form chosen stays chosen where it is
    // still there; otherwise "Value" is.
    void SetBuildForms(const TBuildForms& forms);
    const TBuildForms& BuildForms() const { return FBuildForms; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Building (MFU_controls.cpp).
    void CreateActions();
    void CreateControls();
    void CreateToolBar(QWidget* parent);
    void CreateOptionRows(QWidget* parent);
    void CreateParameters(QWidget* parent);
    void SetTabOrder();
    // Places the controls that follow a width below the start width.
    void FollowNarrowing(int client_width);

    // The settings store, configured through its loading phase, which opens
    // or creates the settings file.
    void CreateIniMaster();
    // Notes, as the window is made, when the options of this run cannot
    // reach the settings file; TellSettingsNotKept tells the user once the
    // window is on the screen.
    void NoteSettingsNotKept();
    void TellSettingsNotKept();
    // Whether the user was told so and it still holds: the end then neither
    // saves nor says it again.
    bool ToldSettingsNotKept() const;

    // Window events.
    void FormCreate();
    // The start's part that waits for the main loop: the remembered file or
    // the command line's files are loaded, then the notice is given.
    void FinishStart();
    void FormDestroy();
    void FormCanResize(int new_width);  // the proposed client width
    void SBResize();
    void AppRestore();
    void ApplicationIdle();
    void UpdateMinimumSize();
    QMargins Frame() const;
    // The screen's area for windows, in Qt's logical pixels.
    QRect AvailableArea() const;

    // Actions: each runs its handler only when it is enabled right before.
    using Handler = void (TMF::*)();
    void ExecuteAction(QAction* action, Handler handler);
    void ALUpdate();
    void UpdateActions();

    void ALOpenFileExecute();
    void ALReloadFileExecute();
    // Reload's work for several files at once.
    void LoadInputFiles(const std::vector<std::string>& files);
    void ALGenerateStringExecute();
    void ALGenerateCopyHideExecute();
    void QuickGenerateCompletion();
    void ALTextFromDeclarationExecute();
    void ALCloseExecute();
    void ALInfoExecute();
    void ALCopyExecute();
    void ALPasteExecute();
    void ALOptionsExecute();
    void ALClearOriginalFileExecute();
    void ALClearNewStringExecute();
    void ALSelectOriginalFileExecute();
    void ALSelectNewStringExecute();

    // Control events.
    void eVariableChange();
    void eFileNameChange();
    void eIncrementChange();
    void cboxBuildAsChange(int index);
    void cbxCommentStyleChange(int index);
    void ShowCharCount(const EditorPane& pane);

    void LoadCommentStyles();
    void LoadBuildForms();

    // Remembered options, kept in step with their controls.
    RememberedOptions FOptions;
    TCommentStyles FCommentStyles;
    TBuildForms FBuildForms;
    // Set by Quick Generate for the one generation it starts.
    bool FQuickGenerate = false;
    // A width change announced but not yet applied to the tool bar and the
    // status bar.
    int FWidthDelta = 0;
    // The client width the last announcement left the window at.
    int announced_client_width_ = 0;
    // A control that follows the window's width below the start width: it
    // shrinks, or it moves left, by what the window loses.
    struct NarrowingRule {
        QWidget* control;
        QRect start;
        bool shrinks;
    };
    std::vector<NarrowingRule> narrowing_;

    // The folder of the settings file, ending with "/".
    std::string settings_folder_;
    // NoteSettingsNotKept's message, until it is shown, and whether it was.
    std::optional<std::string> settings_notice_;
    bool settings_notice_shown_ = false;
    // Whether FinishStart has run; until then OpenFiles keeps its files here.
    bool started_ = false;
    std::vector<std::string> files_at_start_;
    // The root of the window's non-visual components; it owns IniMaster.
    std::unique_ptr<TComponent> components_;
    TIniMaster* IniMaster = nullptr;

    // Actions.
    QAction* ALOpenFile = nullptr;
    QAction* ALReloadFile = nullptr;
    QAction* ALGenerateString = nullptr;
    QAction* ALClose = nullptr;
    QAction* ALInfo = nullptr;
    QAction* ALCopy = nullptr;
    QAction* ALPaste = nullptr;
    QAction* ALOptions = nullptr;
    QAction* ALGenerateCopyHide = nullptr;
    QAction* ALTextFromDeclaration = nullptr;
    QAction* ALClearOriginalFile = nullptr;
    QAction* ALClearNewString = nullptr;
    QAction* ALSelectOriginalFile = nullptr;
    QAction* ALSelectNewString = nullptr;

    // Controls.
    QWidget* client_ = nullptr;
    QWidget* panOuput = nullptr;
    TToolBar* ToolBar = nullptr;
    QToolButton* sbtSpacer = nullptr;
    QLineEdit* eFileName = nullptr;
    QComboBox* cboxBuildAs = nullptr;
    QLineEdit* eVariable = nullptr;
    QLineEdit* eIncrement = nullptr;
    TUpDown* udIncrement = nullptr;
    QComboBox* cbxCommentStyle = nullptr;
    QLabel* lblInput = nullptr;
    QWidget* panParameters = nullptr;
    QSplitter* Splitter = nullptr;
    EditorPane* memoOriginalFile = nullptr;
    EditorPane* memoNewString = nullptr;
    TStatusBar* SB = nullptr;
};

}  // namespace quotary
