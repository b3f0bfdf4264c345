#pragma once
// The status bar: two sunken panels side by side and a size grip. Panel 0
// has a set width; the last panel reaches to the right edge.

#include <QWidget>

class QLabel;
class QSizeGrip;

namespace quotary {

// TStatusBar: the window's status bar of two panels.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 19;

    explicit TStatusBar(QWidget* parent = nullptr);

    int PanelWidth(int panel) const;
    // Only panel 0 has a width of its own.
    void SetFirstPanelWidth(int width);
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

signals:
    // After each change of the bar's size, once the panels are placed.
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanels();

    QLabel* panels_[2];
    QSizeGrip* grip_;
    int first_width_ = 0;
};

}  // namespace quotary
