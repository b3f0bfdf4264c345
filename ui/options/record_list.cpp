#include "ui/options/record_list.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>

namespace quotary {
namespace {

const QColor kVerdictColours[] = {QColor(0x1b, 0x6e, 0x20), QColor(0x8a, 0x53, 0x00),
                                  QColor(0xb0, 0x00, 0x20)};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void ShowCheck(QLabel& label, const Check& check) {
    label.setText(check.text);
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, kVerdictColours[static_cast<int>(check.verdict)]);
    label.setPalette(colours);
}

void MarkItem(QListWidgetItem& item, Verdict verdict) {
    item.setData(Qt::ForegroundRole, verdict == Verdict::Refused
                                         ? QVariant(kVerdictColours[int(Verdict::Refused)])
                                         : QVariant());
}

QLabel* MakeCheckLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(Text(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* MakeLabel(std::string_view caption, QWidget* buddy) {
    auto* label = new QLabel(Text(caption));
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeListButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(Text(name));
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit* MakePreview(QWidget* parent, const char* name, const char* accessible_name) {
    auto* preview = new QPlainTextEdit(parent);
    preview->setObjectName(Text(name));
    preview->setReadOnly(true);
    preview->setFocusPolicy(Qt::NoFocus);
    preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview->setAccessibleName(Text(accessible_name));
    return preview;
}

}  // namespace quotary
