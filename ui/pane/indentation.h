#pragma once
// The indentation that the editor makes itself, always written as spaces: a
// line break starts the new line at the indentation above (auto-indent),
// Backspace in the leading blanks goes back to the indentation of a line
// above (smart tab delete), and the selected lines move as a block.

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class Indentation : public PaneBehaviour {
    Q_OBJECT

public:
    explicit Indentation(QsciScintilla& component);

    // Breaks the line at the caret, after deleting the selection; the caret
    // goes to the new line or stays where it was.
    void BreakLine(bool caret_follows);
    // Deletes the selection or the character before the caret; in the
    // leading blanks of a line, back to the indentation of the nearest line
    // above that is indented less.
    void Backspace();
    // Moves the lines of the selection two columns right or left.
    void IndentBlock(bool indent);

private:
    // The indentation a new line after `line` starts with.
    long AutoIndentation(long line) const;
};

}  // namespace quotary
