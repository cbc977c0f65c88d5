#pragma once

#include "ChartState.h"

#include <cstdint>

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
