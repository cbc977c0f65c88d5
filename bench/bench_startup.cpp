// Start-up to the first paint of the main window on the delivered data, against a minimal Qt window
// started the same way. Each start runs in a fresh process; the figure is the median of several.
#include "BenchTable.h"
#include "Grafun15.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
        auto* form = new TForm1(dir, QDir(dir).filePath(QStringLiteral("store")));
        form->ChartSurface->installEventFilter(&watch);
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

double MedianStart(const QString& self, const QString& what, const QString& dir, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(self, {what, dir});
        child.waitForFinished(30000);
        times.push_back(QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}
}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    if (argc == 3)
        return RunOnce(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), clock);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir.path()).filePath(name));
    QFile store(QDir(dir.path()).filePath(QStringLiteral("store")));
    store.open(QIODevice::WriteOnly);
    store.write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    store.close();
    const QString self = QCoreApplication::applicationFilePath();
    const double kelvora = MedianStart(self, QStringLiteral("kelvora"), dir.path(), 11);
    const double minimal = MedianStart(self, QStringLiteral("minimal"), dir.path(), 11);
    PrintRow("start-up to the first paint, delivered data", kelvora, "a minimal Qt window with a menu and a label", minimal);
    return 0;
}
