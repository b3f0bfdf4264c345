#pragma once
// Where the user's text goes in what we write. The writers of literals and
// comments mark the bytes they make of the text, so that a line writer that
// cares (generator/declaration_guard.h) knows them from what the name, a
// form, a style or the options add; to any other writer the marks are
// nothing.

#include <cstdint>

namespace quotary {

enum class TextKind : std::uint8_t {
    Literal,         // a line's quoted pieces, quoted runs and codes, and the
                     // continuation the options write after them, if any
    MultiLineLines,  // the lines inside a multi-line literal, each ended
    CommentLines,    // the lines of the comment above the declaration, each ended
};

template <class T>
concept TextMarkingWriter = requires(T& out, TextKind kind) {
    out.BeginText(kind);
    out.EndText();
};

template <class Writer>
[[gnu::always_inline]] inline void BeginText(Writer& out, TextKind kind) {
    if constexpr (TextMarkingWriter<Writer>) {
        out.BeginText(kind);
    }
}

template <class Writer>
[[gnu::always_inline]] inline void EndText(Writer& out) {
    if constexpr (TextMarkingWriter<Writer>) {
        out.EndText();
    }
}

}  // namespace quotary
