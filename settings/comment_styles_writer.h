#pragma once
// The comment styles written back: section "CommentStyles" of the settings
// file, as the Options dialog leaves it.

#include "generator/comment_style.h"
#include "inistore/ini_master.h"

namespace quotary {

// Replaces slots 1 to 30 with `styles` (entry 0, the built-in "(none)", left
// out): style i goes into slot i with all five keys, and every key of the
// slots after the last is removed. Other keys of the section stay. In memory;
// the file is written when the store saves.
void WriteCommentStyles(TIniMaster& store, const TCommentStyles& styles);

}  // namespace quotary
