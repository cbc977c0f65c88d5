#include "TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {
// One sRGB channel in [0, 1] made linear.
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The luminance at which black and white stand out from a background equally.
const double EvenLuminance = std::sqrt(1.05 * 0.05) - 0.05;
// How far the lightness moves in one step: fine enough that the colour is changed no more than needed.
constexpr double LightnessStep = 0.01;
}  // namespace

double RelativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background, double ratio)
{
    if (!text.isValid() || ContrastRatio(text, background) >= ratio)
        return text;
    const bool darken = RelativeLuminance(background) >= EvenLuminance;
    const QColor hsl = text.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    double lightness = hsl.lightnessF();
    while (darken ? lightness > 0 : lightness < 1) {
        lightness = std::clamp(lightness + (darken ? -LightnessStep : LightnessStep), 0.0, 1.0);
        QColor step = QColor::fromHslF(hue, saturation, float(lightness), text.alphaF()).toRgb();
        if (ContrastRatio(step, background) >= ratio)
            return step;
    }
    QColor end = darken ? QColor(Qt::black) : QColor(Qt::white);
    end.setAlphaF(text.alphaF());
    return end;
}
