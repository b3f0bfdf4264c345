/*
 * Builds the list of comment styles from the numbered keys of one settings section.
 * ReadCommentStyles starts with the built-in style, then asks CommentStyleKeysOf for each slot's
 * key names and appends the slots that have a name.
 */
#include "settings/comment_styles_reader.h"

#include "runtime/conversions.h"

namespace quotary {

CommentStyleKeys CommentStyleKeysOf(int slot) {
    const std::string n = IntToStr(slot);
    return {"CSName" + n, "CSSingleLine" + n, "CSCommentString" + n, "CSFirstLine" + n,
            "CSLastLine" + n};
}

TCommentStyles ReadCommentStyles(TIniMaster& store) {
    TCommentStyles styles{NoCommentStyle()};
    store.SetCurrentSection(kCommentStylesSection);
    for (int slot = 1; slot <= kCommentStyleSlots; ++slot) {
        const CommentStyleKeys keys = CommentStyleKeysOf(slot);
        std::string name = store.Value(keys.name, "").AsString();
        if (name.empty()) {
            continue;
        }
        // This reference holds only until the next emplace_back, which may move the entries, so
        // each round takes a new one.
        TCommentStyle& style = styles.emplace_back();
        style.Name = std::move(name);
        style.SingleLine = store.Value(keys.single_line, true).AsBoolean();
        style.CommentString = store.Value(keys.comment_string, "").AsString();
        style.FirstLine = store.Value(keys.first_line, "").AsString();
        style.LastLine = store.Value(keys.last_line, "").AsString();
    }
    return styles;
}

}  // namespace quotary
