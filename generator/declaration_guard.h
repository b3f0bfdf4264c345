#pragma once
// The guard over every declaration we write: a line writer that passes the
// lines on to another and reads them as they go, under both comment rules
// (generator/pascal_lexer.h). It raises EUnsafeDeclaration, naming what
// failed, when a declaration would hold a compiler directive, byte 26, a
// comment or string left open, a closer that closes nothing, or a caret or
// backtick that compilers read otherwise; and when the user's text would not
// stand inside a string literal, or inside the comment a style made of it.
//
// What the name, a form, a style and the options write it reads byte by
// byte. The text's own bytes (generator/text_marks.h) it reads too when asked
// for the whole; otherwise it checks where each piece of text starts and
// takes the rest as the writers that quote it vouch for it, so that a huge
// text costs next to nothing more: a line's literal, from its first byte,
// which opens a quoted run or a code, to its last, which closes one or ends
// the continuation after it; a multi-line literal's lines and a comment's
// lines, whose ends the literal's delimiter and the comment check
// (generator/comment_check.h) settle. The tests read the whole.

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "generator/pascal_lexer.h"
#include "generator/text_marks.h"
#include "runtime/exceptions.h"
#include "runtime/line_contracts.h"
#include "runtime/line_writers.h"

namespace quotary {

// A declaration that would not keep its text a text; the message names why.
class EUnsafeDeclaration : public EConvertError {
public:
    using EConvertError::EConvertError;
};

enum class GuardReach : std::uint8_t {
    Frame,  // the text's bytes taken from the writers that make them
    Whole,  // every byte read
};

namespace guard_detail {

// What the guard refuses.
enum class Why : std::uint8_t {
    Directive,
    Byte26,
    StrayCloser,
    AmbiguousCaret,
    Backtick,
    UnclosedString,
    TextInCode,
    TextInString,
    TextInMultiLine,
    TextInComment,
    TextInLineComment,
    StringLeftOpen,
    MultiLineLeftOpen,
    CommentLeftOpen,
    LiteralCut,
};

struct Fault {
    Why why;
    char byte = 0;
    std::uint64_t at = 0;
};

// The message for the first fault found under either rule; the rule is named
// when the other rule finds none.
[[noreturn]] void Raise(const std::array<std::optional<Fault>, 2>& faults, std::size_t line,
                        std::string_view piece, std::uint64_t piece_at);

// Whether a token may stand inside a piece of text of that kind: in a
// literal, quoted runs, codes, and the continuation after them ("+", a line
// break, sLineBreak or LineEnding); in comment lines, comments. `piece` is the
// bytes read, from `piece_at` on, where the token was found.
bool AllowedInText(TextKind kind, const Token& token, std::string_view piece,
                   std::uint64_t piece_at);

}  // namespace guard_detail

template <LineWriter Writer>
class DeclarationGuard {
public:
    DeclarationGuard(Writer& out, GuardReach reach) : out_(out), reach_(reach) {}

    [[gnu::always_inline]] void BeginLine(std::size_t room) { out_.BeginLine(room); }
    [[gnu::always_inline]] void Append(std::string_view bytes) {
        Take(bytes);
        out_.Append(bytes);
    }
    [[gnu::always_inline]] void Fill(std::size_t count, char c) {
        // Between two tokens in code a blank changes nothing.
        if (mode_ != Mode::Idle || static_cast<unsigned char>(c) > ' ') {
            if (Taking()) {
                if (count > 0) {
                    TakeText(std::string_view(&c, 1));
                }
            } else {
                ReadFrame(FrameCall::OfFill(count, c));
            }
        }
        out_.Fill(count, c);
    }
    [[gnu::always_inline]] void EndLine() {
        // Nor does a line break.
        if (mode_ != Mode::Idle) {
            if (Taking()) {
                TakeText("\n");
            } else {
                ReadFrame(FrameCall::OfEndLine());
            }
        }
        ++line_;
        out_.EndLine();
    }

    [[gnu::always_inline]] char* Room(std::size_t count) requires RoomyLineWriter<Writer> {
        room_ = out_.Room(count);
        return room_;
    }
    [[gnu::always_inline]] void Commit(char* end) requires RoomyLineWriter<Writer> {
        Take(std::string_view(room_, static_cast<std::size_t>(end - room_)));
        out_.Commit(end);
    }

    [[gnu::always_inline]] void BeginText(TextKind kind) {
        // A literal most often begins between two tokens in code.
        if (mode_ == Mode::Idle && kind == TextKind::Literal && reach_ == GuardReach::Frame) {
            mode_ = Mode::LiteralFirst;
            return;
        }
        BeginOtherText(kind);
    }
    [[gnu::always_inline]] void EndText() {
        // Most often a literal and its continuation: back between two
        // tokens in code.
        if (mode_ == Mode::Literal && last_ == '+') {
            for (PascalLexer& lexer : lexers_) {
                lexer.PassContinuedLiteral();
            }
            mode_ = Mode::Idle;
            return;
        }
        EndOtherText();
    }

    // The declaration is whole: raises EUnsafeDeclaration when it leaves a
    // string or comment open.
    void Finish() {
        std::array<std::optional<guard_detail::Fault>, 2> faults;
        for (std::size_t i = 0; i < lexers_.size(); ++i) {
            lexers_[i].Settle([](const Token&) {});
            switch (lexers_[i].CurrentMode()) {
                case PascalLexer::Mode::String:
                    faults[i] = guard_detail::Fault{Why::StringLeftOpen};
                    break;
                case PascalLexer::Mode::MultiLine:
                    faults[i] = guard_detail::Fault{Why::MultiLineLeftOpen};
                    break;
                case PascalLexer::Mode::Comment:
                case PascalLexer::Mode::LineComment:
                    faults[i] = guard_detail::Fault{Why::CommentLeftOpen};
                    break;
                case PascalLexer::Mode::Code:
                    break;
            }
        }
        if (faults[0] || faults[1]) {
            guard_detail::Raise(faults, line_, {}, 0);
        }
    }

private:
    using Why = guard_detail::Why;

    // What the guard does with the bytes that come.
    enum class Mode : std::uint8_t {
        Idle,     // reads them; both lexers are between two tokens in code
        Reading,  // reads them; the lexers are elsewhere
        // Takes them, a piece of text (Frame reach):
        LiteralStart,  // a literal whose first byte is to be read
        LiteralFirst,  // one whose first byte comes between two tokens in code
        Literal,
        MultiLineLines,
        CommentLines,
    };
    bool Taking() const { return mode_ >= Mode::LiteralStart; }
    void ModeFromLexers() {
        mode_ = lexers_[0].Idle() && lexers_[1].Idle() ? Mode::Idle : Mode::Reading;
    }

    // A call of the writer outside the text, as two words compared at once:
    // the bytes' place or the fill's count, and the size with the kind and
    // the fill's byte above it.
    struct FrameCall {
        enum Kind : std::uint64_t { Append = 1, Fill = 2, EndLine = 3 };
        static constexpr std::uint64_t kSizeBits = (std::uint64_t{1} << 56) - 1;
        std::uint64_t where = 0;
        std::uint64_t what = 0;

        static FrameCall Of(std::string_view bytes) {
            return {reinterpret_cast<std::uintptr_t>(bytes.data()),
                    bytes.size() | std::uint64_t{Append} << 56};
        }
        static FrameCall OfFill(std::size_t count, char c) {
            return {count,
                    std::uint64_t{Fill} << 56 | std::uint64_t{static_cast<unsigned char>(c)}};
        }
        static FrameCall OfEndLine() { return {0, std::uint64_t{EndLine} << 56}; }
        Kind kind() const { return static_cast<Kind>(what >> 56); }
        std::string_view Bytes() const {
            return {reinterpret_cast<const char*>(where),
                    static_cast<std::size_t>(what & kSizeBits)};
        }
        char FillByte() const { return static_cast<char>(what & 0xFF); }
        bool operator==(const FrameCall&) const = default;
    };

    [[gnu::always_inline]] void Take(std::string_view bytes) {
        if (mode_ == Mode::Literal) {
            if (!bytes.empty()) {
                last_ = bytes.back();
            }
        } else if (mode_ == Mode::LiteralFirst && !bytes.empty() &&
                   (bytes.front() == '\'' || bytes.front() == '#')) {
            mode_ = Mode::Literal;
            last_ = bytes.size() > 1 ? bytes.back() : '\0';
        } else if (Taking()) {
            if (!bytes.empty()) {
                TakeText(bytes);
            }
        } else {
            ReadFrame(FrameCall::Of(bytes));
        }
    }

    // ---- Pieces of text, taken ----
    //
    // A literal, which opens with a quoted run or a code, must begin between
    // two tokens in code; of the rest only the last byte counts, which
    // closes a literal, ends a code or ends the continuation after them.

    [[gnu::noinline]] void BeginOtherText(TextKind kind) {
        if (reach_ == GuardReach::Frame && kind == TextKind::Literal) {
            mode_ = Mode::LiteralStart;  // read at its first byte
            last_ = 0;
            return;
        }
        if (kind != TextKind::Literal || mode_ != Mode::Idle) {
            CheckTextStart(kind);
        }
        region_ = kind;
        region_at_ = lexers_[0].Offset();
        if (reach_ == GuardReach::Frame) {
            mode_ = kind == TextKind::MultiLineLines ? Mode::MultiLineLines : Mode::CommentLines;
        }
    }

    void TakeText(std::string_view bytes) {
        if (mode_ == Mode::LiteralFirst) {
            Fail(Why::LiteralCut);  // it opens no literal
        }
        if (mode_ == Mode::LiteralStart) {
            TakeLiteralStart(bytes.front());
            // A first piece of one byte does not close the literal it opens.
            last_ = bytes.size() > 1 ? bytes.back() : '\0';
        }
    }

    // A literal's first byte where a token waits for the next one: read.
    [[gnu::noinline]] void TakeLiteralStart(char first) {
        CheckTextStart(TextKind::Literal);
        if (first != '\'' && first != '#') {
            Fail(Why::LiteralCut);
        }
        region_ = TextKind::Literal;
        region_at_ = lexers_[0].Offset();
        Read(std::string_view(&first, 1));
        region_.reset();
        mode_ = Mode::Literal;
    }

    // Past a piece of text whose bytes were taken: to where reading them
    // would have ended.
    void EndOtherText() {
        region_.reset();
        switch (mode_) {
            case Mode::Literal:
                // A literal of one byte opens and closes nothing.
                if (last_ != '\'' && last_ != '+' &&
                    !std::isxdigit(static_cast<unsigned char>(last_))) {
                    Fail(Why::LiteralCut);
                }
                for (PascalLexer& lexer : lexers_) {
                    lexer.PassLiteral(last_);
                }
                ModeFromLexers();
                return;
            case Mode::LiteralStart:  // no byte of text
                mode_ = Mode::Reading;
                return;
            case Mode::LiteralFirst:
                mode_ = Mode::Idle;
                return;
            case Mode::MultiLineLines:
                for (PascalLexer& lexer : lexers_) {
                    lexer.PassMultiLineLines();
                }
                mode_ = Mode::Reading;
                return;
            case Mode::CommentLines:
                for (PascalLexer& lexer : lexers_) {
                    lexer.PassCommentLines();
                }
                mode_ = Mode::Idle;
                return;
            case Mode::Idle:
            case Mode::Reading:
                return;
        }
    }

    // Whether both lexers are where a piece of text of this kind may start.
    [[gnu::noinline]] void CheckTextStart(TextKind kind) {
        using LexerMode = PascalLexer::Mode;
        const LexerMode wanted =
            kind == TextKind::MultiLineLines ? LexerMode::MultiLine : LexerMode::Code;
        std::array<std::optional<guard_detail::Fault>, 2> faults;
        for (std::size_t i = 0; i < lexers_.size(); ++i) {
            if (const LexerMode mode = lexers_[i].CurrentMode(); mode != wanted) {
                faults[i] = guard_detail::Fault{WhyTextIn(mode), 0, lexers_[i].Offset()};
            }
        }
        if (faults[0] || faults[1]) {
            guard_detail::Raise(faults, line_, {}, 0);
        }
    }

    static Why WhyTextIn(PascalLexer::Mode mode) {
        switch (mode) {
            case PascalLexer::Mode::String:
                return Why::TextInString;
            case PascalLexer::Mode::MultiLine:
                return Why::TextInMultiLine;
            case PascalLexer::Mode::Comment:
                return Why::TextInComment;
            case PascalLexer::Mode::LineComment:
                return Why::TextInLineComment;
            default:
                return Why::TextInCode;
        }
    }

    // ---- What the name, a form, a style and the options write, read ----

    [[gnu::noinline]] void ReadFrame(const FrameCall& call) {
        if (const Step* step = KnownStep(call)) {
            lexers_[0].Resume(static_cast<std::uint8_t>(step->to >> 8));
            lexers_[1].Resume(static_cast<std::uint8_t>(step->to & 0xFF));
            mode_ = step->to_idle ? Mode::Idle : Mode::Reading;
            return;
        }
        const std::uint16_t from = PlainSteps();
        const bool from_plain = Plain();
        switch (call.kind()) {
            case FrameCall::Append:
                if (!call.Bytes().empty()) {
                    Read(call.Bytes());
                }
                break;
            case FrameCall::Fill: {
                // A blank changes a lexer's state once at most.
                const char c = call.FillByte();
                const bool blank = static_cast<unsigned char>(c) <= ' ';
                if (call.where > 0 && (!blank || mode_ != Mode::Idle)) {
                    Read(blank ? std::string(1, c) : std::string(call.where, c));
                }
                break;
            }
            case FrameCall::EndLine:
                if (mode_ != Mode::Idle) {
                    Read("\n");
                }
                break;
        }
        KeepStep(call, from, from_plain);
    }

    // Both lexers over the bytes; the first fault of either raises.
    void Read(std::string_view bytes) {
        const std::uint64_t piece_at = lexers_[0].Offset();
        std::array<std::optional<guard_detail::Fault>, 2> faults;
        for (std::size_t i = 0; i < lexers_.size(); ++i) {
            lexers_[i].Feed(bytes,
                            [&](const Token& token) { Check(token, bytes, piece_at, faults[i]); });
        }
        if (faults[0] || faults[1]) {
            guard_detail::Raise(faults, line_, bytes, piece_at);
        }
        ModeFromLexers();
    }

    // `piece` is what is read, from `piece_at` on.
    void Check(const Token& token, std::string_view piece, std::uint64_t piece_at,
               std::optional<guard_detail::Fault>& fault) const {
        if (fault) {
            return;
        }
        std::optional<Why> why;
        switch (token.kind) {
            case TokenKind::Directive:
                why = Why::Directive;
                break;
            case TokenKind::Byte26:
                why = Why::Byte26;
                break;
            case TokenKind::StrayCloser:
                why = Why::StrayCloser;
                break;
            case TokenKind::AmbiguousCaret:
                why = Why::AmbiguousCaret;
                break;
            case TokenKind::Backtick:
                why = Why::Backtick;
                break;
            case TokenKind::UnclosedString:
                why = Why::UnclosedString;
                break;
            default:
                // A token that began before the text, settled by its first
                // byte, is not the text's.
                if (region_ && token.at >= region_at_ &&
                    !guard_detail::AllowedInText(*region_, token, piece, piece_at)) {
                    why = Why::TextInCode;
                }
                break;
        }
        if (why) {
            fault = guard_detail::Fault{*why, token.byte, token.at};
        }
    }

    [[noreturn]] void Fail(Why why) const {
        guard_detail::Raise({guard_detail::Fault{why}, guard_detail::Fault{why}}, line_, {}, 0);
    }

    // ---- Steps: a short piece read once ----
    //
    // Some pieces outside the text come on every line: a form's texts
    // around each line's literal, the continuation of an empty line. The
    // guard keeps how both lexers went over such a piece, from plain states
    // (PascalLexer::Plain) to plain states, and takes the same piece from the
    // same states the same way again. A piece kept is named by its place:
    // what the writers add to the text stays where it is, unchanged, while
    // they write.

    struct Step {
        FrameCall call;
        std::uint16_t from = 0;  // both lexers' plain steps
        std::uint16_t to = 0;
        bool to_idle = false;
    };

    std::uint16_t PlainSteps() const {
        return static_cast<std::uint16_t>(lexers_[0].PlainStep() << 8 | lexers_[1].PlainStep());
    }
    bool Plain() const { return lexers_[0].Plain() && lexers_[1].Plain(); }

    const Step* KnownStep(const FrameCall& call) const {
        if (reach_ != GuardReach::Frame || !Plain()) {
            return nullptr;
        }
        const std::uint16_t from = PlainSteps();
        for (const Step& step : steps_) {
            if (step.call == call && step.from == from) {
                return &step;
            }
        }
        return nullptr;
    }
    void KeepStep(const FrameCall& call, std::uint16_t from, bool from_plain) {
        if (reach_ == GuardReach::Frame && from_plain && Plain()) {
            steps_[next_step_++ % steps_.size()] = {call, from, PlainSteps(), mode_ == Mode::Idle};
        }
    }

    Writer& out_;
    GuardReach reach_;
    std::array<PascalLexer, 2> lexers_{PascalLexer(CommentRule::Delphi),
                                       PascalLexer(CommentRule::FreePascal)};
    Mode mode_ = Mode::Idle;
    char last_ = 0;                   // the last byte of a literal taken
    std::optional<TextKind> region_;  // a piece of text read
    std::uint64_t region_at_ = 0;     // where it starts
    char* room_ = nullptr;
    std::size_t line_ = 1;
    std::array<Step, 4> steps_{};
    std::size_t next_step_ = 0;
};

// Writes through a guard over `out`: `write` gets the guard as its writer,
// and the declaration must be whole when it returns.
template <LineWriter Writer, class Write>
void WriteGuarded(Writer& out, GuardReach reach, Write&& write) {
    DeclarationGuard<Writer> guard(out, reach);
    write(guard);
    guard.Finish();
}

}  // namespace quotary
