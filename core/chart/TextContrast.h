#pragma once

#include <QColor>

// The contrast of two colours as the web's accessibility guidelines measure it: from 1 (the same) to 21
// (black on white), by the colours' relative luminance in sRGB.
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);

// The text colour to draw in a line's colour on a panel: the colour itself when it already has the contrast,
// otherwise the same hue and saturation darkened (lightened on a dark background) in small steps until it
// has; black or white when no step reaches it. The chart keeps the user's colours and never calls this.
QColor ReadableOn(const QColor& text, const QColor& background, double ratio = 3.0);
