#include "ui/pane/document_text.h"

#include <algorithm>
#include <cstring>

namespace quotary {

namespace {

constexpr bool IsLineEnd(char c) {
    // One compare rules out almost every byte before the exact tests.
    const unsigned char u = static_cast<unsigned char>(c);
    return u <= '\r' && (u == '\r' || u == '\n' || u == '\0');
}

std::size_t FindLineEnd(const char* data, std::size_t pos, std::size_t size) {
    while (pos < size && !IsLineEnd(data[pos])) {
        ++pos;
    }
    return pos;
}

// Rewrites bytes[0, size) as document text in place and returns the number of
// lines. The write position never passes the read position: a line is copied
// to where the previous line's LF ends, and every break between two lines has
// used up at least one byte.
enum class NulRule { EndsLine, EndsText };

std::size_t SplitInPlace(std::string& bytes, NulRule nul_rule) {
    char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t lines = 0;
    while (read < size) {
        if (nul_rule == NulRule::EndsText && data[read] == '\0') {
            break;
        }
        const std::size_t end = FindLineEnd(data, read, size);
        if (lines > 0) {
            data[write++] = '\n';
        }
        if (write != read) {
            std::memmove(data + write, data + read, end - read);
        }
        write += end - read;
        read = end;
        ++lines;
        if (read < size && data[read] == '\r') {
            ++read;
        }
        if (read < size && data[read] == '\n') {
            ++read;
        }
        if (nul_rule == NulRule::EndsLine && read < size && data[read] == '\0') {
            ++read;
        }
    }
    bytes.resize(write);
    return lines;
}

// Replaces each of the `breaks` LFs by CR LF; with close_last, also ends the
// text with CR LF. Writes into a buffer sized once: this runs over the whole
// text for every character count the window shows.
std::string WithCrLf(std::string_view document, std::size_t breaks, bool close_last) {
    std::string text(document.size() + breaks + (close_last ? 2 : 0), '\0');
    char* out = text.data();
    const char* in = document.data();
    const char* const end = in + document.size();
    while (const void* found = std::memchr(in, '\n', static_cast<std::size_t>(end - in))) {
        const char* lf = static_cast<const char*>(found);
        out = std::copy(in, lf, out);
        *out++ = '\r';
        *out++ = '\n';
        in = lf + 1;
    }
    out = std::copy(in, end, out);
    if (close_last) {
        *out++ = '\r';
        *out++ = '\n';
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

}  // namespace

std::size_t FileBytesToDocument(std::string& bytes) {
    return SplitInPlace(bytes, NulRule::EndsLine);
}

DocumentText TextToDocument(std::string_view text) {
    DocumentText document;
    document.bytes.assign(text);
    document.line_count = SplitInPlace(document.bytes, NulRule::EndsText);
    return document;
}

std::string InsertedTextToDocument(std::string_view text) {
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    std::string document;
    document.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            document += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            document += text[i];
        }
    }
    return document;
}

bool HoldsLineEnd(std::string_view text) {
    return FindLineEnd(text.data(), 0, text.size()) != text.size();
}

std::string DocumentToJoinedText(std::string_view document, std::size_t line_count) {
    if (line_count == 0) {
        return {};
    }
    return WithCrLf(document, line_count - 1, true);
}

std::string DocumentToClipboardText(std::string_view document) {
    const auto breaks =
        static_cast<std::size_t>(std::count(document.begin(), document.end(), '\n'));
    return WithCrLf(document, breaks, false);
}

}  // namespace quotary
