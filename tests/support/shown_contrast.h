#pragma once
// How well a text reads as it is drawn: the contrast, as the web's
// accessibility guidelines measure it, between the text's strongest pixel and
// the background around it, in a picture of the window; and the palettes to
// draw it on: the light one of the Fusion style and a dark one, the colours
// of qt6ct's "darker" scheme, which a dark desktop gives the program.

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

namespace quotary {

inline double LuminanceOf(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

inline double ContrastOf(QRgb a, QRgb b) {
    const double la = LuminanceOf(a);
    const double lb = LuminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The part of the window that `part` covers (or `area` of it), drawn: the
// commonest colour there is the background, the pixel that stands out most
// from it the text.
inline double ShownContrast(QWidget& window, const QWidget& part, QRect area = {}) {
    if (area.isNull()) {
        area = part.rect();
    }
    const QImage picture = window.grab(QRect(part.mapTo(&window, area.topLeft()), area.size()))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        strongest = std::max(strongest, ContrastOf(it.key(), background));
    }
    return strongest;
}

// qt6ct's "darker" colours, in the order of QPalette's colour roles.
inline QPalette DarkerPalette() {
    const char* const colours[] = {
        "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
        "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff",
    };
    QPalette palette;
    for (int role = 0; role < static_cast<int>(std::size(colours)); ++role) {
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours[role]));
    }
    return palette;
}

// The Fusion style with a palette, for as long as it lives.
class PaletteInUse {
public:
    explicit PaletteInUse(bool dark)
        : style_(QApplication::style()->name()), palette_(QApplication::palette()) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(dark ? DarkerPalette() : QApplication::style()->standardPalette());
    }
    ~PaletteInUse() {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }
    PaletteInUse(const PaletteInUse&) = delete;
    PaletteInUse& operator=(const PaletteInUse&) = delete;

private:
    QString style_;
    QPalette palette_;
};

}  // namespace quotary
