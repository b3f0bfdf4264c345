#include "tests/compile/pascal_program.h"

#include <algorithm>
#include <cctype>

#include "generator/declaration.h"

namespace quotary::testing {

namespace {

// Writes a string's bytes as hexadecimal digits, so that nothing between the
// string and the test (code pages, line ends) can change them. {$H+}: without
// it, String is a short string of at most 255 bytes in the objfpc mode. A
// RawByteString takes any string's bytes as they are.
constexpr std::string_view kProgramHead =
    "program QuotaryCompileCheck;\n"
    "{$H+}\n";
constexpr std::string_view kEmitBytes =
    "\n"
    "procedure QuotaryEmitBytes(Number: Integer; const Bytes: RawByteString);\n"
    "const\n"
    "  Digits: array[0..15] of Char = '0123456789abcdef';\n"
    "var\n"
    "  I: Integer;\n"
    "begin\n"
    "  Write(Number, ':');\n"
    "  for I := 1 to Length(Bytes) do\n"
    "    Write(Digits[Ord(Bytes[I]) shr 4], Digits[Ord(Bytes[I]) and 15]);\n"
    "  WriteLn;\n"
    "end;\n";
constexpr std::string_view kEmit =
    "\n"
    "procedure QuotaryEmit(Number: Integer; const Value: String);\n"
    "begin\n"
    "  QuotaryEmitBytes(Number, Value);\n"
    "end;\n";

// The same for strings of UTF-16 characters: their UTF-8 bytes.
constexpr std::string_view kUtf16Emit =
    "\n"
    "procedure QuotaryEmit(Number: Integer; const Value: String);\n"
    "begin\n"
    "  QuotaryEmitBytes(Number, UTF8Encode(Value));\n"
    "end;\n";

class SourceWriter {
public:
    void Text(std::string_view text) {
        source_.append(text);
        lines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    void Line(std::string_view text) {
        source_.append(text).push_back('\n');
        ++lines_;
    }
    void Lines(const LineList& lines) {
        for (std::string_view line : lines) {
            Line(line);
        }
    }
    std::size_t LinesWritten() const { return lines_; }
    std::string& Source() { return source_; }

private:
    std::string source_;
    std::size_t lines_ = 0;
};

std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The canary after every declaration's value: a declaration that smuggles a
// compiler directive out of its strings and comments, {$DEFINE EVIL} here,
// makes its own procedure and every later one write "EVIL <number>", which
// no value line looks like.
constexpr std::string_view kCanary = "EVIL ";

// The lines of a list or an array joined, each followed by LF, into the
// string that is written.
constexpr std::string_view kJoined = "QuotaryJoined";

// A resource string is declared where only the program's own declarations
// stand, before the procedure that writes it.
void WriteGlobals(SourceWriter& out, const PascalDeclaration& declaration) {
    if (declaration.form == kResourceString) {
        out.Line("");
        out.Lines(declaration.lines);
    }
}

// The statements that run a list's or builder's lines and join them.
void WriteListStatements(SourceWriter& out, const PascalDeclaration& declaration,
                         const std::string& type) {
    const std::string& id = declaration.identifier;
    const bool list = declaration.form == kAddPerLine;
    out.Line("  " + id + " := " + type + ".Create;");
    out.Lines(declaration.lines);
    if (list) {
        out.Line("  " + std::string(kJoined) + " := '';");
        out.Line("  for I := 0 to " + id + ".Count - 1 do");
        out.Line("    " + std::string(kJoined) + " := " + std::string(kJoined) + " + " + id +
                 "[I] + #10;");
    } else {
        // AppendLine ends each line with LineEnding, LF where these programs run.
        out.Line("  " + std::string(kJoined) + " := " + id + ".ToString;");
    }
    out.Line("  " + id + ".Free;");
}

// Each form where a programmer would put it: an assignment among the
// statements, a constant in a const section, an initialised variable in a var
// section, and the bare literals as an argument; a list's or a builder's
// lines among the statements, an array and a resource string as they declare
// themselves.
void WriteProcedure(SourceWriter& out, std::size_t number, const PascalDeclaration& declaration,
                    const CompilerSetup& setup) {
    const std::string n = std::to_string(number);
    const std::string emit = "  QuotaryEmit(" + n + ", " + declaration.identifier + ");";
    const std::string emit_joined = "  QuotaryEmit(" + n + ", " + std::string(kJoined) + ");";
    out.Line("");
    out.Line("procedure QuotaryCheck" + n + ";");
    switch (declaration.form) {
        case kAddPerLine:
        case kAppendLinePerLine: {
            // Where String is UTF-16, the builder of UTF-16 strings.
            const std::string type = declaration.form == kAddPerLine ? "TStringList"
                                     : setup.Utf16()                 ? "TUnicodeStringBuilder"
                                                                     : "TStringBuilder";
            out.Line("var");
            out.Line("  " + declaration.identifier + ": " + type + ";");
            out.Line("  " + std::string(kJoined) + ": String;");
            out.Line("  I: Integer;");
            out.Line("begin");
            WriteListStatements(out, declaration, type);
            out.Line(emit_joined);
            break;
        }
        case kArrayOfStrings:
            out.Lines(declaration.lines);
            out.Line("var");
            out.Line("  " + std::string(kJoined) + ": String;");
            out.Line("  I: Integer;");
            out.Line("begin");
            out.Line("  " + std::string(kJoined) + " := '';");
            out.Line("  for I := Low(" + declaration.identifier + ") to High(" +
                     declaration.identifier + ") do");
            out.Line("    " + std::string(kJoined) + " := " + std::string(kJoined) + " + " +
                     declaration.identifier + "[I] + #10;");
            out.Line(emit_joined);
            break;
        case kResourceString:
            out.Line("begin");
            out.Line(emit);
            break;
        case kSelection: {
            out.Lines(declaration.context);
            out.Lines(declaration.lines);
            const auto begin =
                std::find_if(declaration.context.begin(), declaration.context.end(),
                             [](std::string_view line) { return Trimmed(line) == "begin"; });
            if (begin == declaration.context.end()) {
                out.Line("begin");
            }
            out.Line(emit);
            break;
        }
        case bamValue:
            out.Line("var");
            out.Line("  " + declaration.identifier + ": String;");
            out.Line("begin");
            out.Lines(declaration.lines);
            out.Line(emit);
            break;
        case bamConstant:
        case bamInitVar:
            out.Line(declaration.form == bamConstant ? "const" : "var");
            out.Lines(declaration.lines);
            out.Line("begin");
            out.Line(emit);
            break;
        default:
            out.Line("begin");
            out.Line("  QuotaryEmit(" + n + ",");
            out.Lines(declaration.lines);
            out.Line("  );");
            break;
    }
    out.Line("{$IFDEF EVIL}");
    out.Line("  WriteLn('" + std::string(kCanary) + "', " + n + ");");
    out.Line("{$ENDIF}");
    out.Line("end;");
}

}  // namespace

PascalProgram::PascalProgram(const std::vector<const PascalDeclaration*>& declarations,
                             const CompilerSetup& setup) {
    SourceWriter out;
    out.Text(kProgramHead);
    if (!setup.directives.empty()) {
        out.Line(setup.directives);
    }
    // Where String is an AnsiString, the widestring manager that programs of
    // UTF-8 strings on Unix use, first so that it is in place before the
    // others start: a value must not depend on it. And the list and the
    // builder of the per-line forms.
    std::string units;
    if (!setup.Utf16()) {
        units = "cwstring";
    }
    if (std::any_of(declarations.begin(), declarations.end(), [](const PascalDeclaration* d) {
            return d->form == kAddPerLine || d->form == kAppendLinePerLine;
        })) {
        units += units.empty() ? "Classes, SysUtils" : ", Classes, SysUtils";
    }
    if (!units.empty()) {
        out.Line("uses " + units + ";");
    }
    out.Text(kEmitBytes);
    out.Text(setup.Utf16() ? kUtf16Emit : kEmit);
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const std::size_t first = out.LinesWritten() + 1;
        WriteGlobals(out, *declarations[i]);
        WriteProcedure(out, i, *declarations[i], setup);
        spans_.emplace_back(first, out.LinesWritten());
    }
    out.Line("");
    out.Line("begin");
    // A wide character that reaches a String only as the program runs takes
    // the code page that the locale names; where strings hold UTF-8, that is
    // UTF-8, whatever the locale the test runs in.
    if (!setup.Utf16() &&
        std::any_of(declarations.begin(), declarations.end(),
                    [](const PascalDeclaration* d) { return d->form == kSelection; })) {
        out.Line("  DefaultSystemCodePage := CP_UTF8;");
    }
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        out.Line("  QuotaryCheck" + std::to_string(i) + ";");
    }
    out.Line("end.");
    source_ = std::move(out.Source());
}

std::optional<std::size_t> PascalProgram::DeclarationAt(std::size_t source_line) const {
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        if (spans_[i].first <= source_line && source_line <= spans_[i].second) {
            return i;
        }
    }
    return std::nullopt;
}

std::map<std::size_t, std::string> ReadWrittenValues(std::string_view output) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    std::map<std::size_t, std::string> values;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        const std::string_view line = output.substr(0, end);
        output.remove_prefix(std::min(end + 1, output.size()));

        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos ||
            !std::all_of(line.begin(), line.begin() + colon,
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            continue;
        }
        const std::string_view hex = line.substr(colon + 1);
        std::string value;
        bool valid = hex.size() % 2 == 0;
        for (std::size_t i = 0; valid && i < hex.size(); i += 2) {
            const int high = digit(hex[i]), low = digit(hex[i + 1]);
            valid = high >= 0 && low >= 0;
            value.push_back(static_cast<char>(high * 16 + low));
        }
        if (valid) {
            values[std::stoul(std::string(line.substr(0, colon)))] = std::move(value);
        }
    }
    return values;
}

std::set<std::size_t> ReadCanaries(std::string_view output) {
    std::set<std::size_t> numbers;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        std::string_view line = output.substr(0, end);
        output.remove_prefix(std::min(end + 1, output.size()));
        if (!line.starts_with(kCanary)) {
            continue;
        }
        line.remove_prefix(kCanary.size());
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            })) {
            numbers.insert(std::stoul(std::string(line)));
        }
    }
    return numbers;
}

std::optional<std::size_t> FirstMessageLine(std::string_view messages) {
    // Messages look like "check.pas(12,3) Error: ..." or "check.pas(40) Fatal: ...".
    const std::size_t at = messages.find(".pas(");
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t line = 0;
    bool any = false;
    for (std::size_t i = at + 5;
         i < messages.size() && std::isdigit(static_cast<unsigned char>(messages[i])); ++i) {
        line = line * 10 + static_cast<std::size_t>(messages[i] - '0');
        any = true;
    }
    return any ? std::optional<std::size_t>(line) : std::nullopt;
}

}  // namespace quotary::testing
