#pragma once

#include "ChartState.h"

#include <QString>

#include <optional>

class TChartModel;

// The moment under the pointer at window x; nothing at or left of the chart's left edge.
std::optional<TDateDan> DateUnderPointer(const TChartView& view, int X);

// " Дата: 1.3.2001" and " Время: 12:0": plain numbers without leading zeros, no seconds.
QString PanelDateText(const TDateDan& date);
QString PanelTimeText(const TDateDan& date);

// " " + name + point text of the first line of the list whose shown wave is under the pointer, or nothing.
std::optional<QString> LineUnderPointer(const TChartModel& model, int X, int Y);
