#pragma once

#include "DateFields.h"

#include <QString>

#include <cstdint>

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

// Whom a chart is drawn for.
struct TChartPerson {
    QString Name;  // with the birth moment as typed, for titles
    TDateDan Birth;
    int Pol = 0;         // 0 man, 1 woman
    int BookNumber = 0;  // the person's [PersonN] section in the book; 0 when not taken from it
    uint8_t Pen = 0;     // the pen (a TLineStyle) of the person's waves when several persons are overlaid
};

// How several persons shown at once share the chart: a band each, or all on one zero line.
enum class TCompareLayout : uint8_t { Bands, Overlay };
// What the time axis counts when several persons are shown: calendar dates, or days lived.
enum class TCompareAxis : uint8_t { ByDate, ByAge };

// The time axis and the chart's place: how a chart is shown, whoever it is drawn for.
struct TChartView {
    TChartGeometry Geometry;
    TDateDan CurrentDate;
    int Mashtab = 50;            // pixels per day, at least 1
    bool CurrentDatePos = true;  // true: the current date at the chart's left edge; false: in the middle
    // With several persons: how they share the chart and what the axis counts; one person ignores both.
    TCompareLayout Layout = TCompareLayout::Bands;
    TCompareAxis Axis = TCompareAxis::ByDate;
};

// Whole days between the chart's left edge and the current date.
int LeftShift(const TChartView& view);
// Days from the person's birth moment to the moment at the chart's left edge.
double ComputeDayOffset(const TChartPerson& person, const TChartView& view);
// The Julian day at x pixels right of the chart's left edge.
double MomentAt(const TChartView& view, double x);
