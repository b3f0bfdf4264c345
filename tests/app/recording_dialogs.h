/*
 * Stands in for the user in window tests. Constructing it registers it through SetDialogs, after
 * which each call appends its arguments to a public vector and returns at once. The two calls that
 * need an answer hand back one that the test stored beforehand.
 */
#pragma once
// Dialogs that answer at once: they record what the window shows and give
// the open-file dialog's and the Options dialog's answers that the test set
// beforehand.

#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"

namespace quotary {

class RecordingDialogs : public Dialogs {
public:
    struct Error {
        std::string caption;
        std::string message;
        bool operator==(const Error&) const = default;
    };
    // Both parts are held by value, so a test can read them after the references passed to
    // EditOptions have ended.
    struct OptionsRequest {
        EditableOptions options;
        OptionsContext context;
    };
    struct OpenRequest {
        std::string folder;
        std::vector<FileTypeFilter> filters;
    };

    RecordingDialogs() { SetDialogs(this); }
    // Unregisters itself so that no pointer to a destroyed object stays behind.
    ~RecordingDialogs() override { SetDialogs(nullptr); }

    void ShowInformation(const std::string& message) override { information.push_back(message); }
    void ShowError(const std::string& caption, const std::string& message) override {
        errors.push_back({caption, message});
    }
    std::optional<std::string> ChooseFileToOpen(
        const std::string& folder, const std::vector<FileTypeFilter>& filters) override {
        open_requests.push_back({folder, filters});
        // Returns the stored answer and empties the slot, so one answer serves one call and a
        // second call without a new answer counts as a cancel.
        return std::exchange(next_open_answer, std::nullopt);
    }
    void ShowAbout(const std::string& title) override { about_titles.push_back(title); }
    std::optional<EditableOptions> EditOptions(const EditableOptions& options,
                                               const OptionsContext& context) override {
        options_requests.push_back({options, context});
        return std::exchange(next_options_answer, std::nullopt);
    }

    // Requests count as shown even when they were cancelled. Nothing here empties the vectors, so
    // one entry keeps this false for the rest of the test.
    bool NothingShown() const {
        return information.empty() && errors.empty() && open_requests.empty() &&
               about_titles.empty() && options_requests.empty();
    }

    std::vector<std::string> information;
    std::vector<Error> errors;
    std::vector<OpenRequest> open_requests;
    std::vector<std::string> about_titles;
    // Nothing: the user cancels.
    std::optional<std::string> next_open_answer;
    std::vector<OptionsRequest> options_requests;
    // Nothing: the user cancels.
    std::optional<EditableOptions> next_options_answer;
};

}  // namespace quotary
