#include "Calendar.h"
#include "ChartModel.h"
#include "CommandLine.h"
#include "CommandLineKit.h"
#include "CritPointsWindow.h"
#include "IntervalDialog.h"
#include "IntervalKit.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {
// Lines whose points fall on the same seconds: names equal without regard to case, one inverted, one hidden.
const QByteArray TiedLines = R"([Lines]
Mashtab=50
CurrentDatePos=1
[Line_19]
Name=марс
BitMapName=default.bmp
Period=100
Color=255
[Line_20]
Name=Альфа
BitMapName=default.bmp
Period=100
Color=255
Visible=0
flDopLine_8=1
[Line_21]
Name=Марс
BitMapName=default.bmp
Period=100
Color=255
Pol_popr_m=180
flDopLine_8=1
flDopLine_16=1
[Line_22]
Name=МАРС
BitMapName=default.bmp
Period=50
Color=255
flDopLine_32=1
)";

// The person as the command line takes it: Y-M-DTh:m:s and m or f.
struct Person {
    int Year, Month, Day, Hour, Min, Sec;
    bool Woman;
    QString Birth() const
    {
        return QStringLiteral("%1-%2-%3T%4:%5:%6").arg(Year).arg(Month).arg(Day).arg(Hour).arg(Min).arg(Sec);
    }
};
struct Interval {
    int YearS, MonthS, DayS, YearE, MonthE, DayE;
};
}  // namespace

Q_DECLARE_METATYPE(Person)
Q_DECLARE_METATYPE(Interval)

namespace {
// The list window of a working directory, loaded and given the person as the window would be.
struct Window {
    TChartModel Model;
    QFont ChartFont{QStringLiteral("DejaVu Sans"), 11};
    TIntervalDialog Dialog;
    std::unique_ptr<TCritPointsWindow> List;

    Window(const TempWorkDir& dir, const Person& person) : Model(dir.Path())
    {
        Model.ReadScaleSettings();
        Model.LoadLines();
        Model.LoadInfoPoints();
        TInitialData data;
        data.Birth.Year = static_cast<int16_t>(person.Year);
        data.Birth.Month = static_cast<uint16_t>(person.Month);
        data.Birth.Day = static_cast<uint16_t>(person.Day);
        data.Birth.Hour = static_cast<uint16_t>(person.Hour);
        data.Birth.Min = static_cast<uint16_t>(person.Min);
        data.Birth.Sec = static_cast<uint16_t>(person.Sec);
        SetFracHours(data.Birth);
        data.Current = data.Birth;
        data.Pol = person.Woman ? 1 : 0;
        Model.SetInitialData(data);
        List = std::make_unique<TCritPointsWindow>(Model, ChartFont, Dialog, dir.FilePath(QStringLiteral("store")));
    }

    // The interval command once its dialog closed with OK on these fields.
    QString Text(const Interval& i, bool notes)
    {
        if (!EnterInterval(Dialog, {i.YearS, i.MonthS, i.DayS, i.YearE, i.MonthE, i.DayE}, notes))
            return QStringLiteral("the dialog refused its fields");
        List->ApplyInterval();
        return List->ListText();
    }
};

QStringList PointsArgs(const Person& p, const Interval& i, bool notes)
{
    QStringList args{QStringLiteral("points"), QStringLiteral("--birth"), p.Birth(), QStringLiteral("--sex"),
        p.Woman ? QStringLiteral("f") : QStringLiteral("m"), QStringLiteral("--from"),
        QStringLiteral("%1-%2-%3").arg(i.YearS).arg(i.MonthS).arg(i.DayS), QStringLiteral("--to"),
        QStringLiteral("%1-%2-%3").arg(i.YearE).arg(i.MonthE).arg(i.DayE)};
    if (notes)
        args << QStringLiteral("--notes");
    return args;
}

QString CommandLineText(const TempWorkDir& dir, const QStringList& args)
{
    const CliRun run = RunCommandLineIn(dir.Path(), args);
    return run.Status == CliOk ? run.Out : QStringLiteral("failed: ") + run.Err;
}

// The window's rows joined by "\n" become the command line's rows each ended by "\n".
QString AsLines(const QString& windowText)
{
    return windowText.isEmpty() ? QString() : windowText + u'\n';
}
}  // namespace

class TestCliPoints : public QObject {
    Q_OBJECT
private slots:
    void pointsAreTheListWindowsText_data();
    void pointsAreTheListWindowsText();
    void programPrintsTheListWindowsText();
};

void TestCliPoints::pointsAreTheListWindowsText_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Person>("person");
    QTest::addColumn<Interval>("interval");
    QTest::newRow("delivered lines, a year")
        << QByteArray() << Person{1990, 3, 15, 8, 30, 0, false} << Interval{2024, 1, 1, 2025, 1, 1};
    QTest::newRow("delivered lines, a woman, day 31 of February")
        << QByteArray() << Person{1961, 4, 12, 9, 7, 5, true} << Interval{2023, 2, 31, 2023, 6, 1};
    QTest::newRow("delivered lines, negative years, before the birth")
        << QByteArray() << Person{-500, 3, 1, 12, 0, 0, false} << Interval{-502, 11, 5, -499, 1, 1};
    QTest::newRow("delivered lines, one day, empty")
        << QByteArray() << Person{2000, 1, 1, 0, 0, 0, false} << Interval{2001, 3, 1, 2001, 3, 1};
    QTest::newRow("equal moments") << TiedLines << Person{2000, 1, 1, 0, 0, 0, false}
                                   << Interval{1999, 1, 1, 2001, 1, 1};
}

void TestCliPoints::pointsAreTheListWindowsText()
{
    QFETCH(QByteArray, ini);
    QFETCH(Person, person);
    QFETCH(Interval, interval);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    if (!ini.isEmpty())
        dir.Write(QStringLiteral("kelvora.ini"), ini);
    // Notes of several lines and kinds; one count runs past the end of the file.
    dir.Write(QStringLiteral("infoPoint.lnk"),
        QByteArray("73=2\r\nНовая луна\r\n\r\n192=1\r\nмарс внизу\r\n214=1\r\nвосьмая\r\n105=3\r\nВенера\r\n"));
    const MessageRecorder messages;
    Window window(dir, person);
    for (const bool notes : {false, true}) {
        const QString expected = AsLines(window.Text(interval, notes));
        QCOMPARE(CommandLineText(dir, PointsArgs(person, interval, notes)), expected);
    }
    QVERIFY(messages.Messages.isEmpty());
}

void TestCliPoints::programPrintsTheListWindowsText()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=1\r\nНовая луна\r\n"));
    const Person person{1990, 3, 15, 8, 30, 0, false};
    const Interval interval{2024, 1, 1, 2024, 7, 1};
    Window window(dir, person);
    QProcess process;
    process.setWorkingDirectory(dir.Path());
    process.start(QStringLiteral(KELVORA_BINARY), PointsArgs(person, interval, true));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), CliOk);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), AsLines(window.Text(interval, true)));
}

QTEST_MAIN(TestCliPoints)
#include "tst_clipoints.moc"
