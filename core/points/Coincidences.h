#pragma once

#include "CritPhases.h"
#include "KritPointFilter.h"
#include "KritPointRows.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TChartModel;
class TInfoPoints;

// When critical points of several lines fall close together. Entries in time order form a run while each
// entry lies at most WindowHours after the one before it; a run of points of at least MinLines different
// lines is a coincidence.
constexpr int MinWindowHours = 1;
constexpr int MaxWindowHours = 240;
constexpr int DefaultWindowHours = 24;
constexpr int MinCoincidenceLines = 2;
constexpr int DefaultCoincidenceLines = 3;
// In a list of several persons a coincidence also needs points of at least MinPersons of them; each person's
// line counts as a line of its own.
constexpr int MinCoincidencePersons = 2;
constexpr int DefaultCoincidencePersons = 2;

// By windows, entries chain while the next one's window (its points' window of the chart, TKritPointLabel::WindowDays)
// begins at or before the end of every window so far, instead of by the hours.
struct TCoincidenceRule {
    int WindowHours = DefaultWindowHours;
    int MinLines = DefaultCoincidenceLines;
    int MinPersons = DefaultCoincidencePersons;
    bool ByWindows = false;

    bool operator==(const TCoincidenceRule&) const = default;
};

// A coincidence by windows, in Julian days: from the first window's start to the last one's end, and its core, where
// all its windows overlap (none when CoreFrom > CoreTo: the windows only chain).
struct TClusterWindows {
    double From = 0;
    double To = 0;
    double CoreFrom = 0;
    double CoreTo = 0;
    bool HasCore() const { return CoreFrom <= CoreTo; }
};

// One coincidence: the entries First to Last (both included) of the list it was found in.
struct TCoincidence {
    size_t First = 0;
    size_t Last = 0;
    int Lines = 0;                             // different line numbers among its entries, each counted once
    int Persons = 1;                           // different persons among its entries
    std::optional<TClusterWindows> Windows{};  // found by windows
};

// A packed moment (TKritPoint::Moment) as whole seconds on one continuous scale, so that differences of
// moments are exact to the second across days, months and the calendar reform.
qint64 MomentSeconds(quint64 packed);

// MomentSeconds for moments in time order: the day's seconds are kept while the days repeat, as they do in a
// list, and each month's first day is looked up once.
class TMomentClock {
public:
    qint64 operator()(quint64 packed);

private:
    qint64 DayNumber(const TDateDan& d);

    quint64 Day = 0;
    qint64 DaySeconds = 0;
    bool Known = false;
    int Year = 0;
    int Month = 0;
    qint64 MonthStart = 0;
    bool Regular = true;
    bool MonthKnown = false;
};

// Per label a slot of its person's line number, the slots numbered from 0 in the order they first appear: a
// coincidence counts each line once, however many labels (kinds of point) it has.
std::vector<size_t> LineSlotsOfLabels(const std::vector<TKritPointLabel>& labels, size_t& slotCount);

// The coincidences of a list in time order: one pass over its entries (by windows, one more backwards first). Windows
// that overlap chain, so a cluster's entries stand together in time order.
std::vector<TCoincidence> FindCoincidences(const TKritPointList& list, const TCoincidenceRule& rule);

// The first line of a coincidence in the list: "Совпадение: 05.03.2001  07:08:09 – 06.03.2001  01:00:00,
// линий: 3", its moments written as in the entry lines.
QString CoincidenceHeader(const TKritPointList& list, const TCoincidence& coincidence);
// The same line from a coincidence's first and last moments and its number of lines.
QString CoincidenceHeaderText(const TDateDan& first, const TDateDan& last, int lines);
// A coincidence by windows: "Совпадение по окнам: 02.03.2001  07:08:09 – 08.03.2001  01:00:00, линий: 3, общее окно:
// 04.03.2001  00:00:00 – 05.03.2001  12:00:00", or "…, общего окна нет" when the windows only chain.
QString WindowClusterHeaderText(const TClusterWindows& windows, int lines);

// The rows of the coincidence list: per coincidence its header, then each of its entries' lines with the
// entry's note lines when the entries carry notes, then one empty line. Rows are made when asked for.
class TCoincidenceRows {
public:
    enum class TRowKind { Header, Entry, Note, Empty };
    struct TRowPlace {
        size_t Coincidence = 0;
        size_t Entry = 0;    // for Entry and Note rows, the entry's index in the list
        qsizetype Note = 0;  // for Note rows, the note line
        TRowKind Kind = TRowKind::Header;
    };

    // The coincidences of the entries, which must stay unchanged (and in place) while these rows are used.
    void Assign(const TKritPointRows& entries, const TCoincidenceRule& rule);
    void Clear();

    qint64 Count() const { return Rows; }
    // Where row lies, for a row in [0, Count()).
    TRowPlace PlaceOf(qint64 row) const;
    // The row's text; empty outside the list.
    QString Text(qint64 row) const;
    // Every row's text in order: what the list window shows.
    QStringList Lines() const;

    const std::vector<TCoincidence>& Coincidences() const { return Found; }
    const TCoincidenceRule& Rule() const { return Used; }

private:
    const TKritPointRows* Entries = nullptr;
    TCoincidenceRule Used;
    std::vector<TCoincidence> Found;
    std::vector<qint64> FirstRow;        // per coincidence its first row, then the row count
    std::vector<qint64> MemberFirstRow;  // with notes, per member entry (all coincidences in turn) its first row
    std::vector<size_t> MemberBase;      // with notes, per coincidence the index of its first member there
    qint64 Rows = 0;
};

// The coincidence list of an interval [S, E) of day offsets from the person's birth moment, all the chart's
// lines searched, narrowed by the filter, with notes or without: the lines the list window shows in its
// "Совпадения" mode for the same interval, filter and rule.
QStringList CoincidenceLines(const TChartModel& model, const TChartPerson& person, double S, double E,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, const TInfoPoints* notes);

// A coincidence on the chart: its moments as x positions in the window (not rounded) and its hint.
struct TChartCoincidence {
    double FirstX = 0;
    double LastX = 0;
    int Lines = 0;
    QString Hint;  // the coincidence's header line
};

// The person's coincidences that lie, at least in part, within the chart's visible days, found among the points of a
// little more than those days; while a run reaches the searched days' edge, the margin doubles (up to 12
// times, and as long as the search takes at most maxEntries points), so that a coincidence crossing the
// chart's edge is found whole. None when the visible days alone would need more than maxEntries points.
std::vector<TChartCoincidence> ChartCoincidences(const TChartModel& model, const TChartPerson& person,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, qint64 maxEntries = 5'000'000);
// The same for every shown person at once, the persons' points in one list: with one person that person's; by age,
// where one moment stands at a different place for each person, none.
std::vector<TChartCoincidence> ShownChartCoincidences(const TChartModel& model, const TKritPointFilter& filter,
    const TCoincidenceRule& rule, qint64 maxEntries = 5'000'000);

// The chart's coincidences kept across moves: the filter's points of a span of days around the view, grown at its
// edges as the view moves and cut back once far behind, so that a move builds the points of only the days it brings
// into reach. Each search gives what ShownChartCoincidences gives for the same model, filter and rule.
class TChartCoincidenceSpan {
public:
    std::vector<TChartCoincidence> Search(const TChartModel& model, const TKritPointFilter& filter,
        const TCoincidenceRule& rule, qint64 maxEntries = 5'000'000);
    // Forgets the kept points.
    void Clear();

private:
    // A kept point: its moment and label as the list has them, and its turn, which tells exactly whether it lies in
    // an interval.
    struct TSpanPoint {
        quint64 Moment = 0;
        quint32 Label = 0;
        qint64 Turn = 0;
    };
    // What a label's points are computed from.
    struct TLabelPhase {
        double Period = 0;
        int Part = 0;
        size_t Person = 0;
    };
    // Takes the model's labels, and forgets the kept points when they changed.
    void Follow(const TChartModel& model, const TKritPointFilter& filter);
    // Each label's turns in the first person's day offsets [S, E).
    std::vector<TTurns> TurnsOf(double S, double E) const;
    qint64 Count(double S, double E) const;
    // The filter's points of [S, E) in time order.
    std::vector<TSpanPoint> Build(double S, double E) const;
    // Keeps the points of [S, E) too, building only the days not kept yet.
    void Cover(double S, double E);
    // Keeps only the points of [S, E), a stretch of what is kept.
    void Cut(double S, double E);
    // The kept points of [S, E) as a list.
    const TKritPointList& Listed(double S, double E);

    const TChartView* View = nullptr;
    std::vector<TChartPerson> Persons;
    std::vector<double> Births;
    std::vector<TLabelPhase> Phases;
    std::vector<char> Keep;
    TKritPointList List;           // the labels, and the points of the last interval listed
    std::vector<TSpanPoint> Kept;  // the points of the first person's day offsets [From, To), in time order
    double From = 0;
    double To = 0;
};
