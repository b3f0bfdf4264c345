#include "ui/widgets/readable_colours.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace quotary {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

// The lightness of a dark pane's background, and the most saturation it
// keeps, so that it reads as a tint rather than a colour.
constexpr double kDarkLightness = 0.13;
constexpr double kDarkSaturation = 0.35;

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio) {
    if (ContrastRatio(wanted, background) >= ratio) {
        return wanted;
    }
    const QColor hsl = wanted.toHsl();
    const bool lighten = RelativeLuminance(background) < 0.18;
    // Lightness in small steps away from the background's: the first that
    // reads is the one nearest to the colour asked for.
    QColor best = wanted;
    for (int step = 1; step <= 100; ++step) {
        const double lightness =
            std::clamp(hsl.lightnessF() + (lighten ? step : -step) / 100.0, 0.0, 1.0);
        best = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (ContrastRatio(best, background) >= ratio) {
            break;
        }
    }
    return best;
}

bool IsDark(const QPalette& palette) {
    return RelativeLuminance(palette.color(QPalette::Window)) <
           RelativeLuminance(palette.color(QPalette::WindowText));
}

QColor DarkCounterpart(const QColor& light) {
    const QColor hsl = light.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), std::min<float>(hsl.hslSaturationF(), kDarkSaturation),
                            kDarkLightness)
        .toRgb();
}

}  // namespace quotary
