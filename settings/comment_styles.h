#pragma once
// The comment styles: section "CommentStyles" of the settings file, its keys,
// their reading and, as the Options dialog leaves them, their writing.

#include <array>
#include <string>

#include "generator/comment_style.h"
#include "inistore/ini_master.h"

namespace quotary {

// Slots 1 to 30; a slot without a name is left out.
inline constexpr int kCommentStyleSlots = 30;
inline constexpr const char* kCommentStylesSection = "CommentStyles";

// The keys of one slot: each name followed by the slot's number ("CSName3").
struct CommentStyleKeys {
    std::string name;
    std::string single_line;
    std::string comment_string;
    std::string first_line;
    std::string last_line;

    std::array<const std::string*, 5> All() const {
        return {&name, &single_line, &comment_string, &first_line, &last_line};
    }
};
CommentStyleKeys CommentStyleKeysOf(int slot);

// Entry 0 is the built-in "(none)"; then every named slot in slot order.
TCommentStyles ReadCommentStyles(TIniMaster& store);

// Replaces slots 1 to 30 with `styles` (entry 0, the built-in "(none)", left
// out): style i goes into slot i with all five keys, and every key of the
// slots after the last is removed. Other keys of the section stay. In memory;
// the file is written when the store saves.
void WriteCommentStyles(TIniMaster& store, const TCommentStyles& styles);

}  // namespace quotary
