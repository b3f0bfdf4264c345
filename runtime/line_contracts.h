#pragma once
// The two contracts of code that takes text a line at a time, so that one
// builder serves line lists, a file's bytes, a stream and the output blocks.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quotary {

// Hands out lines front to back: Next sets the next line and returns true,
// or returns false at the end. A line need only stay valid until the next
// call. The splitters, LineListReader and StreamLineSplitter are line sources.
template <class T>
concept LineSource = requires(T& source, std::string_view& line) {
    { source.Next(line) } -> std::convertible_to<bool>;
};

// A line as one pass over its bytes found it: without its trailing spaces
// and tabs (TrimTrailingBlanks), and where the bytes that its source was
// asked to mark lie, so that a writer need not look at the bytes again.
struct ScannedLine {
    std::string_view trimmed;
    // Bit i of marks[k] is set when the byte at 16 * k + i is marked; bits at
    // or past the end of `trimmed` mean nothing. Null when the line was too
    // long to keep them for. With marks, sixteen bytes past any byte of
    // `trimmed` may be read, and one entry of `marks` past its last.
    const std::uint16_t* marks = nullptr;
};

// Kinds of bytes a line's scan may mark besides single bytes.
enum ByteKinds : unsigned {
    kControlBytes = 1,  // bytes below 32 and 127
    kHighBytes = 2,     // bytes above 127
};

// A line source that also hands out its lines scanned, with the bytes that
// MarkBytes named before the first line marked: up to three single bytes,
// and bytes of the kinds given.
template <class T>
concept ScanningLineSource = LineSource<T> &&
    requires(T& source, ScannedLine& line, std::string_view bytes, unsigned kinds) {
    source.MarkBytes(bytes, kinds);
    { source.Next(line) } -> std::convertible_to<bool>;
};

// Takes lines piece by piece: BeginLine(room) starts a line of at most
// `room` bytes (a hint that a writer may ignore), Append and Fill add to it,
// EndLine closes it. The line-list and text writers and the filter's
// output blocks are line writers.
template <class T>
concept LineWriter = requires(T& out, std::size_t count, std::string_view bytes, char byte) {
    out.BeginLine(count);
    out.Append(bytes);
    out.Fill(count, byte);
    out.EndLine();
};

}  // namespace quotary
