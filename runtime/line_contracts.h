#pragma once
// The two contracts of code that takes text a line at a time, so that one
// builder serves line lists, a file's bytes, a stream and the output blocks.

#include <concepts>
#include <cstddef>
#include <string_view>

namespace quotary {

// Hands out lines front to back: Next sets the next line and returns true,
// or returns false at the end. A line need only stay valid until the next
// call. The splitters, LineListReader and StreamLineSplitter are line sources.
template <class T>
concept LineSource = requires(T& source, std::string_view& line) {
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
