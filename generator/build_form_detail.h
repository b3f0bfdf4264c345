#pragma once
// The body of WriteFormDeclaration (generator/build_form.h shows its
// interface).

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "generator/text_marks.h"
#include "runtime/text.h"

namespace quotary {

// A line of a form's own at the prefix offset; an empty one stays empty.
template <LineWriter Writer>
void WriteFormLine(Writer& out, std::size_t prefix, std::string_view text) {
    out.BeginLine(prefix + text.size());
    if (!text.empty()) {
        out.Fill(prefix, ' ');
        out.Append(text);
    }
    out.EndLine();
}

// Each line's literal between the line texts; the first after Before's last
// line, the others under the first line text.
template <LineSource Source, LineWriter Writer>
void WriteLinesAsValues(Source& lines, const ExpandedForm& form, std::size_t prefix, Writer& out,
                        const OutputOptions& options) {
    std::string_view line;
    if (!lines.Next(line)) {
        return;
    }
    const std::string_view head = form.before.back();
    const std::string_view tail = form.after.front();
    const std::size_t line_column = prefix + head.size();
    const std::size_t column = line_column + form.line_before.size();
    std::size_t indent = prefix;
    for (bool first = true;; first = false) {
        out.BeginLine(column + MaxQuotedSize(line.size()) + form.line_after.size() +
                      std::max(form.between.size(), tail.size()));
        out.Fill(indent, ' ');
        if (first) {
            out.Append(head);
        }
        out.Append(form.line_before);
        // Each line is done with before the next is asked for, so a source
        // may reuse its room.
        const std::string_view text = TrimTrailingBlanks(line);
        if (text.empty()) {
            out.Append(kEmptyLiteral);
        } else {
            BeginText(out, TextKind::Literal);
            WriteLinePieces(out, ScannedLine{text}, options, column);
            EndText(out);
        }
        out.Append(form.line_after);
        const bool more = lines.Next(line);
        out.Append(more ? std::string_view(form.between) : tail);
        out.EndLine();
        if (!more) {
            return;
        }
        indent = line_column;
    }
}

template <LineSource Source, LineWriter Writer>
void WriteFormDeclaration(Source& lines, const ExpandedForm& form, int prefix_offset, Writer& out,
                          const LiteralPlan& plan) {
    const std::size_t prefix = prefix_offset > 0 ? static_cast<std::size_t>(prefix_offset) : 0;
    for (std::size_t i = 0; i + 1 < form.before.size(); ++i) {
        WriteFormLine(out, prefix, form.before[i]);
    }
    if (form.per_line) {
        WriteLinesAsValues(lines, form, prefix, out, plan.options);
    } else {
        const DeclarationForm expression{form.before.back(), "", form.after.front()};
        WriteDeclaration(lines, expression, prefix_offset, out, plan);
    }
    for (std::size_t i = 1; i < form.after.size(); ++i) {
        WriteFormLine(out, prefix, form.after[i]);
    }
}

}  // namespace quotary
