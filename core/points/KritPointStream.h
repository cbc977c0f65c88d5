#pragma once

#include "KritPointList.h"

#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;
class TChartModel;
class TInfoPoints;
struct TChartPerson;
struct TCoincidenceRule;
struct TKritPointFilter;

// The entries of the whole list of an interval, one at a time in the list's order, without holding the list:
// a merge of the lines' runs, each of which comes in time order. Memory grows with the lines, not the entries.
class TKritPointStream {
public:
    // Every line's points for the person, S and E day offsets from the person's birth moment.
    TKritPointStream(const TChartModel& model, const TChartPerson& person, double S, double E);
    // Every shown person's, S and E the first person's day offsets, in the order of BuildShownKritPointList: with
    // one person the same as that person's stream.
    TKritPointStream(const TChartModel& model, double S, double E);

    const std::vector<TKritPointLabel>& Labels() const { return LabelList; }
    const TKritPointLabel& LabelOf(const TKritPoint& point) const { return LabelList[point.Label]; }
    // How many entries the whole stream gives.
    qint64 Total() const { return Count; }
    // The next entry; false once all have been given.
    bool Next(TKritPoint& point);

private:
    // A run's next entry: its moment above its label's rank, so that one comparison orders two entries.
    struct THead {
        unsigned __int128 Key = 0;
        quint32 Run = 0;
        qint64 Turn = 0;
    };
    THead HeadOf(quint32 run, qint64 turn) const;
    void SiftDown(size_t at);
    // The person's runs and labels, their ranks above the person's place so that a moment's entries go by person.
    void AddPerson(const TChartModel& model, const TChartPerson& person, int place, double S, double E);
    void MakeHeap();

    std::vector<TKritPointLabel> LabelList;
    std::vector<TKritPointRun> Runs;
    std::vector<double> RunBirthJD;  // per run its person's birth moment
    std::vector<quint32> Rank;       // per label: its person's place in the top byte, its rank among the person's
    std::vector<THead> Heap;
    qint64 Count = 0;
};

// The note lines shown under each label's entries: none without notes, else the lookup of the label's key.
std::vector<QStringList> KritPointLabelNotes(const std::vector<TKritPointLabel>& labels, const TInfoPoints* notes);

// Writes the list window's text, each row ended by "\n": each entry's line, its note lines when notes are
// given, one empty line. Returns false when the device refused to take the text.
bool WriteKritPointText(TKritPointStream& stream, const TInfoPoints* notes, QIODevice& out);

// Writes the coincidence list of the interval [S, E) (as the list window shows it in its coincidences mode),
// each row ended by "\n", in two streams over the same entries: the one ahead finds each run of close points
// the filter keeps, its bounds and its lines, the one behind writes the run's entries when it is a coincidence.
// Memory stays that of a few entries however long a run is. Returns false when the device refused the text. By the
// hours only: windows chain out of time order, so coincidences by windows need the list built whole.
bool WriteCoincidenceText(const TChartModel& model, const TChartPerson& person, double S, double E,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out);
// The same for every shown person at once, S and E the first person's day offsets: a run is a coincidence when it
// also holds points of rule.MinPersons persons (of as many as the filter leaves, when fewer).
bool WriteShownCoincidenceText(const TChartModel& model, double S, double E, const TKritPointFilter& filter,
    const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out);
