#pragma once
// What the Options dialog edits and what it shows besides.

#include <string>

#include "generator/build_form.h"
#include "generator/comment_style.h"
#include "generator/output_options.h"
#include "settings/remembered_options.h"

namespace quotary {

// What the Options dialog edits, and gives back after OK.
struct EditableOptions {
    OutputOptions output;
    TCommentStyles styles;   // the named styles, without the built-in "(none)"
    TBuildForms forms = {};  // the user's own build forms, named
    bool operator==(const EditableOptions&) const = default;
};

// What the Options dialog shows besides: the shape of its preview, as the
// window would generate it, and the settings file in use.
struct OptionsContext {
    std::string identifier = RememberedOptions{}.LastName;
    int build_as = RememberedOptions{}.BuildAs;  // 4 on: the given forms' own
    int prefix = RememberedOptions{}.PrefixOffset;
    std::string settings_path;  // empty: there is no settings file
    bool settings_kept = true;  // false: what OK sets lasts until the program ends
};

}  // namespace quotary
