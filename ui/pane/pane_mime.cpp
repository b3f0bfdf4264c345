#include "ui/pane/pane_mime.h"

#include <QString>

namespace quotary {

namespace {

const QString kTextPlain = QStringLiteral("text/plain");
// The marks of a column block that the component's ports understand.
const QString kRectangular = QStringLiteral("text/x-qscintilla-rectangular");
const QString kRectangularWindows = QStringLiteral("MSDEVColumnSelect");

}  // namespace

QMimeData* MimeDataFromBytes(const std::string& bytes, bool rectangular) {
    auto* data = new QMimeData;
    // The bytes are the text: QMimeData reads them as UTF-8 where a program
    // asks for text.
    data->setData(kTextPlain, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (rectangular) {
        data->setData(kRectangular, QByteArray());
    }
    return data;
}

std::string BytesFromMimeData(const QMimeData& data) {
    QByteArray raw = data.data(kTextPlain);
    if (raw.isEmpty() && data.hasText()) {
        raw = data.text().toUtf8();
    }
    return std::string(raw.constData(), static_cast<std::size_t>(raw.size()));
}

bool IsRectangularMimeData(const QMimeData& data) {
    return data.hasFormat(kRectangular) || data.hasFormat(kRectangularWindows);
}

bool IsInsertableMimeData(const QMimeData& data) {
    return data.hasText() && !data.hasUrls();
}

}  // namespace quotary
