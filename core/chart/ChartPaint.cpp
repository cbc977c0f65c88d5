/*
 * Draws a chart in layers onto a QPainter, reading wave phases that must already be up to date.
 * PaintChart fixes the order: zero line or bands with their axis, person legend, present moment,
 * then halos, and the waves last. The frame helpers add target.left() to their x values
 * themselves, while the wave and halo drawing relies on PaintChart having translated the canvas by
 * it, so a helper moved from one group to the other would shift twice or not at all. Positions are
 * computed in window pixels, with Mashtab pixels to a day, and scaled by sx and sy just before
 * drawing. Coincidence bands are a separate step for the caller.
 */
#include "ChartPaint.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "Comparison.h"
#include "CritPhases.h"
#include "PointWindows.h"
#include "PresentMoment.h"

#include <QDateTime>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

int StepDays(int textWidth, int mashtab)
{
    // The division drops the remainder and the added 1 makes the step wider than the text: 20
    // pixels of text at 6 pixels a day give 3 + 1 = 4 days, or 24 pixels. The step is at least one
    // day for text of zero width or more; mashtab must not be 0.
    return textWidth / mashtab + 1;
}

int TickCount(int chartWidth, int mashtab, int stepDays)
{
    // The product is taken in double because a large scale times the step could overflow an int.
    // The added 1 counts the tick at the left edge itself: 600 / (6 * 4) = 25 gives 26 ticks, the
    // last one exactly at x = 600.
    return static_cast<int>(static_cast<double>(chartWidth) / (static_cast<double>(mashtab) * stepDays)) + 1;
}

namespace {
// The date axis: one tick every StepDays days, day numbers above, month numbers below at a change.
void PaintAxis(QPainter& canvas, const TChartView& view, int stepTextWidth, const QRect& target, double sx, double sy,
    bool numbers = true)
{
    const TChartGeometry& g = view.Geometry;
    const auto toX = [&](double v) { return static_cast<int>(v * sx) + target.left(); };
    const auto toY = [&](double v) { return static_cast<int>(v * sy); };
    const int stepDays = StepDays(stepTextWidth, view.Mashtab);
    const int tickHalf = g.Amplitude / 60;
    const int ticks = TickCount(g.ChartWidth, view.Mashtab, stepDays);
    // The current date stands LeftShift days right of the chart's left edge, so subtracting them
    // gives the Julian day of the first tick.
    const double firstDay = DateToJD(view.CurrentDate) - LeftShift(view);
    const QFontMetrics metrics = canvas.fontMetrics();
    // Zero equals no month, so the first tick gets its month number as well as its day.
    int lastMonth = 0;
    for (int i = 0; i < ticks; ++i) {
        // Each position is worked out from i, not added up tick by tick, so no rounding gathers
        // along the axis. The cast on the first factor keeps the whole product in double.
        const double x = g.ChartLeft + static_cast<double>(i) * view.Mashtab * stepDays;
        // The pen paints both end points: the tick reaches tickHalf above and below the zero line.
        canvas.drawLine(toX(x), toY(g.ChartMidY - tickHalf), toX(x), toY(g.ChartMidY + tickHalf));
        if (!numbers)
            continue;
        TDateDan moment;
        JDToDate(moment, firstDay + static_cast<double>(i) * stepDays);
        const QString day = QString::number(moment.Day);
        // The number's box ends where the tick begins. drawText takes a baseline, not a top edge,
        // hence the ascent added when drawing.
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

// The age axis: ticks on whole multiples of a round number of days lived, each with its age above, and the current
// position's "день N" below the zero line.
void PaintAgeAxis(QPainter& canvas, const TChartView& view, const TChartPerson& first, int stepTextWidth,
    const QRect& target, double sx, double sy, bool numbers)
{
    const TChartGeometry& g = view.Geometry;
    const auto toX = [&](double v) { return static_cast<int>(v * sx) + target.left(); };
    const auto toY = [&](double v) { return static_cast<int>(v * sy); };
    const int tickHalf = g.Amplitude / 60;
    const QFontMetrics metrics = canvas.fontMetrics();
    const double ageAtLeft = AgeAt(view, first, 0);
    const double ageAtRight = AgeAt(view, first, g.ChartWidth);
    // The label width is measured once, for the larger of the two edge ages, and as a negative
    // number so that a minus sign has room too.
    const double widest = std::max(std::abs(ageAtLeft), std::abs(ageAtRight)) + 1;
    // Font metrics are in device pixels while the scale counts window pixels, so the width is
    // divided by sx. The lower limit keeps a zero sx from dividing by zero.
    const int labelWidth = static_cast<int>(metrics.horizontalAdvance(AgeDaysText(-widest)) / std::max(sx, 1e-9));
    const int step = AgeTickStep(labelWidth + stepTextWidth / 2, view.Mashtab);
    // Starts at the first multiple of step at or right of the left edge: with 1234 days there and
    // a step of 50, ceil(24.68) * 50 = 1250, drawn 16 days into the chart. Before birth it works
    // alike: -120 gives -100.
    for (double age = std::ceil(ageAtLeft / step) * step; age <= ageAtRight; age += step) {
        const double x = g.ChartLeft + (age - ageAtLeft) * view.Mashtab;
        canvas.drawLine(toX(x), toY(g.ChartMidY - tickHalf), toX(x), toY(g.ChartMidY + tickHalf));
        if (!numbers)
            continue;
        const QString text = AgeDaysText(age);
        const int left = toX(x) - metrics.horizontalAdvance(text) / 2;
        // Ages are wider than day numbers: one that would reach past the chart's ends would stand over the markers.
        if (left < toX(g.ChartLeft) || left + metrics.horizontalAdvance(text) > toX(g.ChartRight))
            continue;
        const int top = toY(g.ChartMidY - tickHalf) - metrics.height();
        canvas.drawText(QPoint(left, top + metrics.ascent()), text);
    }
    if (!numbers)
        return;
    const QString current = CurrentAgeText(view, first);
    const double x = g.ChartLeft + static_cast<double>(LeftShift(view)) * view.Mashtab;
    const int top = toY(g.ChartMidY - tickHalf + metrics.height() / 2);
    canvas.drawText(QPoint(toX(x) + 2, top + metrics.ascent()), current);
}

QPen LegendPen(const TChartPerson& person)
{
    // The person's pen style goes into an otherwise default line definition so that WavePen, which
    // also makes the pens of the smooth waves, turns it into a pen.
    TLineDef pen;
    pen.Style = PersonPen(person);
    return WavePen(pen, QPen(Qt::black));
}

// Each person's zero line and ticks in their band, the numbers on the first band, the names at the bands' left.
void PaintBandsFrame(
    QPainter& canvas, const TChartModel& model, int stepTextWidth, const QRect& target, double sx, double sy)
{
    const auto toX = [&](double v) { return static_cast<int>(v * sx) + target.left(); };
    const int count = static_cast<int>(model.Persons.size());
    const QFontMetrics metrics = canvas.fontMetrics();
    for (int i = 0; i < count; ++i) {
        // A copy of the view with the band's own geometry lets the axis functions paint a band
        // without knowing that there are several.
        TChartView band = model.View;
        band.Geometry = PersonGeometry(model.View, i, count);
        const TChartGeometry& g = band.Geometry;
        const int midY = static_cast<int>(g.ChartMidY * sy);
        const QPen found = canvas.pen();
        canvas.setPen(LegendPen(model.Persons[static_cast<size_t>(i)]));
        // ChartRight is exclusive, so a chart of no width would otherwise draw a line backwards
        // from its left edge.
        if (toX(g.ChartRight) - 1 >= toX(g.ChartLeft))
            canvas.drawLine(toX(g.ChartLeft), midY, toX(g.ChartRight) - 1, midY);
        canvas.setPen(found);
        // Every band is given the ages of model.Person(), not of its own person, so the numbers
        // shown only on the first band are counted the same way as the ticks below them.
        if (model.View.Axis == TCompareAxis::ByAge)
            PaintAgeAxis(canvas, band, model.Person(), stepTextWidth, target, sx, sy, i == 0);
        else
            PaintAxis(canvas, band, stepTextWidth, target, sx, sy, i == 0);
        const int top = static_cast<int>(BandTop(model.View.Geometry, i, count) * sy);
        canvas.drawText(
            QPoint(toX(g.ChartLeft) + 3, top + metrics.ascent()), ComparedName(model.Persons[static_cast<size_t>(i)]));
    }
}

// One row in the margin above the chart, right-aligned to its end: a short stroke in each person's pen and the name.
void PaintPersonLegend(QPainter& canvas, const TChartModel& model, const QRect& target, double sx, double sy)
{
    const TChartGeometry& g = model.View.Geometry;
    const QFontMetrics metrics = canvas.fontMetrics();
    const int stroke = static_cast<int>(PersonLegendStroke * sx);
    const int gap = metrics.horizontalAdvance(QStringLiteral("  "));
    int width = 0;
    // This sum must match the steps the drawing loop takes, or the row no longer ends at the
    // chart's right edge. With a stroke of 20, a gap of 8 and names of 40 and 60 it is 72 + 92 =
    // 164; adding the last gap back starts the row 156 left of the edge, where the second name
    // ends.
    for (const TChartPerson& person : model.Persons)
        width += stroke + gap / 2 + metrics.horizontalAdvance(ComparedName(person)) + gap;
    int x = static_cast<int>(g.ChartRight * sx) + target.left() - width + gap;
    // The row sits one text height above the highest point the waves reach, but never above the
    // top of the canvas.
    const int top = std::max(0, static_cast<int>((g.ChartMidY - g.Amplitude) * sy) - metrics.height() - 1);
    const int middle = top + metrics.height() / 2;
    const QPen found = canvas.pen();
    for (const TChartPerson& person : model.Persons) {
        canvas.setPen(LegendPen(person));
        canvas.drawLine(x, middle, x + stroke, middle);
        canvas.setPen(found);
        x += stroke + gap / 2;
        const QString name = ComparedName(person);
        canvas.drawText(QPoint(x, top + metrics.ascent()), name);
        x += metrics.horizontalAdvance(name) + gap;
    }
}

// The wave's unrounded point x window pixels right of the chart's left edge, scaled.
QPointF SmoothWavePoint(const TWavePhase& wave, const TChartGeometry& g, double x, double sx, double sy)
{
    constexpr double degToRad = 0.017453292519943295769;
    // The sine is subtracted because y grows downwards. With StartAngle 0 and Step 9, x = 10 is at
    // 90 degrees, so the point lies a full Amplitude above the zero line.
    return QPointF((g.ChartLeft + x) * sx,
        (g.ChartMidY - std::sin((wave.StartAngle + x * wave.Step) * degToRad) * g.Amplitude) * sy);
}

// Every shown person's halos on their own view, before any wave, so that no halo covers another line's pen.
void PaintHalos(QPainter& canvas, const TChartModel& model, double sx, double sy)
{
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartView own = model.Comparing() ? ShownPersonView(model.View, model.Persons, i) : model.View;
        for (const auto& line : model.LineList) {
            // Only the first person's phase is stored on the line; for the others it is computed
            // from their own data and view at each paint.
            const TWavePhase wave = i == 0 ? line->ShownWave() : WavePhase(line->Data, model.Persons[i], own);
            DrawWaveHalo(canvas, line->Data, model.Persons[i].Pol, wave, own.Geometry, model.PointWindows, sx, sy);
        }
    }
}

// Every shown person's waves on their own view: in their band, or all on one zero line each in the person's pen.
void PaintComparedWaves(
    QPainter& canvas, const TChartModel& model, double sx, double sy, TWaveDrawing waves, bool keepPoints)
{
    const bool overlay = model.View.Layout == TCompareLayout::Overlay;
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartView own = ShownPersonView(model.View, model.Persons, i);
        for (const auto& line : model.LineList) {
            const TWavePhase wave = i == 0 ? line->ShownWave() : WavePhase(line->Data, model.Persons[i], own);
            // This is the only case that can go through the line's own Draw and its kept points:
            // the stored wave belongs to the first person, and an overlay needs the person's pen
            // instead of the line's.
            if (!overlay && i == 0 && waves == TWaveDrawing::Columns) {
                line->Draw(canvas, own.Geometry, sx, sy, keepPoints);
                continue;
            }
            const TLineDef drawn = overlay ? PersonPenLine(line->Data, model.Persons[i]) : line->Data;
            if (waves == TWaveDrawing::Smooth)
                DrawSmoothWave(canvas, drawn, wave, own.Geometry, sx, sy);
            else
                DrawWave(canvas, drawn, wave, own.Geometry, sx, sy);
        }
    }
}
}  // namespace

void DrawSmoothWave(
    QPainter& canvas, const TLineDef& line, const TWavePhase& wave, const TChartGeometry& g, double sx, double sy)
{
    if (!line.Visible)
        return;
    const auto at = [&](double x) { return SmoothWavePoint(wave, g, x, sx, sy); };
    const QPen found = canvas.pen();
    const QBrush foundBrush = canvas.brush();
    canvas.setPen(WavePen(line, found));
    // One column per device pixel: a width of 600 at sx 2 gives 1200 columns and 1201 points, half
    // a window pixel apart. With no columns the loop is skipped, so i / sx cannot divide by zero,
    // and nothing is stroked.
    const int columns = std::max(0, static_cast<int>(std::max(g.ChartWidth, 0) * sx));
    QPolygonF path(columns + 1);
    for (int i = 0; i < columns; ++i)
        path[i] = at(i / sx);
    // The column count was cut to a whole number, so the last point is set on the chart's right
    // edge explicitly.
    path[columns] = at(std::max(g.ChartWidth, 0));
    if (columns > 0)
        canvas.drawPolyline(path);
    if (line.Style != StyleClear) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(WinColor(line.Color));
        // sy serves both axes of the ellipse, which keeps the dot round when sx and sy differ.
        const double radius = 5 * sy / 2;
        // The whole column number is ignored in favour of the exact position, so that a dot sits
        // on the unrounded path.
        ForEachDotAngle(line, [&](double angle) {
            ForEachColumn(wave, angle, [&](int, double exact) { canvas.drawEllipse(at(exact), radius, radius); });
        });
    }
    canvas.setBrush(foundBrush);
    canvas.setPen(found);
}

std::vector<TColumnSpan> WindowColumns(
    const TLineDef& line, int pol, const TWavePhase& wave, int chartWidth, const TPointWindows& windows)
{
    std::vector<TColumnSpan> spans;
    const double width = std::max(chartWidth, 0);
    // Written as a negation so that a NaN step is turned away too. The finite checks matter for
    // the turn loop below, whose only exit compares with EndAngle: against NaN or infinity it
    // would never end.
    if (!(wave.Step > 0) || !std::isfinite(wave.StartAngle) || !std::isfinite(wave.EndAngle))
        return spans;
    const int correction = CorrectionFor(line, pol);
    const bool inverted = correction != 0;
    bool anyWindow = false;
    for (TPointKind kind : PointKinds) {
        if (!Marks(line, kind))
            continue;
        // A window belongs to the kind the point shows as: an upside-down wave's crest is its maximum.
        const double degrees = windows.DegreesOf(inverted ? KindRow(kind).Mirror : kind);
        if (!(degrees > 0))
            continue;
        // Set before the test for whole turns, because the check after the loops needs to know
        // that at least one marked kind has a window.
        anyWindow = true;
        if (wave.Step >= 360)
            continue;  // every column holds a whole turn: answered below
        for (int part : PartsOf(kind)) {
            const double angle = PhaseAngle(part) + correction;
            // The first turn whose window reaches the left edge, then every one that starts before the right.
            const double first = std::ceil((wave.StartAngle - degrees - angle) / 360);
            // With StartAngle 350, EndAngle 750, Step 1, a point at 90 and a window of 10 degrees,
            // first is ceil(250 / 360) = 1. The point lies at 450 and covers columns 90 to 110;
            // the next, at 810, begins at 800, past the end, and stops the loop.
            for (double turn = first;; ++turn) {
                const double at = angle + 360 * turn;
                if (at - degrees > wave.EndAngle)
                    break;
                const double from = std::max(0.0, (at - degrees - wave.StartAngle) / wave.Step);
                const double to = std::min(width, (at + degrees - wave.StartAngle) / wave.Step);
                // A window that only touches an edge is kept as a stretch of no length;
                // DrawWaveHalo gets a single point from it and strokes nothing.
                if (to >= from)
                    spans.push_back({from, to});
            }
        }
    }
    if (anyWindow && wave.Step >= 360)
        return {{0, width}};
    // Merging in one pass needs the stretches ordered by start, since each is compared only with
    // the last one kept. 90–110, 105–130 and 140–150 become 90–130 and 140–150; the larger end is
    // taken because a stretch can lie wholly inside the one before. Left unmerged, the translucent
    // halo strokes would darken where they overlap.
    std::sort(spans.begin(), spans.end(), [](const TColumnSpan& a, const TColumnSpan& b) { return a.From < b.From; });
    std::vector<TColumnSpan> merged;
    for (const TColumnSpan& span : spans) {
        if (!merged.empty() && span.From <= merged.back().To)
            merged.back().To = std::max(merged.back().To, span.To);
        else
            merged.push_back(span);
    }
    return merged;
}

void DrawWaveHalo(QPainter& canvas, const TLineDef& line, int pol, const TWavePhase& wave, const TChartGeometry& g,
    const TPointWindows& windows, double sx, double sy)
{
    if (!line.Visible || line.Style == StyleClear)
        return;
    const std::vector<TColumnSpan> spans = WindowColumns(line, pol, wave, g.ChartWidth, windows);
    if (spans.empty())
        return;
    const auto at = [&](double x) { return SmoothWavePoint(wave, g, x, sx, sy); };
    const QPen found = canvas.pen();
    const QBrush foundBrush = canvas.brush();
    QColor pale = WinColor(line.Color);
    pale.setAlpha(HaloAlpha);
    // Flat caps end the halo where the window ends; round or square ones would carry it half a pen
    // width further.
    QPen halo(pale, HaloWidth * sy, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    canvas.setPen(halo);
    canvas.setBrush(Qt::NoBrush);
    // A point per device pixel, as the smooth wave has, so that the halo follows the wave at any scale.
    const double step = 1 / std::max(sx, 1e-9);
    QPolygonF path;
    for (const TColumnSpan& span : spans) {
        path.clear();
        for (double x = span.From; x < span.To; x += step)
            path << at(x);
        // The loop stops short of the end, so the exact end of the window is added separately.
        path << at(span.To);
        if (path.size() > 1)
            canvas.drawPolyline(path);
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
    const bool bands = model.Comparing() && model.View.Layout == TCompareLayout::Bands;
    if (right >= left && !bands)
        canvas.drawLine(left, midY, right, midY);
    // Must come before the frame, because the axes and the legend measure their text with the
    // canvas's current font. It is left set on return.
    canvas.setFont(chartFont);
    // The age axis is chosen only while comparing, so the Axis setting has no effect on a single
    // person's chart.
    if (bands)
        PaintBandsFrame(canvas, model, stepTextWidth, target, sx, sy);
    else if (model.Comparing() && model.View.Axis == TCompareAxis::ByAge)
        PaintAgeAxis(canvas, model.View, model.Person(), stepTextWidth, target, sx, sy, true);
    else
        PaintAxis(canvas, model.View, stepTextWidth, target, sx, sy);
    if (model.Comparing())
        PaintPersonLegend(canvas, model, target, sx, sy);
    // Under the waves, so that they stay whole where they cross it.
    if (model.flTekMoment)
        PaintPresentMoment(canvas, model.View, MomentJD(QDateTime::currentDateTime()), target, sx, sy);
    // Each line keeps its wave for the next paint while that costs little memory.
    const bool keepPoints = model.LineList.size() <= KeptWavesAtMost;
    // The waves and dots stand on the same margin as the axis, so that a day on paper lies on its tick.
    canvas.save();
    // Only x is shifted. Everything above has already added the margin itself, so it has to stay
    // outside this save and restore.
    canvas.translate(target.left(), 0);
    if (model.PointWindows.Shown)
        PaintHalos(canvas, model, sx, sy);
    if (model.Comparing())
        PaintComparedWaves(canvas, model, sx, sy, waves, keepPoints);
    else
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
    // A coincidence from 100 to 101 is 1 pixel wide, less than 3, so its band runs from 99 to 102
    // around the middle at 100.5.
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
        // Clipping comes after the widening, so a band at the chart's edge can end up narrower
        // than the minimum, and one wholly outside fails the test below and is not painted.
        const double x0 = std::max(left, first * sx + target.left());
        const double x1 = std::min(right, last * sx + target.left());
        if (x1 > x0)
            canvas.fillRect(QRectF(x0, top, x1 - x0, height), light);
    }
}
