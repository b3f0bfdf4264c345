// Building the main window: its actions and its controls with their names,
// captions, hints, positions and sizes (for the start width of 572).

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>
#include <variant>

#include "app/main_window.h"
#include "app/window_geometry.h"
#include "app/window_texts.h"
#include "ui/pane/editor_pane.h"
#include "ui/widgets/action_pictures.h"
#include "ui/widgets/hints.h"
#include "ui/widgets/readable_colours.h"
#include "ui/widgets/single_line_field.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/text_bytes.h"
#include "ui/widgets/tool_bar.h"
#include "ui/widgets/up_down.h"

namespace quotary {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

constexpr int kOptionsPanelHeight = 131;
constexpr int kEditHeight = 21;
constexpr int kLabelOffset = 4;  // a label's text lines up with its field's
constexpr int kInputPaneHeight = 173;
constexpr int kSplitterWidth = 4;
constexpr int kPaneMinimumHeight = 100;
constexpr int kOutputCaptionHeight = 24;
// The spacer gives the way back's button, beside the two Generate buttons,
// its room, so that every other item keeps its place.
constexpr int kSpacerStartWidth = 247;
constexpr int kHintPanelStartWidth = 480;
constexpr int kGapWidth = 10;

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
    auto* label = new QLabel(Text(caption), parent);
    label->setObjectName(Text(name));
    label->setBuddy(buddy);
    label->resize(label->sizeHint());
    return label;
}

// Labels fit their text, whose width depends on the font at hand.
void PlaceLeft(QLabel* label, int left, int top) {
    label->move(left, top);
}

void PlaceRightAligned(QLabel* label, int right, int top) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->move(right - label->width(), top);
}

void MakeCaptionLook(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ReadableOn(kNavy, colours.color(QPalette::Window)));
    label->setPalette(colours);
    label->resize(label->sizeHint());
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Text(name));
    edit->setGeometry(geometry);
    MakeSingleLineField(*edit);
    return edit;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QRect& geometry) {
    auto* list = new QComboBox(parent);
    list->setObjectName(Text(name));
    list->setEditable(false);
    list->setGeometry(geometry);
    return list;
}

// The button shows its action's hint in the status bar and its action's
// tooltip, which names the key; the button takes that tooltip again whenever
// the action changes.
void ShowHintOf(QAction* action, QToolButton* button) {
    SetHint(button, HintOf(action));
    button->setToolTip(action->toolTip());
}

QToolButton* MakeClearButton(QWidget* parent, const char* name, const char* spoken, QAction* action,
                             const QPoint& position) {
    auto* button = new QToolButton(parent);
    button->setObjectName(Text(name));
    button->setDefaultAction(action);
    // Both show "Clear": the name a screen reader says tells them apart.
    button->setAccessibleName(Text(spoken));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(QRect(position, QSize(36, 17)));
    // A flat button shows the window's background until the mouse is on it.
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, ReadableOn(kMaroon, colours.color(QPalette::Window)));
    button->setPalette(colours);
    ShowHintOf(action, button);
    return button;
}

}  // namespace

void TMF::CreateActions() {
    struct Definition {
        QAction* TMF::*action;
        const char* name;
        const char* shortcut;
        int picture;  // index of the action's picture, -1: none
        const char* caption;
        const char* hint;
        Handler handler;
    };
    // Quick Generate has Shift+F9 alone: its German spelling, Umsch+F9,
    // would name the same key again.
    const Definition definitions[] = {
        {&TMF::ALOpenFile, "ALOpenFile", "Ctrl+O", picOpenFile, "", "Open an input file",
         &TMF::ALOpenFileExecute},
        {&TMF::ALReloadFile, "ALReloadFile", "F5", picReloadFile, "",
         "Reload the input file\r\n(this will cancel any changes made in the input editor)",
         &TMF::ALReloadFileExecute},
        {&TMF::ALGenerateString, "ALGenerateString", "F9", picGenerateString, "", "Generate String",
         &TMF::ALGenerateStringExecute},
        {&TMF::ALClose, "ALClose", "", picClose, "", "Close Quotary", &TMF::ALCloseExecute},
        {&TMF::ALInfo, "ALInfo", "Ctrl+I", picInfo, "", "Show information about Quotary",
         &TMF::ALInfoExecute},
        {&TMF::ALCopy, "ALCopy", "Ctrl+C", picCopy, "",
         "Copy|Copy the selected text or the currently edited text to the clipboard",
         &TMF::ALCopyExecute},
        {&TMF::ALPaste, "ALPaste", "Ctrl+V", picPaste, "", kPasteHint, &TMF::ALPasteExecute},
        {&TMF::ALOptions, "ALOptions", "F12", picOptions, "", kOptionsHint, &TMF::ALOptionsExecute},
        {&TMF::ALGenerateCopyHide, "ALGenerateCopyHide", "Shift+F9", picGenerateCopyHide, "",
         kQuickGenerateHint, &TMF::ALGenerateCopyHideExecute},
        {&TMF::ALTextFromDeclaration, "ALTextFromDeclaration", "Ctrl+F9", picTextFromDeclaration,
         "", "Text from declaration|Turn the declaration in the output editor back into its text",
         &TMF::ALTextFromDeclarationExecute},
        {&TMF::ALClearOriginalFile, "ALClearOriginalFile", "Ctrl+F7", -1, "Clear",
         "Delete the input editor's content", &TMF::ALClearOriginalFileExecute},
        {&TMF::ALClearNewString, "ALClearNewString", "Ctrl+F8", -1, "Clear",
         "Delete the output editor's content", &TMF::ALClearNewStringExecute},
        {&TMF::ALSelectOriginalFile, "ALSelectOriginalFile", "F7", -1, "",
         "Put the focus on the input editor", &TMF::ALSelectOriginalFileExecute},
        {&TMF::ALSelectNewString, "ALSelectNewString", "F8", -1, "",
         "Put the focus on the output editor", &TMF::ALSelectNewStringExecute},
    };
    for (const Definition& definition : definitions) {
        auto* action = new QAction(Text(definition.caption), this);
        action->setObjectName(Text(definition.name));
        action->setShortcut(QKeySequence(Text(definition.shortcut), QKeySequence::PortableText));
        // Wherever the focus is inside the window.
        action->setShortcutContext(Qt::WindowShortcut);
        if (definition.picture >= 0) {
            action->setIcon(ActionPicture(definition.picture));
        }
        SetHint(action, Text(definition.hint));
        // Its buttons' tooltips name its key, as desktop programs' do; the
        // status bar keeps the hint as it is.
        NameKeyInTooltip(action);
        addAction(action);
        this->*definition.action = action;
        const Handler handler = definition.handler;
        connect(action, &QAction::triggered, this,
                [this, action, handler] { ExecuteAction(action, handler); });
    }
}

void TMF::CreateControls() {
    client_ = new QWidget(this);
    auto* layout = new QVBoxLayout(client_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panOuput = new QWidget(client_);
    panOuput->setObjectName(QStringLiteral("panOuput"));
    panOuput->setFixedHeight(kOptionsPanelHeight);
    CreateToolBar(panOuput);
    CreateOptionRows(panOuput);
    layout->addWidget(panOuput);

    panParameters = new QWidget(client_);
    panParameters->setObjectName(QStringLiteral("panParameters"));
    CreateParameters(panParameters);
    layout->addWidget(panParameters, 1);

    SB = new TStatusBar(client_);
    SB->setObjectName(QStringLiteral("SB"));
    SB->SetFirstPanelWidth(kHintPanelStartWidth);
    layout->addWidget(SB);
    connect(SB, &TStatusBar::resized, this, &TMF::SBResize);

    SetTabOrder();
}

void TMF::CreateToolBar(QWidget* parent) {
    ToolBar = new TToolBar(parent);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto* across_top = new QVBoxLayout(parent);
    across_top->setContentsMargins(0, 0, 0, 0);
    across_top->addWidget(ToolBar);
    across_top->addStretch();

    // The buttons show pictures only; `spoken` is the caption a screen
    // reader says for each.
    const auto add_button = [this](const char* name, QAction* action, const char* spoken) {
        QToolButton* button = ToolBar->AddButton(name, action);
        ShowHintOf(action, button);
        button->setAccessibleName(Text(spoken));
    };
    add_button("btnOpenFile", ALOpenFile, "Open file");
    add_button("btnReloadFile", ALReloadFile, "Reload file");
    ToolBar->AddBlank("SpeedButton2", kGapWidth);
    add_button("btnCopy", ALCopy, "Copy");
    add_button("btnPaste", ALPaste, "Paste");
    ToolBar->AddBlank("SpeedButton3", kGapWidth);
    add_button("btnGenerateString", ALGenerateString, "Generate");
    add_button("btnGenerateCopyHide", ALGenerateCopyHide, "Quick Generate");
    add_button("btnTextFromDeclaration", ALTextFromDeclaration, "Text from declaration");
    sbtSpacer = ToolBar->AddBlank("sbtSpacer", kSpacerStartWidth);
    add_button("btnOptions", ALOptions, "Options");
    add_button("btnInfo", ALInfo, "About Quotary");
    add_button("btnClose", ALClose, "Close");
}

void TMF::CreateOptionRows(QWidget* parent) {
    enum class Side { Left, Right };  // where a label's text starts or ends
    // Narrower than at the start, the two wide fields give up what the
    // window loses and the build-as list moves left with the file field's
    // end, so that neither list is cut at the window's right edge.
    enum class Narrower { Stays, Shrinks, Moves };
    struct Row {
        std::variant<QLineEdit * TMF::*, QComboBox * TMF::*, TUpDown * TMF::*> field;
        const char* name;
        QRect place;
        const char* hint;   // nullptr: none
        const char* label;  // the label's name; nullptr: no label
        const char* caption;
        Side side;
        int label_x;  // where its text starts or ends
        Narrower narrower;
    };
    // Rows at top 47 (the input file and the build-as form) and at top 80
    // (name, prefix and comment style). The prefix field is fed by its
    // up-down control only, which its label names.
    constexpr int kFileRow = 47;
    constexpr int kNameRow = 80;
    const Row rows[] = {
        {&TMF::eFileName, "eFileName", QRect(42, kFileRow, 374, kEditHeight), "Input file name",
         "lblTextFile", "&File:", Side::Left, 8, Narrower::Shrinks},
        {&TMF::cboxBuildAs, "cboxBuildAs", QRect(476, kFileRow, 85, kEditHeight),
         "Value (MyString := 'Text';)\r\n"
         "Constant (MyString = 'Text';)\r\n"
         "Initialised variable (MyString : String = 'Text';)",
         "lblBuildAs", "&Build as:", Side::Right, 472, Narrower::Moves},
        {&TMF::eVariable, "eVariable", QRect(42, kNameRow, 139, kEditHeight),
         "Name to be used as the string identifier to be declared...", "lblVariable",
         "&Name:", Side::Left, 8, Narrower::Stays},
        {&TMF::eIncrement, "eIncrement", QRect(226, kNameRow, 25, kEditHeight), kPrefixHint,
         nullptr, "", Side::Left, 0, Narrower::Stays},
        {&TMF::udIncrement, "udIncrement", QRect(251, kNameRow, 15, kEditHeight), nullptr,
         "lblIncrement", "&Prefix:", Side::Right, 222, Narrower::Stays},
        {&TMF::cbxCommentStyle, "cbxCommentStyle", QRect(350, kNameRow, 211, kEditHeight),
         "Choose a style for comments to be inserted in the output.\r\n"
         "Styles can be defined in the \"Quotary.ini\" file",
         "lblCommentStyle", "Comment &style:", Side::Right, 346, Narrower::Shrinks},
    };
    for (const Row& row : rows) {
        QWidget* field = std::visit(
            [&](auto member) -> QWidget* {
                using Field =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                if constexpr (std::is_same_v<Field, QLineEdit>) {
                    this->*member = MakeEdit(parent, row.name, row.place);
                } else if constexpr (std::is_same_v<Field, QComboBox>) {
                    this->*member = MakeList(parent, row.name, row.place);
                } else {
                    this->*member = new Field(parent);
                    (this->*member)->setObjectName(Text(row.name));
                    (this->*member)->setGeometry(row.place);
                }
                return this->*member;
            },
            row.field);
        if (row.hint != nullptr) {
            SetHint(field, Text(row.hint));
        }
        QLabel* label = nullptr;
        if (row.label != nullptr) {
            label = MakeLabel(parent, row.label, row.caption, field);
            const int top = row.place.top() + kLabelOffset;
            row.side == Side::Left ? PlaceLeft(label, row.label_x, top)
                                   : PlaceRightAligned(label, row.label_x, top);
        }
        if (row.narrower != Narrower::Stays) {
            narrowing_.push_back({field, field->geometry(), row.narrower == Narrower::Shrinks});
        }
        if (row.narrower == Narrower::Moves && label != nullptr) {
            narrowing_.push_back({label, label->geometry(), false});
        }
    }
    for (const char* item : kBuildAsItems) {
        cboxBuildAs->addItem(Text(item));
    }
    eVariable->setText(FromBytes(RememberedOptions().LastName));
    // (The limit of 2 typed characters is moot in a read-only field; Qt's
    // limit would cut "100" when set.)
    eIncrement->setReadOnly(true);
    eIncrement->setAccessibleName(QStringLiteral("Prefix"));
    const IntegerRange& prefix_range = RangeOf("PrefixOffset");
    udIncrement->SetRange(prefix_range.min, prefix_range.max);
    udIncrement->SetPosition(RememberedOptions().PrefixOffset);
    udIncrement->SetBuddy(eIncrement);
    udIncrement->SetArrowNames(QStringLiteral("Increase prefix"),
                               QStringLiteral("Decrease prefix"));

    // Row at top 115: the input pane's caption (its buddy is made with the
    // pane and set there).
    constexpr int kInputRow = 115;
    lblInput = MakeLabel(parent, "lblInput", "&Input text:", nullptr);
    MakeCaptionLook(lblInput);
    SetHint(lblInput, InputPaneSettings().hint);
    PlaceLeft(lblInput, 8, kInputRow);
    auto* lblInputDesc = MakeLabel(parent, "lblInputDesc",
                                   "(from file above/ from keyboard / from clipboard):", nullptr);
    PlaceLeft(lblInputDesc, lblInput->geometry().right() + 4, kInputRow);
    // 17 high in a panel of 131: one pixel higher than the row, or it is cut.
    // Where the font at hand makes the description wider than planned, the
    // button moves right rather than cover it.
    const int clear_left = std::max(306, lblInputDesc->geometry().right() + 4);
    MakeClearButton(parent, "sbClearOriginalFile", "Clear input text", ALClearOriginalFile,
                    QPoint(clear_left, kInputRow - 1));
}

void TMF::CreateParameters(QWidget* parent) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);

    Splitter = new QSplitter(Qt::Vertical, parent);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setHandleWidth(kSplitterWidth);
    // A line marks the new position while dragging; the height changes on
    // release. Neither pane snaps shut.
    Splitter->setOpaqueResize(false);
    Splitter->setChildrenCollapsible(false);
    layout->addWidget(Splitter);

    memoOriginalFile = new EditorPane(InputPaneSettings(), Splitter);
    memoOriginalFile->setObjectName(QStringLiteral("memoOriginalFile"));
    memoOriginalFile->setMinimumHeight(kPaneMinimumHeight);
    lblInput->setBuddy(memoOriginalFile);
    // A label names a control beside it only; the captions stand elsewhere.
    memoOriginalFile->setAccessibleName(QStringLiteral("Input text"));

    auto* output_area = new QWidget(Splitter);
    auto* output_layout = new QVBoxLayout(output_area);
    output_layout->setContentsMargins(0, 0, 0, 0);
    output_layout->setSpacing(0);
    auto* Panel1 = new QWidget(output_area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kOutputCaptionHeight);
    output_layout->addWidget(Panel1);
    memoNewString = new EditorPane(OutputPaneSettings(), output_area);
    memoNewString->setObjectName(QStringLiteral("memoNewString"));
    memoNewString->setMinimumHeight(kPaneMinimumHeight);
    memoNewString->setAccessibleName(QStringLiteral("Output text"));
    output_layout->addWidget(memoNewString, 1);

    auto* Label2 = MakeLabel(Panel1, "Label2", "Ou&tput text:", memoNewString);
    MakeCaptionLook(Label2);
    SetHint(Label2, OutputPaneSettings().hint);
    PlaceLeft(Label2, 8, (kOutputCaptionHeight - Label2->height()) / 2);
    MakeClearButton(Panel1, "sbClearNewString", "Clear output text", ALClearNewString,
                    QPoint(86, 3));

    // The input pane keeps its height when the window is resized.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({kInputPaneHeight, kStartClientSize.height()});
}

void TMF::FollowNarrowing(int client_width) {
    const int lost = std::max(0, kStartClientSize.width() - client_width);
    for (const NarrowingRule& rule : narrowing_) {
        QRect place = rule.start;
        if (rule.shrinks) {
            place.setWidth(place.width() - lost);
        } else {
            place.translate(-lost, 0);
        }
        rule.control->setGeometry(place);
    }
}

void TMF::SetTabOrder() {
    // The prefix field hands the focus on to its up-down control: one stop.
    QWidget* const order[] = {eFileName,       cboxBuildAs,      eVariable,    udIncrement,
                              cbxCommentStyle, memoOriginalFile, memoNewString};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

}  // namespace quotary
