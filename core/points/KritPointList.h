#pragma once

#include "KritInterval.h"
#include "KritPoints.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TChartModel;

// What one line and kind of point shares with all its entries: names and keys.
struct TKritPointLabel {
    QString LineName;
    QString PointName;
    int32_t LineNumber = 0;
    int32_t PointType = 0;
    // With several persons listed, whose points these are: the name the entry's line starts with and the
    // person's place among the shown ones. Empty and 0 for one person.
    QString PersonName{};
    int32_t Person = 0;
    // Half its points' window in days, by the chart's degrees whether shown or not; and whether each entry's line
    // tells the window after the names.
    double WindowDays = 0;
    bool WindowShown = false;

    QString InfoKey() const { return QString::number(static_cast<qint64>(LineNumber) * 10 + PointType); }
};

// One entry of a built list: its moment to the second, packed so that later moments compare greater, and
// the label it carries.
struct TKritPoint {
    quint64 Moment = 0;
    quint32 Label = 0;
};

// The moment's fields in one integer ordered as the list orders moments; and back.
quint64 PackMoment(const TDateDan& moment);
TDateDan UnpackMoment(quint64 packed);
// The same without FracHours, which no printed date or time reads and which costs more than the rest.
TDateDan UnpackFields(quint64 packed);
// The date part of a packed moment (equal for moments of one day) and the seconds since its midnight.
inline quint64 PackedDay(quint64 packed)
{
    return packed >> 17;
}
int PackedSecondOfDay(quint64 packed);

// A built list: small entries in list order and the labels they point to.
class TKritPointList {
public:
    std::vector<TKritPoint> Points;
    std::vector<TKritPointLabel> Labels;

    size_t size() const { return Points.size(); }
    bool empty() const { return Points.empty(); }
    const TKritPointLabel& LabelOf(size_t i) const { return Labels[Points[i].Label]; }
    TDateDan MomentOf(size_t i) const { return UnpackMoment(Points[i].Moment); }
    KritPointEntry At(size_t i) const;
    // The entry's line of the list, "05.03.2001  07:08:09  Марс макс.  ", and with the windows shown its window.
    QString Line(size_t i) const;
    void AppendLine(QString& text, size_t i) const;

    // A list of these entries in this order, sharing a label among entries of the same line and kind.
    static TKritPointList FromEntries(const std::vector<KritPointEntry>& entries);
};

// One line's points of one phase in an interval: consecutive turns, all of one label.
struct TKritPointRun {
    double Period = 0;
    int Part = 0;
    TTurns Turns;
    quint32 Label = 0;
};

// Appends the label of every line and phase of the chart for the person to labels, in the order the list
// searches them, and returns the runs of those that have points in [S, E).
std::vector<TKritPointRun> KritPointRuns(
    const TChartModel& model, const TChartPerson& person, double S, double E, std::vector<TKritPointLabel>& labels);
// The packed moment of one turn of a run, to the second.
quint64 KritPointRunMoment(const TKritPointRun& run, qint64 turn, double birthJD);
// Each label's rank among entries of the same moment: by "line name point name" without regard to case, equal
// texts in search order. A permutation, so no two labels share a rank.
std::vector<quint32> KritPointLabelRanks(const std::vector<TKritPointLabel>& labels);

// The whole ordered list of every line of the chart for the person, S and E day offsets from the person's birth
// moment. Each line's points of one kind come in time order, so the list is their merge: no sort. The progress
// callback is told the entries so far and the total, and returns false to cancel: then nothing is returned.
std::optional<TKritPointList> BuildKritPointList(const TChartModel& model, const TChartPerson& person, double S,
    double E, const std::function<bool(qint64, qint64)>& progress = {});

// The interval [S, E) of the first shown person's day offsets as another person's: by date the same days, by
// age the same ages.
TDayInterval PersonDays(
    const TChartView& view, const TChartPerson& first, const TChartPerson& person, double S, double E);

// The name a shown person's entries carry: the person's own without the birth moment a chart's title adds
// ("Анна  5.3.1980  7:0:0" gives "Анна"), or "Человек 2" for one without a name.
QString ListedPersonName(const TChartPerson& person, int index);

// The list of every shown person: with one person BuildKritPointList for that person, else each person's list
// of the same interval (S, E the first person's day offsets) merged into one time order, entries of one moment
// by the persons' order. Each label carries its person.
std::optional<TKritPointList> BuildShownKritPointList(
    const TChartModel& model, double S, double E, const std::function<bool(qint64, qint64)>& progress = {});
// The entries and rows of that list, counted without searching.
TKritPointCount CountShownKritPointRows(const TChartModel& model, double S, double E, bool withNotes);

// About the bytes the list window needs for a list of these entries and rows: the entries themselves, the
// row index that notes need, and the view's own per-row share.
qint64 KritPointListBytes(const TKritPointCount& count, bool withNotes);

// The bytes a list may take: half of what the machine has free now, unless a test has set another budget.
qint64 KritPointMemoryBudget();
void SetKritPointMemoryBudget(std::optional<qint64> bytes);
