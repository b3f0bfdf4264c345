/*
 * Keeps each bookmark as a component marker of the same number, so that the component moves it
 * along with its line as text changes, and stores only the caret's column here. Toggle writes
 * both, and Goto joins them again after asking Line where the marker is now.
 */
#include "ui/pane/bookmarks.h"

#include "ui/pane/component_access.h"
#include "ui/pane/pane_appearance.h"

namespace quotary {

using B = QsciScintillaBase;

Bookmarks::Bookmarks(QsciScintilla& component) : PaneBehaviour(component) {}

void Bookmarks::Toggle(int number) {
    const long line = LineOfPosition(component_, Caret(component_).caret);
    if (Line(number) == line) {
        component_.SendScintilla(B::SCI_MARKERDELETE, static_cast<unsigned long>(line), number);
        return;
    }
    if (!pictures_defined_) {
        DefineBookmarkPictures(component_);
        pictures_defined_ = true;
    }
    component_.SendScintilla(B::SCI_MARKERDELETEALL, number);
    component_.SendScintilla(B::SCI_MARKERADD, static_cast<unsigned long>(line), number);
    columns_[static_cast<std::size_t>(number)] = CaretColumn(component_);
}

void Bookmarks::Goto(int number) {
    const long line = Line(number);
    if (line >= 0) {
        MoveCaretToColumn(component_, line, columns_[static_cast<std::size_t>(number)]);
    }
}

long Bookmarks::Line(int number) const {
    if (number < 0 || number > 9) {
        return -1;
    }
    return component_.SendScintilla(B::SCI_MARKERNEXT, 0UL, 1L << number);
}

void Bookmarks::RemoveAll() {
    component_.SendScintilla(B::SCI_MARKERDELETEALL, -1);
}

}  // namespace quotary
