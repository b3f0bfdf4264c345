/*
 * Keeps a control's hint, written as "short|long", in a dynamic property, and shows the short part
 * as its tooltip. The status bar's text is the long part, taken from the control or its nearest
 * ancestor with a hint.
 */
#include "app/hints.h"

#include <QVariant>
#include <QWidget>

namespace quotary {
namespace {

constexpr char kHintProperty[] = "quotaryHint";

QString WithoutLineBreaks(QString text) {
    // The pair goes first, or a CR LF would leave two spaces.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString ShortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // "Open|Opens a file" gives "Open"; without a bar, both parts are the whole text.
    return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget* control, const QString& hint) {
    control->setProperty(kHintProperty, hint);
    QString tooltip = ShortHint(hint);
    tooltip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    control->setToolTip(tooltip);
}

QString HintOf(const QWidget* control) {
    const QVariant hint = control->property(kHintProperty);
    return hint.isValid() ? hint.toString() : control->toolTip();
}

QString StatusHintOf(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QString hint = HintOf(w);
        if (!hint.isEmpty()) {
            return WithoutLineBreaks(LongHint(hint));
        }
        // The window's own hint still counts, but not that of its parent.
        if (w->isWindow()) {
            break;
        }
    }
    return {};
}

}  // namespace quotary
