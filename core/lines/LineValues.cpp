#include "LineValues.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "CritPhases.h"
#include "KritPointList.h"
#include "Line.h"
#include "ShownLanguage.h"
#include "TextForms.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double DegToRad = 0.017453292519943295769;
// A moment this close below a whole day has lived it: two Julian days of the same clock time differ from a
// whole number by a few units of their last place.
constexpr double DayTolerance = 1e-8;

void AppendCsvRow(QString& csv, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            csv += u',';
        csv += CsvField(cells[i]);
    }
    csv += QStringLiteral("\r\n");
}

TDateDan YearStart(int year)
{
    TDateDan d;
    d.Year = static_cast<int16_t>(year);
    return d;
}

// The span of moments a date's 16-bit year can name.
double FirstCalendarJD()
{
    static const double jd = DateToJD(YearStart(std::numeric_limits<int16_t>::min()));
    return jd;
}

double EndCalendarJD()
{
    TDateDan last = YearStart(std::numeric_limits<int16_t>::max());
    last.Month = 12;
    last.Day = 31;
    last.FracHours = 24;
    static const double jd = DateToJD(last);
    return jd;
}

// The earliest point of the line strictly after day offset d: the search that fills the critical points
// list, started just after d.
std::optional<KritPointEntry> NextPoint(const TLineDef& line, int number, bool inverted, double days, double birthJD)
{
    const double from = std::nextafter(days, std::numeric_limits<double>::infinity());
    const auto next = FirstMarkedPointFrom(line, from);
    if (!next)
        return std::nullopt;
    const double pointJD = static_cast<double>(birthJD + PointOffset(line.Period, next->Turn, next->Part));
    if (!(pointJD >= FirstCalendarJD() && pointJD < EndCalendarJD()))
        return std::nullopt;
    KritPointEntry entry;
    JDToDate(entry.Moment, pointJD);
    entry.LineName = line.Name;
    entry.PointName = PointNameOf(next->Kind, next->Part, inverted);
    entry.LineNumber = number;
    entry.PointType = PointTypeOf(next->Kind, next->Part, inverted);
    return entry;
}
}  // namespace

TLineValue LineValueAt(const TLineDef& line, int number, int correction, double days, double birthJD)
{
    TLineValue value;
    value.Number = number;
    value.Name = line.Name;
    value.Color = line.Color;
    // The same steps as the wave's phase at the chart's left edge.
    double phase = static_cast<double>(Frac(days / line.Period) * 360 + correction);
    NormAngle(phase);
    value.Phase = phase;
    value.Height = static_cast<int>(std::lround(std::sin(phase * DegToRad) * 100));
    value.Rising = phase < 90 || phase >= 270;
    value.Next = NextPoint(line, number, correction != 0, days, birthJD);
    return value;
}

TValuesTable ComputeLineValues(const TChartModel& model, const TChartPerson& person, double momentJD)
{
    TValuesTable table;
    table.MomentJD = momentJD;
    JDToDate(table.Moment, momentJD);
    const double birthJD = DateToJD(person.Birth);
    const double days = momentJD - birthJD;
    if (std::isfinite(days)) {
        const double lived = std::floor(days + DayTolerance);
        constexpr double limit = 0x1p62;
        table.DaysLived = static_cast<qint64>(std::clamp(lived, -limit, limit));
    }
    for (const auto& line : model.LineList)
        if (line->Data.Visible)
            table.Rows.push_back(
                LineValueAt(line->Data, line->Number, CorrectionFor(line->Data, person.Pol), days, birthJD));
    return table;
}

std::vector<TPersonValues> ComputeShownValues(const TChartModel& model, double momentJD)
{
    std::vector<TPersonValues> shown;
    const double firstBirth = DateToJD(model.Person().Birth);
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartPerson& person = model.Persons[i];
        const double moment =
            model.View.Axis == TCompareAxis::ByAge ? momentJD - firstBirth + DateToJD(person.Birth) : momentJD;
        shown.push_back({ListedPersonName(person, static_cast<int>(i)), ComputeLineValues(model, person, moment)});
    }
    return shown;
}

TValuesTable ComputeLineValues(const TChartModel& model, const TChartPerson& person, const TDateDan& moment)
{
    return ComputeLineValues(model, person, DateToJD(moment));
}

QString ValuesMomentText(const TDateDan& m)
{
    return QStringLiteral("%1 %2:%3:%4").arg(ShownDateText(m), Padded(m.Hour, 2), Padded(m.Min, 2), Padded(m.Sec, 2));
}

QString IsoMomentText(const TDateDan& m)
{
    return IsoDateText(m) + u'T' + IsoTimeText(m);
}

QString GroupedNumber(qint64 value)
{
    return ShownNumberText(value);
}

QString DaysLivedText(qint64 days)
{
    return QCoreApplication::translate("LineValues", "Прожито дней: %1").arg(GroupedNumber(days));
}

QString PhaseText(double phase)
{
    // Truncated, so that a phase just short of a full turn never reads as 360.
    const auto hundredths = static_cast<qint64>(phase * 100);
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(Padded(static_cast<int>(hundredths % 100), 2));
}

QString HeightText(int height)
{
    return height > 0 ? u'+' + QString::number(height) : QString::number(height);
}

QString DirectionToken(bool rising)
{
    // untranslated: the direction's token in the CSV, which scripts read in either language.
    return rising ? QStringLiteral("растёт") : QStringLiteral("падает");
}

QString DirectionText(bool rising)
{
    return rising ? QCoreApplication::translate("LineValues", "растёт")
                  : QCoreApplication::translate("LineValues", "падает");
}

QString NextPointText(const std::optional<KritPointEntry>& next)
{
    if (!next)
        return QStringLiteral("—");
    return ShownPointName(next->PointName) + u' ' + ValuesMomentText(next->Moment);
}

QStringList ValuesColumnNames()
{
    return {QCoreApplication::translate("LineValues", "Линия"), QCoreApplication::translate("LineValues", "Фаза"),
        QCoreApplication::translate("LineValues", "Высота"), QCoreApplication::translate("LineValues", "Ход"),
        QCoreApplication::translate("LineValues", "Следующая точка")};
}

bool IsValuesNumberColumn(int column)
{
    return column == PhaseColumn || column == HeightColumn;
}

QString ValuesCellText(const TLineValue& row, int column)
{
    switch (column) {
    case NameColumn:
        return row.Name;
    case PhaseColumn:
        return PhaseText(row.Phase) + u'°';
    case HeightColumn:
        return HeightText(row.Height) + u'%';
    case DirectionColumn:
        return DirectionText(row.Rising);
    case NextColumn:
        return NextPointText(row.Next);
    default:
        return QString();
    }
}

QString ValuesMomentLine(const TDateDan& moment)
{
    return QCoreApplication::translate("LineValues", "Момент: %1").arg(ValuesMomentText(moment));
}

QStringList LineValuesTextLines(const TValuesTable& table)
{
    const QStringList names = ValuesColumnNames();
    std::vector<QStringList> cells{names};
    for (const TLineValue& row : table.Rows) {
        QStringList line;
        for (int column = NameColumn; column <= NextColumn; ++column)
            line << ValuesCellText(row, column);
        cells.push_back(line);
    }
    std::vector<qsizetype> widths(static_cast<size_t>(names.size()), 0);
    for (const QStringList& line : cells)
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[static_cast<size_t>(i)] = std::max(widths[static_cast<size_t>(i)], line[i].size());
    QStringList lines{ValuesMomentLine(table.Moment), DaysLivedText(table.DaysLived)};
    for (const QStringList& line : cells) {
        QString text;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const bool last = i + 1 == line.size();
            // Numbers stand right-aligned, texts left-aligned; the last column is not padded.
            const bool number = IsValuesNumberColumn(static_cast<int>(i));
            if (i > 0)
                text += QStringLiteral("  ");
            const qsizetype width = widths[static_cast<size_t>(i)];
            text += last ? line[i] : number ? line[i].rightJustified(width) : line[i].leftJustified(width);
        }
        lines << text;
    }
    return lines;
}

QString LineValuesCsv(const TValuesTable& table)
{
    QString csv;
    // untranslated: the CSV header is data that scripts read in either language.
    AppendCsvRow(csv,
        {QStringLiteral("Момент"), QStringLiteral("Прожито дней"), QStringLiteral("Номер"), QStringLiteral("Линия"),
            QStringLiteral("Фаза"), QStringLiteral("Высота"), QStringLiteral("Ход"), QStringLiteral("Следующая точка"),
            QStringLiteral("Момент точки")});
    const QString moment = IsoMomentText(table.Moment);
    const QString lived = QString::number(table.DaysLived);
    for (const TLineValue& row : table.Rows)
        AppendCsvRow(csv,
            {moment, lived, QString::number(row.Number), row.Name, PhaseText(row.Phase), QString::number(row.Height),
                DirectionToken(row.Rising), row.Next ? row.Next->PointName : QString(),
                row.Next ? IsoMomentText(row.Next->Moment) : QString()});
    return csv;
}
