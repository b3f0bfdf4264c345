#include "generator/declaration.h"

#include <algorithm>

#include "runtime/conversions.h"
#include "runtime/text.h"

namespace quotary {

namespace {

constexpr char kQuote = '\'';
constexpr std::string_view kTabReplacement = "        ";

}  // namespace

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
    // Trimming first means trailing tabs are removed, not expanded.
    line = TrimRight(line);
    if (line.empty()) {
        return;
    }
    out.push_back(kQuote);
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != kQuote && c != '\t') {
            continue;
        }
        out.append(line.substr(run_start, i - run_start));
        if (c == kQuote) {
            out.append(2, kQuote);
        } else {
            out.append(kTabReplacement);
        }
        run_start = i + 1;
    }
    out.append(line.substr(run_start));
    out.push_back(kQuote);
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
    WriteDeclaration(input, form, prefix_offset, output);
    return output;
}

}  // namespace quotary
