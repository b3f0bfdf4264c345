/*
 * Decides whether a user's form may be written into a program, and answers with the first fault
 * found as a message or with nothing. The templates are lexed first, in the order they are written
 * and once per comment rule, with bracket stacks passed from one template's reader to the next.
 * Only a form that passes goes on to the second stage, which builds declarations of sample texts
 * and reads them back. TextAsWritten supplies the text that the reading is compared with.
 */
#include "generator/build_form_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "generator/declaration_check.h"
#include "generator/declaration_guard.h"
#include "generator/declaration_reader.h"
#include "generator/pascal_lexer.h"
#include "runtime/text.h"

namespace quotary {
namespace {

// In these messages the first %s takes the template at fault, quoted; a second one takes the
// offending piece or what to write instead.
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
constexpr std::string_view kAmbiguousCaret =
    "The form would not compile alike everywhere: %s holds %s, which compilers read in two ways";
constexpr std::string_view kBacktick =
    "The form would not compile alike everywhere: %s holds a backtick, which opens a string "
    "where multi-line strings are on";
constexpr std::string_view kUnreadable = "The form writes what the way back cannot read: %s";
constexpr std::string_view kAnotherText =
    "The form writes a declaration that does not hold the text it was given";
// Counts bytes of the template, without the quotes and dots: 30 bytes are shown whole, 31 are
// shown as the first 30 and "...".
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
    // A view into the form's own string, kept so that an unclosed bracket can be reported with its
    // template; the form must outlive the stack.
    std::string_view in;
};

// One template's tokens under one comment rule: what the templates of a form
// may hold, one rule after another, in one place that names each fault. The
// placeholders stand for what they put there: a name, a number, a line
// break, a percent sign.
class TemplateReader {
public:
    // `line_breaks`: %n may stand in it; `ends_output`: nothing follows it,
    // so a "//" comment may run to its end.
    TemplateReader(std::string_view text, CommentRule rule, bool line_breaks, bool ends_output,
                   std::vector<OpenBracket>& brackets)
        : text_(text),
          lexer_(rule),
          line_breaks_(line_breaks),
          ends_output_(ends_output),
          brackets_(brackets) {}

    std::optional<std::string> Run() {
        const auto on = [this](const Token& token) { OnToken(token); };
        for (std::size_t pos = 0; pos < text_.size() && !fault_;) {
            const char c = text_[pos];
            if (c == '\r' || c == '\n') {
                fault_ = FormatMessage(kRawLineBreak, {Quoted(text_), "%n"});
            } else if (c == '%') {
                // A "%" at the very end gives a piece of one character, which Placeholder refuses;
                // stepping two past it then does no harm, as the fault ends the loop.
                Placeholder(text_.substr(pos, 2), on);
                pos += 2;
            } else {
                // The character at pos is none of the three searched for, so each run holds at
                // least one and the loop moves on.
                const std::size_t end = std::min(text_.find_first_of("%\r\n", pos), text_.size());
                lexer_.Feed(text_.substr(pos, end - pos), on);
                pos = end;
            }
        }
        if (fault_) {
            return fault_;
        }
        // Settling can still hand tokens to OnToken, so fault_ is looked at again before the mode
        // is judged.
        lexer_.Settle(on);
        if (!fault_) {
            switch (lexer_.CurrentMode()) {
                case PascalLexer::Mode::String:
                case PascalLexer::Mode::MultiLine:
                    fault_ = Fault(kOpenString);
                    break;
                case PascalLexer::Mode::Comment:
                    fault_ = Fault(kOpenComment);
                    break;
                case PascalLexer::Mode::LineComment:
                    if (!ends_output_) {
                        fault_ = Fault(kLineComment);
                    }
                    break;
                case PascalLexer::Mode::Code:
                    break;
            }
        }
        return fault_;
    }

private:
    // %s, %c, %h, %n or %%: the first three in code or in a "//" comment, to
    // which they add no line break; %n only where it may stand, in code or to
    // end a "//" comment.
    template <class OnToken>
    void Placeholder(std::string_view placeholder, const OnToken& on) {
        // The size is tested first, so a lone "%" never has its missing second character read.
        if (placeholder.size() < 2 ||
            std::string_view("schn%").find(placeholder[1]) == std::string_view::npos) {
            fault_ = FormatMessage(kUnknownPlaceholder,
                                   {Quoted(text_), Quoted(placeholder), kPlaceholders});
            return;
        }
        // Handled ahead of the mode check below, because a percent sign is plain text and may
        // stand inside a string or a block comment.
        if (placeholder[1] == '%') {
            lexer_.Feed("%", on);
            return;
        }
        if (placeholder[1] == 'n' && !line_breaks_) {
            fault_ = Fault(kLineBreakHere);
            return;
        }
        lexer_.Settle(on);
        const PascalLexer::Mode mode = lexer_.CurrentMode();
        if (mode != PascalLexer::Mode::Code && mode != PascalLexer::Mode::LineComment) {
            fault_ = FormatMessage(kPlaceholderInside, {Quoted(text_), Quoted(placeholder)});
            return;
        }
        lexer_.Feed(placeholder[1] == 'n' ? "\n" : placeholder[1] == 's' ? "N" : "1", on);
    }

    void OnToken(const Token& token) {
        // One Feed may deliver more tokens after a fault; ignoring them keeps the first fault as
        // the one reported.
        if (fault_) {
            return;
        }
        switch (token.kind) {
            case TokenKind::Directive:
                fault_ = FormatMessage(kDirective, {Quoted(text_)});
                break;
            case TokenKind::Byte26:
                fault_ = Fault(kByte26);
                break;
            case TokenKind::StrayCloser:
                fault_ = Fault(kStrayCloser);
                break;
            case TokenKind::AmbiguousCaret:
                fault_ = FormatMessage(kAmbiguousCaret,
                                       {Quoted(text_), Quoted(std::string{'^', token.byte})});
                break;
            case TokenKind::Backtick:
                fault_ = Fault(kBacktick);
                break;
            case TokenKind::Symbol:
                Bracket(token.byte);
                break;
            default:
                break;
        }
        if (fault_) {
            lexer_.Stop();
        }
    }

    void Bracket(char c) {
        if (c == '(' || c == '[') {
            brackets_.push_back({c == '(' ? ')' : ']', text_});
        } else if (c == ')' || c == ']') {
            // A closer must match the innermost open bracket: "(]" fails at the "]", although a
            // bracket is open.
            if (brackets_.empty() || brackets_.back().closer != c) {
                fault_ = Fault(kUnopenedBracket);
                return;
            }
            brackets_.pop_back();
        }
    }

    std::string Fault(std::string_view message) const {
        return FormatMessage(message, {Quoted(text_)});
    }

    std::string_view text_;
    PascalLexer lexer_;
    bool line_breaks_;
    bool ends_output_;
    // The caller's stack, which outlives this reader: a "(" left by Before is still there when
    // After's reader meets the ")".
    std::vector<OpenBracket>& brackets_;
    std::optional<std::string> fault_;
};

std::optional<std::string> Unclosed(const std::vector<OpenBracket>& brackets) {
    if (brackets.empty()) {
        return std::nullopt;
    }
    // Names the template of the innermost bracket still open, which need not be the last template
    // read.
    return FormatMessage(kUnclosedBracket, {Quoted(brackets.back().in)});
}

// The templates one by one, in the order they are written, under one rule.
// Before opens what After closes; a line's texts and the text between two
// lines pair their own brackets.
std::optional<std::string> TemplateFaultUnder(const TBuildForm& form, CommentRule rule) {
    // Holds what Before leaves open until After is read. A line's texts get stacks of their own,
    // since they are written once per line: a ")" in LineAfter would otherwise close Before's
    // bracket again on every line.
    std::vector<OpenBracket> outer;
    if (auto fault = TemplateReader(form.Before, rule, true, false, outer).Run()) {
        return fault;
    }
    if (form.PerLine) {
        std::vector<OpenBracket> line;
        // Both share one stack, so LineBefore "Add(" pairs with LineAfter ")".
        for (const std::string* text : {&form.LineBefore, &form.LineAfter}) {
            if (auto fault = TemplateReader(*text, rule, false, false, line).Run()) {
                return fault;
            }
        }
        if (auto fault = Unclosed(line)) {
            return fault;
        }
        std::vector<OpenBracket> between;
        if (auto fault = TemplateReader(form.Between, rule, false, false, between).Run()) {
            return fault;
        }
        if (auto fault = Unclosed(between)) {
            return fault;
        }
    }
    if (auto fault = TemplateReader(form.After, rule, true, true, outer).Run()) {
        return fault;
    }
    // Covers brackets that After opened itself as well as those left from Before.
    return Unclosed(outer);
}

// Under both comment rules; a fault that only one of them finds names it.
std::optional<std::string> TemplateFault(const TBuildForm& form) {
    // One slot for each entry of kCommentRules, in the same order; the two must keep the same
    // size.
    std::optional<std::string> faults[2];
    for (std::size_t i = 0; i < std::size(kCommentRules); ++i) {
        faults[i] = TemplateFaultUnder(form, kCommentRules[i]);
    }
    if (faults[0]) {
        // When both rules find a fault, the first rule's message stands alone, even if the second
        // differs.
        return faults[1] ? faults[0] : *faults[0] + std::string(OnlyUnderRule(kCommentRules[0]));
    }
    if (faults[1]) {
        return *faults[1] + std::string(OnlyUnderRule(kCommentRules[1]));
    }
    return std::nullopt;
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
    // Built on the first call and shared by later ones.
    static const std::vector<OutputOptions> options = SampleOptions();
    const TBuildForms forms{form};
    for (const LineList& text : SampleTexts()) {
        for (const OutputOptions& option : options) {
            LineList declaration;
            try {
                // The first index after the built-in forms picks forms[0], the form under check.
                declaration =
                    BuildDeclaration(text, "MyString", kBuildAsModeCount, forms, 2, option);
            } catch (const EUnsafeDeclaration& error) {
                // The guard's message goes to the user as it is, while a reading error is wrapped
                // in kUnreadable below; hence two separate try blocks.
                return error.what();
            }
            try {
                // The comparison is not with the input itself, as writing drops trailing blanks
                // and may change tabs. OptionsForForm gives the options the form really writes
                // with.
                if (DeclarationText(declaration.Text(), option.strings) !=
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
    // Goes first because its messages point at the template to mend, where the second stage sees
    // only the finished declaration.
    if (auto fault = TemplateFault(form)) {
        return fault;
    }
    return ReadingFault(form);
}

std::string TextAsWritten(const LineList& text, const OutputOptions& options, bool per_line) {
    // The lines "a " and "b" give "a\nb\n" when joined is true and "ab\n" when it is not. Per
    // line, the line break option has no say.
    const bool joined = per_line || options.line_break != LineBreakStyle::None;
    std::string out;
    for (std::string_view line : text) {
        // Trimming comes before the tabs are replaced, so a trailing tab vanishes while one inside
        // the line becomes eight spaces, whatever its column.
        for (char c : TrimTrailingBlanks(line)) {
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
    // The run-together text is one line and gets its single LF here, even when there are no lines
    // at all; with joined true, no lines give an empty text.
    if (!joined) {
        out.push_back('\n');
    }
    return out;
}

}  // namespace quotary
