#pragma once
// A rectangle framed by up to two 1-pixel bevels, outer then inner, in the
// palette's light and dark shades: a raised bevel is light at the top and
// left, a lowered one is dark there. Whether the inside is filled is the
// caller's choice (autoFillBackground with a background role).

#include <QWidget>

namespace quotary {

enum class BevelCut { None, Raised, Lowered };

class BevelPanel : public QWidget {
public:
    BevelPanel(BevelCut outer, BevelCut inner, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BevelCut outer_;
    BevelCut inner_;
};

}  // namespace quotary
