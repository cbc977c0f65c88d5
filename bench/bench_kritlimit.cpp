// The largest lists the list window accepts, from ShowKritPoints to the first paint, and the peak memory,
// against the same window showing a list of 1,000 entries. Each list runs in a process of its own.
#include "BenchTable.h"
#include "BenchWindow.h"
#include "ChartModel.h"
#include "KritPoint.h"
#include "KritPoints.h"
#include "Line12.h"
#include "Messages.h"
#include "ViewKritPoint.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {
struct TCase {
    const char* What;
    double Period;
    bool Fractions;
    int NoteLines;  // on the key of the line's "начало"
    double Days;
};

int RunCase(int argc, char** argv, const TCase& c)
{
    QApplication app(argc, argv);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Yes; });
    QTemporaryDir dir;
    TChartModel model(dir.path());
    auto line = std::make_unique<TLine>(model.State.Geometry, 6);
    line->Data.Period = c.Period;
    line->Data.Name = QStringLiteral("Луна (ж)");
    line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = c.Fractions;
    model.LineList.push_back(std::move(line));
    model.State.BirthDate.Year = 1970;
    if (c.NoteLines > 0) {
        model.InfoPoints.Lines << QStringLiteral("60=%1").arg(c.NoteLines);
        for (int i = 0; i < c.NoteLines; ++i)
            model.InfoPoints.Lines << QStringLiteral("заметка %1").arg(i);
    }
    const QFont chartFont(QStringLiteral("DejaVu Sans"), 10);
    TfViewKritPoint interval;
    TfKritPoint window(model, chartFont, interval, dir.filePath(QStringLiteral("store")));
    window.show();
    PaintWatch watch(window.Memo1->viewport());
    const auto showFor = [&](double days) {
        return MedianMs(
            [&] {
                watch.Painted = false;
                window.ShowKritPoints(0, days, false);
                while (!watch.Painted)
                    QCoreApplication::processEvents();
            },
            3);
    };
    // The small list is shown without notes: a single note line would lengthen it.
    interval.cbInfoPoint->setChecked(false);
    const double small = showFor(c.Days * 1000 / static_cast<double>(CountKritPointList(model, 0, c.Days)));
    interval.cbInfoPoint->setChecked(c.NoteLines > 0);
    const double startMb = PeakMegabytes();
    const TKritPointCount count = CountKritPointRows(model, 0, c.Days, c.NoteLines > 0);
    const double large = showFor(c.Days);
    const double peakMb = PeakMegabytes();
    const qint64 rows = window.ListModel()->rowCount();
    // The window's own share: the built list into the view, to its first paint.
    std::vector<std::vector<KritPointEntry>> copies(4, *BuildKritPointList(model, 0, c.Days));
    size_t used = 0;
    const double view = MedianMs(
        [&] {
            watch.Painted = false;
            window.ListModel()->SetEntries(std::move(copies[used++]), c.NoteLines > 0 ? &model.InfoPoints : nullptr);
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
        {"the longest list without notes", 1, true, 0, MaxKritPointRows / 2 / 32.0},
        {"a 1,000,000-line note", 100, false, 1'000'000, 300},
    };
    int failed = 0;
    for (const TCase& c : cases) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            return RunCase(argc, argv, c);
        int status = 0;
        waitpid(child, &status, 0);
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed;
}
