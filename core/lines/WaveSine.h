#pragma once

// The sine of an angle in radians, within SineNearError of the library's, at a fraction of its cost: a chart
// computes one per pixel column and line.
double SineNear(double radians);

// The most SineNear may lie from the library's sine, for angles in [-2π, 2π].
inline constexpr double SineNearError = 1e-11;

// The whole number nearest to v, for |v| < 2^51, ties to even: without SSE4.1 std::round is a call, and this is
// two additions.
inline double NearestWhole(double v)
{
    constexpr double Shift = 0x1.8p52;
    return (v + Shift) - Shift;
}
