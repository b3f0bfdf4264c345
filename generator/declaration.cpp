#include "generator/declaration.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/conversions.h"
#include "runtime/text.h"

namespace quotary {

std::size_t FindQuoteOrTab(std::string_view line, std::size_t pos) {
    const char* const begin = line.data();
    const char* p = begin + pos;
    const char* const end = begin + line.size();
#if defined(__SSE2__)
    // Sixteen bytes per step: this scan is where a large input spends its time.
    const __m128i quote = _mm_set1_epi8(kQuote);
    const __m128i tab = _mm_set1_epi8('\t');
    auto hits_at = [&](const char* at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, tab))));
    };
    if (line.size() >= 16) {
        for (; end - p >= 16; p += 16) {
            if (const unsigned mask = hits_at(p)) {
                return static_cast<std::size_t>(p - begin) + __builtin_ctz(mask);
            }
        }
        // The last few bytes: one more load that overlaps what was checked,
        // instead of a byte loop.
        if (p != end) {
            const char* const last = end - 16;
            if (const unsigned mask = hits_at(last) >> (p - last)) {
                return static_cast<std::size_t>(p - begin) + __builtin_ctz(mask);
            }
        }
        return line.size();
    }
#endif
    while (p != end && *p != kQuote && *p != '\t') {
        ++p;
    }
    return static_cast<std::size_t>(p - begin);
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

int PrefixOffsetOf(std::string_view text) { return StrToIntDef(text, 0); }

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
