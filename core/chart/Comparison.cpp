#include "Comparison.h"

#include "Calendar.h"
#include "LineSection.h"

#include <algorithm>
#include <array>

uint8_t DefaultComparePen(int index)
{
    static constexpr std::array<uint8_t, MaxComparedPersons> pens{StyleSolid, StyleDash, StyleDot, StyleDashDot};
    return pens[static_cast<size_t>(std::clamp(index, 0, MaxComparedPersons - 1))];
}

TChartView PersonView(const TChartView& view, const TChartPerson& first, const TChartPerson& person)
{
    if (view.Axis == TCompareAxis::ByDate)
        return view;
    TChartView own = view;
    JDToDate(own.CurrentDate, DateToJD(view.CurrentDate) - DateToJD(first.Birth) + DateToJD(person.Birth));
    return own;
}

double AgeAt(const TChartView& view, const TChartPerson& first, double x)
{
    return MomentAt(view, x) - DateToJD(first.Birth);
}

TChartGeometry BandGeometry(const TChartGeometry& chart, int index, int count)
{
    if (count <= 1)
        return chart;
    const int top = chart.ChartMidY - chart.Amplitude;
    const double height = 2.0 * chart.Amplitude / count;
    TChartGeometry band = chart;
    band.ChartMidY = top + static_cast<int>(height * (index + 0.5));
    // A little room between bands, so that one person's maximum never touches the next one's minimum.
    band.Amplitude = static_cast<int>(height * 0.5 * 0.9);
    return band;
}

TChartGeometry PersonGeometry(const TChartView& view, int index, int count)
{
    if (view.Layout == TCompareLayout::Overlay)
        return view.Geometry;
    return BandGeometry(view.Geometry, index, count);
}
