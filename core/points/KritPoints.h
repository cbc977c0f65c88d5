#pragma once

#include "ChartState.h"
#include "CritPhases.h"
#include "DateFields.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TChartModel;

// One critical point of one line.
struct KritPointEntry {
    TDateDan Moment;  // whole seconds, as JDToDate shows them
    QString LineName;
    QString PointName;  // "начало", "макс.", "3/16", ...
    int32_t LineNumber = 0;
    int32_t PointType = 0;  // 0 to 9, the kind of point as the note editor lists them

    // Number * 10 + PointType: the key of the notes of this line and kind of point.
    QString InfoKey() const { return QString::number(static_cast<qint64>(LineNumber) * 10 + PointType); }
};

// Appends every critical point of line number's definition for the person whose day offset from the person's
// birth moment lies in [S, E). Hidden lines are searched too.
void ListKritPoints(const TLineDef& line, int number, const TChartPerson& person, std::vector<KritPointEntry>& list,
    double S, double E);

// How many entries ListKritPoints would append, without searching.
qint64 CountKritPoints(const TLineDef& line, const TChartPerson& person, double S, double E);

// Earliest first, to the second; equal moments by "line name point name" without regard to case;
// entries equal in all of this keep their order.
void SortKritPoints(std::vector<KritPointEntry>& list);

// "05.03.2001  07:08:09  Марс макс.  "
QString KritPointLine(const KritPointEntry& entry);
// The same line appended to a text, for building long texts without a string per entry.
void AppendKritPointLine(QString& text, const KritPointEntry& entry);
void AppendKritPointLine(QString& text, const TDateDan& moment, const QString& lineName, const QString& pointName);
// A point's window as the list tells it: its first and last moment, to the minute when it is under two days long.
struct TPointWindowDates {
    TDateDan From;
    TDateDan To;
    bool Clock = false;
};
// The window of the point at the moment, halfDays either side of it.
TPointWindowDates PointWindowDates(const TDateDan& moment, double halfDays);
// "02.03.2001 – 08.03.2001", or "05.03.2001  01:38 – 05.03.2001  12:38", after an entry's line.
void AppendPointWindow(QString& text, const TPointWindowDates& window);
// "Анна: " before an entry's line when several persons are listed; nothing for an empty name.
void AppendPersonPrefix(QString& text, const QString& personName);

// One critical phase a line searches: its place in 1/32 turns, its name in the list and its kind.
struct TLinePhase {
    int Part;
    QString Name;
    int Type;
};
// The phases a definition searches for a sex (0 men, 1 women), in the order the search appends them.
std::vector<TLinePhase> LinePhases(const TLineDef& line, int pol);

// The entries of all lines of the chart for the person in [S, E), counted without searching.
qint64 CountKritPointList(const TChartModel& model, const TChartPerson& person, double S, double E);

// The rows one entry takes in the list: its line, its note lines, one empty line.
qint64 KritPointEntryRows(qint64 noteLines);

// What the list of an interval holds: its entries, and the rows the list window shows for them (each
// entry's line, its note lines when notes are shown, one empty line). Sums too large to hold saturate.
struct TKritPointCount {
    qint64 Entries = 0;
    qint64 Rows = 0;
};
TKritPointCount CountKritPointRows(
    const TChartModel& model, const TChartPerson& person, double S, double E, bool withNotes);

// A list of more rows than this is built only after the user agrees.
constexpr qint64 KritPointRowsWarnAbove = 200'000;
