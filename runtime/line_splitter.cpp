/*
 * Finds line breaks and cuts views out of the caller's text, which must outlive both the splitter
 * and the lines. Each Next searches from pos_, hands out the bytes before the break and leaves
 * pos_ behind it. The two splitters differ in how they treat NUL, which FindLineBreak reports but
 * SkipLineBreak never passes.
 */
#include "runtime/line_splitter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quotary {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

// Moves past the line break at pos: one CR, then one LF, each if present.
std::size_t SkipLineBreak(std::string_view text, std::size_t pos) {
    if (pos < text.size() && text[pos] == '\r') {
        ++pos;
    }
    if (pos < text.size() && text[pos] == '\n') {
        ++pos;
    }
    return pos;
}

}  // namespace

std::size_t FindLineBreak(std::string_view text, std::size_t pos) {
    const char* const begin = text.data();
    const char* p = begin + pos;
    const char* const end = begin + text.size();
#if defined(__SSE2__)
    // Sixteen bytes per step: input files are the large texts.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    // Full chunks only, so that no load reads past the text; the byte loop below takes the rest.
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
                         _mm_cmpeq_epi8(chunk, nul));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return static_cast<std::size_t>(p - begin) + static_cast<unsigned>(__builtin_ctz(mask));
        }
        p += 16;
    }
#endif
    while (p != end && !IsLineBreak(*p)) {
        ++p;
    }
    return static_cast<std::size_t>(p - begin);
}

bool TextLineSplitter::Next(std::string_view& line) {
    // A NUL stays at pos_, so "a", NUL, "b" gives "a" and then false on each later call.
    if (pos_ >= text_.size() || text_[pos_] == '\0') {
        return false;
    }
    const std::size_t end = FindLineBreak(text_, pos_);
    line = text_.substr(pos_, end - pos_);
    pos_ = SkipLineBreak(text_, end);
    return true;
}

bool FileLineSplitter::Next(std::string_view& line) {
    if (pos_ >= bytes_.size()) {
        return false;
    }
    const std::size_t end = FindLineBreak(bytes_, pos_);
    line = bytes_.substr(pos_, end - pos_);
    pos_ = SkipLineBreak(bytes_, end);
    // Passes one NUL, whether it ended the line or follows its break: "a", NUL, NUL, "b" gives
    // "a", an empty line and "b".
    if (pos_ < bytes_.size() && bytes_[pos_] == '\0') {
        ++pos_;
    }
    return true;
}

}  // namespace quotary
