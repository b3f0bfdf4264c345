#pragma once
// The settings file as the programs that never write it read it: the
// remembered options, the comment styles and the user's own build-as forms,
// kept to their ranges as the
// window keeps them.

#include <string>
#include <variant>

#include "generator/build_form.h"
#include "generator/comment_style.h"
#include "settings/remembered_options.h"

namespace quotary {

struct StoredSettings {
    RememberedOptions options;
    TCommentStyles styles;  // entry 0 is "(none)"
    TBuildForms forms;      // the user's own build-as forms
};

// Reads the file at `path` without ever writing it; a missing file, or an
// empty path, gives the default content. A file that cannot be used gives
// the message "<path>: <reason>".
std::variant<StoredSettings, std::string> ReadStoredSettings(const std::string& path);

}  // namespace quotary
