#pragma once

#include "Calendar.h"
#include "DateFields.h"

#include <cstdint>

// A date at midnight.
inline TDateDan Date(int year, int month, int day)
{
    TDateDan d;
    d.Year = static_cast<int16_t>(year);
    d.Month = static_cast<uint16_t>(month);
    d.Day = static_cast<uint16_t>(day);
    return d;
}

// A moment by its clock time; the hours DateToJD reads follow from it.
inline TDateDan DateTime(int year, int month, int day, int hour, int min = 0, int sec = 0)
{
    TDateDan d = Date(year, month, day);
    d.Hour = static_cast<uint16_t>(hour);
    d.Min = static_cast<uint16_t>(min);
    d.Sec = static_cast<uint16_t>(sec);
    SetFracHours(d);
    return d;
}

// A moment by the hours of its day alone, the clock fields left at zero, as DateToJD reads it.
inline TDateDan DateAtHours(int year, int month, int day, double hours)
{
    TDateDan d = Date(year, month, day);
    d.FracHours = hours;
    return d;
}
