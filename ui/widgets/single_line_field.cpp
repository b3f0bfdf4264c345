#include "ui/widgets/single_line_field.h"

#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace quotary {
namespace {

qsizetype FirstLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            return i;
        }
    }
    return -1;
}

// The field asks after every change, with the caret at the end of what was
// inserted; the field held no break before, so any break lies in the
// inserted text, and its rest from the first break on is dropped.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const qsizetype first = FirstLineBreak(input);
        if (first < 0) {
            return Acceptable;
        }
        const qsizetype inserted_end = pos > first ? pos : input.size();
        input.remove(first, inserted_end - first);
        if (const qsizetype another = FirstLineBreak(input); another >= 0) {
            input.truncate(another);
        }
        pos = static_cast<int>(first);
        return Acceptable;
    }
};

}  // namespace

void MakeSingleLineField(QLineEdit& field) {
    field.setValidator(new FirstLineOnly(&field));
    // Qt's default of 32,767 characters would cut a longer remembered value
    // as soon as the field shows it.
    field.setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace quotary
