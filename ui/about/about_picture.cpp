/*
 * Reads the embedded JPEG and decodes it; a resource that cannot be opened gives empty bytes and
 * so a null image.
 */
#include "ui/about/about_picture.h"

#include <QFile>

#include "ui/about/jpeg_decoder.h"

namespace quotary {

QByteArray AboutPictureJpeg() {
    QFile file(QStringLiteral(":/about/about_picture.jpg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QImage LoadAboutPicture() {
    return DecodeJpeg(AboutPictureJpeg());
}

}  // namespace quotary
