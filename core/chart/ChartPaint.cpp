#include "ChartPaint.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "CritPhases.h"
#include "PresentMoment.h"

#include <QDateTime>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

int StepDays(int textWidth, int mashtab)
{
    return textWidth / mashtab + 1;
}

int TickCount(int chartWidth, int mashtab, int stepDays)
{
    return static_cast<int>(static_cast<double>(chartWidth) / (static_cast<double>(mashtab) * stepDays)) + 1;
}

namespace {
// The date axis: one tick every StepDays days, day numbers above, month numbers below at a change.
void PaintAxis(QPainter& canvas, const TChartView& view, int stepTextWidth, const QRect& target, double sx, double sy)
{
    const TChartGeometry& g = view.Geometry;
    const auto toX = [&](double v) { return static_cast<int>(v * sx) + target.left(); };
    const auto toY = [&](double v) { return static_cast<int>(v * sy); };
    const int stepDays = StepDays(stepTextWidth, view.Mashtab);
    const int tickHalf = g.Amplitude / 60;
    const int ticks = TickCount(g.ChartWidth, view.Mashtab, stepDays);
    const double firstDay = DateToJD(view.CurrentDate) - LeftShift(view);
    const QFontMetrics metrics = canvas.fontMetrics();
    int lastMonth = 0;
    for (int i = 0; i < ticks; ++i) {
        const double x = g.ChartLeft + static_cast<double>(i) * view.Mashtab * stepDays;
        // The pen paints both end points: the tick reaches tickHalf above and below the zero line.
        canvas.drawLine(toX(x), toY(g.ChartMidY - tickHalf), toX(x), toY(g.ChartMidY + tickHalf));
        TDateDan moment;
        JDToDate(moment, firstDay + static_cast<double>(i) * stepDays);
        const QString day = QString::number(moment.Day);
        const int dayTop = toY(g.ChartMidY - tickHalf) - metrics.height();
        canvas.drawText(QPoint(toX(x) - metrics.horizontalAdvance(day) / 2, dayTop + metrics.ascent()), day);
        if (moment.Month == lastMonth)
            continue;
        lastMonth = moment.Month;
        const QString month = QString::number(moment.Month);
        const int monthTop = toY(g.ChartMidY - tickHalf + metrics.height() / 2);
        canvas.drawText(QPoint(toX(x - metrics.horizontalAdvance(month) / 2), monthTop + metrics.ascent()), month);
    }
}
}  // namespace

void DrawSmoothWave(
    QPainter& canvas, const TLineDef& line, const TWavePhase& wave, const TChartGeometry& g, double sx, double sy)
{
    if (!line.Visible)
        return;
    constexpr double degToRad = 0.017453292519943295769;
    const auto at = [&](double x) {
        return QPointF((g.ChartLeft + x) * sx,
            (g.ChartMidY - std::sin((wave.StartAngle + x * wave.Step) * degToRad) * g.Amplitude) * sy);
    };
    const QPen found = canvas.pen();
    const QBrush foundBrush = canvas.brush();
    canvas.setPen(WavePen(line, found));
    const int columns = std::max(0, static_cast<int>(std::max(g.ChartWidth, 0) * sx));
    QPolygonF path(columns + 1);
    for (int i = 0; i < columns; ++i)
        path[i] = at(i / sx);
    path[columns] = at(std::max(g.ChartWidth, 0));
    if (columns > 0)
        canvas.drawPolyline(path);
    if (line.Style != StyleClear) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(WinColor(line.Color));
        const double radius = 5 * sy / 2;
        ForEachDotAngle(line, [&](double angle) {
            ForEachColumn(wave, angle, [&](int, double exact) { canvas.drawEllipse(at(exact), radius, radius); });
        });
    }
    canvas.setBrush(foundBrush);
    canvas.setPen(found);
}

void PaintChart(QPainter& canvas, const TChartModel& model, const QFont& chartFont, int stepTextWidth,
    const QRect& target, double sx, double sy, TWaveDrawing waves)
{
    const TChartGeometry& g = model.View.Geometry;
    const auto toX = [&](double v) { return static_cast<int>(v * sx) + target.left(); };
    const int midY = static_cast<int>(g.ChartMidY * sy);
    // ChartRight is the first column past the chart, and the pen paints both end points.
    const int left = toX(g.ChartLeft);
    const int right = toX(g.ChartRight) - 1;
    if (right >= left)
        canvas.drawLine(left, midY, right, midY);
    canvas.setFont(chartFont);
    PaintAxis(canvas, model.View, stepTextWidth, target, sx, sy);
    // Under the waves, so that they stay whole where they cross it.
    if (model.flTekMoment)
        PaintPresentMoment(canvas, model.View, MomentJD(QDateTime::currentDateTime()), target, sx, sy);
    // Each line keeps its wave for the next paint while that costs little memory.
    const bool keepPoints = model.LineList.size() <= KeptWavesAtMost;
    // The waves and dots stand on the same margin as the axis, so that a day on paper lies on its tick.
    canvas.save();
    canvas.translate(target.left(), 0);
    for (const auto& line : model.LineList)
        if (waves == TWaveDrawing::Smooth)
            DrawSmoothWave(canvas, line->Data, line->ShownWave(), g, sx, sy);
        else
            line->Draw(canvas, g, sx, sy, keepPoints);
    canvas.restore();
}

std::pair<double, double> CoincidenceBandEdges(const TChartCoincidence& coincidence)
{
    const double width = coincidence.LastX - coincidence.FirstX;
    if (width >= MinCoincidenceBandWidth)
        return {coincidence.FirstX, coincidence.LastX};
    const double middle = (coincidence.FirstX + coincidence.LastX) / 2;
    return {middle - MinCoincidenceBandWidth / 2, middle + MinCoincidenceBandWidth / 2};
}

void PaintCoincidences(QPainter& canvas, const TChartGeometry& g, const std::vector<TChartCoincidence>& bands,
    const QRect& target, double sx, double sy)
{
    if (bands.empty())
        return;
    const QColor light(255, 236, 179);
    const double top = (g.ChartMidY - g.Amplitude) * sy;
    const double height = 2.0 * g.Amplitude * sy;
    const double left = g.ChartLeft * sx + target.left();
    const double right = g.ChartRight * sx + target.left();
    for (const TChartCoincidence& band : bands) {
        const auto [first, last] = CoincidenceBandEdges(band);
        const double x0 = std::max(left, first * sx + target.left());
        const double x1 = std::min(right, last * sx + target.left());
        if (x1 > x0)
            canvas.fillRect(QRectF(x0, top, x1 - x0, height), light);
    }
}
