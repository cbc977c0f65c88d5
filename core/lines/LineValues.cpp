/*
 * Works out where the wave of each visible line stands for a person at a moment and which marked
 * point comes next, then turns the result into table cells, aligned text or CSV. Compute hands the
 * visible lines one by one to FillRow, which writes a row of the maker's Table and keeps its
 * search result at the same index in Kept. A later call on the same maker repeats the search only
 * once the line, the birth or the moment no longer matches what was kept. The text functions work
 * from the finished table; shown texts are translated, while the CSV keeps fixed words.
 */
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

// Commas go only between cells, so a row keeps its column count even when its last cells are
// empty; each cell passes through CsvField first.
void AppendCsvRow(QString& csv, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            csv += u',';
        csv += CsvField(cells[i]);
    }
    csv += QStringLiteral("\r\n");
}

// Sets only the year; the other fields keep the defaults of TDateDan.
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
    // Hour 24 of the last day makes this an exclusive bound: a moment equal to it already belongs
    // to a year that 16 bits cannot hold.
    TDateDan last = YearStart(std::numeric_limits<int16_t>::max());
    last.Month = 12;
    last.Day = 31;
    last.FracHours = 24;
    static const double jd = DateToJD(last);
    return jd;
}

// A point the search found, as the critical points list holds it; nothing beyond the years a date can hold.
std::optional<KritPointEntry> PointEntry(
    const TLineDef& line, int number, bool inverted, const TMarkedPoint& point, double birthJD)
{
    const double pointJD = static_cast<double>(birthJD + PointOffset(line.Period, point.Turn, point.Part));
    // Written as a negated range so that a NaN is turned away too. The test must come before
    // JDToDate, which fills a date with a 16-bit year.
    if (!(pointJD >= FirstCalendarJD() && pointJD < EndCalendarJD()))
        return std::nullopt;
    KritPointEntry entry;
    JDToDate(entry.Moment, pointJD);
    entry.LineName = line.Name;
    entry.PointName = PointNameOf(point.Kind, point.Part, inverted);
    entry.LineNumber = number;
    entry.PointType = PointTypeOf(point.Kind, point.Part, inverted);
    return entry;
}

// The search that fills the critical points list, started just after day offset d, finds the earliest point
// strictly after it.
double SearchFrom(double days)
{
    // The next representable double above the offset: a row standing exactly on a point shows the
    // following point, not the one it is on.
    return std::nextafter(days, std::numeric_limits<double>::infinity());
}

// The phase, height and direction of a row; the same steps as the wave's phase at the chart's left edge.
void SetWave(TLineValue& value, const TLineDef& line, int correction, double days)
{
    // With a period of 23, 30 days and no correction, 30/23 leaves a fraction of 0.3043, so the
    // phase is 109.57 degrees, the height 94 and the wave falls. A correction of 180 gives 289.57,
    // height -94, rising. The correction can carry the sum past a full turn, hence NormAngle
    // before anything is stored.
    double phase = static_cast<double>(Frac(days / line.Period) * 360 + correction);
    NormAngle(phase);
    value.Phase = phase;
    value.Height = static_cast<int>(std::lround(std::sin(phase * DegToRad) * 100));
    // The slope of a sine is positive in these two quarters. The crest at exactly 90 counts as
    // falling and the trough at exactly 270 as rising.
    value.Rising = phase < 90 || phase >= 270;
}

// Truncated, so that a phase just short of a full turn never reads as 360.
qint64 PhaseHundredths(double phase)
{
    return static_cast<qint64>(phase * 100);
}

// The fields of a moment that its text shows.
bool SameShownMoment(const TDateDan& a, const TDateDan& b)
{
    // Fractions of a second are left out, so two moments that differ only there count as equal.
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour && a.Min == b.Min
        && a.Sec == b.Sec;
}

qint64 DaysLivedAt(double days)
{
    // Converting a NaN or an out-of-range double to an integer is undefined, so non-finite input
    // gives 0 and the rest is clamped to 2^62 either way.
    if (!std::isfinite(days))
        return 0;
    // 9999.999999995 days count as 10000. Floor, unlike truncation, gives -1 for half a day before
    // birth.
    const double lived = std::floor(days + DayTolerance);
    constexpr double limit = 0x1p62;
    return static_cast<qint64>(std::clamp(lived, -limit, limit));
}
}  // namespace

// One row on its own: the kept record starts empty and is dropped afterwards, so the point is
// searched for on each call.
TLineValue LineValueAt(const TLineDef& line, int number, int correction, double days, double birthJD)
{
    TLineValue value;
    TLineValuesMaker::TKeptPoint nothingKept;
    TLineValuesMaker::FillRow(line, number, correction, days, birthJD, value, nothingKept);
    return value;
}

// Phase, height, direction and colour are refreshed on each call, the next point only when the
// kept span no longer covers the moment. The row and kept record must stay a pair from call to
// call, because an early return leaves in row.Next what the previous call put there.
void TLineValuesMaker::FillRow(
    const TLineDef& line, int number, int correction, double days, double birthJD, TLineValue& row, TKeptPoint& kept)
{
    // Any nonzero correction counts as inverted, whatever its size.
    const bool inverted = correction != 0;
    SetWave(row, line, correction, days);
    row.Color = line.Color;
    // Everything the next point is built from has to be compared here, or a stale point would stay
    // in the row. The name is checked against the row itself, since the entry carries it too;
    // colour needs no check because it is rewritten above.
    const bool sameLine = kept.Known && kept.Number == number && kept.Period == line.Period && kept.BirthJD == birthJD
        && kept.Eighths == line.flDopLine_8 && kept.Sixteenths == line.flDopLine_16
        && kept.ThirtySeconds == line.flDopLine_32 && kept.Inverted == inverted && row.Name == line.Name;
    if (!sameLine) {
        // The empty span forces a new search below.
        kept = {true, number, line.Period, birthJD, line.flDopLine_8, line.flDopLine_16, line.flDopLine_32, inverted,
            std::nullopt};
        row.Number = number;
        row.Name = line.Name;
    }
    const double from = SearchFrom(days);
    // Inside the span the next point is unchanged, and so is its absence when it fell outside the
    // calendar's years.
    if (kept.Span && SpanHolds(*kept.Span, line.Period, from))
        return;
    kept.Span = MarkedSpanFrom(line, from);
    row.Next = kept.Span ? PointEntry(line, number, inverted, kept.Span->Point, birthJD) : std::nullopt;
}

// The returned reference is to the maker's own table, which the next call overwrites; copy it to
// keep it. Rows are matched by position among visible lines, so hiding a line shifts those after
// it, and FillRow then sees another line number and searches afresh.
const TValuesTable& TLineValuesMaker::Compute(const TChartModel& model, const TChartPerson& person, double momentJD)
{
    Table.MomentJD = momentJD;
    JDToDate(Table.Moment, momentJD);
    const double birthJD = DateToJD(person.Birth);
    const double days = momentJD - birthJD;
    Table.DaysLived = DaysLivedAt(days);
    size_t row = 0;
    for (const auto& line : model.LineList) {
        if (!line->Data.Visible)
            continue;
        // Rows and Kept grow together, and existing entries are reused rather than cleared, which
        // is what lets kept spans survive between calls.
        if (row == Table.Rows.size()) {
            Table.Rows.emplace_back();
            Kept.emplace_back();
        }
        FillRow(
            line->Data, line->Number, CorrectionFor(line->Data, person.Pol), days, birthJD, Table.Rows[row], Kept[row]);
        ++row;
    }
    // Drops rows left from a call that had more visible lines.
    Table.Rows.resize(row);
    Kept.resize(row);
    return Table;
}

// Returns a copy, as the maker and its table end with this call.
TValuesTable ComputeLineValues(const TChartModel& model, const TChartPerson& person, double momentJD)
{
    TLineValuesMaker maker;
    return maker.Compute(model, person, momentJD);
}

// The caller holds the makers between calls, one per position in Persons. The vector grows but is
// never shrunk, so the spans of persons already there are kept.
std::vector<TPersonValues> ComputeShownValues(
    const TChartModel& model, double momentJD, std::vector<TLineValuesMaker>& makers)
{
    std::vector<TPersonValues> shown;
    makers.resize(std::max(makers.size(), model.Persons.size()));
    const double firstBirth = DateToJD(model.Person().Birth);
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartPerson& person = model.Persons[i];
        // By age, everyone is taken at the same number of days since birth: if the moment is 10000
        // days after the birth of model.Person(), each person is computed 10000 days after their
        // own.
        const double moment =
            model.View.Axis == TCompareAxis::ByAge ? momentJD - firstBirth + DateToJD(person.Birth) : momentJD;
        shown.push_back({ListedPersonName(person, static_cast<int>(i)), makers[i].Compute(model, person, moment)});
    }
    return shown;
}

// Uses makers that last for this call only, so nothing is reused.
std::vector<TPersonValues> ComputeShownValues(const TChartModel& model, double momentJD)
{
    std::vector<TLineValuesMaker> makers;
    return ComputeShownValues(model, momentJD, makers);
}

TValuesTable ComputeLineValues(const TChartModel& model, const TChartPerson& person, const TDateDan& moment)
{
    return ComputeLineValues(model, person, DateToJD(moment));
}

QString ValuesMomentText(const TDateDan& m)
{
    // One arg call with all the texts fills the places in a single pass, so a percent sign inside
    // the date text could not be taken for a placeholder.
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
    // A phase of 109.5652 becomes 10956 and reads "109.56". The split relies on a phase that is
    // not negative, since a negative remainder would put a minus sign after the point.
    const qint64 hundredths = PhaseHundredths(phase);
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(Padded(static_cast<int>(hundredths % 100), 2));
}

QString HeightText(int height)
{
    // Zero gets no sign; a negative number brings its own.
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

// The order must follow the column constants, because LineValuesTextLines puts these names above
// cells fetched by column number.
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

// Compares cells at the precision they are shown with, so a change too small to see counts as
// none: phases 109.561 and 109.569 are the same cell.
bool SameValuesCell(const TLineValue& a, const TLineValue& b, int column)
{
    switch (column) {
    case NameColumn:
        return a.Name == b.Name;
    case PhaseColumn:
        return PhaseHundredths(a.Phase) == PhaseHundredths(b.Phase);
    case HeightColumn:
        return a.Height == b.Height;
    case DirectionColumn:
        return a.Rising == b.Rising;
    case NextColumn:
        // Two absent points are equal, one absent and one present differ; past this line both can
        // be dereferenced.
        if (!a.Next || !b.Next)
            return !a.Next == !b.Next;
        return a.Next->PointName == b.Next->PointName && SameShownMoment(a.Next->Moment, b.Next->Moment);
    default:
        return true;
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
    // The headings are measured along with the values, so no column is narrower than its name.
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

// The moment and the days lived repeat in each row, so a row can be read alone. Unlike the screen
// text, heights have no plus or percent sign, and a missing next point leaves its two cells empty.
// A table without rows gives just the header.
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
