#include "generator/comment_check.h"

#include <algorithm>

#include "runtime/text.h"

namespace quotary {
namespace {

constexpr std::string_view kEndsEarly =
    "The comment would not end where it should: the text holds %s";
constexpr std::string_view kNeverEnds = "The comment would not end: nothing closes its %s";
constexpr std::string_view kNoComment =
    "The comment style makes no comment: %s would stand in the code";
constexpr std::string_view kDirective =
    "The comment would be a compiler directive: it starts with %s";
constexpr std::size_t kMaxQuoted = 20;

constexpr CommentDelimiters kBraces{"{", "}"};
constexpr CommentDelimiters kParens{"(*", "*)"};
constexpr CommentDelimiters kLineComment{"//", ""};
constexpr std::string_view kLineBreak = "a line break";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The start of a stray text, up to its line's end and kMaxQuoted bytes.
std::string QuotedStray(std::string_view text) {
    const std::size_t end = std::min({text.find_first_of("\r\n"), text.size(), kMaxQuoted});
    return Quoted(text.substr(0, end));
}

// One way of reading comments: with or without nesting.
class CommentScanner {
public:
    CommentScanner(std::string_view text, bool nested) : text_(text), nested_(nested) {}

    // At the top level: white space, a comment, or a fault.
    std::optional<std::string> Run() {
        while (pos_ < text_.size()) {
            if (IsWhiteSpace(text_[pos_])) {
                ++pos_;
            } else if (At("{$") || At("(*$")) {
                return FormatMessage(kDirective, {Quoted(text_.substr(pos_, At("{$") ? 2 : 3))});
            } else if (At(kBraces.open)) {
                if (auto fault = SkipBlock(kBraces)) {
                    return fault;
                }
            } else if (At(kParens.open)) {
                if (auto fault = SkipBlock(kParens)) {
                    return fault;
                }
            } else if (At(kLineComment.open)) {
                pos_ = std::min(text_.find_first_of("\r\n", pos_), text_.size());
                ended_by_ = kLineBreak;
            } else if (ended_by_.empty()) {
                return FormatMessage(kNoComment, {QuotedStray(text_.substr(pos_))});
            } else {
                // The comment before ended where the text still went on.
                return FormatMessage(kEndsEarly, {ended_by_});
            }
        }
        return std::nullopt;
    }

private:
    // Past a comment that opens here; a fault when it never closes.
    std::optional<std::string> SkipBlock(const CommentDelimiters& delimiters) {
        pos_ += delimiters.open.size();
        int depth = 1;
        bool opened_again = false;
        // The next opener and closer at or after pos_, found by jumps over the
        // text between them: a comment may hold the whole input.
        std::size_t next_open = std::string_view::npos;
        std::size_t next_close = std::string_view::npos;
        for (;;) {
            if (nested_ && (next_open == std::string_view::npos || next_open < pos_)) {
                next_open = text_.find(delimiters.open, pos_);
            }
            if (next_close == std::string_view::npos || next_close < pos_) {
                next_close = text_.find(delimiters.close, pos_);
            }
            if (next_close == std::string_view::npos &&
                (!nested_ || next_open == std::string_view::npos)) {
                break;
            }
            if (nested_ && next_open < next_close) {
                ++depth;
                opened_again = true;
                pos_ = next_open + delimiters.open.size();
            } else {
                pos_ = next_close + delimiters.close.size();
                if (--depth == 0) {
                    ended_by_ = Quoted(delimiters.close);
                    return std::nullopt;
                }
            }
        }
        pos_ = text_.size();
        // Still open at the end: a nested opener in the text kept it open, or
        // nothing ever closed it.
        return opened_again ? FormatMessage(kEndsEarly, {Quoted(delimiters.open)})
                            : FormatMessage(kNeverEnds, {Quoted(delimiters.open)});
    }

    bool At(std::string_view token) const { return text_.substr(pos_).starts_with(token); }

    std::string_view text_;
    bool nested_;
    std::size_t pos_ = 0;
    // What ended the last comment, quoted for a message; empty before any.
    std::string ended_by_;
};

}  // namespace

std::optional<std::string> CommentFault(std::string_view comment) {
    if (auto fault = CommentScanner(comment, false).Run()) {
        return fault;
    }
    return CommentScanner(comment, true).Run();
}

std::optional<CommentDelimiters> LeadingCommentDelimiters(std::string_view text) {
    const std::string_view start = TrimLeft(text);
    for (const CommentDelimiters& delimiters : {kBraces, kParens, kLineComment}) {
        if (start.starts_with(delimiters.open)) {
            return delimiters;
        }
    }
    return std::nullopt;
}

}  // namespace quotary
