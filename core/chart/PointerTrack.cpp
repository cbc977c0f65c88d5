/*
 * Answers what lies under the pointer on the chart: a moment, an age, each shown person's date or
 * the name of a line. DateUnderPointer converts pixels into days, and the age and the persons'
 * dates are built on it, while LineUnderPointer asks HitWave about one wave after another. The
 * results depend only on the view or model passed in.
 */
#include "PointerTrack.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Comparison.h"
#include "ShownLanguage.h"
#include "ShownText.h"

#include <QCoreApplication>
#include <QStringList>

std::optional<TDateDan> DateUnderPointer(const TChartView& view, int X)
{
    const int d = X - view.Geometry.ChartLeft;
    if (d <= 0)
        return std::nullopt;
    double days = static_cast<double>(d) / view.Mashtab;
    if (!view.CurrentDatePos) {
        const int n =
            static_cast<int>(static_cast<double>(view.Geometry.ChartRight - view.Geometry.ChartLeft) / view.Mashtab);
        // With the current date in the middle, the left edge lies half the chart's whole days
        // before it. A chart 1000 pixels wide at 30 pixels a day gives n = 33 and a shift of 16,
        // so 60 pixels from the edge means 2 - 16 = -14 days.
        days -= n / 2;
    }
    TDateDan date;
    JDToDate(date, DateToJD(view.CurrentDate) + days);
    return date;
}

QString PanelDateText(const TDateDan& date)
{
    return QCoreApplication::translate("PointerTrack", " Дата: %1").arg(ShownShortDateText(date));
}

QString PanelTimeText(const TDateDan& date)
{
    return QCoreApplication::translate("PointerTrack", " Время: %1:%2").arg(date.Hour).arg(date.Min);
}

std::optional<double> AgeUnderPointer(const TChartView& view, const TChartPerson& first, int X)
{
    const auto date = DateUnderPointer(view, X);
    if (!date)
        return std::nullopt;
    return DateToJD(*date) - DateToJD(first.Birth);
}

QString PanelAgeText(double days)
{
    return QCoreApplication::translate("PointerTrack", " День: %1").arg(AgeDaysText(days));
}

std::optional<QString> PersonDatesUnderPointer(const TChartModel& model, int X)
{
    QStringList dates;
    for (const TChartPerson& person : model.Persons) {
        const auto date = DateUnderPointer(PersonView(model.View, model.Person(), person), X);
        if (!date)
            return std::nullopt;
        dates << ComparedName(person) + QStringLiteral(": ") + ShownShortDateText(*date);
    }
    return u' ' + dates.join(QStringLiteral("  "));
}

std::optional<QString> LineUnderPointer(const TChartModel& model, int X, int Y)
{
    QString pointText;
    if (!model.Comparing()) {
        for (const auto& line : model.LineList)
            if (HitWave(line->Data, model.Person(), line->ShownWave(), model.View.Geometry, X, Y, pointText))
                return QStringLiteral(" ") + ShownText(line->Data.Name) + pointText;
        return std::nullopt;
    }
    // Persons are tried in order, and the lines in list order within each, so where waves overlap
    // the earlier person's line is named.
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartPerson& person = model.Persons[i];
        const TChartView own = ShownPersonView(model.View, model.Persons, i);
        for (const auto& line : model.LineList)
            if (HitWave(line->Data, person, WavePhase(line->Data, person, own), own.Geometry, X, Y, pointText))
                return u' ' + ComparedName(person) + QStringLiteral(": ") + ShownText(line->Data.Name) + pointText;
    }
    return std::nullopt;
}
