// A Right arrow and its repaint at scale 1 with the coincidence bands on (every kind, W 24 h, N 3), against the same
// move with the bands off: the 19 delivered lines, and 300 lines (the delivered ones and added objects of periods
// from a month to a century), on a 1920-pixel chart, i.e. 1920 days in view.
#include "BenchChart.h"
#include "BenchTable.h"
#include "CoincidenceMarks.h"
#include "Coincidences.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {
// Added objects after the delivered lines until there are this many, their periods spread evenly on a log scale.
QByteArray AddedLines(int delivered, int total)
{
    QByteArray text;
    for (int n = delivered + 1; n <= total; ++n) {
        const double period = 30 * std::pow(1200.0, static_cast<double>(n - delivered) / (total - delivered));
        text += QStringLiteral("\n[Line_%1]\nName=Объект %1\nBitMapName=default.bmp\nPeriod=%2\nColor=%3\nVisible=1\n"
                               "flDopLine_8=1\n")
                    .arg(n)
                    .arg(period, 0, 'f', 4)
                    .arg(n * 40503 % 0xFFFFFF)
                    .toUtf8();
    }
    return text;
}

struct TMoves {
    double BandsOn = 0;
    double BandsOff = 0;
    size_t Lines = 0;
    size_t Bands = 0;
    int Wrong = 0;  // moves whose bands differ from a fresh search
};

TMoves MeasureMoves(int lineCount)
{
    QTemporaryDir dir;
    CopyDeliveredData(dir.path(), {{"Mashtab=50", "Mashtab=1"}});
    const QString iniPath = QDir(dir.path()).filePath(QStringLiteral("kelvora.ini"));
    QFile ini(iniPath);
    ini.open(QIODevice::ReadOnly);
    const int delivered = static_cast<int>(ini.readAll().count("[Line_"));
    ini.close();
    if (lineCount > delivered) {
        ini.open(QIODevice::Append);
        ini.write(AddedLines(delivered, lineCount));
        ini.close();
    }
    const std::unique_ptr<TMainWindow> window = ShowWideChart(dir.path());
    TMainWindow& form = *window;
    form.ApplyInitialData(
        {QStringLiteral("Анна"), TDateDan{1970, 5, 5, 7, 8, 9, 7.1358333}, TDateDan{2024, 3, 1}, 1, true});
    QWidget* chart = ChartSurfaceOf(form);
    TCoincidenceMarks& marks = form.CoincidenceMarks();
    bool later = true;
    const auto move = [&] {
        QKeyEvent press(QEvent::KeyPress, later ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        later = !later;
        chart->repaint();
    };
    TMoves result;
    result.Lines = form.Model().LineList.size();
    const int repeats = lineCount > 100 ? 21 : 59;
    marks.SetOn(false);
    result.BandsOff = MedianMs(move, repeats);
    marks.SetOn(true);
    const auto sameAsFresh = [&] {
        const TListFilterSettings settings = marks.Settings();
        const auto fresh = ShownChartCoincidences(form.Model(), settings.Filter, settings.Rule);
        const auto& shown = marks.Bands();
        bool same = fresh.size() == shown.size();
        for (size_t i = 0; same && i < fresh.size(); ++i)
            same = fresh[i].FirstX == shown[i].FirstX && fresh[i].LastX == shown[i].LastX
                && fresh[i].Lines == shown[i].Lines && fresh[i].Hint == shown[i].Hint;
        result.Wrong += same ? 0 : 1;
        result.Bands = shown.size();
    };
    result.BandsOn = MedianMs(move, repeats, sameAsFresh);
    const TListFilterSettings settings = marks.Settings();
    if (settings.Filter.Kinds != AllKinds || settings.Rule.WindowHours != 24 || settings.Rule.MinLines != 3
        || form.Model().View.Mashtab != 1)
        result.Wrong += 1000;
    marks.SetOn(false);
    return result;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int wrong = 0;
    for (const int lines : {19, 300}) {
        const TMoves moves = MeasureMoves(lines);
        char what[200];
        std::snprintf(what, sizeof what,
            "a Right arrow at scale 1 with coincidence bands on (every kind, W 24 h, N 3), %zu lines, %zu bands",
            moves.Lines, moves.Bands);
        PrintRow(what, moves.BandsOn, "the same move with the bands off", moves.BandsOff);
        if (moves.Wrong > 0 || moves.Bands == 0 || moves.Lines != static_cast<size_t>(lines)) {
            std::fprintf(stderr, "bench_bands: %zu lines: %d moves with other bands than a fresh search, %zu bands\n",
                moves.Lines, moves.Wrong, moves.Bands);
            wrong += 1;
        }
    }
    return wrong > 0 ? 1 : 0;
}
