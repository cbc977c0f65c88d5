#pragma once

#include "ChartState.h"
#include "HelpTopics.h"
#include "KritPoints.h"

#include <Qt>

#include <limits>
#include <optional>
#include <string_view>

class QDateTime;
class TChartModel;

// The scale command takes any whole number from 1 up to the largest that its 32-bit reading holds.
constexpr int MinMashtab = 1;
constexpr int MaxMashtab = std::numeric_limits<int>::max();

// The scale command's reading of its text: a whole decimal number within [MinMashtab, MaxMashtab].
std::optional<int> ParseMashtab(std::u16string_view text);

// What one input asks of the chart: the current date moved by whole days or chart widths, back to
// today, to the next or previous critical point (Count +1 or -1), or the scale changed by zoom steps
// (positive: larger).
struct TChartMove {
    enum class Kind { Days, Widths, Today, Zoom, Point };
    Kind What = Kind::Days;
    int Count = 0;
    bool operator==(const TChartMove&) const = default;
};

// The move of a key on the chart: arrows a day, Page Down / Page Up a chart width, Home today,
// Ctrl with "+" or "-" a zoom step, Ctrl with Right or Left the next or previous critical point. Nothing for
// any other key or modifier.
std::optional<TChartMove> KeyMove(int key, Qt::KeyboardModifiers modifiers);

// One notch of a mouse wheel, in the units of a wheel event's angle delta.
constexpr int WheelNotch = 120;

// A wheel's turns gathered into whole notches: fine-grained wheels send parts of one.
struct TWheelNotches {
    int Pending = 0;  // what is left over towards the next notch
    // Adds a turn (positive: away from the user) and gives the whole notches it completes.
    int Take(int angleDelta);
};

// The move of whole wheel notches (positive: away from the user): a day each, towards the user later;
// with Shift a chart width; with Ctrl a zoom step, away from the user larger.
std::optional<TChartMove> WheelMove(int notches, Qt::KeyboardModifiers modifiers);

// Days in one chart width: Trunc(ChartWidth / Mashtab), at least one.
int ChartWidthDays(const TChartView& view);

// The earliest and the latest current date the initial data dialog accepts, as Julian days at midnight.
double FirstCurrentDay();
double LastCurrentDay();

// The Julian day of the current date's own midnight moved by the given days, kept within the days the
// initial data dialog accepts.
double MovedDay(const TDateDan& current, double days);

// The date at midnight of a Julian day.
TDateDan MidnightOf(double julianDay);

// The local date of a moment, at midnight.
TDateDan DateOfMoment(const QDateTime& moment);

// The scale after zoom steps: each multiplies by 1.25 (or divides, for negative steps), rounds half up and
// changes it by at least 1, kept within [MinMashtab, MaxMashtab].
int ZoomedMashtab(int mashtab, int steps);

// The current date's new Julian day (at midnight) for a move of days, widths or today.
// today is the local date at midnight; nothing for a zoom or a point move.
std::optional<double> MovedCurrentDay(const TChartView& view, const TChartMove& move, const TDateDan& today);

// A middle-button drag: the chart follows the pointer by whole days. From where the drag stands (anchorX)
// to the pointer's x, the days the current date moves (the chart moving right shows earlier days) and the
// new anchor, which keeps the fraction of a day not yet moved.
struct TDragStep {
    int Days = 0;
    int AnchorX = 0;
};
TDragStep DragStep(int anchorX, int x, int mashtab);

// The one step every move takes, as the initial data command's date change does: the current date (at
// midnight), DayOffset and every line's phase. The settings do not count as changed.
void SetCurrentDate(TChartModel& model, const TDateDan& date);

// A critical point the point moves stop at.
struct TPointStop {
    double AxisJD = 0;     // its moment on the chart's axis: the first shown person's dates
    KritPointEntry Entry;  // its own moment, line and kind, as the list names them
    QString PersonName;    // with several persons shown, whose point it is; empty for one
};

// The nearest critical point of the visible lines of every shown person strictly after (direction > 0) or
// before (direction < 0) the moment fromJD of the chart's axis, on a day the current date can take. Points less
// than a millisecond from fromJD count as that moment, so a stop read back from its Julian day is passed over.
// Nothing when no visible line has a point there. Each line's point is found in closed form: no search loops.
std::optional<TPointStop> NeighbourPoint(const TChartModel& model, double fromJD, int direction);

// The status bar's words for a stop: "Следующая точка: Марс макс. 05.03.2001 07:08:09", "Предыдущая точка: …",
// the person's name before the line's with several persons; or that there is none that way.
QString PointStopText(const std::optional<TPointStop>& stop, int direction);
