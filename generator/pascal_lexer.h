#pragma once
// Object Pascal's tokens as far as where code, strings, comments and
// directives begin and end: the one reading of Pascal's lexical rules that
// every check of what we write goes by. It reads bytes in pieces of any size,
// one after another, and tells each token where it starts; a token that the
// next byte decides (a "(" that may open "(*", an apostrophe that may be
// doubled) waits for that byte.
//
// Comments nest or not by the rule it is given: Delphi's comments do not
// nest; Free Pascal's own modes (fpc, objfpc: Lazarus code) nest "{ }" in
// "{ }" and "(* *)" in "(* *)", each kind on its own. A check that must hold
// wherever the declaration goes reads it under both rules.
//
// Beyond the tokens it tells of what no declaration of ours may hold: byte
// 26, where the compilers stop reading; a "}" or "*)" that closes nothing; a
// caret before a byte that compilers read in two ways ("^'" is a character
// after a string and a pointer's caret then a string after a name); a
// backtick, which opens a string where Free Pascal's multi-line strings are
// on; and a line break inside a quoted literal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quotary {

enum class CommentRule : std::uint8_t {
    Delphi,      // comments do not nest
    FreePascal,  // "{ }" and "(* *)" nest, each in its own kind
};
inline constexpr CommentRule kCommentRules[] = {CommentRule::Delphi, CommentRule::FreePascal};

// Where a fault holds under one rule only, for messages: " in Free Pascal's
// own modes (fpc, objfpc), where comments nest".
std::string_view OnlyUnderRule(CommentRule rule);

enum class TokenKind : std::uint8_t {
    // In code, where each starts.
    Word,             // an identifier or a number
    Symbol,           // any other byte of code; `byte` names it
    LineBreak,        // CR or LF
    String,           // a quoted literal's first apostrophe
    MultiLineString,  // the run of apostrophes that opens a multi-line literal
    MultiLineEnd,     // the run that closes it
    CharacterCode,    // "#"
    Comment,          // "{" or "(*"; `byte` is '{' or '('
    LineComment,      // "//"
    Directive,        // "{$" or "(*$"; `byte` is '{' or '('
    NestedComment,    // an opener inside a comment, where comments nest
    CommentEnd,       // what ends the outermost comment: '}', ')', or '\n' for
                      // the line break that ends "//"
    // Faults.
    Byte26,
    StrayCloser,     // "}" or "*)" in code; `byte` is '}' or ')'
    AmbiguousCaret,  // "^" and the byte in `byte`
    Backtick,
    UnclosedString,  // a line break inside a quoted literal
};

struct Token {
    TokenKind kind;
    char byte = 0;
    std::uint64_t at = 0;  // where it starts, counted over all bytes read
};

class PascalLexer {
public:
    enum class Mode : std::uint8_t { Code, String, MultiLine, Comment, LineComment };

    explicit PascalLexer(CommentRule rule) : rule_(rule) {}

    // Reads `bytes`, on from where the bytes before them ended, and hands
    // `on` every token as soon as it is settled.
    template <class OnToken>
    void Feed(std::string_view bytes, OnToken&& on);

    // Makes Feed return after the token it is handing out: for a reader
    // that has seen enough. The offset then stands where it stopped.
    void Stop() { stopped_ = true; }

    // Settles a token that waits for the next byte as a byte that joins
    // nothing would; reading may go on after it.
    template <class OnToken>
    void Settle(OnToken&& on);

    // What the lexer is inside. A closed string that a doubled apostrophe
    // could still go on with, and a run of apostrophes not yet settled, count
    // as a string.
    Mode CurrentMode() const;
    // Between two tokens in code, where blanks and line breaks change
    // nothing.
    bool Idle() const { return step_ == Step::Code; }

    // The bytes read so far.
    std::uint64_t Offset() const { return offset_; }

    // In code, or just past a closed string, with nothing open and no token
    // waiting: then where reading stands is this one small number, which
    // Resume goes back to.
    bool Plain() const {
        return step_ == Step::Code || step_ == Step::Word || step_ == Step::Hash ||
               step_ == Step::StringQuote;
    }
    std::uint8_t PlainStep() const { return static_cast<std::uint8_t>(step_); }
    void Resume(std::uint8_t plain_step) { step_ = static_cast<Step>(plain_step); }

    // Goes past bytes without reading them, to where reading them would
    // end: the rest of a quoted line whose first byte was read, ending in
    // `last` (an apostrophe that closes a literal, a code's digit, or the
    // "+" of the continuation after them), or ending in that "+"; the rest of
    // a multi-line literal's lines, each ended; a comment's lines, each
    // ended. The writers that make those bytes vouch for them. The offset
    // stays where it was.
    void PassLiteral(char last) {
        step_ = last == '\'' ? Step::StringQuote : last == '+' ? Step::Code : Step::Hash;
    }
    void PassContinuedLiteral() { step_ = Step::Code; }
    void PassMultiLineLines() { step_ = Step::LineStart; }
    void PassCommentLines() {
        step_ = Step::Code;
        depth_ = 0;
    }

private:
    enum class Step : std::uint8_t {
        Code,
        Word,         // in an identifier or a number
        Hash,         // in a character code
        Paren,        // after "(": "(*"?
        Slash,        // after "/": "//"?
        Caret,        // after "^"
        Star,         // after "*" in code: "*)"?
        Quotes,       // a run of apostrophes from code
        String,       // inside a quoted literal
        StringQuote,  // after an apostrophe inside one: doubled, or the end?
        LineStart,    // a multi-line literal's line, before its first byte
        LineRun,      // apostrophes at a multi-line literal's line's start
        LineText,     // the rest of such a line
        BraceOpen,    // after "{": "{$"?
        Brace,        // inside "{ }"
        ParenOpen,    // after "(*": "(*$"?
        ParenBody,    // inside "(* *)"
        LineComment,  // after "//"
    };

    // Whether the step decides on the next byte before it is read as it is.
    static bool Deciding(Step step);
    // The step's decision on `next`; true when that byte was taken with it.
    template <class OnToken>
    bool Decide(char next, std::uint64_t next_at, OnToken& on);
    template <class OnToken>
    void Nest(std::uint64_t opener_at, OnToken& on);

    CommentRule rule_;
    Step step_ = Step::Code;
    // Inside "(* *)": 1 after "*", 3 after "(", 4 after "(*", else 0.
    std::uint8_t found_ = 0;
    std::uint32_t run_ = 0;     // apostrophes in the current run
    std::uint32_t quotes_ = 0;  // the open multi-line literal's run
    std::uint64_t depth_ = 0;   // comments open
    std::uint64_t start_ = 0;   // where the token being decided starts
    std::uint64_t offset_ = 0;
    bool stopped_ = false;
};

namespace lexer_detail {

enum class ByteClass : std::uint8_t {
    Blank,  // 0 to 32 but CR and LF: a NUL reads as a blank, too
    LineBreak,
    Word,  // letters, digits, "_", "$", "&", "%" and bytes above 127
    Apostrophe,
    OpenBrace,
    CloseBrace,
    OpenParen,
    Slash,
    Caret,
    Star,
    Hash,
    Backtick,
    Byte26,
    Other,
};

constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const bool word = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z') || c == '_' || c == '$' || c == '&' || c == '%' ||
                          c >= 128;
        classes[c] = c <= 32 ? ByteClass::Blank : word ? ByteClass::Word : ByteClass::Other;
    }
    classes['\r'] = ByteClass::LineBreak;
    classes['\n'] = ByteClass::LineBreak;
    classes[26] = ByteClass::Byte26;
    classes['\''] = ByteClass::Apostrophe;
    classes['{'] = ByteClass::OpenBrace;
    classes['}'] = ByteClass::CloseBrace;
    classes['('] = ByteClass::OpenParen;
    classes['/'] = ByteClass::Slash;
    classes['^'] = ByteClass::Caret;
    classes['*'] = ByteClass::Star;
    classes['#'] = ByteClass::Hash;
    classes['`'] = ByteClass::Backtick;
    return classes;
}

inline constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

inline ByteClass ClassOf(char c) {
    return kByteClasses[static_cast<unsigned char>(c)];
}

// Bytes that a caret before them makes read in two ways.
inline bool AmbiguousAfterCaret(char c) {
    return std::string_view("'{}(*/^`").find(c) != std::string_view::npos;
}

inline bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// The first byte from `p` on that is one of `Needles`, or `end`.
template <char... Needles>
inline const char* FindAny(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Needles)))), ...);
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0) {
            return p + __builtin_ctz(mask);
        }
        p += 16;
    }
#endif
    for (; p != end; ++p) {
        if (((*p == Needles) || ...)) {
            return p;
        }
    }
    return end;
}

}  // namespace lexer_detail

inline bool PascalLexer::Deciding(Step step) {
    switch (step) {
        case Step::Word:
        case Step::Hash:
        case Step::Paren:
        case Step::Slash:
        case Step::Caret:
        case Step::Star:
        case Step::Quotes:
        case Step::StringQuote:
        case Step::LineRun:
        case Step::BraceOpen:
        case Step::ParenOpen:
            return true;
        default:
            return false;
    }
}

template <class OnToken>
void PascalLexer::Nest(std::uint64_t opener_at, OnToken& on) {
    if (rule_ == CommentRule::FreePascal) {
        ++depth_;
        on(Token{TokenKind::NestedComment, step_ == Step::Brace ? '{' : '(', opener_at});
    }
}

template <class OnToken>
bool PascalLexer::Decide(char next, std::uint64_t next_at, OnToken& on) {
    using lexer_detail::ByteClass;
    using lexer_detail::ClassOf;
    switch (step_) {
        case Step::Word:
            if (ClassOf(next) == ByteClass::Word) {
                return true;
            }
            step_ = Step::Code;
            return false;
        case Step::Hash:
            if (ClassOf(next) == ByteClass::Word) {
                return true;
            }
            step_ = Step::Code;
            return false;
        case Step::Paren:
            if (next == '*') {
                step_ = Step::ParenOpen;
                return true;
            }
            on(Token{TokenKind::Symbol, '(', start_});
            step_ = Step::Code;
            return false;
        case Step::Slash:
            if (next == '/') {
                on(Token{TokenKind::LineComment, '/', start_});
                step_ = Step::LineComment;
                return true;
            }
            on(Token{TokenKind::Symbol, '/', start_});
            step_ = Step::Code;
            return false;
        case Step::Caret:
            if (lexer_detail::AmbiguousAfterCaret(next)) {
                on(Token{TokenKind::AmbiguousCaret, next, start_});
            } else {
                on(Token{TokenKind::Symbol, '^', start_});
            }
            step_ = Step::Code;
            return false;
        case Step::Star:
            step_ = Step::Code;
            if (next == ')') {
                on(Token{TokenKind::StrayCloser, ')', start_});
                return true;
            }
            on(Token{TokenKind::Symbol, '*', start_});
            return false;
        case Step::Quotes:
            if (next == '\'') {
                ++run_;
                return true;
            }
            // An odd run of three or more that ends its line opens a
            // multi-line literal; any other run is classic literals, the
            // first apostrophe opening and each pair after it one inside.
            if (run_ >= 3 && run_ % 2 == 1 && lexer_detail::IsLineBreak(next)) {
                on(Token{TokenKind::MultiLineString, '\'', start_});
                quotes_ = run_;
                step_ = Step::LineStart;
                return true;
            }
            on(Token{TokenKind::String, '\'', start_});
            step_ = run_ % 2 == 1 ? Step::String : Step::Code;
            return false;
        case Step::StringQuote:
            if (next == '\'') {
                step_ = Step::String;
                return true;
            }
            step_ = Step::Code;
            return false;
        case Step::LineRun:
            if (next == '\'') {
                ++run_;
                return true;
            }
            if (run_ < quotes_) {
                step_ = Step::LineText;
                return false;
            }
            // The closing run; apostrophes beyond it are code's.
            on(Token{TokenKind::MultiLineEnd, '\'', next_at - run_});
            run_ -= quotes_;
            start_ = next_at - run_;
            step_ = run_ == 0 ? Step::Code : Step::Quotes;
            return false;
        case Step::BraceOpen:
            depth_ = 1;
            step_ = Step::Brace;
            if (next == '$') {
                on(Token{TokenKind::Directive, '{', start_});
                return true;
            }
            on(Token{TokenKind::Comment, '{', start_});
            return false;
        case Step::ParenOpen:
            depth_ = 1;
            found_ = 0;
            step_ = Step::ParenBody;
            if (next == '$') {
                on(Token{TokenKind::Directive, '(', start_});
                return true;
            }
            on(Token{TokenKind::Comment, '(', start_});
            return false;
        default:
            return false;
    }
}

template <class OnToken>
void PascalLexer::Feed(std::string_view bytes, OnToken&& on) {
    using lexer_detail::ByteClass;
    using lexer_detail::ClassOf;
    using lexer_detail::FindAny;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    const auto at = [&](const char* q) { return offset_ + static_cast<std::uint64_t>(q - begin); };
    while (p != end && !stopped_) {
        if (Deciding(step_)) {
            if (Decide(*p, at(p), on)) {
                ++p;
            }
            continue;
        }
        switch (step_) {
            case Step::Code: {
                const char c = *p;
                switch (ClassOf(c)) {
                    case ByteClass::Blank:
                        break;
                    case ByteClass::LineBreak:
                        on(Token{TokenKind::LineBreak, c, at(p)});
                        break;
                    case ByteClass::Word:
                        on(Token{TokenKind::Word, c, at(p)});
                        step_ = Step::Word;
                        break;
                    case ByteClass::Apostrophe:
                        start_ = at(p);
                        run_ = 1;
                        step_ = Step::Quotes;
                        break;
                    case ByteClass::OpenBrace:
                        start_ = at(p);
                        step_ = Step::BraceOpen;
                        break;
                    case ByteClass::CloseBrace:
                        on(Token{TokenKind::StrayCloser, '}', at(p)});
                        break;
                    case ByteClass::OpenParen:
                        start_ = at(p);
                        step_ = Step::Paren;
                        break;
                    case ByteClass::Slash:
                        start_ = at(p);
                        step_ = Step::Slash;
                        break;
                    case ByteClass::Caret:
                        start_ = at(p);
                        step_ = Step::Caret;
                        break;
                    case ByteClass::Star:
                        start_ = at(p);
                        step_ = Step::Star;
                        break;
                    case ByteClass::Hash:
                        on(Token{TokenKind::CharacterCode, '#', at(p)});
                        step_ = Step::Hash;
                        break;
                    case ByteClass::Backtick:
                        on(Token{TokenKind::Backtick, '`', at(p)});
                        break;
                    case ByteClass::Byte26:
                        on(Token{TokenKind::Byte26, c, at(p)});
                        break;
                    case ByteClass::Other:
                        on(Token{TokenKind::Symbol, c, at(p)});
                        break;
                }
                ++p;
                break;
            }
            case Step::String:
                p = FindAny<'\'', '\r', '\n', '\x1A'>(p, end);
                if (p == end) {
                    break;
                }
                if (*p == '\'') {
                    step_ = Step::StringQuote;
                    ++p;
                } else if (*p == '\x1A') {
                    on(Token{TokenKind::Byte26, *p, at(p)});
                    ++p;
                } else {
                    // The line break is code's again, as the compilers go on.
                    on(Token{TokenKind::UnclosedString, '\'', start_});
                    step_ = Step::Code;
                }
                break;
            case Step::LineStart:
                if (*p == ' ' || *p == '\t' || lexer_detail::IsLineBreak(*p)) {
                    ++p;
                } else if (*p == '\'') {
                    run_ = 1;
                    step_ = Step::LineRun;
                    ++p;
                } else {
                    step_ = Step::LineText;
                }
                break;
            case Step::LineText:
                p = FindAny<'\r', '\n', '\x1A'>(p, end);
                if (p == end) {
                    break;
                }
                if (*p == '\x1A') {
                    on(Token{TokenKind::Byte26, *p, at(p)});
                } else {
                    step_ = Step::LineStart;
                }
                ++p;
                break;
            case Step::Brace:
                p = rule_ == CommentRule::FreePascal ? FindAny<'{', '}', '\x1A'>(p, end)
                                                     : FindAny<'}', '\x1A'>(p, end);
                if (p == end) {
                    break;
                }
                if (*p == '}') {
                    if (--depth_ == 0) {
                        on(Token{TokenKind::CommentEnd, '}', at(p)});
                        step_ = Step::Code;
                    }
                } else if (*p == '{') {
                    Nest(at(p), on);
                } else {
                    on(Token{TokenKind::Byte26, *p, at(p)});
                }
                ++p;
                break;
            case Step::ParenBody: {
                // As Free Pascal reads it: "(*)" inside closes, as its "*)".
                if (found_ == 0) {
                    p = rule_ == CommentRule::FreePascal ? FindAny<'(', '*', '\x1A'>(p, end)
                                                         : FindAny<'*', '\x1A'>(p, end);
                    if (p == end) {
                        break;
                    }
                }
                const char c = *p;
                if (c == '*') {
                    if (found_ == 3) {
                        found_ = 4;
                    } else {
                        if (found_ == 4) {
                            Nest(at(p) - 2, on);
                        }
                        found_ = 1;
                    }
                } else if (c == ')' && (found_ == 1 || found_ == 4)) {
                    found_ = 0;
                    if (--depth_ == 0) {
                        on(Token{TokenKind::CommentEnd, ')', at(p)});
                        step_ = Step::Code;
                    }
                } else if (c == '(') {
                    if (found_ == 4) {
                        Nest(at(p) - 2, on);
                    }
                    found_ = 3;
                } else {
                    if (found_ == 4) {
                        Nest(at(p) - 2, on);
                    }
                    found_ = 0;
                    if (c == '\x1A') {
                        on(Token{TokenKind::Byte26, c, at(p)});
                    }
                }
                ++p;
                break;
            }
            case Step::LineComment:
                p = FindAny<'\r', '\n', '\x1A'>(p, end);
                if (p == end) {
                    break;
                }
                if (*p == '\x1A') {
                    on(Token{TokenKind::Byte26, *p, at(p)});
                    ++p;
                } else {
                    on(Token{TokenKind::CommentEnd, '\n', at(p)});
                    step_ = Step::Code;
                }
                break;
            default:
                break;
        }
    }
    offset_ += static_cast<std::uint64_t>(p - begin);
}

template <class OnToken>
void PascalLexer::Settle(OnToken&& on) {
    // A NUL joins nothing: it reads as a blank in code, and no step takes it.
    while (Deciding(step_)) {
        const Step before = step_;
        Decide('\0', offset_, on);
        if (step_ == before) {
            break;
        }
    }
    if (step_ == Step::ParenBody) {
        if (found_ == 4) {
            Nest(offset_ - 2, on);
        }
        found_ = 0;
    }
}

}  // namespace quotary
