// Very large lists, from ShowKritPoints to the first paint, and the peak memory, against the same window
// showing a list of 1,000 entries. Each list runs in a process of its own.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "Calendar.h"
#include "ChartModel.h"
#include "CritPointsWindow.h"
#include "IntervalDialog.h"
#include "KritPoints.h"
#include "Line.h"
#include "Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// S and E are day offsets from the birth moment, not calendar dates. Setup fills an empty model
// inside the child process, after its birth date is set.
struct TCase {
    const char* What;
    std::function<void(TChartModel&)> Setup;
    double S;
    double E;
    bool WithNotes;
};

TDateDan Day(int year, int month, int day)
{
    TDateDan d;
    d.Year = static_cast<int16_t>(year);
    d.Month = static_cast<uint16_t>(month);
    d.Day = static_cast<uint16_t>(day);
    SetFracHours(d);
    return d;
}

TDateDan Birth()
{
    return Day(1970, 1, 1);
}

// The delivered lines, every one of them with every kind of point.
void DeliveredWithEveryPoint(TChartModel& model)
{
    model.LoadLines();
    for (const auto& line : model.LineList)
        line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = true;
}

// One line whose starts carry a note of a million lines.
void MillionLineNote(TChartModel& model)
{
    // The note's header line ends in the number of text lines that follow it, so the 1000000 there
    // and the loop's bound must change together.
    auto line = std::make_unique<TLine>(6);
    line->Data.Period = 100;
    line->Data.Name = QStringLiteral("Луна (ж)");
    model.LineList.push_back(std::move(line));
    model.InfoPoints.Lines << QStringLiteral("60=1000000");
    for (int i = 0; i < 1'000'000; ++i)
        model.InfoPoints.Lines << QStringLiteral("заметка %1").arg(i);
}

// Runs in a forked child and returns its exit code: 0 when the window shows as many rows as
// CountKritPointRows foretold, otherwise 1.
int RunCase(int argc, char** argv, const TCase& c)
{
    QApplication app(argc, argv);
    // Answers every message with Yes at once, so no question can stop a timed run to wait for a
    // user.
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Yes; });
    QTemporaryDir dir;
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name));
    TChartModel model(dir.path());
    model.Person().Birth = Birth();
    c.Setup(model);
    const QFont chartFont(QStringLiteral("DejaVu Sans"), 10);
    TIntervalDialog interval;
    TCritPointsWindow window(model, chartFont, interval, dir.filePath(QStringLiteral("store")));
    window.show();
    PaintWatch watch(window.findChild<QListView*>(QStringLiteral("Memo1"))->viewport());
    const auto showFor = [&](double S, double E, bool withNotes) {
        return MedianMs(
            [&] {
                // Cleared before the list is requested, so a paint left from the run before cannot
                // end this one early. The loop then handles events until the viewport has painted.
                watch.Painted = false;
                window.ShowKritPoints(S, E, withNotes);
                while (!watch.Painted)
                    QCoreApplication::processEvents();
            },
            3);
    };
    // The small list is shown without notes: a single note line would lengthen it.
    const double share = 1000 / static_cast<double>(CountKritPointList(model, model.Person(), c.S, c.E));
    // Shortens the range in proportion: if the full range held 5,000,000 entries, share would be
    // 0.0002 and the small list would hold about 1,000, provided the points are spread evenly.
    const double small = showFor(c.S, c.S + (c.E - c.S) * share, false);
    // ru_maxrss is a high-water mark that never falls. The small list must therefore come before
    // this reading and the large one after it, and the peak is read before the copies below can
    // raise it.
    const double startMb = PeakMegabytes();
    const TKritPointCount count = CountKritPointRows(model, model.Person(), c.S, c.E, c.WithNotes);
    const double large = showFor(c.S, c.E, c.WithNotes);
    const double peakMb = PeakMegabytes();
    const qint64 rows = window.ListModel()->rowCount();
    // The window's own share: the built list into the view, to its first paint.
    std::vector<TKritPointList> copies(4, *BuildKritPointList(model, model.Person(), c.S, c.E));
    // Each run moves one list out of copies. MedianMs makes a warm-up run besides the 3 it is
    // asked for, hence 4 copies; more repeats need more copies.
    size_t used = 0;
    const double view = MedianMs(
        [&] {
            watch.Painted = false;
            window.ListModel()->SetEntries(std::move(copies[used++]), c.WithNotes ? &model.InfoPoints : nullptr);
            while (!watch.Painted)
                QCoreApplication::processEvents();
        },
        3);
    copies.clear();
    std::printf("| (d) %s: %lld entries, %lld rows, ShowKritPoints to first paint | %.3f ms | the same window, "
                "1,000 entries | %.3f ms | %.2f |\n",
        c.What, static_cast<long long>(count.Entries), static_cast<long long>(rows), large, small, large / small);
    std::printf("| (d) %s: of which the window, built list to first paint | %.3f ms | the same window, 1,000 entries "
                "| %.3f ms | %.2f |\n",
        c.What, view, small, view / small);
    std::printf("| (d) %s: peak memory (ru_maxrss) | %.0f MB | before the list | %.0f MB | %.2f |\n", c.What, peakMb,
        startMb, peakMb / startMb);
    return rows == count.Rows ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    const TCase cases[] = {
        {"every point of every delivered line, -6001 to 3777", DeliveredWithEveryPoint,
            DateToJD(Day(-6001, 1, 1)) - DateToJD(Birth()), DateToJD(Day(3777, 12, 31)) - DateToJD(Birth()), false},
        {"a 1,000,000-line note", MillionLineNote, 0, 300, true},
    };
    int failed = 0;
    for (const TCase& c : cases) {
        // Text still buffered at the fork would be copied into the child and printed twice.
        std::fflush(stdout);
        const pid_t child = fork();
        // The child leaves main here with its result, so it never goes on to fork the remaining
        // cases.
        if (child == 0)
            return RunCase(argc, argv, c);
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal, for example when memory runs out, counts as failed just like
        // a non-zero exit code.
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed;
}
