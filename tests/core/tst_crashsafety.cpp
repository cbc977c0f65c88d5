/*
 * Kills a process that keeps rewriting a data file and checks that the file left behind is one
 * whole version. Contents works out in this process the two versions the writer can leave, the
 * test adds the file as it stood before, and any other bytes after a kill fail. The rounds share
 * one folder, so each writer starts from what the last one left.
 */
#include "ChartModel.h"
#include "TempWorkDir.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <csignal>

namespace {
// The two contents the writer alternates between, made the same way in this process.
QSet<QByteArray> Contents(const QString& mode, const QString& dataDir, const QString& file)
{
    QSet<QByteArray> contents;
    for (int i = 0; i < 2; ++i) {
        // A new folder for each content, so that the second save does not build on the first.
        TempWorkDir dir;
        for (const QString& name : QDir(dataDir).entryList(QDir::Files))
            QFile::copy(QDir(dataDir).filePath(name), dir.FilePath(name));
        TChartModel model(dir.Path());
        model.ReadScaleSettings();
        model.LoadLines();
        model.ReadDisplaySettings();
        model.LoadInfoPoints();
        if (mode == QStringLiteral("ini")) {
            model.View.Mashtab = i == 0 ? 41 : 42;
            model.SaveSettings();
        } else {
            model.InfoPoints.Store(QStringLiteral("13"),
                i == 0 ? QStringLiteral("первая\nзаметка") : QStringLiteral("вторая"), model.InfoPointsPath());
        }
        contents.insert(dir.Read(file));
    }
    return contents;
}
}  // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesWholeFile_data();
    void killedWriterLeavesWholeFile();
};

void TestCrashSafety::killedWriterLeavesWholeFile_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file");
    QTest::newRow("settings") << "ini"
                              << "kelvora.ini";
    QTest::newRow("notes") << "notes"
                           << "infoPoint.lnk";
}

void TestCrashSafety::killedWriterLeavesWholeFile()
{
    QFETCH(QString, mode);
    QFETCH(QString, file);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Written after the copy, so that this old note is what the file holds when it is read as the
    // original.
    dir.Write(QStringLiteral("infoPoint.lnk"), "13=1\r\nстарая\r\n");
    QSet<QByteArray> allowed = Contents(mode, QStringLiteral(KELVORA_DATA), file);
    const QByteArray original = dir.Read(file);
    allowed.insert(original);  // killed before its first replacement
    QVERIFY(allowed.size() >= 2);
    int replaced = 0;
    for (int round = 0; round < 200; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(KELVORA_CRASH_WRITER), {mode, dir.Path()});
        QVERIFY(writer.waitForStarted());
        // Waits 20 to 79 milliseconds, so the kill lands at varying points of the work. SIGKILL
        // cannot be caught, which leaves the writer no chance to finish or clean up; its end is
        // awaited before the file is read.
        QTest::qSleep(static_cast<int>(QRandomGenerator::global()->bounded(20, 80)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());
        const QByteArray now = dir.Read(file);
        QVERIFY2(allowed.contains(now), qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        replaced += now != original ? 1 : 0;
    }
    // The kills must have caught the writer at work, not only before it began.
    QVERIFY2(replaced > 0, "no round saw a replaced file");
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
