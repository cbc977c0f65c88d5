#pragma once

#include "TypeMy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TLine;
class TChartModel;

// One critical point of one line.
struct KritPointEntry {
    TDateDan Moment;  // whole seconds, truncated
    QString LineName;
    QString PointName;  // "начало", "макс.", "3/16", ...
    int32_t LineNumber = 0;
    int32_t PointType = 0;  // 0 to 9, the kind of point as the note editor lists them

    // Number * 10 + PointType: the key of the notes of this line and kind of point.
    QString InfoKey() const { return QString::number(static_cast<qint64>(LineNumber) * 10 + PointType); }
};

// The note editor's names of the kinds of point, indexed by PointType.
const std::vector<QString>& PointTypeNames();

// Appends every critical point of the line whose day offset from the birth moment d lies in [S, E).
// Hidden lines are searched too.
void ListKritPoints(const TLine& line, std::vector<KritPointEntry>& list, double S, double E, double birthJD);

// How many entries ListKritPoints would append, without searching.
qint64 CountKritPoints(const TLine& line, double S, double E);

// Earliest first, to the second; equal moments by "line name point name" without regard to case;
// entries equal in all of this keep their order.
void SortKritPoints(std::vector<KritPointEntry>& list);

// "05.03.2001  07:08:09  Марс макс.  "
QString KritPointLine(const KritPointEntry& entry);
// The same line appended to a text, for building long texts without a string per entry.
void AppendKritPointLine(QString& text, const KritPointEntry& entry);

// The whole ordered list of every line of the chart. The progress callback is told the entries found
// so far and the total, and returns false to cancel: then nothing is returned.
std::optional<std::vector<KritPointEntry>> BuildKritPointList(
    const TChartModel& model, double S, double E, const std::function<bool(qint64, qint64)>& progress = {});

// The entries of all lines of the chart in [S, E), counted without searching.
qint64 CountKritPointList(const TChartModel& model, double S, double E);

// A list larger than this is refused: it would not fit in memory.
constexpr qint64 MaxKritPoints = 5'000'000;
// A list larger than this is built only after the user agrees.
constexpr qint64 KritPointsWarnAbove = 100'000;
