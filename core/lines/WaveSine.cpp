#include "WaveSine.h"

#include <cmath>

namespace {
// π/2 in two parts, the first with its low bits zero, so that k times it is exact for the few quarters a chart's
// angles span.
constexpr double HalfPiHigh = 1.5707963267341256e+00;
constexpr double HalfPiLow = 6.0771005065061922e-11;
constexpr double TwoOverPi = 0.63661977236758134308;

// Taylor series on [-π/4, π/4], where the first term left out is below 1e-11.
double SineQuarter(double x)
{
    const double x2 = x * x;
    return x
        + x * x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 - x2 * (1.0 / 39916800)))));
}

double CosineQuarter(double x)
{
    const double x2 = x * x;
    return 1
        + x2
        * (-0.5
            + x2
                * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 + x2 * (-1.0 / 3628800 + x2 * (1.0 / 479001600))))));
}
}  // namespace

double SineNear(double radians)
{
    const double quarters = NearestWhole(radians * TwoOverPi);
    const double x = (radians - quarters * HalfPiHigh) - quarters * HalfPiLow;
    switch (static_cast<long>(quarters) & 3) {
    case 0:
        return SineQuarter(x);
    case 1:
        return CosineQuarter(x);
    case 2:
        return -SineQuarter(x);
    default:
        return -CosineQuarter(x);
    }
}
