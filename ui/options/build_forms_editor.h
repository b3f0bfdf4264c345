#pragma once
// The Options dialog's editor of the user's own build forms, made like its
// comment styles: a list to edit with the ready-made forms to add with one
// click each, the current form's name and templates, checked as they are
// typed, and a preview of the sample in that form.

#include <QBoxLayout>
#include <QGroupBox>
#include <string>
#include <vector>

#include "generator/build_form.h"
#include "generator/output_options.h"
#include "ui/options/record_list.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace quotary {

class BuildFormsEditor : public QGroupBox {
    Q_OBJECT

public:
    // The preview writes the sample as `identifier` at `prefix`.
    BuildFormsEditor(const TBuildForms& forms, std::string identifier, int prefix,
                     QWidget* parent = nullptr);

    // The forms in list order, those without a name left out.
    TBuildForms Forms() const { return forms_.Named(); }
    // The list above the fields, or beside them.
    void SetDirection(QBoxLayout::Direction direction);
    // The output options the preview writes with.
    void SetOutputOptions(const OutputOptions& output);
    // Whether a form is faulty, and showing the first one and why, for OK
    // that refuses to keep it.
    bool HasFault() const { return forms_.FirstRefused() != forms_.Records().end(); }
    void ShowFirstFault();

signals:
    // The list of forms, or the form shown, changed.
    void FormsEdited();

private:
    void CheckForm();
    void AddForm(const TBuildForm& form, QWidget* focus);
    void UpdateControls();

    RecordList<TBuildForm> forms_;
    std::string identifier_;
    int prefix_;
    OutputOptions output_;

    QBoxLayout* parts_ = nullptr;
    QListWidget* lbxBuildForms = nullptr;
    QPushButton* btnAddForm = nullptr;
    QPushButton* btnRemoveForm = nullptr;
    QPushButton* btnFormUp = nullptr;
    QPushButton* btnFormDown = nullptr;
    std::vector<QPushButton*> ready_made_;
    QLineEdit* eFormName = nullptr;
    QButtonGroup* form_kind_ = nullptr;
    QRadioButton* rbOneExpression = nullptr;
    QRadioButton* rbPerLine = nullptr;
    QLineEdit* eBefore = nullptr;
    QLineEdit* eLineBefore = nullptr;
    QLineEdit* eLineAfter = nullptr;
    QLineEdit* eBetween = nullptr;
    QLineEdit* eAfter = nullptr;
    QLabel* lblFormCheck = nullptr;
    QPlainTextEdit* memoFormPreview = nullptr;
};

}  // namespace quotary
