#pragma once
// The comment styles: section "CommentStyles" of the settings file, as read
// (the Options dialog writes it back through comment_styles_writer.h).

#include "generator/comment_style.h"
#include "inistore/ini_master.h"

namespace quotary {

// Slots 1 to 30; a slot without a name is left out.
inline constexpr int kCommentStyleSlots = 30;

// Entry 0 is the built-in "(none)"; then every named slot in slot order.
TCommentStyles ReadCommentStyles(TIniMaster& store);

}  // namespace quotary
