#include "ui/pane/document_text.h"

#include <algorithm>
#include <cstring>

#include "runtime/line_splitter.h"

namespace quotary {

namespace {

// Rewrites the bytes as document text in place, cut into lines by the rules
// of the given splitter (those of the line list), and returns the number of
// lines. The write position never passes the read position: a line is copied
// to where the previous line's LF ends, and every break between two lines has
// used up at least one byte; the splitter reads only ahead of the line it
// hands out.
template <class Splitter>
std::size_t SplitInPlace(std::string& bytes) {
    char* const data = bytes.data();
    Splitter splitter(std::string_view(data, bytes.size()));
    std::size_t write = 0;
    std::size_t lines = 0;
    std::string_view line;
    while (splitter.Next(line)) {
        if (lines > 0) {
            data[write++] = '\n';
        }
        if (data + write != line.data()) {
            std::memmove(data + write, line.data(), line.size());
        }
        write += line.size();
        ++lines;
    }
    bytes.resize(write);
    return lines;
}

// Replaces each of the `breaks` LFs by CR LF and ends the text with CR LF.
// Writes into a buffer sized once: this runs over the whole text for every
// character count the window shows.
std::string WithCrLf(std::string_view document, std::size_t breaks) {
    std::string text(document.size() + breaks + 2, '\0');
    char* out = text.data();
    const char* in = document.data();
    const char* const end = in + document.size();
    // An empty view may have no data at all (a pane holding one empty line
    // hands one over), and memchr takes no null pointer even for no bytes.
    while (in != end) {
        const void* found = std::memchr(in, '\n', static_cast<std::size_t>(end - in));
        if (found == nullptr) {
            break;
        }
        const char* lf = static_cast<const char*>(found);
        out = std::copy(in, lf, out);
        *out++ = '\r';
        *out++ = '\n';
        in = lf + 1;
    }
    out = std::copy(in, end, out);
    *out++ = '\r';
    *out++ = '\n';
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

}  // namespace

std::size_t FileBytesToDocument(std::string& bytes) {
    return SplitInPlace<FileLineSplitter>(bytes);
}

DocumentText TextToDocument(std::string_view text) {
    DocumentText document;
    document.bytes.assign(text);
    document.line_count = SplitInPlace<TextLineSplitter>(document.bytes);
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
    return FindLineBreak(text, 0) != text.size();
}

std::string DocumentToJoinedText(std::string_view document, std::size_t line_count) {
    if (line_count == 0) {
        return {};
    }
    return WithCrLf(document, line_count - 1);
}

}  // namespace quotary
