#pragma once

#include "ChartState.h"
#include "Line.h"

#include <QString>

#include <vector>

// What an event date label says and colours: bits of the FormatData setting.
enum TLabelFormat { LabelName = 1, LabelPoint = 2, LabelDate = 4, LabelTime = 8, LabelLineColour = 16 };

// One event date label of a line: its text, the column it stands on and its top.
struct TDateLabel {
    QString Text;
    int Column = 0;           // ChartLeft + the nearest pixel column; the label is centred on it
    int Top = 0;              // three pixels below the wave
    bool LineColour = false;  // in the line's colour instead of black
};

// The labels of every critical point of a visible line's wave on the view within the chart's span, in the order
// of the point kinds and, for each kind, from left to right. A point on the left edge gets an empty label.
std::vector<TDateLabel> CreateDateLabels(
    const TLineDef& line, const TWavePhase& wave, const TChartView& view, int formatData);
