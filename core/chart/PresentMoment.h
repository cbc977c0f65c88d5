#pragma once

#include "ChartState.h"

#include <QString>

#include <optional>

class QDateTime;
class QPainter;
class QRect;

// The key of section Lines that keeps whether the present moment is marked; a file without it marks it.
inline const QString PresentMomentKey = QStringLiteral("flTekMoment");

// The Julian day of a local moment to the second, as the chart's dates count.
double MomentJD(const QDateTime& moment);

// The window x of a moment on the chart: the chart's left edge and the pixels from the moment there, or
// nothing when it falls outside [ChartLeft, ChartRight).
std::optional<int> ChartXOf(const TChartView& view, double julianDay);

// A thin grey dashed vertical line across the waves' height at the moment, when it lies inside the chart.
// Its x is scaled by sx and shifted by target.left() as the date axis is; its y values are scaled by sy.
void PaintPresentMoment(
    QPainter& canvas, const TChartView& view, double presentJD, const QRect& target, double sx, double sy);
