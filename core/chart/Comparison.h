#pragma once

#include "ChartState.h"
#include "LineSection.h"

#include <QString>

#include <cstdint>
#include <vector>

// Several persons shown at once over the same line definitions: what each person's waves are computed on.

constexpr int MaxComparedPersons = 4;

// The pen the i-th compared person gets first: solid, dashes, dots, dash-dot, in that order.
uint8_t DefaultComparePen(int index);

// The view a compared person's waves are computed on. By date it is the shared view; by age its current date is
// moved so that the person is exactly as many days old at every x as the first person is.
TChartView PersonView(const TChartView& view, const TChartPerson& first, const TChartPerson& person);

// Days the first person has lived at x pixels right of the chart's left edge: the age axis's reading.
double AgeAt(const TChartView& view, const TChartPerson& first, double x);

// The band of the index-th of count persons: the chart's height split evenly, each band with a zero line and an
// amplitude of its own, on the chart's own left, width and right.
TChartGeometry BandGeometry(const TChartGeometry& chart, int index, int count);

// Where the index-th of count persons' waves stand on a view: their band, or the whole chart when overlaid.
TChartGeometry PersonGeometry(const TChartView& view, int index, int count);

// The top of the index-th of count bands, the line its name stands under.
int BandTop(const TChartGeometry& chart, int index, int count);

// The index-th shown person's view: their own by age, on their band or the whole chart when overlaid.
TChartView ShownPersonView(const TChartView& view, const std::vector<TChartPerson>& persons, size_t index);

// A compared person's name as the chart and its legend show it: the title without the birth moment after it.
QString ComparedName(const TChartPerson& person);

// The pen a person's waves and legend stroke are drawn with: their own, solid when it would draw nothing.
uint8_t PersonPen(const TChartPerson& person);
// A line as a compared person's waves are drawn when overlaid: in the line's colour with the person's pen; a line
// drawn without a pen stays so.
TLineDef PersonPenLine(const TLineDef& line, const TChartPerson& person);
// The length of the legend's stroke in window pixels.
constexpr int PersonLegendStroke = 24;

// A number of days lived as the age axis writes it: whole days, thousands set apart by a blank ("12 000").
QString AgeDaysText(double days);
// The current position on the age axis: "день 12 000", the whole days the first person has lived.
QString CurrentAgeText(const TChartView& view, const TChartPerson& first);
// Days between the age axis's ticks: the least of 1, 2, 5, 10, 20, 50, ... that gives a label textWidth pixels wide
// its room at the scale.
int AgeTickStep(int textWidth, int mashtab);
