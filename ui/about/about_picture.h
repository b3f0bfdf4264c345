#pragma once
// The About box picture, stored in the program as a 300 x 130 baseline JPEG
// with three colour components (drawn by make-about-picture.sh).

#include <QByteArray>
#include <QImage>

namespace quotary {

// The JPEG bytes as embedded in the program.
QByteArray AboutPictureJpeg();

// Decoded anew on every call; a null image when decoding fails.
QImage LoadAboutPicture();

}  // namespace quotary
