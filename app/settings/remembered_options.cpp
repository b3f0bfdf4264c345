/*
 * Moves the remembered options between the settings store and the struct, and brings two of them
 * back into range. Reading and writing hand the store the same keys and the same defaults, taken
 * from a default-made RememberedOptions, so a default is changed in the struct alone. Reading does
 * not clamp: the indexes come back as stored until ClampRememberedOptions is called with the
 * number of comment styles.
 */
#include "app/settings/remembered_options.h"

#include "generator/declaration.h"

namespace quotary {

RememberedOptions ReadRememberedOptions(TIniMaster& store) {
    const RememberedOptions defaults;
    RememberedOptions options;
    store.SetCurrentSection("Config");
    options.LastName = store.Value("LastName", defaults.LastName).AsString();
    options.LastFile = store.Value("LastFile", defaults.LastFile).AsString();
    options.CommentStyle = store.Value("CommentStyle", defaults.CommentStyle).AsInteger();
    options.AutoLoadFile = store.Value("AutoLoadFile", defaults.AutoLoadFile).AsBoolean();
    options.PrefixOffset = store.Value("PrefixOffset", defaults.PrefixOffset).AsInteger();
    options.BuildAs = store.Value("BuildAs", defaults.BuildAs).AsInteger();
    return options;
}

void WriteRememberedOptions(TIniMaster& store, const RememberedOptions& options) {
    const RememberedOptions defaults;
    store.SetCurrentSection("Config");
    store.Value("LastName", defaults.LastName).SetAsString(options.LastName);
    store.Value("LastFile", defaults.LastFile).SetAsString(options.LastFile);
    store.Value("CommentStyle", defaults.CommentStyle).SetAsInteger(options.CommentStyle);
    store.Value("AutoLoadFile", defaults.AutoLoadFile).SetAsBoolean(options.AutoLoadFile);
    store.Value("PrefixOffset", defaults.PrefixOffset).SetAsInteger(options.PrefixOffset);
    store.Value("BuildAs", defaults.BuildAs).SetAsInteger(options.BuildAs);
}

void ClampRememberedOptions(RememberedOptions& options, std::size_t comment_style_count) {
    if (options.BuildAs < 0 || options.BuildAs >= kBuildAsModeCount) {
        options.BuildAs = 0;
    }
    // The sign is tested before the cast, which would turn -1 into a huge number. With 5 styles, 4
    // stays and 5 becomes 0.
    if (options.CommentStyle < 0 ||
        static_cast<std::size_t>(options.CommentStyle) >= comment_style_count) {
        options.CommentStyle = 0;
    }
}

}  // namespace quotary
