/*
 * Turns keys, wheel turns and drags into moves of the chart and works out the day or scale they
 * lead to. KeyMove and WheelMove only name a move; MovedCurrentDay resolves days, widths and
 * today, and leaves zoom and points, whose results come from ZoomedMashtab and NeighbourPoint.
 * Days reached this way stay between FirstCurrentDay and the end of LastCurrentDay's day. Among
 * these functions only SetCurrentDate changes the model, and it places the lines again.
 */
#include "ChartMove.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Constants.h"
#include "CritPhases.h"
#include "KritInterval.h"
#include "KritPointList.h"
#include "Line.h"
#include "LineValues.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Kelvora;

std::optional<int> ParseMashtab(std::u16string_view text)
{
    // The reading itself stops at 32 bits: that is where MaxMashtab comes from.
    static_assert(MaxMashtab == std::numeric_limits<int>::max());
    const auto scale = ParseDecimalInt(text);
    if (!scale || *scale < MinMashtab)
        return std::nullopt;
    return scale;
}

std::optional<TChartMove> KeyMove(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's keys count as the others; Shift is what makes "+" on most keyboards.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Right:
            return TChartMove{TChartMove::Kind::Days, 1};
        case Qt::Key_Left:
            return TChartMove{TChartMove::Kind::Days, -1};
        case Qt::Key_PageDown:
            return TChartMove{TChartMove::Kind::Widths, 1};
        case Qt::Key_PageUp:
            return TChartMove{TChartMove::Kind::Widths, -1};
        case Qt::Key_Home:
            return TChartMove{TChartMove::Kind::Today, 0};
        default:
            return std::nullopt;
        }
    }
    if (held == Qt::ControlModifier && (key == Qt::Key_Right || key == Qt::Key_Left))
        return TChartMove{TChartMove::Kind::Point, key == Qt::Key_Right ? 1 : -1};
    // Shift is ignored from here on, so Control with or without it zooms, while Alt or Shift alone
    // ends the search.
    if ((held & ~Qt::ShiftModifier) != Qt::ControlModifier)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // "+" without Shift on keyboards that put it there
        return TChartMove{TChartMove::Kind::Zoom, 1};
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return TChartMove{TChartMove::Kind::Zoom, -1};
    default:
        return std::nullopt;
    }
}

// Adds small turns up until they make whole notches and keeps the rest for the next call: two
// turns of half a notch give 0 and 1. Division rounds toward zero, so one and a half notches back
// give -1 and leave half a notch back pending.
int TWheelNotches::Take(int angleDelta)
{
    // A turn back the other way drops what was gathered the first way.
    if ((Pending > 0 && angleDelta < 0) || (Pending < 0 && angleDelta > 0))
        Pending = 0;
    const long long total = static_cast<long long>(Pending) + angleDelta;
    const auto notches = static_cast<int>(total / WheelNotch);
    Pending = static_cast<int>(total % WheelNotch);
    return notches;
}

std::optional<TChartMove> WheelMove(int notches, Qt::KeyboardModifiers modifiers)
{
    if (notches == 0)
        return std::nullopt;
    // Control comes first, so with Shift held too the wheel zooms. The other moves turn the sign:
    // positive notches go to earlier days.
    if (modifiers & Qt::ControlModifier)
        return TChartMove{TChartMove::Kind::Zoom, notches};
    if (modifiers & Qt::ShiftModifier)
        return TChartMove{TChartMove::Kind::Widths, -notches};
    return TChartMove{TChartMove::Kind::Days, -notches};
}

int ChartWidthDays(const TChartView& view)
{
    const auto days = static_cast<int>(static_cast<double>(view.Geometry.ChartWidth) / view.Mashtab);
    // A day wider than the chart would give 0, and a move by widths would stand still: 800 pixels
    // at scale 30 give 26 days, at scale 1000 they give 1.
    return std::max(days, 1);
}

double FirstCurrentDay()
{
    return DateToJD(MidnightOf(MinYear, 1, 1));
}

double LastCurrentDay()
{
    return DateToJD(MidnightOf(MaxYear, 12, 31));
}

double MovedDay(const TDateDan& current, double days)
{
    TDateDan midnight = current;
    midnight.FracHours = 0;
    return std::clamp(DateToJD(midnight) + days, FirstCurrentDay(), LastCurrentDay());
}

TDateDan MidnightOf(double julianDay)
{
    TDateDan date;
    JDToDate(date, julianDay);
    // The time of day is dropped: 2451545.25, 18:00 on 1 January 2000, gives that day's midnight.
    return MidnightOf(date.Year, date.Month, date.Day);
}

TDateDan DateOfMoment(const QDateTime& moment)
{
    const QDate day = moment.date();
    return MidnightOf(day.year(), day.month(), day.day());
}

int ZoomedMashtab(int mashtab, int steps)
{
    long long scale = std::clamp(mashtab, MinMashtab, MaxMashtab);
    for (int i = 0; i < std::abs(steps); ++i) {
        const bool larger = steps > 0;
        const double scaled = static_cast<double>(scale) * (larger ? 1.25 : 0.8);
        // Beyond the largest scale the rounding is moot: the bound holds it.
        long long next = scaled >= static_cast<double>(MaxMashtab) ? MaxMashtab : static_cast<long long>(scaled + 0.5);
        // Rounding alone would stick at small scales, so a step moves by at least 1: up from 1,
        // 1.25 rounds to 1 and becomes 2; down from 2, 1.6 rounds to 2 and becomes 1.
        next = larger ? std::max(next, scale + 1) : std::min(next, scale - 1);
        next = std::clamp<long long>(next, MinMashtab, MaxMashtab);
        if (next == scale)
            break;
        scale = next;
    }
    return static_cast<int>(scale);
}

std::optional<double> MovedCurrentDay(const TChartView& view, const TChartMove& move, const TDateDan& today)
{
    switch (move.What) {
    case TChartMove::Kind::Days:
        return MovedDay(view.CurrentDate, move.Count);
    case TChartMove::Kind::Widths:
        return MovedDay(view.CurrentDate, static_cast<double>(move.Count) * ChartWidthDays(view));
    case TChartMove::Kind::Today:
        return MovedDay(today, 0);
    case TChartMove::Kind::Zoom:
    case TChartMove::Kind::Point:
        break;
    }
    return std::nullopt;
}

// Dragging right gives negative days. The new anchor moves by whole days only, so leftover pixels
// count in the next step: anchor 100, x 35 and scale 30 give 2 days and anchor 40, and x 10 then
// gives one more.
TDragStep DragStep(int anchorX, int x, int mashtab)
{
    const long long pixels = static_cast<long long>(anchorX) - x;
    const long long days = pixels / std::max(mashtab, 1);
    return {static_cast<int>(days), static_cast<int>(anchorX - days * mashtab)};
}

void SetCurrentDate(TChartModel& model, const TDateDan& date)
{
    model.View.CurrentDate = date;
    model.View.CurrentDate.Hour = model.View.CurrentDate.Min = model.View.CurrentDate.Sec = 0;
    model.View.CurrentDate.FracHours = 0;
    model.UpdatePhases();
}

namespace {
// A millisecond in days: the stop a Julian day holds lies this close to the point it was read from.
constexpr double StopTolerance = 1.0 / 86400000;

// One line's nearest point of one phase strictly after (direction > 0) or before from, as a day offset; every
// phase has a point within a period, so two periods always hold it.
std::optional<long double> NearestTurn(double period, int part, double from, int direction)
{
    // The window starts or ends a millisecond away from the given day; without that gap a step
    // from a found point could find the same point again. With period 23 and day 100 it covers
    // about 100 to 146 forward and 54 to 100 backward.
    const double S = direction > 0 ? from + StopTolerance : from - StopTolerance - 2 * period;
    const TTurns turns = TurnsIn(period, part, S, S + 2 * period);
    if (turns.End <= turns.First)
        return std::nullopt;
    return PointOffset(period, direction > 0 ? turns.First : turns.End - 1, part);
}

bool Nearer(double candidate, const std::optional<TPointStop>& best, int direction)
{
    // The comparison is strict: of two points at one moment the first found stays, so the order of
    // persons and lines decides.
    return !best || (direction > 0 ? candidate < best->AxisJD : candidate > best->AxisJD);
}
}  // namespace

std::optional<TPointStop> NeighbourPoint(const TChartModel& model, double fromJD, int direction)
{
    std::optional<TPointStop> best;
    const double firstBirth = DateToJD(model.Person().Birth);
    const bool byAge = model.View.Axis == TCompareAxis::ByAge;
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartPerson& person = model.Persons[i];
        const double birthJD = DateToJD(person.Birth);
        // By age the axis' day offsets are every person's own.
        const double axisBirth = byAge ? firstBirth : birthJD;
        const double from = fromJD - axisBirth;
        for (const auto& line : model.LineList) {
            if (!line->Data.Visible)
                continue;
            for (const TLinePhase& phase : LinePhases(line->Data, person.Pol)) {
                const auto offset = NearestTurn(line->Data.Period, phase.Part, from, direction);
                if (!offset)
                    continue;
                // By age, a point's place on the axis and its real moment differ: 10000 days after
                // a second person's birth it stands at the first person's birth plus 10000, while
                // Moment below keeps the second person's own date.
                const auto axisJD = static_cast<double>(axisBirth + *offset);
                // LastCurrentDay is a midnight, so 1 is added to take in that day's hours.
                if (!(axisJD >= FirstCurrentDay() && axisJD < LastCurrentDay() + 1) || !Nearer(axisJD, best, direction))
                    continue;
                TPointStop stop{
                    axisJD, {}, model.Comparing() ? ListedPersonName(person, static_cast<int>(i)) : QString()};
                JDToDate(stop.Entry.Moment, static_cast<double>(birthJD + *offset));
                stop.Entry.LineName = line->Data.Name;
                stop.Entry.PointName = phase.Name;
                stop.Entry.LineNumber = line->Number;
                stop.Entry.PointType = phase.Type;
                best = std::move(stop);
            }
        }
    }
    return best;
}

QString PointStopText(const std::optional<TPointStop>& stop, int direction)
{
    if (!stop)
        return direction > 0 ? QCoreApplication::translate("ChartMove", "Дальше точек нет")
                             : QCoreApplication::translate("ChartMove", "Раньше точек нет");
    QString point;
    AppendPersonPrefix(point, stop->PersonName);
    point += stop->Entry.LineName + u' ' + stop->Entry.PointName + u' ' + ValuesMomentText(stop->Entry.Moment);
    // The names go in with the last arg call, so a "%1" inside a line's name stays as it is.
    return direction > 0 ? QCoreApplication::translate("ChartMove", "Следующая точка: %1").arg(point)
                         : QCoreApplication::translate("ChartMove", "Предыдущая точка: %1").arg(point);
}
