#pragma once
// The modal parts of the window: information messages, the general error
// display, the open-file dialog, the About box and the Options dialog. The
// window asks the current Dialogs, so that a test can answer them without a
// modal loop.

#include <optional>
#include <string>
#include <vector>

#include "ui/options/editable_options.h"

namespace quotary {

// One entry of a file-type list: what the user reads and the name patterns
// it stands for, separated by ";" ("*.ini;*.txt").
struct FileTypeFilter {
    std::string description;
    std::string patterns;
    bool operator==(const FileTypeFilter&) const = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Caption "Information", the information icon, one OK button. A CR LF in
    // the message is a line break.
    virtual void ShowInformation(const std::string& message) = 0;
    // The error icon, one OK button.
    virtual void ShowError(const std::string& caption, const std::string& message) = 0;
    // Shows the open-file dialog in `folder` with the first filter selected.
    // Returns the chosen full path, or nothing when the user cancels. A typed
    // name of a file that does not exist is a valid choice.
    virtual std::optional<std::string> ChooseFileToOpen(
        const std::string& folder, const std::vector<FileTypeFilter>& filters) = 0;
    // The About box, modal.
    virtual void ShowAbout(const std::string& title) = 0;
    // The Options dialog, modal: the options after OK, nothing after Cancel.
    virtual std::optional<EditableOptions> EditOptions(const EditableOptions& options,
                                                       const OptionsContext& context) = 0;
};

// The dialogs in use: real, modal ones unless SetDialogs replaced them.
Dialogs& CurrentDialogs();

// Makes `dialogs` (not owned; it must outlive its use) the current dialogs;
// nullptr puts the real ones back.
void SetDialogs(Dialogs* dialogs);

}  // namespace quotary
