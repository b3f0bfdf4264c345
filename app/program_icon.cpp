#include "app/program_icon.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace quotary {

QIcon ProgramIcon() {
    // Drawn at build time from desktop/quotary.svg, the file installed for the
    // menu, by the SVG icon engine, and embedded as bare pixels: the same
    // picture, without loading the engine, the SVG library or the image
    // format plugins (which Qt asks first even for a PNG) at every start.
    QIcon icon;
    for (const int size : {QUOTARY_PROGRAM_ICON_SIZES}) {
        QFile file(QStringLiteral(":/quotary/quotary-%1.argb").arg(size));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray pixels = file.readAll();
        if (pixels.size() != qsizetype{size} * size * 4) {
            continue;
        }
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_ARGB32_Premultiplied);
        // A copy: the image must not outlive the bytes it was made on.
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

}  // namespace quotary
