/*
 * Gathers a time-ordered list of chart points into runs that lie close together and presents each
 * run as a header text, as rows of a list, or as a band on the chart. FindCoincidences does the
 * grouping in one pass; the row class lays its result out as numbered rows and turns a row number
 * back into text. For the chart, one search routine widens the searched days around the view until
 * the runs it shows are complete, taking its points through two callbacks. The span class feeds
 * the same routine but keeps points between searches, so that moving the view builds only the days
 * not yet covered.
 */
#include "Coincidences.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "KritPoints.h"
#include "Line.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace {
constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 SecondsPerHour = 3600;

// Midnight is a Julian day of x.5, held exactly: its floor is the day's number.
qint64 MidnightNumber(TDateDan d, int day)
{
    d.Day = static_cast<uint16_t>(day);
    d.Hour = d.Min = d.Sec = 0;
    d.FracHours = 0;
    return static_cast<qint64>(std::floor(DateToJD(d)));
}

// The moment's text as the entry lines write it: "05.03.2001  07:08:09".
QString MomentText(const TDateDan& moment)
{
    // The empty names can leave blanks behind the time, so they are chopped to let the text stand
    // inside a sentence.
    QString text;
    AppendKritPointLine(text, moment, QString(), QString());
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}
}  // namespace

// Seconds on a scale without gaps, so that two moments can be subtracted across midnights and
// months. The day's start is kept between calls, which pays off when moments come in time order;
// another order gives the same results, only with more date conversions.
qint64 TMomentClock::operator()(quint64 packed)
{
    if (!Known || PackedDay(packed) != Day) {
        Day = PackedDay(packed);
        DaySeconds = DayNumber(UnpackMoment(packed)) * SecondsPerDay;
        Known = true;
    }
    return DaySeconds + PackedSecondOfDay(packed);
}

// Days of one month follow each other, but for the month of the calendar reform.
qint64 TMomentClock::DayNumber(const TDateDan& d)
{
    if (!MonthKnown || d.Year != Year || d.Month != Month) {
        Year = d.Year;
        Month = d.Month;
        MonthStart = MidnightNumber(d, 1);
        // The 1st and the 28th are 27 days apart unless days were dropped between them; with ten
        // dropped the difference is 17. Then each day of that month is converted by itself instead
        // of being counted from the 1st.
        Regular = MidnightNumber(d, 28) - MonthStart == 27;
        MonthKnown = true;
    }
    return Regular ? MonthStart + d.Day - 1 : MidnightNumber(d, d.Day);
}

// Starts a fresh clock for each call and so reuses nothing; loops over many points hold one
// TMomentClock instead.
qint64 MomentSeconds(quint64 packed)
{
    return TMomentClock()(packed);
}

// Gives labels of the same person and line number one common slot, numbered from 0 in order of
// first appearance. Labels (0, 3), (0, 5), (0, 3) get slots 0, 1, 0 and slotCount becomes 2. The
// result runs parallel to labels.
std::vector<size_t> LineSlotsOfLabels(const std::vector<TKritPointLabel>& labels, size_t& slotCount)
{
    std::map<std::pair<int32_t, int32_t>, size_t> slotOfNumber;
    std::vector<size_t> slotOfLabel(labels.size());
    for (size_t i = 0; i < labels.size(); ++i)
        slotOfLabel[i] =
            slotOfNumber.emplace(std::pair(labels[i].Person, labels[i].LineNumber), slotOfNumber.size()).first->second;
    slotCount = slotOfNumber.size();
    return slotOfLabel;
}

namespace {
// How many different persons the list's entries belong to, and the room their places need.
struct TListedPersons {
    int Count = 0;
    // One more than the highest person index met, for sizing arrays indexed by person: entries of
    // persons 0 and 3 give Count 2 but Places 4.
    int32_t Places = 0;
};

TListedPersons ListedPersons(const TKritPointList& list)
{
    // Labels may include some that no point uses, so only those a point refers to are counted.
    std::vector<char> used(list.Labels.size(), 0);
    for (const TKritPoint& point : list.Points)
        used[point.Label] = 1;
    std::vector<char> seen;
    TListedPersons listed;
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        // A negative person index is counted as person 0; FindCoincidences maps it the same way
        // when it indexes its stamps.
        const auto person = static_cast<size_t>(std::max(list.Labels[i].Person, 0));
        if (person >= seen.size())
            seen.resize(person + 1, 0);
        listed.Count += seen[person] == 0;
        seen[person] = 1;
    }
    listed.Places = static_cast<int32_t>(seen.size());
    return listed;
}

// A moment of the continuous second scale as a Julian day: its day's midnight is the day's number and a half.
double MomentJD(qint64 seconds)
{
    return static_cast<double>(seconds) / SecondsPerDay + 0.5;
}

// Per entry the earliest start of its window and of every later one's.
std::vector<double> LaterWindowStarts(const TKritPointList& list)
{
    // The list must not be empty, since list.size() - 1 below would wrap around; FindCoincidences
    // returns before this for an empty list.
    std::vector<double> starts(list.size());
    TMomentClock seconds;
    for (size_t i = 0; i < list.size(); ++i)
        starts[i] = MomentJD(seconds(list.Points[i].Moment)) - list.Labels[list.Points[i].Label].WindowDays;
    // Runs from the back, carrying the smallest start forward: starts 10, 7, 12 become 7, 7, 12.
    for (size_t i = list.size() - 1; i-- > 0;)
        starts[i] = std::min(starts[i], starts[i + 1]);
    return starts;
}

// From and To span all the members' windows, CoreFrom and CoreTo bound what the windows have in
// common. Windows 1 to 5 and 3 to 8 give 1 to 8 with the core 3 to 5; windows 1 to 2 and 3 to 8
// give a core from 3 to 2, which means there is none. The infinite start values let the first
// member set all four.
TClusterWindows ClusterWindowsOf(const TKritPointList& list, const TCoincidence& c)
{
    TClusterWindows w{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    TMomentClock seconds;
    for (size_t i = c.First; i <= c.Last; ++i) {
        const double at = MomentJD(seconds(list.Points[i].Moment));
        const double half = list.Labels[list.Points[i].Label].WindowDays;
        w.From = std::min(w.From, at - half);
        w.To = std::max(w.To, at + half);
        w.CoreFrom = std::max(w.CoreFrom, at - half);
        w.CoreTo = std::min(w.CoreTo, at + half);
    }
    return w;
}
}  // namespace

// The points must be in time order. Without windows, the gap is measured between neighbours, so a
// run may last longer than the rule's hours: with WindowHours 6, points at hours 0, 5 and 10 form
// one run, and a gap of exactly 6 hours does not split it.
std::vector<TCoincidence> FindCoincidences(const TKritPointList& list, const TCoincidenceRule& rule)
{
    std::vector<TCoincidence> found;
    if (list.empty())
        return found;
    // A line's slot stamped with the run's first entry is counted in that run already.
    size_t lineSlots = 0;
    const std::vector<size_t> slotOfLabel = LineSlotsOfLabels(list.Labels, lineSlots);
    // Stamping with the run's first index spares clearing the array at each new run. The largest
    // size_t is no run's first index, so every slot starts as not counted.
    std::vector<size_t> stamp(lineSlots, std::numeric_limits<size_t>::max());
    // Persons are stamped as the lines are; a list of one person's points, as a person filter leaves, needs none.
    const TListedPersons listed = ListedPersons(list);
    const int32_t personCount = listed.Count > 1 ? listed.Places : 0;
    std::vector<size_t> personStamp(static_cast<size_t>(personCount), std::numeric_limits<size_t>::max());
    // The upper bound keeps the rule satisfiable: when it asks for 4 persons and the list has 3, 3
    // are enough. With a single person the minimum is 0, because persons are not counted then.
    const int minPersons = listed.Count > 1 ? std::clamp(rule.MinPersons, MinCoincidencePersons, listed.Count) : 0;
    const qint64 window = static_cast<qint64>(rule.WindowHours) * SecondsPerHour;
    TMomentClock seconds;
    // By windows a cluster ends before an entry when every window so far ends before every later one begins.
    std::vector<double> laterStart;
    if (rule.ByWindows)
        laterStart = LaterWindowStarts(list);
    double endSoFar = -std::numeric_limits<double>::infinity();
    size_t first = 0;
    int lines = 0;
    int persons = 0;
    qint64 previous = 0;
    // Ends the run from first to last and stores it only if it has enough lines and persons.
    // Persons stays 0 for a list of one person, hence the stored count of at least 1.
    const auto close = [&](size_t last) {
        if (lines >= rule.MinLines && lines >= MinCoincidenceLines && persons >= minPersons)
            found.push_back({first, last, lines, std::max(persons, 1)});
    };
    for (size_t i = 0; i < list.Points.size(); ++i) {
        const qint64 t = seconds(list.Points[i].Moment);
        // endSoFar covers only the entries before this one, so it must be tested before it is
        // updated. Looking at all later starts matters because a wide window can reach back: with
        // windows 9 to 11, 11.8 to 12.2 and 10 to 18, the first two do not touch, yet the third
        // joins all into one cluster. Windows that just touch stay together.
        const bool apart = rule.ByWindows ? endSoFar < laterStart[i] : t - previous > window;
        // The end is not reset at a split: what follows begins after it, so the next entry's own
        // window end takes over.
        if (rule.ByWindows)
            endSoFar = std::max(endSoFar, MomentJD(t) + list.Labels[list.Points[i].Label].WindowDays);
        // The first entry has no run before it to close, whatever the comparison with the initial
        // values says.
        if (i > 0 && apart) {
            close(i - 1);
            first = i;
            lines = 0;
            persons = 0;
        }
        const quint32 label = list.Points[i].Label;
        size_t& seen = stamp[slotOfLabel[label]];
        if (seen != first) {
            seen = first;
            ++lines;
        }
        if (personCount > 1) {
            size_t& met = personStamp[static_cast<size_t>(std::max(list.Labels[label].Person, 0))];
            if (met != first) {
                met = first;
                ++persons;
            }
        }
        previous = t;
    }
    // The loop closes a run only when the next one starts, so the last run is closed here.
    close(list.Points.size() - 1);
    if (rule.ByWindows)
        for (TCoincidence& c : found)
            c.Windows = ClusterWindowsOf(list, c);
    return found;
}

// Windows is filled only by a search by windows, so its presence decides which form of header is
// written.
QString CoincidenceHeader(const TKritPointList& list, const TCoincidence& coincidence)
{
    if (coincidence.Windows)
        return WindowClusterHeaderText(*coincidence.Windows, coincidence.Lines);
    return CoincidenceHeaderText(list.MomentOf(coincidence.First), list.MomentOf(coincidence.Last), coincidence.Lines);
}

QString CoincidenceHeaderText(const TDateDan& first, const TDateDan& last, int lines)
{
    return QCoreApplication::translate("Coincidences", "Совпадение: %1 – %2, линий: %3")
        .arg(MomentText(first), MomentText(last))
        .arg(lines);
}

QString WindowClusterHeaderText(const TClusterWindows& windows, int lines)
{
    const auto text = [](double jd) {
        TDateDan d;
        JDToDate(d, jd);
        return MomentText(d);
    };
    if (!windows.HasCore())
        return QCoreApplication::translate("Coincidences", "Совпадение по окнам: %1 – %2, линий: %3, общего окна нет")
            .arg(text(windows.From), text(windows.To))
            .arg(lines);
    return QCoreApplication::translate("Coincidences", "Совпадение по окнам: %1 – %2, линий: %3, общее окно: %4 – %5")
        .arg(text(windows.From), text(windows.To))
        .arg(lines)
        .arg(text(windows.CoreFrom), text(windows.CoreTo));
}

// Keeps a pointer to entries, which must outlive this object and stay unchanged until the next
// Assign or Clear. Each coincidence takes a header, its entries with their notes, and an empty
// row: three entries without notes fill rows 0 to 4, and the next header is row 5.
void TCoincidenceRows::Assign(const TKritPointRows& entries, const TCoincidenceRule& rule)
{
    Entries = &entries;
    Used = rule;
    const TKritPointList& list = entries.List();
    Found = FindCoincidences(list, rule);
    FirstRow.clear();
    MemberFirstRow.clear();
    MemberBase.clear();
    // Row numbers of single entries are stored only when notes can make entries differ in height;
    // otherwise PlaceOf computes the entry from the offset.
    const bool notes = entries.NoteBlocks().size() > 1;
    FirstRow.reserve(Found.size() + 1);
    Rows = 0;
    for (const TCoincidence& c : Found) {
        FirstRow.push_back(Rows);
        ++Rows;  // the header
        if (notes) {
            // Where this coincidence's entries begin in MemberFirstRow, which holds those of all
            // coincidences one after another.
            MemberBase.push_back(MemberFirstRow.size());
            for (size_t e = c.First; e <= c.Last; ++e) {
                MemberFirstRow.push_back(Rows);
                Rows += 1 + entries.NotesOf(static_cast<qsizetype>(e)).size();
            }
        } else {
            Rows += static_cast<qint64>(c.Last - c.First + 1);
        }
        ++Rows;  // the empty line
    }
    // A closing element equal to the row count, so that the last coincidence also has a next start
    // for PlaceOf to compare with.
    FirstRow.push_back(Rows);
}

// With Rows at 0, Text returns before it would use the null Entries.
void TCoincidenceRows::Clear()
{
    Entries = nullptr;
    Found.clear();
    FirstRow.clear();
    MemberFirstRow.clear();
    MemberBase.clear();
    Rows = 0;
}

// Needs a row from 0 to Rows - 1, which Text checks before calling.
TCoincidenceRows::TRowPlace TCoincidenceRows::PlaceOf(qint64 row) const
{
    TRowPlace place;
    // The first start beyond the row belongs to the next coincidence, so the one before it holds
    // the row. With starts 0, 5, 9, row 5 falls into coincidence 1.
    const auto next = std::upper_bound(FirstRow.begin(), FirstRow.end(), row);
    place.Coincidence = static_cast<size_t>(next - FirstRow.begin() - 1);
    const TCoincidence& c = Found[place.Coincidence];
    const qint64 offset = row - FirstRow[place.Coincidence];
    if (offset == 0) {
        place.Kind = TRowKind::Header;
        return place;
    }
    if (row == *next - 1) {
        place.Kind = TRowKind::Empty;
        return place;
    }
    if (MemberBase.empty()) {
        place.Kind = TRowKind::Entry;
        // Offset 0 is the header, so offset 1 is the first member.
        place.Entry = c.First + static_cast<size_t>(offset - 1);
        return place;
    }
    const auto members = MemberFirstRow.begin() + static_cast<qsizetype>(MemberBase[place.Coincidence]);
    // The search is confined to this coincidence's own members; the last one starting at or before
    // the row holds it.
    const auto member = std::upper_bound(members, members + static_cast<qsizetype>(c.Last - c.First + 1), row) - 1;
    place.Entry = c.First + static_cast<size_t>(member - members);
    // 0 is the entry's own row and 1 its first note, which is why Text subtracts 1 when it fetches
    // the note.
    place.Note = static_cast<qsizetype>(row - *member);
    place.Kind = place.Note == 0 ? TRowKind::Entry : TRowKind::Note;
    return place;
}

QString TCoincidenceRows::Text(qint64 row) const
{
    if (row < 0 || row >= Rows)
        return QString();
    const TRowPlace place = PlaceOf(row);
    switch (place.Kind) {
    case TRowKind::Header:
        return CoincidenceHeader(Entries->List(), Found[place.Coincidence]);
    case TRowKind::Entry:
        return Entries->List().Line(place.Entry);
    case TRowKind::Note:
        return Entries->NotesOf(static_cast<qsizetype>(place.Entry)).at(place.Note - 1);
    case TRowKind::Empty:
        break;
    }
    return QString();
}

QStringList TCoincidenceRows::Lines() const
{
    QStringList lines;
    // The reservation is capped at 2^26 rows; a longer list still comes out whole, growing as it
    // is filled.
    lines.reserve(static_cast<qsizetype>(std::min<qint64>(Rows, qint64(1) << 26)));
    for (qint64 row = 0; row < Rows; ++row)
        lines << Text(row);
    return lines;
}

// Builds the list, narrows it by the filter and returns all rows as text, or nothing when the list
// cannot be built. Filtering comes before the search, so points filtered out neither join nor
// bridge a run.
QStringList CoincidenceLines(const TChartModel& model, const TChartPerson& person, double S, double E,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, const TInfoPoints* notes)
{
    auto list = BuildKritPointList(model, person, S, E);
    if (!list)
        return {};
    TKritPointRows entries;
    if (filter.KeepsAll())
        entries.Assign(std::move(*list), notes);
    else
        entries.Assign(NarrowList(*list, KeptLabels(*list, filter, model)), notes);
    TCoincidenceRows rows;
    rows.Assign(entries, rule);
    return rows.Lines();
}

namespace {
// The widest half window of any point of the chart's lines, in days: how far a window cluster may reach.
double LargestWindowDays(const TChartModel& model)
{
    // Starting from one hour keeps the search margin above zero even when the windows are narrower
    // or there are no lines.
    double widest = 1.0 / 24;
    for (const auto& line : model.LineList)
        for (TPointKind kind : PointKinds)
            widest = std::max(widest, model.PointWindows.HalfWidthDays(kind, line->Data.Period));
    return widest;
}

// The chart's coincidences among the points that count(S, E) counts and of them those that kept(S, E) lists (the
// filter's), S and E day offsets from birthJD, the view's left edge at viewStart.
std::vector<TChartCoincidence> CoincidencesInView(const TChartView& view, double birthJD, double viewStart,
    const std::function<qint64(double, double)>& count,
    const std::function<const TKritPointList*(double, double)>& kept, const TChartModel& model,
    const TCoincidenceRule& rule, qint64 maxEntries)
{
    std::vector<TChartCoincidence> shown;
    // Mashtab is pixels per day here: a chart 800 pixels wide at 20 shows 40 days.
    const double viewEnd = viewStart + static_cast<double>(view.Geometry.ChartWidth) / view.Mashtab;
    const double windowDays = rule.ByWindows ? LargestWindowDays(model) : rule.WindowHours / 24.0;
    // A run reaching the searched interval's edge may go on beyond it: then the margin grows.
    double margin = 2 * windowDays;
    // The margin doubles from 2 to at most 4096 window widths over the twelve attempts; if a run
    // is still cut then, the last result is returned as it is.
    for (int attempt = 0; attempt < 12; ++attempt, margin *= 2) {
        const double S = viewStart - margin;
        const double E = viewEnd + margin;
        // Too many points to look further: what the last search found stands.
        if (count(S, E) > maxEntries)
            return shown;
        // The pointer is used only within this attempt, as the callback may overwrite its list on
        // the next call.
        const TKritPointList* listed = kept(S, E);
        if (!listed)
            return {};
        const TKritPointList& list = *listed;
        const std::vector<TCoincidence> found = FindCoincidences(list, rule);
        const auto offsetOf = [&](size_t i) {
            return static_cast<double>(MomentSeconds(list.Points[i].Moment)) / SecondsPerDay + 0.5 - birthJD;
        };
        bool cut = false;
        shown.clear();
        for (const TCoincidence& c : found) {
            const double first = offsetOf(c.First);
            const double last = offsetOf(c.Last);
            // Runs wholly outside the view are dropped before the edge test, so they cannot cause
            // another attempt; a run partly in view is kept whole.
            if (last < viewStart || first > viewEnd)
                continue;
            // A run holding the first or last listed point within one window width of the searched
            // edge might be joined by a point just beyond it, so its ends are not certain yet.
            if ((c.First == 0 && first - S <= windowDays) || (c.Last == list.size() - 1 && E - last <= windowDays))
                cut = true;
            const auto toX = [&](double offset) {
                // A run reaching out of the view gives an x outside the chart area. With ChartLeft
                // 50, 20 pixels per day and the view starting at day 100, day 103 lands at 110.
                return view.Geometry.ChartLeft + (offset - viewStart) * view.Mashtab;
            };
            shown.push_back({toX(first), toX(last), c.Lines, CoincidenceHeader(list, c)});
        }
        if (!cut)
            return shown;
    }
    return shown;
}
}  // namespace

namespace {
// The built list as the filter narrows it.
std::optional<TKritPointList> Narrowed(
    std::optional<TKritPointList> built, const TKritPointFilter& filter, const TChartModel& model)
{
    if (!built || filter.KeepsAll())
        return built;
    return NarrowList(*built, KeptLabels(*built, filter, model));
}
}  // namespace

// The limit maxEntries is compared with the count before filtering, since the whole list is built
// before it is narrowed.
std::vector<TChartCoincidence> ChartCoincidences(const TChartModel& model, const TChartPerson& person,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, qint64 maxEntries)
{
    const TChartView& view = model.View;
    if (view.Mashtab < 1 || view.Geometry.ChartWidth <= 0)
        return {};
    // Owns the list whose address the second callback hands out, so it has to live until the
    // search returns.
    std::optional<TKritPointList> held;
    return CoincidencesInView(
        view, DateToJD(person.Birth), ComputeDayOffset(person, view),
        [&](double S, double E) { return CountKritPointList(model, person, S, E); },
        [&](double S, double E) {
            held = Narrowed(BuildKritPointList(model, person, S, E), filter, model);
            return held ? &*held : nullptr;
        },
        model, rule, maxEntries);
}

// A single person goes through ChartCoincidences; compared persons are searched in one joint list,
// with day offsets counted from the first person's birth.
std::vector<TChartCoincidence> ShownChartCoincidences(
    const TChartModel& model, const TKritPointFilter& filter, const TCoincidenceRule& rule, qint64 maxEntries)
{
    const TChartPerson& first = model.Person();
    if (!model.Comparing())
        return ChartCoincidences(model, first, filter, rule, maxEntries);
    const TChartView& view = model.View;
    // By age the persons' points of one moment stand at different ages: no band would sit where they are drawn.
    if (view.Axis == TCompareAxis::ByAge || view.Mashtab < 1 || view.Geometry.ChartWidth <= 0)
        return {};
    std::optional<TKritPointList> held;
    return CoincidencesInView(
        view, DateToJD(first.Birth), ComputeDayOffset(first, view),
        [&](double S, double E) { return CountShownKritPointRows(model, S, E, false).Entries; },
        [&](double S, double E) {
            held = Narrowed(BuildShownKritPointList(model, S, E), filter, model);
            return held ? &*held : nullptr;
        },
        model, rule, maxEntries);
}

namespace {
// Compares what the filter, the grouping and the kept labels depend on; a difference makes Follow
// drop the kept points.
bool SameLabel(const TKritPointLabel& a, const TKritPointLabel& b)
{
    return a.LineName == b.LineName && a.PointName == b.PointName && a.LineNumber == b.LineNumber
        && a.PointType == b.PointType && a.PersonName == b.PersonName && a.Person == b.Person
        && a.WindowDays == b.WindowDays && a.WindowShown == b.WindowShown;
}

// The name is left out because birth and sex settle the moments; in a comparison the names are
// compared through the labels.
bool SamePerson(const TChartPerson& a, const TChartPerson& b)
{
    return a.Pol == b.Pol && DateToJD(a.Birth) == DateToJD(b.Birth);
}

// A moment a few seconds beyond a Julian day, packed: every point of that day lies within the packed bounds.
quint64 PackedNear(double jd, double seconds)
{
    TDateDan d;
    JDToDate(d, jd + seconds / SecondsPerDay);
    return PackMoment(d);
}
}  // namespace

// No points together with From equal to To is the state Cover takes as nothing covered yet.
void TChartCoincidenceSpan::Clear()
{
    Kept.clear();
    From = To = 0;
}

// Brings labels, phases and filter flags in line with the model, and drops the kept points if any
// of them changed. Search calls it first, because Count and Listed rely on these fields.
void TChartCoincidenceSpan::Follow(const TChartModel& model, const TKritPointFilter& filter)
{
    // Set on every call, before the early return, since TurnsOf reads the view through this
    // pointer.
    View = &model.View;
    const std::vector<TChartPerson> persons =
        model.Comparing() ? model.Persons : std::vector<TChartPerson>{model.Person()};
    std::vector<TKritPointLabel> labels;
    std::vector<TLabelPhase> phases;
    for (size_t p = 0; p < persons.size(); ++p) {
        const size_t base = labels.size();
        KritPointRuns(model, persons[p], 0, 0, labels);
        // Phases must follow the order of the labels just added: index i means the same entry in
        // both, and in Keep and the turns as well.
        for (const auto& line : model.LineList)
            for (const TLinePhase& phase : LinePhases(line->Data, persons[p].Pol))
                phases.push_back({line->Data.Period, phase.Part, p});
        if (model.Comparing())
            for (size_t i = base; i < labels.size(); ++i) {
                labels[i].PersonName = ListedPersonName(persons[p], static_cast<int>(p));
                labels[i].Person = static_cast<int32_t>(p);
            }
    }
    // The filter decides by label alone here, so a list without points is enough to get its flags.
    TKritPointList probe;
    probe.Labels = labels;
    std::vector<char> keep = filter.KeepsAll() ? std::vector<char>(labels.size(), 1) : KeptLabels(probe, filter, model);
    // The sizes are compared first because the std::equal calls given only a start for the second
    // range would otherwise read past its end.
    const bool same = labels.size() == List.Labels.size() && persons.size() == Persons.size() && keep == Keep
        && std::equal(labels.begin(), labels.end(), List.Labels.begin(), SameLabel)
        && std::equal(persons.begin(), persons.end(), Persons.begin(), SamePerson)
        && std::equal(
            phases.begin(), phases.end(), Phases.begin(), Phases.end(), [](const TLabelPhase& a, const TLabelPhase& b) {
                return a.Period == b.Period && a.Part == b.Part && a.Person == b.Person;
            });
    if (same)
        return;
    Clear();
    Persons = persons;
    Births.clear();
    for (const TChartPerson& person : Persons)
        Births.push_back(DateToJD(person.Birth));
    Phases = std::move(phases);
    Keep = std::move(keep);
    List.Labels = std::move(labels);
}

// For each phase, the numbers of its turns within the days S to E, from First up to but not
// including End. The days count from the first person's birth and are converted for each person by
// PersonDays.
std::vector<TTurns> TChartCoincidenceSpan::TurnsOf(double S, double E) const
{
    std::vector<TDayInterval> days;
    for (const TChartPerson& person : Persons)
        days.push_back(PersonDays(*View, Persons.front(), person, S, E));
    std::vector<TTurns> turns(Phases.size());
    for (size_t i = 0; i < Phases.size(); ++i) {
        const TDayInterval& d = days[Phases[i].Person];
        turns[i] = TurnsIn(Phases[i].Period, Phases[i].Part, d.S, d.E);
    }
    return turns;
}

// Adds up the turn ranges without building a point. Phases the filter drops are counted too, so
// the limit does not depend on the filter.
qint64 TChartCoincidenceSpan::Count(double S, double E) const
{
    qint64 count = 0;
    for (const TTurns& t : TurnsOf(S, E))
        count += t.End - t.First;
    return count;
}

std::vector<TChartCoincidenceSpan::TSpanPoint> TChartCoincidenceSpan::Build(double S, double E) const
{
    std::vector<TSpanPoint> points;
    const std::vector<TTurns> turns = TurnsOf(S, E);
    for (size_t i = 0; i < turns.size(); ++i) {
        // Filtered points are never kept, which is why a changed filter has to empty the span.
        if (!Keep[i])
            continue;
        const TKritPointRun run{Phases[i].Period, Phases[i].Part, turns[i], static_cast<quint32>(i)};
        for (qint64 turn = turns[i].First; turn < turns[i].End; ++turn)
            points.push_back({KritPointRunMoment(run, turn, Births[Phases[i].Person]), run.Label, turn});
    }
    // Points of one second may come in any order: a coincidence never separates them.
    std::sort(
        points.begin(), points.end(), [](const TSpanPoint& a, const TSpanPoint& b) { return a.Moment < b.Moment; });
    return points;
}

// Extends the kept points to include S to E, building only what is absent: with 100 to 200 kept, a
// request for 150 to 260 builds 200 to 260.
void TChartCoincidenceSpan::Cover(double S, double E)
{
    // Far from what is kept, the days between would cost more than they bring.
    if (Kept.empty() && From == To)
        From = To = S;
    // Restarting at S leaves an empty interval, which the last step below then fills up to E.
    if (E < From || S > To) {
        Kept.clear();
        From = To = S;
    }
    // Earlier days go in front and later days at the end, so Kept stays in time order for the
    // binary search in Listed.
    if (S < From) {
        std::vector<TSpanPoint> before = Build(S, From);
        before.insert(before.end(), Kept.begin(), Kept.end());
        Kept = std::move(before);
        From = S;
    }
    if (E > To) {
        const std::vector<TSpanPoint> after = Build(To, E);
        Kept.insert(Kept.end(), after.begin(), after.end());
        To = E;
    }
}

void TChartCoincidenceSpan::Cut(double S, double E)
{
    const std::vector<TTurns> turns = TurnsOf(S, E);
    // Points are judged by turn number, as Build chose them, not by their moment rounded to
    // seconds; a later Cover can therefore continue from the new edges.
    std::erase_if(Kept, [&](const TSpanPoint& p) {
        const TTurns& t = turns[p.Label];
        return p.Turn < t.First || p.Turn >= t.End;
    });
    From = S;
    To = E;
}

// Returns the span's own list, which the next call overwrites. Kept may reach far beyond S to E,
// so the moments first narrow the range, with three seconds to spare, and the turn numbers then
// decide exactly.
const TKritPointList& TChartCoincidenceSpan::Listed(double S, double E)
{
    Cover(S, E);
    const std::vector<TTurns> turns = TurnsOf(S, E);
    const double birthJD = Births.front();
    const quint64 low = PackedNear(birthJD + S, -3);
    const quint64 high = PackedNear(birthJD + E, 3);
    auto at = std::lower_bound(
        Kept.begin(), Kept.end(), low, [](const TSpanPoint& p, quint64 moment) { return p.Moment < moment; });
    List.Points.clear();
    for (; at != Kept.end() && at->Moment <= high; ++at) {
        const TTurns& t = turns[at->Label];
        if (at->Turn >= t.First && at->Turn < t.End)
            List.Points.push_back({at->Moment, at->Label});
    }
    return List;
}

std::vector<TChartCoincidence> TChartCoincidenceSpan::Search(
    const TChartModel& model, const TKritPointFilter& filter, const TCoincidenceRule& rule, qint64 maxEntries)
{
    const TChartView& view = model.View;
    // By age the persons' points of one moment stand at different ages: no band would sit where they are drawn.
    if (view.Mashtab < 1 || view.Geometry.ChartWidth <= 0 || (model.Comparing() && view.Axis == TCompareAxis::ByAge))
        return {};
    Follow(model, filter);
    // If the limit stops the search before any list is asked for, these stay infinite, width
    // becomes negative and nothing is cut.
    double reachFrom = std::numeric_limits<double>::infinity();
    double reachTo = -std::numeric_limits<double>::infinity();
    const double viewStart = ComputeDayOffset(Persons.front(), view);
    std::vector<TChartCoincidence> found = CoincidencesInView(
        view, Births.front(), viewStart, [&](double S, double E) { return Count(S, E); },
        [&](double S, double E) {
            reachFrom = std::min(reachFrom, S);
            reachTo = std::max(reachTo, E);
            return &Listed(S, E);
        },
        model, rule, maxEntries);
    // What lies more than the searched width beyond the search is let go.
    const double width = reachTo - reachFrom;
    // Cutting only above four widths avoids trimming at each small move. After a search 50 days
    // wide, a span of more than 200 days is cut to the searched days and at most 50 on either
    // side.
    if (width > 0 && To - From > 4 * width)
        Cut(std::max(From, reachFrom - width), std::min(To, reachTo + width));
    return found;
}
