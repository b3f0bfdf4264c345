// Build step: draws the program's SVG icon with Qt's own SVG icon engine at
// the given sizes and writes each drawing's pixels as they lie in memory
// (premultiplied ARGB, 32 bits each, row after row), for the window to take as
// its icon: the very pixels it showed when it drew the SVG itself, without
// loading the engine, or any image reader, at every start.
// Usage: draw_program_icon SVG OUTPUT-FOLDER SIZE...

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: draw_program_icon SVG OUTPUT-FOLDER SIZE...\n");
        return 2;
    }
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "draw_program_icon: no SVG icon engine (libqt6svg6)\n");
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QImage image = icon.pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile out(
            QStringLiteral("%1/quotary-%2.argb").arg(QString::fromLocal8Bit(argv[2])).arg(size));
        bool written = image.size() == QSize(size, size) && out.open(QIODevice::WriteOnly);
        for (int y = 0; written && y < size; ++y) {
            const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
            written = out.write(row, qint64{size} * 4) == qint64{size} * 4;
        }
        if (!written) {
            std::fprintf(stderr, "draw_program_icon: cannot write %s\n",
                         qPrintable(out.fileName()));
            return 1;
        }
    }
    return 0;
}
