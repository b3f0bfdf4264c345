#pragma once
// Colours that stay readable on the palette at hand: the window's navy and
// dark red texts and the panes' colours were chosen for a light desktop; on a
// dark one they keep their hue and take the lightness that reads.

#include <QColor>

class QPalette;

namespace quotary {

// The contrast ratio of two colours as the web's accessibility guidelines
// measure it: 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast of text with its background that those guidelines ask.
inline constexpr double kReadableContrast = 4.5;
// What the colours chosen here aim at: a little more, since the smoothing of
// thin strokes on the screen gives some of it up.
inline constexpr double kChosenContrast = 5.0;

// `wanted` when it stands out from `background` by at least `ratio`; else the
// colour of the same hue and saturation, lighter on a dark background and
// darker on a light one, that just does (or as near as the hue allows).
QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio = kChosenContrast);

// True when the palette's window is dark: its text is lighter than its
// background, as in a dark desktop theme.
bool IsDark(const QPalette& palette);

// A dark background of the same hue as a light one, for a dark palette.
QColor DarkCounterpart(const QColor& light);

}  // namespace quotary
