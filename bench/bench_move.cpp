// A move of the chart through time and its repaint, as holding a key or turning the wheel gives them: the 19
// delivered lines on a 1920-pixel chart at the delivered scale with the event date labels on, against the same
// repaint of the chart without a move. A move should stay within one frame (16 ms).
#include "BenchChart.h"
#include "BenchTable.h"
#include "Line.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cstdio>

namespace {
void Key(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(form, &press);
}

void Wheel(QWidget* chart, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(chart->width() / 2.0, chart->height() / 3.0);
    QWheelEvent turn(
        at, chart->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &turn);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    CopyDeliveredData(dir.path(), {{"flData=0", "flData=1"}, {"FormatData=0", "FormatData=15"}});
    const std::unique_ptr<TMainWindow> window = ShowWideChart(dir.path());
    TMainWindow& form = *window;
    form.ApplyInitialData(
        {QStringLiteral("Анна"), TDateDan{1970, 5, 5, 7, 8, 9, 7.1358333}, TDateDan{2024, 3, 1}, 1, true});
    QWidget* chart = ChartSurfaceOf(form);
    // With the warm-up an even number of runs, so that going back and forth ends where it began.
    const int repeats = 59;
    const double still = MedianMs([&] { chart->repaint(); }, repeats);
    // Back and forth, so that every run moves and the chart stays near the same days.
    bool later = true;
    int stood = 0;  // runs in which the chart did not move
    double offset = form.Model().DayOffset;
    const auto moved = [&] {
        stood += form.Model().DayOffset == offset;
        offset = form.Model().DayOffset;
    };
    // After each move every wave must keep the very points a fresh computation gives.
    int differing = 0;
    const auto sameAsFresh = [&] {
        for (const auto& line : form.Model().LineList)
            if (line->Data.Visible
                && line->KeptPoints() != WavePoints(line->ShownWave(), form.Model().View.Geometry, 1, 1))
                ++differing;
    };
    const double arrow = MedianMs(
        [&] {
            Key(&form, later ? Qt::Key_Right : Qt::Key_Left);
            moved();
            later = !later;
            chart->repaint();
        },
        repeats, sameAsFresh);
    const double page = MedianMs(
        [&] {
            Key(&form, later ? Qt::Key_PageDown : Qt::Key_PageUp);
            moved();
            later = !later;
            chart->repaint();
        },
        repeats, sameAsFresh);
    const double wheel = MedianMs(
        [&] {
            Wheel(chart, later ? -120 : 120);
            moved();
            later = !later;
            chart->repaint();
        },
        repeats, sameAsFresh);
    const double zoom = MedianMs(
        [&] {
            Wheel(chart, later ? 120 : -120, Qt::ControlModifier);
            later = !later;
            chart->repaint();
        },
        repeats, sameAsFresh);
    const size_t labels = form.DateLabels().Items().size();
    const int width = form.Model().View.Geometry.ChartWidth;
    const auto row = [&](const char* move, double ms) {
        const QString what = QStringLiteral("%1 and its repaint, 19 delivered lines, %2 date labels, %3 px")
                                 .arg(move)
                                 .arg(labels)
                                 .arg(width);
        PrintRow(qPrintable(what), ms, "the same repaint without a move", still);
    };
    row("Right arrow", arrow);
    row("Page Down", page);
    row("a wheel notch", wheel);
    row("Ctrl+wheel zoom", zoom);
    // A figure without its work done means nothing: the moves must have moved.
    if (differing > 0) {
        std::fprintf(stderr, "bench_move: %d moved waves differ from a fresh computation\n", differing);
        return 1;
    }
    if (stood > 0 || form.Model().View.Mashtab != 50 || form.Model().View.CurrentDate.Day != 1 || labels == 0) {
        std::fprintf(stderr, "bench_move: %d runs did not move, or the chart did not come back (scale %d)\n", stood,
            form.Model().View.Mashtab);
        return 1;
    }
    return 0;
}
