#include "Calendar.h"

#include <cmath>
#include <limits>

namespace {
constexpr long double OneTwelfth = 1.0L / 12;
constexpr long double OneYearDay = 1.0L / 365;
constexpr long double OneDayHour = 1.0L / 24;
constexpr long double OneQuarter = 0.25L;
constexpr long double OneSixtieth = 1.0L / 60;
constexpr long double OneHourSec = 1.0L / 3600;
constexpr long double GregorianStart = 1582.874429L;
constexpr long double MillisPerDay = 86'400'000.0L;
}  // namespace

long double Frac(long double x)
{
    return x - std::trunc(x);
}

double DateToJD(const TDateDan& date)
{
    long double y = date.Year;
    long double m = date.Month;
    if (date.Month <= 2) {
        y -= 1;
        m += 12;
    }
    long double b = 0;
    if (date.Month * OneTwelfth + date.Day * OneYearDay + date.Year >= GregorianStart) {
        const long double a = std::trunc(y * 0.01L);
        b = 2 - a + std::trunc(a * OneQuarter);
    }
    // Turns the truncation of 365.25 y into a floor for negative years.
    const long double c = Frac(y * OneQuarter) < 0 ? 1 : 0;
    const long double n = b + std::trunc(365.25L * y) - c + std::trunc((m + 1) * 30.6001L) + date.Day;
    return static_cast<double>(n + date.FracHours * OneDayHour + 1720994.5L);
}

namespace {
// Division rounding toward minus infinity.
long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

void JDToDate(TDateDan& date, double jd)
{
    // The day count runs in exact integers: the reciprocals 1/36524.25, 1/365.25 and 1/30.6001 become
    // the fractions 4/146097, 100/36525 and 10000/306001. Floors instead of truncations keep dates
    // before year -4712 valid (proleptic Julian calendar). The time of day keeps extended precision.
    // A day count beyond any calendar would overflow the integers below; such a moment reads as day 0.
    if (!std::isfinite(jd) || std::abs(jd) > 1e12)
        jd = 0;
    const double j = jd + 0.5;  // exact: 0.5 is a multiple of the unit of any Julian day of the calendar
    double whole = std::floor(j);
    long double f = j - whole;
    // The clock reads the time of day rounded to the millisecond: a moment computed to a whole second
    // lies a rounding error short of it, which truncation would show as the second before.
    auto millis = static_cast<long long>(f * MillisPerDay + 0.5L);
    if (millis >= static_cast<long long>(MillisPerDay)) {
        whole += 1;
        f -= 1;
        millis -= static_cast<long long>(MillisPerDay);
    }
    const auto z = static_cast<long long>(whole);
    long long a = z;
    if (z >= 2299161) {
        const long long alpha = (4 * z - 7468865) / 146097;
        a = z + 1 + alpha - alpha / 4;
    }
    const long long b = a + 1524;
    const long long c = FloorDiv(100 * b - 12210, 36525);
    const long long d = FloorDiv(1461 * c, 4);
    const long long e = (b - d) * 10000 / 306001;
    const long long day = b - d - e * 306001 / 10000;

    const long long month = e < 14 ? e - 1 : e - 13;
    date.Month = static_cast<uint16_t>(month);
    date.Year = static_cast<int16_t>(month > 2 ? c - 4716 : c - 4715);
    date.Day = static_cast<uint16_t>(day);
    // The hours stay unrounded, so DateToJD gives the same moment back.
    date.FracHours = static_cast<double>(f * 24);
    date.Hour = static_cast<uint16_t>(millis / 3'600'000);
    date.Min = static_cast<uint16_t>(millis / 60'000 % 60);
    date.Sec = static_cast<uint16_t>(millis / 1000 % 60);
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
