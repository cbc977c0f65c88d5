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

// By age: days the first person has lived at window x; nothing at or left of the chart's left edge.
std::optional<double> AgeUnderPointer(const TChartView& view, const TChartPerson& first, int X);
// " День: 12 000": the whole days lived, as the age axis writes them.
QString PanelAgeText(double days);
// Each shown person's date at window x, by age each their own: "Анна: 1.3.2001  Борис: 5.7.1999"; nothing at or
// left of the chart's left edge.
std::optional<QString> PersonDatesUnderPointer(const TChartModel& model, int X);

// " " + name + point text of the first line of the list whose shown wave is under the pointer, or nothing.
// With several persons, each person's waves on their own view, the person's name before the line's: " Анна: Марс".
std::optional<QString> LineUnderPointer(const TChartModel& model, int X, int Y);
