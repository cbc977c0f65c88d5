#include "KritPoints.h"

#include "KritPointRows.h"

#include "ChartModel.h"
#include "Line12.h"
#include "UtilGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Every critical phase is a whole number of 1/32 turns, so its points lie at P × j / 32 days for whole j.
constexpr int TurnParts = 32;
// Beyond this many turns from the birth moment j would no longer be a whole number in a double.
constexpr double MaxTurns = 0x1p47;

// One critical phase of a line: its place in the cycle in 1/32 turns, its name and kind.
struct TPhase {
    int Part;
    QString Name;
    int Type;
};

// The fraction points m/n for odd m: upper-half kind below phase 180, lower-half kind above it.
void AddFractions(std::vector<TPhase>& phases, int n, int upperType, bool inverted)
{
    for (int m = 1; m < n; m += 2) {
        const int part = m * TurnParts / n;
        const bool upper = part < TurnParts / 2;
        phases.push_back({part, QStringLiteral("%1/%2").arg(m).arg(n), upper != inverted ? upperType : upperType + 1});
    }
}

// Any non-zero correction turns the wave upside down: maximum and minimum, upper and lower swap.
std::vector<TPhase> PhasesOf(const TLine& line)
{
    static const QString start = QStringLiteral("начало");
    static const QString middle = QStringLiteral("середина");
    static const QString min = QStringLiteral("мин.");
    static const QString max = QStringLiteral("макс.");
    const bool inverted = line.Correction() != 0;
    std::vector<TPhase> phases{{0, start, 0}, {16, middle, 1}};
    phases.push_back(inverted ? TPhase{8, min, 2} : TPhase{8, max, 3});
    phases.push_back(inverted ? TPhase{24, max, 3} : TPhase{24, min, 2});
    if (line.Data.flDopLine_8)
        AddFractions(phases, 8, 4, inverted);
    if (line.Data.flDopLine_16)
        AddFractions(phases, 16, 6, inverted);
    if (line.Data.flDopLine_32)
        AddFractions(phases, 32, 8, inverted);
    return phases;
}

// Whether the point P × j / 32 days after the birth moment lies before the day offset X, decided exactly:
// the product is held as hi + lo without rounding, so a point that falls on X is never taken for one before it.
bool PointBefore(double period, double j, double X)
{
    const double hi = period * j;
    const double lo = std::fma(period, j, -hi);
    return hi - TurnParts * X < -lo;
}

double PointIndex(qint64 turn, int part)
{
    return static_cast<double>(turn * TurnParts + part);
}

// The first turn whose point of this phase lies at or after X; the estimate is off by a turn at most.
qint64 FirstTurnFrom(double period, int part, double X)
{
    const long double turns = (static_cast<long double>(X) / period * TurnParts - part) / TurnParts;
    auto turn = static_cast<qint64>(std::ceil(turns));
    while (PointBefore(period, PointIndex(turn, part), X))
        ++turn;
    while (!PointBefore(period, PointIndex(turn - 1, part), X))
        --turn;
    return turn;
}

// The turns of one phase whose points lie in [S, E): First up to, not including, End.
struct TTurns {
    qint64 First = 0;
    qint64 End = 0;
};

TTurns TurnsIn(double period, int part, double S, double E)
{
    if (!(std::fabs(S / period) < MaxTurns && std::fabs(E / period) < MaxTurns) || !(S < E))
        return {};
    const qint64 first = FirstTurnFrom(period, part, S);
    return {first, std::max(first, FirstTurnFrom(period, part, E))};
}

bool SearchLine(const TLine& line, std::vector<KritPointEntry>& list, double S, double E, double birthJD,
    const std::function<bool()>& keepGoing)
{
    const double period = line.Data.Period;
    for (const TPhase& phase : PhasesOf(line)) {
        const TTurns turns = TurnsIn(period, phase.Part, S, E);
        for (qint64 turn = turns.First; turn < turns.End; ++turn) {
            const long double offset = static_cast<long double>(period) * PointIndex(turn, phase.Part) / TurnParts;
            KritPointEntry entry;
            JDToDate(entry.Moment, static_cast<double>(birthJD + offset));
            entry.LineName = line.Data.Name;
            entry.PointName = phase.Name;
            entry.LineNumber = line.Number;
            entry.PointType = phase.Type;
            list.push_back(std::move(entry));
            if ((list.size() & 0xFFFF) == 0 && keepGoing && !keepGoing())
                return false;
        }
    }
    return true;
}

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

const std::vector<QString>& PointTypeNames()
{
    static const std::vector<QString> names{QStringLiteral("начало"), QStringLiteral("середина"),
        QStringLiteral("мин."), QStringLiteral("макс."), QStringLiteral("1/8 (верх)"), QStringLiteral("1/8 (низ)"),
        QStringLiteral("1/16 (верх)"), QStringLiteral("1/16 (низ)"), QStringLiteral("1/32 (верх)"),
        QStringLiteral("1/32 (низ)")};
    return names;
}

void ListKritPoints(const TLine& line, std::vector<KritPointEntry>& list, double S, double E, double birthJD)
{
    SearchLine(line, list, S, E, birthJD, {});
}

qint64 CountKritPoints(const TLine& line, double S, double E)
{
    qint64 count = 0;
    for (const TPhase& phase : PhasesOf(line)) {
        const TTurns turns = TurnsIn(line.Data.Period, phase.Part, S, E);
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
                const auto notes = model.InfoPoints.Lookup(QString::number(qint64(line->Number) * 10 + phase.Type));
                noteLines = notes ? notes->size() : 0;
            }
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

std::optional<std::vector<KritPointEntry>> BuildKritPointList(
    const TChartModel& model, double S, double E, const TKritPointProgress& progress)
{
    const qint64 total = CountKritPointList(model, S, E);
    std::vector<KritPointEntry> list;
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
