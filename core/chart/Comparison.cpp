/*
 * Gives each compared person a view, a place and a pen of their own over shared line definitions.
 * ShownPersonView joins the two halves: PersonView moves the date when the axis counts age, and
 * PersonGeometry then picks a band or the whole chart. The rest makes the texts and tick steps of
 * the age axis, where ages count from the first person's birth.
 */
#include "Comparison.h"

#include "BirthData.h"
#include "Calendar.h"
#include "LineSection.h"
#include "ShownLanguage.h"
#include "ShownText.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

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
    // The first person's age at the current date, added to this person's birth: births on days
    // 1000 and 1500 with a current day of 5000 give 5500, when both are 4000 days old.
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
    // Two bands on ChartMidY 300 and Amplitude 200: top is 100 and height 200, so the zero lines
    // fall at 200 and 400, each with an amplitude of 90.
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

int BandTop(const TChartGeometry& chart, int index, int count)
{
    return chart.ChartMidY - chart.Amplitude + static_cast<int>(2.0 * chart.Amplitude / std::max(count, 1) * index);
}

TChartView ShownPersonView(const TChartView& view, const std::vector<TChartPerson>& persons, size_t index)
{
    // The first person's view is the shared one exactly, without a round trip through their birth moment.
    TChartView own = index == 0 ? view : PersonView(view, persons.front(), persons[index]);
    own.Geometry = PersonGeometry(view, static_cast<int>(index), static_cast<int>(persons.size()));
    return own;
}

QString ComparedName(const TChartPerson& person)
{
    return ShownText(NameFromTitle(person.Name));
}

uint8_t PersonPen(const TChartPerson& person)
{
    // A pen that draws no line, or none at all, would hide the person's waves.
    return person.Pen <= StyleDashDotDot ? person.Pen : uint8_t(StyleSolid);
}

TLineDef PersonPenLine(const TLineDef& line, const TChartPerson& person)
{
    // A copy for one drawing call: the person's pen never goes into the definition.
    TLineDef drawn = line;
    if (drawn.Style != StyleClear)
        drawn.Style = PersonPen(person);
    return drawn;
}

QString AgeDaysText(double days)
{
    // Floor rather than a cast, so that half a day before birth reads -1 and not 0.
    return ShownNumberText(static_cast<qint64>(std::floor(days)));
}

QString CurrentAgeText(const TChartView& view, const TChartPerson& first)
{
    return QCoreApplication::translate("Comparison", "день %1")
        .arg(AgeDaysText(DateToJD(view.CurrentDate) - DateToJD(first.Birth)));
}

int AgeTickStep(int textWidth, int mashtab)
{
    // A 120-pixel label at 50 pixels a day needs 2.4 days: 1 and 2 are too small, so the step is
    // 5.
    const double room = static_cast<double>(std::max(textWidth, 1)) / std::max(mashtab, 1);
    for (int step = 1; step < 1'000'000'000; step *= 10)
        for (const int factor : {1, 2, 5})
            if (step * factor >= room)
                return step * factor;
    // The largest step tried is 500,000,000, which keeps the products within int.
    return 1'000'000'000;
}
