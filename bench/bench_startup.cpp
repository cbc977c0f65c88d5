// Start-up to the first paint of the main window on the delivered data, against a minimal Qt window
// started the same way. Each start runs in a fresh process; the figure is the median of several.
#include "BenchChart.h"
#include "BenchTable.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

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
    if (what == QStringLiteral("kelvora")) {
        auto* form = new TMainWindow(dir, QDir(dir).filePath(QStringLiteral("store")));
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
    std::printf("%.3f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return 0;
}

// Starts the two programs alternately, so that both meet the same machine; the median of each.
std::pair<double, double> MedianStarts(
    const QString& self, const QString& a, const QString& b, const QString& dir, int runs)
{
    std::vector<double> first;
    std::vector<double> second;
    const auto once = [&](const QString& what) {
        QProcess child;
        child.start(self, {what, dir});
        child.waitForFinished(600000);
        return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
    };
    for (int i = 0; i < runs; ++i) {
        first.push_back(once(a));
        if (!b.isEmpty())
            second.push_back(once(b));
    }
    const auto median = [](std::vector<double>& times) {
        if (times.empty())
            return 0.0;
        std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    return {median(first), median(second)};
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
    PrintRow(
        "start-up to the first paint, delivered data", kelvora, "a minimal Qt window with a menu and a label", minimal);

    // Many lines: each tenfold of lines should cost no more than ten times as much.
    double previous = 0;
    for (int n : {1000, 10000, 100000}) {
        QTemporaryDir many;
        WriteManyLines(many.path(), n);
        const double start =
            MedianStarts(self, QStringLiteral("kelvora"), QString(), many.path(), n > 10000 ? 1 : 3).first;
        if (previous > 0) {
            const QByteArray what = QStringLiteral("start-up to the first paint, %1 line sections").arg(n).toUtf8();
            const QByteArray base = QStringLiteral("10 × start-up with %1").arg(n / 10).toUtf8();
            PrintRow(what.constData(), start, base.constData(), 10 * previous);
        }
        previous = start;
    }
    return 0;
}
