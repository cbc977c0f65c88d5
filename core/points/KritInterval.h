#pragma once

#include "DateFields.h"

// A date at 00:00, as the interval dialog takes its dates.
TDateDan MidnightOf(int year, int month, int day);

// The interval of the critical points list as day offsets from the birth moment: [S, E).
struct TDayInterval {
    double S = 0;
    double E = 0;
};
TDayInterval DayOffsetsOf(const TDateDan& birth, const TDateDan& start, const TDateDan& end);
