/*
 * Loads the comment styles from numbered keys of one settings section and writes them back. Both
 * directions take their key names from CommentStyleKeysOf and walk the same slots in rising order.
 * The list has one entry more than the slots it fills, since the built-in style at its head is not
 * stored.
 */
#include "settings/comment_styles.h"

#include "runtime/conversions.h"
#include "settings/auto_save_paused.h"

namespace quotary {

CommentStyleKeys CommentStyleKeysOf(int slot) {
    const std::string n = IntToStr(slot);
    return {"CSName" + n, "CSSingleLine" + n, "CSCommentString" + n, "CSFirstLine" + n,
            "CSLastLine" + n};
}

TCommentStyles ReadCommentStyles(TIniMaster& store) {
    // The built-in style goes in before the loop, so the result is never empty and no stored style
    // can take index 0.
    TCommentStyles styles{NoCommentStyle()};
    store.SetCurrentSection(kCommentStylesSection);
    for (int slot = 1; slot <= kCommentStyleSlots; ++slot) {
        const CommentStyleKeys keys = CommentStyleKeysOf(slot);
        std::string name = store.Value(keys.name, "").AsString();
        if (name.empty()) {
            continue;
        }
        TCommentStyle& style = styles.emplace_back();
        style.Name = std::move(name);
        style.SingleLine = store.Value(keys.single_line, true).AsBoolean();
        style.CommentString = store.Value(keys.comment_string, "").AsString();
        style.FirstLine = store.Value(keys.first_line, "").AsString();
        style.LastLine = store.Value(keys.last_line, "").AsString();
    }
    return styles;
}

void WriteCommentStyles(TIniMaster& store, const TCommentStyles& styles) {
    // The destructor puts the earlier setting back on every way out, also when a store call
    // throws.
    const AutoSavePaused paused(store);
    store.SetCurrentSection(kCommentStylesSection);
    for (int slot = 1; slot <= kCommentStyleSlots; ++slot) {
        const CommentStyleKeys keys = CommentStyleKeysOf(slot);
        // Slot and index are equal because entry 0 has no slot: three entries fill slots 1 and 2,
        // and slots 3 to 30 are cleared.
        const auto entry = static_cast<std::size_t>(slot);
        if (entry >= styles.size()) {
            for (const std::string* key : keys.All()) {
                store.DeleteKey(*key);
            }
            continue;
        }
        const TCommentStyle& style = styles[entry];
        store.Value(keys.name, "").SetAsString(style.Name);
        store.Value(keys.single_line, true).SetAsBoolean(style.SingleLine);
        store.Value(keys.comment_string, "").SetAsString(style.CommentString);
        store.Value(keys.first_line, "").SetAsString(style.FirstLine);
        store.Value(keys.last_line, "").SetAsString(style.LastLine);
    }
}

}  // namespace quotary
