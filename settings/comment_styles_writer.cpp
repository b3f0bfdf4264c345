/*
 * Runs through a fixed number of slots rather than through the styles, so that slots left over
 * from a longer list are cleared in the same pass.
 */
#include "settings/comment_styles_writer.h"

#include "runtime/conversions.h"
#include "settings/comment_styles_reader.h"

namespace quotary {

void WriteCommentStyles(TIniMaster& store, const TCommentStyles& styles) {
    // A removed key would save the file at once: one save, by the caller, is enough.
    struct AutoSaveOff {
        TIniMaster& store;
        // Declared after `store`, because its initializer reads that member; the destructor puts
        // this value back even when a write throws.
        const bool was = store.AutoSave();
        ~AutoSaveOff() { store.SetAutoSave(was); }
    } auto_save_off{store};
    store.SetAutoSave(false);
    store.SetCurrentSection("CommentStyles");
    for (int slot = 1; slot <= kCommentStyleSlots; ++slot) {
        const std::string n = IntToStr(slot);
        const auto entry = static_cast<std::size_t>(slot);
        // Entry 0 counts in the size: with three entries, slots 1 and 2 are written and slot 3
        // onward is cleared.
        if (entry >= styles.size()) {
            for (const char* key :
                 {"CSName", "CSSingleLine", "CSCommentString", "CSFirstLine", "CSLastLine"}) {
                store.DeleteKey(key + n);
            }
            continue;
        }
        const TCommentStyle& style = styles[entry];
        store.Value("CSName" + n, "").SetAsString(style.Name);
        store.Value("CSSingleLine" + n, true).SetAsBoolean(style.SingleLine);
        store.Value("CSCommentString" + n, "").SetAsString(style.CommentString);
        store.Value("CSFirstLine" + n, "").SetAsString(style.FirstLine);
        store.Value("CSLastLine" + n, "").SetAsString(style.LastLine);
    }
}

}  // namespace quotary
