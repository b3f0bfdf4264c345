/*
 * Keeps each hint whole, as a property on its widget or action, and derives the tooltip and the
 * status text from it. The tooltip can therefore be changed later, as NameKeyInTooltip does,
 * without touching what the status bar reads.
 */
#include "ui/widgets/hints.h"

#include <QAction>
#include <QKeySequence>
#include <QVariant>
#include <QWidget>

#include "runtime/text.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {
namespace {

constexpr char kHintProperty[] = "quotaryHint";

QString WithoutLineBreaks(QString text) {
    // The pair goes first; replaced singly, its two characters would leave two blanks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// A tooltip shows several lines; the hint's line breaks are CR LF.
QString TooltipOf(const QString& hint) {
    return FromBytes(WithLfLineBreaks(ToBytes(ShortHint(hint))));
}

}  // namespace

QString ShortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

// Only the first bar divides: "Open|a|b" gives "a|b" here, and "Open|" gives an empty text.
QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget* control, const QString& hint) {
    control->setProperty(kHintProperty, hint);
    control->setToolTip(TooltipOf(hint));
}

QString HintOf(const QWidget* control) {
    const QVariant hint = control->property(kHintProperty);
    // An empty hint that was set still counts, and keeps the tooltip from standing in.
    return hint.isValid() ? hint.toString() : control->toolTip();
}

void SetHint(QAction* action, const QString& hint) {
    action->setProperty(kHintProperty, hint);
    action->setToolTip(TooltipOf(hint));
    action->setStatusTip(LongHint(hint));
}

QString HintOf(const QAction* action) {
    return action->property(kHintProperty).toString();
}

// Call this once, after SetHint and after the shortcut is set: SetHint writes the tooltip afresh
// without the key, and each call here inserts the key again.
void NameKeyInTooltip(QAction* action) {
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    if (key.isEmpty()) {
        return;
    }
    // After the first line, which names the command; the lines after it
    // explain it.
    QString tooltip = action->toolTip();
    qsizetype end = tooltip.indexOf(QLatin1Char('\n'));
    if (end < 0) {
        end = tooltip.size();
    }
    tooltip.insert(end, QStringLiteral(" (") + key + QLatin1Char(')'));
    action->setToolTip(tooltip);
}

QString StatusHintOf(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QString hint = HintOf(w);
        if (!hint.isEmpty()) {
            return WithoutLineBreaks(LongHint(hint));
        }
        // The window itself is still asked, but not the one that owns it, so a dialog doesn't show
        // its owner's hint.
        if (w->isWindow()) {
            break;
        }
    }
    return {};
}

}  // namespace quotary
