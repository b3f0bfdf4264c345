#pragma once
// The byte form in which a pane hands its lines to the editor component, and
// the conversions between it and the texts that come in and go out.
//
// The document keeps the lines joined by a single LF, with no break after the
// last line, so the component's own line count equals the list's count. The
// one case the bytes cannot tell is the empty list versus one empty line: both
// are the empty document, so every conversion that can yield either also
// returns the number of lines.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/work_progress.h"

namespace quotary {

// Turns a loaded file's bytes into document text in place, by the loading
// rules of LineList::FromFileBytes (CR LF, LF, CR and NUL end a line; a NUL
// right after a break is dropped; a break at the end adds no line). Works in
// place because the big files come this way and a second copy would double
// the memory a load needs. Returns the number of lines.
std::size_t FileBytesToDocument(std::string& bytes);
// The same, handing the document text out as it is made, in pieces of at
// least `piece` bytes (the last one may be shorter, even empty): each with the count of
// the file's bytes read up to its end. Nothing is handed out for no lines.
using DocumentPieceFeed = std::function<void(std::string_view piece, std::size_t read)>;
std::size_t FileBytesToDocument(std::string& bytes, std::size_t piece,
                                const DocumentPieceFeed& feed);

// The document text of the lines LineList::FromText gives: the text ends at
// its first NUL and splits at CR LF, a lone CR or a lone LF.
struct DocumentText {
    std::string bytes;
    std::size_t line_count = 0;
};
DocumentText TextToDocument(std::string_view text);
// The same in place, for a text the caller gives up; returns the number of
// lines.
std::size_t TextToDocumentInPlace(std::string& text);

// Removes the spaces (code 32, not tabs) at the end of every line of a
// document text, as the user's edits store their lines.
void TrimTrailingSpaces(std::string& document);

// Text that the user inserts (paste, drop): ends at its first NUL, each CR LF,
// lone CR or lone LF becomes one LF. A break at the end is kept, since pasting
// "a" CR LF puts a line break after the a.
std::string InsertedTextToDocument(std::string_view text);

// Whether the text holds a CR, LF or NUL, which no line may hold.
bool HoldsLineEnd(std::string_view text);

// Every line followed by CR LF; empty when line_count is 0.
std::string DocumentToJoinedText(std::string_view document, std::size_t line_count);

// The lines of a document, read in place front to back: a line source (see
// runtime/line_contracts.h) that tells `progress` of each piece it has read,
// in bytes.
class DocumentLineSource {
public:
    DocumentLineSource(std::string_view document, std::size_t line_count,
                       WorkProgress& progress = Unwatched());
    bool Next(std::string_view& line);

private:
    std::string_view document_;
    std::size_t lines_left_;
    std::size_t position_ = 0;
    WorkProgress& progress_;
    std::size_t piece_;
    std::size_t next_report_;
};

}  // namespace quotary
