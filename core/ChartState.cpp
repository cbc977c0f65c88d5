/*
 * Places the chart inside a window and converts its time axis to day offsets and Julian days, from
 * nothing but the arguments passed in.
 */
#include "ChartState.h"

#include "UtilGraph.h"

TChartGeometry ComputeGeometry(int outerWidth, int clientHeight, int statusBarHeight)
{
    TChartGeometry g;
    g.ChartMidY = (clientHeight - statusBarHeight) / 2;
    g.Amplitude = static_cast<int>(g.ChartMidY * 0.92);
    g.ChartWidth = static_cast<int>(outerWidth * 0.92);
    g.ChartLeft = static_cast<int>(outerWidth * 0.04);
    g.ChartRight = g.ChartLeft + g.ChartWidth;
    return g;
}

int LeftShift(const TChartState& state)
{
    if (state.CurrentDatePos)
        return 0;
    // Half the visible days, truncated: 1104 pixels at 50 a day are 22.08 days, shift 11.
    return static_cast<int>(static_cast<double>(state.Geometry.ChartWidth) / state.Mashtab * 0.5);
}

double ComputeDayOffset(const TChartState& state)
{
    return DateToJD(state.CurrentDate) - DateToJD(state.BirthDate) - LeftShift(state);
}

double MomentAt(const TChartState& state, double x)
{
    return DateToJD(state.CurrentDate) - LeftShift(state) + x / state.Mashtab;
}
