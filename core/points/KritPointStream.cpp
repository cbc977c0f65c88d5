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
    AppendKritPointLine(text, UnpackMoment(point.Moment), label.LineName, label.PointName);
    text += u'\n';
    for (const QString& line : notes) {
        text += line;
        text += u'\n';
    }
}
}  // namespace

TKritPointStream::TKritPointStream(const TChartModel& model, const TChartPerson& person, double S, double E)
    : BirthJD(DateToJD(person.Birth))
{
    Runs = KritPointRuns(model, person, S, E, LabelList);
    Rank = KritPointLabelRanks(LabelList);
    Heap.reserve(Runs.size());
    for (quint32 run = 0; run < Runs.size(); ++run) {
        Count += Runs[run].Turns.End - Runs[run].Turns.First;
        Heap.push_back(HeadOf(run, Runs[run].Turns.First));
    }
    for (size_t at = Heap.size() / 2; at-- > 0;)
        SiftDown(at);
}

TKritPointStream::THead TKritPointStream::HeadOf(quint32 run, qint64 turn) const
{
    const TKritPointRun& r = Runs[run];
    return {(static_cast<unsigned __int128>(KritPointRunMoment(r, turn, BirthJD)) << 32) | Rank[r.Label], run, turn};
}

// The earliest entry stays on top: a binary heap on the key.
void TKritPointStream::SiftDown(size_t at)
{
    const THead moving = Heap[at];
    const size_t size = Heap.size();
    for (size_t child = 2 * at + 1; child < size; child = 2 * at + 1) {
        if (child + 1 < size && Heap[child + 1].Key < Heap[child].Key)
            ++child;
        if (!(Heap[child].Key < moving.Key))
            break;
        Heap[at] = Heap[child];
        at = child;
    }
    Heap[at] = moving;
}

bool TKritPointStream::Next(TKritPoint& point)
{
    if (Heap.empty())
        return false;
    const THead& top = Heap.front();
    point = {static_cast<quint64>(top.Key >> 32), Runs[top.Run].Label};
    // A run's next turn is never earlier than this one, so the merge keeps the list's order.
    if (top.Turn + 1 < Runs[top.Run].Turns.End) {
        Heap.front() = HeadOf(top.Run, top.Turn + 1);
    } else {
        Heap.front() = Heap.back();
        Heap.pop_back();
    }
    if (!Heap.empty())
        SiftDown(0);
    return true;
}

std::vector<QStringList> KritPointLabelNotes(const std::vector<TKritPointLabel>& labels, const TInfoPoints* notes)
{
    std::vector<QStringList> lines(labels.size());
    if (notes)
        for (size_t i = 0; i < labels.size(); ++i)
            lines[i] = notes->Lookup(labels[i].InfoKey()).value_or(QStringList());
    return lines;
}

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
        if (text.size() >= ChunkChars && !Flush(text, out))
            return false;
    }
    return Flush(text, out);
}

namespace {
// A run of close kept entries: how many, the packed moments of its first and last, its different lines.
struct TRunBounds {
    qint64 Entries = 0;
    quint64 First = 0;
    quint64 Last = 0;
    int Lines = 0;
};

// The kept entries of a stream, a run of close points at a time, holding one stamp per line and no entries.
class TRunScout {
public:
    TRunScout(const TChartModel& model, const TChartPerson& person, double S, double E, const std::vector<char>& kept,
        const TCoincidenceRule& rule)
        : Stream(model, person, S, E), Kept(kept), Window(static_cast<qint64>(rule.WindowHours) * 3600)
    {
        size_t lineSlots = 0;
        SlotOfLabel = LineSlotsOfLabels(Stream.Labels(), lineSlots);
        Stamp.assign(lineSlots, -1);
        Ahead = NextKept();
    }

    // The next run; false when the entries are done.
    bool Next(TRunBounds& run)
    {
        if (!Ahead)
            return false;
        run = TRunBounds{0, Point.Moment, Point.Moment, 0};
        ++Runs;
        qint64 previous = 0;
        do {
            ++run.Entries;
            run.Last = Point.Moment;
            qint64& stamp = Stamp[SlotOfLabel[Point.Label]];
            if (stamp != Runs) {
                stamp = Runs;
                ++run.Lines;
            }
            previous = Seconds;
            Ahead = NextKept();
        } while (Ahead && Seconds - previous <= Window);
        return true;
    }

private:
    bool NextKept()
    {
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
    std::vector<qint64> Stamp;  // per line, the last run that counted it
    qint64 Runs = 0;
    TMomentClock Clock;
    TKritPoint Point;  // the first entry not yet in a run
    qint64 Seconds = 0;
    bool Ahead = false;
};
}  // namespace

bool WriteCoincidenceText(const TChartModel& model, const TChartPerson& person, double S, double E,
    const TKritPointFilter& filter, const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out)
{
    TKritPointStream behind(model, person, S, E);
    TKritPointList all;
    all.Labels = behind.Labels();
    const std::vector<char> kept = KeptLabels(all, filter, model);
    const std::vector<QStringList> noteLines = KritPointLabelNotes(all.Labels, notes);
    TRunScout ahead(model, person, S, E, kept, rule);
    QString text;
    text.reserve(ChunkChars + 1024);
    TRunBounds run;
    TKritPoint point;
    while (ahead.Next(run)) {
        const bool shown = run.Lines >= rule.MinLines && run.Lines >= MinCoincidenceLines;
        if (shown)
            text += CoincidenceHeaderText(UnpackMoment(run.First), UnpackMoment(run.Last), run.Lines) + u'\n';
        // The stream behind gives the same entries in the same order: the run's are its next kept ones.
        for (qint64 taken = 0; taken < run.Entries && behind.Next(point);) {
            if (!kept[point.Label])
                continue;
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
