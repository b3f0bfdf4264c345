#pragma once
// While the vertical scroll box is dragged, a hint names the line that will
// be on top.

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class ScrollHint : public PaneBehaviour {
    Q_OBJECT

public:
    explicit ScrollHint(QsciScintilla& component);
};

}  // namespace quotary
