#pragma once
// Plain text in clipboard and drag-and-drop data, as raw bytes. The bytes go
// in unchanged under "text/plain", so that text which is not valid UTF-8 comes
// back exactly when this program pastes it again.

#include <QMimeData>
#include <string>

namespace quotary {

QMimeData* MimeDataFromBytes(const std::string& bytes, bool rectangular);
std::string BytesFromMimeData(const QMimeData& data);
bool IsRectangularMimeData(const QMimeData& data);
// Plain text that is not a list of dropped files.
bool IsInsertableMimeData(const QMimeData& data);

}  // namespace quotary
