/*
 * Finds the points of a chart's lines within an interval of days and lists them in order of
 * moment. KritPointRuns turns each line phase into a label and a run of turns, BuildKritPointList
 * works every turn into a packed moment, and TPointSorter orders the result by moment and label
 * rank. When persons are compared, BuildShownKritPointList builds one list per person and merges
 * them. Points refer to labels by index, so joining lists means shifting those indices. The last
 * functions estimate the memory a list takes and the budget for it.
 */
#include "KritPointList.h"

#include "BirthData.h"
#include "Calendar.h"
#include "ChartModel.h"
#include "Comparison.h"
#include "Line.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <numeric>

namespace {
// Year, month, day, hour, minute and second in 16, 4, 5, 5, 6 and 6 bits, the year offset to stay positive.
constexpr int YearShift = 26;
constexpr int MonthShift = 22;
constexpr int DayShift = 17;
constexpr int HourShift = 12;
constexpr int MinShift = 6;
constexpr int YearOffset = 32768;

// Orders the points by moment, then by the rank of their label, keeping the order of points equal in both:
// a stable radix sort, byte by byte from the least significant, that skips the bytes all points share.
// Told after each pass; false from the callback cancels.
class TPointSorter {
public:
    TPointSorter(std::vector<TKritPoint>& points, const std::vector<quint32>& rank) : Points(points), Rank(rank) {}

    // Ten passes: four over the bytes of the label rank, then six over the moment, whose 42 used
    // bits fit in 48. The rank goes first because each later pass keeps the order of equal digits,
    // so the last key sorted weighs most. A cancel leaves Points ordered only in part, to be
    // thrown away by the caller.
    bool Sort(const std::function<bool()>& keepGoing)
    {
        std::vector<TKritPoint> spare(Points.size());
        for (int byte = 0; byte < 4; ++byte) {
            Pass(spare, [this, byte](const TKritPoint& p) { return (Rank[p.Label] >> (8 * byte)) & 0xFF; });
            if (!keepGoing())
                return false;
        }
        for (int byte = 0; byte < 6; ++byte) {
            Pass(spare, [byte](const TKritPoint& p) { return static_cast<quint32>(p.Moment >> (8 * byte)) & 0xFF; });
            if (!keepGoing())
                return false;
        }
        return true;
    }

private:
    template <class Digit> void Pass(std::vector<TKritPoint>& spare, Digit digit)
    {
        // One slot more than there are digits: the count of digit d is kept at d + 1, so that the
        // running sum leaves in start[d] the number of points with smaller digits. Digits 2, 0, 2
        // give start[0] = 0 and start[2] = 1, so the 0 goes to place 0 and the two 2s to places 1
        // and 2.
        std::array<size_t, 257> start{};
        for (const TKritPoint& p : Points)
            ++start[digit(p) + 1];
        // An empty list leaves here too, since its zero counts equal its size.
        if (std::any_of(start.begin() + 1, start.end(), [this](size_t n) { return n == Points.size(); }))
            return;  // every point has this byte alike: the order stays
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        // Walking forward and advancing the digit's place after each copy keeps equal digits in
        // their old order, which the following passes rely on.
        for (const TKritPoint& p : Points)
            spare[start[digit(p)]++] = p;
        // The ordered points move into the caller's vector by exchanging buffers; the old order
        // left in spare is overwritten by the next pass that moves anything.
        Points.swap(spare);
    }

    std::vector<TKritPoint>& Points;
    const std::vector<quint32>& Rank;
};

// Takes the kernel's estimate of available memory, and where that cannot be read falls back to the
// count of free physical pages.
qint64 AvailableBytes()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        // Files under /proc report a size of 0, so the loop runs until a read comes back empty and
        // does not ask for the size.
        for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine())
            if (line.startsWith("MemAvailable:"))
                return line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return static_cast<qint64>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

// Process-wide; while it is empty the budget is measured afresh at each call.
std::optional<qint64> BudgetOverride;
}  // namespace

// Sorts label indices by text, then inverts the result, because the sorter needs to go from label
// to rank. Texts "c", "a", "b" give the order 1, 2, 0 and the ranks 2, 0, 1.
std::vector<quint32> KritPointLabelRanks(const std::vector<TKritPointLabel>& labels)
{
    std::vector<QString> texts;
    texts.reserve(labels.size());
    for (const TKritPointLabel& label : labels)
        texts.push_back(label.LineName + u' ' + label.PointName);
    std::vector<quint32> order(labels.size());
    std::iota(order.begin(), order.end(), 0u);
    // Stable, so labels whose texts differ only in case keep their search order and the ranks come
    // out the same every time.
    std::stable_sort(order.begin(), order.end(),
        [&texts](quint32 a, quint32 b) { return QString::compare(texts[a], texts[b], Qt::CaseInsensitive) < 0; });
    std::vector<quint32> rank(labels.size());
    for (quint32 i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    return rank;
}

// The widest unit stands highest, so comparing two packed values compares year first and second
// last. The offset keeps years before 0 in order: year -1 is stored as 32767, just under year 0 as
// 32768. FracHours is not stored.
quint64 PackMoment(const TDateDan& d)
{
    return (static_cast<quint64>(d.Year + YearOffset) << YearShift) | (quint64(d.Month & 0xF) << MonthShift)
        | (quint64(d.Day & 0x1F) << DayShift) | (quint64(d.Hour & 0x1F) << HourShift)
        | (quint64(d.Min & 0x3F) << MinShift) | quint64(d.Sec & 0x3F);
}

TDateDan UnpackFields(quint64 packed)
{
    TDateDan d;
    // The offset is taken off as a signed int, since in unsigned arithmetic a year before 0 would
    // wrap around.
    d.Year = static_cast<int16_t>(static_cast<int>(packed >> YearShift) - YearOffset);
    d.Month = static_cast<uint16_t>((packed >> MonthShift) & 0xF);
    d.Day = static_cast<uint16_t>((packed >> DayShift) & 0x1F);
    d.Hour = static_cast<uint16_t>((packed >> HourShift) & 0x1F);
    d.Min = static_cast<uint16_t>((packed >> MinShift) & 0x3F);
    d.Sec = static_cast<uint16_t>(packed & 0x3F);
    return d;
}

// For 07:08:09 this is 7 * 3600 + 8 * 60 + 9 = 25689.
int PackedSecondOfDay(quint64 packed)
{
    // PackedDay in the header has the shift written out as 17, so a change of the bit layout must
    // reach it as well.
    static_assert(DayShift == 17, "PackedDay takes the bits from the day up");
    return static_cast<int>((packed >> HourShift) & 0x1F) * 3600 + static_cast<int>((packed >> MinShift) & 0x3F) * 60
        + static_cast<int>(packed & 0x3F);
}

TDateDan UnpackMoment(quint64 packed)
{
    TDateDan d = UnpackFields(packed);
    SetFracHours(d);
    return d;
}

KritPointEntry TKritPointList::At(size_t i) const
{
    const TKritPointLabel& label = LabelOf(i);
    return {MomentOf(i), label.LineName, label.PointName, label.LineNumber, label.PointType};
}

QString TKritPointList::Line(size_t i) const
{
    QString text;
    AppendLine(text, i);
    return text;
}

void TKritPointList::AppendLine(QString& text, size_t i) const
{
    const TKritPointLabel& label = LabelOf(i);
    AppendPersonPrefix(text, label.PersonName);
    // The printed date needs only the plain fields; the costlier FracHours is worked out just for
    // labels that show a window.
    AppendKritPointLine(text, UnpackFields(Points[i].Moment), label.LineName, label.PointName);
    if (label.WindowShown)
        AppendPointWindow(text, PointWindowDates(MomentOf(i), label.WindowDays));
}

// Keeps the entries in the order given and does not sort them. Each entry searches the labels made
// so far one by one, which suits lists with few different labels. The labels get no person and no
// window.
TKritPointList TKritPointList::FromEntries(const std::vector<KritPointEntry>& entries)
{
    TKritPointList list;
    list.Points.reserve(entries.size());
    for (const KritPointEntry& e : entries) {
        const auto same = [&e](const TKritPointLabel& l) {
            return l.LineNumber == e.LineNumber && l.PointType == e.PointType && l.LineName == e.LineName
                && l.PointName == e.PointName;
        };
        auto found = std::find_if(list.Labels.begin(), list.Labels.end(), same);
        // The iterator must be taken from insert, because growing the vector invalidates the old
        // one and the index below is computed from it.
        if (found == list.Labels.end())
            found = list.Labels.insert(found, {e.LineName, e.PointName, e.LineNumber, e.PointType});
        list.Points.push_back({PackMoment(e.Moment), static_cast<quint32>(found - list.Labels.begin())});
    }
    return list;
}

std::vector<TKritPointRun> KritPointRuns(
    const TChartModel& model, const TChartPerson& person, double S, double E, std::vector<TKritPointLabel>& labels)
{
    std::vector<TKritPointRun> runs;
    for (const auto& line : model.LineList) {
        for (const TLinePhase& phase : LinePhases(line->Data, person.Pol)) {
            // The index counts whatever labels already holds, so a run's label is valid in the
            // vector that was passed in, even if that was not empty.
            const auto label = static_cast<quint32>(labels.size());
            // The label is added before it is known whether the phase has turns in the interval,
            // so labels without points are normal. The reference is good only until the next label
            // is added.
            TKritPointLabel& made =
                labels.emplace_back(TKritPointLabel{line->Data.Name, phase.Name, line->Number, phase.Type});
            made.WindowDays = model.PointWindows.HalfWidthDays(KindOfPointType(phase.Type), line->Data.Period);
            made.WindowShown = model.PointWindows.Shown;
            const TTurns turns = TurnsIn(line->Data.Period, phase.Part, S, E);
            // Turns are half open, from First up to but not including End. Runs without a turn are
            // dropped, so a caller may take the first turn of a run without checking.
            if (turns.End > turns.First)
                runs.push_back({line->Data.Period, phase.Part, turns, label});
        }
    }
    return runs;
}

// Each turn is computed from the birth moment and not from the turn before, so rounding does not
// add up along a run. The list and the stream both use this function and so agree to the second.
quint64 KritPointRunMoment(const TKritPointRun& run, qint64 turn, double birthJD)
{
    TDateDan d;
    JDToDate(d, static_cast<double>(birthJD + PointOffset(run.Period, turn, run.Part)));
    return PackMoment(d);
}

std::optional<TKritPointList> BuildKritPointList(const TChartModel& model, const TChartPerson& person, double S,
    double E, const std::function<bool(qint64, qint64)>& progress)
{
    TKritPointList list;
    const std::vector<TKritPointRun> runs = KritPointRuns(model, person, S, E, list.Labels);
    qint64 total = 0;
    for (const TKritPointRun& run : runs)
        total += run.Turns.End - run.Turns.First;
    // The search counts for one half of the work, the ordering for the other.
    const auto report = [&progress, total](qint64 done) { return !progress || progress(done, 2 * total); };
    const double birthJD = DateToJD(person.Birth);
    // Reserves for at most 2^28 points up front; a longer list grows as it is filled.
    list.Points.reserve(static_cast<size_t>(std::clamp<qint64>(total, 0, qint64(1) << 28)));
    for (const TKritPointRun& run : runs) {
        for (qint64 turn = run.Turns.First; turn < run.Turns.End; ++turn) {
            list.Points.push_back({KritPointRunMoment(run, turn, birthJD), run.Label});
            // Reports once per 65536 points, so the callback costs little beside the search.
            if ((list.Points.size() & 0xFFFF) == 0 && !report(qint64(list.Points.size())))
                return std::nullopt;
        }
    }
    qint64 passes = 0;
    // Called after each of the sorter's ten passes: with a total of 1000 it reports 1100 after the
    // first and 2000, the full amount, after the tenth.
    const auto sorted = [&] { return report(total + total * ++passes / 10); };
    // The sorter holds the ranks by reference and they are a temporary, which lives until the end
    // of this whole condition. Giving the sorter a name and sorting in a later statement would
    // leave it with a dangling reference.
    if (!TPointSorter(list.Points, KritPointLabelRanks(list.Labels)).Sort(sorted) || !report(2 * total))
        return std::nullopt;
    return list;
}

TDayInterval PersonDays(
    const TChartView& view, const TChartPerson& first, const TChartPerson& person, double S, double E)
{
    if (view.Axis == TCompareAxis::ByAge)
        return {S, E};
    // Offsets count from each person's own birth. If the first was born on day 2444000 and this
    // one on 2444100, the shift is -100, and the first's offset 1000 becomes 900: both are day
    // 2445000.
    const double shift = DateToJD(first.Birth) - DateToJD(person.Birth);
    return {S + shift, E + shift};
}

QString ListedPersonName(const TChartPerson& person, int index)
{
    const QString name = NameFromTitle(person.Name);
    // The index counts from 0 and the shown number from 1.
    return name.isEmpty() ? QCoreApplication::translate("KritPointList", "Человек %1").arg(index + 1) : name;
}

namespace {
// Per-person lists, each in list order, as one: by moment, a moment's entries in the lists' order. The labels are
// moved out of the lists.
TKritPointList MergePersonLists(std::vector<TKritPointList>& lists)
{
    TKritPointList merged;
    std::vector<quint32> base;
    size_t total = 0;
    for (TKritPointList& list : lists) {
        // How many labels stand before this list's own; the merge adds it to each label index.
        // With 10 labels in the first list, label 3 of the second becomes 13.
        base.push_back(static_cast<quint32>(merged.Labels.size()));
        merged.Labels.insert(merged.Labels.end(), std::make_move_iterator(list.Labels.begin()),
            std::make_move_iterator(list.Labels.end()));
        total += list.size();
    }
    // The lists keep their points until the merge ends, so for that time the points take about
    // twice their memory.
    merged.Points.reserve(total);
    std::vector<size_t> next(lists.size(), 0);
    for (;;) {
        size_t pick = lists.size();
        // Looks at the head of every list and takes the earliest. The strict comparison leaves a
        // tie with the list that comes first, which gives the persons' order within one moment.
        for (size_t p = 0; p < lists.size(); ++p)
            if (next[p] < lists[p].size()
                && (pick == lists.size() || lists[p].Points[next[p]].Moment < lists[pick].Points[next[pick]].Moment))
                pick = p;
        if (pick == lists.size())
            return merged;
        const TKritPoint point = lists[pick].Points[next[pick]++];
        merged.Points.push_back({point.Moment, point.Label + base[pick]});
    }
}
}  // namespace

std::optional<TKritPointList> BuildShownKritPointList(
    const TChartModel& model, double S, double E, const std::function<bool(qint64, qint64)>& progress)
{
    if (!model.Comparing())
        return BuildKritPointList(model, model.Person(), S, E, progress);
    const TChartPerson& first = model.Persons.front();
    std::vector<TKritPointList> lists;
    lists.reserve(model.Persons.size());
    const auto persons = static_cast<qint64>(model.Persons.size());
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartPerson& person = model.Persons[i];
        const TDayInterval days = PersonDays(model.View, first, person, S, E);
        // Each person's build is an equal share of the whole progress, in thousandths.
        const auto share = [&progress, i, persons](qint64 part, qint64 whole) {
            // A person without points counts as done at once, which also avoids dividing by zero.
            // For the second of four persons, halfway through, the callback gets 1000 + 500 of
            // 4000.
            const qint64 own = whole > 0 ? static_cast<qint64>(1000.0L * part / whole) : 1000;
            return !progress || progress(static_cast<qint64>(i) * 1000 + own, persons * 1000);
        };
        auto list = BuildKritPointList(model, person, days.S, days.E, share);
        // Cancelling during one person's build drops the lists already finished as well.
        if (!list)
            return std::nullopt;
        const QString name = ListedPersonName(person, static_cast<int>(i));
        for (TKritPointLabel& label : list->Labels) {
            label.PersonName = name;
            label.Person = static_cast<int32_t>(i);
        }
        lists.push_back(std::move(*list));
    }
    return MergePersonLists(lists);
}

TKritPointCount CountShownKritPointRows(const TChartModel& model, double S, double E, bool withNotes)
{
    if (!model.Comparing())
        return CountKritPointRows(model, model.Person(), S, E, withNotes);
    TKritPointCount sum;
    // Stops at the largest qint64 instead of overflowing; the test itself cannot overflow as long
    // as a is not negative.
    const auto add = [](qint64 a, qint64 b) {
        return b > std::numeric_limits<qint64>::max() - a ? std::numeric_limits<qint64>::max() : a + b;
    };
    for (const TChartPerson& person : model.Persons) {
        const TDayInterval days = PersonDays(model.View, model.Person(), person, S, E);
        const TKritPointCount one = CountKritPointRows(model, person, days.S, days.E, withNotes);
        sum.Entries = add(sum.Entries, one.Entries);
        sum.Rows = add(sum.Rows, one.Rows);
    }
    return sum;
}

qint64 KritPointListBytes(const TKritPointCount& count, bool withNotes)
{
    // The view keeps a place per row and may hold twice that while it grows.
    constexpr qint64 ViewBytesPerRow = 8;
    // Summed in floating point because counts near the qint64 limit would overflow when
    // multiplied. With 16-byte points, 1000 entries in 2000 rows without notes come to 16000 +
    // 16000 = 32000 bytes.
    const long double bytes = static_cast<long double>(count.Entries) * sizeof(TKritPoint)
        + (withNotes ? static_cast<long double>(count.Entries) * sizeof(qint64) : 0)
        + static_cast<long double>(count.Rows) * ViewBytesPerRow;
    return bytes > static_cast<long double>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                : static_cast<qint64>(bytes);
}

qint64 KritPointMemoryBudget()
{
    // A budget that was set is used whole; only the measured memory is halved.
    return BudgetOverride ? *BudgetOverride : AvailableBytes() / 2;
}

// Holds for all later calls until it is called with an empty value, which brings back measuring.
void SetKritPointMemoryBudget(std::optional<qint64> bytes)
{
    BudgetOverride = bytes;
}
