/*
 * Refuses an unusable path before opening a store, then copies everything out of a store that
 * lives only for the call.
 */
#include "settings/stored_settings.h"

#include "runtime/component.h"
#include "runtime/file_io.h"
#include "settings/build_forms_section.h"
#include "settings/comment_styles.h"
#include "settings/settings_file.h"

namespace quotary {

std::variant<StoredSettings, std::string> ReadStoredSettings(const std::string& path) {
    if (auto problem = SettingsFileProblem(path)) {
        return path + ": " + *problem;
    }
    TComponent owner(nullptr);
    auto& store = owner.CreateOwned<TIniMaster>();
    // A store that is not open is an error only if the file exists; a missing file goes on to the
    // defaults.
    if (!ConfigureSettingsStore(store, path, SettingsAccess::ReadOnly) && FileExists(path)) {
        return path + ": cannot be read";
    }
    StoredSettings settings{ReadRememberedOptions(store), ReadCommentStyles(store),
                            ReadBuildForms(store)};
    // Comes last because the limits depend on both lists.
    ClampRememberedOptions(settings.options, settings.styles.size(), settings.forms.size());
    return settings;
}

}  // namespace quotary
