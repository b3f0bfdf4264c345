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
//
// The text written so far is final: once a piece of it reaches `piece`
// bytes, it goes to `feed` with the count of bytes read up to there.
template <class Splitter>
std::size_t SplitInPlace(std::string& bytes, std::size_t piece = 0,
                         const DocumentPieceFeed& feed = nullptr) {
    char* const data = bytes.data();
    Splitter splitter(std::string_view(data, bytes.size()));
    std::size_t write = 0;
    std::size_t fed = 0;
    std::size_t read = 0;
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
        if (feed && write - fed >= piece) {
            read = static_cast<std::size_t>(line.data() + line.size() - data);
            feed(std::string_view(data + fed, write - fed), read);
            fed = write;
        }
    }
    // The rest, and the last line's break, which the last piece did not count.
    if (feed && lines > 0 && (write > fed || read < bytes.size())) {
        feed(std::string_view(data + fed, write - fed), bytes.size());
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

std::size_t FileBytesToDocument(std::string& bytes, std::size_t piece,
                                const DocumentPieceFeed& feed) {
    return SplitInPlace<FileLineSplitter>(bytes, piece, feed);
}

DocumentText TextToDocument(std::string_view text) {
    DocumentText document;
    document.bytes.assign(text);
    document.line_count = SplitInPlace<TextLineSplitter>(document.bytes);
    return document;
}

std::size_t TextToDocumentInPlace(std::string& text) {
    return SplitInPlace<TextLineSplitter>(text);
}

void TrimTrailingSpaces(std::string& document) {
    char* const data = document.data();
    const std::size_t size = document.size();
    std::size_t write = 0;
    std::size_t line = 0;
    while (line <= size) {
        const void* found = line < size ? std::memchr(data + line, '\n', size - line) : nullptr;
        const std::size_t end =
            found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - data)
                             : size;
        std::size_t kept = end;
        while (kept > line && data[kept - 1] == ' ') {
            --kept;
        }
        if (write != line) {
            std::memmove(data + write, data + line, kept - line);
        }
        write += kept - line;
        if (end == size) {
            break;
        }
        data[write++] = '\n';
        line = end + 1;
    }
    document.resize(write);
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

DocumentLineSource::DocumentLineSource(std::string_view document, std::size_t line_count,
                                       WorkProgress& progress)
    : document_(document),
      lines_left_(line_count),
      progress_(progress),
      piece_(progress.PieceSize()),
      next_report_(piece_) {}

bool DocumentLineSource::Next(std::string_view& line) {
    if (lines_left_ == 0) {
        return false;
    }
    if (position_ >= next_report_) {
        progress_.Reached(position_, document_.size());
        next_report_ = position_ + piece_;
    }
    const std::string_view rest = document_.substr(position_);
    // The last line reaches to the end; the others end at their LF.
    const std::size_t end =
        --lines_left_ == 0 ? rest.size() : std::min(rest.find('\n'), rest.size());
    line = rest.substr(0, end);
    position_ += std::min(end + 1, rest.size());
    return true;
}

}  // namespace quotary
