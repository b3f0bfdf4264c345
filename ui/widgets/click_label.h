#pragma once
// A label that reports a click of the left or the right mouse button, with
// the pointer's position in screen coordinates. The right button gives no
// context-menu event, so both buttons lead to the same handler.

#include <QLabel>
#include <QPoint>

namespace quotary {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked(const QPoint& global_pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quotary
