/*
 * Does the calendar and number arithmetic: dates to Julian days and back, angles into one turn,
 * strict decimal parsing. DateToJD takes the time of day from FracHours alone, so after a change
 * of Hour, Min or Sec, SetFracHours has to run before it; JDToDate fills all these fields itself.
 * In both directions dates before 15 October 1582 count as Julian and later ones as Gregorian.
 */
#include "UtilGraph.h"

#include <cmath>
#include <limits>

namespace {
constexpr long double OneTwelfth = 1.0L / 12;
constexpr long double OneYearDay = 1.0L / 365;
constexpr long double OneDayHour = 1.0L / 24;
constexpr long double OneQuarter = 0.25L;
constexpr long double InvCentury = 1.0L / 36524.25L;
constexpr long double InvJulianYear = 1.0L / 365.25L;
constexpr long double InvMonth = 1.0L / 30.6001L;
constexpr long double OneSixtieth = 1.0L / 60;
constexpr long double OneHourSec = 1.0L / 3600;
constexpr long double GregorianStart = 1582.874429L;
}  // namespace

// Keeps the sign of x: Frac(-1.25) is -0.25, and DateToJD relies on this to spot negative years.
long double Frac(long double x)
{
    return x - std::trunc(x);
}

double DateToJD(const TDateDan& date)
{
    long double y = date.Year;
    long double m = date.Month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (date.Month <= 2) {
        y -= 1;
        m += 12;
    }
    long double b = 0;
    // 15 October 1582 gives 1582 + 10/12 + 15/365 = 1582.87443, just over the limit; the 14th
    // gives 1582.87169.
    if (date.Month * OneTwelfth + date.Day * OneYearDay + date.Year >= GregorianStart) {
        const long double a = std::trunc(y * 0.01L);
        b = 2 - a + std::trunc(a * OneQuarter);
    }
    // Turns the truncation of 365.25 y into a floor for negative years.
    const long double c = Frac(y * OneQuarter) < 0 ? 1 : 0;
    // For noon on 1 January 2000 this is -13 + 730134 + 428 + 1 = 730550, and the result 2451545.
    const long double n = b + std::trunc(365.25L * y) - c + std::trunc((m + 1) * 30.6001L) + date.Day;
    return static_cast<double>(n + date.FracHours * OneDayHour + 1720994.5L);
}

void JDToDate(TDateDan& date, double jd)
{
    // Floors instead of truncations keep dates before year -4712 valid (proleptic Julian calendar).
    const long double j = static_cast<long double>(jd) + 0.5L;
    const long double z = std::floor(j);
    const long double f = j - z;
    long double a = z;
    if (z >= 2299161) {
        const long double alpha = std::trunc((z - 1867216.25L) * InvCentury);
        a = z + 1 + alpha - std::trunc(alpha * OneQuarter);
    }
    const long double b = a + 1524;
    const long double c = std::floor((b - 122.1L) * InvJulianYear);
    const long double d = std::floor(365.25L * c);
    const long double e = std::trunc((b - d) * InvMonth);
    const long double day = (b - d) + f - std::trunc(e * 30.6001L);

    // e runs from 4 for March to 15 for February, so 14 becomes January and takes the later year,
    // c - 4715.
    const int month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    date.Month = static_cast<uint16_t>(month);
    date.Year = static_cast<int16_t>(month > 2 ? c - 4716 : c - 4715);
    date.Day = static_cast<uint16_t>(std::trunc(day));
    const long double hours = Frac(day) * 24;
    date.FracHours = static_cast<double>(hours);
    date.Hour = static_cast<uint16_t>(std::trunc(hours));
    const long double t = Frac(hours) * 60;
    // Truncated, not rounded, so that neither minutes nor seconds can come to 60.
    date.Min = static_cast<uint16_t>(std::trunc(t));
    date.Sec = static_cast<uint16_t>(std::trunc(Frac(t) * 60));
}

void NormAngle(double& angle)
{
    // Both reductions are exact, so whole turns (360, 720, ...) come to 0 without a rounding residue;
    // the subtraction is the common case of the chart's pixel loop and much cheaper than fmod.
    if (angle >= 0 && angle < 360)
        return;
    if (angle >= 360 && angle < 720) {
        angle -= 360;
        return;
    }
    // fmod keeps the sign of the angle: -750 leaves -30, which then becomes 330.
    angle = std::fmod(angle, 360.0);
    if (angle < 0)
        angle += 360;
}

std::optional<int> ParseDecimalInt(std::u16string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // One past the int maximum is let through so that -2147483648 can be read. Stopping here
        // also keeps a long run of digits from overflowing value.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

void SetFracHours(TDateDan& date)
{
    date.FracHours = static_cast<double>(date.Hour + date.Min * OneSixtieth + date.Sec * OneHourSec);
}
