#include "generator/comment_check.h"

#include <algorithm>
#include <vector>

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

// A text made of pieces, read as if they were one: positions count from the
// start of the first piece.
class PiecedText {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    explicit PiecedText(std::span<const std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            if (!piece.empty()) {
                pieces_.push_back(piece);
                starts_.push_back(size_);
                size_ += piece.size();
            }
        }
    }

    std::size_t size() const { return size_; }
    char operator[](std::size_t pos) const {
        const std::size_t piece = PieceAt(pos);
        return pieces_[piece][pos - starts_[piece]];
    }
    bool At(std::size_t pos, std::string_view token) const {
        if (pos > size_ || token.size() > size_ - pos) {
            return false;
        }
        for (std::size_t i = 0; i < token.size(); ++i) {
            if ((*this)[pos + i] != token[i]) {
                return false;
            }
        }
        return true;
    }
    // The first place at or after `pos` where `token` starts, or npos.
    std::size_t Find(std::string_view token, std::size_t pos) const {
        if (pos >= size_) {
            return npos;
        }
        for (std::size_t piece = PieceAt(pos); piece < pieces_.size(); ++piece) {
            const std::size_t start = starts_[piece];
            const std::size_t end = start + pieces_[piece].size();
            const std::size_t inside = pieces_[piece].find(token, std::max(pos, start) - start);
            if (inside != npos) {
                return start + inside;
            }
            // One that starts near the piece's end and goes on in the next.
            for (std::size_t at = std::max(pos, end - std::min(end, token.size() - 1)); at < end;
                 ++at) {
                if (At(at, token)) {
                    return at;
                }
            }
        }
        return npos;
    }
    // The first place at or after `pos` that holds one of `bytes`, or npos.
    std::size_t FindFirstOf(std::string_view bytes, std::size_t pos) const {
        if (pos >= size_) {
            return npos;
        }
        for (std::size_t piece = PieceAt(pos); piece < pieces_.size(); ++piece) {
            const std::size_t start = starts_[piece];
            const std::size_t found =
                pieces_[piece].find_first_of(bytes, std::max(pos, start) - start);
            if (found != npos) {
                return start + found;
            }
        }
        return npos;
    }
    // Up to `count` bytes from `pos` on.
    std::string Substr(std::size_t pos, std::size_t count) const {
        std::string bytes;
        for (; pos < size_ && bytes.size() < count; ++pos) {
            bytes.push_back((*this)[pos]);
        }
        return bytes;
    }

private:
    std::size_t PieceAt(std::size_t pos) const {
        return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), pos) -
                                        starts_.begin()) -
               1;
    }

    std::vector<std::string_view> pieces_;
    std::vector<std::size_t> starts_;
    std::size_t size_ = 0;
};

// One way of reading comments: with or without nesting.
class CommentScanner {
public:
    CommentScanner(const PiecedText& text, bool nested) : text_(text), nested_(nested) {}

    // At the top level: white space, a comment, or a fault.
    std::optional<std::string> Run() {
        while (pos_ < text_.size()) {
            if (IsWhiteSpace(text_[pos_])) {
                ++pos_;
            } else if (At("{$") || At("(*$")) {
                return FormatMessage(kDirective, {Quoted(text_.Substr(pos_, At("{$") ? 2 : 3))});
            } else if (At(kBraces.open)) {
                if (auto fault = SkipBlock(kBraces)) {
                    return fault;
                }
            } else if (At(kParens.open)) {
                if (auto fault = SkipBlock(kParens)) {
                    return fault;
                }
            } else if (At(kLineComment.open)) {
                pos_ = std::min(text_.FindFirstOf("\r\n", pos_), text_.size());
                ended_by_ = kLineBreak;
            } else if (ended_by_.empty()) {
                return FormatMessage(kNoComment, {QuotedStray(text_.Substr(pos_, kMaxQuoted))});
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
        std::size_t next_open = PiecedText::npos;
        std::size_t next_close = PiecedText::npos;
        for (;;) {
            if (nested_ && (next_open == PiecedText::npos || next_open < pos_)) {
                next_open = text_.Find(delimiters.open, pos_);
            }
            if (next_close == PiecedText::npos || next_close < pos_) {
                next_close = text_.Find(delimiters.close, pos_);
            }
            if (next_close == PiecedText::npos && (!nested_ || next_open == PiecedText::npos)) {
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

    bool At(std::string_view token) const { return text_.At(pos_, token); }

    const PiecedText& text_;
    bool nested_;
    std::size_t pos_ = 0;
    // What ended the last comment, quoted for a message; empty before any.
    std::string ended_by_;
};

}  // namespace

std::optional<std::string> CommentFault(std::string_view comment) {
    return CommentFault(std::span<const std::string_view>(&comment, 1));
}

std::optional<std::string> CommentFault(std::span<const std::string_view> pieces) {
    const PiecedText text(pieces);
    if (auto fault = CommentScanner(text, false).Run()) {
        return fault;
    }
    return CommentScanner(text, true).Run();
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
