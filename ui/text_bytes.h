#pragma once
// The program's texts are bytes; on screen, in the panes and everywhere else,
// they are shown as UTF-8.

#include <QString>
#include <string>
#include <string_view>

namespace quotary {

inline QString FromBytes(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToBytes(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace quotary
