#pragma once
// A comment style: how the comment above a declaration looks.

#include <string>
#include <vector>

namespace quotary {

struct TCommentStyle {
    std::string Name;           // shown in the comment-style list
    bool SingleLine = true;     // true: built from CommentString; false: FirstLine and LastLine
    std::string CommentString;  // template; "%s" stands for the input text
    std::string FirstLine;      // taken literally, before the input text
    std::string LastLine;       // taken literally, after the input text

    bool operator==(const TCommentStyle&) const = default;
};

// Entry 0 of every style list: inserts nothing.
inline TCommentStyle NoCommentStyle() {
    return TCommentStyle{"(none)", true, "", "", ""};
}

using TCommentStyles = std::vector<TCommentStyle>;

}  // namespace quotary
