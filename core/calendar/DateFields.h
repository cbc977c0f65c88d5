#pragma once

#include <cstdint>

// A date and time of day; held in memory only, never written to a file.
struct TDateDan {
    int16_t Year = 0;  // astronomical year: year 0 exists
    uint16_t Month = 1;
    uint16_t Day = 1;
    uint16_t Hour = 0;
    uint16_t Min = 0;
    uint16_t Sec = 0;
    double FracHours = 0;  // time of day in hours; DateToJD reads this, not Hour/Min/Sec
};
