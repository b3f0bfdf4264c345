/*
 * Each function returns a fresh PaneSettings: one pale green with plain text and tabs one column
 * wide, the other pale yellow with Pascal highlighting and tabs of eight, each with its own hint.
 */
#include "ui/pane/pane_settings.h"

namespace quotary {

PaneSettings InputPaneSettings() {
    PaneSettings settings;
    settings.background = QColor(236, 244, 236);
    settings.highlighting = PaneSettings::Highlighting::PlainText;
    settings.tab_width = 1;
    settings.hint = QStringLiteral("Text to be transformed (F7)");
    return settings;
}

PaneSettings OutputPaneSettings() {
    PaneSettings settings;
    settings.background = QColor(255, 255, 242);
    settings.highlighting = PaneSettings::Highlighting::Pascal;
    settings.tab_width = 8;
    settings.hint = QStringLiteral("Generated text (F8)");
    return settings;
}

}  // namespace quotary
