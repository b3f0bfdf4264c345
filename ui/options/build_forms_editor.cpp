/*
 * Edits a list of build forms and shows a check and a preview of the current one. The constructor
 * creates the widgets and then attaches them to forms_, which ties the list, its buttons and the
 * fields to the forms. The callback given there refreshes the enabled states, checks the current
 * form and emits FormsEdited. CheckForm combines the form with the identifier, the prefix and the
 * output options into the verdict and the sample declaration; SetOutputOptions and ShowFirstFault
 * run it again from outside.
 */
#include "ui/options/build_forms_editor.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <utility>

#include "generator/build_form_check.h"
#include "generator/declaration_guard.h"
#include "settings/build_forms_section.h"
#include "ui/options/options_dialog.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {
namespace {

constexpr int kListLines = 5;
constexpr int kPreviewLines = 4;

// `fault`: the form's, if any.
Check CheckOf(const TBuildForm& form, const std::optional<std::string>& fault) {
    // The name is tested first, so a nameless form counts as Limited even when it has a fault as
    // well. The list and the check label both take their verdict from here and so agree.
    if (form.Name.empty()) {
        return {Verdict::Limited, QStringLiteral("A form without a name is left out of the list.")};
    }
    if (fault) {
        return {Verdict::Refused, QStringLiteral("Faulty: ") + FromBytes(*fault)};
    }
    return {Verdict::Sound, QStringLiteral("Fine: the form compiles for every text.")};
}

// A new form starts as the Value form writes.
TBuildForm NewForm() {
    // For the name Sql, "%s := " becomes "Sql := " ahead of the text, and ";" closes the
    // statement.
    return {"New form", false, "%s := ", "", "", "", ";"};
}

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& tip) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(tip);
    return field;
}

}  // namespace

BuildFormsEditor::BuildFormsEditor(const TBuildForms& forms, std::string identifier, int prefix,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Build forms"), parent),
      forms_(forms, static_cast<std::size_t>(kBuildFormSlots)),
      identifier_(std::move(identifier)),
      prefix_(prefix) {
    setObjectName(QStringLiteral("grpBuildForms"));
    lbxBuildForms = new QListWidget(this);
    lbxBuildForms->setObjectName(QStringLiteral("lbxBuildForms"));
    // A list takes no name from its label.
    lbxBuildForms->setAccessibleName(QStringLiteral("Build forms"));
    // Measured in the list's own font, so the five lines hold for larger fonts too.
    lbxBuildForms->setMinimumHeight(lbxBuildForms->fontMetrics().lineSpacing() * kListLines);
    btnAddForm = MakeListButton(this, "btnAddForm", "&Add");
    btnRemoveForm = MakeListButton(this, "btnRemoveForm", "Remo&ve");
    btnFormUp = MakeListButton(this, "btnFormUp", "&Up");
    btnFormDown = MakeListButton(this, "btnFormDown", "&Down");
    auto* ready_made = new QGridLayout;
    for (const TBuildForm& form : ReadyMadeForms()) {
        // The number of buttons made so far gives both the name and the place in two columns: the
        // third one has i = 2, is called btnReadyMade3 and stands in row 1, column 0.
        const auto i = static_cast<int>(ready_made_.size());
        auto* button = MakeListButton(this, "", "");
        button->setObjectName(QStringLiteral("btnReadyMade%1").arg(i + 1));
        // A button takes a single & as the mark of a shortcut key, so "R&D" must be set as "R&&D"
        // to show as "R&D".
        button->setText(FromBytes(form.Name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        button->setToolTip(QStringLiteral("Adds the ready-made form to the list"));
        // The form is captured by value, because the loop's reference does not outlive its pass.
        // With nullptr no field takes the focus.
        connect(button, &QPushButton::clicked, this, [this, form] { AddForm(form, nullptr); });
        ready_made->addWidget(button, i / 2, i % 2);
        ready_made_.push_back(button);
    }

    eFormName = MakeField(this, "eFormName", QStringLiteral("The name in the Build as list"));
    rbOneExpression = new QRadioButton(QStringLiteral("One e&xpression"), this);
    rbOneExpression->setObjectName(QStringLiteral("rbOneExpression"));
    rbPerLine = new QRadioButton(QStringLiteral("Per l&ine"), this);
    rbPerLine->setObjectName(QStringLiteral("rbPerLine"));
    rbPerLine->setToolTip(QStringLiteral("Each line's literal a value of its own"));
    form_kind_ = new QButtonGroup(this);
    // The ids are PerLine read as a number: 1 for per line, 0 for one expression.
    form_kind_->addButton(rbPerLine, 1);
    form_kind_->addButton(rbOneExpression, 0);
    const QString words = QStringLiteral(
        "%s stands for the name, %c for the number of lines, %h for the last index, %% for %");
    // Only the parts before and after the whole text offer %n; the per-line parts get the shorter
    // tip.
    const QString with_breaks = words + QStringLiteral("; %n starts a new line");
    eBefore = MakeField(this, "eBefore", with_breaks);
    eLineBefore = MakeField(this, "eLineBefore", words);
    eLineAfter = MakeField(this, "eLineAfter", words);
    eBetween = MakeField(this, "eBetween", words);
    eAfter = MakeField(this, "eAfter", with_breaks);
    lblFormCheck = MakeCheckLabel(this, "lblFormCheck");
    memoFormPreview = MakePreview(this, "memoFormPreview", "Preview of the form");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnAddForm, btnRemoveForm, btnFormUp, btnFormDown}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* list = new QGridLayout;
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(MakeLabel("Build fo&rms:", lbxBuildForms), 0, 0);
    list->addWidget(lbxBuildForms, 1, 0);
    list->addLayout(buttons, 1, 1);
    list->addWidget(new QLabel(QStringLiteral("Ready-made forms, added with one click:")), 2, 0, 1,
                    2);
    list->addLayout(ready_made, 3, 0, 1, 2);
    list->setRowStretch(1, 1);

    auto* kind = new QHBoxLayout;
    kind->addWidget(rbOneExpression);
    kind->addWidget(rbPerLine);
    kind->addStretch();
    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addRow(MakeLabel("&Name:", eFormName), eFormName);
    fields->addRow(QStringLiteral("Kind:"), kind);
    fields->addRow(MakeLabel("&Before:", eBefore), eBefore);
    fields->addRow(MakeLabel("Before &each line:", eLineBefore), eLineBefore);
    fields->addRow(MakeLabel("Af&ter each line:", eLineAfter), eLineAfter);
    fields->addRow(MakeLabel("Between line&s:", eBetween), eBetween);
    fields->addRow(MakeLabel("A&fter:", eAfter), eAfter);
    fields->addRow(lblFormCheck);
    fields->addRow(new QLabel(QStringLiteral("Preview:")), memoFormPreview);

    // The list must be item 0 and the fields item 1, since SetDirection sets the stretches by
    // index. It can be called only once both are added, as a stretch for an item that is not there
    // yet has no effect.
    parts_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    parts_->addLayout(list);
    parts_->addLayout(fields);
    SetDirection(QBoxLayout::TopToBottom);

    using Forms = RecordList<TBuildForm>;
    // Pairs each field with the member it edits. A new text part needs an entry here, and a place
    // in UpdateControls as well. The widgets the callbacks touch must exist by now.
    forms_.Attach(lbxBuildForms, {btnAddForm, btnRemoveForm, btnFormUp, btnFormDown},
                  {{eFormName, &TBuildForm::Name},
                   {eBefore, &TBuildForm::Before},
                   {eLineBefore, &TBuildForm::LineBefore},
                   {eLineAfter, &TBuildForm::LineAfter},
                   {eBetween, &TBuildForm::Between},
                   {eAfter, &TBuildForm::After}},
                  Forms::KindField{rbPerLine, rbOneExpression, &TBuildForm::PerLine},
                  {[](const TBuildForm& form) { return CheckOf(form, FormFault(form)).verdict; },
                   [this] {
                       // The signal goes out last, so a receiver finds the controls and the check
                       // up to date.
                       UpdateControls();
                       CheckForm();
                       emit FormsEdited();
                   }});
    connect(btnAddForm, &QPushButton::clicked, this, [this] { AddForm(NewForm(), eFormName); });
    // An empty list has no row to select and passes -1; otherwise the first form is shown.
    forms_.ShowList(forms.empty() ? -1 : 0);
}

void BuildFormsEditor::SetDirection(QBoxLayout::Direction direction) {
    parts_->setDirection(direction);
    // Above the fields, the list takes the height left; beside them, the
    // fields and the preview take the width and the height.
    const bool beside = direction == QBoxLayout::LeftToRight;
    parts_->setStretch(0, beside ? 0 : 1);
    parts_->setStretch(1, beside ? 1 : 0);
    // With a line spacing of 15 pixels this gives 15 * 4 + 16 = 76.
    const int lines_height = memoFormPreview->fontMetrics().lineSpacing() * kPreviewLines + 16;
    memoFormPreview->setMinimumHeight(lines_height);
    // Stacked, minimum and maximum are equal and fix the height. Beside the list the maximum is
    // lifted, so the preview can grow.
    memoFormPreview->setMaximumHeight(beside ? QWIDGETSIZE_MAX : lines_height);
    // Beside, the page is as high as the other page or the list makes it,
    // not as the preview would like: it asks for its lines and takes the
    // height left.
    memoFormPreview->setSizeAdjustPolicy(beside ? QAbstractScrollArea::AdjustToContents
                                                : QAbstractScrollArea::AdjustIgnored);
}

void BuildFormsEditor::SetOutputOptions(const OutputOptions& output) {
    // The options change what the preview writes but not the forms, so FormsEdited is not emitted.
    output_ = output;
    CheckForm();
}

void BuildFormsEditor::ShowFirstFault() {
    // With no refused form nothing changes, the focus included. Otherwise the focus ends in
    // eLineBefore for a per-line form and in eBefore for one expression, where eLineBefore is
    // disabled.
    const TBuildForm* faulty = forms_.ShowFirstRefused();
    if (faulty == nullptr) {
        return;
    }
    // Writes the verdict afresh, so the sentence added below does not pile up when this is called
    // again.
    CheckForm();
    lblFormCheck->setText(lblFormCheck->text() +
                          QStringLiteral("\nOK keeps no faulty form: mend or remove it."));
    (faulty->PerLine ? eLineBefore : eBefore)->setFocus();
}

void BuildFormsEditor::CheckForm() {
    const TBuildForm* form = forms_.Current();
    if (form == nullptr) {
        lblFormCheck->clear();
        memoFormPreview->clear();
        return;
    }
    // Worked out once for both uses: the label's verdict and the decision whether to build a
    // preview.
    const std::optional<std::string> fault = FormFault(*form);
    ShowCheck(*lblFormCheck, CheckOf(*form, fault));
    // A faulty form would write what does not compile: it shows nothing.
    QStringList lines;
    if (!fault) {
        // The form is passed as a list of its own, so the mode number does not depend on its row.
        // If the declaration is refused, the message replaces all lines.
        try {
            for (std::string_view line :
                 BuildDeclaration(OptionsPreviewSample(), identifier_, kBuildAsModeCount, {*form},
                                  prefix_, output_)) {
                lines << FromBytes(line);
            }
        } catch (const EUnsafeDeclaration& unsafe) {
            // The form is sound, but not with the window's name in it.
            lines = QStringList{QStringLiteral("Faulty: ") + FromBytes(unsafe.what())};
        }
    }
    // Also reached with no lines, which clears the preview of the form shown before.
    memoFormPreview->setPlainText(lines.join(QLatin1Char('\n')));
}

void BuildFormsEditor::AddForm(const TBuildForm& form, QWidget* focus) {
    // When nothing was added, the focus stays where it is.
    if (!forms_.Add(form)) {
        return;
    }
    if (focus != nullptr) {
        focus->setFocus();
        if (auto* field = qobject_cast<QLineEdit*>(focus)) {
            // Selects the placeholder name, so that typing replaces it.
            field->selectAll();
        }
    }
}

void BuildFormsEditor::UpdateControls() {
    forms_.UpdateButtons();
    for (QPushButton* button : ready_made_) {
        button->setEnabled(forms_.HasRoom());
    }
    // With no current form there is nothing for the fields to edit, so all of them are disabled.
    const bool selected = forms_.Current() != nullptr;
    for (QWidget* field :
         std::initializer_list<QWidget*>{eFormName, rbOneExpression, rbPerLine, eBefore, eAfter}) {
        field->setEnabled(selected);
    }
    // The kind is read from the radio button, which must therefore show the current form already.
    // Testing selected first keeps a mark left by an earlier form from enabling the per-line
    // fields.
    const bool per_line = selected && rbPerLine->isChecked();
    for (QLineEdit* field : {eLineBefore, eLineAfter, eBetween}) {
        field->setEnabled(per_line);
    }
}

}  // namespace quotary
