/*
 * Produces the entries of the critical points list one at a time in list order, without holding
 * the list, and writes them as text to a device. TKritPointStream keeps only the next entry of
 * each run in a heap and merges the runs through it. Coincidences are written with two equal
 * streams: TRunScout reads ahead to measure a run of close entries, and the second stream then
 * delivers those same entries for writing. A stream can be read once, and the two must stay in
 * step.
 */
#include "KritPointStream.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "InfoPoints.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {
// Text is handed to the device in pieces of about this many characters.
constexpr qsizetype ChunkChars = 32 * 1024;

// The buffer is emptied even when the write fails, so a false result has to end the writing. A
// device that takes only part of the bytes counts as failed; an empty text succeeds.
bool Flush(QString& text, QIODevice& out)
{
    const QByteArray bytes = text.toUtf8();
    text.clear();
    return out.write(bytes) == bytes.size();
}

// An entry's line and its note lines, each ended by "\n".
void AppendEntryRows(QString& text, const TKritPoint& point, const TKritPointLabel& label, const QStringList& notes)
{
    AppendPersonPrefix(text, label.PersonName);
    const TDateDan moment = UnpackMoment(point.Moment);
    AppendKritPointLine(text, moment, label.LineName, label.PointName);
    if (label.WindowShown)
        AppendPointWindow(text, PointWindowDates(moment, label.WindowDays));
    text += u'\n';
    for (const QString& line : notes) {
        text += line;
        text += u'\n';
    }
}
}  // namespace

TKritPointStream::TKritPointStream(const TChartModel& model, const TChartPerson& person, double S, double E)
{
    AddPerson(model, person, 0, S, E);
    // The heap comes last, because its keys are built from the ranks and birth moments that
    // AddPerson fills in.
    MakeHeap();
}

TKritPointStream::TKritPointStream(const TChartModel& model, double S, double E)
{
    if (!model.Comparing()) {
        AddPerson(model, model.Person(), 0, S, E);
    } else {
        for (size_t i = 0; i < model.Persons.size(); ++i) {
            const TChartPerson& person = model.Persons[i];
            const TDayInterval days = PersonDays(model.View, model.Person(), person, S, E);
            // AddPerson appends to the shared label list, so the labels from this index on are the
            // new person's.
            const size_t firstLabel = LabelList.size();
            AddPerson(model, person, static_cast<int>(i), days.S, days.E);
            const QString name = ListedPersonName(person, static_cast<int>(i));
            for (size_t l = firstLabel; l < LabelList.size(); ++l) {
                LabelList[l].PersonName = name;
                LabelList[l].Person = static_cast<int32_t>(i);
            }
        }
    }
    MakeHeap();
}

void TKritPointStream::AddPerson(const TChartModel& model, const TChartPerson& person, int place, double S, double E)
{
    // A separate vector for this person, so that the ranks below cover this person's labels alone;
    // the runs' label indices are then shifted by base to fit the shared list.
    std::vector<TKritPointLabel> labels;
    std::vector<TKritPointRun> runs = KritPointRuns(model, person, S, E, labels);
    const auto base = static_cast<quint32>(LabelList.size());
    const double birthJD = DateToJD(person.Birth);
    for (TKritPointRun& run : runs) {
        run.Label += base;
        Runs.push_back(run);
        // Parallel to Runs: each run keeps the birth moment its turns are counted from.
        RunBirthJD.push_back(birthJD);
    }
    for (quint32 rank : KritPointLabelRanks(labels))
        Rank.push_back(static_cast<quint32>(place) << 24 | rank);
    LabelList.insert(LabelList.end(), labels.begin(), labels.end());
}

void TKritPointStream::MakeHeap()
{
    Heap.reserve(Runs.size());
    for (quint32 run = 0; run < Runs.size(); ++run) {
        Count += Runs[run].Turns.End - Runs[run].Turns.First;
        // Runs are never empty, so each has a first turn to enter the heap with.
        Heap.push_back(HeadOf(run, Runs[run].Turns.First));
    }
    // The second half of the array has no children and is in order as it stands. With 5 heads the
    // sifting starts at index 1 and ends at 0.
    for (size_t at = Heap.size() / 2; at-- > 0;)
        SiftDown(at);
}

TKritPointStream::THead TKritPointStream::HeadOf(quint32 run, qint64 turn) const
{
    const TKritPointRun& r = Runs[run];
    // The moment takes up to 42 bits and the rank 32, together more than 64, hence the 128-bit
    // key. The moment is in the upper part and decides first.
    return {(static_cast<unsigned __int128>(KritPointRunMoment(r, turn, RunBirthJD[run])) << 32) | Rank[r.Label], run,
        turn};
}

// The earliest entry stays on top: a binary heap on the key.
void TKritPointStream::SiftDown(size_t at)
{
    // Kept aside while smaller children move up into the gap, and put down once at the end.
    const THead moving = Heap[at];
    const size_t size = Heap.size();
    for (size_t child = 2 * at + 1; child < size; child = 2 * at + 1) {
        // The smaller of two children must move up, or the larger one would end up above its
        // sibling.
        if (child + 1 < size && Heap[child + 1].Key < Heap[child].Key)
            ++child;
        if (!(Heap[child].Key < moving.Key))
            break;
        Heap[at] = Heap[child];
        at = child;
    }
    Heap[at] = moving;
}

// Gives out the top entry and puts the same run's next turn in its place, so the heap holds at
// most one entry per run and the memory used does not grow with the number of entries.
bool TKritPointStream::Next(TKritPoint& point)
{
    if (Heap.empty())
        return false;
    const THead& top = Heap.front();
    // Copied out before the heap changes, since top refers to the very slot that is overwritten
    // below.
    point = {static_cast<quint64>(top.Key >> 32), Runs[top.Run].Label};
    // A run's next turn is never earlier than this one, so the merge keeps the list's order.
    if (top.Turn + 1 < Runs[top.Run].Turns.End) {
        Heap.front() = HeadOf(top.Run, top.Turn + 1);
    } else {
        // A finished run is replaced by the last head. If it was the only one, the heap is now
        // empty, which is why the sifting below is guarded.
        Heap.front() = Heap.back();
        Heap.pop_back();
    }
    if (!Heap.empty())
        SiftDown(0);
    return true;
}

std::vector<QStringList> KritPointLabelNotes(const std::vector<TKritPointLabel>& labels, const TInfoPoints* notes)
{
    // One element per label even without notes, so callers can index it by a point's label with no
    // check.
    std::vector<QStringList> lines(labels.size());
    if (notes)
        for (size_t i = 0; i < labels.size(); ++i)
            lines[i] = notes->Lookup(labels[i].InfoKey()).value_or(QStringList());
    return lines;
}

// Reads the stream to its end, so it cannot be written a second time. Each entry is followed by an
// empty line.
bool WriteKritPointText(TKritPointStream& stream, const TInfoPoints* notes, QIODevice& out)
{
    const std::vector<QStringList> noteLines = KritPointLabelNotes(stream.Labels(), notes);
    QString text;
    text.reserve(ChunkChars + 1024);
    TKritPoint point;
    while (stream.Next(point)) {
        const TKritPointLabel& label = stream.LabelOf(point);
        AppendEntryRows(text, point, label, noteLines[point.Label]);
        text += u'\n';
        // Checked only after a whole entry, so a piece never ends inside a line or a character; it
        // may run somewhat over the limit.
        if (text.size() >= ChunkChars && !Flush(text, out))
            return false;
    }
    // Sends what is left below the limit; for an empty stream this writes nothing and succeeds.
    return Flush(text, out);
}

namespace {
// A run of close kept entries: how many, the packed moments of its first and last, its different lines and persons.
struct TRunBounds {
    qint64 Entries = 0;
    quint64 First = 0;
    quint64 Last = 0;
    int Lines = 0;
    int Persons = 0;
};

// The kept entries of a stream, a run of close points at a time, holding one stamp per line and no entries.
class TRunScout {
public:
    // Kept is held by reference and must outlive the scout. The window is turned into seconds to
    // match the clock: 2 hours become 7200.
    TRunScout(TKritPointStream stream, const std::vector<char>& kept, const TCoincidenceRule& rule)
        : Stream(std::move(stream)), Kept(kept), Window(static_cast<qint64>(rule.WindowHours) * 3600)
    {
        size_t lineSlots = 0;
        SlotOfLabel = LineSlotsOfLabels(Stream.Labels(), lineSlots);
        // Runs are numbered from 1, so -1 marks a line not met yet. Comparing a stamp with the
        // current run number saves clearing the arrays for every run.
        Stamp.assign(lineSlots, -1);
        for (const TKritPointLabel& label : Stream.Labels())
            PersonStamp.resize(std::max(PersonStamp.size(), static_cast<size_t>(std::max(label.Person, 0)) + 1), -1);
        // Reads one entry ahead, since a run is known to end only when the entry after it has been
        // seen.
        Ahead = NextKept();
    }

    // The next run; false when the entries are done.
    bool Next(TRunBounds& run)
    {
        if (!Ahead)
            return false;
        run = TRunBounds{0, Point.Moment, Point.Moment, 0, 0};
        ++Runs;
        qint64 previous = 0;
        // The gap is measured from the entry just before, not from the start of the run, so a run
        // can last longer than the window. With a window of 1 hour, entries at 0:00, 0:50 and 1:40
        // form one run.
        do {
            ++run.Entries;
            run.Last = Point.Moment;
            const TKritPointLabel& label = Stream.LabelOf(Point);
            qint64& stamp = Stamp[SlotOfLabel[Point.Label]];
            if (stamp != Runs) {
                stamp = Runs;
                ++run.Lines;
            }
            qint64& met = PersonStamp[static_cast<size_t>(std::max(label.Person, 0))];
            if (met != Runs) {
                met = Runs;
                ++run.Persons;
            }
            // Saved before reading on, because NextKept overwrites Seconds. The entry that ends
            // the run stays in Point and opens the next one.
            previous = Seconds;
            Ahead = NextKept();
        } while (Ahead && Seconds - previous <= Window);
        return true;
    }

private:
    bool NextKept()
    {
        // Entries whose label is not kept are passed over, so they neither join a run nor break
        // one.
        while (Stream.Next(Point))
            if (Kept[Point.Label]) {
                Seconds = Clock(Point.Moment);
                return true;
            }
        return false;
    }

    TKritPointStream Stream;
    const std::vector<char>& Kept;
    const qint64 Window;
    std::vector<size_t> SlotOfLabel;
    std::vector<qint64> Stamp;        // per line, the last run that counted it
    std::vector<qint64> PersonStamp;  // per person, likewise
    qint64 Runs = 0;
    TMomentClock Clock;
    TKritPoint Point;  // the first entry not yet in a run
    qint64 Seconds = 0;
    bool Ahead = false;
};

// The persons a coincidence must hold: none for one person's entries, else the rule's number, at most as many as
// the kept labels belong to.
int LeastPersons(
    const std::vector<TKritPointLabel>& labels, const std::vector<char>& kept, const TCoincidenceRule& rule)
{
    std::vector<char> seen;
    int persons = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        // An empty name marks the entries of a single person, for whom no number of persons is
        // demanded.
        if (!kept[i] || labels[i].PersonName.isEmpty())
            continue;
        const auto person = static_cast<size_t>(std::max(labels[i].Person, 0));
        if (person >= seen.size())
            seen.resize(person + 1, 0);
        persons += seen[person] == 0;
        seen[person] = 1;
    }
    // A rule that asks for 5 persons when the kept labels belong to 3 is lowered to 3, as it could
    // not be met otherwise.
    return persons > 1 ? std::clamp(rule.MinPersons, MinCoincidencePersons, persons) : 0;
}

// Two streams over the same entries: the one ahead finds the runs, the one behind writes those that are
// coincidences.
bool WriteCoincidences(TKritPointStream behind, TKritPointStream ahead, const TChartModel& model,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out)
{
    // Has labels but no points: the filter is worked out per label, so it can be settled before an
    // entry is read.
    TKritPointList all;
    all.Labels = behind.Labels();
    const std::vector<char> kept = KeptLabels(all, filter, model);
    const std::vector<QStringList> noteLines = KritPointLabelNotes(all.Labels, notes);
    const int minPersons = LeastPersons(all.Labels, kept, rule);
    TRunScout scout(std::move(ahead), kept, rule);
    QString text;
    text.reserve(ChunkChars + 1024);
    TRunBounds run;
    TKritPoint point;
    while (scout.Next(run)) {
        const bool shown = run.Lines >= rule.MinLines && run.Lines >= MinCoincidenceLines && run.Persons >= minPersons;
        // The heading tells the run's last moment and its number of lines, which are known only
        // once the whole run has been read. That is what the stream ahead is for.
        if (shown)
            text += CoincidenceHeaderText(UnpackMoment(run.First), UnpackMoment(run.Last), run.Lines) + u'\n';
        // The stream behind gives the same entries in the same order: the run's are its next kept ones.
        for (qint64 taken = 0; taken < run.Entries && behind.Next(point);) {
            if (!kept[point.Label])
                continue;
            // Only kept entries are counted, as the scout did for run.Entries.
            ++taken;
            if (!shown)
                continue;
            const TKritPointLabel& label = behind.LabelOf(point);
            AppendEntryRows(text, point, label, noteLines[point.Label]);
            if (text.size() >= ChunkChars && !Flush(text, out))
                return false;
        }
        if (shown)
            text += u'\n';
    }
    return Flush(text, out);
}
}  // namespace

bool WriteCoincidenceText(const TChartModel& model, const TChartPerson& person, double S, double E,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out)
{
    // Both streams are made from the same arguments, because the counts taken from one decide how
    // far the other is read.
    return WriteCoincidences(
        TKritPointStream(model, person, S, E), TKritPointStream(model, person, S, E), model, filter, rule, notes, out);
}

bool WriteShownCoincidenceText(const TChartModel& model, double S, double E, const TKritPointFilter& filter,
    const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out)
{
    return WriteCoincidences(
        TKritPointStream(model, S, E), TKritPointStream(model, S, E), model, filter, rule, notes, out);
}
