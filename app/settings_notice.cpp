#include "app/settings_notice.h"

#include <unistd.h>

#include "runtime/text.h"

namespace quotary {
namespace {

constexpr std::string_view kNotKeptMessage =
    "The settings file [%s] cannot be written.\r\n"
    "Options changed now will not be kept when Quotary ends.";

}  // namespace

std::optional<std::string> SettingsNotKeptMessage(const TIniMaster& store) {
    // An empty Path means that FileName is used alone, from the current folder.
    const std::string folder = store.Path().empty() ? std::string(".") : store.Path();
    if (store.IsOpen() && ::access(folder.c_str(), W_OK | X_OK) == 0) {
        return std::nullopt;
    }
    return FormatMessage(kNotKeptMessage, {store.Path() + store.FileName()});
}

}  // namespace quotary
