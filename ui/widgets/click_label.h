#pragma once
// A label that reports a click of the left or the right mouse button, with
// the pointer's position in screen coordinates. The right button gives no
// context-menu event, so both buttons lead to the same handler. It takes the
// focus too, shows it with a focus frame, and Enter or Space click it as a
// mouse would, at its lower left corner; assistive technology meets it as a
// link it can press (accessible_interfaces.h).

#include <QLabel>
#include <QPoint>

namespace quotary {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // A click from the keyboard or from assistive technology.
    void Activate();

signals:
    void clicked(const QPoint& global_pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quotary
