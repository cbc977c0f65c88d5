// kelvora points of 4,000,000 entries: the stream, entry by entry in list order, against the list window's way of
// building the whole ordered list first and then writing its text; both write the same bytes to a counting sink.
// kelvora coincidences --lines 2 --window 240 with every fraction point of every line, where the whole interval
// chains into one run: its time against streaming the same entries as points, and its peak memory.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "KritPointStream.h"
#include "KritPoints.h"
#include "Line.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {
// Takes every byte and keeps only their count and hash, as a pipe to another program would.
class Sink : public QIODevice {
public:
    Sink() { open(QIODevice::WriteOnly); }
    qint64 Bytes = 0;
    qint64 Lines = 0;
    QCryptographicHash Hash{QCryptographicHash::Sha1};

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        Bytes += length;
        Lines += QByteArrayView(data, length).count('\n');
        Hash.addData(QByteArrayView(data, length));
        return length;
    }
};

// The window's way: the whole list, then its text in pieces.
void WholeList(const TChartModel& model, double S, double E, QIODevice& out)
{
    const TKritPointList list = *BuildKritPointList(model, model.Person(), S, E);
    QString text;
    for (size_t i = 0; i < list.size(); ++i) {
        list.AppendLine(text, i);
        text += QStringLiteral("\n\n");
        if (text.size() >= 32 * 1024) {
            out.write(text.toUtf8());
            text.clear();
        }
    }
    out.write(text.toUtf8());
}
}  // namespace

int main()
{
    QTemporaryDir dir;
    TChartModel model(dir.path());
    // The delivered kind of chart: nineteen lines, the fast ones with every fraction point.
    const double periods[] = {1461, 3232.5754, 1801, 1230, 27.3217, 6793.5, 365.2422, 27.3217, 27.3217, 87.969, 224.7,
        686.98, 4332.59, 10759.2, 30685.4, 60190, 90465, 280000, 18426};
    int number = 0;
    for (double period : periods) {
        auto line = std::make_unique<TLine>(number);
        line->Data.Period = period;
        line->Data.Name = QStringLiteral("Линия %1").arg(number);
        line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = period < 400;
        line->Data.Pol_popr[0] = number % 3 == 0 ? 180 : 0;
        model.LineList.push_back(std::move(line));
        ++number;
    }
    model.Person().Birth.Year = 1970;
    // About 4,000,000 entries.
    double E = 1000;
    E *= 4'000'000.0 / static_cast<double>(CountKritPointList(model, model.Person(), 0, E));
    const qint64 count = CountKritPointList(model, model.Person(), 0, E);

    // The stream first, so that the peak memory it reaches is its own.
    const double startMb = PeakMegabytes();
    Sink streamed;
    const double stream = MedianMs(
        [&] {
            Sink sink;
            TKritPointStream points(model, model.Person(), 0, E);
            WriteKritPointText(points, nullptr, sink);
            streamed.Bytes = sink.Bytes;
            streamed.Hash.reset();
            streamed.Hash.addData(sink.Hash.result());
        },
        3);
    const double streamMb = PeakMegabytes();

    // Coincidences next, before any list is built, so that the peak they reach is theirs.
    const auto everyFraction = [&model](bool on) {
        for (size_t i = 0; i < model.LineList.size(); ++i) {
            TLineDef& data = model.LineList[i]->Data;
            data.flDopLine_8 = data.flDopLine_16 = data.flDopLine_32 = on || data.Period < 400;
        }
    };
    everyFraction(true);
    const qint64 chained = CountKritPointList(model, model.Person(), 0, E);
    const TCoincidenceRule rule{240, 2};
    qint64 coincidenceLines = 0;
    const double coincidences = MedianMs(
        [&] {
            Sink sink;
            WriteCoincidenceText(model, model.Person(), 0, E, TKritPointFilter(), rule, nullptr, sink);
            coincidenceLines = sink.Lines;
        },
        1);
    const double coincidencesMb = PeakMegabytes();
    const double chainedPoints = MedianMs(
        [&] {
            Sink sink;
            TKritPointStream points(model, model.Person(), 0, E);
            WriteKritPointText(points, nullptr, sink);
        },
        1);
    everyFraction(false);

    Sink whole;
    const double build = MedianMs(
        [&] {
            Sink sink;
            WholeList(model, 0, E, sink);
            whole.Bytes = sink.Bytes;
            whole.Hash.reset();
            whole.Hash.addData(sink.Hash.result());
        },
        3);
    const double wholeMb = PeakMegabytes();
    everyFraction(true);
    const qint64 held = static_cast<qint64>(BuildKritPointList(model, model.Person(), 0, E)->size());
    const double chainedListMb = PeakMegabytes();
    everyFraction(false);

    std::printf("| kelvora points, %lld entries streamed as text | %.3f ms | whole list built, then its text | %.3f ms "
                "| %.2f |\n",
        static_cast<long long>(count), stream, build, stream / build);
    const double perSecond = static_cast<double>(count) / stream * 1000;
    const double wholePerSecond = static_cast<double>(count) / build * 1000;
    std::printf("| kelvora points, entries per second | %.0f entries/s | whole list built, then its text | %.0f "
                "entries/s | %.2f |\n",
        perSecond, wholePerSecond, perSecond / wholePerSecond);
    std::printf(
        "| kelvora points, peak memory growth (ru_maxrss) | %.0f MB | whole list built, then its text | %.0f MB "
        "| %.2f |\n",
        streamMb - startMb, wholeMb - startMb, (streamMb - startMb) / std::max(1.0, wholeMb - startMb));
    std::printf("| kelvora coincidences --lines 2 --window 240, every fraction, %lld entries in one run | %.3f ms | "
                "the same entries streamed as points | %.3f ms | %.2f |\n",
        static_cast<long long>(chained), coincidences, chainedPoints, coincidences / chainedPoints);
    std::printf("| kelvora coincidences --lines 2 --window 240, every fraction: peak memory growth (ru_maxrss) | %.0f "
                "MB | the same entries built as one list | %.0f MB | %.2f |\n",
        coincidencesMb - startMb, chainedListMb - startMb, (coincidencesMb - startMb) / (chainedListMb - startMb));
    // One coincidence of every entry: its header, the entries and the empty line; in far less than 64 MB.
    const bool oneRun = coincidenceLines == chained + 2 && held == chained;
    const bool bounded = coincidencesMb - startMb <= 64;
    return streamed.Bytes == whole.Bytes && streamed.Hash.result() == whole.Hash.result() && oneRun && bounded ? 0 : 1;
}
