#pragma once
// What differs between the two panes: everything else about them is the same.

#include <QColor>
#include <QString>

namespace quotary {

struct PaneSettings {
    enum class Highlighting { PlainText, Pascal };
    QColor background;
    Highlighting highlighting = Highlighting::PlainText;
    int tab_width = 8;
    QString hint;
};

PaneSettings InputPaneSettings();   // memoOriginalFile
PaneSettings OutputPaneSettings();  // memoNewString

}  // namespace quotary
