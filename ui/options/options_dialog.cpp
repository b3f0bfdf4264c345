/*
 * Edits output options, comment styles and build forms on copies, so that the caller sees changes
 * only through Options(). The constructor builds the controls, sizes the dialog, fills the
 * controls and then connects their signals, in that order. The output options live in their
 * controls alone and are read and written through rows of the option table, while the comment
 * styles live in styles_, which calls back here when its row changes or a field is edited. A
 * changed output option or form redraws the preview, and OK closes the dialog once no style or
 * form is faulty.
 */
#include "ui/options/options_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "generator/build_form_check.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_guard.h"
#include "settings/comment_styles.h"
#include "ui/options/build_forms_editor.h"
#include "ui/widgets/text_bytes.h"
#include "ui/widgets/window_room.h"

namespace quotary {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The control of an output option's row: a list of a choice's items, in the
// order of its values, or a number field of an integer's range.
QWidget* MakeOutputControl(QWidget* parent, const OptionRow& row) {
    const DialogPart& look = row.dialog;
    QWidget* control = nullptr;
    // The kind of the row picks the control here, and the readers later tell the two apart again
    // by qobject_cast, so a third sort of control would need a branch in each of them.
    if (const auto* integer = std::get_if<IntegerOption>(&row.kind)) {
        auto* field = new QSpinBox(parent);
        field->setRange(integer->range->min, integer->range->max);
        // QSpinBox shows this text in place of the number at the minimum of the range, so it
        // stands for zero only where the range starts at 0.
        field->setSpecialValueText(Text(look.zero));
        field->setSuffix(Text(look.suffix));
        control = field;
    } else {
        auto* list = new QComboBox(parent);
        // The index of an item is the value that gets stored, so the items must stay in the order
        // of the option's values.
        for (std::string_view item : look.items) {
            list->addItem(Text(item));
        }
        list->setCurrentIndex(0);
        control = list;
    }
    // The name, the tip and the texts come from the option table, so an option's look is changed
    // there and not here.
    control->setObjectName(Text(look.name));
    if (!look.tip.empty()) {
        control->setToolTip(Text(look.tip));
    }
    return control;
}

// The value of an output option's control: a choice's index, or an integer.
const OptionField<int>& ValueField(const OptionRow& row) {
    if (const auto* integer = std::get_if<IntegerOption>(&row.kind)) {
        return integer->field;
    }
    // std::get throws for a row that holds neither kind, so a row shown in the dialog must be an
    // integer or a choice.
    return std::get<ChoiceOption>(row.kind).field;
}

// Turns the generator's verdict on a style into the colour and message of its check. The name is
// tested first: a faulty style without a name is Limited and not Refused, so it does not hold up
// OK, which drops it anyway.
Check CheckOf(const TCommentStyle& style) {
    if (style.Name.empty()) {
        return {Verdict::Limited,
                QStringLiteral("A style without a name is left out of the list.")};
    }
    const StyleVerdict verdict = VerdictOf(style);
    switch (verdict.reach) {
        case StyleReach::Faulty:
            return {Verdict::Refused, QStringLiteral("Faulty: ") + FromBytes(verdict.fault)};
        case StyleReach::EveryText:
            return {Verdict::Sound, QStringLiteral("Fine: every text stays in the comment.")};
        case StyleReach::SomeTexts:
            break;
    }
    // Only SomeTexts gets here. An empty closer means that texts of several lines are what the
    // style cannot hold; otherwise the message quotes the closer, so that a closer of } ends it
    // with: texts that hold "}".
    return {Verdict::Sound, verdict.closer.empty()
                                ? QStringLiteral("Fine, with // lines for texts of several lines.")
                                : QStringLiteral("Fine, with // lines for texts that hold \"") +
                                      FromBytes(verdict.closer) + QStringLiteral("\".")};
}

// Sizes that follow the font are counted in lines, the start width in logical pixels. At a line
// spacing of 15, kListLines makes the list of styles at least 9 * 15 = 135 pixels high.
constexpr int kStartWidth = 640;
constexpr int kPreviewLines = 6;
constexpr int kListLines = 9;

// The record that Add starts from: a single-line style, with its opening and closing lines empty.
// Its name must not be empty, or the new style would at once count as one to be left out.
TCommentStyle NewStyle() {
    return {"New style", true, "{ %s }", "", ""};
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The
// characters beyond ASCII are written as UTF-8 bytes; a hex escape takes in all hex digits that
// follow it, so take care when changing what comes right after one.
const LineList& OptionsPreviewSample() {
    static const LineList sample{"It's a sample,\twith a tab",
                                 "caf\xC3\xA9 \xE2\x80\x93 5 \xE2\x82\xAC"};
    return sample;
}

// Both arguments are only read: styles_ and the forms editor work on records of their own, and
// cancelling therefore has nothing to undo.
OptionsDialog::OptionsDialog(const EditableOptions& options, const OptionsContext& context,
                             QWidget* parent)
    : QDialog(parent),
      context_(context),
      styles_(options.styles, static_cast<std::size_t>(kCommentStyleSlots)) {
    // Values from kBuildAsModeCount on count through the user's forms: with 4 modes, 5 means
    // forms[1]. The form itself is copied, because its index stops being right once the list is
    // reordered. An index past the end leaves chosen_form_ empty, and PreviewLines then falls back
    // to "Value".
    if (context.build_as >= kBuildAsModeCount &&
        static_cast<std::size_t>(context.build_as - kBuildAsModeCount) < options.forms.size()) {
        chosen_form_ =
            options.forms[static_cast<std::size_t>(context.build_as - kBuildAsModeCount)];
    }
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // Has to come before the sizing and the filling, which use the pointers it sets.
    CreateControls(options.forms);
    // The screen it opens on, over its window.
    const QScreen* screen = parent != nullptr ? parent->screen() : this->screen();
    // Without a screen the room is about a million pixels each way, so that nothing is scrolled or
    // cut for want of it.
    FitInto(screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20));

    ShowOutputOptions(options.output);
    UpdatePreview();
    // Row -1 selects nothing, which empties and disables the style fields. ShowList runs the
    // callback given to Attach, so the buttons and the check are right from the start.
    styles_.ShowList(styles_.Records().empty() ? -1 : 0);

    // Connected after the controls are filled; otherwise each value set by ShowOutputOptions could
    // redraw the preview from a half-filled set of options.
    for (const OutputControl& output : output_controls_) {
        if (auto* list = qobject_cast<QComboBox*>(output.control)) {
            connect(list, &QComboBox::currentIndexChanged, this, &OptionsDialog::UpdatePreview);
        } else {
            connect(qobject_cast<QSpinBox*>(output.control), &QSpinBox::valueChanged, this,
                    &OptionsDialog::UpdatePreview);
        }
    }
    connect(btnAddStyle, &QPushButton::clicked, this, &OptionsDialog::AddStyle);
    connect(forms_editor_, &BuildFormsEditor::FormsEdited, this, &OptionsDialog::UpdatePreview);
    connect(buttons_, &QDialogButtonBox::accepted, this, &OptionsDialog::AcceptUnlessFaulty);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A control reached by its letter comes into view as one reached by Tab.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The focus can also go to nothing, when the application loses it, or to a widget outside
        // the scrolled part, such as OK; neither may move the scroll position.
        if (now != nullptr && scroll_->widget()->isAncestorOf(now)) {
            scroll_->ensureWidgetVisible(now);
        }
    });

    // Relies on the option table having at least one row with a dialog name, since front() of an
    // empty vector is undefined.
    output_controls_.front().control->setFocus();
}

// Collected afresh from the controls and lists on each call, so it can be asked for while the
// dialog is still open.
EditableOptions OptionsDialog::Options() const {
    return {ShownOutputOptions(), styles_.Named(), forms_editor_->Forms()};
}

// Styles are looked at before forms, and only the first fault is shown; the next one turns up at
// the next OK.
void OptionsDialog::AcceptUnlessFaulty() {
    // A style or form without a name is left out anyway.
    if (const TCommentStyle* style = styles_.ShowFirstRefused()) {
        tabPages->setCurrentIndex(0);
        // When the faulty style was already the current one, selecting it again sends no signal.
        // Checking it here resets the label, so that pressing OK twice does not append the
        // sentence below twice.
        CheckStyle();
        lblStyleCheck->setText(lblStyleCheck->text() +
                               QStringLiteral("\nOK keeps no faulty style: mend or remove it."));
        (style->SingleLine ? eTemplate : eFirstLine)->setFocus();
        return;
    }
    if (forms_editor_->HasFault()) {
        tabPages->setCurrentWidget(forms_editor_);
        forms_editor_->ShowFirstFault();
        return;
    }
    accept();
}

void OptionsDialog::FitInto(const QRect& available) {
    // Arrange both rearranges and measures, so the arrangement of the last call is the one that
    // stays. In a room of 1000 by 700, a stacked size of 640 by 800 is too high; if side by side
    // then needs 1100 by 500, that is too wide, and the third call stacks the groups again.
    const QSize room = ClientRoomIn(available.size());
    QSize size = Arrange(QBoxLayout::TopToBottom);
    if (size.height() > room.height()) {
        const QSize beside = Arrange(QBoxLayout::LeftToRight);
        const bool fits = beside.boundedTo(room) == beside;
        size = fits ? beside : Arrange(QBoxLayout::TopToBottom);
    }
    // Still too high, so the controls will scroll. The scroll bar takes its width from them, and
    // adding it here avoids a horizontal one where the room is wide enough.
    if (size.height() > room.height()) {
        size.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    }
    resize(size.boundedTo(room));
}

// ---- Building ----

void OptionsDialog::CreateControls(const TBuildForms& forms) {
    // The controls scroll where the screen has no room for them all; OK and
    // Cancel stay below them, in view.
    auto* controls = new QWidget;
    // The margins are dropped here and on the first page because the dialog's own layout already
    // has some.
    auto* controls_layout = new QVBoxLayout(controls);
    controls_layout->setContentsMargins(0, 0, 0, 0);
    // The output options and the comment styles on the first page, the
    // build forms on the second.
    auto* first_page = new QWidget;
    first_page->setObjectName(QStringLiteral("pageOutput"));
    groups_ = new QBoxLayout(QBoxLayout::TopToBottom, first_page);
    groups_->setContentsMargins(0, 0, 0, 0);
    groups_->addWidget(CreateOutputGroup());
    groups_->addWidget(CreateStylesGroup(), 1);
    // Made without a parent: addTab below hands it to the tab widget, which then owns it.
    forms_editor_ = new BuildFormsEditor(forms, context_.identifier, context_.prefix);
    tabPages = new QTabWidget(controls);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->setAccessibleName(QStringLiteral("Pages"));
    tabPages->tabBar()->setObjectName(QStringLiteral("tabBarPages"));
    tabPages->setDocumentMode(true);
    // This page must stay at index 0, where AcceptUnlessFaulty goes to show a faulty style.
    tabPages->addTab(first_page, QStringLiteral("Output and comment st&yles"));
    tabPages->addTab(forms_editor_, QStringLiteral("Build forms of your o&wn"));
    controls_layout->addWidget(tabPages, 1);
    controls_layout->addWidget(CreateSettingsRow());
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollControls"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself from being a stop for Tab between the controls.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Lets the controls grow with the dialog; without it they would keep their own size in a
    // larger window.
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(controls);

    auto* layout = new QVBoxLayout(this);
    // The stretch gives all extra height to the controls, and the button row keeps its own.
    layout->addWidget(scroll_, 1);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("buttons"));
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    layout->addWidget(buttons_);
}

// FitInto may call this several times in turn, so each branch below has to undo the limits that
// the other one set on the preview.
QSize OptionsDialog::Arrange(QBoxLayout::Direction direction) {
    groups_->setDirection(direction);
    forms_editor_->SetDirection(direction);
    // Beside the comment styles, the preview is as wide as the lines of the
    // default options, as the start width makes it above them, and as high
    // as the styles leave room for.
    const int lines_height = memoPreview->fontMetrics().lineSpacing() * kPreviewLines + 16;
    if (direction == QBoxLayout::LeftToRight) {
        const QFontMetrics metrics(memoPreview->font());
        int widest = 0;
        for (const QString& line : PreviewLines(OutputOptions{})) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // The text loses the frame and the document margin on both sides, and the cursor's width
        // is added below, so the widest line fits without scrolling.
        const int margins = 2 * (memoPreview->frameWidth() +
                                 static_cast<int>(memoPreview->document()->documentMargin()));
        memoPreview->setMinimumSize(widest + margins + memoPreview->cursorWidth(), lines_height);
        // Lifts the upper limit that setFixedHeight leaves behind from a stacked arrangement.
        memoPreview->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        memoPreview->setMinimumWidth(0);
        memoPreview->setFixedHeight(lines_height);
    }
    // Layouts and their items keep the sizes they have worked out until
    // told, also where only something inside them has changed.
    for (QWidget* widget : scroll_->widget()->findChildren<QWidget*>()) {
        widget->updateGeometry();
    }
    for (QLayout* layout : scroll_->widget()->findChildren<QLayout*>()) {
        layout->invalidate();
    }
    // The dialog's size is added up by hand from the controls and the button row, since a scroll
    // area's own size hint need not show all that is in it.
    const QSize controls = scroll_->widget()->sizeHint();
    const QSize buttons = buttons_->sizeHint();
    const QSize whole = QSize(std::max(controls.width(), buttons.width()),
                              controls.height() + layout()->spacing() + buttons.height())
                            .grownBy(layout()->contentsMargins());
    // Wide enough for the preview's lines of the default options.
    return whole.expandedTo(QSize(kStartWidth, 0));
}

// Rows without a dialog name get no control. The address of each row is kept for reading and
// writing its value later, so the option table must outlive the dialog.
QWidget* OptionsDialog::CreateOutputGroup() {
    auto* group = new QGroupBox(QStringLiteral("Output"), this);
    group->setObjectName(QStringLiteral("grpOutput"));
    for (const OptionRow& row : RememberedOptionRows()) {
        if (!row.dialog.name.empty()) {
            output_controls_.push_back({&row, MakeOutputControl(group, row)});
        }
    }
    memoPreview = MakePreview(group, "memoPreview", "Preview");

    auto* form = new QFormLayout(group);
    for (const OutputControl& output : output_controls_) {
        form->addRow(MakeLabel(output.row->dialog.label, output.control), output.control);
    }
    form->addRow(new QLabel(QStringLiteral("Preview:")), memoPreview);
    return group;
}

// Builds the list, its buttons and the fields, then ties them to styles_. The list is filled
// later, by ShowList in the constructor.
QWidget* OptionsDialog::CreateStylesGroup() {
    auto* group = new QGroupBox(QStringLiteral("Comment styles"), this);
    group->setObjectName(QStringLiteral("grpCommentStyles"));
    lbxCommentStyles = new QListWidget(group);
    lbxCommentStyles->setObjectName(QStringLiteral("lbxCommentStyles"));
    // A list takes no name from its label.
    lbxCommentStyles->setAccessibleName(QStringLiteral("Comment styles"));
    lbxCommentStyles->setMinimumHeight(lbxCommentStyles->fontMetrics().lineSpacing() * kListLines);
    btnAddStyle = MakeListButton(group, "btnAddStyle", "&Add");
    btnRemoveStyle = MakeListButton(group, "btnRemoveStyle", "Remo&ve");
    btnStyleUp = MakeListButton(group, "btnStyleUp", "&Up");
    btnStyleDown = MakeListButton(group, "btnStyleDown", "&Down");

    eStyleName = new QLineEdit(group);
    eStyleName->setObjectName(QStringLiteral("eStyleName"));
    rbSingleLine = new QRadioButton(QStringLiteral("Single l&ine"), group);
    rbSingleLine->setObjectName(QStringLiteral("rbSingleLine"));
    rbFramed = new QRadioButton(QStringLiteral("&Framed"), group);
    rbFramed->setObjectName(QStringLiteral("rbFramed"));
    // The group lets one button be checked at a time. RecordList counts on that: to show a record
    // it checks the button of its kind and leaves the other to be cleared.
    style_kind_ = new QButtonGroup(group);
    style_kind_->addButton(rbSingleLine, 1);
    style_kind_->addButton(rbFramed, 0);
    eTemplate = new QLineEdit(group);
    eTemplate->setObjectName(QStringLiteral("eTemplate"));
    eTemplate->setToolTip(QStringLiteral("%s stands for the text; %-20s, %.10s and %% work too"));
    eFirstLine = new QLineEdit(group);
    eFirstLine->setObjectName(QStringLiteral("eFirstLine"));
    eLastLine = new QLineEdit(group);
    eLastLine->setObjectName(QStringLiteral("eLastLine"));
    lblStyleCheck = MakeCheckLabel(group, "lblStyleCheck");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnAddStyle, btnRemoveStyle, btnStyleUp, btnStyleDown}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* kind = new QHBoxLayout;
    kind->addWidget(rbSingleLine);
    kind->addWidget(rbFramed);
    kind->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel("&Name:", eStyleName), eStyleName);
    fields->addRow(QStringLiteral("Kind:"), kind);
    fields->addRow(MakeLabel("Te&mplate:", eTemplate), eTemplate);
    fields->addRow(MakeLabel("O&pening line:", eFirstLine), eFirstLine);
    fields->addRow(MakeLabel("C&losing line:", eLastLine), eLastLine);
    fields->addRow(lblStyleCheck);

    auto* grid = new QGridLayout(group);
    grid->addWidget(MakeLabel("Comment &styles:", lbxCommentStyles), 0, 0);
    grid->addWidget(lbxCommentStyles, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addLayout(fields, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    using Styles = RecordList<TCommentStyle>;
    // From here on styles_ writes edits into its records and handles Remove, Up and Down by
    // itself. It only enables and disables btnAddStyle, whose click the constructor connects to
    // AddStyle. The first function colours the list's entries; the second runs after each change
    // of the shown record and each edit.
    styles_.Attach(lbxCommentStyles, {btnAddStyle, btnRemoveStyle, btnStyleUp, btnStyleDown},
                   {{eStyleName, &TCommentStyle::Name},
                    {eTemplate, &TCommentStyle::CommentString},
                    {eFirstLine, &TCommentStyle::FirstLine},
                    {eLastLine, &TCommentStyle::LastLine}},
                   Styles::KindField{rbSingleLine, rbFramed, &TCommentStyle::SingleLine},
                   {[](const TCommentStyle& style) { return CheckOf(style).verdict; },
                    [this] {
                        UpdateStyleControls();
                        CheckStyle();
                    }});
    return group;
}

QWidget* OptionsDialog::CreateSettingsRow() {
    auto* row = new QWidget(this);
    eSettingsFile = new QLineEdit(row);
    eSettingsFile->setObjectName(QStringLiteral("eSettingsFile"));
    eSettingsFile->setReadOnly(true);
    // An empty path means that there is no settings file, so the note below, about a file that
    // cannot be written, is left out as well.
    eSettingsFile->setText(context_.settings_path.empty()
                               ? QStringLiteral("none: Quotary keeps nothing")
                               : FromBytes(context_.settings_path));
    // Shows a long path from its beginning rather than its end.
    eSettingsFile->setCursorPosition(0);
    auto* form = new QFormLayout(row);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(MakeLabel("Settin&gs file:", eSettingsFile), eSettingsFile);
    if (!context_.settings_path.empty() && !context_.settings_kept) {
        auto* note =
            new QLabel(QStringLiteral("This file cannot be written: what you set here lasts until "
                                      "Quotary ends."),
                       row);
        note->setObjectName(QStringLiteral("lblSettingsNotKept"));
        note->setWordWrap(true);
        form->addRow(QString(), note);
    }
    return row;
}

// ---- The output options ----

// The controls read and write the options through their rows, which work on
// remembered options: the output options are theirs.
OutputOptions OptionsDialog::ShownOutputOptions() const {
    // Starts from default options, so a field without a control comes out at its default. Only the
    // output part is returned.
    RememberedOptions shown;
    for (const OutputControl& output : output_controls_) {
        const auto* list = qobject_cast<const QComboBox*>(output.control);
        ValueField(*output.row)
            .set(shown, list != nullptr ? list->currentIndex()
                                        : qobject_cast<const QSpinBox*>(output.control)->value());
    }
    return shown.output;
}

void OptionsDialog::ShowOutputOptions(const OutputOptions& output) {
    RememberedOptions shown;
    shown.output = output;
    for (const OutputControl& control : output_controls_) {
        // The reverse of ShownOutputOptions, by the same rows: the value is an index for a list
        // and the number itself for a spin box, which limits it to its range.
        const int value = ValueField(*control.row).get(shown);
        if (auto* list = qobject_cast<QComboBox*>(control.control)) {
            list->setCurrentIndex(value);
        } else {
            qobject_cast<QSpinBox*>(control.control)->setValue(value);
        }
    }
}

QStringList OptionsDialog::PreviewLines(const OutputOptions& output) const {
    // OK would leave a form that is no longer in the list, or not as it
    // was, for "Value", as the window chooses.
    int build_as = context_.build_as;
    TBuildForms chosen;
    // A form counts as kept only while an equal one is in the list: moving it changes nothing, but
    // renaming or editing it turns the preview to "Value", and undoing the edit brings it back.
    if (chosen_form_) {
        const TBuildForms forms = forms_editor_->Forms();
        const bool kept = std::find(forms.begin(), forms.end(), *chosen_form_) != forms.end();
        // The generator gets a list of this one form, so its value is always the first one after
        // the built-in modes. With 4 modes, a chosen 6 was forms[2] and becomes 4, for chosen[0].
        build_as = kept ? kBuildAsModeCount : bamValue;
        if (kept) {
            if (const auto fault = FormFault(*chosen_form_)) {
                return {QStringLiteral("Faulty: ") + FromBytes(*fault)};
            }
            chosen.push_back(*chosen_form_);
        }
    } else if (build_as >= kBuildAsModeCount) {
        // The value pointed past the given forms, so there is none to show. Built-in modes, below
        // the count, go through unchanged.
        build_as = bamValue;
    }
    QStringList lines;
    try {
        for (std::string_view line : BuildDeclaration(OptionsPreviewSample(), context_.identifier,
                                                      build_as, chosen, context_.prefix, output)) {
            lines << FromBytes(line);
        }
    } catch (const EUnsafeDeclaration& fault) {
        // The window's name in this form would not keep the text a text.
        return {QStringLiteral("Faulty: ") + FromBytes(fault.what())};
    }
    return lines;
}

void OptionsDialog::UpdatePreview() {
    // Both previews depend on the output options, so the forms editor is told of them whenever
    // this one is redrawn.
    memoPreview->setPlainText(PreviewLines(ShownOutputOptions()).join(QLatin1Char('\n')));
    forms_editor_->SetOutputOptions(ShownOutputOptions());
}

// ---- The comment styles ----

void OptionsDialog::CheckStyle() {
    // Null while no row is selected, for example after the last style was removed; the old message
    // must not stay then.
    const TCommentStyle* style = styles_.Current();
    if (style == nullptr) {
        lblStyleCheck->clear();
        return;
    }
    ShowCheck(*lblStyleCheck, CheckOf(*style));
}

void OptionsDialog::AddStyle() {
    // Add refuses when all slots are taken. Otherwise it has already made the new style current
    // and filled the fields, so the placeholder name can be selected for typing over.
    if (!styles_.Add(NewStyle())) {
        return;
    }
    eStyleName->setFocus();
    eStyleName->selectAll();
}

void OptionsDialog::UpdateStyleControls() {
    styles_.UpdateButtons();
    const bool selected = styles_.Current() != nullptr;
    for (QWidget* field : {static_cast<QWidget*>(eStyleName), static_cast<QWidget*>(rbSingleLine),
                           static_cast<QWidget*>(rbFramed)}) {
        field->setEnabled(selected);
    }
    // RecordList sets the radio buttons before it calls back, so they show the current style's
    // kind here. The fields of the other kind are disabled but not emptied, so their texts survive
    // a switch there and back.
    const bool single_line = rbSingleLine->isChecked();
    eTemplate->setEnabled(selected && single_line);
    eFirstLine->setEnabled(selected && !single_line);
    eLastLine->setEnabled(selected && !single_line);
}

}  // namespace quotary
