#pragma once
// The up-down control: two arrows that step a position within a range, one
// step at a time and without wrapping at the ends, and write it into a buddy
// edit field as a decimal number. The Up and Down keys step it as well.
// Control and buddy are one stop for the focus: the buddy hands the focus on
// to the control, and shows it (the control itself is too narrow for a focus
// frame). Assistive technology meets the control as a spin box
// (accessible_interfaces.h).

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quotary {

// TUpDown: an up-down control that steps a number in its buddy field.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    // Places the control against the buddy's right side, as high as the buddy.
    void SetBuddy(QLineEdit* buddy);
    void SetRange(int minimum, int maximum);
    // What assistive technology calls the arrows.
    void SetArrowNames(const QString& up, const QString& down);
    // Clamped to the range; the buddy shows the new position.
    void SetPosition(int position);
    int Position() const { return position_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

    void StepUp() { SetPosition(position_ + 1); }
    void StepDown() { SetPosition(position_ - 1); }

signals:
    void positionChanged(int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool StepByKey(int key);
    void ShowFocusOnBuddy();

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace quotary
