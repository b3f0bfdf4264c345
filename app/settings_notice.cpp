/*
 * Tells, before anything is lost, whether the settings file can be saved, and words the obstacle
 * for the user.
 */
#include "app/settings_notice.h"

#include "runtime/file_io.h"
#include "runtime/text.h"
#include "settings/settings_file.h"

namespace quotary {
namespace {

constexpr std::string_view kNotKeptMessage =
    "The settings file [%s] cannot be written.\r\n"
    "Options changed now will not be kept when Quotary ends.";
constexpr std::string_view kNotUsedMessage =
    "The settings file [%s] cannot be used: %s.\r\n"
    "Quotary runs with the defaults and keeps nothing.";

}  // namespace

std::optional<std::string> SettingsNotKeptMessage(const TIniMaster& store) {
    // The question the save will ask: can this file be replaced where it is?
    const std::string path = store.Path() + store.FileName();
    // Asked first, because this message can name the reason; the one below gives only the path.
    if (const auto problem = SettingsFileProblem(path)) {
        return FormatMessage(kNotUsedMessage, {path, *problem});
    }
    // A result of 0 means no obstacle, but a store that is not open still gets the message.
    if (store.IsOpen() && ReplaceProblem(path) == 0) {
        return std::nullopt;
    }
    return FormatMessage(kNotKeptMessage, {path});
}

}  // namespace quotary
