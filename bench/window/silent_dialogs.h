#pragma once
// The window's dialogs answered at once, so that a benchmark never waits on
// a modal loop: no file chosen, boxes closed, and the Options dialog's OK
// with `next_options` when a benchmark sets them (Cancel otherwise).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs.h"

namespace quotary::bench {

class SilentDialogs : public Dialogs {
public:
    void ShowInformation(const std::string&) override {}
    void ShowError(const std::string&, const std::string&) override {}
    std::optional<std::string> ChooseFileToOpen(const std::string&,
                                                const std::vector<FileTypeFilter>&) override {
        return std::nullopt;
    }
    void ShowAbout(const std::string&) override {}
    std::optional<EditableOptions> EditOptions(const EditableOptions&,
                                               const OptionsContext&) override {
        return std::exchange(next_options, std::nullopt);
    }

    std::optional<EditableOptions> next_options;
};

}  // namespace quotary::bench
