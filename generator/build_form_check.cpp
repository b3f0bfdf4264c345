#include "generator/build_form_check.h"

#include <array>
#include <vector>

#include "generator/declaration_reader.h"
#include "runtime/text.h"

namespace quotary {
namespace {

constexpr std::string_view kUnknownPlaceholder =
    "The form would not compile: %s holds %s, which stands for nothing (%s do)";
constexpr std::string_view kPlaceholders = "%s, %c, %h, %n and %%";
constexpr std::string_view kPlaceholderInside =
    "The form would not compile: %s puts %s inside a string or comment";
constexpr std::string_view kOpenString =
    "The form would not compile: %s opens a string and does not close it";
constexpr std::string_view kOpenComment =
    "The form would not compile: %s opens a comment and does not close it";
constexpr std::string_view kStrayCloser =
    "The form would not compile: %s closes a comment it did not open";
constexpr std::string_view kDirective = "The form would hold a compiler directive: %s starts one";
constexpr std::string_view kLineComment =
    "The form would not compile: %s comments out the rest of its line";
constexpr std::string_view kRawLineBreak =
    "The form would not compile: %s holds a line break, where %s starts a new line";
constexpr std::string_view kLineBreakHere =
    "The form would not compile: %s starts a new line, which only the texts before the first "
    "line and after the last may";
constexpr std::string_view kByte26 =
    "The form would not compile: %s holds byte 26, where the compiler stops reading";
constexpr std::string_view kUnopenedBracket =
    "The form would not compile: %s closes a bracket it did not open";
constexpr std::string_view kUnclosedBracket =
    "The form would not compile: %s opens a bracket that nothing closes";
constexpr std::string_view kUnreadable = "The form writes what the way back cannot read: %s";
constexpr std::string_view kAnotherText =
    "The form writes a declaration that does not hold the text it was given";
constexpr std::size_t kMaxQuoted = 30;

std::string Quoted(std::string_view text) {
    if (text.size() > kMaxQuoted) {
        return "\"" + std::string(text.substr(0, kMaxQuoted)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}

// A bracket opened and the template it stands in.
struct OpenBracket {
    char closer;
    std::string_view in;
};

// One template's tokens: what the templates of a form may hold, one rule
// after another, in one place that names each fault.
class TemplateScanner {
public:
    // `line_breaks`: %n may stand in it; `ends_output`: nothing follows it,
    // so a "//" comment may run to its end.
    TemplateScanner(std::string_view text, bool line_breaks, bool ends_output,
                    std::vector<OpenBracket>& brackets)
        : text_(text), line_breaks_(line_breaks), ends_output_(ends_output), brackets_(brackets) {}

    std::optional<std::string> Run() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            std::optional<std::string> fault;
            if (c == '%') {
                fault = Placeholder();
            } else if (c == '\x1A') {
                fault = Fault(kByte26);
            } else if (c == '\r' || c == '\n') {
                fault = FormatMessage(kRawLineBreak, {Quoted(text_), "%n"});
            } else if (c == '\'') {
                fault = Skip("'", kOpenString);
            } else if (At("{$") || At("(*$")) {
                fault = FormatMessage(kDirective, {Quoted(text_)});
            } else if (c == '{') {
                fault = Skip("}", kOpenComment);
            } else if (At("(*")) {
                fault = Skip("*)", kOpenComment);
            } else if (At("//")) {
                fault = LineComment();
            } else if (c == '}' || At("*)")) {
                fault = Fault(kStrayCloser);
            } else {
                fault = Bracket(c);
            }
            if (fault) {
                return fault;
            }
        }
        return std::nullopt;
    }

private:
    // %s, %c, %h, %n or %%, the line break only where it may stand.
    std::optional<std::string> Placeholder() {
        const std::string_view placeholder = text_.substr(pos_, 2);
        if (placeholder.size() < 2 ||
            std::string_view("schn%").find(placeholder[1]) == std::string_view::npos) {
            return FormatMessage(kUnknownPlaceholder,
                                 {Quoted(text_), Quoted(placeholder), kPlaceholders});
        }
        if (placeholder[1] == 'n' && !line_breaks_) {
            return Fault(kLineBreakHere);
        }
        pos_ += 2;
        return std::nullopt;
    }

    // Past a string or comment that opens here and closes at `closer`;
    // inside it a percent sign only as %%, since nothing of the text may
    // stand there.
    std::optional<std::string> Skip(std::string_view closer, std::string_view unclosed) {
        const std::size_t open = text_[pos_] == '(' ? 2 : 1;
        for (std::size_t at = pos_ + open; at < text_.size();) {
            if (text_.substr(at).starts_with(closer)) {
                // A doubled apostrophe stands for one, inside the string.
                if (closer == "'" && text_.substr(at + 1).starts_with("'")) {
                    at += 2;
                    continue;
                }
                pos_ = at + closer.size();
                return std::nullopt;
            }
            if (text_[at] == '%') {
                if (text_.substr(at, 2) != "%%") {
                    return FormatMessage(kPlaceholderInside,
                                         {Quoted(text_), Quoted(text_.substr(at, 2))});
                }
                ++at;
            }
            ++at;
        }
        return Fault(unclosed);
    }

    // "//" to the line break the template starts, or to the very end of the
    // declaration.
    std::optional<std::string> LineComment() {
        const std::size_t line_break = text_.find("%n", pos_);
        if (line_break == std::string_view::npos && !ends_output_) {
            return Fault(kLineComment);
        }
        pos_ = std::min(line_break, text_.size());
        return std::nullopt;
    }

    std::optional<std::string> Bracket(char c) {
        if (c == '(' || c == '[') {
            brackets_.push_back({c == '(' ? ')' : ']', text_});
        } else if (c == ')' || c == ']') {
            if (brackets_.empty() || brackets_.back().closer != c) {
                return Fault(kUnopenedBracket);
            }
            brackets_.pop_back();
        }
        ++pos_;
        return std::nullopt;
    }

    bool At(std::string_view token) const { return text_.substr(pos_).starts_with(token); }
    std::string Fault(std::string_view message) const {
        return FormatMessage(message, {Quoted(text_)});
    }

    std::string_view text_;
    bool line_breaks_;
    bool ends_output_;
    std::vector<OpenBracket>& brackets_;
    std::size_t pos_ = 0;
};

std::optional<std::string> Unclosed(const std::vector<OpenBracket>& brackets) {
    if (brackets.empty()) {
        return std::nullopt;
    }
    return FormatMessage(kUnclosedBracket, {Quoted(brackets.back().in)});
}

// The templates one by one, in the order they are written. Before opens
// what After closes; a line's texts and the text between two lines pair
// their own brackets.
std::optional<std::string> TemplateFault(const TBuildForm& form) {
    std::vector<OpenBracket> outer;
    if (auto fault = TemplateScanner(form.Before, true, false, outer).Run()) {
        return fault;
    }
    if (form.PerLine) {
        std::vector<OpenBracket> line;
        for (const std::string* text : {&form.LineBefore, &form.LineAfter}) {
            if (auto fault = TemplateScanner(*text, false, false, line).Run()) {
                return fault;
            }
        }
        if (auto fault = Unclosed(line)) {
            return fault;
        }
        std::vector<OpenBracket> between;
        if (auto fault = TemplateScanner(form.Between, false, false, between).Run()) {
            return fault;
        }
        if (auto fault = Unclosed(between)) {
            return fault;
        }
    }
    if (auto fault = TemplateScanner(form.After, true, true, outer).Run()) {
        return fault;
    }
    return Unclosed(outer);
}

// Texts that stand for every text: one line; an apostrophe, an empty line
// between others, a tab and trailing blanks; an empty last line; characters
// that the escaped output writes as codes, byte 26 among them.
const std::array<LineList, 4>& SampleTexts() {
    static const std::array<LineList, 4> texts = {
        LineList{"Text"},
        LineList{"It's here", "", "\tend  "},
        LineList{"a", ""},
        LineList{"\xC3\xBC \xE2\x82\xAC\x1A\x01", "x"},
    };
    return texts;
}

// Every value of every output option, one at a time, and literals split
// at every character.
std::vector<OutputOptions> SampleOptions() {
    std::vector<OutputOptions> all{OutputOptions{}};
    for (LineBreakStyle line_break : {LineBreakStyle::Lf, LineBreakStyle::SLineBreak,
                                      LineBreakStyle::LineEnding, LineBreakStyle::None}) {
        all.push_back({.line_break = line_break});
    }
    all.push_back({.tabs = TabStyle::Code});
    all.push_back({.max_literal = 1});
    all.push_back({.literal = LiteralStyle::MultiLine});
    all.push_back({.escape = EscapeStyle::Control});
    all.push_back({.escape = EscapeStyle::NonAscii});
    return all;
}

std::optional<std::string> ReadingFault(const TBuildForm& form) {
    static const std::vector<OutputOptions> options = SampleOptions();
    const TBuildForms forms{form};
    for (const LineList& text : SampleTexts()) {
        for (const OutputOptions& option : options) {
            const LineList declaration =
                BuildDeclaration(text, "MyString", kBuildAsModeCount, forms, 2, option);
            try {
                if (DeclarationText(declaration.Text()) !=
                    TextAsWritten(text, OptionsForForm(form, option), form.PerLine)) {
                    return std::string(kAnotherText);
                }
            } catch (const EDeclarationSyntax& error) {
                return FormatMessage(kUnreadable, {error.what()});
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FormFault(const TBuildForm& form) {
    if (auto fault = TemplateFault(form)) {
        return fault;
    }
    return ReadingFault(form);
}

std::string TextAsWritten(const LineList& text, const OutputOptions& options, bool per_line) {
    const bool joined = per_line || options.line_break != LineBreakStyle::None;
    std::string out;
    for (std::string_view line : text) {
        for (char c : TrimRight(line)) {
            if (c == '\t' && options.tabs == TabStyle::Spaces) {
                out.append(8, ' ');
            } else {
                out.push_back(c);
            }
        }
        if (joined) {
            out.push_back('\n');
        }
    }
    if (!joined) {
        out.push_back('\n');
    }
    return out;
}

}  // namespace quotary
