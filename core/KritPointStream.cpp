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
// The heap keeps the earliest entry on top: the smaller moment, then the smaller rank.
bool Later(quint64 momentA, quint32 rankA, quint64 momentB, quint32 rankB)
{
    return momentA != momentB ? momentA > momentB : rankA > rankB;
}

// Text is handed to the device in pieces of about this many characters.
constexpr qsizetype ChunkChars = 32 * 1024;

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
    Runs = KritPointRuns(model, S, E, LabelList);
    Rank = KritPointLabelRanks(LabelList);
    Heap.reserve(Runs.size());
    for (quint32 run = 0; run < Runs.size(); ++run) {
        Count += Runs[run].Turns.End - Runs[run].Turns.First;
        Push(run, Runs[run].Turns.First);
    }
}

void TKritPointStream::Push(quint32 run, qint64 turn)
{
    const TKritPointRun& r = Runs[run];
    if (turn >= r.Turns.End)
        return;
    Heap.push_back({KritPointRunMoment(r, turn, BirthJD), Rank[r.Label], run, turn});
    std::push_heap(Heap.begin(), Heap.end(),
        [](const THead& a, const THead& b) { return Later(a.Moment, a.Rank, b.Moment, b.Rank); });
}

bool TKritPointStream::Next(TKritPoint& point)
{
    if (Heap.empty())
        return false;
    std::pop_heap(Heap.begin(), Heap.end(),
        [](const THead& a, const THead& b) { return Later(a.Moment, a.Rank, b.Moment, b.Rank); });
    const THead head = Heap.back();
    Heap.pop_back();
    point = {head.Moment, Runs[head.Run].Label};
    // A run's next turn is never earlier than this one, so the merge keeps the list's order.
    Push(head.Run, head.Turn + 1);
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
        AppendKritPointLine(text, UnpackMoment(point.Moment), label.LineName, label.PointName);
        text += u'\n';
        for (const QString& line : noteLines[point.Label]) {
            text += line;
            text += u'\n';
        }
        text += u'\n';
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
    TKritPointList all;
    all.Labels = stream.Labels();
    const std::vector<char> kept = KeptLabels(all, filter, model);
    // A run ends where the next point lies more than the window later: no coincidence reaches across.
    const qint64 window = static_cast<qint64>(rule.WindowHours) * 3600;
    TKritPointList run;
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
        std::fill(labelInRun.begin(), labelInRun.end(), std::numeric_limits<quint32>::max());
        return text.size() < ChunkChars || Flush(text, out);
    };
    qint64 previous = 0;
    TKritPoint point;
    while (stream.Next(point)) {
        if (!kept[point.Label])
            continue;
        const qint64 t = MomentSeconds(point.Moment);
        if (!run.empty() && t - previous > window && !flushRun())
            return false;
        previous = t;
        // The run carries only the labels it uses, so that each run looks up only its own notes.
        quint32& label = labelInRun[point.Label];
        if (label == std::numeric_limits<quint32>::max()) {
            label = static_cast<quint32>(run.Labels.size());
            run.Labels.push_back(all.Labels[point.Label]);
        }
        run.Points.push_back({point.Moment, label});
    }
    return flushRun() && Flush(text, out);
}
