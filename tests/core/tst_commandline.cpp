/*
 * Exercises a command-line front end from three sides: what the parser makes of an argument list,
 * what a run writes and returns, and how the real program behaves as a process. Most runs go
 * through RunCommandLineIn inside the test process, while the ones that depend on the environment,
 * descriptors or signals start KELVORA_BINARY with QProcess. Many expected results are computed
 * directly from a chart model loaded over the same scratch directory, so command line and library
 * must agree byte for byte or pixel for pixel. Tables filled by a _data slot reach the slot of the
 * same name through QFETCH, which finds columns by name and type. Global settings changed on the
 * way, such as the memory budget and the shown language, have to be put back before the next test
 * runs.
 */
#include "ChartExport.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "CommandLine.h"
#include "CommandLineKit.h"
#include "DateKit.h"
#include "KritInterval.h"
#include "KritPointList.h"
#include "KritPoints.h"
#include "LanguageKit.h"
#include "LineValues.h"
#include "ListExport.h"
#include "TempWorkDir.h"

#include <QBuffer>
#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <map>

// Lets a whole request travel as a table column: QTest::addColumn and QFETCH keep their values in
// QVariant, which needs the type registered.
Q_DECLARE_METATYPE(TCliRequest)

namespace {
// The numbers are not padded, so the birth 1990-3-15 at half past eight reads "1990-3-15 8:30:0",
// close to the way it is typed in the rows.
QString Describe(const TDateDan& d)
{
    return QString::asprintf("%d-%d-%d %d:%d:%d", d.Year, d.Month, d.Day, d.Hour, d.Min, d.Sec);
}

// Every field of a request as one text, so that a difference shows where it is.
QString Describe(const TCliRequest& r)
{
    // The arg calls fill the lowest markers still open, so their order has to follow %1 to %20; a
    // new field needs its marker and its call at the same place. An unset AtStart or Scale prints
    // "-", which keeps "not given" apart from false or a number. PersonNames, Axis, Layout and
    // Rule.MinPersons are compared by personOptionsAreRead instead.
    return QStringLiteral(
        "command %1 workdir '%2' birth %3 (%4 h) pol %5 from %6 to %7 notes %8 format %9 at %10 "
        "date %11 start %12 size %13x%14 scale %15 output '%16' lines %17 window %18 kinds %19 bands %20")
        .arg(static_cast<int>(r.Command))
        .arg(r.WorkDir, Describe(r.Birth))
        .arg(r.Birth.FracHours)
        .arg(r.Pol)
        .arg(Describe(r.From), Describe(r.To))
        .arg(r.Notes)
        .arg(static_cast<int>(r.Format))
        .arg(Describe(r.At), Describe(r.Date), r.AtStart ? QString::number(*r.AtStart) : QStringLiteral("-"))
        .arg(r.Size.width())
        .arg(r.Size.height())
        .arg(r.Scale ? QString::number(*r.Scale) : QStringLiteral("-"), r.Output)
        .arg(r.Rule.MinLines)
        .arg(r.Rule.WindowHours)
        .arg(r.Kinds)
        .arg(r.Bands);
}

// Fields beyond these three keep their defaults, so an expected request also checks what the
// parser leaves alone when an option is absent.
TCliRequest Request(TCliCommand command, const TDateDan& birth, int pol)
{
    TCliRequest r;
    r.Command = command;
    r.Birth = birth;
    r.Pol = pol;
    return r;
}

// There is no quoting: a blank inside an argument would split it, and such rows build their list
// by hand or use BookArgs. The text is decoded as UTF-8 because names and kinds are written in
// Cyrillic.
QStringList Args(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// A directory's files with their bytes and times, to tell that nothing was written there.
std::map<QString, QString> Snapshot(const QString& dir)
{
    // Keyed by path, so two maps differ when a file is added, removed or renamed as well as when
    // one is changed.
    std::map<QString, QString> files;
    // Hidden entries and subdirectories are included, so a temporary or dot file left behind would
    // show too.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A directory cannot be opened as a file and gets empty bytes; its entry still carries its
        // modification time, which moves when something is created or deleted in it.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Base64 keeps bytes of whatever encoding intact in a QString. The time goes down to the
        // millisecond, so a file rewritten with the very same contents still counts as touched.
        files[path] = QString::fromLatin1(bytes.toBase64())
            + it.fileInfo().lastModified().toString(QStringLiteral(" yyyyMMddhhmmsszzz"));
    }
    return files;
}

// Takes nothing, as a closed pipe.
class ClosedPipe : public QIODevice {
public:
    // QIODevice::write refuses a device that is not open before it reaches writeData, so the
    // device is opened here and the failure then comes from the write itself.
    ClosedPipe() { open(QIODevice::WriteOnly); }

protected:
    // Pure virtual in QIODevice and therefore needed even in a device opened for writing only; -1
    // is its error value.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Takes every byte, counting its lines, and notes the most heap memory in use at any write.
class HeapWatch : public QIODevice {
public:
    HeapWatch() { open(QIODevice::WriteOnly); }
    // Static, so that a test can take its baseline before the run with the same measure that
    // writeData uses during it.
    static size_t InUse()
    {
        const struct mallinfo2 info = mallinfo2();
        // glibc counts blocks from its arenas in uordblks and blocks it maps separately in hblkhd.
        // Large buffers usually land in the second, so a sum without it would miss the very growth
        // the test looks for.
        return info.uordblks + info.hblkhd;
    }
    qint64 Lines = 0;
    // Comparable only with an InUse value taken in the same process, since it includes whatever
    // the test itself holds.
    size_t Peak = 0;
    // Just enough of the beginning to recognise the first line; keeping the whole output would
    // raise the memory being measured.
    QByteArray Start;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // Memory is sampled at writes, so a block that is allocated and freed between two writes
        // goes unseen. The run under test writes while it works, which gives many samples.
        Peak = std::max(Peak, InUse());
        const QByteArrayView bytes(data, length);
        Lines += bytes.count('\n');
        // Stops appending once 64 bytes are held and takes at most 64 from one write. With 63
        // bytes held a long write still adds 64, so Start can reach 127 bytes but not more.
        if (Start.size() < 64)
            Start += bytes.first(std::min<qsizetype>(64, bytes.size()));
        // Reporting the full length tells the writer that everything was accepted, so it neither
        // retries nor fails.
        return length;
    }
};

// The chart of a working directory for a person, loaded as the window loads it at start-up.
struct LoadedChart {
    TChartModel Model;
    // Without a current date the default TDateDan goes to the model; the tests of lists and values
    // pass none, while the picture test gives the date of its chart.
    LoadedChart(const TempWorkDir& dir, const TDateDan& birth, int pol, const TDateDan& current = TDateDan())
        : Model(dir.Path())
    {
        // The files are read before SetInitialData, because the person's AtStart below is taken
        // from the model's view and must be the configured one by then.
        Model.ReadScaleSettings();
        Model.LoadLines();
        Model.ReadDisplaySettings();
        Model.LoadInfoPoints();
        TInitialData person;
        person.Birth = birth;
        person.Current = current;
        person.Pol = pol;
        // The configured position, matching a command without --position; a test that asks for
        // another position sets the person again afterwards.
        person.AtStart = Model.View.CurrentDatePos;
        Model.SetInitialData(person);
    }
};

// Sixty days, 31 of January and 29 of February 2024. Other tests repeat these dates as Date(2024,
// 1, 1) and Date(2024, 3, 1), and pointsListTheIntervalOfThePerson counts rows dated in months 01
// and 02, so a change here has to be carried over there.
const char* const PointsArgs = "points --birth 1990-3-15T8:30:0 --sex m --from 2024-1-1 --to 2024-3-1";

// A book of three persons; Борис is written as the book may hold him, with another case and a «ё».
const QByteArray ThreeBook = "[Person1]\r\nName=Анна\r\nYear=2001\r\nMonth=3\r\nDay=5\r\nHour=7\r\nMin=8\r\n"
                             "Sec=9\r\nPol=1\r\n"
                             "[Person2]\r\nName=борис Пётров\r\nYear=1999\r\nMonth=1\r\nDay=2\r\nHour=0\r\nMin=0\r\n"
                             "Sec=0\r\nPol=0\r\n"
                             "[Person5]\r\nName=Вера\r\nYear=-500\r\nMonth=3\r\nDay=1\r\nHour=12\r\nMin=0\r\n"
                             "Sec=0\r\nPol=1\r\n";

// Arguments split at blanks, "_" standing for a blank inside one.
QStringList BookArgs(const char* text)
{
    // Splitting comes first and the blanks are put in afterwards, so "Анна_Белова" stays one
    // argument. Two underscores give two blanks, as in "БОРИС__Пётров", and an underscore meant
    // literally cannot be written this way.
    QStringList args = Args(text);
    for (QString& arg : args)
        arg.replace(u'_', u' ');
    return args;
}
}  // namespace

// Qt Test calls the private slots as tests and runs a slot ending in _data just before its
// namesake to fill the table, so a new pair must keep that naming. There is no init or cleanup
// slot: a test makes the scratch directories it writes to and undoes global settings itself.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void firstArgumentDecides_data();
    void firstArgumentDecides();
    void windowWorkDir_data();
    void windowWorkDir();
    void windowWorksInItsWorkdir();
    void goodArguments_data();
    void goodArguments();
    void badArgumentsNameTheArgumentAndItsForm_data();
    void badArgumentsNameTheArgumentAndItsForm();
    void runsLeaveTheWorkingDirectoryAlone_data();
    void runsLeaveTheWorkingDirectoryAlone();
    void pointsListTheIntervalOfThePerson();
    void pointsExportAsTheListExports_data();
    void pointsExportAsTheListExports();
    void emptyListWritesNothing_data();
    void emptyListWritesNothing();
    void chartIsThePictureExport_data();
    void chartIsThePictureExport();
    void chartThatCannotBeWrittenFails();
    void valuesAreTheTableOfTheMoment();
    void coincidencesAreTheListOfTheRule_data();
    void coincidencesAreTheListOfTheRule();
    void brokenLineIsToldOnStandardError();
    void refusedOutputFails();
    void linesAreBoundedByTheChartsLines_data();
    void linesAreBoundedByTheChartsLines();
    void versionAndHelp();
    void coincidencesOfOneLongRunInBoundedMemory();
    void programRunsWithoutDisplay();
    void failedWriteToStandardOutputIsTold_data();
    void failedWriteToStandardOutputIsTold();
    void closedPipeEndsTheProgramBySigpipe_data();
    void closedPipeEndsTheProgramBySigpipe();
    void personOptionsAreRead_data();
    void personOptionsAreRead();
    void badPersonsAreRefused_data();
    void badPersonsAreRefused();
    void onePersonOfTheBookIsThePersonTypedIn_data();
    void onePersonOfTheBookIsThePersonTypedIn();
    void valuesOfSeveralPersonsAreGroupedByPerson();
    void chartShowsTheComparison();
    void severalPersonsBeyondMemoryAreRefused();
    void pointsOfSeveralPersonsExportWithTheirNames();
    void speaksTheShownLanguage_data();
    void speaksTheShownLanguage();
};

// The column commandLine is true where the arguments are to be handled without a window. That
// includes words which are mistakes, so that a slip of typing ends in a message on standard error
// and not in a window.
void TestCommandLine::firstArgumentDecides_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("no arguments") << QStringList() << false;
    // The window and the commands share the option --person; standing first, with no command
    // before it, it belongs to the window.
    QTest::newRow("the window's own option") << Args("--person Иванов") << false;
    QTest::newRow("points") << Args(PointsArgs) << true;
    QTest::newRow("values") << Args("values") << true;
    QTest::newRow("chart") << Args("chart --output x.png") << true;
    QTest::newRow("coincidences") << Args("coincidences") << true;
    QTest::newRow("help") << Args("--help") << true;
    QTest::newRow("version") << Args("--version") << true;
    QTest::newRow("version, short") << Args("-V") << true;
    // Only the first argument is looked at: "points" in third place does not turn the window's
    // start into a command.
    QTest::newRow("the window's working directory, a command not first") << Args("--workdir /tmp points") << false;
    QTest::newRow("the window's working directory joined") << Args("--workdir=/tmp") << false;
    QTest::newRow("the desktop start") << Args("--desktop") << false;
    QTest::newRow("the person joined") << Args("--person=Иванов") << false;
    // An option with a single dash is left for Qt to read, whereas -V, also with one dash, is
    // claimed by the command line.
    QTest::newRow("Qt's own option") << Args("-platform offscreen") << false;
    QTest::newRow("letter case counts: an error, not the window") << Args("Points") << true;
    QTest::newRow("a word that is no command") << Args("help") << true;
    QTest::newRow("a command misspelt") << Args("point --birth 2000-1-1") << true;
    QTest::newRow("an unknown option") << Args("--colour red") << true;
}

void TestCommandLine::firstArgumentDecides()
{
    QFETCH(QStringList, args);
    QFETCH(bool, commandLine);
    QCOMPARE(IsCommandLine(args), commandLine);
}

// The column given separates a missing --workdir from one without its directory. Both leave dir
// empty, so the path alone could not tell them apart.
void TestCommandLine::windowWorkDir_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("dir");
    QTest::newRow("none") << Args("--person Иванов") << false << QString();
    QTest::newRow("first") << Args("--workdir /tmp/a") << true << QStringLiteral("/tmp/a");
    QTest::newRow("joined, after the person")
        << Args("--person Иванов --workdir=/tmp/b") << true << QStringLiteral("/tmp/b");
    // The option counts as given although nothing follows it, which lets the caller complain
    // rather than quietly use the current directory.
    QTest::newRow("without its directory") << Args("--desktop --workdir") << true << QString();
}

void TestCommandLine::windowWorkDir()
{
    QFETCH(QStringList, args);
    QFETCH(bool, given);
    QFETCH(QString, dir);
    const auto found = WindowWorkDir(args);
    // Presence is compared first; value_or then turns an absent result into the empty string that
    // the "none" row expects.
    QCOMPARE(found.has_value(), given);
    QCOMPARE(found.value_or(QString()), dir);
}

// The window started elsewhere opens the person of the working directory's book, which notes her there.
void TestCommandLine::windowWorksInItsWorkdir()
{
    // Three directories keep the effects apart: work holds the data and the book, started is the
    // process's current directory, and config takes whatever goes into the user's configuration.
    TempWorkDir work;
    work.CopyDeliveredData();
    const QByteArray book = "[Person1]\r\nName=Анна Белова\r\nYear=2001\r\nMonth=12\r\nDay=31\r\nHour=23\r\n"
                            "Min=59\r\nSec=59\r\nPol=1\r\n";
    work.Write(QStringLiteral("persons.ini"), book);
    TempWorkDir started;
    TempWorkDir config;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Nobody is there to close the window, so the program is asked through this variable to close
    // after starting; the wait below turns a window that stays open into a failure.
    env.insert(QStringLiteral("KELVORA_CLOSE_AFTER_START"), QStringLiteral("1"));
    // Points the user's configuration directory at a scratch one, so that the test neither reads
    // nor changes the settings of whoever runs it.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.Path());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(started.Path());
    process.start(QStringLiteral(KELVORA_BINARY),
        {QStringLiteral("--workdir"), work.Path(), QStringLiteral("--person"), QStringLiteral("Анна Белова")});
    // A window that did not find her would wait on its message box.
    if (!process.waitForFinished(30000)) {
        // QFAIL returns from the test, so the child is ended and waited for first; otherwise it
        // would still be running when the directories are removed.
        process.kill();
        process.waitForFinished();
        QFAIL("the window did not close by itself");
    }
    QCOMPARE(process.exitCode(), 0);
    // The book was written without a Recent1 entry, so finding it means that the program both read
    // the person from this directory and wrote back to it. The second argument prints the file if
    // the check fails.
    QVERIFY2(work.Read(QStringLiteral("persons.ini")).contains("Recent1=1"), work.Read(QStringLiteral("persons.ini")));
    // Nothing may land in the directory the program was started from, which would happen if some
    // path were still resolved against it.
    QVERIFY(QDir(started.Path()).isEmpty());
}

// Each row pairs an argument list with the complete request expected from it. A request object is
// copied into its row when streamed, so the code may go on changing it for the rows that follow.
void TestCommandLine::goodArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<TCliRequest>("expected");

    // The last argument is the sex as the request stores it: 0 for "--sex m" and 1 for "--sex f".
    TCliRequest points = Request(TCliCommand::Points, DateTime(1990, 3, 15, 8, 30, 0), 0);
    points.From = Date(2024, 1, 1);
    points.To = Date(2024, 3, 1);
    QTest::newRow("points") << Args(PointsArgs) << points;

    // The year begins with a minus sign and is passed both as a separate argument (--birth
    // -500-3-1) and joined (--from=-6001-1-1). Neither may be mistaken for an option.
    TCliRequest ancient = Request(TCliCommand::Points, Date(-500, 3, 1), 1);
    ancient.From = Date(-6001, 1, 1);
    // 3777 is the highest year accepted and -6001 the lowest. Day 31 of February passes as well,
    // since a day is checked against 1 to 31 and not against the length of its month.
    ancient.To = Date(3777, 2, 31);
    ancient.Notes = true;
    ancient.Format = TCliFormat::Ics;
    QTest::newRow("negative years, no time, the year bounds, day 31 of February")
        << Args("points --notes --birth -500-3-1 --sex f --from=-6001-1-1 --to 3777-2-31 --format ics") << ancient;

    // "03" has to mean 3 and "+2024" 2024. The list is built by hand because Args would cut the
    // directory "/tmp/a b" in two.
    TCliRequest zeros = Request(TCliCommand::Values, DateTime(1990, 3, 5, 8, 5, 9), 0);
    zeros.At = DateTime(2024, 12, 31, 23, 59, 59);
    zeros.Format = TCliFormat::Csv;
    zeros.WorkDir = QStringLiteral("/tmp/a b");
    QTest::newRow("leading zeros, a work directory with a blank") << QStringList{QStringLiteral("values"),
        QStringLiteral("--birth=1990-03-05T08:05:09"), QStringLiteral("--sex"), QStringLiteral("m"),
        QStringLiteral("--at"), QStringLiteral("+2024-12-31T23:59:59"), QStringLiteral("--format"),
        QStringLiteral("csv"), QStringLiteral("--workdir"), QStringLiteral("/tmp/a b")}
                                                                  << zeros;

    // Position, size and scale are left out, so AtStart and Scale stay unset in the request and
    // are settled later from the settings. The upper-case ending .PNG is accepted as well.
    TCliRequest chart = Request(TCliCommand::Chart, DateTime(1961, 4, 12, 9, 7, 0), 1);
    chart.Date = Date(2024, 6, 1);
    chart.Output = QStringLiteral("out/chart.PNG");
    QTest::newRow("chart, defaults") << Args(
        "chart --birth 1961-4-12T9:7:0 --sex f --date 2024-6-1 --output out/chart.PNG")
                                     << chart;
    // From here the same object is altered step by step: later rows inherit the middle position
    // and the scale, so moving a row changes what it expects.
    chart.AtStart = false;
    // 50 is the least width and 20000 the greatest height accepted. Together they make 1,000,000
    // points, far below the limit on the whole picture.
    chart.Size = QSize(50, 20000);
    // The largest 32-bit number is a valid scale: the option has a lower bound of 1, and its upper
    // end is what an int can hold.
    chart.Scale = 2147483647;
    chart.Output = QStringLiteral("c.svg");
    QTest::newRow("chart, every option") << Args(
        "chart --birth 1961-4-12T9:7:0 --sex f --date 2024-6-1 --position middle --size 50x20000 "
        "--scale 2147483647 --output c.svg")
                                         << chart;
    // 10000 x 10000 is exactly 100,000,000 points and still allowed; the table of bad arguments
    // holds the row with one more column.
    chart.Size = QSize(10000, 10000);
    QTest::newRow("chart, the pixel limit exactly") << Args(
        "chart --birth 1961-4-12T9:7:0 --sex f --date 2024-6-1 --position middle --size 10000x10000 "
        "--scale 2147483647 --output c.svg") << chart;

    chart.Bands = true;
    chart.Rule = {6, 2};
    chart.Kinds = KindBit(TPointKind::Max) | KindBit(TPointKind::Min);
    QTest::newRow("chart with bands") << Args(
        "chart --birth 1961-4-12T9:7:0 --sex f --date 2024-6-1 --position middle --size 10000x10000 "
        "--scale 2147483647 --output c.svg --coincidences --lines 2 --window 6 --kinds max,min")
                                      << chart;
    // Back to the defaults, because --coincidences by itself must switch the bands on without
    // touching rule or kinds.
    chart.Rule = {};
    chart.Kinds = AllKinds;
    QTest::newRow("chart with bands of the default rule")
        << Args("chart --birth 1961-4-12T9:7:0 --sex f --date 2024-6-1 --position middle --size 10000x10000 "
                "--scale 2147483647 --coincidences --output c.svg")
        << chart;

    TCliRequest together = Request(TCliCommand::Coincidences, Date(2000, 1, 1), 0);
    together.From = Date(2024, 1, 1);
    together.To = Date(2025, 1, 1);
    together.Rule.MinLines = 4;
    // 240 hours is the upper bound of --window; 241 is refused in the table of bad arguments.
    together.Rule.WindowHours = 240;
    // The kinds are typed as "начало,МАКС.,1/32": letter case does not count, and the order of the
    // list does not matter because the kinds are combined as bits.
    together.Kinds = KindBit(TPointKind::Start) | KindBit(TPointKind::Max) | KindBit(TPointKind::ThirtySecond);
    QTest::newRow("coincidences") << Args(
        "coincidences --birth 2000-1-1 --sex m --from 2024-1-1 --to 2025-1-1 --lines 4 --window 240 "
        "--kinds начало,МАКС.,1/32")
                                  << together;

    TCliRequest oneDay = Request(TCliCommand::Points, Date(2000, 1, 1), 0);
    // An interval may be empty: from equal to to is accepted, and only a from later than to is an
    // error.
    oneDay.From = oneDay.To = Date(2024, 1, 1);
    QTest::newRow("an empty interval: from at to")
        << Args("points --birth 2000-1-1 --sex m --from 2024-1-1 --to 2024-1-1") << oneDay;
    // In 2024 February has 29 days, so day 30 runs on to 1 March and day 31 to 2 March. From and
    // to are then the same day, which is allowed; with --to 2024-3-1 the same start is refused.
    TCliRequest runOn = Request(TCliCommand::Points, Date(2000, 1, 1), 0);
    runOn.From = Date(2024, 2, 31);
    runOn.To = Date(2024, 3, 2);
    QTest::newRow("from a day that runs on into the next month")
        << Args("points --birth 2000-1-1 --sex m --from 2024-2-31 --to 2024-3-2") << runOn;

    // A default request stands for help, which is why no command has to be set here.
    QTest::newRow("help") << Args("--help") << TCliRequest();
    // "--sex x" would be refused by itself, but --help anywhere after the command wins over such
    // errors.
    QTest::newRow("help after a command, bad arguments or not") << Args("points --sex x --help") << TCliRequest();
    TCliRequest version;
    version.Command = TCliCommand::Version;
    QTest::newRow("version") << Args("--version") << version;
    QTest::newRow("version, short") << Args("-V") << version;
}

void TestCommandLine::goodArguments()
{
    QFETCH(QStringList, args);
    QFETCH(TCliRequest, expected);
    const TCliParse parsed = ParseCommandLine(args);
    // Stops here with the parser's own message when a good row is refused; the dereference two
    // lines down relies on that.
    QVERIFY2(parsed.Request, qPrintable(parsed.Error));
    QCOMPARE(parsed.Error, QString());
    // Comparing texts rather than objects makes a failure print both requests, with the differing
    // field readable in them.
    QCOMPARE(Describe(*parsed.Request), Describe(expected));
}

// The column parts lists fragments that the message has to contain: the argument at fault, the
// value as typed and the form expected. The rest of the wording stays free to change.
void TestCommandLine::badArgumentsNameTheArgumentAndItsForm_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("parts");
    // Three beginnings for the rows: p lacks --birth, c lacks --output and k is complete. A row
    // adds what it tests, and "birth missing" and "output missing" use the beginning as it is.
    const QString p = QStringLiteral("points --sex m --from 2024-1-1 --to 2024-2-1 ");
    const QString c = QStringLiteral("chart --birth 2000-1-1 --sex m --date 2024-1-1 ");
    const QString k = QStringLiteral("coincidences --birth 2000-1-1 --sex m --from 2024-1-1 --to 2024-2-1 ");
    // Takes a QString where Args takes a char pointer, because the rows join their text from the
    // beginnings above.
    const auto row = [](const char* name, const QString& args, QStringList parts) {
        QTest::newRow(name) << args.split(u' ', Qt::SkipEmptyParts) << parts;
    };
    // The form quoted for a birth, where the time is optional. Dates of an interval are quoted
    // with the shorter form below, as they take no time.
    const QString moment = QStringLiteral("год-месяц-день[Tчас:минуты:секунды]");
    const QString date = QStringLiteral("ожидается год-месяц-день, например");
    // A wrong first argument is answered with the list of commands, so all four names have to
    // appear in the message.
    const QStringList commands{"points", "values", "chart", "coincidences"};
    row("unknown command", QStringLiteral("pionts"), QStringList{"неизвестная команда «pionts»"} + commands);
    row("a word that is no command", QStringLiteral("help"), QStringList{"неизвестная команда «help»"} + commands);
    row("a command misspelt, arguments after it", QStringLiteral("point --birth 2000-1-1"),
        QStringList{"неизвестная команда «point»"} + commands);
    row("an unknown option first", QStringLiteral("--colour red"),
        QStringList{"неизвестный аргумент «--colour»"} + commands);
    row("birth missing", p, {"не задан аргумент --birth", moment});
    row("month 13", p + "--birth 1990-13-1", {"--birth «1990-13-1»", "месяц 13 вне пределов от 1 до 12", moment});
    row("year below", p + "--birth -6002-1-1", {"--birth", "год -6002 вне пределов от -6001 до 3777"});
    row("year above", p + "--birth 3778-1-1", {"--birth", "год 3778 вне пределов"});
    // 99999999999 does not fit into 32 bits. The message must repeat it as typed and give the
    // usual bounds, not a wrapped or cut-off number.
    row("year beyond any number", p + "--birth 99999999999-1-1",
        {"--birth", "год 99999999999 вне пределов от -6001 до 3777"});
    row("hour beyond any number", p + "--birth 2000-1-1T99999999999:0:0",
        {"--birth", "час 99999999999 вне пределов от 0 до 23"});
    // A size too large to be read as a number is told in words instead of by its bounds, unlike
    // the year and the hour above.
    row("size beyond any number", c + "--output a.png --size 99999999999x800",
        {"--size", "ширина слишком большое число"});
    row("day 32", p + "--birth 2000-1-32", {"--birth", "день 32 вне пределов от 1 до 31"});
    row("day 0", p + "--birth 2000-1-0", {"--birth", "день 0"});
    row("hour 24", p + "--birth 2000-1-1T24:0:0", {"--birth", "час 24 вне пределов от 0 до 23"});
    row("second 60", p + "--birth 2000-1-1T0:0:60", {"--birth", "секунды 60"});
    row("two fields", p + "--birth 2000-1", {"--birth «2000-1»", "три числа через «-»"});
    row("two clock fields", p + "--birth 2000-1-1T8:30", {"--birth", "три числа через «:»"});
    row("letters", p + "--birth 2000-янв-1", {"--birth", "месяц «янв» — не целое число"});
    // The birth takes a time and the interval's dates do not, although both are typed in the same
    // way.
    row("time in an interval date", "points --birth 2000-1-1 --sex m --from 2024-1-1T0:0:0 --to 2024-2-1",
        {"--from", "время здесь не задаётся", date});
    row("bad end date", "points --birth 2000-1-1 --sex m --from 2024-1-1 --to 2024-2-30x",
        {"--to «2024-2-30x»", "день «30x»", date});
    row("sex", "points --birth 2000-1-1 --sex ж --from 2024-1-1 --to 2024-2-1",
        {"--sex «ж»", "m (мужской) или f (женский)"});
    row("format of points", p + "--birth 2000-1-1 --format pdf", {"--format «pdf»", "text, csv или ics"});
    // ics is a format of points, so the same option with the same value is right for one command
    // and wrong for another.
    row("iCalendar for values", "values --birth 2000-1-1 --sex m --at 2024-1-1 --format ics", {"--format «ics»"});
    row("another command's argument", p + "--birth 2000-1-1 --at 2024-1-1", {"аргумент --at не относится"});
    row("unknown argument", p + "--birth 2000-1-1 --colour red", {"неизвестный аргумент «--colour»"});
    row("a stray word", p + "--birth 2000-1-1 extra", {"неизвестный аргумент «extra»"});
    // p already holds --sex m; a second one is refused even though its value is good, rather than
    // letting the last one win.
    row("given twice", p + "--birth 2000-1-1 --sex f", {"аргумент --sex задан дважды"});
    row("value missing at the end", "points --birth 2000-1-1 --sex m --from 2024-1-1 --to",
        {"у аргумента --to нет значения", date});
    row("a flag with a value", p + "--birth 2000-1-1 --notes=1", {"аргумент --notes не принимает значения"});
    row("empty work directory", p + "--birth 2000-1-1 --workdir=", {"--workdir", "пустой путь"});
    row("output missing", c, {"не задан аргумент --output", "ФАЙЛ.png, ФАЙЛ.svg или ФАЙЛ.pdf"});
    row("output of another kind", c + "--output chart.jpg",
        {"--output «chart.jpg»", "ФАЙЛ.png, ФАЙЛ.svg или ФАЙЛ.pdf"});
    // The ending alone does not make an output name: ".png" has nothing before it.
    row("output without a name", c + "--output .png", {"--output «.png»"});
    row("size too narrow", c + "--output a.png --size 49x800",
        {"--size «49x800»", "ширина 49 вне пределов от 50 до 20000"});
    row("size too high", c + "--output a.png --size 800x20001", {"--size", "высота 20001"});
    row("size form", c + "--output a.png --size 800*600", {"--size", "ШИРИНАxВЫСОТА"});
    row("scale 0", c + "--output a.png --scale 0", {"--scale «0»", "0 меньше 1", "не меньше 1"});
    row("scale beyond any number", c + "--output a.png --scale 99999999999",
        {"--scale «99999999999»", "слишком большое число", "не меньше 1"});
    // Width and height each stay within 50 to 20000, yet 20000 x 20000 makes 400,000,000 points.
    // The product therefore needs a check of its own.
    row("size over the pixel limit", c + "--output a.png --size 20000x20000",
        {"--size «20000x20000»", "400000000 точек", "не больше 100000000"});
    // 10001 x 10000 is 100,010,000 points, one column of 10,000 above the limit that the good
    // arguments reach exactly.
    row("size one pixel over the limit", c + "--output a.png --size 10001x10000", {"--size «10001x10000»"});
    row("from after to", "points --birth 2000-1-1 --sex m --from 2024-2-1 --to 2024-1-1",
        {"--from «2024-2-1» позже --to «2024-1-1»"});
    // 31 February 2024 is 2 March, one day after --to. The comparison has to use the real days,
    // because comparing month by month would find February before March.
    row("from after to by a day run on", "points --birth 2000-1-1 --sex m --from 2024-2-31 --to 2024-3-1",
        {"--from «2024-2-31» позже --to «2024-3-1»"});
    row("coincidences from after to", "coincidences --birth 2000-1-1 --sex m --from 2025-1-1 --to 2024-1-1",
        {"coincidences: --from «2025-1-1» позже --to «2024-1-1»"});
    row("scale not a number", c + "--output a.png --scale 5x", {"--scale «5x»", "не целое число"});
    row("position", c + "--output a.png --position end", {"--position «end»", "start", "middle"});
    row("window 0 hours", k + "--window 0", {"--window «0»", "от 1 до 240"});
    row("window 241 hours", k + "--window 241", {"--window", "241 вне пределов"});
    row("lines not a number", k + "--lines два", {"--lines «два»", "не целое число", "от 2 до числа линий"});
    for (const char* option : {"--lines 2", "--window 12", "--kinds max"})
        row(option, c + "--output a.png " + option,
            {QStringLiteral("аргумент %1 задаёт полосы совпадений").arg(QString::fromUtf8(option).section(u' ', 0, 0)),
                "вместе с --coincidences"});
    row("chart's window 0 hours", c + "--output a.png --coincidences --window 0", {"--window «0»", "от 1 до 240"});
    row("bands of a coincidence list", k + "--coincidences", {"аргумент --coincidences не относится"});
    // One good kind before the bad one does not save the list, and the message names the bad part
    // as well as the whole value.
    row("unknown kind", k + "--kinds начало,пик",
        {"--kinds «начало,пик»: неизвестный вид точек: «пик». Допустимы: начало, макс.", "через запятую"});
}

void TestCommandLine::badArgumentsNameTheArgumentAndItsForm()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, parts);
    const TCliParse parsed = ParseCommandLine(args);
    // A refused command line gives no request at all, so a caller cannot go on with a half-filled
    // one.
    QVERIFY(!parsed.Request);
    // The beginning names the program and the end points to the help. Both are checked here for
    // every row, so the rows need not repeat them.
    QVERIFY2(parsed.Error.startsWith(QStringLiteral("kelvora: ")), qPrintable(parsed.Error));
    QVERIFY(parsed.Error.endsWith(QStringLiteral("\nСправка: kelvora --help\n")));
    for (const QString& part : parts)
        QVERIFY2(parsed.Error.contains(part), qPrintable(parsed.Error + QStringLiteral(" lacks ") + part));
    // The largest 32-bit number is no bound anyone meant.
    QVERIFY2(!parsed.Error.contains(QStringLiteral("2147483647")), qPrintable(parsed.Error));
}

// The rows span commands that read notes, commands that fail while parsing, and one that fails
// only after the data has been read.
void TestCommandLine::runsLeaveTheWorkingDirectoryAlone_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("status");
    QTest::newRow("points") << QString::fromUtf8(PointsArgs) << CliOk;
    QTest::newRow("points with notes") << QString::fromUtf8(PointsArgs) + QStringLiteral(" --notes") << CliOk;
    QTest::newRow("bad arguments") << QStringLiteral("points --birth 1990-13-1 --sex m --from 2024-1-1 --to 2024-2-1")
                                   << CliBadArguments;
    QTest::newRow("values") << QStringLiteral(
        "values --birth 1990-3-15T8:30:0 --sex f --at 2024-12-24T23:0:0 --format csv")
                            << CliOk;
    QTest::newRow("coincidences") << QStringLiteral(
        "coincidences --birth 1990-3-15 --sex m --from 2024-1-1 --to 2025-1-1 --notes")
                                  << CliOk;
    // The parser cannot refuse this number, because the bound depends on the lines in the working
    // directory. The run therefore gets as far as reading the files before it fails.
    QTest::newRow("too many lines for the chart")
        << QStringLiteral("coincidences --birth 1990-3-15 --sex m --from 2024-1-1 --to 2025-1-1 --lines 20")
        << CliBadArguments;
    QTest::newRow("help") << QStringLiteral("--help") << CliOk;
}

void TestCommandLine::runsLeaveTheWorkingDirectoryAlone()
{
    QFETCH(QString, args);
    QFETCH(int, status);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Notes in the old single-byte encoding, with lone line ends: files a writer would convert.
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=1\r\n\xcc\xe0\xf0\xf1\n"));
    // Taken after the test's own writes and right before the run, so that a difference can come
    // from the run alone.
    const auto before = Snapshot(dir.Path());
    const CliRun run = RunCommandLineIn(dir.Path(), args.split(u' '));
    QCOMPARE(run.Status, status);
    QVERIFY(Snapshot(dir.Path()) == before);
    // The complaint about bad arguments belongs on standard error; a script that collects standard
    // output must receive nothing.
    if (status == CliBadArguments)
        QCOMPARE(run.Out, QString());
}

void TestCommandLine::pointsListTheIntervalOfThePerson()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // The number behind the equals sign tells how many lines of note text follow, two in this
    // file.
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=2\r\nЛуна в зените\r\nвторая строка\r\n"));
    const CliRun plain = RunCommandLineIn(dir.Path(), Args(PointsArgs));
    QCOMPARE(plain.Status, CliOk);
    QCOMPARE(plain.Err, QString());
    const QStringList rows = plain.Out.split(u'\n');
    // Each entry, then an empty row; the text ends with a line end.
    QVERIFY(rows.size() > 50);
    QCOMPARE(rows.back(), QString());
    // split leaves an empty element behind the final line end, so the empty row closing the last
    // entry is the one before it.
    QVERIFY(rows.last(2).front().isEmpty());
    QVERIFY(!rows.contains(QStringLiteral("Луна в зените")));
    // An entry and its empty row make two elements, and the final line end adds one. Thirty
    // entries give 61, and 61 / 2 is 30 in whole numbers. The filter therefore has to match every
    // entry and nothing else.
    QVERIFY(
        rows.filter(QRegularExpression(QStringLiteral("^\\d\\d\\.0[12]\\.2024  \\d\\d:\\d\\d:\\d\\d  .+  $"))).size()
        == rows.size() / 2);

    const CliRun noted = RunCommandLineIn(dir.Path(), Args(PointsArgs) << QStringLiteral("--notes"));
    QCOMPARE(noted.Status, CliOk);
    // The male Moon's maximum (line 7, kind 3) comes twice in the interval.
    const QStringList notedRows = noted.Out.split(u'\n');
    // An index above 0 is required because the row before the note, the entry it belongs to, is
    // read next.
    const qsizetype at = notedRows.indexOf(QStringLiteral("Луна в зените"));
    QVERIFY(at > 0);
    QVERIFY(notedRows[at - 1].contains(QStringLiteral("  Луна (муж) макс.  ")));
    // Both note lines follow the entry directly, and the empty row comes after them, so an entry
    // with its note remains one block.
    QCOMPARE(notedRows[at + 1], QStringLiteral("вторая строка"));
    QCOMPARE(notedRows[at + 2], QString());
    QCOMPARE(notedRows.count(QStringLiteral("Луна в зените")), 2);
    // Two maxima with a note of two lines each add four rows; the rest of the list is as long as
    // without notes.
    QCOMPARE(notedRows.size(), rows.size() + 4);

    // The same man, the same interval, started elsewhere with --workdir.
    TempWorkDir elsewhere;
    // The directory it runs in holds no data, so equal output can only come from the one named by
    // --workdir.
    QCOMPARE(RunCommandLineIn(elsewhere.Path(), Args(PointsArgs) << QStringLiteral("--workdir") << dir.Path()).Out,
        plain.Out);
    // A woman's inverted lines swap the names of maxima and minima.
    const CliRun woman =
        RunCommandLineIn(dir.Path(), Args("points --birth 1990-3-15T8:30:0 --sex f --from 2024-1-1 --to 2024-3-1"));
    // The same points at the same times, hence texts of equal length, but with different wording.
    QCOMPARE(woman.Out.size(), plain.Out.size());
    QVERIFY(woman.Out != plain.Out);
}

void TestCommandLine::pointsExportAsTheListExports_data()
{
    QTest::addColumn<QString>("format");
    // The enumeration travels as an int, which Qt Test can store without registering a type, and
    // is cast back at the export.
    QTest::addColumn<int>("listFormat");
    QTest::addColumn<bool>("notes");
    QTest::newRow("CSV") << QStringLiteral("csv") << int(TListFormat::Csv) << false;
    QTest::newRow("CSV with notes") << QStringLiteral("csv") << int(TListFormat::Csv) << true;
    QTest::newRow("iCalendar with notes") << QStringLiteral("ics") << int(TListFormat::ICalendar) << true;
}

// The same bytes as the list window's export of the same list, but for the calendar's time stamps.
void TestCommandLine::pointsExportAsTheListExports()
{
    QFETCH(QString, format);
    QFETCH(int, listFormat);
    QFETCH(bool, notes);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // The note holds a comma and quotation marks on purpose, since these are the characters a CSV
    // field has to quote.
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=2\r\nЛуна в зените, \"высоко\"\r\nвторая\r\n"));
    QStringList args = Args(PointsArgs) << QStringLiteral("--format") << format;
    if (notes)
        args << QStringLiteral("--notes");
    const CliRun run = RunCommandLineIn(dir.Path(), args);
    QCOMPARE(run.Status, CliOk);
    QCOMPARE(run.Err, QString());

    // Born at the same moment and with the same sex as in PointsArgs; if either differs, the two
    // lists no longer match.
    LoadedChart chart(dir, DateTime(1990, 3, 15, 8, 30, 0), 0);
    // The list builder works in days counted from the birth, so the calendar dates of the command
    // are turned into offsets first.
    const TDayInterval days = DayOffsetsOf(chart.Model.Person().Birth, Date(2024, 1, 1), Date(2024, 3, 1));
    const auto list = BuildKritPointList(chart.Model, chart.Model.Person(), days.S, days.E);
    QVERIFY(list);
    TempWorkDir exported;
    // The file is made in a directory of its own, apart from the data that the second run below
    // reads again.
    const QString path = exported.FilePath(QStringLiteral("list.") + format);
    QVERIFY(ExportKritPointList(
        path, static_cast<TListFormat>(listFormat), *list, notes ? &chart.Model.InfoPoints : nullptr)
                .Ok);
    // DTSTAMP records when a calendar was written, so two exports made moments apart would differ
    // in it. CSV has no such line and passes unchanged.
    static const QRegularExpression stamp(QStringLiteral("DTSTAMP:[0-9TZ]+\r\n"));
    QString expected = QString::fromUtf8(exported.Read(QStringLiteral("list.") + format));
    QString got = run.Out;
    // remove changes the string it is called on, which is why it works on copies and leaves
    // run.Out whole for the checks after it.
    QCOMPARE(got.remove(stamp), expected.remove(stamp));
    QCOMPARE(run.Out.contains(QStringLiteral("высоко")), notes);

    // Points a format cannot hold are counted on standard error; the file is still whole.
    const CliRun ancient = RunCommandLineIn(
        dir.Path(), Args("points --birth -500-3-1 --sex m --from 0-12-1 --to 1-2-1 --format") << format);
    // The interval runs from December of year 0 to February of year 1, so some of its points fit
    // iCalendar and some do not. Leaving points out is told but is not a failure.
    QCOMPARE(ancient.Status, CliOk);
    QCOMPARE(ancient.Err.contains(QStringLiteral("Точек с годом вне 1–9999")), format == u"ics");
    QCOMPARE(ancient.Out.contains(QStringLiteral("END:VCALENDAR")), format == u"ics");
    QCOMPARE(ancient.Out.contains(QStringLiteral("BEGIN:VEVENT")), format == u"ics");
    // CSV has to show the December of year 0 and iCalendar must not; the inequality checks both
    // cases in one line.
    QVERIFY(ancient.Out.contains(QStringLiteral("0000-12-")) != (format == u"ics"));
}

// An empty result has two causes, with a message for each: no points in the interval, or points
// whose years iCalendar cannot express.
void TestCommandLine::emptyListWritesNothing_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("message");
    const QString nothing =
        QStringLiteral("kelvora: В списке нет ни одной точки: записывать нечего, файл не записан.\n");
    const QString quiet = QStringLiteral("points --birth 2000-1-1 --sex m --from 2024-1-1 --to 2024-2-1");
    QTest::newRow("text") << quiet << nothing;
    QTest::newRow("CSV") << quiet + QStringLiteral(" --format csv") << nothing;
    QTest::newRow("iCalendar") << quiet + QStringLiteral(" --format ics --notes") << nothing;
    // The line has six points here, but all of them lie in years before 1, so the calendar would
    // be left without an event.
    QTest::newRow("iCalendar of years before 1")
        << QStringLiteral("points --birth -500-3-1 --sex m --from -500-3-1 --to -400-1-1 --format ics")
        << QStringLiteral("kelvora: Точек в списке: 6, и у всех год по григорианскому календарю вне 1–9999. Формат "
                          "iCalendar не может их записать: файл не записан.\n");
}

// A line of 100,000 days has no point in the month, and six in the century after the birth; a calendar without events
// is no calendar.
void TestCommandLine::emptyListWritesNothing()
{
    QFETCH(QString, args);
    QFETCH(QString, message);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Replaces the delivered settings by a single line with a very long period, so that a month
    // without a point is certain. With the usual lines this interval would hold many.
    dir.Write(QStringLiteral("kelvora.ini"),
        QStringLiteral("[Lines]\r\nMashtab=50\r\n\r\n[Line_0]\r\nName=Медленная\r\nBitMapName=default.bmp\r\n"
                       "Period=100000.0000\r\n"
                       "Color=255\r\nVisible=1\r\n")
            .toUtf8());
    const CliRun run = RunCommandLineIn(dir.Path(), QProcess::splitCommand(args));
    // Nothing to write is no error: the status stays good, standard output stays empty and the
    // explanation goes to standard error.
    QCOMPARE(run.Status, CliOk);
    QCOMPARE(run.Out, QString());
    QCOMPARE(run.Err, message);
}

// The columns after options say what these options should lead to, so that the test can rebuild
// the picture without reading them again.
void TestCommandLine::chartIsThePictureExport_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("bandLines");  // 0: no bands
    QTest::addColumn<int>("bandHours");
    // With no options the size is 1200x800, the scale 50 and the date stands at the start; a
    // change to the delivered settings may need a change here.
    QTest::newRow("defaults: the size, the scale and the position of the settings")
        << QString() << QSize(1200, 800) << 50 << true << 0 << 0;
    QTest::newRow("every option") << QStringLiteral("--size 640x480 --scale 7 --position middle --name Иванов")
                                  << QSize(640, 480) << 7 << false << 0 << 0;
    // --coincidences alone means at least 3 lines within 24 hours, the same defaults that the
    // coincidences command has.
    QTest::newRow("bands of the default rule")
        << QStringLiteral("--coincidences --scale 10") << QSize(1200, 800) << 10 << true << 3 << 24;
    QTest::newRow("bands of a rule of its own")
        << QStringLiteral("--coincidences --lines 2 --window 48 --kinds max,min,start,middle") << QSize(1200, 800) << 50
        << true << 2 << 48;
}

// The picture is the one the chart export writes for the same person, date, size and scale.
void TestCommandLine::chartIsThePictureExport()
{
    QFETCH(QString, options);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(bool, atStart);
    QFETCH(int, bandLines);
    QFETCH(int, bandHours);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // The pictures go elsewhere, because a file made in the data directory would itself change the
    // snapshot.
    TempWorkDir out;
    const auto before = Snapshot(dir.Path());
    const CliRun run = RunCommandLineIn(dir.Path(),
        Args("chart --birth 1961-4-12T9:07:00 --sex f --date 2024-6-1 --output")
            << out.FilePath(QStringLiteral("chart.png")) << options.split(u' ', Qt::SkipEmptyParts));
    QCOMPARE(run.Status, CliOk);
    QCOMPARE(run.Err, QString());
    QVERIFY(Snapshot(dir.Path()) == before);
    const QImage got(out.FilePath(QStringLiteral("chart.png")));
    QCOMPARE(got.size(), size);

    // Repeats the person of the command: 12 April 1961, 9:07, sex 1 for f, with the chart's date
    // as the current one.
    LoadedChart chart(dir, DateTime(1961, 4, 12, 9, 7, 0), 1, Date(2024, 6, 1));
    // Set a second time because LoadedChart takes AtStart from the settings and gives no title;
    // the row may ask for another position and a name.
    TInitialData person;
    person.Birth = chart.Model.Person().Birth;
    person.Current = Date(2024, 6, 1);
    person.Pol = 1;
    person.AtStart = atStart;
    // The title is part of the picture and has to match to the blank: an optional name, two
    // blanks, the date without padding, two blanks, the time with padded minutes. With a name it
    // reads "Иванов  12.4.1961  9:07:00".
    person.Title = (options.contains(QStringLiteral("Иванов")) ? QStringLiteral("Иванов") : QString())
        + QStringLiteral("  12.4.1961  9:07:00");
    chart.Model.SetInitialData(person);
    chart.Model.Person().Name = person.Title;
    chart.Model.SetMashtab(scale);
    TChartPictureSize picture;
    picture.Size = size;
    std::optional<TChartBands> bands;
    if (bandLines > 0) {
        // The empty braces leave the filter at its defaults, and the rule takes the hours before
        // the lines.
        bands = TChartBands{{}, {bandHours, bandLines}};
        if (options.contains(QStringLiteral("--kinds")))
            bands->Filter.Kinds = KindBit(TPointKind::Max) | KindBit(TPointKind::Min) | KindBit(TPointKind::Start)
                | KindBit(TPointKind::Middle);
        // Makes sure that the rule finds something in a picture of this size. Without a
        // coincidence the chart with bands would equal the plain one, and the last comparison
        // would fail for a reason that has nothing to do with drawing.
        chart.Model.SetGeometry(ComputeGeometry(size.width(), size.height(), 0));
        QVERIFY(!ChartCoincidences(chart.Model, chart.Model.Person(), bands->Filter, bands->Rule).empty());
    }
    // What ExportChart returns is empty on success, hence the negation.
    QVERIFY(!ExportChart(
        out.FilePath(QStringLiteral("export.png")), chart.Model, ChartFontOf(chart.Model), picture, bands));
    // QImage compares unequal when the pixel formats differ, so the second picture is brought to
    // the format of the first.
    QVERIFY(got == QImage(out.FilePath(QStringLiteral("export.png"))).convertToFormat(got.format()));
    // The bands are there, or not there, as asked.
    QVERIFY(!ExportChart(out.FilePath(QStringLiteral("plain.png")), chart.Model, ChartFontOf(chart.Model), picture));
    // With bands the picture has to differ from the plain one and without them it has to be the
    // same, so a run that ignored --coincidences fails here.
    QCOMPARE(got == QImage(out.FilePath(QStringLiteral("plain.png"))).convertToFormat(got.format()), bandLines == 0);

    for (const QString& kind : {QStringLiteral("svg"), QStringLiteral("pdf")}) {
        const QString path = out.FilePath(QStringLiteral("chart.") + kind);
        QCOMPARE(RunCommandLineIn(
                     dir.Path(), Args("chart --birth 1961-4-12T9:07:00 --sex f --date 2024-6-1 --output") << path)
                     .Status,
            CliOk);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the first five bytes are looked at, enough to see that the file's ending decided
        // the kind of file written.
        QVERIFY(file.read(5) == (kind == u"svg" ? QByteArray("<?xml") : QByteArray("%PDF-")));
    }
}

void TestCommandLine::chartThatCannotBeWrittenFails()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // The subdirectory "none" does not exist, and the run has to report this rather than create
    // it.
    const QString path = dir.FilePath(QStringLiteral("none/chart.png"));
    const CliRun run =
        RunCommandLineIn(dir.Path(), Args("chart --birth 2000-1-1 --sex m --date 2024-1-1 --output") << path);
    QCOMPARE(run.Status, CliFailed);
    QCOMPARE(run.Err, QStringLiteral("kelvora: Невозможно записать в %1\n").arg(path));
    // Bad arguments write no file at all, not even the output.
    const CliRun bad = RunCommandLineIn(dir.Path(),
        Args("chart --birth 2000-1-1 --sex m --date 2024-1-1 --size 10x10 --output")
            << dir.FilePath(QStringLiteral("chart.png")));
    // 10x10 lies below the least width of 50, so the run ends before the output file is opened.
    QCOMPARE(bad.Status, CliBadArguments);
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("chart.png"))));
}

void TestCommandLine::valuesAreTheTableOfTheMoment()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
    // Hidden lines have no row: here Друдж, the second section.
    const qsizetype second = ini.indexOf("[Line_1]");
    // The search starts at the second section, so the first line keeps its own entry; 9 is the
    // length of "Visible=1", and only that text is replaced.
    ini.replace(ini.indexOf("Visible=1", second), 9, "Visible=0");
    dir.Write(QStringLiteral("kelvora.ini"), ini);
    const CliRun text =
        RunCommandLineIn(dir.Path(), Args("values --birth 1990-3-15T8:30:0 --sex m --at 2024-12-24T23:00:00"));
    QCOMPARE(text.Status, CliOk);
    const QStringList rows = text.Out.split(u'\n');
    // Three rows of heading, 18 lines and the empty element behind the last line end. The
    // delivered file has 19 lines, one of which was hidden above.
    QCOMPARE(rows.size(), 3 + 18 + 1);
    QCOMPARE(rows[0], QStringLiteral("Момент: 24.12.2024 23:00:00"));
    // From 15 March 1990 to 15 March 2024 there are 34 x 365 + 9 leap days = 12,419 days, and 284
    // more to 24 December. The text groups the digits of 12703, the CSV below does not.
    QCOMPARE(rows[1], QStringLiteral("Прожито дней: 12 703"));
    QVERIFY(rows[2].startsWith(QStringLiteral("Линия")));
    QVERIFY(rows[3].startsWith(QStringLiteral("Рапитвина ")));
    QVERIFY(rows[4].startsWith(QStringLiteral("Арта ")));
    QVERIFY(!text.Out.contains(QStringLiteral("Друдж")));
    // The table the values panel shows for the same person and moment.
    LoadedChart chart(dir, DateTime(1990, 3, 15, 8, 30, 0), 0);
    // The command adds only the final line end to what the panel's own functions give.
    QCOMPARE(text.Out,
        LineValuesTextLines(ComputeLineValues(chart.Model, chart.Model.Person(), DateTime(2024, 12, 24, 23, 0, 0)))
                .join(u'\n')
            + u'\n');

    const CliRun csv = RunCommandLineIn(
        dir.Path(), Args("values --birth 1990-3-15T8:30:0 --sex m --at 2024-12-24T23:0:0 --format csv"));
    QCOMPARE(csv.Status, CliOk);
    const QStringList records = csv.Out.split(QStringLiteral("\r\n"));
    // One header, 18 lines and the empty element after the last record, since each record ends in
    // CR and LF.
    QCOMPARE(records.size(), 1 + 18 + 1);
    QVERIFY(records[1].startsWith(QStringLiteral("2024-12-24T23:00:00,12703,0,Рапитвина,")));
    QCOMPARE(records.back(), QString());

    // A second before the birth is a day before it.
    const CliRun before =
        RunCommandLineIn(dir.Path(), Args("values --birth 1990-3-15T8:30:0 --sex m --at 1990-3-15T8:29:59"));
    // Days are counted from the birth at 8:30:00 and rounded down: one second earlier is -1.
    // Rounding towards zero would give 0, the same as on the first day of life.
    QCOMPARE(before.Out.split(u'\n').value(1), QStringLiteral("Прожито дней: -1"));
}

// windowHours and lines state the rule that the options should produce, so the first row also pins
// the defaults of 24 hours and 3 lines.
void TestCommandLine::coincidencesAreTheListOfTheRule_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("windowHours");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("notes");
    QTest::newRow("defaults") << QString() << 24 << 3 << QString() << false;
    QTest::newRow("wide window, many lines, notes")
        << QStringLiteral("--window 240 --lines 6 --notes") << 240 << 6 << QString() << true;
    QTest::newRow("main kinds, two lines") << QStringLiteral("--kinds начало,макс.,середина,мин. --lines 2") << 24 << 2
                                           << QStringLiteral("начало,макс.,середина,мин.") << false;
    // All 19 lines within a single hour is a rule nothing meets here; the row covers an interval
    // without any result.
    QTest::newRow("no coincidence of all lines")
        << QStringLiteral("--lines 19 --window 1") << 1 << 19 << QString() << false;
}

// The list is the one the coincidence window shows for the same person, interval and rule.
void TestCommandLine::coincidencesAreTheListOfTheRule()
{
    QFETCH(QString, options);
    QFETCH(int, windowHours);
    QFETCH(int, lines);
    QFETCH(QString, kinds);
    QFETCH(bool, notes);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=1\r\nЛуна в зените\r\n"));
    const CliRun run = RunCommandLineIn(dir.Path(),
        Args("coincidences --birth 1990-3-15T8:30:0 --sex m --from 2024-1-1 --to 2025-1-1")
            + options.split(u' ', Qt::SkipEmptyParts));
    QCOMPARE(run.Status, CliOk);

    LoadedChart chart(dir, DateTime(1990, 3, 15, 8, 30, 0), 0);
    const TChartModel& model = chart.Model;
    const TDayInterval days = DayOffsetsOf(model.Person().Birth, Date(2024, 1, 1), Date(2025, 1, 1));
    TKritPointFilter filter;
    // Without kinds the filter keeps its default, just as a command without --kinds does.
    if (!kinds.isEmpty())
        filter.Kinds = *ParseKindList(kinds);
    const QStringList expected = CoincidenceLines(model, model.Person(), days.S, days.E, filter,
        TCoincidenceRule{windowHours, lines}, notes ? &model.InfoPoints : nullptr);
    // An empty list has to give an empty output; joining and adding the line end without this case
    // would print a lone empty line.
    QCOMPARE(run.Out, expected.isEmpty() ? QString() : expected.join(u'\n') + u'\n');
    QCOMPARE(run.Out.isEmpty(), lines == 19);
    // The line end on both sides makes sure that the note stands on a row of its own.
    QCOMPARE(run.Out.contains(QStringLiteral("\nЛуна в зените\n")), notes);
    if (!kinds.isEmpty())
        QVERIFY(!run.Out.contains(u'/'));
}

void TestCommandLine::brokenLineIsToldOnStandardError()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
    // Spoils the period of one line, the one numbered 0. The run goes on with the others and
    // reports this one.
    ini.replace("Period=1461.0000", "Period=abc");
    dir.Write(QStringLiteral("kelvora.ini"), ini);
    // Ten years, in which every line has points.
    const QStringList decade = Args("points --birth 1990-3-15T8:30:0 --sex m --from 1990-1-1 --to 2000-1-1");
    const CliRun run = RunCommandLineIn(dir.Path(), decade);
    QCOMPARE(run.Status, CliOk);
    // Compared as a whole, so a second message or a repeated one would fail the test as well.
    QCOMPARE(run.Err, QStringLiteral("kelvora: Линия под номером 0 имеет неверный период в файле описания!\n"));
    QVERIFY(!run.Out.contains(QStringLiteral("Рапитвина")));
    QVERIFY(run.Out.contains(QStringLiteral("Друдж")));
    TempWorkDir delivered;
    delivered.CopyDeliveredData();
    // The counter-check: with the delivered file the line does have points in these ten years, so
    // its absence above is the work of the broken period.
    QVERIFY(RunCommandLineIn(delivered.Path(), decade).Out.contains(QStringLiteral("Рапитвина")));

    const CliRun missing =
        RunCommandLineIn(dir.Path(), Args(PointsArgs) << QStringLiteral("--workdir") << dir.FilePath("none"));
    // A directory that does not exist is a fault in the arguments; an existing one without
    // settings, tested next, is a failure of the run. Scripts can tell the two by the status.
    QCOMPARE(missing.Status, CliBadArguments);
    QVERIFY(missing.Err.startsWith(
        QStringLiteral("kelvora: --workdir «%1»: нет такого каталога").arg(dir.FilePath("none"))));
    QCOMPARE(missing.Out, QString());

    TempWorkDir empty;
    const CliRun noSettings = RunCommandLineIn(empty.Path(), Args(PointsArgs));
    QCOMPARE(noSettings.Status, CliFailed);
    QCOMPARE(noSettings.Err, QStringLiteral("kelvora: в каталоге «%1» нет файла kelvora.ini\n").arg(empty.Path()));
    // Looking for the settings must not create them, nor anything else, in a directory that was
    // empty.
    QVERIFY(QDir(empty.Path()).isEmpty());
}

void TestCommandLine::refusedOutputFails()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // RunCommandLine takes its two streams from the caller, so a device that refuses every write
    // can stand in for standard output while the message is collected in a buffer.
    ClosedPipe closed;
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    QCOMPARE(RunCommandLine(Args(PointsArgs), dir.Path(), closed, err), CliFailed);
    QVERIFY(QString::fromUtf8(err.data()).contains(QStringLiteral("не удалось записать")));
}

// An empty ini column means the delivered settings with their 19 lines.
void TestCommandLine::linesAreBoundedByTheChartsLines_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("bounds");
    QTest::addColumn<QString>("command");
    QTest::newRow("one line") << QByteArray() << QStringLiteral("1") << QStringLiteral("1 вне пределов от 2 до 19")
                              << QStringLiteral("coincidences");
    QTest::newRow("the chart's bands, one above the chart's")
        << QByteArray() << QStringLiteral("20") << QStringLiteral("20 вне пределов от 2 до 19")
        << QStringLiteral("chart");
    QTest::newRow("one above the chart's")
        << QByteArray() << QStringLiteral("20") << QStringLiteral("20 вне пределов от 2 до 19")
        << QStringLiteral("coincidences");
    // The number does not fit into 32 bits but is still quoted as typed, with the chart's own
    // bounds beside it.
    QTest::newRow("beyond any number") << QByteArray() << QStringLiteral("99999999999")
                                       << QStringLiteral("99999999999 вне пределов от 2 до 19")
                                       << QStringLiteral("coincidences");
    QTest::newRow("negative") << QByteArray() << QStringLiteral("-3") << QStringLiteral("-3 вне пределов от 2 до 19")
                              << QStringLiteral("coincidences");
    // The sections are numbered 19 to 21, but the bound told is 3: what counts is how many lines
    // there are, not the numbers they carry.
    const QByteArray three = "[Lines]\nMashtab=50\n"
                             "[Line_19]\nName=A\nBitMapName=default.bmp\nPeriod=100\nColor=255\n"
                             "[Line_20]\nName=B\nBitMapName=default.bmp\nPeriod=50\nColor=255\n"
                             "[Line_21]\nName=C\nBitMapName=default.bmp\nPeriod=30\nColor=255\n";
    QTest::newRow("the file's three lines")
        << three << QStringLiteral("4") << QStringLiteral("4 вне пределов от 2 до 3") << QStringLiteral("coincidences");
}

// Only the chart knows how many lines a coincidence may need: the bound told is the file's.
void TestCommandLine::linesAreBoundedByTheChartsLines()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, lines);
    QFETCH(QString, bounds);
    QFETCH(QString, command);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    if (!ini.isEmpty())
        dir.Write(QStringLiteral("kelvora.ini"), ini);
    // Both commands take --lines with the same bounds, and the argument lists end in --lines so
    // that the row's value can follow, even one like "-3" that begins with a dash.
    const bool chart = command == u"chart";
    const CliRun run = RunCommandLineIn(dir.Path(),
        (chart ? Args("chart --birth 1990-3-15 --sex m --date 2024-1-1 --output x.png --coincidences --lines")
               : Args("coincidences --birth 1990-3-15 --sex m --from 2024-1-1 --to 2025-1-1 --lines"))
            << lines);
    QCOMPARE(run.Status, CliBadArguments);
    QCOMPARE(run.Out, QString());
    // The bound is known only after the data has been read, and even then no picture may have been
    // started.
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("x.png"))));
    QVERIFY2(run.Err.startsWith(
                 QStringLiteral("kelvora: %1: --lines «%2»: ").arg(chart ? u"chart" : u"coincidences", lines)),
        qPrintable(run.Err));
    QVERIFY2(run.Err.contains(bounds), qPrintable(run.Err));
    // The largest int would be the natural upper bound inside the parser; it must not reach the
    // reader, who can do nothing with it.
    QVERIFY2(!run.Err.contains(QStringLiteral("2147483647")), qPrintable(run.Err));
    QVERIFY(run.Err.endsWith(QStringLiteral("\nСправка: kelvora --help\n")));
}

void TestCommandLine::versionAndHelp()
{
    for (const char* option : {"--version", "-V"}) {
        // Runs in the general temporary directory, without copying any data there: the version
        // must not depend on a working directory with settings.
        const CliRun run = RunCommandLineIn(QDir::tempPath(), Args(option));
        QCOMPARE(run.Status, CliOk);
        QCOMPARE(run.Err, QString());
        QVERIFY2(QRegularExpression(QStringLiteral("^kelvora \\d+(\\.\\d+)+\n$")).match(run.Out).hasMatch(),
            qPrintable(run.Out));
    }
    // Every option of every command and of the window, each named where the usage says what it does.
    const QString usage = CommandLineUsage();
    // The pattern wants the option at the start of a usage line, after blanks and possibly after
    // "kelvora " or a long form and a comma. "--version, -V" therefore serves both spellings,
    // while an option mentioned in the middle of a sentence does not count.
    for (const char* option : {"--workdir", "--birth", "--sex", "--from", "--to", "--notes", "--format", "--at",
             "--date", "--position", "--size", "--scale", "--output", "--name", "--coincidences", "--lines", "--window",
             "--kinds", "--person", "--desktop", "--help", "-h", "--version", "-V"})
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("(^|\\n)  *(kelvora )?(--[a-z]+, )?%1[ ,\\n]").arg(QRegularExpression::escape(option)))
                .match(usage)
                .hasMatch(),
            option);
    // Every kind's token and Latin word, in the filter's order, as a user types them.
    QVERIFY(usage.contains(QStringLiteral(
        "СПИСОК  виды точек через запятую: начало,макс.,середина,мин.,1/8,1/16,1/32 (по умолчанию все);\n"
        "        вместо первых четырёх можно писать start,max,middle,min\n")));
}

// A run that chains the whole interval: memory stays that of a few entries, not of the run.
void TestCommandLine::coincidencesOfOneLongRunInBoundedMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed memory and counts none of it here");
#endif
    TempWorkDir dir;
    dir.CopyDeliveredData();
    QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
    // Switches on the finer points of the lines, which makes the run longer and leaves fewer
    // pauses that could break it in two.
    ini.replace("flDopLine_8=0", "flDopLine_8=1");
    ini.replace("flDopLine_16=0", "flDopLine_16=1");
    ini.replace("flDopLine_32=0", "flDopLine_32=1");
    dir.Write(QStringLiteral("kelvora.ini"), ini);
    // A thousand years with the loosest rule: two lines within 240 hours keep joining one entry to
    // the next, so that the whole interval becomes a single coincidence.
    const QStringList args = Args("coincidences --birth 1990-3-15 --sex m --from 1000-1-1 --to 2000-1-1 --lines 2 "
                                  "--window 240 --notes");
    LoadedChart chart(dir, Date(1990, 3, 15), 0);
    const TDayInterval days = DayOffsetsOf(chart.Model.Person().Birth, Date(1000, 1, 1), Date(2000, 1, 1));
    // Counted without building the list, to know how many lines the output must have. More than
    // half a million entries make the memory check meaningful: at 16 MB, even 34 bytes kept for
    // each of 500,000 entries would be too much.
    const qint64 entries = CountKritPointList(chart.Model, chart.Model.Person(), days.S, days.E);
    QVERIFY2(entries > 500'000, qPrintable(QString::number(entries)));

    HeapWatch out;
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    // Measured after the chart and the buffers exist, so that the peak minus this value is what
    // the run itself adds.
    const size_t before = HeapWatch::InUse();
    QCOMPARE(RunCommandLine(args, dir.Path(), out, err), CliOk);
    QCOMPARE(QString::fromUtf8(err.data()), QString());
    // One coincidence: its header, every entry, the empty line.
    QCOMPARE(out.Lines, entries + 2);
    QVERIFY(out.Start.startsWith("Совпадение: "));
    // 16 MB leaves room for the chart that the command loads for itself and for its working
    // buffers, but not for a list of the whole run.
    QVERIFY2(out.Peak < before + 16 * 1024 * 1024,
        qPrintable(QStringLiteral("%1 MB more").arg((out.Peak - before) / (1024 * 1024))));
}

void TestCommandLine::programRunsWithoutDisplay()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Started in another directory, the working directory given by --workdir.
    TempWorkDir started;
    const auto before = Snapshot(dir.Path());
    // Runs the real program and returns the same structure as the in-process helper, so that the
    // checks look alike.
    const auto run = [&started](const QStringList& args) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three variables go: the first two would offer a display, and the third could name a
        // platform that hides the program's own choice of one without a display.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(started.Path());
        process.start(QStringLiteral(KELVORA_BINARY), args);
        process.waitForFinished(60000);
        // A crash or a run cut short gives -1 rather than whatever exitCode holds, so it cannot
        // pass for one of the expected statuses.
        return CliRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    };
    const QStringList workdir{QStringLiteral("--workdir"), dir.Path()};
    const CliRun points = run(Args(PointsArgs) + workdir);
    QCOMPARE(points.Status, CliOk);
    QCOMPARE(points.Err, QString());
    // The process has to print exactly what the library call prints, which ties the many
    // in-process tests to the real program.
    QCOMPARE(points.Out, RunCommandLineIn(dir.Path(), Args(PointsArgs)).Out);

    // Fonts and painting without a display; the output relative to where the program was started.
    const CliRun chart = run(Args("chart --birth 1990-3-15 --sex m --date 2024-1-1 --output chart.png") + workdir);
    QCOMPARE(chart.Status, CliOk);
    QCOMPARE(chart.Err, QString());
    // --workdir says where the data is and does not move the output: the relative name is found in
    // the directory where the program was started.
    QCOMPARE(QImage(started.FilePath(QStringLiteral("chart.png"))).size(), QSize(1200, 800));

    const CliRun bad = run(Args("points --birth 1990-3-15 --sex m --from 2024-1-1 --to 2024-1-32") + workdir);
    QCOMPARE(bad.Status, CliBadArguments);
    QCOMPARE(bad.Out, QString());
    QVERIFY(bad.Err.startsWith(QStringLiteral("kelvora: points: --to «2024-1-32»: день 32 вне пределов от 1 до 31")));

    // Without a display no window opens for a first argument that is neither a command nor the window's.
    const CliRun word = run(Args("help"));
    QCOMPARE(word.Status, CliBadArguments);
    QCOMPARE(word.Out, QString());
    QVERIFY2(word.Err.startsWith(QStringLiteral("kelvora: неизвестная команда «help»")), qPrintable(word.Err));
    QVERIFY(word.Err.contains(QStringLiteral("coincidences")));

    for (const char* option : {"--version", "-V"}) {
        const CliRun version = run(Args(option));
        QCOMPARE(version.Status, CliOk);
        QCOMPARE(version.Err, QString());
        QCOMPARE(version.Out, CommandLineVersion());
    }

    const CliRun help = run(Args("--help"));
    QCOMPARE(help.Status, CliOk);
    QCOMPARE(help.Out, CommandLineUsage());
    QVERIFY(help.Out.contains(QStringLiteral("kelvora points  --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА")));
    QVERIFY(Snapshot(dir.Path()) == before);
    // The chart asked for is the one file allowed here; a log or settings file written beside it
    // would show up in the list.
    QCOMPARE(QDir(started.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("chart.png")});
}

void TestCommandLine::failedWriteToStandardOutputIsTold_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("closed");
    // Five days give a short text that may sit in a buffer until the end, where its failure is
    // noticed only if the last flush is checked.
    const QString points = QStringLiteral("points --birth 1990-3-15 --sex m --from 2024-1-1 --to 2024-1-5");
    // The rows come twice, for the two ways of losing standard output: a device without room and a
    // descriptor that is not open.
    for (const bool closed : {false, true}) {
        const char* where = closed ? "closed" : "full";
        QTest::addRow("a short points, %s", where) << points << closed;
        // Long enough to fail in the middle of writing, with many writes still to come; the
        // message must nevertheless appear once.
        QTest::addRow("two centuries of points, %s", where)
            << QStringLiteral("points --birth 1990-3-15 --sex m --from 1900-1-1 --to 2100-1-1") << closed;
        QTest::addRow("points as CSV, %s", where) << points + QStringLiteral(" --format csv") << closed;
        QTest::addRow("values, %s", where)
            << QStringLiteral("values --birth 1990-3-15 --sex m --at 2024-1-1") << closed;
        QTest::addRow("coincidences, %s", where)
            << QStringLiteral("coincidences --birth 1990-3-15 --sex m --from 2024-1-1 --to 2025-1-1") << closed;
        QTest::addRow("help, %s", where) << QStringLiteral("--help") << closed;
        QTest::addRow("version, %s", where) << QStringLiteral("--version") << closed;
    }
}

// Standard output on a full device or closed: the program says so, once, and fails.
void TestCommandLine::failedWriteToStandardOutputIsTold()
{
    QFETCH(QString, args);
    QFETCH(bool, closed);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    QProcess process;
    process.setWorkingDirectory(dir.Path());
    // The modifier runs in the child between fork and exec, so the descriptor is closed for the
    // program and stays open in the test. /dev/full, the other case, accepts the opening and fails
    // the writes for lack of space.
    if (closed)
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    else
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(KELVORA_BINARY), args.split(u' '));
    QVERIFY(process.waitForFinished(60000));
    // The program has to end by itself with its failure status; being ended by a signal would be
    // reported as a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), CliFailed);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
        QStringLiteral("kelvora: не удалось записать в стандартный вывод\n"));
}

// A reader that stops early ends the program as it ends any filter, without a word.
void TestCommandLine::closedPipeEndsTheProgramBySigpipe_data()
{
    // A signal that the parent ignores stays ignored across exec. In that case the program ends by
    // SIGPIPE only if it sets the default action again itself.
    QTest::addColumn<bool>("ignoredByParent");
    QTest::newRow("the signal as a shell leaves it") << false;
    QTest::newRow("the signal ignored by the parent") << true;
}

void TestCommandLine::closedPipeEndsTheProgramBySigpipe()
{
    QFETCH(bool, ignoredByParent);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // A pipe whose reading end is closed before the program starts, as when the reader has already gone.
    int ends[2];
    // ends[0] is the reading and ends[1] the writing end. With no reader left, the first write of
    // the program raises SIGPIPE, without any race against a reader that closes in time.
    QVERIFY(::pipe(ends) == 0);
    ::close(ends[0]);
    const int writing = ends[1];
    QProcess process;
    process.setWorkingDirectory(dir.Path());
    // Runs in the child just before exec, so the copy onto standard output is the last word on
    // that descriptor and the signal setting is passed on to the program.
    process.setChildProcessModifier([writing, ignoredByParent] {
        ::dup2(writing, STDOUT_FILENO);
        if (ignoredByParent)
            std::signal(SIGPIPE, SIG_IGN);
    });
    process.start(
        QStringLiteral(KELVORA_BINARY), Args("points --birth 1990-3-15 --sex m --from 2024-1-1 --to 2024-2-1"));
    // The result is kept and checked after the descriptor has been closed, because a failing
    // QVERIFY returns at once and would leave it open.
    const bool finished = process.waitForFinished(60000);
    ::close(writing);
    QVERIFY(finished);
    // Qt on Unix reports an end by a signal as CrashExit and gives the number of the signal as the
    // exit code.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGPIPE);
    // A filter whose reader has gone is expected to stop silently, unlike the full device, which
    // is worth a message.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
}

void TestCommandLine::personOptionsAreRead_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("minPersons");
    // The enumerations are stored as plain ints, which need no registration as column types.
    const int date = int(TCompareAxis::ByDate), age = int(TCompareAxis::ByAge);
    const int bands = int(TCompareLayout::Bands), overlay = int(TCompareLayout::Overlay);
    // Names are kept as typed and in the order given, whether the option is joined with "=" or
    // followed by its value; looking them up in the book is left to the run.
    QTest::newRow("points, two persons in order")
        << BookArgs("points --person Борис --person=Анна_Белова --from 2024-1-1 --to 2024-2-1")
        << QStringList{QStringLiteral("Борис"), QStringLiteral("Анна Белова")} << date << bands << 2;
    QTest::newRow("chart by age, overlaid")
        << Args("chart --person А --person Б --date 2024-1-1 --by age --layout overlay --output x.png")
        << QStringList{QStringLiteral("А"), QStringLiteral("Б")} << age << overlay << 2;
    // Axis and layout are accepted for one person too, so a script can pass them without counting
    // its persons.
    QTest::newRow("chart of one person, by date and in bands said")
        << Args("chart --person А --date 2024-1-1 --by=date --layout=bands --output x.png")
        << QStringList{QStringLiteral("А")} << date << bands << 2;
    QTest::newRow("coincidences of all four")
        << Args("coincidences --person А --person Б --person В --person Г --persons 4 --from 2024-1-1 --to 2024-2-1")
        << QStringList{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("Г")} << date
        << bands << 4;
    // A person typed in by --birth leaves the list of names empty, and the least number of persons
    // still has its default of 2.
    QTest::newRow("values, typed in: no persons")
        << Args("values --birth 2000-1-1 --sex f --at 2024-1-1") << QStringList() << date << bands << 2;
}

void TestCommandLine::personOptionsAreRead()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, names);
    QFETCH(int, axis);
    QFETCH(int, layout);
    QFETCH(int, minPersons);
    const TCliParse parsed = ParseCommandLine(args);
    QVERIFY2(parsed.Request, qPrintable(parsed.Error));
    QCOMPARE(parsed.Request->PersonNames, names);
    QCOMPARE(int(parsed.Request->Axis), axis);
    QCOMPARE(int(parsed.Request->Layout), layout);
    QCOMPARE(parsed.Request->Rule.MinPersons, minPersons);
}

// Some of these are found while parsing and others only with the book at hand, which is why the
// rows are run as whole commands and say whether there is a book.
void TestCommandLine::badPersonsAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("withBook");
    QTest::addColumn<QString>("told");
    // Added to the end of the rows made by row. The chart rows call newRow directly, because a
    // chart takes --date and not an interval.
    const char* const interval = " --from 2024-1-1 --to 2024-2-1";
    const auto row = [interval](const char* name, const QString& args, bool book, const char* told) {
        QTest::newRow(name) << BookArgs((args + QString::fromUtf8(interval)).toUtf8().constData()) << book
                            << QString::fromUtf8(told);
    };
    row("book and birth mixed", QStringLiteral("points --person Анна --birth 2000-1-1"), true,
        "аргументы --person и --birth не сочетаются");
    row("book and sex mixed", QStringLiteral("coincidences --sex m --person Анна"), true,
        "аргументы --person и --sex не сочетаются");
    QTest::newRow("book and the title's name mixed")
        << Args("chart --person Анна --name Иван --date 2024-1-1 --output x.png") << true
        << QStringLiteral("аргументы --person и --name не сочетаются");
    // Анна is in the book and Дмитрий is not, so the message has to name the second person.
    row("a name not in the book", QStringLiteral("points --person Анна --person Дмитрий"), true,
        "--person «Дмитрий»: в картотеке");
    row("no book at all", QStringLiteral("points --person Анна"), false, "--person «Анна»: в картотеке");
    // А and Б are not in the book either, but the complaint is about the number of persons: the
    // count is checked before the names are looked up.
    row("a fifth person",
        QStringLiteral("points --person Анна --person Вера --person борис_петров --person А --person Б"), true,
        "аргумент --person задан 5 раз; сравнивается не больше 4 людей");
    // The comparison of names passes over letter case, "ё" against "е" and repeated blanks, so
    // both spellings are one person. The message quotes the name as the book has it.
    row("one person twice, spelt otherwise",
        QStringLiteral("points --person борис_петров --person Вера --person "
                       "БОРИС__Пётров"),
        true, "человек «борис Пётров» уже задан");
    row("an empty name", QStringLiteral("points --person="), true, "--person «»: пустое имя");
    row("persons in a coincidence of one person", QStringLiteral("coincidences --person Анна --persons 2"), true,
        "аргумент --persons действует только для нескольких людей");
    row("persons in a coincidence of one typed-in person",
        QStringLiteral("coincidences --birth 2000-1-1 --sex m --persons 2"), true,
        "аргумент --persons действует только для нескольких людей");
    // 3 lies within the general bounds of 2 to 4, but two persons were given, so the number of
    // persons sets a bound of its own.
    row("more persons in a coincidence than listed",
        QStringLiteral("coincidences --person Анна --person Вера --persons 3"), true,
        "--persons «3»: людей в совпадении больше, чем задано аргументами --person (2)");
    row("a coincidence of one person", QStringLiteral("coincidences --person Анна --person Вера --persons 1"), true,
        "--persons «1»: 1 вне пределов от 2 до 4");
    row("persons for points", QStringLiteral("points --person Анна --person Вера --persons 2"), true,
        "аргумент --persons не относится к этой команде");
    QTest::newRow("an unknown axis") << Args("chart --person Анна --date 2024-1-1 --by years --output x.png") << true
                                     << QStringLiteral("--by «years»: неизвестная ось; ожидается date");
    QTest::newRow("an unknown layout") << Args("chart --person Анна --date 2024-1-1 --layout grid --output x.png")
                                       << true << QStringLiteral("--layout «grid»: неизвестное расположение людей");
    row("neither the book nor a birth", QStringLiteral("points"), true, "не задан аргумент --birth");
    // Two persons with 19 lines each bring 38 lines, which makes 38 the highest number allowed and
    // 39 the first one refused.
    row("lines beyond every person's lines", QStringLiteral("coincidences --person Анна --person Вера --lines 39"),
        true, "--lines «39»: 39 вне пределов от 2 до 38");
}

void TestCommandLine::badPersonsAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(bool, withBook);
    QFETCH(QString, told);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    if (withBook)
        dir.Write(QStringLiteral("persons.ini"), ThreeBook);
    const auto before = Snapshot(dir.Path());
    const CliRun run = RunCommandLineIn(dir.Path(), args);
    QCOMPARE(run.Status, CliBadArguments);
    QVERIFY2(run.Err.contains(told), qPrintable(run.Err));
    QVERIFY(run.Err.endsWith(QStringLiteral("Справка: kelvora --help\n")));
    QCOMPARE(run.Out, QString());
    // A refusal must not leave a mark in the book, for example by noting a person as recently
    // used.
    QVERIFY(Snapshot(dir.Path()) == before);
}

void TestCommandLine::onePersonOfTheBookIsThePersonTypedIn_data()
{
    QTest::addColumn<QStringList>("fromBook");
    QTest::addColumn<QStringList>("typedIn");
    QTest::addColumn<QString>("picture");
    // PERSON stands for the person, from the book or typed in.
    const auto row = [](const char* name, const char* rest, const char* picture = "") {
        // The same command text is used for both lists, so the two runs can differ in nothing but
        // the way the person is given.
        const QString text = QString::fromUtf8(rest);
        // Works on a copy of the text, because replace changes the string and the word PERSON is
        // needed again for the second list.
        const auto args = [&text](const char* person) {
            return BookArgs(
                QString(text).replace(QStringLiteral("PERSON"), QString::fromUtf8(person)).toUtf8().constData());
        };
        QTest::newRow(name) << args("--person борис_петров") << args("--birth 1999-1-2 --sex m")
                            << QString::fromUtf8(picture);
    };
    row("points with notes", "points PERSON --from 2024-1-1 --to 2024-4-1 --notes");
    row("points as CSV", "points PERSON --from 2024-1-1 --to 2024-2-1 --format csv");
    // In the years before 1 an iCalendar has nothing it can hold, so both runs stay silent on
    // standard output and have to agree in their message.
    row("points before the calendar's years", "points PERSON --from -9-1-1 --to -9-2-1 --format ics");
    row("values as text", "values PERSON --at 2024-12-24T23:0:0");
    row("values as CSV", "values PERSON --at 1999-1-1T23:59:59 --format csv");
    row("coincidences", "coincidences PERSON --from 2024-1-1 --to 2024-7-1 --lines 2 --window 48 --notes");
    // Axis and layout are given although there is one person, and must have no effect on the
    // picture.
    row("chart, its title and its axis", "chart PERSON --date 2024-1-1 --by age --layout overlay --output c.png",
        "c.png");
}

void TestCommandLine::onePersonOfTheBookIsThePersonTypedIn()
{
    QFETCH(QStringList, fromBook);
    QFETCH(QStringList, typedIn);
    QFETCH(QString, picture);
    // A chart from the book carries the book's name in its title; the typed-in person needs the
    // same name in the same spelling for equal pictures.
    if (!picture.isEmpty())
        typedIn << QStringLiteral("--name") << QStringLiteral("борис Пётров");
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("persons.ini"), ThreeBook);
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=1\r\nНовая луна\r\n105=1\r\nВенера\r\n"));
    const CliRun book = RunCommandLineIn(dir.Path(), fromBook);
    // Read before the second run, which writes its picture over the same file.
    const QByteArray bookPicture = picture.isEmpty() ? QByteArray() : dir.Read(picture);
    const CliRun typed = RunCommandLineIn(dir.Path(), typedIn);
    QCOMPARE(book.Status, CliOk);
    QCOMPARE(typed.Status, CliOk);
    QCOMPARE(book.Out, typed.Out);
    QCOMPARE(book.Err, typed.Err);
    if (!picture.isEmpty()) {
        QVERIFY(!bookPicture.isEmpty());
        QVERIFY(bookPicture == dir.Read(picture));
    } else {
        // Two runs that both said nothing would also be equal, so at least one of the streams must
        // hold something.
        QVERIFY(!book.Out.isEmpty() || !book.Err.isEmpty());
    }
}

// Each person's table is the person's own, headed by the name the list gives the person; CSV puts the name in front.
void TestCommandLine::valuesOfSeveralPersonsAreGroupedByPerson()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // A line name the CSV must quote, so that a record's end is told from a comma inside a field.
    QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
    // A comma and quotation marks together: the field has to be quoted and its quotation marks
    // doubled, as checked in Анна's first record below.
    ini.replace("Name=Рапитвина", "Name=Рапитвина, \"ранняя\"");
    dir.Write(QStringLiteral("kelvora.ini"), ini);
    dir.Write(QStringLiteral("persons.ini"), ThreeBook);
    // Gives the table of one person by itself, from which the expected table of all three is put
    // together.
    const auto one = [&dir](const char* name, const char* format) {
        return RunCommandLineIn(dir.Path(),
            BookArgs((QStringLiteral("values --person %1 --at 2024-6-1T12:0:0 --format %2").arg(name, format))
                         .toUtf8()
                         .constData()))
            .Out;
    };
    const CliRun text = RunCommandLineIn(
        dir.Path(), BookArgs("values --person Анна --person Борис_Петров --person вера --at 2024-6-1T12:0:0"));
    QCOMPARE(text.Status, CliOk);
    // The tables follow in the order of the command, each under the person's name in the book's
    // spelling, with an empty line between two persons but none before the first.
    QCOMPARE(text.Out,
        QStringLiteral("Анна\n") + one("Анна", "text") + QStringLiteral("\nборис Пётров\n")
            + one("борис_петров", "text") + QStringLiteral("\nВера\n") + one("Вера", "text"));

    const CliRun csv = RunCommandLineIn(dir.Path(),
        BookArgs("values --person Анна --person Борис_Петров --person вера --at 2024-6-1T12:0:0 --format csv"));
    QCOMPARE(csv.Status, CliOk);
    const auto records = [](const QString& table) { return table.split(QStringLiteral("\r\n")); };
    const QStringList anna = records(one("Анна", "csv"));
    const QStringList boris = records(one("борис_петров", "csv"));
    const QStringList vera = records(one("Вера", "csv"));
    QVERIFY(anna.value(1).contains(QStringLiteral("\"Рапитвина, \"\"ранняя\"\"\"")));
    // The header appears once for all persons, with one more column in front.
    QStringList expected{QStringLiteral("Человек,") + anna.front()};
    // Takes the records between the header at 0 and the empty element after the last line end, so
    // a table of 20 elements gives those from 1 to 18.
    for (const auto& [name, own] : {std::pair{QStringLiteral("Анна"), anna}, {QStringLiteral("борис Пётров"), boris},
             {QStringLiteral("Вера"), vera}})
        for (qsizetype i = 1; i + 1 < own.size(); ++i)
            expected << name + u',' + own[i];
    // Stands for the single line end that closes the whole table.
    expected << QString();
    QCOMPARE(records(csv.Out), expected);
}

// The chart of several persons draws each of them as the comparison does, on the axis and in the layout asked for.
void TestCommandLine::chartShowsTheComparison()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("persons.ini"), ThreeBook);
    const auto picture = [&dir](const char* options) {
        const QString args = QStringLiteral("chart %1 --date 2024-1-1 --size 600x400 --output c.png").arg(options);
        const CliRun run = RunCommandLineIn(dir.Path(), BookArgs(args.toUtf8().constData()));
        // A failed run gives a null image, since no file named "failed" can be loaded; the check
        // of the sizes then stops the test before two null images could pass as equal.
        return run.Status == CliOk ? QImage::fromData(dir.Read(QStringLiteral("c.png")))
                                   : QImage(QStringLiteral("failed"));
    };
    const QImage one = picture("--person Анна");
    const QImage two = picture("--person Анна --person Вера");
    const QImage age = picture("--person Анна --person Вера --by age");
    const QImage overlay = picture("--person Анна --person Вера --layout overlay");
    const QImage marked = picture("--person Анна --person Вера --coincidences --lines 2");
    for (const QImage* image : {&one, &two, &age, &overlay, &marked})
        QCOMPARE(image->size(), QSize(600, 400));
    // The four pictures differ in one option each, so an option that was read but not drawn would
    // make two of them equal.
    QVERIFY(two != one);
    QVERIFY(age != two);
    QVERIFY(overlay != two);
    QVERIFY(overlay != age);
    QVERIFY(marked != two);
    // One person has no axis nor layout to choose.
    QCOMPARE(picture("--person Анна --by age --layout overlay"), one);
    // The same two persons give the same picture again.
    QCOMPARE(picture("--person Анна --person Вера"), two);
}

// The persons' merged list is held whole; one person's is streamed and needs no room.
void TestCommandLine::severalPersonsBeyondMemoryAreRefused()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("persons.ini"), ThreeBook);
    // A setting of the whole process, here 64 KB. The four runs are made first and judged later,
    // so that it is put back whatever their results are.
    SetKritPointMemoryBudget(64 * 1024);
    const CliRun two =
        RunCommandLineIn(dir.Path(), BookArgs("points --person Анна --person Вера --from 2024-1-1 --to 2034-1-1"));
    const CliRun clusters = RunCommandLineIn(
        dir.Path(), BookArgs("coincidences --person Анна --person Вера --from 2024-1-1 --to 2034-1-1"));
    const CliRun one = RunCommandLineIn(dir.Path(), BookArgs("points --person Анна --from 2024-1-1 --to 2034-1-1"));
    const CliRun small =
        RunCommandLineIn(dir.Path(), BookArgs("points --person Анна --person Вера --from 2024-1-1 --to 2024-1-5"));
    // Comes before the first check on purpose: a failing QCOMPARE returns from the test, and the
    // small budget would spoil the tests that follow.
    SetKritPointMemoryBudget(std::nullopt);
    // The list and the coincidences of two persons need the merged list alike, and both have to
    // refuse without having printed a part of it.
    for (const CliRun* refused : {&two, &clusters}) {
        QCOMPARE(refused->Status, CliFailed);
        QCOMPARE(refused->Out, QString());
        QVERIFY2(refused->Err.contains(QStringLiteral("Сократите интервал.")), qPrintable(refused->Err));
    }
    QCOMPARE(one.Status, CliOk);
    // More text than the whole budget, which shows that one person's points are written while they
    // are found and not collected first.
    QVERIFY(one.Out.size() > 64 * 1024);
    // Two persons alone are no reason to refuse: over four days their list fits into the same
    // budget.
    QCOMPARE(small.Status, CliOk);
    QVERIFY(small.Out.contains(QStringLiteral("Вера: ")));
}

// CSV and iCalendar carry each entry's person, as the list window's exports of a comparison do.
void TestCommandLine::pointsOfSeveralPersonsExportWithTheirNames()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("persons.ini"), ThreeBook);
    const char* const persons = "points --person Анна --person борис_петров --from 2024-1-1 --to 2024-2-1";
    const CliRun text = RunCommandLineIn(dir.Path(), BookArgs(persons));
    const CliRun csv = RunCommandLineIn(dir.Path(), BookArgs(persons) << QStringLiteral("--format=csv"));
    const CliRun ics = RunCommandLineIn(dir.Path(), BookArgs(persons) << QStringLiteral("--format=ics"));
    QCOMPARE(text.Status, CliOk);
    QCOMPARE(csv.Status, CliOk);
    QCOMPARE(ics.Status, CliOk);
    // Each text entry is its line and an empty one.
    const QStringList entries = text.Out.split(u'\n').filter(QRegularExpression(QStringLiteral(".")));
    // Splitting at the record ends works here because no notes were asked for, so no field spreads
    // over several lines.
    const QStringList records = csv.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(records.size(), entries.size() + 1);
    QVERIFY2(records.front().startsWith(QStringLiteral("Дата,Время,Человек,")), qPrintable(records.front()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The text puts the name and ": " before an entry, so the part before the first ": " is
        // the person.
        const QString person = entries[i].section(QStringLiteral(": "), 0, 0);
        QVERIFY(person == QStringLiteral("Анна") || person == QStringLiteral("борис Пётров"));
        // Record 0 is the header, so entry i belongs to record i + 1. Date and time come first,
        // which puts the person in the field with index 2.
        QCOMPARE(records[i + 1].section(u',', 2, 2), person);
    }
    // One event for each entry of the text; a point left out or written twice would change the
    // count.
    QCOMPARE(ics.Out.count(QStringLiteral("BEGIN:VEVENT")), entries.size());
    QVERIFY(ics.Out.contains(QStringLiteral("SUMMARY:борис Пётров: ")));
}

// The macro defines main and needs only the class declaration, so the slots defined after it are
// part of the test like the others.
QTEST_MAIN(TestCommandLine)

void TestCommandLine::speaksTheShownLanguage_data()
{
    // A row describes one command in both languages: russian and english hold fragments to be
    // found, and the two flags at the end say how alike the texts are and whether Cyrillic letters
    // may remain.
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("onOut");       // the text looked at: standard output, else standard error
    QTest::addColumn<int>("status");       // the same in both languages
    QTest::addColumn<QString>("russian");  // in the Russian text, as it always was
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QString>("englishLine");  // a pattern some line of the English text matches
    QTest::addColumn<bool>("data");            // the English text is the Russian one byte for byte
    QTest::addColumn<bool>("cyrillic");        // the English text may hold Russian words the user's files hold
    const QString points = QString::fromLatin1(PointsArgs);
    const QString values = QStringLiteral("values --birth 1990-3-15T8:30:0 --sex m --at 2024-12-24T23:00:00");
    // English dates put the month first, so January and February stand before the slash as 01 and
    // 02. One of the names of kinds or a fraction closes the entry.
    const QString entry =
        QStringLiteral("^0[12]/\\d\\d/2024  \\d\\d:\\d\\d:\\d\\d  .+ (start|middle|max|min|\\d+/\\d+)  $");
    QTest::newRow("usage") << QStringLiteral("--help") << true << CliOk
                           << QStringLiteral("kelvora points  --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА")
                           << QStringList{QStringLiteral("Usage:\n"),
                                  QStringLiteral("kelvora points  --birth MOMENT --sex m|f --from DATE --to DATE"),
                                  QStringLiteral("  --lang ru|en "), KindListText(AllKinds)}
                           << QString() << false << false;
    QTest::newRow("a bad date") << QStringLiteral("points --birth 1990-3-15 --sex m --from 2024-1-1 --to 2024-1-32")
                                << false << CliBadArguments
                                << QStringLiteral("kelvora: points: --to «2024-1-32»: день 32 вне пределов от 1 до 31")
                                << QStringList{QStringLiteral("kelvora: points: --to \"2024-1-32\": day 32 is "
                                                              "outside 1 to 31; expected year-month-day, e.g."),
                                       QStringLiteral(")\nHelp: kelvora --help\n")}
                                << QString() << false << false;
    QTest::newRow("an unknown command")
        << QStringLiteral("help") << false << CliBadArguments << QStringLiteral("kelvora: неизвестная команда «help»")
        << QStringList{QStringLiteral("kelvora: unknown command \"help\"; commands:\n  points        the critical")}
        << QString() << false << false;
    // The names are not in any book, but the number of persons is refused first, so the row needs
    // neither a book nor an interval.
    QTest::newRow("persons counted in words")
        << QStringLiteral("points --person a --person b --person c --person d --person e") << false << CliBadArguments
        << QStringLiteral("аргумент --person задан 5 раз; сравнивается не больше 4 людей")
        << QStringList{QStringLiteral("argument --person is given 5 times; at most 4 persons are compared")}
        << QString() << false << false;
    // The kinds are typed as tokens that do not change with the language, so the English message
    // lists them in Russian and quotes the user's own word.
    QTest::newRow("an unknown kind: the tokens stay")
        << QStringLiteral("coincidences --birth 1990-3-15 --sex m --from 2024-1-1 --to 2024-2-1 --kinds пик") << false
        << CliBadArguments << QStringLiteral("неизвестный вид точек: «пик». Допустимы: начало")
        << QStringList{QStringLiteral("unknown kind of point: \"пик\". Accepted: начало")} << QString() << false
        << true;
    QTest::newRow("a missing working directory")
        << points + QStringLiteral(" --workdir /nonexistent/kelvora") << false << CliBadArguments
        << QStringLiteral("--workdir «/nonexistent/kelvora»: нет такого каталога")
        << QStringList{QStringLiteral("--workdir \"/nonexistent/kelvora\": no such directory; expected the path")}
        << QString() << false << false;
    // From and to are the same day, the shortest way to a list without points from the delivered
    // lines.
    QTest::newRow("an empty list") << QStringLiteral("points --birth 2000-1-1 --sex m --from 2024-1-1 --to 2024-1-1")
                                   << false << CliOk << QStringLiteral("В списке нет ни одной точки")
                                   << QStringList{QStringLiteral("kelvora: The list holds no points: there is "
                                                                 "nothing to write, and no file was written.\n")}
                                   << QString() << false << false;
    // "Луна (муж)" is a name from the settings file and is shown as it stands there; only the word
    // for the kind is translated.
    QTest::newRow("points, month first") << points << true << CliOk << QStringLiteral("  Луна (муж) макс.  ")
                                         << QStringList{QStringLiteral("  Луна (муж) max  ")} << entry << false << true;
    // The data formats are read by programs, so their headers and kinds must not depend on the
    // language shown.
    QTest::newRow("points as CSV") << points + QStringLiteral(" --format csv") << true << CliOk
                                   << QStringLiteral("Дата,Время,Линия,Точка,Заметка")
                                   << QStringList{QStringLiteral(",макс.,")} << QString() << true << true;
    QTest::newRow("points as iCalendar") << points + QStringLiteral(" --format ics") << true << CliOk
                                         << QStringLiteral("SUMMARY:") << QStringList{QStringLiteral(" макс.")}
                                         << QString() << true << true;
    // The language changes the words, the order of the date and the grouping of digits, 12 703
    // against 12,703, while the numbers themselves stay the same.
    QTest::newRow("values") << values << true << CliOk
                            << QStringLiteral("Момент: 24.12.2024 23:00:00\nПрожито дней: 12 703\nЛиния ")
                            << QStringList{QStringLiteral("Moment: 12/24/2024 23:00:00\nDays lived: 12,703\nLine "),
                                   QStringLiteral("  Phase  Height  Direction  Next point\n")}
                            << QStringLiteral(
                                   "  (rising|falling) +(start|middle|max|min|\\d+/\\d+) \\d\\d/\\d\\d/\\d{4} ")
                            << false << true;
    QTest::newRow("values as CSV") << values + QStringLiteral(" --format csv") << true << CliOk
                                   << QStringLiteral("Момент,Прожито дней,Номер,Линия,Фаза,Высота,Ход")
                                   << QStringList{QStringLiteral(",растёт,")} << QString() << true << true;
    QTest::newRow("coincidences")
        << QStringLiteral("coincidences --birth 1990-3-15T8:30:0 --sex m --from 2024-1-1 --to 2024-3-1") << true
        << CliOk << QStringLiteral("Совпадение: ") << QStringList{QStringLiteral(", lines: ")}
        << QStringLiteral("^Coincidence: 0[123]/\\d\\d/2024  \\d\\d:\\d\\d:\\d\\d – 0[123]/\\d\\d/2024  ") << false
        << true;
}

// English when English is shown, Russian as ever otherwise; tokens, options and the data formats the same in both.
void TestCommandLine::speaksTheShownLanguage()
{
    QFETCH(QString, args);
    QFETCH(bool, onOut);
    QFETCH(int, status);
    QFETCH(QString, russian);
    QFETCH(QStringList, english);
    QFETCH(QString, englishLine);
    QFETCH(bool, data);
    QFETCH(bool, cyrillic);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const QStringList arguments = Args(args.toUtf8().constData());
    static const QRegularExpression stamp(QStringLiteral("DTSTAMP:[0-9TZ]+\r\n"));
    // Looks at the stream the row names and drops the calendar's time stamps, so that texts from
    // different moments can be compared.
    const auto run = [&] {
        const CliRun done = RunCommandLineIn(dir.Path(), arguments);
        QString text = onOut ? done.Out : done.Err;
        return std::pair{done.Status, text.remove(stamp)};
    };
    const auto [russianStatus, russianText] = run();
    // Declared outside the braces so that the result outlives the scope object, which puts the
    // earlier language back at the closing brace. The checks and the last run are then made in the
    // first language again.
    std::pair<int, QString> shown;
    {
        const TShownLanguageScope scope{TLanguage::English};
        shown = run();
    }
    const auto [englishStatus, englishText] = shown;
    QCOMPARE(russianStatus, status);
    QCOMPARE(englishStatus, status);
    QVERIFY2(russianText.contains(russian), qPrintable(russianText.left(2000)));
    for (const QString& text : english)
        QVERIFY2(englishText.contains(text), qPrintable(text + QStringLiteral(" in:\n") + englishText.left(2000)));
    // Where a pattern is given, both texts must also have the same number of lines: a translation
    // may change words, but not drop or add a row.
    if (!englishLine.isEmpty()) {
        const QStringList lines = englishText.split(u'\n');
        QVERIFY2(!lines.filter(QRegularExpression(englishLine)).isEmpty(), qPrintable(englishText.left(2000)));
        QCOMPARE(lines.size(), russianText.split(u'\n').size());
    }
    // Data must be the same in both languages, and anything else must differ; a text that was
    // never translated is caught by the second case.
    if (data)
        QCOMPARE(englishText, russianText);
    else
        QVERIFY(englishText != russianText);
    if (!cyrillic) {
        QString words = englishText;
        // The usage names the kinds by their Russian tokens in English too. They are taken out
        // first, so that a Cyrillic letter left after that is a piece of untranslated text.
        words.remove(KindListText(AllKinds));
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))), qPrintable(words));
    }
    // Russian again, byte for byte.
    QCOMPARE(run(), std::pair(russianStatus, russianText));
}

#include "tst_commandline.moc"
