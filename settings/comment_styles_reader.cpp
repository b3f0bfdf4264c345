#include "settings/comment_styles_reader.h"

#include "runtime/conversions.h"

namespace quotary {

TCommentStyles ReadCommentStyles(TIniMaster& store) {
    TCommentStyles styles{NoCommentStyle()};
    store.SetCurrentSection("CommentStyles");
    for (int slot = 1; slot <= kCommentStyleSlots; ++slot) {
        const std::string n = IntToStr(slot);
        std::string name = store.Value("CSName" + n, "").AsString();
        if (name.empty()) {
            continue;
        }
        TCommentStyle& style = styles.emplace_back();
        style.Name = std::move(name);
        style.SingleLine = store.Value("CSSingleLine" + n, true).AsBoolean();
        style.CommentString = store.Value("CSCommentString" + n, "").AsString();
        style.FirstLine = store.Value("CSFirstLine" + n, "").AsString();
        style.LastLine = store.Value("CSLastLine" + n, "").AsString();
    }
    return styles;
}

}  // namespace quotary
