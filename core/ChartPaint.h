#pragma once

#include <QFont>
#include <QRect>

#include <cstddef>

class QPainter;
class TChartModel;

// Days between neighbouring ticks, so that day numbers as wide as "25." have room.
int StepDays(int textWidth, int mashtab);
// Ticks from the chart's left edge up to its right edge.
int TickCount(int chartWidth, int mashtab, int stepDays);

// Up to this many lines keep their waves' points between paints (at most some 15 MB on a wide screen).
constexpr size_t KeptWavesAtMost = 1000;

// Paints the zero line, the date axis and every line of the chart onto the canvas. Frame x values are
// scaled by sx and shifted by target.left(); y values are scaled by sy; the waves are not shifted.
// stepTextWidth is the width of "25." in the chart font as the main window measures it. The model's phases
// must be current: painting reads them as they are.
void PaintChart(QPainter& canvas, const TChartModel& model, const QFont& chartFont, int stepTextWidth,
    const QRect& target, double sx, double sy);
