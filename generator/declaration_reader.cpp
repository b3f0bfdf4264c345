#include "generator/declaration_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/text.h"

namespace quotary {

std::size_t CodeBytes(std::uint32_t code, char (&bytes)[4], StringKind strings) {
    const auto byte = [](std::uint32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80 || (strings == StringKind::Utf8 && code <= 0xFF)) {
        bytes[0] = byte(code);
        return 1;
    }
    if (code < 0x800) {
        bytes[0] = byte(0xC0 | (code >> 6));
        bytes[1] = byte(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        if (code >= 0xD800 && code <= 0xDFFF) {
            return 0;
        }
        bytes[0] = byte(0xE0 | (code >> 12));
        bytes[1] = byte(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = byte(0x80 | (code & 0x3F));
        return 3;
    }
    if (code > 0x10FFFF) {
        return 0;
    }
    bytes[0] = byte(0xF0 | (code >> 18));
    bytes[1] = byte(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = byte(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = byte(0x80 | (code & 0x3F));
    return 4;
}

namespace {

constexpr char kApostrophe = '\'';
constexpr char kSpace = ' ';
// Codes are read up to this value and no further, however many digits follow.
constexpr std::uint64_t kBeyondUnicode = 0x110000;
// Brackets around operands nest no deeper, so that reading them keeps to
// little stack.
constexpr int kMaxDepth = 256;
// References may read the selection again this many times over, and no more:
// a chain of them that doubles the text at each step would grow without end.
constexpr std::size_t kMaxRepeats = 16;
// Words and codes named in messages are cut to this many bytes.
constexpr std::size_t kMaxQuoted = 32;
// The room in the block that a quoted literal is copied into at the least.
constexpr std::size_t kCopyRoom = 256;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
// Blanks between tokens: the white space of the rest of the program, but NUL.
bool IsBlank(char c) {
    // Bytes 1 to 32 in one comparison: NUL wraps round to the top.
    const bool blank = static_cast<unsigned char>(c - 1) < 32;
    return blank;
}
// Indentation inside a multi-line literal.
bool IsIndentByte(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsApostrophe(char c) {
    return c == kApostrophe;
}
// Bytes above 127 belong to words: identifiers may hold letters of any script.
bool IsWordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
// A byte of a letter beyond ASCII, or of typographic quotes, which no name
// of a unit starts with.
bool IsNonAscii(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordByte(char c) {
    return IsWordStart(c) || IsDigit(c);
}

// The value of a digit in base 10 or 16, or -1.
int DigitValue(char c, unsigned base) {
    const unsigned decimal = static_cast<unsigned char>(c) - unsigned{'0'};
    if (decimal < 10) {
        return static_cast<int>(decimal);
    }
    // Setting bit 5 makes A to F lower case and leaves no other byte on a to f.
    const unsigned letter = (static_cast<unsigned char>(c) | 0x20u) - unsigned{'a'};
    return base == 16 && letter < 6 ? static_cast<int>(letter) + 10 : -1;
}

// sLineBreak or LineEnding, alone or after "System.".
bool IsLineBreakName(std::string_view name) {
    constexpr std::string_view kSystem = "System.";
    if (name.size() > kSystem.size() && SameTextAZ(name.substr(0, kSystem.size()), kSystem)) {
        name.remove_prefix(kSystem.size());
    }
    return SameTextAZ(name, "sLineBreak") || SameTextAZ(name, "LineEnding");
}

// What a cast makes of what it is given.
enum class Cast {
    String,    // a string type: the text as it is
    Char,      // Char: a character of the program's strings
    AnsiChar,  // a byte
    WideChar,  // a UTF-16 unit
    Chr,       // Chr: as Char, and of a number alone
};

// The cast a name makes when it is called; nothing for any other name.
std::optional<Cast> CastOf(std::string_view name) {
    constexpr std::string_view kSystem = "System.";
    if (name.size() > kSystem.size() && SameTextAZ(name.substr(0, kSystem.size()), kSystem)) {
        name.remove_prefix(kSystem.size());
    }
    static constexpr std::pair<std::string_view, Cast> kCasts[] = {
        {"String", Cast::String},
        {"AnsiString", Cast::String},
        {"WideString", Cast::String},
        {"UnicodeString", Cast::String},
        {"UTF8String", Cast::String},
        {"RawByteString", Cast::String},
        {"ShortString", Cast::String},
        {"PChar", Cast::String},
        {"PAnsiChar", Cast::String},
        {"PWideChar", Cast::String},
        {"Char", Cast::Char},
        {"AnsiChar", Cast::AnsiChar},
        {"WideChar", Cast::WideChar},
        {"UnicodeChar", Cast::WideChar},
        {"Chr", Cast::Chr},
    };
    for (const auto& [type, cast] : kCasts) {
        if (SameTextAZ(name, type)) {
            return cast;
        }
    }
    return std::nullopt;
}

// A name as references look it up: in lower case, as the compiler compares
// names.
std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return key;
}

// Where a piece of a string starts: a quoted literal, a code, a control
// character.
bool IsPieceStart(char c) {
    return c == kApostrophe || c == '#' || c == '^';
}

// A directive that makes code conditional: which branch counts depends on
// the defines of a build, which the selection does not know.
bool IsConditional(std::string_view directive) {
    for (std::string_view name :
         {"IF", "IFDEF", "IFNDEF", "IFOPT", "ELSE", "ELSEIF", "ENDIF", "IFEND"}) {
        if (SameTextAZ(directive, name)) {
            return true;
        }
    }
    return false;
}

// The section keyword a word is, as the shape names it; nothing for a word
// that is none.
std::optional<std::string_view> SectionKeywordOf(std::string_view word) {
    for (std::string_view keyword : {"const", "var", "threadvar", "resourcestring"}) {
        if (SameTextAZ(word, keyword)) {
            return keyword;
        }
    }
    return std::nullopt;
}

// The scanners below run over the bytes from p to end and return the first
// position that stops them, end when none does.

// Past the line break at p: CR LF, a lone CR or a lone LF.
const char* PastLineBreak(const char* p, const char* end) {
    if (p != end && *p == '\r') {
        ++p;
    }
    if (p != end && *p == '\n') {
        ++p;
    }
    return p;
}

// The first byte that fails `test`.
template <class Test>
const char* SkipWhile(const char* p, const char* end, Test test) {
    while (p != end && test(*p)) {
        ++p;
    }
    return p;
}

// The first CR or LF.
const char* FindLineEnd(const char* p, const char* end) {
    return SkipWhile(p, end, [](char c) { return !IsLineEnd(c); });
}

bool IsQuoteOrLineEnd(char c) {
    return c == kApostrophe || IsLineEnd(c) || c == '\0';
}

// The first apostrophe, CR, LF or NUL: where a quoted literal's plain bytes
// end.
inline const char* FindQuoteOrLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes per step: literals hold nearly all of a large declaration.
    // Every byte up to CR stops a step, tabs among them, and is sorted out
    // after: one comparison instead of three.
    const __m128i quote = _mm_set1_epi8(kApostrophe);
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i up_to_cr = _mm_cmpeq_epi8(_mm_min_epu8(chunk, cr), chunk);
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), up_to_cr)));
        for (; mask != 0; mask &= mask - 1) {
            const char* at = p + __builtin_ctz(mask);
            if (IsQuoteOrLineEnd(*at)) {
                return at;
            }
        }
    }
#endif
    return SkipWhile(p, end, [](char c) { return !IsQuoteOrLineEnd(c); });
}

// Asks for the source a little ahead of p to be fetched into the cache. A
// mapped file's pages are small, and the processor's own fetching ahead
// stops at the end of each.
inline void Prefetch(const char* p) {
    constexpr std::uintptr_t kAhead = 1024;
    // As a number: the address may lie past the source, where a prefetch
    // does no harm but a pointer may not point.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + kAhead));
}

// The first byte that is no blank: the indentation of a continuation line,
// mostly.
inline const char* SkipBlanks(const char* p, const char* end) {
    // Between tokens on a line there is mostly none or one.
    for (int step = 0; step < 2; ++step, ++p) {
        if (p == end || !IsBlank(*p)) {
            return p;
        }
    }
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i up_to_space = _mm_cmpeq_epi8(_mm_min_epu8(chunk, space), chunk);
        const __m128i blank = _mm_andnot_si128(_mm_cmpeq_epi8(chunk, nul), up_to_space);
        const auto others = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
        if (others != 0) {
            return p + __builtin_ctz(others);
        }
    }
#endif
    return SkipWhile(p, end, IsBlank);
}

// A text for a message, in quotation marks, cut when it is long.
std::string Quoted(std::string_view text) {
    if (text.size() > kMaxQuoted) {
        return "\"" + std::string(text.substr(0, kMaxQuoted)) + "...\"";
    }
    return "\"" + std::string(text) + "\"";
}

// What stands at p, as a message names it.
std::string Found(const char* p, const char* end) {
    if (p == end) {
        return "the end";
    }
    const char c = *p;
    if (IsWordByte(c)) {
        return Quoted(std::string_view(p, SkipWhile(p, end, IsWordByte)));
    }
    if (c == kApostrophe) {
        return "a string literal";
    }
    if (IsLineEnd(c)) {
        return "the end of the line";
    }
    if (c == ':' && end - p >= 2 && p[1] == '=') {
        return Quoted(":=");
    }
    if (c >= ' ' && c <= '~') {
        return Quoted(std::string_view(p, 1));
    }
    static const char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Turns the value's bytes into lines. CR LF may be split between two parts
// (#13 + #10), so a CR is remembered until the next byte. For a sink that
// names its line end the lines are gathered into a block of its own, handed
// on when it is full and when the reading stops, however it stops.
template <class Sink>
class ValueLines {
public:
    // `source_end`: the end of the bytes that Text's pieces come from, up to
    // which they may be read past a piece.
    ValueLines(Sink& sink, const char* source_end) : sink_(sink), source_end_(source_end) {
        if constexpr (kMayTakeBlocks) {
            line_end_ = sink.LineEnd();
            std::copy_n(line_end_.begin(), std::min<std::size_t>(line_end_.size(), 2),
                        short_line_end_);
            if (!line_end_.empty()) {
                block_ = std::make_unique_for_overwrite<char[]>(kBlock + kSlack);
            }
        }
    }

    // From here on only `room` more bytes of the value are kept, as a
    // String[N] keeps them, or `room` more characters where `characters`
    // says so (a UTF-8 sequence one of them); Unlimit then tells whether any
    // were dropped.
    void Limit(std::size_t room, bool characters) {
        limited_ = true;
        room_ = room;
        characters_ = characters;
        cut_ = false;
    }
    // Every byte kept again; whether the limit cut the value.
    bool Unlimit() {
        limited_ = false;
        return cut_;
    }

    // Bytes of the source that hold no CR or LF.
    void Text(const char* from, const char* to) {
        if (from != to) {
            if (limited_) {
                to = from + Take(from, to);
            }
            Put(from, to, source_end_);
            after_cr_ = false;
        }
    }
    // The bytes of a character code, which may be a CR or an LF.
    void Code(const char* from, const char* to) {
        for (const char* c = from; c != to; ++c) {
            if (limited_ && Take(c, c + 1) == 0) {
                return;
            }
            if (*c == '\r') {
                EndLine();
                after_cr_ = true;
            } else if (*c == '\n') {
                if (!after_cr_) {
                    EndLine();
                }
                after_cr_ = false;
            } else {
                Put(c, c + 1, to);
                after_cr_ = false;
            }
        }
    }
    // A whole line break: CR LF, which no byte before or after joins.
    void LineBreak() {
        static constexpr char kCrLf[] = "\r\n";
        if (limited_ && Take(kCrLf, kCrLf + 2) == 0) {
            return;  // a CR alone would have ended the line as well
        }
        EndLine();
        after_cr_ = false;
    }
    // The end of a value: its last line ends, and a CR at its end joins no
    // LF of the next.
    void Finish() {
        EndLine();
        after_cr_ = false;
    }
    // For a sink that takes blocks, bytes may go straight into the block:
    // Room gives where the next ones go, with room for `size` of them and
    // kSlack more up to RoomEnd, and Commit takes those up to `written`.
    bool TakesBlocks() const { return block_ != nullptr && !limited_; }
    char* Room(std::size_t size) {
        if (size > kBlock - used_) {
            Flush();
        }
        return block_.get() + used_;
    }
    const char* RoomEnd() const { return block_.get() + kBlock; }
    void Commit(const char* written) {
        const auto used = static_cast<std::size_t>(written - block_.get());
        if (used != used_) {
            used_ = used;
            after_cr_ = false;
        }
    }
    static constexpr std::size_t kSlack = 16;

    // Hands the gathered block on.
    void Flush() {
        if (used_ != 0) {
            sink_.Append(std::string_view(block_.get(), used_));
            used_ = 0;
        }
    }

private:
    static constexpr bool kMayTakeBlocks = std::is_base_of_v<TextLineSink, Sink>;
    static constexpr std::size_t kBlock = std::size_t{64} << 10;
    // A short piece is copied sixteen bytes at a time, the last step writing
    // past it.
    static constexpr std::size_t kShortPiece = 64;

    // Bytes from `from` to `to`, which may be read up to `readable_end`.
    void Put(const char* from, const char* to, const char* readable_end) {
        const auto size = static_cast<std::size_t>(to - from);
        if (block_ == nullptr) {
            sink_.Append(std::string_view(from, size));
            return;
        }
        if (size > kBlock - used_) {
            Flush();
            if (size > kBlock) {
                sink_.Append(std::string_view(from, size));
                return;
            }
        }
        char* into = block_.get() + used_;
        used_ += size;
        if (size <= kShortPiece && static_cast<std::size_t>(readable_end - from) >= kShortPiece) {
            // Past the piece the steps copy bytes that the next piece or
            // line end overwrites: cheaper than a copy of the exact length.
            for (std::size_t at = 0; at < size; at += kSlack) {
                std::memcpy(into + at, from + at, kSlack);
            }
        } else {
            std::memcpy(into, from, size);
        }
    }

    // How many of the bytes from `from` to `to` the limit keeps.
    std::size_t Take(const char* from, const char* to) {
        const auto size = static_cast<std::size_t>(to - from);
        std::size_t kept = std::min(size, room_);
        if (characters_) {
            // The bytes that go on a sequence are no character of their own.
            kept = 0;
            for (; kept < size; ++kept) {
                if ((static_cast<unsigned char>(from[kept]) & 0xC0) != 0x80) {
                    if (room_ == 0) {
                        break;
                    }
                    --room_;
                }
            }
        } else {
            room_ -= kept;
        }
        cut_ = cut_ || kept < size;
        return kept;
    }

    void EndLine() {
        if (block_ == nullptr) {
            sink_.EndLine();
        } else if (line_end_.size() <= 2 && line_end_.size() <= kBlock - used_) {
            // LF or CR LF, two bytes written either way into the slack.
            std::memcpy(block_.get() + used_, short_line_end_, 2);
            used_ += line_end_.size();
        } else {
            Put(line_end_.data(), line_end_.data() + line_end_.size(),
                line_end_.data() + line_end_.size());
        }
    }

    Sink& sink_;
    const char* const source_end_;
    bool after_cr_ = false;
    std::string_view line_end_;
    char short_line_end_[2] = {};
    std::unique_ptr<char[]> block_;  // none: the sink takes pieces
    std::size_t used_ = 0;
    bool limited_ = false;
    bool characters_ = false;
    std::size_t room_ = 0;
    bool cut_ = false;
};

// For a check: the text goes nowhere.
struct DiscardingSink {
    void Append(std::string_view) {}
    void EndLine() {}
};

// Reads the items of a selection; the rules of the header, one function
// each, in the order a selection meets them. It starts at `p` and leaves
// Position() after what it read.
template <class Sink>
class Reader {
public:
    // `state`: what reading the items before left, which this one may
    // change: what the program's strings hold, where a line starts.
    // `watcher`: told of the reading now and then, when there is one.
    Reader(std::string_view source, std::size_t at, Sink& sink, DeclarationReader::State& state,
           const DeclarationReader::Watcher& watcher)
        : begin_(source.data()),
          end_(source.data() + source.size()),
          p_(begin_ + at),
          value_(sink, end_),
          strings_(state.strings),
          state_(state),
          watcher_(watcher) {}

    std::size_t Position() const { return static_cast<std::size_t>(p_ - begin_); }

    // The next item into `shape`; false at the end of the selection. `first`:
    // no item came before, so the end is an error. `empty_line_first`: an
    // empty line goes before the item's text.
    bool ReadNext(bool first, bool empty_line_first, DeclarationShape& shape) {
        try {
            const bool read = ReadNextItem(first, empty_line_first, shape);
            value_.Flush();
            return read;
        } catch (...) {
            // The lines read before a fault go out all the same.
            value_.Flush();
            throw;
        }
    }

private:
    bool ReadNextItem(bool first, bool empty_line_first, DeclarationShape& shape) {
        do {
            Step();
            SkipGaps();
            if (p_ == end_) {
                if (first) {
                    Expected("a string literal", p_);
                }
                return false;
            }
        } while (PassCallWithoutText());
        item_at_ = p_;
        if (empty_line_first) {
            value_.LineBreak();
        }
        shape = DeclarationShape{};
        shape_ = &shape;
        ReadItem();
        ReadItemEnd();
        return true;
    }

    // A name alone and its ";": a call without a text, passed over. A
    // line-break name is an operand.
    bool PassCallWithoutText() {
        const char* at = p_;
        if (IsWordStart(Peek())) {
            const std::string name = ReadName("an identifier");
            if (Accept(';') && !IsLineBreakName(name) && !SectionKeywordOf(name)) {
                return true;
            }
        }
        p_ = at;
        return false;
    }

    // item = [ section ] head value [ hints ] | expression | calls
    void ReadItem() {
        shape_->indent = static_cast<std::size_t>(p_ - LineStart(p_));
        if (!IsWordStart(Peek())) {
            ReadExpression();
            return;
        }
        const char* at = p_;
        std::string name = ReadName("an identifier");
        if (const auto section = SectionKeywordOf(name)) {
            shape_->section = *section;
            at = p_;
            name = ReadName("an identifier");
            if (SectionKeywordOf(name)) {
                Expected("an identifier", at);
            }
            ReadSectionHead(name, at);
            return;
        }
        if (ReadHead(name, at)) {
            return;
        }
        if (Peek() == '(' && !CastOf(name)) {
            ReadCalls(std::move(name));
            return;
        }
        // An expression that starts with a name: an operator or the end
        // follows it, where no assignment does.
        const char c = Peek();
        if (p_ != end_ && c != '+' && c != ';' && c != '(') {
            Expected("\":=\", \"=\", \":\" or \"(\"", p_);
        }
        ReadNamedOperand(name, at);
        ReadMoreOperands();
        value_.Finish();
    }

    // After a section keyword: ( "=" | ":" type "=" ) value.
    void ReadSectionHead(std::string name, const char* name_at) {
        if (Peek() == ':' && Peek(1) == '=') {
            Expected("\"=\" or \":\"", p_);
        }
        if (!ReadHead(name, name_at)) {
            Expected("\"=\" or \":\"", p_);
        }
    }

    // head = name ( ":=" | "=" | ":" type "=" ), then its value; false when
    // no assignment follows the name, which starts at `name_at`.
    bool ReadHead(std::string& name, const char* name_at) {
        TypeFacts type;
        if (Accept(":=")) {
            shape_->build_as = bamValue;
        } else if (Accept('=')) {
            shape_->build_as = bamConstant;
        } else if (Accept(':')) {
            SkipGaps();
            type = ReadType(shape_->type);
            if (!Accept('=')) {
                Expected("\"=\"", p_);
            }
            shape_->build_as = bamInitVar;
        } else {
            return false;
        }
        shape_->identifier = std::move(name);
        SkipGaps();
        if (!type.dimensions.empty()) {
            ReadElements(type.dimensions, 0);
            Name(name_at, p_, false, strings_);
            return true;
        }
        const char* value_at = p_;
        const StringKind strings = strings_;
        if (type.length) {
            // Where strings hold UTF-16, a short string holds characters of
            // a code page, one byte each.
            value_.Limit(*type.length, strings_ == StringKind::Utf16);
        }
        ReadExpression();
        if (type.length && value_.Unlimit()) {
            shape_->cut_to = *type.length;
        }
        Name(name_at, value_at, !type.length, strings);
        return true;
    }

    // identifier { "." identifier }, and the gaps after it; the parts joined
    // by points.
    std::string ReadName(std::string_view what) {
        std::string name;
        ReadNameInto(name, what);
        return name;
    }
    void ReadNameInto(std::string& name, std::string_view what) {
        name.assign(ReadWord(what));
        SkipGaps();
        while (Accept('.')) {
            SkipGaps();
            name.append(".").append(ReadWord("an identifier"));
            SkipGaps();
        }
    }

    std::string_view ReadWord(std::string_view what) {
        if (!IsWordStart(Peek())) {
            Expected(what, p_);
        }
        const char* start = p_;
        p_ = SkipWhile(p_, end_, IsWordByte);
        return std::string_view(start, static_cast<std::size_t>(p_ - start));
    }

    // What a type says about the value.
    struct TypeFacts {
        // An array's dimensions, outermost first, each with the number of
        // elements its bounds ask for when they are numbers.
        std::vector<std::optional<std::uint64_t>> dimensions;
        // The bytes a String[N] or a ShortString holds.
        std::optional<std::size_t> length;
    };

    // type = "array" [ "[" range { "," range } "]" ] "of" type
    //      | name [ "[" bound "]" ]
    // Appends the type to `type`, gaps left out but between two words.
    TypeFacts ReadType(std::string& type) {
        TypeFacts facts;
        ReadTypeInto(type, facts);
        return facts;
    }
    void ReadTypeInto(std::string& type, TypeFacts& facts) {
        if (++depth_ > kMaxDepth) {
            Fail(p_, "types nested too deep");
        }
        const std::string name = ReadName("a type name");
        type.append(name);
        if (!SameTextAZ(name, "array")) {
            if (Accept('[')) {
                type.append("[");
                const std::optional<std::uint64_t> length = ReadBound(type);
                ExpectToken(']', "\"]\"");
                type.append("]");
                if (SameTextAZ(name, "String") && length) {
                    facts.length = static_cast<std::size_t>(*length);
                }
            } else if (SameTextAZ(name, "ShortString") || SameTextAZ(name, "System.ShortString")) {
                facts.length = 255;
            }
            --depth_;
            return;
        }
        if (Accept('[')) {
            type.append("[");
            do {
                if (type.back() != '[') {
                    type.append(",");
                }
                facts.dimensions.push_back(ReadRange(type));
            } while (Accept(','));
            ExpectToken(']', "\"]\"");
            type.append("]");
        } else {
            facts.dimensions.push_back(std::nullopt);
        }
        const char* at = p_;
        if (!IsWordStart(Peek()) || !SameTextAZ(ReadWord("\"of\""), "of")) {
            Expected("\"of\"", at);
        }
        type.append(" ").append(std::string_view(at, static_cast<std::size_t>(p_ - at)));
        type.append(" ");
        SkipGaps();
        TypeFacts element;
        ReadTypeInto(type, element);
        facts.dimensions.insert(facts.dimensions.end(), element.dimensions.begin(),
                                element.dimensions.end());
        --depth_;
    }

    // range = bound [ ".." bound ]: how many elements it asks for, when its
    // bounds are numbers.
    std::optional<std::uint64_t> ReadRange(std::string& type) {
        const std::optional<std::uint64_t> low = ReadBound(type);
        if (!Accept("..")) {
            return std::nullopt;  // a type: Boolean, an enumeration
        }
        type.append("..");
        const std::optional<std::uint64_t> high = ReadBound(type);
        if (low && high && *high >= *low) {
            return *high - *low + 1;
        }
        return std::nullopt;
    }

    // bound = the tokens of a constant up to "..", "," or "]" outside
    // brackets, and the gaps after them; the number when it is one number
    // alone below kBeyondUnicode. The compiler judges the rest: the bounds
    // leave the text alone.
    std::optional<std::uint64_t> ReadBound(std::string& type) {
        SkipGaps();
        std::optional<std::uint64_t> number;
        int tokens = 0;
        int brackets = 0;
        for (;; ++tokens, SkipGaps()) {
            const char c = Peek();
            if (brackets == 0 && (c == ']' || c == ',' || (c == '.' && Peek(1) == '.'))) {
                break;
            }
            // Two words, or a word and a number, keep a gap between them.
            if ((IsWordByte(c) || c == '$') && !type.empty() && IsWordByte(type.back())) {
                type.append(" ");
            }
            const char* start = p_;
            number = std::nullopt;
            if (IsDigit(c) || (c == '$' && DigitValue(Peek(1), 16) >= 0)) {
                const unsigned base = Accept('$') ? 16 : 10;
                const std::uint64_t value = ReadNumber(base);
                if (value < kBeyondUnicode) {
                    number = value;
                }
            } else if (IsWordStart(c)) {
                ReadWord("a bound");
            } else if (c == kApostrophe || c == '#') {
                SkipStringConstant();
            } else if (c == '(' || c == ')') {
                brackets += c == '(' ? 1 : -1;
                if (brackets < 0 || brackets > kMaxDepth) {
                    Expected("a bound", p_);
                }
                ++p_;
            } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '.') {
                ++p_;
            } else {
                Expected(tokens == 0 ? "a bound" : "\"..\", \",\" or \"]\"", p_);
            }
            type.append(start, p_);
        }
        if (tokens == 0) {
            Expected("a bound", p_);
        }
        return tokens == 1 ? number : std::nullopt;
    }

    // Moves past `token` after the gaps and the gaps after it.
    void ExpectToken(char token, std::string_view what) {
        SkipGaps();
        if (!Accept(token)) {
            Expected(what, p_);
        }
        SkipGaps();
    }

    // elements = "(" element { "," element } ")", each expression ending a
    // line; as many as the dimension's bounds ask for, when they are numbers.
    void ReadElements(const std::vector<std::optional<std::uint64_t>>& dimensions,
                      std::size_t level) {
        shape_->value = ValueKind::Elements;
        const char* open = p_;
        if (!Accept('(')) {
            Expected("\"(\"", p_);
        }
        const bool inner = level + 1 < dimensions.size();
        std::uint64_t count = 0;
        do {
            SkipGaps();
            Step();
            if (inner) {
                ReadElements(dimensions, level + 1);
                SkipGaps();
            } else {
                ReadExpression();
            }
            ++count;
        } while (Accept(','));
        if (!Accept(')')) {
            Expected(inner ? "\",\" or \")\"" : "\"+\", \",\" or \")\"", p_);
        }
        const std::optional<std::uint64_t> expected = dimensions[level];
        if (expected && count != *expected) {
            Fail(open, "the array holds " + std::to_string(count) + " elements, its bounds " +
                           std::to_string(*expected));
        }
    }
    // calls = call { ";" call }, with the same name: at "(" after the first
    // one's name.
    void ReadCalls(std::string name) {
        shape_->identifier = std::move(name);
        shape_->value = ValueKind::Calls;
        std::string next_name;
        for (;;) {
            // call = name "(" expression ")"
            Step();
            ++p_;
            SkipGaps();
            ReadExpression();
            if (!Accept(')')) {
                Expected("\"+\" or \")\"", p_);
            }
            // A ";" and the same name called again go on with the run.
            SkipGaps();
            const char* after = p_;
            if (!Accept(';')) {
                return;
            }
            SkipGaps();
            if (!IsWordStart(Peek())) {
                p_ = after;
                return;
            }
            ReadNameInto(next_name, "an identifier");
            if (Peek() != '(' || !SameTextAZ(next_name, shape_->identifier)) {
                p_ = after;
                return;
            }
        }
    }

    // [ hints ] and ";" or the end after an item. Hints follow what a
    // section declares, "const" or not.
    void ReadItemEnd() {
        SkipGaps();
        if (shape_->build_as == bamConstant || shape_->build_as == bamInitVar) {
            SkipHints();
        }
        if (!Accept(';') && p_ != end_) {
            Expected(shape_->value == ValueKind::Expression ? "\"+\", \";\" or the end"
                                                            : "\";\" or the end",
                     p_);
        }
    }

    // hints = { "deprecated" [ string ] | "platform" | "experimental"
    //         | "library" | "unimplemented" }, which leave the text alone.
    void SkipHints() {
        while (IsWordStart(Peek())) {
            const char* at = p_;
            const std::string_view word = ReadWord("a hint");
            SkipGaps();
            if (SameTextAZ(word, "deprecated")) {
                SkipStringConstant();
                SkipGaps();
            } else if (!SameTextAZ(word, "platform") && !SameTextAZ(word, "experimental") &&
                       !SameTextAZ(word, "library") && !SameTextAZ(word, "unimplemented")) {
                p_ = at;
                return;
            }
        }
    }

    // Moves past the pieces of a string that is no part of the text: quoted
    // literals and codes.
    void SkipStringConstant() {
        for (;;) {
            if (Peek() == kApostrophe) {
                const char* open = p_++;
                for (bool closed = false; !closed;) {
                    const char* stop = FindQuoteOrLineEnd(p_, end_);
                    if (stop == end_ || IsLineEnd(*stop)) {
                        Fail(open, "unterminated string literal");
                    }
                    p_ = stop + 1;
                    closed = *stop == kApostrophe && !Accept(kApostrophe);
                }
            } else if (Peek() == '#') {
                ++p_;
                Accept('$');
                p_ = SkipWhile(p_, end_, [](char c) { return DigitValue(c, 16) >= 0; });
            } else {
                return;
            }
        }
    }

    // expression = operand { "+" operand }, ending a line.
    void ReadExpression() {
        ReadOperand();
        ReadMoreOperands();
        value_.Finish();
    }

    // { "+" operand }
    void ReadMoreOperands() {
        for (;;) {
            Step();
            if (ReadPlainContinuation()) {
                continue;
            }
            SkipGaps();
            if (!Accept('+')) {
                return;
            }
            SkipGaps();
            ReadOperand();
        }
    }

    // "+" and a string that starts with a quoted literal, with nothing but
    // blanks and line breaks around the "+": the way Generate goes on from
    // line to line, read without the general steps' questions. False, with
    // nothing read, where anything else stands.
    bool ReadPlainContinuation() {
        Prefetch(p_);
        const char* p = SkipBlanks(p_, end_);
        if (p == end_ || *p != '+') {
            return false;
        }
        p = SkipBlanks(p + 1, end_);
        // Two apostrophes may open a multi-line literal.
        if (end_ - p < 2 || p[0] != kApostrophe || p[1] == kApostrophe) {
            return false;
        }
        p_ = p;
        ReadQuoted();
        // What Generate glues to the literal: "#13#10", mostly, and then
        // the string ends.
        AcceptCrLfCodes();
        if (IsPieceStart(Peek())) {
            ReadString();
        }
        return true;
    }

    // operand = string | line break | reference | cast | "(" expression ")"
    void ReadOperand() {
        const char c = Peek();
        if (IsPieceStart(c)) {
            ReadString();
        } else if (c == '(') {
            ReadBracketed();
        } else if (IsWordStart(c) && !IsNonAscii(c)) {
            const char* at = p_;
            const std::string name = ReadName("a string literal");
            ReadNamedOperand(name, at);
        } else {
            Expected("a string literal", p_);
        }
    }

    // A name, read from `at`, as an operand: a line break, a cast or a
    // reference. Any other call has a value that only the running program
    // knows.
    void ReadNamedOperand(const std::string& name, const char* at) {
        if (IsLineBreakName(name)) {
            value_.LineBreak();
        } else if (Peek() != '(') {
            ReadReference(name, at);
        } else if (const std::optional<Cast> cast = CastOf(name)) {
            ReadCast(*cast, name, at);
        } else {
            Fail(at,
                 Quoted(name) + " is a function call, whose value only the running program knows");
        }
    }

    // cast = string type "(" expression ")" | char type "(" ( number |
    // expression ) ")" | "Chr" "(" number ")", at "(".
    void ReadCast(Cast cast, const std::string& name, const char* at) {
        if (++depth_ > kMaxDepth) {
            Fail(p_, "brackets nested too deep");
        }
        ++p_;
        SkipGaps();
        const char c = Peek();
        if (cast != Cast::String && (IsDigit(c) || c == '$')) {
            const unsigned base = Accept('$') ? 16 : 10;
            const char* digits = p_;
            const std::uint64_t code = ReadNumber(base);
            if (p_ == digits) {
                Expected("a number", p_);
            }
            WriteCastCode(cast, code, name + "(" + std::string(digits - (base == 16), p_) + ")",
                          at);
            SkipGaps();
        } else if (cast == Cast::Chr) {
            Expected("a number", p_);
        } else {
            ReadOperand();
            ReadMoreOperands();
        }
        if (!Accept(')')) {
            Expected("\")\"", p_);
        }
        --depth_;
    }

    // The character a char type makes of a number, `written` as it stands:
    // as the code "#n" where the type's characters are those of the
    // program's strings (Char and Chr always; AnsiChar where they hold
    // UTF-8, WideChar where they hold UTF-16). Where they are not, one above
    // 127 goes through a code page, which the compiler picks by how the
    // expression folds and which the text cannot know.
    void WriteCastCode(Cast cast, std::uint64_t code, const std::string& written, const char* at) {
        const bool wide =
            cast == Cast::WideChar || (cast != Cast::AnsiChar && strings_ == StringKind::Utf16);
        if (code > (wide ? 0xFFFFu : 0xFFu)) {
            Fail(at, Quoted(written) + " is out of its character type's range");
        }
        if (wide != (strings_ == StringKind::Utf16) && code > 0x7F) {
            Fail(at, Quoted(written) + " goes through a code page, which the text cannot know");
        }
        char bytes[4];
        const std::size_t count = CodeBytes(static_cast<std::uint32_t>(code), bytes, strings_);
        if (count == 0) {
            Fail(at, "invalid character code " + Quoted(written));
        }
        value_.Code(bytes, bytes + count);
    }

    // reference = name: the value of the latest item before that gave the
    // name a string expression, read again where it stands.
    void ReadReference(const std::string& name, const char* at) {
        const std::size_t index = Lookup(name);
        if (index == DeclarationReader::kNone) {
            Fail(at, Quoted(name) + " is not declared in the selection");
        }
        const DeclarationReader::NamedValue named = state_.named[index];
        if (!named.whole) {
            Fail(at, Quoted(name) +
                         " is declared in the selection, but as no whole string: an array, or a "
                         "string cut to its type's length");
        }
        if (++depth_ > kMaxDepth) {
            Fail(at, "references nested too deep");
        }
        state_.read_again += named.value_end - named.value_at;
        if (state_.read_again > MaxReadAgain()) {
            Fail(at, "the references repeat the selection more than " +
                         std::to_string(kMaxRepeats) + " times over");
        }
        const char* const back = p_;
        const StringKind strings = strings_;
        const std::size_t visible = visible_;
        p_ = begin_ + named.value_at;
        strings_ = named.strings;
        visible_ = index;
        ReadOperand();
        ReadMoreOperands();
        p_ = back;
        strings_ = strings;
        visible_ = visible;
        --depth_;
    }

    // The bytes that references may read again: as many times the source
    // as is plenty for real units, and a little more for short ones.
    std::size_t MaxReadAgain() const {
        constexpr std::size_t kShortSource = std::size_t{1} << 20;
        return kMaxRepeats * static_cast<std::size_t>(end_ - begin_) + kShortSource;
    }

    // Records the item just read, whose name starts at `name_at` and whose
    // value from `value_at` to p_, for references to it.
    void Name(const char* name_at, const char* value_at, bool whole, StringKind strings) {
        if (!state_.naming) {
            return;
        }
        state_.named.push_back({static_cast<std::size_t>(name_at - begin_),
                                static_cast<std::size_t>(value_at - begin_),
                                static_cast<std::size_t>(p_ - begin_), strings, whole});
    }

    // The latest named item before the visible limit with this name, or
    // kNone. The index of names takes in the items named since it last did.
    std::size_t Lookup(const std::string& name) {
        if (!state_.naming) {
            NameItemsBefore();
        }
        auto& named = state_.named;
        for (; state_.indexed < named.size(); ++state_.indexed) {
            auto [latest, fresh] = state_.latest.try_emplace(
                NameKey(NameAt(named[state_.indexed].name_at)), state_.indexed);
            named[state_.indexed].earlier =
                fresh ? DeclarationReader::kNone : std::exchange(latest->second, state_.indexed);
        }
        const auto latest = state_.latest.find(NameKey(name));
        std::size_t index =
            latest == state_.latest.end() ? DeclarationReader::kNone : latest->second;
        while (index != DeclarationReader::kNone && index >= visible_) {
            index = named[index].earlier;
        }
        return index;
    }

    // The first reference: the items before this one are read again, their
    // text thrown away, for the names they give. None of them holds a
    // reference, so this happens once.
    void NameItemsBefore() {
        DeclarationReader::State before;
        before.strings = state_.first_strings;
        before.naming = true;
        DiscardingSink nowhere;
        Reader<DiscardingSink> reader(
            std::string_view(begin_, static_cast<std::size_t>(item_at_ - begin_)), 0, nowhere,
            before, watcher_);
        for (DeclarationShape shape; reader.ReadNext(false, false, shape);) {
        }
        state_.named = std::move(before.named);
        state_.naming = true;
    }

    // The name that starts at `at`, read again with nothing else changed.
    std::string NameAt(std::size_t at) {
        const char* const back = p_;
        const StringKind strings = strings_;
        p_ = begin_ + at;
        std::string name = ReadName("an identifier");
        p_ = back;
        strings_ = strings;
        return name;
    }

    // "(" expression ")", the expression's lines going on with the outer one.
    void ReadBracketed() {
        if (++depth_ > kMaxDepth) {
            Fail(p_, "brackets nested too deep");
        }
        ++p_;
        SkipGaps();
        ReadOperand();
        ReadMoreOperands();
        if (!Accept(')')) {
            Expected("\"+\" or \")\"", p_);
        }
        --depth_;
    }

    // string = piece { piece }
    void ReadString() {
        for (;;) {
            Step();
            const char c = Peek();
            if (c == kApostrophe && Peek(1) != kApostrophe) {
                ReadQuoted();
            } else if (c == kApostrophe) {
                const std::size_t quotes =
                    static_cast<std::size_t>(SkipWhile(p_, end_, IsApostrophe) - p_);
                if (quotes >= 3 && quotes % 2 == 1 && IsLineEnd(Peek(quotes))) {
                    ReadMultiLine(quotes);
                } else {
                    ReadQuoted();
                }
            } else if (c == '#') {
                if (!AcceptCrLfCodes()) {
                    ReadCode();
                }
            } else if (c == '^') {
                ReadControl();
            } else {
                return;
            }
        }
    }

    // control = "^" and a letter or one of @ [ \ ] ^ _ ?: the code 64 below
    // or above it, upper case ("^M" #13, "^@" #0, "^?" #127).
    void ReadControl() {
        const char c = Peek(1);
        const auto upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        if (!(upper >= 'A' && upper <= 'Z') &&
            std::string_view("@[\\]^_?").find(c) == std::string_view::npos) {
            Expected("a control character after \"^\"", p_ + 1);
        }
        const auto code = static_cast<char>(upper < 64 ? upper + 64 : upper - 64);
        p_ += 2;
        value_.Code(&code, &code + 1);
    }

    // "#13#10", which ends nearly every line Generate writes: one line break
    // in one step rather than two codes read and joined.
    bool AcceptCrLfCodes() {
        constexpr std::string_view kCrLf = "#13#10";
        if (std::string_view(p_, static_cast<std::size_t>(end_ - p_)).starts_with(kCrLf) &&
            !IsDigit(Peek(kCrLf.size()))) {
            p_ += kCrLf.size();
            value_.LineBreak();
            return true;
        }
        return false;
    }

    // quoted = "'" { byte | "''" } "'" on one line
    [[gnu::always_inline]] void ReadQuoted() {
        const char* open = p_++;
        if (value_.TakesBlocks() && CopyQuoted()) {
            return;
        }
        ReadQuotedRest(open);
    }

    // The rest of the quoted literal opened at `open`, from p_ on.
    [[gnu::noinline]] void ReadQuotedRest(const char* open) {
        for (;;) {
            const char* stop = FindQuoteOrLineEnd(p_, end_);
            if (stop == end_ || IsLineEnd(*stop)) {
                Fail(open, "unterminated string literal");
            }
            // A NUL byte of the source is a blank to the compiler, inside a
            // literal too.
            if (*stop == '\0') {
                value_.Text(p_, stop);
                value_.Code(&kSpace, &kSpace + 1);
                p_ = stop + 1;
                continue;
            }
            // Two apostrophes stand for one: keep the first, go on after both.
            if (end_ - stop >= 2 && stop[1] == kApostrophe) {
                value_.Text(p_, stop + 1);
                p_ = stop + 2;
                continue;
            }
            value_.Text(p_, stop);
            p_ = stop + 1;
            return;
        }
    }

    // A quoted literal's bytes, from p_ to past its closing apostrophe, for
    // a sink that takes blocks: sixteen at a time straight into the block as
    // they are searched, each step's bytes past the stop overwritten by the
    // next. False at what ReadQuoted has to say something about and near the
    // end of the source, with the bytes taken and p_ where ReadQuoted's own
    // steps would have left them: after the last pair of apostrophes.
    [[gnu::always_inline]] bool CopyQuoted() {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8(kApostrophe);
        const __m128i cr = _mm_set1_epi8('\r');
        // Locals: the stores through `out` could otherwise change p_ and
        // end_, as far as the compiler knows, and have them read again.
        const char* p = p_;
        const char* const end = end_;
        // A full block, too, is left to ReadQuoted's steps, which hand it on
        // and take the rest of the literal.
        char* out = value_.Room(kCopyRoom);
        // `out` lags behind p by the apostrophes left out, so that this
        // limit keeps it in the block, too.
        const char* const limit = p + std::min(end - p, value_.RoomEnd() - out);
        const char* piece = p;
        char* piece_out = out;
        while (limit - p >= 16) {
            Prefetch(p);
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
            // As in FindQuoteOrLineEnd: every byte up to CR stops.
            const __m128i up_to_cr = _mm_cmpeq_epi8(_mm_min_epu8(chunk, cr), chunk);
            const auto mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), up_to_cr)));
            if (mask == 0) {
                p += 16;
                out += 16;
                continue;
            }
            const auto stop = static_cast<std::size_t>(__builtin_ctz(mask));
            p += stop;
            out += stop;
            if (*p == kApostrophe) {
                if (end - p >= 2 && p[1] == kApostrophe) {
                    // Two apostrophes stand for one, which the step wrote.
                    p += 2;
                    out += 1;
                    piece = p;
                    piece_out = out;
                    continue;
                }
                p_ = p + 1;
                value_.Commit(out);
                return true;
            }
            if (IsQuoteOrLineEnd(*p)) {
                break;
            }
            // A tab or another control byte, plain: the step goes on after it.
            ++p;
            ++out;
        }
        p_ = piece;
        value_.Commit(piece_out);
#endif
        return false;
    }

    // multi-line = run, line break, content lines, indentation, run. The
    // closing run's indentation leaves every content line, so it is found
    // before the first content line goes out.
    [[gnu::noinline]] void ReadMultiLine(std::size_t quotes) {
        const char* open = p_;
        const char* first = PastLineBreak(p_ + quotes, end_);
        const char* close = FindClosingLine(first, quotes, open);
        const std::string_view indent(
            close, static_cast<std::size_t>(SkipWhile(close, end_, IsIndentByte) - close));
        for (const char* line = first; line != close;) {
            Step();
            if (line != first) {
                value_.LineBreak();
            }
            const char* line_end = FindLineEnd(line, end_);
            const char* content = PastIndent(line, line_end, indent);
            LiteralText(content, line_end);
            line = PastLineBreak(line_end, end_);
        }
        p_ = close + indent.size() + quotes;
    }

    // Bytes of a literal's line: a NUL byte among them is a blank to the
    // compiler, as anywhere in the source.
    void LiteralText(const char* from, const char* to) {
        while (const auto* nul = static_cast<const char*>(
                   std::memchr(from, '\0', static_cast<std::size_t>(to - from)))) {
            value_.Text(from, nul);
            value_.Code(&kSpace, &kSpace + 1);
            from = nul + 1;
        }
        value_.Text(from, to);
    }

    // The first line from `line` on that holds, after its indentation,
    // exactly `quotes` apostrophes.
    const char* FindClosingLine(const char* line, std::size_t quotes, const char* open) {
        for (;; Step()) {
            const char* run = SkipWhile(line, end_, IsIndentByte);
            if (static_cast<std::size_t>(SkipWhile(run, end_, IsApostrophe) - run) == quotes) {
                return line;
            }
            const char* line_end = FindLineEnd(line, end_);
            if (line_end == end_) {
                Fail(open, "unterminated multi-line string literal");
            }
            line = PastLineBreak(line_end, end_);
        }
    }

    // Where a content line's text starts: after the closing run's
    // indentation. A line of blanks alone may have less of it and is empty.
    const char* PastIndent(const char* line, const char* line_end, std::string_view indent) const {
        const std::string_view content(line, static_cast<std::size_t>(line_end - line));
        if (content.starts_with(indent)) {
            return line + indent.size();
        }
        if (SkipWhile(line, line_end, IsIndentByte) == line_end) {
            return line_end;
        }
        const auto differs =
            std::mismatch(content.begin(), content.end(), indent.begin(), indent.end()).first;
        Fail(line + (differs - content.begin()), "line indented less than the closing delimiter");
    }

    // code = "#" digits | "#$" hex digits; a surrogate pair of them is one.
    [[gnu::noinline]] void ReadCode() {
        const char* at = p_;
        std::uint32_t code = ReadCodeNumber();
        if (code >= 0xD800 && code <= 0xDBFF && Peek() == '#') {
            const char* low_at = p_;
            const std::uint32_t low = ReadCodeNumber();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else {
                p_ = low_at;  // the high surrogate alone, which is refused below
            }
        }
        char bytes[4];
        const std::size_t count = CodeBytes(code, bytes, strings_);
        if (count == 0) {
            Fail(at, "invalid character code " +
                         Quoted(std::string_view(at, static_cast<std::size_t>(p_ - at))));
        }
        value_.Code(bytes, bytes + count);
    }

    // The number of the code at p_.
    std::uint32_t ReadCodeNumber() {
        ++p_;
        const unsigned base = Accept('$') ? 16 : 10;
        const char* digits = p_;
        const std::uint64_t code = ReadNumber(base);
        if (p_ == digits) {
            Expected("a character code", p_);
        }
        return static_cast<std::uint32_t>(code);
    }

    // The digits here in `base`, read up to kBeyondUnicode and no further.
    std::uint64_t ReadNumber(unsigned base) {
        std::uint64_t number = 0;
        for (int digit; p_ != end_ && (digit = DigitValue(*p_, base)) >= 0; ++p_) {
            number = std::min(number * base + static_cast<unsigned>(digit), kBeyondUnicode);
        }
        return number;
    }

    // Gaps: blanks, line breaks and comments.
    void SkipGaps() {
        for (;;) {
            p_ = SkipBlanks(p_, end_);
            const char c = Peek();
            if (c == '{') {
                SkipComment(1, "}");
            } else if (c == '(' && Peek(1) == '*') {
                SkipComment(2, "*)");
            } else if (c == '/' && Peek(1) == '/') {
                p_ = SkipWhile(p_, end_, [](char b) { return !IsLineEnd(b); });
            } else {
                return;
            }
        }
    }

    // A comment whose opening takes `opening` bytes and that ends at `closing`;
    // a "$" right after the opening makes it a compiler directive.
    void SkipComment(std::size_t opening, std::string_view closing) {
        const char* open = p_;
        const std::string_view rest(open + opening,
                                    static_cast<std::size_t>(end_ - open) - opening);
        const std::size_t close = rest.find(closing);
        if (close == std::string_view::npos) {
            Fail(open, "unterminated comment");
        }
        if (rest.starts_with('$')) {
            FollowDirective(open, rest.substr(1, close - 1));
        }
        p_ = rest.data() + close + closing.size();
    }

    // A directive that says what the program's strings hold is followed from
    // here on, one about strings' length or the source's code page passed
    // over (the selection's bytes are the text as it stands); any other is
    // an error.
    void FollowDirective(const char* at, std::string_view body) {
        const std::size_t name_end = std::min(
            body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_"),
            body.size());
        const std::string_view name = body.substr(0, name_end);
        const std::string_view argument = Trim(body.substr(name_end));
        if (SameTextAZ(name, "mode")) {
            if (SameTextAZ(argument, "delphiunicode")) {
                strings_ = StringKind::Utf16;
                return;
            }
            for (std::string_view mode :
                 {"fpc", "objfpc", "delphi", "tp", "macpas", "iso", "extendedpascal"}) {
                if (SameTextAZ(argument, mode)) {
                    strings_ = StringKind::Utf8;
                    return;
                }
            }
        } else if (SameTextAZ(name, "modeswitch")) {
            const std::string_view word =
                argument.substr(0, std::min(argument.find_first_of(" +-"), argument.size()));
            if (!SameTextAZ(word, "unicodestrings")) {
                return;  // another mode switch: nothing to strings
            }
            const std::string_view state = Trim(argument.substr(word.size()));
            strings_ = state.empty() || state == "+" || SameTextAZ(state, "on") ? StringKind::Utf16
                                                                                : StringKind::Utf8;
            return;
        } else if (SameTextAZ(name, "codepage") || SameTextAZ(name, "longstrings") ||
                   SameTextAZ(name, "H")) {
            return;
        } else if (IsConditional(name)) {
            Fail(at, "a conditional directive makes the value depend on defines");
        }
        Fail(at, "unexpected compiler directive");
    }

    // The byte `ahead` bytes on, or NUL past the end.
    char Peek(std::size_t ahead = 0) const {
        return static_cast<std::size_t>(end_ - p_) > ahead ? p_[ahead] : '\0';
    }

    // Moves past `token` when it stands here.
    bool Accept(char token) {
        if (p_ != end_ && *p_ == token) {
            ++p_;
            return true;
        }
        return false;
    }
    bool Accept(std::string_view token) {
        if (std::string_view(p_, static_cast<std::size_t>(end_ - p_)).starts_with(token)) {
            p_ += token.size();
            return true;
        }
        return false;
    }

    // Where the line of `p` starts: back to its line break, or to the place
    // before it whose line start is known, so that the items of one long
    // line cost no more than the line.
    const char* LineStart(const char* p) {
        const char* const known = begin_ + state_.line_known_at;
        const char* q = p;
        while (q != begin_ && q != known && !IsLineEnd(q[-1])) {
            --q;
        }
        const char* start =
            q == known && q != begin_ && !IsLineEnd(q[-1]) ? begin_ + state_.line_start : q;
        state_.line_known_at = static_cast<std::size_t>(p - begin_);
        state_.line_start = static_cast<std::size_t>(start - begin_);
        return start;
    }

    // One step of the reading; every so many the watcher hears how far it
    // has come. Steps, not bytes: references read bytes again.
    void Step() {
        if (++state_.steps >= watcher_.steps && watcher_.tell) {
            state_.steps = 0;
            watcher_.tell(Position());
        }
    }

    [[noreturn]] void Expected(std::string_view what, const char* at) const {
        Fail(at, "expected " + std::string(what) + ", found " + Found(at, end_));
    }

    // The one place that raises: the position becomes a line and a column.
    [[noreturn]] void Fail(const char* at, std::string_view message) const {
        std::size_t line = 1;
        const char* line_start = begin_;
        for (const char* p = begin_; p != at; ++p) {
            // CR LF counts once, at its LF.
            if (*p == '\n' || (*p == '\r' && (p + 1 == end_ || p[1] != '\n'))) {
                ++line;
                line_start = p + 1;
            }
        }
        throw EDeclarationSyntax(line, static_cast<std::size_t>(at - line_start) + 1, message);
    }

    const char* const begin_;
    const char* const end_;
    const char* p_;
    ValueLines<Sink> value_;
    DeclarationShape* shape_ = nullptr;
    // Brackets open around the operand being read.
    int depth_ = 0;
    StringKind& strings_;
    DeclarationReader::State& state_;
    const DeclarationReader::Watcher& watcher_;
    // The named items a reference may see: those before the item being read
    // again, while one is.
    std::size_t visible_ = DeclarationReader::kNone;
    // Where the item being read starts.
    const char* item_at_ = nullptr;
};

}  // namespace

EDeclarationSyntax::EDeclarationSyntax(std::size_t line, std::size_t column,
                                       std::string_view message)
    : Exception(std::to_string(line) + ":" + std::to_string(column) + ": " + std::string(message)),
      line_(line),
      column_(column) {}

std::string ShapeNote(const DeclarationShape& shape) {
    if (!shape.cut_to) {
        return {};
    }
    const std::string name =
        shape.identifier.empty() ? "the value" : "\"" + shape.identifier + "\"";
    return name + " is a " + shape.type + ": its value is cut to " + std::to_string(*shape.cut_to) +
           " bytes, as the compiler cuts it";
}

DeclarationShape BuiltInShape(int build_as_mode, std::string_view identifier, std::size_t indent) {
    DeclarationShape shape;
    shape.build_as = build_as_mode;
    shape.indent = indent;
    if (build_as_mode != bamStringOnly) {
        shape.identifier = identifier;
    }
    if (build_as_mode == bamInitVar) {
        shape.type = "String";  // as " : String = " writes it
    }
    return shape;
}

template <class Sink>
bool DeclarationReader::Read(Sink& text, DeclarationShape* shape, bool empty_line_first) {
    DeclarationShape found;
    Reader<Sink> reader(source_, at_, text, state_, watcher_);
    const bool read = reader.ReadNext(!any_, empty_line_first, found);
    at_ = reader.Position();
    any_ = any_ || read;
    if (read && shape != nullptr) {
        *shape = std::move(found);
    }
    return read;
}

bool DeclarationReader::Next(TextLineSink& text, DeclarationShape* shape, bool empty_line_first) {
    return Read(text, shape, empty_line_first);
}

bool DeclarationReader::Skip(DeclarationShape* shape) {
    DiscardingSink nowhere;
    return Read(nowhere, shape, false);
}

DeclarationShape ReadDeclaration(std::string_view source, TextLineSink& text, StringKind strings) {
    DeclarationReader reader(source, strings);
    DeclarationShape first;
    reader.Next(text, &first);
    while (reader.Next(text, nullptr, true)) {
    }
    return first;
}

DeclarationShape CheckDeclaration(std::string_view source, StringKind strings) {
    DeclarationReader reader(source, strings);
    DeclarationShape first;
    reader.Skip(&first);
    while (reader.Skip()) {
    }
    return first;
}

std::string DeclarationText(std::string_view source, StringKind strings, DeclarationShape* shape) {
    std::string text;
    BlockTextSink sink(text);
    const DeclarationShape found = ReadDeclaration(source, sink, strings);
    if (shape != nullptr) {
        *shape = found;
    }
    return text;
}

std::size_t ReadFirstDeclaration(std::string_view source, TextLineSink& text,
                                 DeclarationShape& shape, StringKind strings,
                                 DeclarationReader::Watcher watcher) {
    DeclarationReader reader(source, strings, std::move(watcher));
    reader.Next(text, &shape);
    std::size_t others = 0;
    while (reader.Skip()) {
        ++others;
    }
    return others;
}

FirstDeclaration ReadFirstDeclaration(std::string_view source, StringKind strings) {
    FirstDeclaration first;
    StringTextSink sink(first.text);
    first.others = ReadFirstDeclaration(source, sink, first.shape, strings);
    return first;
}

}  // namespace quotary
