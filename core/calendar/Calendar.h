#pragma once

#include "DateFields.h"

#include <cmath>
#include <optional>
#include <string_view>

// Julian day of a date and time of day (day boundaries on x.5). Reads Year, Month, Day and FracHours;
// the Gregorian calendar from 15 October 1582 on, the proleptic Julian calendar before.
double DateToJD(const TDateDan& date);

// Fills all seven fields from a Julian day. The clock fields show the time of day rounded to the
// millisecond, then cut to whole seconds (the day moves on when that reaches midnight); FracHours keeps
// the exact hours, a little below zero when the rounding reached the next day.
void JDToDate(TDateDan& date, double jd);

// Reduces an angle in degrees into one turn, [0, 360). Inline, for the chart's pixel loops.
inline void NormAngle(double& angle)
{
    // Both reductions are exact, so whole turns (360, 720, ...) come to 0 without a rounding residue;
    // the subtraction is the common case of the chart's pixel loop and much cheaper than fmod.
    if (angle >= 0 && angle < 360)
        return;
    if (angle >= 360 && angle < 720) {
        angle -= 360;
        return;
    }
    angle = std::fmod(angle, 360.0);
    if (angle < 0)
        angle += 360;
}

// The signed fractional part, as the calendar arithmetic uses it.
long double Frac(long double x);

// A whole decimal number with an optional sign and nothing else (no blanks), within 32 bits.
std::optional<int> ParseDecimalInt(std::u16string_view text);

// Fills FracHours from Hour, Min and Sec.
void SetFracHours(TDateDan& date);
