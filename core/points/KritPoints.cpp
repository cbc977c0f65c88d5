/*
 * Finds, counts, orders and words the critical points of lines. LinePhases turns a definition into
 * the phases to search, and both the listing and the counting walk those phases with the same
 * TurnsIn ranges, so a count agrees with what a listing would append without building an entry.
 * Sorting works on finished entries by their calendar fields. The text functions put dates and
 * digits into a small stack buffer and append them to the caller's string, so long lists need no
 * temporary string per row.
 */
#include "KritPoints.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "CritPhases.h"
#include "Line.h"
#include "ShownLanguage.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::vector<TLinePhase> LinePhases(const TLineDef& line, int pol)
{
    // A nonzero correction swaps only the names and types given to the phases; each part keeps its
    // place in the turn, so the moments are the same either way.
    const bool inverted = CorrectionFor(line, pol) != 0;
    std::vector<TLinePhase> phases;
    for (TPointKind kind : PointKinds)
        if (Marks(line, kind))
            for (int part : PartsOf(kind))
                phases.push_back({part, PointNameOf(kind, part, inverted), PointTypeOf(kind, part, inverted)});
    return phases;
}

namespace {
qint64 MomentKey(const TDateDan& d)
{
    // A mixed-radix number that orders moments as their fields do: 13 exceeds any month and 32 any
    // day, so a lower field never outweighs a higher one. 31 January gives 1 * 32 + 31 = 63 and 1
    // February 2 * 32 + 1 = 65. Differences between keys are not elapsed seconds, because the
    // radices leave gaps.
    return ((((static_cast<qint64>(d.Year) * 13 + d.Month) * 32 + d.Day) * 24 + d.Hour) * 60 + d.Min) * 60 + d.Sec;
}
}  // namespace

void ListKritPoints(
    const TLineDef& line, int number, const TChartPerson& person, std::vector<KritPointEntry>& list, double S, double E)
{
    const double period = line.Period;
    const double birthJD = DateToJD(person.Birth);
    for (const TLinePhase& phase : LinePhases(line, person.Pol)) {
        // S and E count from the birth moment, the same origin as PointOffset, so the turns found
        // here need no further test against the interval.
        const TTurns turns = TurnsIn(period, phase.Part, S, E);
        // End is exclusive, so End - First is the number of entries, which is what CountKritPoints
        // relies on.
        for (qint64 turn = turns.First; turn < turns.End; ++turn) {
            KritPointEntry entry;
            JDToDate(entry.Moment, static_cast<double>(birthJD + PointOffset(period, turn, phase.Part)));
            entry.LineName = line.Name;
            entry.PointName = phase.Name;
            entry.LineNumber = number;
            entry.PointType = phase.Type;
            list.push_back(std::move(entry));
        }
    }
}

qint64 CountKritPoints(const TLineDef& line, const TChartPerson& person, double S, double E)
{
    qint64 count = 0;
    for (const TLinePhase& phase : LinePhases(line, person.Pol)) {
        const TTurns turns = TurnsIn(line.Period, phase.Part, S, E);
        count += turns.End - turns.First;
    }
    return count;
}

void SortKritPoints(std::vector<KritPointEntry>& list)
{
    // The names are joined only when the keys tie, which spares the two string builds for most
    // comparisons. Points within the same second count as simultaneous and go by name, and
    // stability keeps the search order for entries that tie there too.
    std::stable_sort(list.begin(), list.end(), [](const KritPointEntry& a, const KritPointEntry& b) {
        const qint64 ka = MomentKey(a.Moment);
        const qint64 kb = MomentKey(b.Moment);
        if (ka != kb)
            return ka < kb;
        const QString ta = a.LineName + u' ' + a.PointName;
        const QString tb = b.LineName + u' ' + b.PointName;
        return QString::compare(ta, tb, Qt::CaseInsensitive) < 0;
    });
}

namespace {
// Two digits of a field into the buffer.
int PutTwo(char16_t* head, int n, int value)
{
    // Keeps the last two decimal digits, so 7 becomes "07". The value must not be negative, or the
    // sum would fall below the character 0.
    head[n++] = static_cast<char16_t>(u'0' + value / 10 % 10);
    head[n++] = static_cast<char16_t>(u'0' + value % 10);
    return n;
}

// "05.03.2001" (a year before 1 as "-44") into the buffer, at n; returns the end. English writes the month first
// and between slashes, as ShownDateText does; the fields keep their widths.
int PutDate(char16_t* head, int n, const TDateDan& d, bool english)
{
    const char16_t separator = english ? u'/' : u'.';
    n = PutTwo(head, n, english ? d.Month : d.Day);
    head[n++] = separator;
    n = PutTwo(head, n, english ? d.Day : d.Month);
    head[n++] = separator;
    if (d.Year < 0)
        head[n++] = u'-';
    // The sign is already written, so the digits are taken from the magnitude; a negative
    // remainder would not give a digit.
    int year = d.Year < 0 ? -d.Year : d.Year;
    const int yearAt = n;
    // Digits come out lowest first, 2001 as 1, 0, 0, 2, and the reversal below puts them right.
    // Testing after the first digit lets year 0 be written as "0".
    do
        head[n++] = static_cast<char16_t>(u'0' + year % 10);
    while ((year /= 10) > 0);
    std::reverse(head + yearAt, head + n);
    return n;
}

// The date, with "  07:08" after it when the window is told to the minute.
void AppendWindowEnd(QString& text, const TDateDan& d, bool clock)
{
    // A date takes at most 17 units (six for day, month and separators, one for the sign, ten for
    // the year) and the clock seven more, so 32 are enough.
    char16_t head[32];
    int n = PutDate(head, 0, d, ShownLanguage() == TLanguage::English);
    if (clock) {
        head[n++] = u' ';
        head[n++] = u' ';
        n = PutTwo(head, n, d.Hour);
        head[n++] = u':';
        n = PutTwo(head, n, d.Min);
    }
    text.append(reinterpret_cast<const QChar*>(head), n);
}

// The line's date and time part, already written, then the names, into the text at once.
void PutEntryLine(QString& text, const char16_t* head, int n, const QString& lineName, const QString& pointName)
{
    // The old length must be taken before the resize, since the new part starts there.
    const qsizetype at = text.size();
    // The length must equal what is written below: the head, the line name, a space, the point
    // name and two spaces. A change to one needs the same change to the other, or the text ends in
    // unset characters or is written past its end.
    text.resize(at + n + lineName.size() + 1 + pointName.size() + 2);
    // Taken after the resize, which may move the characters elsewhere.
    QChar* out = text.data() + at;
    const auto put = [&out](const QChar* from, qsizetype count) {
        std::copy(from, from + count, out);
        out += count;
    };
    put(reinterpret_cast<const QChar*>(head), n);
    put(lineName.constData(), lineName.size());
    *out++ = u' ';
    put(pointName.constData(), pointName.size());
    *out++ = u' ';
    *out++ = u' ';
}
}  // namespace

TPointWindowDates PointWindowDates(const TDateDan& moment, double halfDays)
{
    const double jd = DateToJD(moment);
    TPointWindowDates window;
    JDToDate(window.From, jd - halfDays);
    JDToDate(window.To, jd + halfDays);
    // The whole window is twice halfDays, so below 1 it is shorter than two days and dates alone
    // would say too little. A half of 5.5 hours around 07:08 reads 01:38 to 12:38; a half of
    // exactly 1 day shows dates only.
    window.Clock = halfDays < 1;
    return window;
}

void AppendPointWindow(QString& text, const TPointWindowDates& window)
{
    AppendWindowEnd(text, window.From, window.Clock);
    text += QStringLiteral(" – ");
    AppendWindowEnd(text, window.To, window.Clock);
}

void AppendKritPointLine(QString& text, const TDateDan& d, const QString& lineName, const QString& pointName)
{
    const bool english = ShownLanguage() == TLanguage::English;
    // The date and time go into a small buffer first, then the whole line into the text at once.
    char16_t head[32];
    // The longest head is 17 units of date, two spaces, eight of time and two spaces, 29 in all,
    // so a new field must be checked against the buffer's 32.
    int n = PutDate(head, 0, d, english);
    head[n++] = u' ';
    head[n++] = u' ';
    n = PutTwo(head, n, d.Hour);
    head[n++] = u':';
    n = PutTwo(head, n, d.Min);
    head[n++] = u':';
    n = PutTwo(head, n, d.Sec);
    head[n++] = u' ';
    head[n++] = u' ';
    // Point names are translated only here, at the moment of writing; entries keep the stored
    // name, which SortKritPoints compares. The line name is written as given in both languages.
    if (english)
        PutEntryLine(text, head, n, lineName, pointName.isEmpty() ? pointName : ShownPointName(pointName));
    else
        PutEntryLine(text, head, n, lineName, pointName);
}

void AppendPersonPrefix(QString& text, const QString& personName)
{
    // Callers can pass the name unconditionally and leave it empty when no person needs naming.
    if (personName.isEmpty())
        return;
    text += personName;
    text += QStringLiteral(": ");
}

void AppendKritPointLine(QString& text, const KritPointEntry& entry)
{
    AppendKritPointLine(text, entry.Moment, entry.LineName, entry.PointName);
}

QString KritPointLine(const KritPointEntry& entry)
{
    QString text;
    // Only a capacity hint: a longer translated name or year still fits, at the cost of a
    // reallocation.
    text.reserve(24 + entry.LineName.size() + entry.PointName.size());
    AppendKritPointLine(text, entry);
    return text;
}

qint64 CountKritPointList(const TChartModel& model, const TChartPerson& person, double S, double E)
{
    qint64 count = 0;
    // Goes over the whole line list without asking whether a line is shown, so hidden lines are
    // counted too.
    for (const auto& line : model.LineList)
        count += CountKritPoints(line->Data, person, S, E);
    return count;
}

qint64 KritPointEntryRows(qint64 noteLines)
{
    // The 2 is the entry's own line and the empty line after it, so three note lines make five
    // rows.
    return 2 + noteLines;
}

TKritPointCount CountKritPointRows(
    const TChartModel& model, const TChartPerson& person, double S, double E, bool withNotes)
{
    TKritPointCount count;
    // Adds two counts and gives the largest qint64 instead of wrapping. Once a sum has reached
    // that maximum, further positive counts leave it there, so a comparison with a row limit still
    // comes out as too many.
    const auto add = [](qint64 a, qint64 b) {
        qint64 sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<qint64>::max() : sum;
    };
    for (const auto& line : model.LineList) {
        for (const TLinePhase& phase : LinePhases(line->Data, person.Pol)) {
            const TTurns turns = TurnsIn(line->Data.Period, phase.Part, S, E);
            const qint64 entries = turns.End - turns.First;
            // Phases without entries add no rows, so their notes need not be looked up.
            if (entries == 0)
                continue;
            qint64 noteLines = 0;
            if (withNotes) {
                const auto notes = model.InfoPoints.Lookup(QString::number(qint64(line->Number) * 10 + phase.Type));
                noteLines = notes ? notes->size() : 0;
            }
            // The notes depend only on the line and the type, so one lookup serves the whole phase
            // and its rows are a plain product: 4 entries with 3 note lines take 4 * 5 = 20 rows.
            const qint64 rowsEach = KritPointEntryRows(noteLines);
            qint64 rows = 0;
            // On overflow the builtin leaves a wrapped product in rows, which has to be replaced
            // before it is added.
            if (__builtin_mul_overflow(entries, rowsEach, &rows))
                rows = std::numeric_limits<qint64>::max();
            count.Entries = add(count.Entries, entries);
            count.Rows = add(count.Rows, rows);
        }
    }
    return count;
}
