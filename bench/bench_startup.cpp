// Start-up to the first paint of the main window on the delivered data, against a minimal Qt window
// started the same way. Each start runs in a fresh process; the figure is the median of several. With many lines,
// also the peak memory per line.
#include "BenchChart.h"
#include "BenchTable.h"
#include "LineCommands.h"
#include "MainWindow.h"
#include "MarkerLayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

namespace {
// Stops the event loop at the first paint of the watched widget.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool Seen = false;
};

int RunOnce(const QString& what, const QString& dir, QElapsedTimer& clock)
{
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    FirstPaint watch;
    std::unique_ptr<QWidget> window;
    TMainWindow* form = nullptr;
    if (what == QStringLiteral("kelvora")) {
        form = new TMainWindow(dir, QDir(dir).filePath(QStringLiteral("store")));
        ChartSurfaceOf(*form)->installEventFilter(&watch);
        window.reset(form);
    } else {
        // The least a Qt program with a menu and a line of text does before its first paint.
        auto* minimal = new QMainWindow;
        minimal->menuBar()->addMenu(QStringLiteral("&Ввод"))->addAction(QStringLiteral("&Выход"));
        auto* text = new QLabel(QStringLiteral("Ксантира"));
        minimal->setCentralWidget(text);
        minimal->resize(1000, 600);
        text->installEventFilter(&watch);
        window.reset(minimal);
    }
    window->show();
    app.exec();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The checks come after the figures are taken, so that what they read is not counted.
    // A start that left a line without its markers is a wrong result, however fast.
    if (form && form->Lines().Markers().Lines().size() != form->Model().LineList.size())
        return 1;
    // So is one whose settings were read wrong: each line's period as the C locale reads the file's text.
    if (form) {
        IniFile ini(form->Model().Ini.FileName());
        ini.BeginUpdate();  // one look at the file for all the reads
        for (const auto& line : form->Model().LineList) {
            bool ok = false;
            const double period =
                QLocale::c().toDouble(ini.ReadString(line->SectionName, QStringLiteral("Period"), {}), &ok);
            if (!ok || period != line->Data.Period)
                return 1;
        }
        ini.EndUpdate();
    }
    std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
    return 0;
}

struct TStart {
    double Ms = 0;
    double PeakKb = 0;  // the process's peak resident memory
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Starts the two programs alternately, so that both meet the same machine; the median of each. A start that fails
// stops the bench.
std::pair<TStart, TStart> MedianStarts(
    const QString& self, const QString& a, const QString& b, const QString& dir, int runs)
{
    std::vector<double> ms[2];
    std::vector<double> kb[2];
    const auto once = [&](const QString& what, int slot) {
        QProcess child;
        child.start(self, {what, dir});
        child.waitForFinished(600000);
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != 2) {
            std::fprintf(stderr, "%s did not start right\n", qPrintable(what));
            std::exit(1);
        }
        ms[slot].push_back(figures[0].toDouble());
        kb[slot].push_back(figures[1].trimmed().toDouble());
    };
    for (int i = 0; i < runs; ++i) {
        once(a, 0);
        if (!b.isEmpty())
            once(b, 1);
    }
    return {{Median(ms[0]), Median(kb[0])}, {Median(ms[1]), Median(kb[1])}};
}

void WriteStore(const QString& dir)
{
    QFile store(QDir(dir).filePath(QStringLiteral("store")));
    store.open(QIODevice::WriteOnly);
    store.write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
}

// A working directory of n additional objects, all of them on the chart.
void WriteManyLines(const QString& dir, int n)
{
    QFile::copy(QDir(QStringLiteral(KELVORA_DATA)).filePath(QStringLiteral("default.bmp")),
        QDir(dir).filePath(QStringLiteral("default.bmp")));
    QByteArray ini = "[Lines]\r\nMashtab=50\r\nCurrentDatePos=1\r\n";
    for (int i = 0; i < n; ++i)
        ini += QStringLiteral("[Line_%1]\r\nName=Объект %1\r\nPeriod=%2\r\nColor=%3\r\nVisible=1\r\n")
                   .arg(19 + i)
                   .arg(10 + i * 0.37, 0, 'f', 4)
                   .arg(i * 977 % 16777216)
                   .toUtf8();
    QFile file(QDir(dir).filePath(QStringLiteral("kelvora.ini")));
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    WriteStore(dir);
}
}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    if (argc == 3)
        return RunOnce(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), clock);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name));
    WriteStore(dir.path());
    const auto [kelvora, minimal] =
        MedianStarts(self, QStringLiteral("kelvora"), QStringLiteral("minimal"), dir.path(), 11);
    PrintRow("start-up to the first paint, delivered data", kelvora.Ms, "a minimal Qt window with a menu and a label",
        minimal.Ms);

    // Many lines: each tenfold of lines should cost no more than ten times as much, in time and in memory.
    TStart previous;
    double previousPerLine = 0;
    for (int n : {1000, 10000, 100000}) {
        QTemporaryDir many;
        WriteManyLines(many.path(), n);
        const TStart start =
            MedianStarts(self, QStringLiteral("kelvora"), QString(), many.path(), n > 10000 ? 1 : 3).first;
        if (previous.Ms > 0) {
            const QByteArray what = QStringLiteral("start-up to the first paint, %1 line sections").arg(n).toUtf8();
            const QByteArray base = QStringLiteral("10 × start-up with %1").arg(n / 10).toUtf8();
            PrintRow(what.constData(), start.Ms, base.constData(), 10 * previous.Ms);
            // What one more line costs in peak memory, past the window with a tenth of the lines.
            const double perLine = (start.PeakKb - previous.PeakKb) * 1024 / (n - n / 10);
            if (previousPerLine > 0)
                std::printf(
                    "| peak memory per line, %d to %d line sections | %.0f B | the same from %d to %d | %.0f B | "
                    "%.2f |\n",
                    n / 10, n, perLine, n / 100, n / 10, previousPerLine, perLine / previousPerLine);
            previousPerLine = perLine;
        }
        previous = start;
    }
    return 0;
}
