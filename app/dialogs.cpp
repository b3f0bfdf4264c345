/*
 * Shows the window's modal boxes with Qt's message box and file dialog and with the program's own
 * About and Options dialogs. Callers reach them through CurrentDialogs, which gives the object set
 * by SetDialogs or, when that is null, one shared instance. Texts arrive as byte strings and are
 * turned into QStrings for Qt's boxes, and a cancelled file or Options dialog comes back as an
 * empty optional.
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "runtime/text.h"
#include "ui/about/about_box.h"
#include "ui/options/options_dialog.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {
namespace {

QString MessageText(const std::string& message) {
    return FromBytes(WithLfLineBreaks(message));
}

void ShowMessageBox(QMessageBox::Icon icon, const std::string& caption,
                    const std::string& message) {
    QMessageBox box(icon, FromBytes(caption), MessageText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    // A file name or an error text is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Qt reads the patterns from the last bracket of an entry and shows the entry
// without it, so the user sees the description alone.
QString QtFilterOf(const FileTypeFilter& filter) {
    // Qt separates patterns by spaces: "Text" with "*.ini;*.txt" becomes "Text (*.ini *.txt)".
    QString patterns = FromBytes(filter.patterns);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return FromBytes(filter.description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

class ModalDialogs : public Dialogs {
public:
    void ShowInformation(const std::string& message) override {
        ShowMessageBox(QMessageBox::Information, "Information", message);
    }

    void ShowError(const std::string& caption, const std::string& message) override {
        ShowMessageBox(QMessageBox::Critical, caption, message);
    }

    std::optional<std::string> ChooseFileToOpen(
        const std::string& folder, const std::vector<FileTypeFilter>& filters) override {
        QStringList qt_filters;
        for (const FileTypeFilter& filter : filters) {
            qt_filters << QtFilterOf(filter);
        }
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile would refuse a typed name that has no file behind it.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setDirectory(FromBytes(folder));
        dialog.setNameFilters(qt_filters);
        // first() needs a non-empty list, and a caller may pass no filters.
        if (!qt_filters.isEmpty()) {
            dialog.selectNameFilter(qt_filters.first());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return ToBytes(dialog.selectedFiles().first());
    }

    void ShowAbout(const std::string& title) override { ShowAboutBox(title); }

    std::optional<EditableOptions> EditOptions(const EditableOptions& options,
                                               const OptionsContext& context) override {
        OptionsDialog dialog(options, context, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.Options();
    }
};

// No lock guards this pointer, so setting and reading it belong on one thread.
Dialogs* current_dialogs = nullptr;

}  // namespace

Dialogs& CurrentDialogs() {
    // Made on the first call, even while a replacement is set, and kept until the program ends, so
    // a reference to it stays valid.
    static ModalDialogs modal_dialogs;
    return current_dialogs != nullptr ? *current_dialogs : modal_dialogs;
}

void SetDialogs(Dialogs* dialogs) {
    current_dialogs = dialogs;
}

}  // namespace quotary
