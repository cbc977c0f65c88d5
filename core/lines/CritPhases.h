#pragma once

#include "LineSection.h"
#include "PointKinds.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

// The places of one kind's points in a cycle, in 1/32 turns, rising.
std::span<const int> PartsOf(TPointKind kind);

// A place in 1/32 turns as a phase in degrees, exactly.
constexpr double PhaseAngle(int part)
{
    return part * (360.0 / TurnParts);
}

// 8, 16 or 32 for a fraction kind, 0 for the others.
int Denominator(TPointKind kind);

// Whether a line marks this kind of point: the four main kinds always, a fraction kind when its flag is set.
bool Marks(const TLineDef& data, TPointKind kind);

// The phase angles a line's wave has dots at, in drawing order: the maxima, the minima, then each fraction kind the
// line marks.
template <class Visit> void ForEachDotAngle(const TLineDef& line, Visit&& visit)
{
    const auto kind = [&](TPointKind k) {
        for (int part : PartsOf(k))
            visit(PhaseAngle(part));
    };
    kind(TPointKind::Max);
    kind(TPointKind::Min);
    for (TPointKind k : FractionKinds)
        if (Marks(line, k))
            kind(k);
}

// "1/8", "1/16", "1/32" as the chart's pointer shows them.
QString FractionName(TPointKind kind);

// The kind of point, 0 to 9, as the note editor lists them. Any non-zero correction turns the wave upside
// down: maximum and minimum, upper and lower half swap.
int PointTypeOf(TPointKind kind, int part, bool inverted);

// The list's name of the point: "начало", "макс.", "3/16", ... Lists, exports and the command line write it,
// so it is made of the kinds' tokens.
QString PointNameOf(TPointKind kind, int part, bool inverted);

// The turns of one phase whose points lie in the day offsets [S, E): First up to, not including, End. A point
// lies at P × (turn × 32 + part) / 32 days, decided exactly, so one that falls on S or E lands on one side only.
struct TTurns {
    qint64 First = 0;
    qint64 End = 0;
};
TTurns TurnsIn(double period, int part, double S, double E);

// The day offset of one turn's point of a phase.
long double PointOffset(double period, qint64 turn, int part);

// The first point a definition marks at or after day offset X, of whichever phase comes first, decided exactly
// as TurnsIn decides (so it is the first entry a list from X would hold); nothing beyond the search's reach.
struct TMarkedPoint {
    qint64 Turn = 0;
    int Part = 0;
    TPointKind Kind = TPointKind::Start;
};
std::optional<TMarkedPoint> FirstMarkedPointFrom(const TLineDef& line, double X);

// The same point with the span of X it is the answer for: every X after the line's marked point before it, up to and
// including the point itself. A caller whose X moves a little can keep the point while the span holds.
struct TMarkedSpan {
    TMarkedPoint Point;
    qint64 Before = 0;  // the marked point before it, as turn × 32 + part
    qint64 At = 0;      // the point itself, as turn × 32 + part
};
std::optional<TMarkedSpan> MarkedSpanFrom(const TLineDef& line, double X);
// Whether FirstMarkedPointFrom(line, X) is span's point, for a line of this period and the same marked kinds.
bool SpanHolds(const TMarkedSpan& span, double period, double X);

// The first turn after which angle a (at or above start) falls right of pixel column x. With more than a
// turn per pixel, the turns before it land on x again and add nothing to draw.
long long TurnPastColumn(double start, double step, double a, int x);

// Every turn of the phase angle on the drawn wave (anything with StartAngle, Step and EndAngle), left to right:
// visit(column, exact) with the nearest pixel column and the unrounded one. Turns that would land on a column already
// visited are skipped.
template <class Wave, class Visit> void ForEachColumn(const Wave& line, double angle, Visit&& visit)
{
    while (angle < line.StartAngle)
        angle += 360;
    // Counting turns instead of adding 360 again and again cannot stall on huge angles.
    for (long long turn = 0;; ++turn) {
        const double a = angle + 360.0 * static_cast<double>(turn);
        if (!(a < line.EndAngle))
            break;
        const double exact = (a - line.StartAngle) / line.Step;
        const int column = static_cast<int>(exact + 0.5);
        visit(column, exact);
        turn = std::max(turn, TurnPastColumn(line.StartAngle, line.Step, angle, column) - 1);
    }
}
