#include "ChartMove.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Constants.h"
#include "KritInterval.h"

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
    if (modifiers & Qt::ControlModifier)
        return TChartMove{TChartMove::Kind::Zoom, notches};
    if (modifiers & Qt::ShiftModifier)
        return TChartMove{TChartMove::Kind::Widths, -notches};
    return TChartMove{TChartMove::Kind::Days, -notches};
}

int ChartWidthDays(const TChartView& view)
{
    const auto days = static_cast<int>(static_cast<double>(view.Geometry.ChartWidth) / view.Mashtab);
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
        break;
    }
    return std::nullopt;
}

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
