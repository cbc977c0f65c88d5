#pragma once

#include <QFont>
#include <QRect>

#include <cstddef>
#include <utility>
#include <vector>

class QPainter;
class TChartModel;
struct TLineDef;
struct TWavePhase;
struct TChartGeometry;
struct TChartCoincidence;
struct TPointWindows;

// Days between neighbouring ticks, so that day numbers as wide as "25." have room.
int StepDays(int textWidth, int mashtab);
// Ticks from the chart's left edge up to its right edge.
int TickCount(int chartWidth, int mashtab, int stepDays);

// Up to this many lines keep their waves' points between paints (at most some 23 MB on a wide screen).
constexpr size_t KeptWavesAtMost = 1000;

// How the waves are drawn: on the window's pixel columns, as the screen, the printer and a PNG show them, or as
// smooth paths with a point per device pixel and round dots, for the vector files and screens of finer pixels.
enum class TWaveDrawing { Columns, Smooth };

// A visible line's wave and its dots as a smooth path: one point per device pixel across the chart (sx device
// pixels per window pixel), unrounded, and each dot a circle of 5 × sy across at its point's exact place. Leaves
// pen and brush as found.
void DrawSmoothWave(QPainter& canvas, const TLineDef& line, const TWavePhase& wave, const TChartGeometry& geometry,
    double sx, double sy);

// The stretches of a wave's columns (from the chart's left edge, 0 to its width) that lie within the window of one of
// the points the line marks, overlapping windows merged, left to right. Found from the phase arithmetic of the view,
// so the cost follows the points in view, not the list; a wave of a turn or more per column is one stretch.
struct TColumnSpan {
    double From = 0;
    double To = 0;
    bool operator==(const TColumnSpan&) const = default;
};
std::vector<TColumnSpan> WindowColumns(
    const TLineDef& line, int pol, const TWavePhase& wave, int chartWidth, const TPointWindows& windows);

// The halo's pen: the line's colour, pale, this many window pixels wide.
constexpr double HaloWidth = 6;
constexpr int HaloAlpha = 72;
// A visible line's wave drawn wide and pale within its points' windows, to lie under its ordinary pen. Scaled as
// DrawSmoothWave; leaves pen and brush as found.
void DrawWaveHalo(QPainter& canvas, const TLineDef& line, int pol, const TWavePhase& wave,
    const TChartGeometry& geometry, const TPointWindows& windows, double sx, double sy);

// Paints the zero line, the date axis and every line of the chart onto the canvas. x values are scaled by sx
// and shifted by target.left(), the waves' and dots' as the frame's; y values are scaled by sy.
// stepTextWidth is the width of "25." in the chart font as the main window measures it. The model's phases
// must be current: painting reads them as they are.
void PaintChart(QPainter& canvas, const TChartModel& model, const QFont& chartFont, int stepTextWidth,
    const QRect& target, double sx, double sy, TWaveDrawing waves = TWaveDrawing::Columns);

// A coincidence's band on the chart: from its first to its last moment, at least this many pixels wide.
constexpr double MinCoincidenceBandWidth = 3;
// The band's left and right edges in window x; a shorter coincidence's band is centred on it.
std::pair<double, double> CoincidenceBandEdges(const TChartCoincidence& coincidence);
// Light vertical bands over the height the waves reach, clipped to the chart, painted before the chart so
// that the axis and the waves stay on top. Scaled and shifted as PaintChart's frame.
void PaintCoincidences(QPainter& canvas, const TChartGeometry& geometry, const std::vector<TChartCoincidence>& bands,
    const QRect& target, double sx, double sy);
