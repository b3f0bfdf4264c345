#include "app/main_window.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "app/application_title.h"
#include "app/dialogs.h"
#include "app/edit_actions.h"
#include "app/error_display.h"
#include "app/long_work.h"
#include "app/program_icon.h"
#include "app/read_text_notes.h"
#include "app/settings_notice.h"
#include "app/window_geometry.h"
#include "app/window_texts.h"
#include "generator/build_form.h"
#include "generator/build_form_check.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_check.h"
#include "generator/declaration_reader.h"
#include "generator/generation.h"
#include "generator/refusal.h"
#include "inistore/ini_master.h"
#include "runtime/conversions.h"
#include "runtime/exceptions.h"
#include "runtime/file_io.h"
#include "runtime/format.h"
#include "runtime/line_writers.h"
#include "runtime/text.h"
#include "runtime/wide_text.h"
#include "settings/build_forms_section.h"
#include "settings/comment_styles.h"
#include "settings/remembered_options.h"
#include "ui/pane/document_text.h"
#include "ui/pane/editor_pane.h"
#include "ui/pane/pane_line_writer.h"
#include "ui/widgets/accessible_interfaces.h"
#include "ui/widgets/hints.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/text_bytes.h"
#include "ui/widgets/tool_bar.h"
#include "ui/widgets/up_down.h"

namespace quotary {
namespace {

// The item to choose in a list of `first` built-in entries and the user's
// own, once the user's own went from `before` to `now`, where item `index`
// was chosen: a built-in one stays chosen, one of the user's own wherever it
// went, and one that is gone gives the first item.
template <class Entry>
int ChosenIndexAfter(int index, const std::vector<Entry>& before, const std::vector<Entry>& now,
                     int first) {
    if (index < first) {
        return index;
    }
    const auto found =
        std::find(now.begin(), now.end(), before.at(static_cast<std::size_t>(index - first)));
    return found == now.end() ? 0 : first + static_cast<int>(found - now.begin());
}

const std::vector<FileTypeFilter>& InputFileFilters() {
    static const std::vector<FileTypeFilter> filters = {
        {"Text files (ini txt pas dpr bat todo htm html sql log cfg)",
         "*.ini;*.txt;*.pas;*.dpr;*.bat;*.ToDo;*.htm;*.html;*.sql;*.log;*.cfg"},
        {"All files (*.*)", "*"},
    };
    return filters;
}

// The way back takes the first of several declarations.
constexpr std::string_view kOneSkippedMessage =
    "Took the first declaration's text; %s more declaration skipped";
constexpr std::string_view kSkippedMessage =
    "Took the first declaration's text; %s more declarations skipped";

constexpr std::string_view kNotSavedMessage = "The options of this run could not be kept:\r\n%s";

// The long work, as the status bar names it while it shows its progress.
constexpr std::string_view kLoadingWork = "Loading";
constexpr std::string_view kGeneratingWork = "Generating";
constexpr std::string_view kReadingDeclarationWork = "Reading the declaration";

// A UTF-16 or UTF-32 text without a UTF-8 form is the user's to mend: said in
// an information box that names the file and the place.
void ShowWideTextRefusal(const std::vector<std::string>& files, const EWideTextError& error) {
    std::string names;
    for (const std::string& file : files) {
        names += (names.empty() ? "" : ", ") + file;
    }
    CurrentDialogs().ShowInformation(FormatMessage(kUtf16RefusedMessage, {names, error.what()}));
}

}  // namespace

TMF::TMF(const std::string& settings_folder, QWidget* parent)
    : QWidget(parent), settings_folder_(WithTrailingSlash(settings_folder)) {
    setObjectName(QStringLiteral("MF"));
    setWindowTitle(FromBytes(kMainWindowCaption));
    // The name of the window's task-bar entry, also while minimised.
    setWindowIconText(FromBytes(kApplicationTitle));
    setWindowIcon(ProgramIcon());
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // A plain widget as a window would read as a mere filler.
    SetAccessibleRole(*this, QAccessible::Window);

    CreateActions();
    CreateControls();
    CreateIniMaster();
    // The start size where the screen has room for it, centred, with the
    // title bar on the screen.
    const StartPlace start = StartPlaceIn(AvailableArea());
    announced_client_width_ = start.client_size.width();
    resize(start.client_size);
    UpdateMinimumSize();
    move(start.frame_top_left);

    connect(eVariable, &QLineEdit::textChanged, this, &TMF::eVariableChange);
    connect(eFileName, &QLineEdit::textChanged, this, &TMF::eFileNameChange);
    connect(eIncrement, &QLineEdit::textChanged, this, &TMF::eIncrementChange);
    // activated: only when the user picks an item, not when the program sets one.
    connect(cboxBuildAs, &QComboBox::activated, this, &TMF::cboxBuildAsChange);
    connect(cbxCommentStyle, &QComboBox::activated, this, &TMF::cbxCommentStyleChange);
    connect(memoOriginalFile, &EditorPane::changed, this, [this] {
        SB->ClearMessage();
        ShowCharCount(*memoOriginalFile);
        ALUpdate();
    });
    connect(memoOriginalFile, &EditorPane::entered, this,
            [this] { ShowCharCount(*memoOriginalFile); });
    connect(memoNewString, &EditorPane::changed, this, [this] {
        SB->ClearMessage();
        ShowCharCount(*memoNewString);
    });
    connect(memoNewString, &EditorPane::entered, this, [this] { ShowCharCount(*memoNewString); });
    // Qt's idle moment: the event loop is about to wait for the next event.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TMF::ApplicationIdle);

    FormCreate();
    NoteSettingsNotKept();
    eFileName->setFocus();
    UpdateActions();
    // The rest of the start waits until the window is on the screen, where
    // a long load can show its progress and be cancelled, and the notice
    // comes over it.
    QMetaObject::invokeMethod(this, &TMF::FinishStart, Qt::QueuedConnection);
}

TMF::~TMF() {
    FormDestroy();
    if (ToldSettingsNotKept()) {
        IniMaster->SetAutoSave(false);
    }
    // The store saves the settings file as it goes.
    components_.reset();
}

void TMF::CreateIniMaster() {
    components_ = std::make_unique<TComponent>(nullptr);
    IniMaster = &components_->CreateOwned<TIniMaster>();
    IniMaster->SetName("IniMaster");
    // Without a folder the store stays closed: defaults, and nothing kept.
    if (!settings_folder_.empty()) {
        ConfigureSettingsStore(*IniMaster, settings_folder_ + std::string(kSettingsFileName),
                               SettingsAccess::ReadWrite);
    }
}

std::optional<std::string> TMF::SaveSettingsNow() {
    FormDestroy();
    std::optional<std::string> failure;
    try {
        if (!ToldSettingsNotKept()) {
            IniMaster->Save();
        }
    } catch (const std::exception& error) {
        failure = FormatMessage(kNotSavedMessage, {MessageWithReason(error)});
    }
    // Saved or told: the store's own save when the window goes would only
    // repeat it.
    IniMaster->SetAutoSave(false);
    return failure;
}

void TMF::NoteSettingsNotKept() {
    settings_notice_ = settings_folder_.empty()
                           ? std::optional<std::string>(kNoSettingsFolderMessage)
                           : SettingsNotKeptMessage(*IniMaster);
}

void TMF::TellSettingsNotKept() {
    if (settings_notice_) {
        settings_notice_shown_ = true;
        CurrentDialogs().ShowInformation(*std::exchange(settings_notice_, std::nullopt));
    }
}

bool TMF::ToldSettingsNotKept() const {
    return settings_notice_shown_ && !settings_folder_.empty() &&
           SettingsNotKeptMessage(*IniMaster).has_value();
}

void TMF::SetCommentStyles(const TCommentStyles& styles) {
    FCommentStyles = styles;
    if (FCommentStyles.empty()) {
        FCommentStyles.push_back(NoCommentStyle());
    }
    cbxCommentStyle->clear();
    for (const TCommentStyle& style : FCommentStyles) {
        cbxCommentStyle->addItem(FromBytes(style.Name));
    }
    cbxCommentStyle->setCurrentIndex(0);
}

void TMF::SetBuildForms(const TBuildForms& forms) {
    FBuildForms = forms;
    const int chosen = cboxBuildAs->currentIndex();
    while (cboxBuildAs->count() > kBuildAsModeCount) {
        cboxBuildAs->removeItem(cboxBuildAs->count() - 1);
    }
    int widest = 0;
    for (const TBuildForm& form : FBuildForms) {
        cboxBuildAs->addItem(FromBytes(form.Name));
        widest = std::max(widest, cboxBuildAs->fontMetrics().horizontalAdvance(
                                      cboxBuildAs->itemText(cboxBuildAs->count() - 1)));
    }
    // The list is as narrow as the built-in names; its pop-up shows the
    // user's names whole.
    cboxBuildAs->view()->setMinimumWidth(FBuildForms.empty() ? 0 : widest + 40);
    const int index = chosen < cboxBuildAs->count() ? std::max(chosen, 0) : 0;
    cboxBuildAs->setCurrentIndex(index);
    FOptions.BuildAs = index;
}

// ---- Window events ----

void TMF::FormCreate() {
    // AppRestore is called from changeEvent when the window comes back from
    // being minimised.
    FWidthDelta = 0;

    // The store is open in this folder already (or could not open at all), so
    // the setter finds the same text and changes nothing.
    IniMaster->SetPath(settings_folder_);

    // An error the store's handler leaves unhandled is shown, and the window
    // starts with the defaults of what it could not read.
    RunShowingErrors([&] { FOptions = ReadRememberedOptions(*IniMaster); });
    LoadCommentStyles();
    LoadBuildForms();
    ClampRememberedOptions(FOptions, FCommentStyles.size(), FBuildForms.size());

    eFileName->setText(FromBytes(FOptions.LastFile));
    eVariable->setText(FromBytes(FOptions.LastName));
    cboxBuildAs->setCurrentIndex(FOptions.BuildAs);
    cbxCommentStyle->setCurrentIndex(FOptions.CommentStyle);
    // The up-down keeps to 0 to 100; the prefix field's change handler then
    // stores what it shows.
    udIncrement->SetPosition(FOptions.PrefixOffset);
}

void TMF::FinishStart() {
    started_ = true;
    if (!files_at_start_.empty()) {
        // The files of the command line take the remembered file's place.
        OpenFiles(std::exchange(files_at_start_, {}));
    } else if (FOptions.AutoLoadFile && FileExists(FOptions.LastFile)) {
        // A file that cannot be read is reported; the window stays regardless.
        RunShowingErrors([&] {
            try {
                {
                    LongWork work(*this, *SB, FromBytes(kLoadingWork));
                    memoOriginalFile->LoadFromFile(FOptions.LastFile, work);
                }
                ShowCharCount(*memoOriginalFile);
            } catch (const EWideTextError& error) {
                ShowWideTextRefusal({FOptions.LastFile}, error);
            }
        });
        UpdateActions();
    }
    TellSettingsNotKept();
}

void TMF::FormDestroy() {
    try {
        // Into the store's document only; the file is written when the store goes.
        WriteRememberedOptions(*IniMaster, FOptions);
    } catch (const std::exception& error) {
        // The window is going: nobody is left to show it to.
        std::cerr << "Quotary: " << error.what() << '\n';
    }
}

void TMF::LoadCommentStyles() {
    // The list and the items stay in step whatever happens: "(none)" at least.
    TCommentStyles styles{NoCommentStyle()};
    RunShowingErrors([&] { styles = ReadCommentStyles(*IniMaster); });
    SetCommentStyles(styles);
}

void TMF::LoadBuildForms() {
    TBuildForms forms;
    RunShowingErrors([&] { forms = ReadBuildForms(*IniMaster); });
    const int remembered = FOptions.BuildAs;
    SetBuildForms(forms);
    FOptions.BuildAs = remembered;
}

void TMF::resizeEvent(QResizeEvent* event) {
    // Qt tells of a new size only once it is set; the width change is
    // announced before the controls are laid out for it, so that the status
    // bar's resizing applies it.
    FormCanResize(event->size().width());
    FollowNarrowing(event->size().width());
    client_->setGeometry(rect());
    UpdateMinimumSize();
    QWidget::resizeEvent(event);
}

void TMF::moveEvent(QMoveEvent* event) {
    UpdateMinimumSize();
    QWidget::moveEvent(event);
}

void TMF::showEvent(QShowEvent* event) {
    UpdateMinimumSize();
    QWidget::showEvent(event);
}

void TMF::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
            AppRestore();
        }
    }
    QWidget::changeEvent(event);
}

void TMF::FormCanResize(int new_width) {
    FWidthDelta = AnnouncedWidthDelta(new_width, announced_client_width_,
                                      MinimumClientSize(Frame(), AvailableArea().size()).width());
    announced_client_width_ += FWidthDelta;
}

void TMF::SBResize() {
    if (FWidthDelta != 0) {
        ToolBar->SetItemWidth(sbtSpacer, sbtSpacer->width() + FWidthDelta);
        SB->SetFirstPanelWidth(SB->PanelWidth(0) + FWidthDelta);
        FWidthDelta = 0;
    }
}

void TMF::AppRestore() {
    memoOriginalFile->FocusPane();
}

void TMF::ApplicationIdle() {
    // While a modal dialog runs the window takes no commands.
    if (QApplication::activeModalWidget() != nullptr || !isVisible()) {
        return;
    }
    const QWidget* under_mouse = QApplication::widgetAt(QCursor::pos());
    const bool in_window = under_mouse != nullptr && under_mouse->window() == this;
    SB->ShowHint(in_window ? StatusHintOf(under_mouse) : QString());
    UpdateActions();
}

QMargins TMF::Frame() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect TMF::AvailableArea() const {
    const QScreen* on = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    return on != nullptr ? on->availableGeometry() : QRect(QPoint(), kNoScreenLimit);
}

void TMF::UpdateMinimumSize() {
    // The screen may have changed: the window may have moved to another.
    const QSize minimum = MinimumClientSize(Frame(), AvailableArea().size());
    if (minimumSize() != minimum) {
        setMinimumSize(minimum);
    }
}

// ---- Actions ----

void TMF::ExecuteAction(QAction* action, Handler handler) {
    UpdateActions();
    if (!action->isEnabled()) {
        return;
    }
    // What the last command had to say lasts until the next one.
    SB->ClearMessage();
    RunShowingErrors([&] { (this->*handler)(); });
    // The command may have changed what the actions depend on.
    UpdateActions();
}

void TMF::ALUpdate() {
    // The joined text is empty exactly when the pane holds no line.
    ALGenerateString->setEnabled(memoOriginalFile->Count() > 0);
    ALTextFromDeclaration->setEnabled(memoNewString->Count() > 0);
}

void TMF::UpdateActions() {
    ALUpdate();
    const QWidget* focused = focusWidget();
    ALCopy->setEnabled(CanCopyFrom(focused));
    ALPaste->setEnabled(CanPasteInto(focused));
}

void TMF::ALOpenFileExecute() {
    const std::optional<std::string> chosen =
        CurrentDialogs().ChooseFileToOpen(ToBytes(QDir::currentPath()), InputFileFilters());
    if (!chosen) {
        return;
    }
    // The next Open starts in the chosen file's folder.
    const QString folder = QDir::currentPath();
    QDir::setCurrent(QFileInfo(FromBytes(*chosen)).absolutePath());
    const QString shown_name = eFileName->text();
    const std::string last_file = FOptions.LastFile;
    try {
        eFileName->setText(FromBytes(*chosen));
        if (FOptions.AutoLoadFile) {
            ALReloadFileExecute();
        }
    } catch (const EWorkCancelled&) {
        // Cancelled: the name, the remembered file and the folder as before.
        eFileName->setText(shown_name);
        FOptions.LastFile = last_file;
        QDir::setCurrent(folder);
        throw;
    } catch (const std::bad_alloc&) {
        throw;  // running out of memory is shown, whatever the command
    } catch (const std::exception&) {
        // Open ends silently when the file cannot be loaded.
    }
}

void TMF::ALReloadFileExecute() {
    // The bytes behind the name field's text.
    LoadInputFiles({FOptions.LastFile});
}

void TMF::LoadInputFiles(const std::vector<std::string>& files) {
    for (const std::string& file_name : files) {
        if (!FileExists(file_name)) {
            CurrentDialogs().ShowInformation(FormatMessage(kMissingFileMessage, {file_name}));
            return;
        }
    }
    try {
        {
            LongWork work(*this, *SB, FromBytes(kLoadingWork));
            memoOriginalFile->LoadFromFiles(files, work);
        }
        if (memoOriginalFile->Count() > 0) {
            eVariable->setFocus();
        }
        ShowCharCount(*memoOriginalFile);
    } catch (const EWideTextError& error) {
        ShowWideTextRefusal(files, error);
    } catch (const EWorkCancelled&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;  // running out of memory is shown, whatever the command
    } catch (const std::exception&) {
        throw EAbort();
    }
}

void TMF::OpenFiles(const std::vector<std::string>& files) {
    if (files.empty()) {
        return;
    }
    if (!started_) {
        // Loaded once the window is on the screen, in the remembered file's place.
        files_at_start_ = files;
        return;
    }
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        // Remembered for the next start, which may begin in another folder.
        paths.push_back(std::filesystem::absolute(file).lexically_normal().string());
    }
    const QString shown_name = eFileName->text();
    const std::string last_file = FOptions.LastFile;
    FOptions.LastFile = paths.front();
    eFileName->setText(FromBytes(paths.front()));
    RunShowingErrors([&] {
        try {
            LoadInputFiles(paths);
        } catch (const EWorkCancelled&) {
            eFileName->setText(shown_name);
            FOptions.LastFile = last_file;
            throw;
        }
    });
    UpdateActions();
}

void TMF::ALGenerateStringExecute() {
    const std::size_t input_lines = memoOriginalFile->Count();
    const std::string identifier = ToBytes(eVariable->text());
    // The joined text is empty exactly when the pane holds no line.
    if (const auto refusal = RefusalOf(input_lines > 0, identifier)) {
        CurrentDialogs().ShowInformation(std::string(*refusal));
        return;
    }

    GenerateChoices choices{identifier, FOptions.BuildAs,
                            PrefixOffsetOf(ToBytes(eIncrement->text())), FOptions.output,
                            std::nullopt};
    // A form of the user's own that would not compile is refused as a faulty
    // comment template is, and the output pane stays as it was.
    if (FOptions.BuildAs >= kBuildAsModeCount) {
        choices.form =
            FBuildForms.at(static_cast<std::size_t>(FOptions.BuildAs - kBuildAsModeCount));
        if (auto fault = FormFault(*choices.form)) {
            throw EConvertError(*fault);
        }
        choices.line_count = input_lines;
    }
    // So is a name that, in the chosen form, would not keep the text a text.
    if (auto fault = DeclarationFault(choices)) {
        throw EConvertError(*fault);
    }
    const int style = cbxCommentStyle->currentIndex();
    if (style > 0 && static_cast<std::size_t>(style) < FCommentStyles.size()) {
        choices.comment = FCommentStyles[static_cast<std::size_t>(style)];
    }
    // The input lines are read where the input pane holds them.
    const std::string_view input = memoOriginalFile->DocumentBytes();
    std::optional<Comment> comment;
    std::exception_ptr template_error;
    try {
        comment = GenerateComment(LoadedTextArgument(input), choices);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        // A faulty template leaves the declaration shown, then is reported.
        template_error = std::current_exception();
    }
    DocumentLineSource whole_text(input, input_lines);
    if (identifier.find('\0') != std::string::npos) {
        // A name from a hand-written settings file may hold a NUL, which ends
        // a line of the pane: the lines are set as the pane sets lines, so
        // that no NUL reaches it.
        LineList output;
        LineListWriter writer(output);
        DocumentLineSource lines(input, input_lines);
        WriteGenerated(comment, whole_text, lines, choices, writer);
        memoNewString->SetLines(output);
    } else {
        // The output goes straight into the output pane's new document, which
        // takes the old one's place only once it is whole: a failure on the
        // way, or a cancel, leaves the pane as it was.
        std::size_t expected_size =
            DeclarationSizeHint(input, input_lines, DeclarationFormOf(FOptions.BuildAs, identifier),
                                choices.prefix_offset, choices.output);
        if (comment) {
            expected_size += comment->text.size() + 2;
        }
        LongWork work(*this, *SB, FromBytes(kGeneratingWork));
        DocumentLineSource lines(input, input_lines, work);
        memoNewString->WriteLines(expected_size, [&](PaneLineWriter& out) {
            WriteGenerated(comment, whole_text, lines, choices, out);
        });
    }
    memoNewString->FocusPane();
    if (comment && comment->as_line_comments) {
        SB->ShowMessage(FromBytes(kLineCommentsMessage));
    }
    if (template_error) {
        std::rethrow_exception(template_error);
    }
    QuickGenerateCompletion();
}

void TMF::ALGenerateCopyHideExecute() {
    FQuickGenerate = true;
    // The run shows its own errors and returns however it ended, so the
    // request never outlives it.
    ExecuteAction(ALGenerateString, &TMF::ALGenerateStringExecute);
    FQuickGenerate = false;
}

void TMF::QuickGenerateCompletion() {
    if (!FQuickGenerate) {
        return;
    }
    memoNewString->SelectAllText();
    memoNewString->CopySelection();
    showMinimized();
    FQuickGenerate = false;
}

void TMF::ALTextFromDeclarationExecute() {
    DeclarationShape shape;
    std::size_t others = 0;
    std::optional<std::string> refusal;
    ReadTextNotes notes;
    {
        // Reading the declaration is half the work, putting its text into
        // the input pane the other half.
        LongWork work(*this, *SB, FromBytes(kReadingDeclarationWork));
        std::string text;
        try {
            // Read once, where the output pane holds it.
            const std::string_view source = memoNewString->DocumentBytes();
            WorkStage reading(work, 0, 0.5);
            BlockTextSink sink(text);
            // A step reads a few bytes at the least: a piece's worth of steps
            // takes no longer than a piece.
            constexpr std::size_t kBytesPerStep = 1024;
            others = ReadFirstDeclaration(
                source, sink, shape, FOptions.output.strings,
                {[&](std::size_t read) { reading.Reached(read, source.size()); },
                 std::max<std::size_t>(work.PieceSize() / kBytesPerStep, 1)});
        } catch (const EDeclarationSyntax& error) {
            refusal = error.what();
        }
        if (!refusal) {
            notes.Add(shape);
            notes.EndLinesAtNuls(text);
            WorkStage putting(work, 0.5, 1);
            memoOriginalFile->ReplaceAllAsEdit(std::move(text), putting);
        }
    }
    if (refusal) {
        CurrentDialogs().ShowInformation(*refusal);
        return;
    }
    if (!shape.identifier.empty() && shape.value != ValueKind::Calls) {
        eVariable->setText(FromBytes(shape.identifier));
    }
    // An array or a run of calls is no built-in form: the form stays.
    if (shape.value == ValueKind::Expression) {
        // The program's choice of an item is no pick of the user's: follow it.
        cboxBuildAs->setCurrentIndex(shape.build_as);
        cboxBuildAsChange(shape.build_as);
    }
    // The up-down keeps to its range; the prefix field then shows the offset.
    udIncrement->SetPosition(static_cast<int>(std::min<std::size_t>(shape.indent, INT_MAX)));
    memoOriginalFile->FocusPane();
    if (others > 0) {
        notes.Add(FormatMessage(others == 1 ? kOneSkippedMessage : kSkippedMessage,
                                {std::to_string(others)}));
    }
    if (!notes.Empty()) {
        SB->ShowMessage(FromBytes(notes.Joined("; ")));
    }
}

void TMF::ALCloseExecute() {
    close();
}

void TMF::ALInfoExecute() {
    CurrentDialogs().ShowAbout(std::string(kApplicationTitle));
}

void TMF::ALCopyExecute() {
    CopyFrom(focusWidget());
}

void TMF::ALPasteExecute() {
    PasteInto(focusWidget());
}

void TMF::ALOptionsExecute() {
    const EditableOptions current{FOptions.output,
                                  TCommentStyles(FCommentStyles.begin() + 1, FCommentStyles.end()),
                                  FBuildForms};
    OptionsContext context;
    context.identifier = FOptions.LastName;
    context.build_as = FOptions.BuildAs;
    context.prefix = PrefixOffsetOf(ToBytes(eIncrement->text()));
    if (!settings_folder_.empty()) {
        context.settings_path = settings_folder_ + std::string(kSettingsFileName);
        context.settings_kept = !SettingsNotKeptMessage(*IniMaster);
    }
    const std::optional<EditableOptions> chosen = CurrentDialogs().EditOptions(current, context);
    if (!chosen) {
        return;
    }
    FOptions.output = chosen->output;
    if (chosen->styles != current.styles) {
        const int style = ChosenIndexAfter(std::max(cbxCommentStyle->currentIndex(), 0),
                                           current.styles, chosen->styles, 1);
        TCommentStyles styles{NoCommentStyle()};
        styles.insert(styles.end(), chosen->styles.begin(), chosen->styles.end());
        SetCommentStyles(styles);
        FOptions.CommentStyle = style;
        cbxCommentStyle->setCurrentIndex(style);
        WriteCommentStyles(*IniMaster, FCommentStyles);
    }
    if (chosen->forms != current.forms) {
        const int form =
            ChosenIndexAfter(FOptions.BuildAs, current.forms, chosen->forms, kBuildAsModeCount);
        SetBuildForms(chosen->forms);
        FOptions.BuildAs = form;
        cboxBuildAs->setCurrentIndex(form);
        WriteBuildForms(*IniMaster, FBuildForms);
    }
    WriteRememberedOptions(*IniMaster, FOptions);
    // The file is replaced now, as when the program ends; when it cannot be,
    // the user was told at the start, and the options last for this run.
    if (context.settings_kept) {
        IniMaster->Save();
    }
}

void TMF::ALClearOriginalFileExecute() {
    memoOriginalFile->ClearLines();
}

void TMF::ALClearNewStringExecute() {
    memoNewString->ClearLines();
}

void TMF::ALSelectOriginalFileExecute() {
    memoOriginalFile->FocusPane();
}

void TMF::ALSelectNewStringExecute() {
    memoNewString->FocusPane();
}

// ---- Control events ----

void TMF::eVariableChange() {
    FollowText(eVariable->text(), FOptions.LastName);
}

void TMF::eFileNameChange() {
    FollowText(eFileName->text(), FOptions.LastFile);
}

void TMF::eIncrementChange() {
    FOptions.PrefixOffset =
        ParsePrefixOffset(ToBytes(eIncrement->text())).value_or(RememberedOptions().PrefixOffset);
}

void TMF::cboxBuildAsChange(int index) {
    FOptions.BuildAs = index;
}

void TMF::cbxCommentStyleChange(int index) {
    FOptions.CommentStyle = index;
}

void TMF::ShowCharCount(const EditorPane& pane) {
    SB->SetPanelText(1, QString::number(pane.JoinedTextSize()) + QStringLiteral(" Chars"));
}

}  // namespace quotary
