#include "PointerTrack.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "ShownText.h"

std::optional<TDateDan> DateUnderPointer(const TChartView& view, int X)
{
    const int d = X - view.Geometry.ChartLeft;
    if (d <= 0)
        return std::nullopt;
    double days = static_cast<double>(d) / view.Mashtab;
    if (!view.CurrentDatePos) {
        const int n =
            static_cast<int>(static_cast<double>(view.Geometry.ChartRight - view.Geometry.ChartLeft) / view.Mashtab);
        days -= n / 2;
    }
    TDateDan date;
    JDToDate(date, DateToJD(view.CurrentDate) + days);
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
        if (HitWave(line->Data, model.Person(), line->ShownWave(), model.View.Geometry, X, Y, pointText))
            return QStringLiteral(" ") + ShownText(line->Data.Name) + pointText;
    return std::nullopt;
}
