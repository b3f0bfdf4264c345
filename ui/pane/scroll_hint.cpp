#include "ui/pane/scroll_hint.h"

#include <QCursor>
#include <QScrollBar>
#include <QToolTip>

namespace quotary {

ScrollHint::ScrollHint(QsciScintilla& component) : PaneBehaviour(component) {
    connect(component_.verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int top) {
        QToolTip::showText(QCursor::pos(), QStringLiteral("Top line: %1").arg(top + 1),
                           &component_);
    });
}

}  // namespace quotary
