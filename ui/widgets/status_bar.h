#pragma once
// The status bar: two sunken panels side by side and a size grip. Panel 0
// has a set width; the last panel reaches to the right edge. Panel 0 shows
// the hint under the mouse and, while none applies, a lasting message.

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

    // Shows the hint that applies now in panel 0, or the message when none
    // does. The hint that applied when the message came does not hide it:
    // the mouse is often still on the button that ran the command.
    void ShowHint(const QString& hint);
    // A message that lasts until it is cleared or another one comes.
    void ShowMessage(const QString& message);
    void ClearMessage();

signals:
    // After each change of the bar's size, once the panels are placed.
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanels();

    QString message_;
    QString last_hint_;
    bool hint_hides_message_ = true;

    QLabel* panels_[2];
    QSizeGrip* grip_;
    int first_width_ = 0;
};

}  // namespace quotary
