/*
 * Turns a pointer position over the chart into panel texts: the date at that X, worked out from
 * the scale in pixels per day, and the first line in list order whose HitTest accepts the point.
 */
#include "PointerTrack.h"

#include "ChartModel.h"
#include "ShownText.h"
#include "UtilGraph.h"

std::optional<TDateDan> DateUnderPointer(const TChartState& state, int X)
{
    const int d = X - state.Geometry.ChartLeft;
    if (d <= 0)
        return std::nullopt;
    double days = static_cast<double>(d) / state.Mashtab;
    if (!state.CurrentDatePos) {
        const int n =
            static_cast<int>(static_cast<double>(state.Geometry.ChartRight - state.Geometry.ChartLeft) / state.Mashtab);
        // The current date stands n / 2 whole days from the left edge here. At 1000 pixels and 50
        // a day n is 20, so 500 pixels in gives 10 - 10 = 0.
        days -= n / 2;
    }
    TDateDan date;
    JDToDate(date, DateToJD(state.CurrentDate) + days);
    return date;
}

QString PanelDateText(const TDateDan& date)
{
    return QStringLiteral(" Дата: %1.%2.%3").arg(date.Day).arg(date.Month).arg(date.Year);
}

QString PanelTimeText(const TDateDan& date)
{
    return QStringLiteral(" Время: %1:%2").arg(date.Hour).arg(date.Min);
}

std::optional<QString> LineUnderPointer(const TChartModel& model, int X, int Y)
{
    QString pointText;
    for (const auto& line : model.LineList)
        if (line->HitTest(X, Y, pointText))
            return QStringLiteral(" ") + ShownText(line->Data.Name) + pointText;
    return std::nullopt;
}
