#include "generator/comment.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generator/comment_check.h"
#include "runtime/exceptions.h"
#include "runtime/format.h"
#include "runtime/line_splitter.h"
#include "runtime/line_writers.h"
#include "runtime/text.h"

namespace quotary {

std::string_view CommentInputText(const LineList& input) {
    return Trim(input.Text());
}

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr char kByte26 = '\x1A';

// What a file's bytes hold that the lines loaded from them do not hold as
// they are: line breaks that are no CR LF, NULs, and bytes 26, which a
// comment shows otherwise.
struct LineBreakCount {
    std::size_t lone = 0;  // lone CRs and lone LFs
    bool nul_or_26 = false;
};

LineBreakCount CountLineBreaks(std::string_view bytes) {
    LineBreakCount count;
    std::size_t crs = 0, lfs = 0, pairs = 0;
    std::size_t pos = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, each lane counting its own up to 255 steps;
    // a pair is a CR whose next byte is an LF.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    __m128i nul_or_26 = zero;
    const auto sum = [&zero](__m128i lanes) {
        const __m128i halves = _mm_sad_epu8(lanes, zero);
        return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
               static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    };
    while (pos + 17 <= bytes.size()) {
        __m128i cr_lanes = zero, lf_lanes = zero, pair_lanes = zero;
        for (int step = 0; step < 255 && pos + 17 <= bytes.size(); ++step, pos += 16) {
            const char* const at = bytes.data() + pos;
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
            const __m128i is_cr = _mm_cmpeq_epi8(chunk, cr);
            // A match is -1 in its lane: subtracting it counts it.
            cr_lanes = _mm_sub_epi8(cr_lanes, is_cr);
            lf_lanes = _mm_sub_epi8(lf_lanes, _mm_cmpeq_epi8(chunk, lf));
            pair_lanes = _mm_sub_epi8(pair_lanes, _mm_and_si128(is_cr, _mm_cmpeq_epi8(next, lf)));
            nul_or_26 = _mm_or_si128(nul_or_26,
                                     _mm_or_si128(_mm_cmpeq_epi8(chunk, zero),
                                                  _mm_cmpeq_epi8(chunk, _mm_set1_epi8(kByte26))));
        }
        crs += sum(cr_lanes);
        lfs += sum(lf_lanes);
        pairs += sum(pair_lanes);
    }
    count.nul_or_26 = _mm_movemask_epi8(nul_or_26) != 0;
#endif
    for (; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        crs += c == '\r';
        lfs += c == '\n';
        pairs += c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n';
        count.nul_or_26 = count.nul_or_26 || c == '\0' || c == kByte26;
    }
    count.lone = crs + lfs - 2 * pairs;
    return count;
}

}  // namespace

LoadedTextArgument::LoadedTextArgument(std::string_view file_bytes) {
    // Line breaks and NUL are white space too, so trimming the joined lines
    // keeps exactly the bytes from the first to the last that is none.
    const auto first = std::find_if_not(file_bytes.begin(), file_bytes.end(), IsWhiteSpace);
    const auto last = std::find_if_not(file_bytes.rbegin(), file_bytes.rend(), IsWhiteSpace);
    if (first == file_bytes.end()) {
        return;
    }
    bytes_ = file_bytes.substr(static_cast<std::size_t>(first - file_bytes.begin()),
                               static_cast<std::size_t>(last.base() - first));
    const LineBreakCount breaks = CountLineBreaks(bytes_);
    as_in_file_ = !breaks.nul_or_26;
    if (as_in_file_) {
        // Each lone CR or LF becomes a CR LF.
        size_ = bytes_.size() + breaks.lone;
        return;
    }
    FileLineSplitter lines(bytes_);
    std::size_t count = 0;
    for (std::string_view line; lines.Next(line); ++count) {
        size_ += line.size();
    }
    size_ += kLineBreak.size() * (count - 1);
}

void LoadedTextArgument::AppendPrefix(std::string& out, std::size_t count) const {
    FileLineSplitter lines(bytes_);
    std::string_view line;
    for (bool first = true; count > 0 && lines.Next(line); first = false) {
        if (!first) {
            const std::size_t take = std::min(count, kLineBreak.size());
            out.append(kLineBreak.substr(0, take));
            count -= take;
        }
        const std::size_t take = std::min(count, line.size());
        out.append(line.substr(0, take));
        count -= take;
    }
}

std::string CommentText(const FormatArgument& input_text, const TCommentStyle& style) {
    if (style.SingleLine) {
        return Format(style.CommentString, input_text);
    }
    std::string comment;
    comment.reserve(style.FirstLine.size() + input_text.Size() + style.LastLine.size() +
                    2 * kLineBreak.size());
    comment.append(style.FirstLine).append(kLineBreak);
    input_text.AppendPrefix(comment, input_text.Size());
    comment.append(kLineBreak).append(style.LastLine);
    return comment;
}

std::string CommentText(const LineList& input, const TCommentStyle& style) {
    return CommentText(StringArgument(CommentInputText(input)), style);
}

namespace {

// What every style that makes a comment at all holds: no delimiter, no white
// space, no "$".
constexpr std::string_view kPlainText = "Text";
// What breaks out of every kind of comment: a directive's "$", both closers
// and openers, and a line break.
constexpr std::string_view kBreakingText = "$ } *) { (*\r\nText";

constexpr std::string_view kByte26Shown = "^Z";

// Byte 26 ends the compiler's reading wherever it stands, a comment included;
// a comment is there to be read, so it shows the byte as "^Z".
std::string Shown(std::string text) {
    const std::size_t count =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), kByte26));
    if (count == 0) {
        return text;
    }
    std::string shown;
    shown.reserve(text.size() + count * (kByte26Shown.size() - 1));
    for (char c : text) {
        if (c == kByte26) {
            shown.append(kByte26Shown);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

std::size_t ShownSize(std::string_view text) {
    return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), kByte26)) *
                             (kByte26Shown.size() - 1);
}

std::string ShownComment(const FormatArgument& input_text, const TCommentStyle& style) {
    return Shown(CommentText(input_text, style));
}

// Cuts a style's comment down to what its delimiters hold: a framed text
// without its framing lines; a template's text without the opener its plain
// comment starts with and the closer that matches it at the end, and without
// the white space around.
void KeepTextBetweenDelimiters(std::string& comment, const TCommentStyle& style,
                               const CommentDelimiters& delimiters) {
    std::string_view inner = comment;
    if (!style.SingleLine) {
        inner.remove_prefix(ShownSize(style.FirstLine) + kLineBreak.size());
        inner.remove_suffix(ShownSize(style.LastLine) + kLineBreak.size());
    } else {
        inner = TrimLeft(inner);
        if (inner.starts_with(delimiters.open)) {
            inner.remove_prefix(delimiters.open.size());
        }
        inner = TrimRight(inner);
        if (!delimiters.close.empty() && inner.ends_with(delimiters.close)) {
            inner.remove_suffix(delimiters.close.size());
        }
    }
    inner = Trim(inner);
    // In place: the comment may hold a whole file's text.
    const auto start = static_cast<std::size_t>(inner.data() - comment.data());
    comment.erase(start + inner.size());
    comment.erase(0, start);
}

}  // namespace

Comment MakeComment(const FormatArgument& input_text, const TCommentStyle& style) {
    Comment comment{ShownComment(input_text, style)};
    const std::optional<std::string> fault = CommentFault(comment.text);
    if (!fault) {
        return comment;
    }
    const std::string plain = ShownComment(StringArgument(kPlainText), style);
    const std::optional<CommentDelimiters> delimiters =
        CommentFault(plain) ? std::nullopt : LeadingCommentDelimiters(plain);
    if (!delimiters) {
        throw EConvertError(*fault);
    }
    KeepTextBetweenDelimiters(comment.text, style, *delimiters);
    comment.as_line_comments = true;
    return comment;
}

Comment MakeComment(const LineList& input, const TCommentStyle& style) {
    return MakeComment(StringArgument(CommentInputText(input)), style);
}

std::optional<PiecedComment> PieceComment(const LoadedTextArgument& text,
                                          const TCommentStyle& style) {
    if (!text.AsInFile()) {
        return std::nullopt;
    }
    const std::string_view bytes = text.FileBytes();
    PiecedComment comment;
    // The style's own texts, shown as the comment shows them; a NUL in them
    // would end the comment's text.
    const auto add_own = [&comment](std::string_view own) {
        if (own.find('\0') != std::string_view::npos) {
            return false;
        }
        comment.Add(Shown(std::string(own)));
        return true;
    };
    if (style.SingleLine) {
        for (const FormatPiece& piece : FormatPieces(style.CommentString, text.Size())) {
            if (!piece.insertion) {
                if (!add_own(piece.literal)) {
                    return std::nullopt;
                }
                continue;
            }
            if (piece.take != text.Size()) {
                return std::nullopt;  // a part of the text only
            }
            if (!piece.left_align) {
                comment.Add(std::string(piece.padding, ' '));
            }
            comment.Add(bytes);
            if (piece.left_align) {
                comment.Add(std::string(piece.padding, ' '));
            }
        }
    } else {
        if (!add_own(style.FirstLine)) {
            return std::nullopt;
        }
        comment.Add(kLineBreak);
        comment.Add(bytes);
        comment.Add(kLineBreak);
        if (!add_own(style.LastLine)) {
            return std::nullopt;
        }
    }
    // The file's line breaks stand for CR LF here: no check tells them apart.
    if (CommentFault(comment.Pieces())) {
        return std::nullopt;
    }
    return comment;
}

StyleVerdict VerdictOf(const TCommentStyle& style) {
    std::string plain;
    try {
        plain = ShownComment(StringArgument(kPlainText), style);
    } catch (const EConvertError& error) {
        return {StyleReach::Faulty, error.what(), {}};
    }
    if (auto fault = CommentFault(plain)) {
        return {StyleReach::Faulty, std::move(*fault), {}};
    }
    const std::optional<CommentDelimiters> delimiters = LeadingCommentDelimiters(plain);
    if (!delimiters || !CommentFault(ShownComment(StringArgument(kBreakingText), style))) {
        return {StyleReach::EveryText, {}, {}};
    }
    return {StyleReach::SomeTexts, {}, delimiters->close};
}

LineList CommentLines(const Comment& comment) {
    LineList lines;
    LineListWriter writer(lines);
    WriteCommentLines(comment, writer);
    return lines;
}

LineList InsertComment(const LineList& declaration, const LineList& input,
                       const TCommentStyles& styles, std::size_t index, bool* as_line_comments) {
    if (as_line_comments != nullptr) {
        *as_line_comments = false;
    }
    if (index == 0) {
        return declaration;
    }
    // The comment's lines, then the declaration's lines unchanged: what
    // splitting the comment, a line break and the declaration's joined text
    // gives, without splitting the declaration again.
    const Comment comment = MakeComment(input, styles.at(index));
    if (as_line_comments != nullptr) {
        *as_line_comments = comment.as_line_comments;
    }
    LineList output = CommentLines(comment);
    output.AppendLines(declaration);
    return output;
}

}  // namespace quotary
