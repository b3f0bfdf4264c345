#include "generator/declaration.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/conversions.h"
#include "runtime/text.h"

namespace quotary {

unsigned QuoteOrTabMask(std::string_view line, std::size_t start) {
    const std::size_t count = std::min<std::size_t>(16, line.size() - start);
#if defined(__SSE2__)
    const auto mask_at = [](const char* at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(kQuote)),
                                           _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')))));
    };
    if (count == 16) {
        return mask_at(line.data() + start);
    }
    if (line.size() >= 16) {
        // The last few bytes of a long line: one load that ends at the line's
        // end, shifted past the bytes already seen.
        return mask_at(line.data() + line.size() - 16) >> (16 - count);
    }
#endif
    unsigned mask = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = line[start + i];
        if (c == kQuote || c == '\t') {
            mask |= 1u << i;
        }
    }
    return mask;
}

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

LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as_mode,
                          int prefix_offset) {
    const DeclarationForm form = DeclarationFormOf(build_as_mode, identifier);
    LineList output;
    // Quotes, continuations and indents add roughly this much per line.
    const std::size_t per_line = form.name_part.size() + form.assignment.size() + 16 +
                                 static_cast<std::size_t>(std::max(prefix_offset, 0));
    output.Reserve(input.Text().size() + input.Count() * per_line, input.Count());
    LineListReader lines(input);
    LineListWriter writer(output);
    WriteDeclaration(lines, form, prefix_offset, writer);
    return output;
}

}  // namespace quotary
