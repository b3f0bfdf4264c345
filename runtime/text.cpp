/*
 * Small helpers for single-byte text: trimming, dropping a leading byte-order mark, comparing with
 * case folded, changing line breaks and filling message templates. The trimming functions copy
 * nothing but return views into the caller's buffer, which must outlive them. WithLfLineBreaks and
 * FormatMessage build new strings, while DropByteOrderMark edits its argument.
 */
#include "runtime/text.h"

namespace quotary {

std::string_view TrimLeft(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsWhiteSpace(text[first])) {
        ++first;
    }
    return text.substr(first);
}

// Stops at the last byte that is neither space nor tab, so a CR at the end shields the blanks
// before it.
std::string_view TrimTrailingBlanks(std::string_view line) {
    std::size_t last = line.size();
    while (last > 0 && IsTrailingBlank(line[last - 1])) {
        --last;
    }
    return line.substr(0, last);
}

std::string_view TrimRight(std::string_view text) {
    std::size_t last = text.size();
    while (last > 0 && IsWhiteSpace(text[last - 1])) {
        --last;
    }
    return text.substr(0, last);
}

std::string_view Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return bytes;
}

void DropByteOrderMark(std::string& bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.erase(0, kByteOrderMark.size());
    }
}

char UpperCaseAZ(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameTextAZ(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCaseAZ(a[i]) != UpperCaseAZ(b[i])) {
            return false;
        }
    }
    return true;
}

std::string WithLfLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0;;) {
        const std::size_t line_break = text.find("\r\n", pos);
        // In the last round line_break is npos and the count is huge, but substr cuts it to what
        // remains.
        out.append(text.substr(pos, line_break - pos));
        if (line_break == std::string_view::npos) {
            return out;
        }
        out += '\n';
        pos = line_break + 2;
    }
}

std::string FormatMessage(std::string_view tmpl, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    std::size_t pos = 0;
    while (pos < tmpl.size()) {
        // The search resumes in the template behind the mark, so a "%s" inside an argument stays
        // as text. Once the arguments run out, later marks are copied: "%s-%s" with only "x" gives
        // "x-%s".
        const std::size_t mark = tmpl.find("%s", pos);
        if (mark == std::string_view::npos || next == args.end()) {
            out.append(tmpl.substr(pos));
            break;
        }
        out.append(tmpl.substr(pos, mark - pos));
        out.append(*next++);
        pos = mark + 2;
    }
    return out;
}

}  // namespace quotary
