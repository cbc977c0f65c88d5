#include "CritPhases.h"

#include <array>
#include <cmath>

namespace {
// Beyond this many turns from the birth moment a point's index would no longer be a whole number in a double.
constexpr double MaxTurns = 0x1p47;

// Whether the point P × j / 32 days after the birth moment lies before the day offset X, decided exactly:
// the product is held as hi + lo without rounding, so a point that falls on X is never taken for one before it.
bool PointBefore(double period, double j, double X)
{
    const double hi = period * j;
    const double lo = std::fma(period, j, -hi);
    return hi - TurnParts * X < -lo;
}

// Whether a search from X over two periods stays where a point's index is a whole number in a double.
bool InSearchReach(double period, double X)
{
    const double to = X + 2 * period;
    return std::fabs(X / period) < MaxTurns && std::fabs(to / period) < MaxTurns && X < to;
}

int PartOfIndex(qint64 j)
{
    return static_cast<int>(((j % TurnParts) + TurnParts) % TurnParts);
}

TPointKind KindOfPart(int part)
{
    static const std::array<TPointKind, TurnParts> kindOfPart = [] {
        std::array<TPointKind, TurnParts> kinds{};
        for (TPointKind kind : PointKinds)
            for (int part : PartsOf(kind))
                kinds[static_cast<size_t>(part)] = kind;
        return kinds;
    }();
    return kindOfPart[static_cast<size_t>(part)];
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
}  // namespace

std::span<const int> PartsOf(TPointKind kind)
{
    return KindRow(kind).Parts;
}

int Denominator(TPointKind kind)
{
    return KindRow(kind).Denominator;
}

bool Marks(const TLineDef& data, TPointKind kind)
{
    switch (kind) {
    case TPointKind::Eighth:
        return data.flDopLine_8;
    case TPointKind::Sixteenth:
        return data.flDopLine_16;
    case TPointKind::ThirtySecond:
        return data.flDopLine_32;
    default:
        return true;
    }
}

QString FractionName(TPointKind kind)
{
    return KindName(kind);
}

int PointTypeOf(TPointKind kind, int part, bool inverted)
{
    const TPointKindRow& row = KindRow(kind);
    if (row.Denominator == 0)
        return inverted ? KindRow(row.Mirror).Type : row.Type;
    const bool upper = part < TurnParts / 2;
    return upper != inverted ? row.Type : row.Type + 1;
}

namespace {
QString MadePointName(TPointKind kind, int part, bool inverted)
{
    const TPointKindRow& row = KindRow(kind);
    if (row.Denominator == 0)
        return (inverted ? KindRow(row.Mirror) : row).Token.toString();
    return QStringLiteral("%1/%2").arg(part * row.Denominator / TurnParts).arg(row.Denominator);
}
}  // namespace

QString PointNameOf(TPointKind kind, int part, bool inverted)
{
    // Made once and shared: the values panel names points at every move of the pointer, the list per entry.
    using TNames = std::array<std::array<std::array<QString, 2>, TurnParts>, PointKindCount>;
    static const TNames names = [] {
        TNames made;
        for (TPointKind k : PointKinds)
            for (int p = 0; p < TurnParts; ++p)
                for (const bool i : {false, true})
                    made[static_cast<size_t>(k)][static_cast<size_t>(p)][i] = MadePointName(k, p, i);
        return made;
    }();
    if (part < 0 || part >= TurnParts)
        return MadePointName(kind, part, inverted);
    return names[static_cast<size_t>(kind)][static_cast<size_t>(part)][inverted];
}

TTurns TurnsIn(double period, int part, double S, double E)
{
    if (!(std::fabs(S / period) < MaxTurns && std::fabs(E / period) < MaxTurns) || !(S < E))
        return {};
    const qint64 first = FirstTurnFrom(period, part, S);
    return {first, std::max(first, FirstTurnFrom(period, part, E))};
}

std::optional<TMarkedPoint> FirstMarkedPointFrom(const TLineDef& line, double X)
{
    const auto span = MarkedSpanFrom(line, X);
    return span ? std::optional<TMarkedPoint>(span->Point) : std::nullopt;
}

std::optional<TMarkedSpan> MarkedSpanFrom(const TLineDef& line, double X)
{
    const double period = line.Period;
    if (!InSearchReach(period, X))
        return std::nullopt;
    // The points of all phases stand at P × j / 32 for whole j, in the order of j: the first at or after X is
    // found once, then the phases the line does not mark are stepped over.
    auto j = static_cast<qint64>(std::ceil(X / period * TurnParts));
    while (PointBefore(period, static_cast<double>(j), X))
        ++j;
    while (!PointBefore(period, static_cast<double>(j - 1), X))
        --j;
    const auto marked = [&](qint64 index) { return Marks(line, KindOfPart(PartOfIndex(index))); };
    for (int step = 0; step < TurnParts; ++step, ++j) {
        if (!marked(j))
            continue;
        qint64 before = j - 1;
        // The main kinds are marked in every quarter turn, so this stops within a quarter.
        while (!marked(before))
            --before;
        const int part = PartOfIndex(j);
        return TMarkedSpan{{(j - part) / TurnParts, part, KindOfPart(part)}, before, j};
    }
    return std::nullopt;
}

bool SpanHolds(const TMarkedSpan& span, double period, double X)
{
    return InSearchReach(period, X) && PointBefore(period, static_cast<double>(span.Before), X)
        && !PointBefore(period, static_cast<double>(span.At), X);
}

long double PointOffset(double period, qint64 turn, int part)
{
    return static_cast<long double>(period) * PointIndex(turn, part) / TurnParts;
}

long long TurnPastColumn(double start, double step, double a, int x)
{
    return static_cast<long long>(std::ceil((start + (x + 0.5) * step - a) / 360));
}
