/*
 * Gathers notes in the order they come and joins them into one string; EndLinesAtNuls also changes
 * the caller's text in place.
 */
#include "app/read_text_notes.h"

#include <algorithm>

namespace quotary {

void ReadTextNotes::Add(const DeclarationShape& shape) {
    if (std::string note = ShapeNote(shape); !note.empty()) {
        notes_.push_back(std::move(note));
    }
}

void ReadTextNotes::EndLinesAtNuls(std::string& text) {
    // Counted before the replacement, since afterwards these line ends look like any others; a
    // text without a NUL stays as it is and adds no note.
    const auto nuls = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
    if (nuls == 0) {
        return;
    }
    std::replace(text.begin(), text.end(), '\0', '\n');
    notes_.push_back(nuls == 1 ? std::string("The text's NUL byte (#0) ends a line here")
                               : "Each of the text's " + std::to_string(nuls) +
                                     " NUL bytes (#0) ends a line here");
}

std::string ReadTextNotes::Joined(std::string_view separator) const {
    std::string joined;
    for (const std::string& note : notes_) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += note;
    }
    return joined;
}

}  // namespace quotary
