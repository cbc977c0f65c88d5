/*
 * Places a moment on the chart and marks it there. MomentJD turns a local date and time into a
 * Julian day, ChartXOf turns a Julian day into a window x, and PaintPresentMoment draws at that x
 * or leaves the canvas untouched when there is none.
 */
#include "PresentMoment.h"

#include "Calendar.h"

#include <QDateTime>
#include <QPainter>

#include <cmath>

double MomentJD(const QDateTime& moment)
{
    TDateDan date;
    date.Year = static_cast<int16_t>(moment.date().year());
    date.Month = static_cast<uint16_t>(moment.date().month());
    date.Day = static_cast<uint16_t>(moment.date().day());
    date.Hour = static_cast<uint16_t>(moment.time().hour());
    date.Min = static_cast<uint16_t>(moment.time().minute());
    date.Sec = static_cast<uint16_t>(moment.time().second());
    SetFracHours(date);
    return DateToJD(date);
}

std::optional<int> ChartXOf(const TChartView& view, double julianDay)
{
    const double leftEdge = DateToJD(view.CurrentDate) - LeftShift(view);
    const double offset = (julianDay - leftEdge) * view.Mashtab;
    // Compared before any conversion: at a large scale the offset leaves the integers far behind.
    if (!std::isfinite(offset) || offset < 0 || offset >= view.Geometry.ChartWidth)
        return std::nullopt;
    // The fraction of a pixel is dropped: 2.57 days past the left edge at 10 pixels a day is 25.7,
    // which lands 25 pixels from ChartLeft.
    return view.Geometry.ChartLeft + static_cast<int>(offset);
}

void PaintPresentMoment(
    QPainter& canvas, const TChartView& view, double presentJD, const QRect& target, double sx, double sy)
{
    const auto x = ChartXOf(view, presentJD);
    if (!x)
        return;
    const TChartGeometry& g = view.Geometry;
    const int at = static_cast<int>(*x * sx) + target.left();
    QPen pen(QColor(128, 128, 128));
    pen.setWidth(1);
    // Dashes as long on paper as on the screen.
    const double dash = std::max(1.0, sx) * 4;
    pen.setDashPattern({dash, dash});
    // The caller's pen is put back after the line, so the grey dashes do not carry over into later
    // drawing.
    const QPen found = canvas.pen();
    canvas.setPen(pen);
    canvas.drawLine(
        at, static_cast<int>((g.ChartMidY - g.Amplitude) * sy), at, static_cast<int>((g.ChartMidY + g.Amplitude) * sy));
    canvas.setPen(found);
}
