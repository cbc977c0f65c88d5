/*
 * Places the chart within the window and converts x pixels to Julian days; ComputeDayOffset and
 * MomentAt count from the same left edge, the current date less LeftShift.
 */
#include "ChartState.h"

#include "Calendar.h"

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

int LeftShift(const TChartView& view)
{
    if (view.CurrentDatePos)
        return 0;
    // Cut to whole days: 920 pixels at 50 per day give 9.2, so 9.
    return static_cast<int>(static_cast<double>(view.Geometry.ChartWidth) / view.Mashtab * 0.5);
}

double ComputeDayOffset(const TChartPerson& person, const TChartView& view)
{
    return DateToJD(view.CurrentDate) - DateToJD(person.Birth) - LeftShift(view);
}

double MomentAt(const TChartView& view, double x)
{
    return DateToJD(view.CurrentDate) - LeftShift(view) + x / view.Mashtab;
}
