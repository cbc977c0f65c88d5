#include "KritPoints.h"

#include "ChartModel.h"
#include "Line12.h"
#include "UtilGraph.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr long double OneTurn = 1.0L / 360;

// One critical phase of a line with its name and kind.
struct TPhase {
    double Angle;
    QString Name;
    int Type;
};

// The fraction points m/n for odd m: upper-half kind below phase 180, lower-half kind above it.
void AddFractions(std::vector<TPhase>& phases, int n, int upperType, bool inverted)
{
    for (int m = 1; m < n; m += 2) {
        const double angle = m * 360.0 / n;
        const bool upper = angle < 180;
        phases.push_back({angle, QStringLiteral("%1/%2").arg(m).arg(n), upper != inverted ? upperType : upperType + 1});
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
    std::vector<TPhase> phases{{0, start, 0}, {180, middle, 1}};
    phases.push_back(inverted ? TPhase{90, min, 2} : TPhase{90, max, 3});
    phases.push_back(inverted ? TPhase{270, max, 3} : TPhase{270, min, 2});
    if (line.Data.flDopLine_8)
        AddFractions(phases, 8, 4, inverted);
    if (line.Data.flDopLine_16)
        AddFractions(phases, 16, 6, inverted);
    if (line.Data.flDopLine_32)
        AddFractions(phases, 32, 8, inverted);
    return phases;
}

// The phase at the interval's start, in [0, 360), and the unreduced phase at its end.
struct TSpan {
    double From;
    double To;
};

TSpan SpanOf(const TLine& line, double S, double E)
{
    double q = static_cast<double>(Frac(S / line.Data.Period) * 360);
    NormAngle(q);
    return {q, (E - S) / line.Data.Period * 360 + q};
}

double FirstAt(double angle, double from)
{
    return angle < from ? angle + 360 : angle;
}

qint64 CountPhase(double first, double to)
{
    if (!(first < to))
        return 0;
    return static_cast<qint64>(std::ceil((to - first) / 360));
}

bool SearchLine(const TLine& line, std::vector<KritPointEntry>& list, double S, double E, double birthJD,
    const std::function<bool()>& keepGoing)
{
    const TSpan span = SpanOf(line, S, E);
    const long double period = line.Data.Period;
    for (const TPhase& phase : PhasesOf(line)) {
        const double first = FirstAt(phase.Angle, span.From);
        // Counting turns instead of adding 360 again and again cannot stall on huge phases.
        for (qint64 turn = 0;; ++turn) {
            const double x = first + 360.0 * static_cast<double>(turn);
            if (!(x < span.To))
                break;
            const long double offset = (x - span.From) * OneTurn * period + S;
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
    const TSpan span = SpanOf(line, S, E);
    qint64 count = 0;
    for (const TPhase& phase : PhasesOf(line))
        count += CountPhase(FirstAt(phase.Angle, span.From), span.To);
    return count;
}

void SortKritPoints(std::vector<KritPointEntry>& list)
{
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

std::optional<std::vector<KritPointEntry>> BuildKritPointList(
    const TChartModel& model, double S, double E, const std::function<bool(qint64, qint64)>& progress)
{
    const qint64 total = CountKritPointList(model, S, E);
    std::vector<KritPointEntry> list;
    list.reserve(static_cast<size_t>(std::clamp<qint64>(total, 0, MaxKritPoints) + 64));
    const double birthJD = DateToJD(model.State.BirthDate);
    const std::function<bool()> keepGoing = [&] {
        return !progress || progress(static_cast<qint64>(list.size()), total);
    };
    for (const auto& line : model.LineList)
        if (!SearchLine(*line, list, S, E, birthJD, keepGoing) || !keepGoing())
            return std::nullopt;
    SortKritPoints(list);
    return list;
}
