/*
 * Turns calendar dates into day offsets by subtracting the birth's Julian day, so that 0 is the
 * birth moment itself and earlier dates come out negative.
 */
#include "KritInterval.h"

#include "Calendar.h"

TDateDan MidnightOf(int year, int month, int day)
{
    TDateDan date;
    date.Year = static_cast<int16_t>(year);
    date.Month = static_cast<uint16_t>(month);
    date.Day = static_cast<uint16_t>(day);
    date.Hour = date.Min = date.Sec = 0;
    date.FracHours = 0;
    return date;
}

TDayInterval DayOffsetsOf(const TDateDan& birth, const TDateDan& start, const TDateDan& end)
{
    const double birthJD = DateToJD(birth);
    return {DateToJD(start) - birthJD, DateToJD(end) - birthJD};
}
