#pragma once
// The bodies of the declaration builder's templates (generator/declaration.h
// shows their interface).

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "runtime/text.h"

namespace quotary {

// The apostrophes and tabs among the bytes of the line from `start` on, at
// most sixteen of them: bit i stands for the byte at start + i.
unsigned QuoteOrTabMask(std::string_view line, std::size_t start);

// The most bytes a line's quoted literal can take: every byte a tab.
constexpr std::size_t MaxQuotedSize(std::size_t line_size) {
    return kTabReplacement.size() * line_size + 2;
}

template <LineWriter Writer>
void WriteQuotedLine(Writer& out, std::string_view line) {
    // Trimming first means trailing tabs are removed, not expanded.
    line = TrimRight(line);
    if (line.empty()) {
        return;
    }
    out.Append(std::string_view(&kQuote, 1));
    // Sixteen bytes at a time; within them, one step per apostrophe or tab.
    std::size_t pos = 0;
    for (std::size_t chunk = 0; chunk < line.size(); chunk += 16) {
        for (unsigned mask = QuoteOrTabMask(line, chunk); mask != 0; mask &= mask - 1) {
            const std::size_t special = chunk + static_cast<std::size_t>(__builtin_ctz(mask));
            out.Append(line.substr(pos, special - pos));
            if (line[special] == kQuote) {
                out.Append(kDoubledQuote);
            } else {
                out.Append(kTabReplacement);
            }
            pos = special + 1;
        }
    }
    out.Append(line.substr(pos));
    out.Append(std::string_view(&kQuote, 1));
}

template <LineSource Source, LineWriter Writer>
void WriteDeclaration(Source& lines, const DeclarationForm& form, int prefix_offset, Writer& out) {
    std::string_view line;
    if (!lines.Next(line)) {
        return;
    }
    std::size_t indent = prefix_offset > 0 ? static_cast<std::size_t>(prefix_offset) : 0;
    for (bool first = true;; first = false) {
        out.BeginLine(
            indent + form.name_part.size() + form.assignment.size() + MaxQuotedSize(line.size()) +
            std::max(form.terminator.size() + kEmptyLiteral.size(), kContinuation.size()));
        out.Fill(indent, ' ');
        if (first) {
            out.Append(form.name_part);
            out.Append(form.assignment);
        }
        // Each line is done with before the next is asked for, so a source
        // may reuse its room. Whether a line is the last is known only then:
        // an empty line's literal waits until it is.
        const bool empty = TrimRight(line).empty();
        if (!empty) {
            WriteQuotedLine(out, line);
        }
        if (!lines.Next(line)) {
            if (empty) {
                out.Append(kEmptyLiteral);
            }
            out.Append(form.terminator);
            out.EndLine();
            return;
        }
        out.Append(kContinuation);
        out.EndLine();
        if (first) {
            // The following literals line up under the first one.
            indent += form.name_part.size() + form.assignment.size();
        }
    }
}

}  // namespace quotary
