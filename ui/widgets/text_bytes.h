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

// A field's text replaces the bytes it follows unless it is just what those
// bytes show: bytes that are no valid UTF-8 then survive being shown, and a
// hand-written settings value is saved back as it was.
inline void FollowText(const QString& shown, std::string& bytes) {
    if (shown != FromBytes(bytes)) {
        bytes = ToBytes(shown);
    }
}

}  // namespace quotary
