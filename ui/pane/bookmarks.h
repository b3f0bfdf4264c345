#pragma once
// Bookmarks 0 to 9: each marks one line at most, shows its number in the
// gutter, and remembers the caret's column for going back there.

#include <array>

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class Bookmarks : public PaneBehaviour {
    Q_OBJECT

public:
    explicit Bookmarks(QsciScintilla& component);

    // Sets the bookmark at the caret; on the line that holds it, removes it.
    void Toggle(int number);
    // Moves the caret to the bookmark, if it is set.
    void Goto(int number);
    // The line that holds the bookmark, or -1.
    long Line(int number) const;
    void RemoveAll();

private:
    std::array<long, 10> columns_{};
    bool pictures_defined_ = false;
};

}  // namespace quotary
