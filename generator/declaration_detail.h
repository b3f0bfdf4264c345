#pragma once
// The bodies of the declaration builder's templates (generator/declaration.h
// shows their interface).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "generator/text_marks.h"
#include "runtime/text.h"

namespace quotary {

// The bytes among those of the line from `start` on that the writer must look
// at, at most sixteen of them: bit i stands for the byte at start + i. They
// are apostrophes, tabs, bytes 26 and those of the kinds `special_bytes`
// names (ByteKinds).
unsigned SpecialByteMask(std::string_view line, std::size_t start, unsigned special_bytes);
// The same for no special bytes beyond apostrophes, tabs and byte 26: the
// defaults' scan, which most lines take.
unsigned QuoteTabOr26Mask(std::string_view line, std::size_t start);

// The length of the well-formed UTF-8 sequence at `at` (2 to 4), its code
// point in `code`; 0 when the bytes there are no such sequence.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& code);
// Whether the bytes are UTF-8 throughout: only then does a program whose
// strings hold UTF-16 hold them as codes of their own.
bool IsUtf8(std::string_view bytes);

// The code of a character, "#" and its decimal code point; one above U+FFFF
// as its two UTF-16 surrogates ("#55357#56832"), which every compiler with
// UTF-16 strings reads. U+0080 to U+00FF take four hex digits ("#$00FC"):
// Free Pascal reads "#252" or "#$FC" among other characters as a byte of the
// source's code page, which in a UTF-8 source is no character at all.
std::string_view CharacterCode(char32_t code, std::array<char, 16>& buffer);
// "#$" and two hexadecimal digits: a byte that belongs to no UTF-8 sequence.
std::string_view ByteCode(unsigned char byte, std::array<char, 16>& buffer);
// The code of a character beyond ASCII as the program's strings read it: its
// UTF-8 bytes each as "#$" and two hexadecimal digits where they hold UTF-8
// ("#$C3#$BC"), its UTF-16 units where they hold UTF-16 (CharacterCode).
// `sequence` is its UTF-8 bytes, `code` its code point; for a byte that is no
// UTF-8, the byte and its number ("#$FF", "#$00FF").
std::string_view NonAsciiCode(std::string_view sequence, char32_t code, StringKind strings,
                              std::array<char, 16>& buffer);

// Whether a trimmed line holds a character that only a code can write.
bool NeedsCode(std::string_view line, EscapeStyle escape);
// The longest run of apostrophes in a line.
std::size_t LongestApostropheRun(std::string_view line);

// What ends a line that another follows: after its literal, and alone for
// an empty line, which has none.
struct LineBreakTexts {
    std::string_view after_literal;
    std::string_view bare;
};
constexpr LineBreakTexts LineBreakTextsOf(LineBreakStyle style) {
    switch (style) {
        case LineBreakStyle::Lf:
            return {"#10 +", "#10 +"};
        case LineBreakStyle::SLineBreak:
            return {" + sLineBreak +", "sLineBreak +"};
        case LineBreakStyle::LineEnding:
            return {" + LineEnding +", "LineEnding +"};
        case LineBreakStyle::None:
            // Nothing to add between the lines, but a bare "+" has no operand.
            return {" +", "'' +"};
        default:
            return {kContinuation, kContinuation};
    }
}

// The most bytes a line's quoted literal can take: every byte a tab.
constexpr std::size_t MaxQuotedSize(std::size_t line_size) {
    return kTabReplacement.size() * line_size + 2;
}

// The literal pieces of one line: quoted runs and codes glued together, the
// quotes opened before the first character inside them and closed before a
// code. With a longest literal the pieces are split into lines of their own.
template <LineWriter Writer>
class LiteralPieces {
public:
    LiteralPieces(Writer& out, int max_literal, std::size_t column)
        : out_(out),
          column_(column),
          most_(max_literal > 0 ? static_cast<std::size_t>(max_literal)
                                : std::numeric_limits<std::size_t>::max()),
          room_(most_) {}

    // Bytes that stand for one character each.
    void Text(std::string_view bytes) {
        while (!bytes.empty()) {
            MakeRoom();
            const std::size_t take = std::min(bytes.size(), room_);
            Open();
            out_.Append(bytes.substr(0, take));
            room_ -= take;
            bytes.remove_prefix(take);
        }
    }
    // One character written with several bytes inside the quotes: a doubled
    // apostrophe, a UTF-8 sequence. It is never split.
    void Character(std::string_view written) {
        MakeRoom();
        Open();
        out_.Append(written);
        --room_;
    }
    // One character as a code between quoted runs.
    void Code(std::string_view code) {
        MakeRoom();
        Close();
        out_.Append(code);
        --room_;
    }
    void Close() {
        if (quoted_) {
            out_.Append(std::string_view(&kQuote, 1));
            quoted_ = false;
        }
    }

private:
    void Open() {
        if (!quoted_) {
            out_.Append(std::string_view(&kQuote, 1));
            quoted_ = true;
        }
    }
    // A full piece ends its line; the next character starts the next piece,
    // under the first literal. Only a character that follows splits, so no
    // piece is ever empty.
    void MakeRoom() {
        if (room_ != 0) {
            return;
        }
        Close();
        out_.Append(" +");
        out_.EndLine();
        out_.BeginLine(column_ + MaxQuotedSize(most_) + 2);
        out_.Fill(column_, ' ');
        room_ = most_;
    }

    Writer& out_;
    const std::size_t column_;
    const std::size_t most_;
    std::size_t room_;
    bool quoted_ = false;
};

// Writes the character at `at`, one the scan stopped at, and returns how many
// bytes it took.
template <class Pieces>
std::size_t WriteSpecial(Pieces& pieces, std::string_view text, std::size_t at,
                         const OutputOptions& options) {
    std::array<char, 16> code_text;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == static_cast<unsigned char>(kQuote)) {
        pieces.Character(kDoubledQuote);
        return 1;
    }
    if (byte == '\t') {
        if (options.tabs == TabStyle::Code) {
            pieces.Code("#9");
        } else {
            pieces.Text(kTabReplacement);
        }
        return 1;
    }
    if (byte < 0x80) {
        // Byte 26 in every mode; the other control bytes when escaped.
        if (byte == 26 || options.escape != EscapeStyle::None) {
            pieces.Code(CharacterCode(byte, code_text));
        } else {
            pieces.Text(text.substr(at, 1));
        }
        return 1;
    }
    char32_t code = 0;
    const std::size_t length = Utf8SequenceAt(text, at, code);
    if (options.escape == EscapeStyle::NonAscii) {
        // A byte that is no UTF-8 stands for itself: that byte of UTF-8
        // strings, the character of its number in UTF-16 ones.
        pieces.Code(length == 0
                        ? NonAsciiCode(text.substr(at, 1), byte, options.strings, code_text)
                        : NonAsciiCode(text.substr(at, length), code, options.strings, code_text));
    } else {
        pieces.Character(text.substr(at, std::max<std::size_t>(length, 1)));
    }
    return std::max<std::size_t>(length, 1);
}

// The bytes a line's scan marks for the writer: these, and those of the
// kinds the options ask to be looked at.
inline constexpr std::string_view kQuoteTabOr26{"'\t\x1A", 3};
constexpr unsigned SpecialBytesOf(const OutputOptions& options) {
    unsigned kinds = 0;
    if (options.escape != EscapeStyle::None) {
        kinds |= kControlBytes;
    }
    // Splitting counts a UTF-8 sequence as one character.
    if (options.escape == EscapeStyle::NonAscii || options.max_literal > 0) {
        kinds |= kHighBytes;
    }
    return kinds;
}

// The first `count` bits of a chunk's mask, at most sixteen.
constexpr unsigned ChunkBits(std::size_t count) {
    return count >= 16 ? 0xFFFFu : (1u << count) - 1;
}

// The pieces of a line when nothing is split and only byte 26 and perhaps
// tabs are codes: one quoted run between codes, as fast as the scan. `marks`,
// when given, are the line's apostrophes, tabs and bytes 26 as its source
// found them (see ScannedLine); else the line is scanned here.
template <LineWriter Writer>
void WriteUnsplitPieces(Writer& out, std::string_view text, TabStyle tabs,
                        const std::uint16_t* marks = nullptr) {
    const std::string_view quote(&kQuote, 1);
    bool quoted = false;
    const auto quoted_run = [&](std::string_view bytes) {
        if (!quoted) {
            out.Append(quote);
            quoted = true;
        }
        out.Append(bytes);
    };
    // Sixteen bytes at a time; within them, one step per apostrophe, tab or
    // byte 26.
    std::size_t pos = 0;
    for (std::size_t chunk = 0; chunk < text.size(); chunk += 16) {
        unsigned mask = marks != nullptr ? marks[chunk / 16] & ChunkBits(text.size() - chunk)
                                         : QuoteTabOr26Mask(text, chunk);
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t special = chunk + static_cast<std::size_t>(__builtin_ctz(mask));
            if (special > pos) {
                quoted_run(text.substr(pos, special - pos));
            }
            const char c = text[special];
            if (c == kQuote) {
                quoted_run(kDoubledQuote);
            } else if (c == '\t' && tabs == TabStyle::Spaces) {
                quoted_run(kTabReplacement);
            } else {
                if (quoted) {
                    out.Append(quote);
                    quoted = false;
                }
                out.Append(c == '\t' ? std::string_view("#9") : std::string_view("#26"));
            }
            pos = special + 1;
        }
    }
    if (pos < text.size()) {
        quoted_run(text.substr(pos));
    }
    if (quoted) {
        out.Append(quote);
    }
}

// The pieces WriteUnsplitPieces writes, of a line with marks, straight into
// memory with room for them and sixteen bytes more: each step stores the
// sixteen bytes from where the line has got to, whatever they are, and keeps
// those before the next apostrophe, tab or byte 26, which it then writes as
// it must. Returns the end of what it wrote.
inline char* WriteMarkedPieces(char* at, const ScannedLine& line, TabStyle tabs) {
    const char* const bytes = line.trimmed.data();
    const std::size_t size = line.trimmed.size();
    const auto is_code = [tabs](char c) {
        return c == 26 || (c == '\t' && tabs == TabStyle::Code);
    };
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t word = pos / 16;
        const auto window =
            (std::uint32_t{line.marks[word]} | std::uint32_t{line.marks[word + 1]} << 16) >>
            (pos % 16);
        const unsigned mask = window & ChunkBits(size - pos);
        if (!quoted && !((mask & 1) != 0 && is_code(bytes[pos]))) {
            *at++ = kQuote;
            quoted = true;
        }
        std::memcpy(at, bytes + pos, 16);
        if (mask == 0) {
            const std::size_t step = std::min<std::size_t>(16, size - pos);
            at += step;
            pos += step;
            continue;
        }
        const auto plain = static_cast<std::size_t>(__builtin_ctz(mask));
        at += plain;
        pos += plain;
        const char c = bytes[pos++];
        if (!is_code(c)) {
            // A doubled apostrophe or a tab's spaces, chosen without a branch.
            static constexpr char kWritten[2][8] = {{kQuote, kQuote},
                                                    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}};
            const bool tab = c == '\t';
            std::memcpy(at, kWritten[tab], 8);
            at += tab ? kTabReplacement.size() : kDoubledQuote.size();
        } else {
            if (quoted) {
                *at++ = kQuote;
                quoted = false;
            }
            if (c == '\t') {
                std::memcpy(at, "#9", 2);
                at += 2;
            } else {
                std::memcpy(at, "#26", 3);
                at += 3;
            }
        }
    }
    if (quoted) {
        *at++ = kQuote;
    }
    return at;
}

// Whether options that split and escape change nothing in a line with
// marks: whether it holds no byte to look at but apostrophes, tabs and bytes
// 26, which are written as without them, and is no longer than the longest
// literal (a tab's spaces count as eight characters).
inline bool WrittenAsWithoutSplitsAndEscapes(const ScannedLine& line,
                                             const OutputOptions& options) {
    const std::string_view text = line.trimmed;
    std::size_t characters = text.size();
    for (std::size_t chunk = 0; chunk < text.size(); chunk += 16) {
        for (unsigned mask = line.marks[chunk / 16] & ChunkBits(text.size() - chunk); mask != 0;
             mask &= mask - 1) {
            const char c = text[chunk + static_cast<std::size_t>(__builtin_ctz(mask))];
            if (c == '\t') {
                characters += options.tabs == TabStyle::Spaces ? kTabReplacement.size() - 1 : 0;
            } else if (c != kQuote && c != 26) {
                return false;
            }
        }
    }
    return options.max_literal <= 0 || characters <= static_cast<std::size_t>(options.max_literal);
}

// Writes the pieces of a line that is not empty once trimmed.
template <LineWriter Writer>
void WriteLinePieces(Writer& out, const ScannedLine& line, const OutputOptions& options,
                     std::size_t column) {
    const std::string_view text = line.trimmed;
    const bool unsplit = options.max_literal <= 0 && options.escape == EscapeStyle::None;
    if constexpr (RoomyLineWriter<Writer>) {
        if (line.marks != nullptr && (unsplit || WrittenAsWithoutSplitsAndEscapes(line, options))) {
            if (char* const room = out.Room(MaxQuotedSize(text.size()) + 16)) {
                out.Commit(WriteMarkedPieces(room, line, options.tabs));
                return;
            }
        }
    }
    if (unsplit) {
        WriteUnsplitPieces(out, text, options.tabs, line.marks);
        return;
    }
    LiteralPieces<Writer> pieces(out, options.max_literal, column);
    const unsigned special_bytes = SpecialBytesOf(options);
    // Sixteen bytes at a time; within them, one step per byte to look at.
    std::size_t pos = 0;
    for (std::size_t chunk = 0; chunk < text.size(); chunk += 16) {
        unsigned mask = line.marks != nullptr
                            ? line.marks[chunk / 16] & ChunkBits(text.size() - chunk)
                            : SpecialByteMask(text, chunk, special_bytes);
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t special = chunk + static_cast<std::size_t>(__builtin_ctz(mask));
            if (special < pos) {
                continue;  // within a UTF-8 sequence already written
            }
            pieces.Text(text.substr(pos, special - pos));
            pos = special + WriteSpecial(pieces, text, special, options);
        }
    }
    pieces.Text(text.substr(pos));
    pieces.Close();
}

template <LineWriter Writer>
void WriteQuotedLine(Writer& out, std::string_view line) {
    // Trimming first means trailing tabs are removed, not expanded.
    const ScannedLine trimmed{TrimTrailingBlanks(line)};
    if (!trimmed.trimmed.empty()) {
        WriteLinePieces(out, trimmed, OutputOptions{}, 0);
    }
}

// A line inside a multi-line literal: as it is, tabs as the option says.
template <LineWriter Writer>
void WriteLineAsItIs(Writer& out, std::string_view text, TabStyle tabs) {
    if (tabs == TabStyle::Code) {
        out.Append(text);
        return;
    }
    for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
        out.Append(text.substr(0, tab));
        out.Append(kTabReplacement);
        text.remove_prefix(tab + 1);
    }
    out.Append(text);
}

// The next line, trimmed: as its source scanned it, or trimmed here. The
// marks are those MarkLines asked for.
template <LineSource Source>
bool NextTrimmed(Source& lines, ScannedLine& line) {
    if constexpr (ScanningLineSource<Source>) {
        return lines.Next(line);
    } else {
        std::string_view raw;
        if (!lines.Next(raw)) {
            return false;
        }
        line = ScannedLine{TrimTrailingBlanks(raw)};
        return true;
    }
}

// Asks a source that scans its lines to mark the bytes the writer looks at
// with these options; call before the first line.
template <LineSource Source>
void MarkLines(Source& lines, const OutputOptions& options) {
    if constexpr (ScanningLineSource<Source>) {
        lines.MarkBytes(kQuoteTabOr26, SpecialBytesOf(options));
    }
}

// The opening delimiter after the head, the lines under the first literal's
// column (an empty one left empty), the closing delimiter at that column.
template <LineSource Source, LineWriter Writer>
void WriteMultiLineLiteral(Source& lines, ScannedLine line, const DeclarationForm& form,
                           std::size_t prefix, const LiteralPlan& plan, Writer& out) {
    const std::size_t quotes = plan.multi_line_quotes;
    const std::size_t column = prefix + form.name_part.size() + form.assignment.size();
    out.BeginLine(column + quotes);
    out.Fill(prefix, ' ');
    out.Append(form.name_part);
    out.Append(form.assignment);
    out.Fill(quotes, kQuote);
    out.EndLine();
    BeginText(out, TextKind::MultiLineLines);
    do {
        const std::string_view text = line.trimmed;
        out.BeginLine(column + MaxQuotedSize(text.size()));
        if (!text.empty()) {
            out.Fill(column, ' ');
            WriteLineAsItIs(out, text, plan.options.tabs);
        }
        out.EndLine();
    } while (NextTrimmed(lines, line));
    EndText(out);
    out.BeginLine(column + quotes + form.terminator.size());
    out.Fill(column, ' ');
    out.Fill(quotes, kQuote);
    out.Append(form.terminator);
    out.EndLine();
}

template <LineSource Source>
LiteralPlan PlanLiterals(const OutputOptions& options, Source& text) {
    LiteralPlan plan{options};
    if (options.literal != LiteralStyle::MultiLine || options.line_break == LineBreakStyle::None) {
        return plan;
    }
    std::size_t longest = 0;
    for (std::string_view line; text.Next(line);) {
        const std::string_view trimmed = TrimTrailingBlanks(line);
        if (NeedsCode(trimmed, options.escape)) {
            return plan;
        }
        longest = std::max(longest, LongestApostropheRun(trimmed));
    }
    plan.multi_line_quotes = std::max<std::size_t>(3, longest + 1) | 1;
    return plan;
}

// Where nothing stands between the lines, the empty lines a text starts
// with, `line` the first of them. A text of nothing else is the empty string,
// written once, and gives false: "'' + ''" says no more, and a compiler in
// its Unicode modes fails on it in a resource string. Else they go as they
// always went, the first after the form's head, and `line` is the first line
// that is not empty.
template <LineSource Source, LineWriter Writer>
bool WriteLeadingEmptyLines(Source& lines, ScannedLine& line, const DeclarationForm& form,
                            std::size_t prefix, std::size_t column, Writer& out) {
    std::size_t empty_lines = 0;
    do {
        ++empty_lines;
        if (!NextTrimmed(lines, line)) {
            out.BeginLine(column + kEmptyLiteral.size() + form.terminator.size());
            out.Fill(prefix, ' ');
            out.Append(form.name_part);
            out.Append(form.assignment);
            out.Append(kEmptyLiteral);
            out.Append(form.terminator);
            out.EndLine();
            return false;
        }
    } while (line.trimmed.empty());
    const std::string_view bare = LineBreakTextsOf(LineBreakStyle::None).bare;
    for (std::size_t i = 0; i < empty_lines; ++i) {
        out.BeginLine(column + bare.size());
        if (i == 0) {
            out.Fill(prefix, ' ');
            out.Append(form.name_part);
            out.Append(form.assignment);
        } else {
            out.Fill(column, ' ');
        }
        out.Append(bare);
        out.EndLine();
    }
    return true;
}

template <LineSource Source, LineWriter Writer>
void WriteDeclaration(Source& lines, const DeclarationForm& form, int prefix_offset, Writer& out,
                      const LiteralPlan& plan) {
    MarkLines(lines, plan.options);
    ScannedLine line;
    if (!NextTrimmed(lines, line)) {
        return;
    }
    const std::size_t prefix = prefix_offset > 0 ? static_cast<std::size_t>(prefix_offset) : 0;
    if (plan.multi_line_quotes > 0) {
        WriteMultiLineLiteral(lines, line, form, prefix, plan, out);
        return;
    }
    const OutputOptions& options = plan.options;
    const LineBreakTexts breaks = LineBreakTextsOf(options.line_break);
    const std::size_t column = prefix + form.name_part.size() + form.assignment.size();
    std::size_t indent = prefix;
    bool first = true;
    if (options.line_break == LineBreakStyle::None && line.trimmed.empty()) {
        if (!WriteLeadingEmptyLines(lines, line, form, prefix, column, out)) {
            return;
        }
        first = false;
        indent = column;
    }
    for (;; first = false) {
        out.BeginLine(
            column + MaxQuotedSize(line.trimmed.size()) +
            std::max(form.terminator.size() + kEmptyLiteral.size(), breaks.after_literal.size()));
        out.Fill(indent, ' ');
        if (first) {
            out.Append(form.name_part);
            out.Append(form.assignment);
        }
        // Each line is done with before the next is asked for, so a source
        // may reuse its room. Whether a line is the last is known only then:
        // an empty line's literal waits until it is.
        const bool empty = line.trimmed.empty();
        if (!empty) {
            BeginText(out, TextKind::Literal);
            WriteLinePieces(out, line, options, column);
        }
        if (!NextTrimmed(lines, line)) {
            if (empty) {
                out.Append(kEmptyLiteral);
            } else {
                EndText(out);
            }
            out.Append(form.terminator);
            out.EndLine();
            return;
        }
        // A literal's continuation is the options', part of the piece of
        // text it follows.
        if (empty) {
            out.Append(breaks.bare);
        } else {
            out.Append(breaks.after_literal);
            EndText(out);
        }
        out.EndLine();
        // The following literals line up under the first one.
        indent = column;
    }
}

}  // namespace quotary
