/*
 * Finds, counts, sorts and prints the moments at which the chart's lines pass their critical
 * phases. S and E are day offsets from the birth moment and form a half-open range, so
 * neighbouring ranges share no point. Counting and searching take the same phases and turns, which
 * lets a caller learn the size of a list before building it. A build searches line by line, phase
 * by phase, and only the sort afterwards puts the entries in order of time.
 */
#include "KritPoints.h"

#include "KritPointRows.h"

#include "ChartModel.h"
#include "CritPhases.h"
#include "Line12.h"
#include "UtilGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// One critical phase of a line: its place in the cycle in 1/32 turns, its name and kind.
struct TPhase {
    int Part;
    QString Name;
    int Type;
};

// A nonzero correction swaps highs and lows: the point a quarter into the cycle becomes "мин." of
// type 2 instead of "макс." of type 3. Fraction points keep names such as 3/16 but change between
// the upper and lower type.
std::vector<TPhase> PhasesOf(const TLine& line)
{
    const bool inverted = line.Correction() != 0;
    std::vector<TPhase> phases;
    for (TPointKind kind : PointKinds)
        if (Marks(line.Data, kind))
            for (int part : PartsOf(kind))
                phases.push_back({part, PointNameOf(kind, part, inverted), PointTypeOf(kind, part, inverted)});
    return phases;
}

// Returns false when keepGoing cancels, leaving the entries found so far in the list.
bool SearchLine(const TLine& line, std::vector<KritPointEntry>& list, double S, double E, double birthJD,
    const std::function<bool()>& keepGoing)
{
    const double period = line.Data.Period;
    for (const TPhase& phase : PhasesOf(line)) {
        const TTurns turns = TurnsIn(period, phase.Part, S, E);
        for (qint64 turn = turns.First; turn < turns.End; ++turn) {
            // Each point is computed from its turn number, not from the point before it, so errors
            // do not add up. For period 20, part 8 and turn 1 the offset is 20 × 40 / 32 = 25
            // days. The sum with birthJD is made in long double and rounded to double only
            // afterwards.
            const long double offset = PointOffset(period, turn, phase.Part);
            KritPointEntry entry;
            JDToDate(entry.Moment, static_cast<double>(birthJD + offset));
            entry.LineName = line.Data.Name;
            entry.PointName = phase.Name;
            entry.LineNumber = line.Number;
            entry.PointType = phase.Type;
            list.push_back(std::move(entry));
            // Asked once per 65536 entries of the whole list, so that the callback costs little.
            if ((list.size() & 0xFFFF) == 0 && keepGoing && !keepGoing())
                return false;
        }
    }
    return true;
}

// Packs the moment into one number that sorts like the date. Each factor exceeds the largest value
// of its field, so no field spills into the next: for 2001, 31 January gives 832479 before the
// time is added and 1 February 832481.
qint64 MomentKey(const TDateDan& d)
{
    return ((((static_cast<qint64>(d.Year) * 13 + d.Month) * 32 + d.Day) * 24 + d.Hour) * 60 + d.Min) * 60 + d.Sec;
}

// Two-digit numbers with a leading zero, written straight into the line.
void AppendTwoDigits(QString& text, int value)
{
    text += QChar(u'0' + value / 10 % 10);
    text += QChar(u'0' + value % 10);
}
}  // namespace

void ListKritPoints(const TLine& line, std::vector<KritPointEntry>& list, double S, double E, double birthJD)
{
    // With no callback the search cannot be cancelled, so its result needs no check.
    SearchLine(line, list, S, E, birthJD, {});
}

qint64 CountKritPoints(const TLine& line, double S, double E)
{
    qint64 count = 0;
    for (const TPhase& phase : PhasesOf(line)) {
        const TTurns turns = TurnsIn(line.Data.Period, phase.Part, S, E);
        // TurnsIn never puts End before First, so a phase without points adds 0.
        count += turns.End - turns.First;
    }
    return count;
}

namespace {
bool Earlier(const KritPointEntry& a, const KritPointEntry& b)
{
    const qint64 ka = MomentKey(a.Moment);
    const qint64 kb = MomentKey(b.Moment);
    if (ka != kb)
        return ka < kb;
    // The texts are joined only for moments equal to the second, which keeps the usual comparison
    // free of string work.
    const QString ta = a.LineName + u' ' + a.PointName;
    const QString tb = b.LineName + u' ' + b.PointName;
    return QString::compare(ta, tb, Qt::CaseInsensitive) < 0;
}

// Entries sorted at a time before the runs are merged; between two steps the sort can be cancelled.
constexpr size_t SortRun = size_t(1) << 16;
}  // namespace

void SortKritPoints(std::vector<KritPointEntry>& list)
{
    SortKritPoints(list, {});
}

// Returns false when progress cancels; the list then still holds all its entries, but only partly
// ordered. Both the run sort and the merge are stable, which keeps fully equal entries in their
// order.
bool SortKritPoints(std::vector<KritPointEntry>& list, const std::function<bool(qint64, qint64)>& progress)
{
    const size_t n = list.size();
    const auto at = [&list](size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
    const qint64 runs = static_cast<qint64>((n + SortRun - 1) / SortRun);
    // Each run is sorted once and every merge joins two runs into one.
    const qint64 steps = std::max<qint64>(2 * runs - 1, 0);
    qint64 done = 0;
    const auto step = [&] { return !progress || progress(++done, steps); };
    for (size_t from = 0; from < n; from += SortRun) {
        std::stable_sort(at(from), at(std::min(n, from + SortRun)), Earlier);
        if (!step())
            return false;
    }
    for (size_t width = SortRun; width < n; width *= 2)
        for (size_t from = 0; from + width < n; from += 2 * width) {
            std::inplace_merge(at(from), at(from + width), at(std::min(n, from + 2 * width)), Earlier);
            if (!step())
                return false;
        }
    return true;
}

void AppendKritPointLine(QString& text, const KritPointEntry& entry)
{
    const TDateDan& d = entry.Moment;
    AppendTwoDigits(text, d.Day);
    text += u'.';
    AppendTwoDigits(text, d.Month);
    text += u'.';
    // The year without leading zeros, written straight in rather than through a temporary string.
    char16_t digits[8];
    int count = 0;
    int year = d.Year < 0 ? -d.Year : d.Year;
    // The remainders come lowest digit first: 2001 fills the buffer with 1, 0, 0, 2, and the loop
    // below reads it backwards. Testing at the end gives year 0 its one digit.
    do
        digits[count++] = static_cast<char16_t>(u'0' + year % 10);
    while ((year /= 10) > 0);
    if (d.Year < 0)
        text += u'-';
    while (count > 0)
        text += QChar(digits[--count]);
    text += QLatin1String("  ");
    AppendTwoDigits(text, d.Hour);
    text += u':';
    AppendTwoDigits(text, d.Min);
    text += u':';
    AppendTwoDigits(text, d.Sec);
    text += QLatin1String("  ");
    text += entry.LineName;
    text += u' ';
    text += entry.PointName;
    text += QLatin1String("  ");
}

QString KritPointLine(const KritPointEntry& entry)
{
    QString text;
    text.reserve(24 + entry.LineName.size() + entry.PointName.size());
    AppendKritPointLine(text, entry);
    return text;
}

qint64 CountKritPointList(const TChartModel& model, double S, double E)
{
    qint64 count = 0;
    for (const auto& line : model.LineList)
        count += CountKritPoints(*line, S, E);
    return count;
}

TKritPointCount CountKritPointRows(const TChartModel& model, double S, double E, bool withNotes)
{
    TKritPointCount count;
    // Sums stop at the largest qint64 instead of wrapping, so a huge count still compares as too
    // large.
    const auto add = [](qint64 a, qint64 b) {
        qint64 sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<qint64>::max() : sum;
    };
    for (const auto& line : model.LineList) {
        for (const TPhase& phase : PhasesOf(*line)) {
            const TTurns turns = TurnsIn(line->Data.Period, phase.Part, S, E);
            const qint64 entries = turns.End - turns.First;
            if (entries == 0)
                continue;
            qint64 noteLines = 0;
            if (withNotes) {
                // The key must be built like KritPointEntry::InfoKey, or the count would miss
                // notes that the rows show.
                const auto notes = model.InfoPoints.Lookup(QString::number(qint64(line->Number) * 10 + phase.Type));
                noteLines = notes ? notes->size() : 0;
            }
            // All points of a phase share one note, so 4 entries with a 3-line note take 4 × 5 =
            // 20 rows.
            const qint64 rowsEach = KritPointEntryRows(noteLines);
            qint64 rows = 0;
            if (__builtin_mul_overflow(entries, rowsEach, &rows))
                rows = std::numeric_limits<qint64>::max();
            count.Entries = add(count.Entries, entries);
            count.Rows = add(count.Rows, rows);
        }
    }
    return count;
}

// Returns nothing when the callback cancels, in the search or in the sort.
std::optional<std::vector<KritPointEntry>> BuildKritPointList(
    const TChartModel& model, double S, double E, const TKritPointProgress& progress)
{
    const qint64 total = CountKritPointList(model, S, E);
    std::vector<KritPointEntry> list;
    // An entry takes at least two rows, so a list within the row limit has at most half as many
    // entries; a larger total does not reserve more.
    list.reserve(static_cast<size_t>(std::clamp<qint64>(total, 0, MaxKritPointRows / 2) + 64));
    const double birthJD = DateToJD(model.State.BirthDate);
    const std::function<bool()> keepGoing = [&] {
        return !progress || progress(TKritPointStep::Search, static_cast<qint64>(list.size()), total);
    };
    for (const auto& line : model.LineList)
        if (!SearchLine(*line, list, S, E, birthJD, keepGoing) || !keepGoing())
            return std::nullopt;
    const auto sorting = [&progress](qint64 done, qint64 steps) {
        return !progress || progress(TKritPointStep::Sort, done, steps);
    };
    if (!SortKritPoints(list, sorting))
        return std::nullopt;
    return list;
}
