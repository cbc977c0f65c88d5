#include "CritPhases.h"

#include <cmath>

namespace {
// Beyond this many turns from the birth moment a point's index would no longer be a whole number in a double.
constexpr double MaxTurns = 0x1p47;

// The odd multiples of 32 / n: the points m/n of a cycle for odd m.
template <int N> constexpr std::array<int, N / 2> FractionParts()
{
    std::array<int, N / 2> parts{};
    for (int m = 1; m < N; m += 2)
        parts[m / 2] = m * TurnParts / N;
    return parts;
}

constexpr std::array<int, 1> StartParts{0};
constexpr std::array<int, 1> MiddleParts{TurnParts / 2};
constexpr std::array<int, 1> MaxParts{TurnParts / 4};
constexpr std::array<int, 1> MinParts{TurnParts * 3 / 4};
constexpr auto EighthParts = FractionParts<8>();
constexpr auto SixteenthParts = FractionParts<16>();
constexpr auto ThirtySecondParts = FractionParts<32>();

struct TKindPoints {
    std::span<const int> Parts;
    int Denominator;  // 0 for the main kinds
};

// Indexed by TPointKind.
constexpr std::array<TKindPoints, PointKinds.size()> KindPoints{{{StartParts, 0}, {MiddleParts, 0}, {MaxParts, 0},
    {MinParts, 0}, {EighthParts, 8}, {SixteenthParts, 16}, {ThirtySecondParts, 32}}};

const TKindPoints& KindOf(TPointKind kind)
{
    return KindPoints[static_cast<size_t>(kind)];
}

// The kind of the upper half's fraction points; the lower half's is the next one.
int UpperType(TPointKind kind)
{
    return 4 + 2 * (static_cast<int>(kind) - static_cast<int>(TPointKind::Eighth));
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
}  // namespace

std::span<const int> PartsOf(TPointKind kind)
{
    return KindOf(kind).Parts;
}

int Denominator(TPointKind kind)
{
    return KindOf(kind).Denominator;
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
    return QStringLiteral("1/") + QString::number(Denominator(kind));
}

const std::vector<QString>& PointTypeNames()
{
    static const std::vector<QString> names{QStringLiteral("начало"), QStringLiteral("середина"),
        QStringLiteral("мин."), QStringLiteral("макс."), QStringLiteral("1/8 (верх)"), QStringLiteral("1/8 (низ)"),
        QStringLiteral("1/16 (верх)"), QStringLiteral("1/16 (низ)"), QStringLiteral("1/32 (верх)"),
        QStringLiteral("1/32 (низ)")};
    return names;
}

int PointTypeOf(TPointKind kind, int part, bool inverted)
{
    switch (kind) {
    case TPointKind::Start:
        return 0;
    case TPointKind::Middle:
        return 1;
    case TPointKind::Max:
        return inverted ? 2 : 3;
    case TPointKind::Min:
        return inverted ? 3 : 2;
    default: {
        const bool upper = part < TurnParts / 2;
        return upper != inverted ? UpperType(kind) : UpperType(kind) + 1;
    }
    }
}

QString PointNameOf(TPointKind kind, int part, bool inverted)
{
    const int n = Denominator(kind);
    if (n == 0)
        return PointTypeNames()[static_cast<size_t>(PointTypeOf(kind, part, inverted))];
    return QStringLiteral("%1/%2").arg(part * n / TurnParts).arg(n);
}

TTurns TurnsIn(double period, int part, double S, double E)
{
    if (!(std::fabs(S / period) < MaxTurns && std::fabs(E / period) < MaxTurns) || !(S < E))
        return {};
    const qint64 first = FirstTurnFrom(period, part, S);
    return {first, std::max(first, FirstTurnFrom(period, part, E))};
}

long double PointOffset(double period, qint64 turn, int part)
{
    return static_cast<long double>(period) * PointIndex(turn, part) / TurnParts;
}

long long TurnPastColumn(double start, double step, double a, int x)
{
    return static_cast<long long>(std::ceil((start + (x + 0.5) * step - a) / 360));
}
