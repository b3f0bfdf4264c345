#pragma once
// The flat tool bar: one row of items of fixed widths, left to right in the
// order they were added, which never wrap. Buttons show their action's
// picture and hint and run it; blank items are disabled gaps, separators to assistive technology.
// None of the items takes the focus.

#include <QFrame>
#include <vector>

class QAction;
class QToolButton;

namespace quotary {

// TToolBar: the window's tool bar of flat buttons.
class TToolBar : public QFrame {
    Q_OBJECT

public:
    static constexpr int kHeight = 38;
    static constexpr int kItemHeight = 30;
    static constexpr int kButtonWidth = 30;

    explicit TToolBar(QWidget* parent = nullptr);

    QToolButton* AddButton(const char* name, QAction* action);
    QToolButton* AddBlank(const char* name, int width);

    // Moves the items after this one along.
    void SetItemWidth(QToolButton* item, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* AddItem(const char* name, int width);
    void PlaceItems();

    std::vector<QToolButton*> items_;
};

}  // namespace quotary
