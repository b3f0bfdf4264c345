/*
 * Makes and colours the small widgets that the editors of styles and forms share. The verdict
 * colours are adjusted to the background they are drawn on, so they are worked out again each time
 * a check is shown or an entry marked.
 */
#include "ui/options/record_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>

#include "ui/widgets/readable_colours.h"
#include "ui/widgets/text_font.h"

namespace quotary {
namespace {

// Green, brown and red, for a light background; on a dark one they keep
// their hue and take the lightness that reads (readable_colours.h).
const QColor kVerdictColours[] = {QColor(0x1b, 0x6e, 0x20), QColor(0x8a, 0x53, 0x00),
                                  QColor(0xb0, 0x00, 0x20)};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ShowCheck(QLabel& label, const Check& check) {
    label.setText(check.text);
    QPalette colours = label.palette();
    // The verdict is the index into the colours, so their order must follow that of the enum.
    colours.setColor(QPalette::WindowText,
                     ReadableOn(kVerdictColours[static_cast<int>(check.verdict)],
                                colours.color(QPalette::Window)));
    label.setPalette(colours);
}

void MarkItem(QListWidgetItem& item, Verdict verdict) {
    // An item that is not in a list yet has no palette to ask, so the application's stands in.
    const QColor background = item.listWidget() != nullptr
                                  ? item.listWidget()->palette().color(QPalette::Base)
                                  : QPalette().color(QPalette::Base);
    // An empty QVariant removes the colour again once a record is mended.
    item.setData(Qt::ForegroundRole,
                 verdict == Verdict::Refused
                     ? QVariant(ReadableOn(kVerdictColours[int(Verdict::Refused)], background))
                     : QVariant());
}

QLabel* MakeCheckLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(Text(name));
    label->setWordWrap(true);
    // Messages can quote template text, which must not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* MakeLabel(std::string_view caption, QWidget* buddy) {
    auto* label = new QLabel(Text(caption));
    // The letter after & in the caption then moves the focus to this control.
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeListButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(Text(name));
    // In a dialog, push buttons are otherwise auto-default, and Enter could press one of them
    // instead of OK.
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit* MakePreview(QWidget* parent, const char* name, const char* accessible_name) {
    auto* preview = new QPlainTextEdit(parent);
    preview->setObjectName(Text(name));
    preview->setReadOnly(true);
    preview->setFocusPolicy(Qt::NoFocus);
    preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview->setFont(PaneTextFont(*preview));
    preview->setAccessibleName(Text(accessible_name));
    return preview;
}

}  // namespace quotary
