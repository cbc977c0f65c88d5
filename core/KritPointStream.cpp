/*
 * Merges the runs of a chart's lines, each already in time order, into one list given point by
 * point, and writes that list as text, into an export or as coincidence rows. The constructor puts
 * the first turn of each run into a heap; Next takes the earliest, puts the same run's following
 * turn in its place and restores the heap. The writers drain the stream through Next, so one
 * stream serves a single pass. A point carries a label index, which leads to its names and to
 * notes looked up beforehand.
 */
#include "KritPointStream.h"

#include "ChartModel.h"
#include "Coincidences.h"
#include "InfoPoints.h"
#include "ListExport.h"
#include "UtilGraph.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {
// Text is handed to the device in pieces of about this many characters.
constexpr qsizetype ChunkChars = 32 * 1024;

// The text is cleared before the result is known, so a refused piece is lost. A partial write
// counts as a refusal.
bool Flush(QString& text, QIODevice& out)
{
    const QByteArray bytes = text.toUtf8();
    text.clear();
    return out.write(bytes) == bytes.size();
}
}  // namespace

TKritPointStream::TKritPointStream(const TChartModel& model, double S, double E)
    : BirthJD(DateToJD(model.State.BirthDate))
{
    // This call fills LabelList, which the ranks are made from, so it comes first.
    Runs = KritPointRuns(model, S, E, LabelList);
    Rank = KritPointLabelRanks(LabelList);
    Heap.reserve(Runs.size());
    for (quint32 run = 0; run < Runs.size(); ++run) {
        Count += Runs[run].Turns.End - Runs[run].Turns.First;
        Heap.push_back(HeadOf(run, Runs[run].Turns.First));
    }
    // Leaves are heaps already, so sifting starts at the last parent: with 5 runs, at 1, then 0.
    for (size_t at = Heap.size() / 2; at-- > 0;)
        SiftDown(at);
}

TKritPointStream::THead TKritPointStream::HeadOf(quint32 run, qint64 turn) const
{
    // The moment fills the bits above the low 32, so rank decides only between equal moments:
    // moment 7 with rank 3 comes before moment 8 with rank 0. 64 bits would cut the moment off.
    const TKritPointRun& r = Runs[run];
    return {(static_cast<unsigned __int128>(KritPointRunMoment(r, turn, BirthJD)) << 32) | Rank[r.Label], run, turn};
}

// The earliest entry stays on top: a binary heap on the key.
void TKritPointStream::SiftDown(size_t at)
{
    const THead moving = Heap[at];
    const size_t size = Heap.size();
    for (size_t child = 2 * at + 1; child < size; child = 2 * at + 1) {
        // The smaller child must rise, or it would end up below its larger sibling.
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
    // The point is read out before the front is overwritten, because top refers to that same
    // element.
    point = {static_cast<quint64>(top.Key >> 32), Runs[top.Run].Label};
    // A run's next turn is never earlier than this one, so the merge keeps the list's order.
    if (top.Turn + 1 < Runs[top.Run].Turns.End) {
        Heap.front() = HeadOf(top.Run, top.Turn + 1);
    } else {
        // The run is used up: the last head takes its place and the heap shrinks by one.
        Heap.front() = Heap.back();
        Heap.pop_back();
    }
    if (!Heap.empty())
        SiftDown(0);
    return true;
}

std::vector<QStringList> KritPointLabelNotes(const std::vector<TKritPointLabel>& labels, const TInfoPoints* notes)
{
    // There is one element per label even without notes, so callers can index by a point's label
    // unchecked.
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
        AppendKritPointLine(text, UnpackMoment(point.Moment), label.LineName, label.PointName);
        text += u'\n';
        for (const QString& line : noteLines[point.Label]) {
            text += line;
            text += u'\n';
        }
        text += u'\n';
        // Checked only after a whole entry, so a piece can exceed the chunk size.
        if (text.size() >= ChunkChars && !Flush(text, out))
            return false;
    }
    return Flush(text, out);
}

void AddKritPointStream(TListWriter& writer, TKritPointStream& stream, const TInfoPoints* notes)
{
    const std::vector<QStringList> noteLines = KritPointLabelNotes(stream.Labels(), notes);
    TListExportEntry entry;
    TKritPoint point;
    while (stream.Next(point)) {
        FillListEntry(entry, point, stream.LabelOf(point), noteLines[point.Label]);
        writer.Add(entry);
    }
}

bool WriteCoincidenceText(TKritPointStream& stream, const TChartModel& model, const TKritPointFilter& filter,
    const TCoincidenceRule& rule, const TInfoPoints* notes, QIODevice& out)
{
    // Only the labels are filled in, since the filter's verdict is taken per label.
    TKritPointList all;
    all.Labels = stream.Labels();
    const std::vector<char> kept = KeptLabels(all, filter, model);
    // A run ends where the next point lies more than the window later: no coincidence reaches across.
    const qint64 window = static_cast<qint64>(rule.WindowHours) * 3600;
    TKritPointList run;
    // The largest value marks a label the current run has not used yet.
    std::vector<quint32> labelInRun(all.Labels.size(), std::numeric_limits<quint32>::max());
    QString text;
    const auto flushRun = [&] {
        if (!run.empty()) {
            TKritPointRows entries;
            entries.Assign(std::move(run), notes);
            TCoincidenceRows rows;
            rows.Assign(entries, rule);
            for (qint64 row = 0; row < rows.Count(); ++row)
                text += rows.Text(row) + u'\n';
        }
        run = TKritPointList();
        // These indexes point into the labels of the run just dropped, so both are reset together.
        std::fill(labelInRun.begin(), labelInRun.end(), std::numeric_limits<quint32>::max());
        return text.size() < ChunkChars || Flush(text, out);
    };
    qint64 previous = 0;
    TKritPoint point;
    while (stream.Next(point)) {
        if (!kept[point.Label])
            continue;
        const qint64 t = MomentSeconds(point.Moment);
        // Gaps are measured between neighbouring kept points. With a 2-hour window, points at 0,
        // 7000 and 14000 seconds form one run, and a gap of exactly 7200 still joins.
        if (!run.empty() && t - previous > window && !flushRun())
            return false;
        previous = t;
        // The run carries only the labels it uses, so that each run looks up only its own notes.
        quint32& label = labelInRun[point.Label];
        // Labels are renumbered by first use: 5, 2, 5 become 0, 1, 0.
        if (label == std::numeric_limits<quint32>::max()) {
            label = static_cast<quint32>(run.Labels.size());
            run.Labels.push_back(all.Labels[point.Label]);
        }
        run.Points.push_back({point.Moment, label});
    }
    // The last run has no later point to end it, and its text may be too short for flushRun to
    // send.
    return flushRun() && Flush(text, out);
}
