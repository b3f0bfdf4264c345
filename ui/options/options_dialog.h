#pragma once
// The Options dialog (F12): the output options, with a preview of a two-line
// sample as Generate would write it, and the comment styles as a list to
// edit, each checked as it is typed; on a page of their own, the user's own
// build forms, edited alike; and the settings file in use. The window asks
// for it and applies what OK gives. It opens in a size that fits its
// screen, OK and Cancel always in view.

#include <QBoxLayout>
#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

#include "runtime/line_list.h"
#include "settings/remembered_options.h"
#include "ui/options/editable_options.h"
#include "ui/options/record_list.h"

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;

namespace quotary {

class BuildFormsEditor;

// The two lines the preview writes: an apostrophe, a tab and characters
// beyond ASCII, so that every option shows.
const LineList& OptionsPreviewSample();

class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    OptionsDialog(const EditableOptions& options, const OptionsContext& context,
                  QWidget* parent = nullptr);

    // What the controls hold: the output options, and the styles and forms
    // in list order, those without a name left out (the settings file would
    // drop them).
    EditableOptions Options() const;

    // Arranges and sizes the dialog to fit a screen's available area (in
    // logical pixels) with the usual frame: the output options above the
    // comment styles where the height has room for both, beside them where
    // only the width has, else above them with a scroll bar; a form's fields
    // stand so to the list of forms.
    void FitInto(const QRect& available);

private:
    // OK: the dialog ends unless a style or a form is faulty; then it shows
    // that one and why, and stays.
    void AcceptUnlessFaulty();

    void CreateControls(const TBuildForms& forms);
    // Arranges the groups so and gives the client size that shows everything.
    QSize Arrange(QBoxLayout::Direction direction);
    QWidget* CreateOutputGroup();
    QWidget* CreateStylesGroup();
    QWidget* CreateSettingsRow();

    // What the controls show, and showing it.
    OutputOptions ShownOutputOptions() const;
    void ShowOutputOptions(const OutputOptions& output);
    // The sample in the form chosen in the window: one of the user's own
    // while the dialog's list holds it as it was, else "Value".
    QStringList PreviewLines(const OutputOptions& output) const;
    void UpdatePreview();

    // The list shows styles_; the fields show its current entry and write
    // back into it as they are edited.
    void CheckStyle();
    void AddStyle();
    void UpdateStyleControls();

    OptionsContext context_;
    RecordList<TCommentStyle> styles_;
    // The form chosen in the window, when it is one of the user's own.
    std::optional<TBuildForm> chosen_form_;

    // The output options' controls, each with its row of the option table:
    // a list for a choice, a number field for an integer.
    struct OutputControl {
        const OptionRow* row;
        QWidget* control;
    };
    std::vector<OutputControl> output_controls_;
    QPlainTextEdit* memoPreview = nullptr;

    QListWidget* lbxCommentStyles = nullptr;
    QPushButton* btnAddStyle = nullptr;
    QPushButton* btnRemoveStyle = nullptr;
    QPushButton* btnStyleUp = nullptr;
    QPushButton* btnStyleDown = nullptr;
    QLineEdit* eStyleName = nullptr;
    QButtonGroup* style_kind_ = nullptr;
    QRadioButton* rbSingleLine = nullptr;
    QRadioButton* rbFramed = nullptr;
    QLineEdit* eTemplate = nullptr;
    QLineEdit* eFirstLine = nullptr;
    QLineEdit* eLastLine = nullptr;
    QLabel* lblStyleCheck = nullptr;

    QTabWidget* tabPages = nullptr;
    BuildFormsEditor* forms_editor_ = nullptr;

    QLineEdit* eSettingsFile = nullptr;
    QBoxLayout* groups_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace quotary
