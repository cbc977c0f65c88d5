#pragma once

#include "TypeMy.h"

// The chart's place in the window, recomputed from the window's size; the lines read it.
struct TChartGeometry {
    int ChartMidY = 0;
    int Amplitude = 0;
    int ChartLeft = 0;
    int ChartWidth = 0;
    int ChartRight = 0;
};

// outerWidth includes the window frame; clientHeight includes the status bar.
TChartGeometry ComputeGeometry(int outerWidth, int clientHeight, int statusBarHeight);

// The person and the time axis: what the chart shows, independent of any window.
struct TChartState {
    TChartGeometry Geometry;
    TDateDan BirthDate;
    TDateDan CurrentDate;
    int Pol = 0;                 // 0 man, 1 woman
    int Mashtab = 50;            // pixels per day, at least 1
    bool CurrentDatePos = true;  // true: the current date at the chart's left edge; false: in the middle
};

// Whole days between the chart's left edge and the current date.
int LeftShift(const TChartState& state);
// Days from the birth moment to the moment at the chart's left edge.
double ComputeDayOffset(const TChartState& state);
// The Julian day at x pixels right of the chart's left edge.
double MomentAt(const TChartState& state, double x);
