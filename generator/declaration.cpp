/*
 * Turns input lines into the lines of a Pascal string declaration, and holds the byte work that
 * goes with it: masks of bytes that need special treatment, UTF-8 decoding, and the # codes for
 * characters and bytes. BuildDeclaration is the path through the whole: it picks the texts around
 * the literals by mode, settles the literal plan over the input, then reads the input afresh and
 * writes it through a guarded writer. Nothing is kept between calls. Returned views point into a
 * buffer or text of the caller's, which must outlive them.
 */
#include "generator/declaration.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generator/declaration_guard.h"
#include "runtime/conversions.h"
#include "runtime/text.h"

namespace quotary {

// Bit i of the result stands for line[start + i]; bits past the line's end stay 0. Requires start
// <= line.size(), or the subtraction below wraps. Apostrophe, tab and byte 26 are marked whatever
// special_bytes says.
unsigned SpecialByteMask(std::string_view line, std::size_t start, unsigned special_bytes) {
    const std::size_t count = std::min<std::size_t>(16, line.size() - start);
#if defined(__SSE2__)
    const auto mask_at = [special_bytes](const char* at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(kQuote)),
                                                    _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t'))),
                                       _mm_cmpeq_epi8(chunk, _mm_set1_epi8(26)));
        if (special_bytes & kControlBytes) {
            // Unsigned: a byte is below 32 when the smaller of it and 31 is itself.
            const __m128i below_32 = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(31)), chunk);
            special = _mm_or_si128(_mm_or_si128(special, below_32),
                                   _mm_cmpeq_epi8(chunk, _mm_set1_epi8(127)));
        }
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        // The mask instruction collects each byte's top bit, which is set exactly for bytes from
        // 0x80 up, so the raw chunk needs no comparison.
        if (special_bytes & kHighBytes) {
            mask |= static_cast<unsigned>(_mm_movemask_epi8(chunk));
        }
        return mask;
    };
    if (count == 16) {
        return mask_at(line.data() + start);
    }
    // For a 20-byte line and start 10, count is 10: the load covers bytes 4 to 19, and the shift
    // by 6 drops bytes 4 to 9, so bit 0 is byte 10. With start at the line's end, the shift by 16
    // leaves 0.
    if (line.size() >= 16) {
        // The last few bytes of a long line: one load that ends at the line's
        // end, shifted past the bytes already seen.
        return mask_at(line.data() + line.size() - 16) >> (16 - count);
    }
#endif
    // With SSE2, lines under 16 bytes end up here, because a 16-byte load would read outside them.
    // The test must mark the same bytes as the vector code, or the result would depend on the
    // line's length.
    unsigned mask = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(line[start + i]);
        const bool special = c == static_cast<unsigned char>(kQuote) || c == '\t' || c == 26 ||
                             ((special_bytes & kControlBytes) && (c < 32 || c == 127)) ||
                             ((special_bytes & kHighBytes) && c >= 0x80);
        if (special) {
            mask |= 1u << i;
        }
    }
    return mask;
}

// Gives the same bits as SpecialByteMask with special_bytes 0, but spares the vector path the
// option tests. A change to the three basic bytes has to be made in both.
unsigned QuoteTabOr26Mask(std::string_view line, std::size_t start) {
#if defined(__SSE2__)
    const auto mask_at = [](const char* at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(kQuote)),
                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t'))),
                         _mm_cmpeq_epi8(chunk, _mm_set1_epi8(26)))));
    };
    const std::size_t count = std::min<std::size_t>(16, line.size() - start);
    if (count == 16) {
        return mask_at(line.data() + start);
    }
    if (line.size() >= 16) {
        return mask_at(line.data() + line.size() - 16) >> (16 - count);
    }
#endif
    return SpecialByteMask(line, start, 0);
}

// Returns the sequence's length, 2 to 4, or 0 when no valid multi-byte sequence starts there. An
// ASCII byte gives 0 too, so test for it first, as IsUtf8 does. `at` must lie inside the text.
// After a 0, `code` may hold a partial value.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code
    // points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms of
    // ASCII, so leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the loop, which would read past the end of a sequence cut short.
    if (bytes.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(i);
        if (c < low || c > high) {
            return 0;
        }
        // Only the second byte has a narrowed range, so it is widened again for the rest.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        code = (code << 6) | (c & 0x3Fu);
    }
    return length;
}

// An empty text passes. Since it steps by whole sequences, a stray continuation byte is met as a
// lead and refused.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = 0;
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
        } else if (const std::size_t length = Utf8SequenceAt(bytes, at, code); length > 0) {
            at += length;
        } else {
            return false;
        }
    }
    return true;
}

namespace {

// "#" and the decimal digits of `code`, at `out`; returns the position after.
char* WriteDecimalCode(std::uint32_t code, char* out) {
    // Ten digits hold the largest 32-bit value, 4294967295. They come out lowest first, so they
    // are copied backwards below; the do loop runs at least once, so code 0 gives "#0".
    char digits[10];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + code % 10);
        code /= 10;
    } while (code != 0);
    *out++ = '#';
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

// "#$" and the two hexadecimal digits of `byte`, with `zeros` "0"s between.
std::string_view HexCode(unsigned char byte, std::size_t zeros, std::array<char, 16>& buffer) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // `zeros` may be 0 to 2, as only two "0"s are laid down: for byte 0xE9, 0 overwrites them and
    // gives #$E9, 2 keeps them and gives #$00E9.
    buffer = {'#', '$', '0', '0'};
    buffer[2 + zeros] = kHex[byte >> 4];
    buffer[3 + zeros] = kHex[byte & 15];
    return std::string_view(buffer.data(), 4 + zeros);
}

}  // namespace

std::string_view CharacterCode(char32_t code, std::array<char, 16>& buffer) {
    char* end = buffer.data();
    // Four hexadecimal digits keep the character U+00E9, #$00E9, distinct from the single byte
    // #$E9 that ByteCode writes.
    if (code >= 0x80 && code <= 0xFF) {
        return HexCode(static_cast<unsigned char>(code), 2, buffer);
    }
    if (code > 0xFFFF) {
        // A surrogate pair: U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten
        // 0xDE00, written #55357#56832.
        const std::uint32_t above = static_cast<std::uint32_t>(code) - 0x10000;
        end = WriteDecimalCode(0xD800 + (above >> 10), end);
        end = WriteDecimalCode(0xDC00 + (above & 0x3FF), end);
    } else {
        end = WriteDecimalCode(static_cast<std::uint32_t>(code), end);
    }
    return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

std::string_view ByteCode(unsigned char byte, std::array<char, 16>& buffer) {
    return HexCode(byte, 0, buffer);
}

std::string_view NonAsciiCode(std::string_view sequence, char32_t code, StringKind strings,
                              std::array<char, 16>& buffer) {
    if (strings == StringKind::Utf16) {
        return CharacterCode(code, buffer);
    }
    // HexCode overwrites the whole buffer it is given, so each byte's code is made here and then
    // copied behind the others. Four bytes of four characters each fill `buffer` exactly; a longer
    // sequence would overrun it.
    std::array<char, 16> one;
    std::size_t size = 0;
    for (const char byte : sequence) {
        const std::string_view written = ByteCode(static_cast<unsigned char>(byte), one);
        std::copy(written.begin(), written.end(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(size));
        size += written.size();
    }
    return std::string_view(buffer.data(), size);
}

// Tabs are left out on purpose, as they have an option of their own. Byte 26 counts under every
// style, being below 32 in the first two cases.
bool NeedsCode(std::string_view line, EscapeStyle escape) {
    return std::any_of(line.begin(), line.end(), [escape](char c) {
        const auto byte = static_cast<unsigned char>(c);
        switch (escape) {
            case EscapeStyle::NonAscii:
                return (byte < 32 && byte != '\t') || byte >= 127;
            case EscapeStyle::Control:
                return (byte < 32 && byte != '\t') || byte == 127;
            default:
                return byte == 26;
        }
    });
}

std::size_t LongestApostropheRun(std::string_view line) {
    std::size_t longest = 0;
    for (std::size_t at = line.find(kQuote); at != std::string_view::npos;) {
        // A run that reaches the line's end gives npos, which the minimum turns into the line's
        // size; the next find then ends the loop.
        const std::size_t end = std::min(line.find_first_not_of(kQuote, at), line.size());
        longest = std::max(longest, end - at);
        at = line.find(kQuote, end);
    }
    return longest;
}

// The form keeps a view of the identifier, so its text must live as long as the form. Any mode
// outside the first three gives bare literals.
DeclarationForm DeclarationFormOf(int build_as_mode, std::string_view identifier) {
    switch (build_as_mode) {
        case bamValue:
            return {identifier, " := ", ";"};
        case bamConstant:
            return {identifier, " = ", ";"};
        case bamInitVar:
            return {identifier, " : String = ", ";"};
        default:
            return {"", "", ""};
    }
}

void AppendQuotedLine(std::string& out, std::string_view line) {
    StringLineWriter writer(out);
    WriteQuotedLine(writer, line);
}

std::string QuoteLine(std::string_view line) {
    std::string quoted;
    AppendQuotedLine(quoted, line);
    return quoted;
}

std::optional<int> ParsePrefixOffset(std::string_view text) {
    return TryStrToInt(text);
}

int PrefixOffsetOf(std::string_view text) {
    return ParsePrefixOffset(text).value_or(0);
}

namespace {

// How often the bytes that grow when quoted stand in a text.
struct GrowingBytes {
    std::size_t tabs = 0;
    std::size_t quotes = 0;
    std::size_t byte26 = 0;
};

GrowingBytes GrowingBytesIn(std::string_view text) {
    GrowingBytes count;
    std::size_t at = 0;
#if defined(__SSE2__)
    const auto ones = [](__m128i chunk, char byte) {
        return static_cast<std::size_t>(__builtin_popcount(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte))))));
    };
    // Stops with at most 15 bytes left, which the loop below counts one by one.
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        count.tabs += ones(chunk, '\t');
        count.quotes += ones(chunk, kQuote);
        count.byte26 += ones(chunk, 26);
    }
#endif
    for (; at < text.size(); ++at) {
        count.tabs += text[at] == '\t';
        count.quotes += text[at] == kQuote;
        count.byte26 += text[at] == 26;
    }
    return count;
}

}  // namespace

std::size_t DeclarationSizeHint(std::string_view text, std::size_t line_count,
                                const DeclarationForm& form, int prefix_offset,
                                const OutputOptions& options) {
    const GrowingBytes growing = GrowingBytesIn(text);
    // A negative offset counts as 0; it is clamped before the conversion, which would turn it into
    // a huge size. Every line is charged this column, since later literals stand under the first.
    const std::size_t column = static_cast<std::size_t>(std::max(prefix_offset, 0)) +
                               form.name_part.size() + form.assignment.size();
    const LineBreakTexts breaks = LineBreakTextsOf(options.line_break);
    // A tab as eight spaces, or as #9 between the quotes it closes and
    // opens again; an apostrophe doubled; byte 26 as #26 between quotes.
    const std::size_t tab_growth = options.tabs == TabStyle::Code ? 4 : kTabReplacement.size() - 1;
    // The growing byte itself is already in text.size(), so only the extra is added: byte 26
    // becomes '#26' with its quotes, five bytes for one, hence 4.
    const std::size_t text_bytes =
        text.size() + growing.tabs * tab_growth + growing.quotes + growing.byte26 * 4;
    // Each line: its indent, its quotes, what follows its literal and its break.
    const std::size_t per_line =
        column + 2 * sizeof(kQuote) +
        std::max(breaks.after_literal.size(), form.terminator.size() + kEmptyLiteral.size()) + 1;
    return text_bytes + line_count * per_line;
}

LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as_mode,
                          int prefix_offset, const OutputOptions& options) {
    const DeclarationForm form = DeclarationFormOf(build_as_mode, identifier);
    LineList output;
    // Quotes, continuations and indents add roughly this much per line.
    const std::size_t per_line = form.name_part.size() + form.assignment.size() + 16 +
                                 static_cast<std::size_t>(std::max(prefix_offset, 0));
    // Growing bytes are not counted here, unlike in DeclarationSizeHint, so a text full of tabs or
    // apostrophes can need more room than this.
    output.Reserve(input.Text().size() + input.Count() * per_line, input.Count());
    LineListReader whole_text(input);
    const LiteralPlan plan = PlanLiterals(options, whole_text);
    // Planning may have read the first reader to its end, so writing needs a new one that starts
    // at the first line.
    LineListReader lines(input);
    LineListWriter writer(output);
    // The lines must go to `guarded`, not to `writer` directly, or they would bypass the guard.
    // The parameter is auto because WriteGuarded decides the type of writer it passes.
    WriteGuarded(writer, GuardReach::Whole, [&](auto& guarded) {
        WriteDeclaration(lines, form, prefix_offset, guarded, plan);
    });
    return output;
}

}  // namespace quotary
