#pragma once
// Decodes a JPEG held in memory with libjpeg.

#include <QByteArrayView>
#include <QImage>

namespace quotary {

// The picture as an RGB image, or a null image when the bytes are not one
// whole, undamaged JPEG that libjpeg can turn into RGB. Never throws.
QImage DecodeJpeg(QByteArrayView jpeg);

}  // namespace quotary
