/*
 * Turns a form, a set of templates that go around a text, into a Pascal declaration of that text.
 * The templates are first expanded with the identifier and the line count, then written around the
 * text's literals through the declaration guard. Form numbers run on from the built-in ones, so
 * one number selects either kind. Expansion does not report a bad template, so a form has to be
 * checked before it gets here.
 */
#include "generator/build_form.h"

#include "generator/declaration_guard.h"

namespace quotary {

namespace {

// The templates of a form, in the order they are written.
std::vector<const std::string*> TemplatesOf(const TBuildForm& form) {
    return {&form.Before, &form.LineBefore, &form.LineAfter, &form.Between, &form.After};
}

bool HoldsPlaceholder(const TBuildForm& form, std::string_view letters) {
    for (const std::string* text : TemplatesOf(form)) {
        // Steps over both characters of a pair, so the second percent sign of "%%" never starts a
        // placeholder: "%%s" does not count as using the identifier. A lone percent sign at the
        // end is ignored.
        for (std::size_t at = text->find('%'); at != std::string::npos && at + 1 < text->size();
             at = text->find('%', at + 2)) {
            if (letters.find((*text)[at + 1]) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

// A template with its placeholders in place, cut at its line breaks. A
// percent sign before anything else stays as it is: a form is checked
// before it is used.
std::vector<std::string> Expanded(std::string_view text, std::string_view identifier,
                                  std::size_t line_count) {
    // Starts with one empty line, so even an empty template gives one line and lines.back() is
    // valid from the first character.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string& line = lines.back();
        // After the last character next is NUL, which is not among the placeholder letters, so a
        // trailing percent sign is copied as it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '%' || std::string_view("schn%").find(next) == std::string_view::npos) {
            line.push_back(text[i]);
            continue;
        }
        ++i;
        switch (next) {
            case 's':
                line.append(identifier);
                break;
            case 'c':
                line.append(std::to_string(line_count));
                break;
            case 'h':
                // Highest index of a zero-based array: 3 lines give 2. The signed cast makes an
                // empty text give -1 instead of a huge unsigned number.
                line.append(std::to_string(static_cast<long long>(line_count) - 1));
                break;
            case 'n':
                // This may reallocate the vector and leave the reference line dangling; it is not
                // used again before the next pass binds it anew.
                lines.emplace_back();
                break;
            default:
                line.push_back('%');
                break;
        }
    }
    return lines;
}

// A template of a line's own: its line breaks would cut the line apart, so
// a checked form has none there.
std::string ExpandedInLine(std::string_view text, std::string_view identifier,
                           std::size_t line_count) {
    std::string joined;
    for (const std::string& line : Expanded(text, identifier, line_count)) {
        joined += line;
    }
    return joined;
}

}  // namespace

const TBuildForms& ReadyMadeForms() {
    static const TBuildForms forms = {
        {"TStrings, Add per line", true, "", "%s.Add(", ");", "", ""},
        {"TStringBuilder, AppendLine", true, "", "%s.AppendLine(", ");", "", ""},
        {"Array of strings", true, "const %s: array[0..%h] of string = (", "", "", ",", ");"},
        {"Resource string", false, "resourcestring%n  %s = ", "", "", "", ";"},
    };
    return forms;
}

bool UsesLineCount(const TBuildForm& form) {
    return HoldsPlaceholder(form, "ch");
}

bool UsesIdentifier(const TBuildForm& form) {
    return HoldsPlaceholder(form, "s");
}

ExpandedForm ExpandForm(const TBuildForm& form, std::string_view identifier,
                        std::size_t line_count) {
    ExpandedForm expanded;
    expanded.per_line = form.PerLine;
    expanded.before = Expanded(form.Before, identifier, line_count);
    expanded.after = Expanded(form.After, identifier, line_count);
    if (form.PerLine) {
        expanded.line_before = ExpandedInLine(form.LineBefore, identifier, line_count);
        expanded.line_after = ExpandedInLine(form.LineAfter, identifier, line_count);
        expanded.between = ExpandedInLine(form.Between, identifier, line_count);
    }
    return expanded;
}

OutputOptions OptionsForForm(const TBuildForm& form, const OutputOptions& options) {
    OutputOptions used = options;
    // Only the copy changes, so whoever compares the written text with the input must use these
    // options, not the caller's.
    if (form.PerLine) {
        used.literal = LiteralStyle::Classic;
    }
    return used;
}

LineList BuildDeclaration(const LineList& input, std::string_view identifier, int build_as,
                          const TBuildForms& forms, int prefix_offset,
                          const OutputOptions& options) {
    if (build_as < kBuildAsModeCount) {
        return BuildDeclaration(input, identifier, build_as, prefix_offset, options);
    }
    // kBuildAsModeCount itself means forms[0]; a number past the last form makes at() throw
    // std::out_of_range.
    const TBuildForm& form = forms.at(static_cast<std::size_t>(build_as - kBuildAsModeCount));
    const ExpandedForm expanded = ExpandForm(form, identifier, input.Count());
    LineList output;
    LineListReader whole_text(input);
    const LiteralPlan plan = PlanLiterals(OptionsForForm(form, options), whole_text);
    // A second reader, so that writing starts at the first line whatever the planning has read.
    LineListReader lines(input);
    LineListWriter writer(output);
    WriteGuarded(writer, GuardReach::Whole, [&](auto& guarded) {
        WriteFormDeclaration(lines, expanded, prefix_offset, guarded, plan);
    });
    return output;
}

}  // namespace quotary
