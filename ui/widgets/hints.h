#pragma once
// Hints: the text before the first "|" is the short hint, shown as tooltip;
// the text after it is the long hint, shown in the status bar. A hint without
// "|" serves as both.

#include <QString>

class QAction;
class QWidget;

namespace quotary {

QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

// Gives the control its hint: the short part becomes its tooltip.
void SetHint(QWidget* control, const QString& hint);

// The hint a control was given, else its tooltip, else empty.
QString HintOf(const QWidget* control);

// Gives the action its hint: the short part becomes its tooltip (which its
// buttons show), the long part its status tip.
void SetHint(QAction* action, const QString& hint);
QString HintOf(const QAction* action);

// Adds the action's key to the first line of its tooltip, "Generate String
// (F9)", as its buttons show it; an action without a key keeps its tooltip.
// Its hint, and so the status bar, stays as it is.
void NameKeyInTooltip(QAction* action);

// The long hint for the status bar: that of the control, or of its nearest
// enclosing control that has one; empty when none has. Line breaks become
// blanks, since a status panel shows one line.
QString StatusHintOf(const QWidget* control);

}  // namespace quotary
