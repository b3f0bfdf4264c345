#pragma once
// The comment styles: section "CommentStyles" of the settings file, its keys
// and their reading (the Options dialog writes them back through
// comment_styles_writer.h).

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

}  // namespace quotary
