#pragma once

#include "CritPhases.h"
#include "DateFields.h"
#include "KritPoints.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class TChartModel;

// The values table: every visible line's state at one moment, as the values panel shows it and the
// command line prints it. One computation serves both, so the two always agree.

// One visible line at the moment.
struct TLineValue {
    int32_t Number = 0;
    QString Name;
    int32_t Color = 0;  // a Windows colour value, 0x00BBGGRR
    // The displayed phase in degrees, [0, 360), the sex's correction included: the angle the wave is
    // drawn at for this moment.
    double Phase = 0;
    // Round(Sin(Phase) × 100), −100 to 100: the wave's height as a signed percentage of its amplitude.
    int Height = 0;
    // Whether the drawn wave goes up at the moment: from the trough (270) up to, not including, the crest
    // (90). At the crest itself it starts falling, at the trough it starts rising.
    bool Rising = false;
    // The line's first critical point strictly after the moment, found as the critical points list finds its
    // points (same moment, same name, same kind); nothing when the moment lies beyond what the search reaches
    // or the point beyond the years a date can hold.
    std::optional<KritPointEntry> Next;
};

struct TValuesTable {
    TDateDan Moment;  // as JDToDate gives it: the clock fields to the nearest millisecond, in whole seconds
    double MomentJD = 0;
    // Whole days from the birth moment to the moment, rounded down: negative before the birth moment
    // (a second before it counts as −1). A moment less than a millisecond short of a whole day counts it.
    qint64 DaysLived = 0;
    std::vector<TLineValue> Rows;  // the visible lines, in the order of LineList
};

// The tables of one person at moment after moment, as the panel follows the pointer: each line's next point is kept
// with the span of moments it stays the next for, so that it is searched, dated and named once, not at every moment.
// Every table equals the one ComputeLineValues gives at the same moment, whichever way the moments go.
class TLineValuesMaker {
public:
    // The table at a Julian day, valid until the next call.
    const TValuesTable& Compute(const TChartModel& model, const TChartPerson& person, double momentJD);

private:
    // What a row's kept next point was found for; another line, person or correction searches again.
    struct TKeptPoint {
        bool Known = false;
        int32_t Number = 0;
        double Period = 0;
        double BirthJD = 0;
        bool Eighths = false;
        bool Sixteenths = false;
        bool ThirtySeconds = false;
        bool Inverted = false;
        std::optional<TMarkedSpan> Span;  // nothing when the search found nothing: search again
    };
    static void FillRow(const TLineDef& line, int number, int correction, double days, double birthJD, TLineValue& row,
        TKeptPoint& kept);
    // A single row is a row filled with nothing kept.
    friend TLineValue LineValueAt(const TLineDef& line, int number, int correction, double days, double birthJD);

    TValuesTable Table;
    std::vector<TKeptPoint> Kept;  // one per row of Table
};

// The table of a model's lines for a person, shown or not, at a Julian day. Reads LineList (Visible, Name, Color,
// Period, Pol_popr, the fraction flags) and the person's birth moment and sex; changes nothing.
TValuesTable ComputeLineValues(const TChartModel& model, const TChartPerson& person, double momentJD);
// The same at a moment given as a date and time; DateToJD reads its FracHours.
TValuesTable ComputeLineValues(const TChartModel& model, const TChartPerson& person, const TDateDan& moment);

// One shown person's table, headed by the person's name, when several persons are shown.
struct TPersonValues {
    QString Name;
    TValuesTable Table;
};
// Every shown person's table at the moment momentJD of the first person's axis: by date that moment for all, by
// age the moment each person is exactly as old as the first is then.
std::vector<TPersonValues> ComputeShownValues(const TChartModel& model, double momentJD);
// The same, each person's table made by the maker of the same place, which are added as needed.
std::vector<TPersonValues> ComputeShownValues(
    const TChartModel& model, double momentJD, std::vector<TLineValuesMaker>& makers);

// One line's row at a day offset from the birth moment, for the sex's correction in degrees.
TLineValue LineValueAt(const TLineDef& line, int number, int correction, double days, double birthJD);

// The cells of a row as text, the same in the panel, the text lines and the CSV.
// "05.03.2001 07:08:09" (the year with its minus sign when negative).
QString ValuesMomentText(const TDateDan& moment);
// "2001-03-05T07:08:09", "-0500-03-01T00:00:00": the year in at least four digits, signed when negative.
QString IsoMomentText(const TDateDan& moment);
// "20 309", "-1 234": the thousands grouped by a blank.
QString GroupedNumber(qint64 value);
// "Прожито дней: 20 309".
QString DaysLivedText(qint64 days);
// "123.45": degrees truncated to hundredths, without unit.
QString PhaseText(double phase);
// "+83", "-5", "0": the height with its sign, without unit.
QString HeightText(int height);
// "растёт" or "падает".
QString DirectionText(bool rising);
// The same word as the CSV table carries it, never translated.
QString DirectionToken(bool rising);
// "макс. 05.03.2001 07:08:09", or "—" when there is no next point.
QString NextPointText(const std::optional<KritPointEntry>& next);

// The column headers of the panel and the text lines: "Линия", "Фаза", "Высота", "Ход", "Следующая точка".
QStringList ValuesColumnNames();
// The columns in that order; the phase and the height are numbers, right-aligned.
enum TValuesColumn { NameColumn, PhaseColumn, HeightColumn, DirectionColumn, NextColumn };
bool IsValuesNumberColumn(int column);
// One cell as the panel and the text lines show it: "123.45°", "+83%", …; empty outside the columns.
QString ValuesCellText(const TLineValue& row, int column);
// Whether a cell reads the same in two rows, told from the values without making the texts.
bool SameValuesCell(const TLineValue& a, const TLineValue& b, int column);
// "Момент: 05.03.2001 07:08:09".
QString ValuesMomentLine(const TDateDan& moment);

// The table as text lines: "Момент: 05.03.2001 07:08:09", "Прожито дней: 20 309", a header line, then one
// line per row; the columns are separated by two blanks and padded to their widest cell.
QStringList LineValuesTextLines(const TValuesTable& table);

// The table as CSV (RFC 4180: fields with commas, quotes or line breaks quoted, quotes doubled, CRLF line
// ends), one header row and one row per line, each row carrying the moment (ISO) and the days lived. Meant
// to be written as UTF-8.
QString LineValuesCsv(const TValuesTable& table);
