/*
 * Checks that the command line prints the same lists of points as the list window, character for
 * character. Each test fills a temporary directory with settings, notes and, where persons are
 * compared, a book. Window then loads a model from it and sends the interval through the dialog,
 * while the command runs on the same directory, through RunCommandLineIn or as the built program.
 * The files must be written before either side reads them. The window's text serves as the
 * expected value, so no list is spelled out here, and a change that reaches only one of the two
 * sides shows up as a difference.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "CommandLine.h"
#include "CommandLineKit.h"
#include "Comparison.h"
#include "ControlKit.h"
#include "CritPointsFilterRow.h"
#include "CritPointsWindow.h"
#include "IntervalDialog.h"
#include "IntervalKit.h"
#include "MessageRecorder.h"
#include "PersonBook.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTabBar>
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
    // The numbers are not padded with zeros, and a year before the era keeps its minus sign:
    // -500-3-1T12:0:0. The command line has to accept this form.
    QString Birth() const
    {
        return QStringLiteral("%1-%2-%3T%4:%5:%6").arg(Year).arg(Month).arg(Day).arg(Hour).arg(Min).arg(Sec);
    }
    // The same moment as six separate texts, the form BirthTitle takes.
    TBirthTexts Texts() const
    {
        return {QString::number(Year), QString::number(Month), QString::number(Day), QString::number(Hour),
            QString::number(Min), QString::number(Sec)};
    }
};
// First day and last day as plain numbers, S for the start and E for the end. They are not checked
// here, so a row can hold a day that its month does not have, such as 31 February.
struct Interval {
    int YearS, MonthS, DayS, YearE, MonthE, DayE;
};
}  // namespace

// The macro specialises a Qt template and must stand outside any namespace of our own, so the
// unnamed one is closed before it and opened again after it.
Q_DECLARE_METATYPE(Person)
Q_DECLARE_METATYPE(Interval)

namespace {
// The list window of a working directory, loaded and given the person as the window would be.
struct Window {
    // The order of the members matters: List is built from the model, the font and the dialog, and
    // standing last it is destroyed before them.
    TChartModel Model;
    QFont ChartFont{QStringLiteral("DejaVu Sans"), 11};
    TIntervalDialog Dialog;
    std::unique_ptr<TCritPointsWindow> List;

    Window(const TempWorkDir& dir, const Person& person) : Model(dir.Path())
    {
        // Settings, lines and notes are read from the directory here, so whatever a test writes
        // there must be written before it makes a Window.
        Model.ReadScaleSettings();
        Model.LoadLines();
        Model.LoadInfoPoints();
        TInitialData data;
        // The year is the one signed field, which lets -500 through unchanged; the others are
        // narrowed to unsigned values.
        data.Birth.Year = static_cast<int16_t>(person.Year);
        data.Birth.Month = static_cast<uint16_t>(person.Month);
        data.Birth.Day = static_cast<uint16_t>(person.Day);
        data.Birth.Hour = static_cast<uint16_t>(person.Hour);
        data.Birth.Min = static_cast<uint16_t>(person.Min);
        data.Birth.Sec = static_cast<uint16_t>(person.Sec);
        // Derived from the hour, minute and second, so it comes after them and before the copy to
        // the current date.
        SetFracHours(data.Birth);
        data.Current = data.Birth;
        data.Pol = person.Woman ? 1 : 0;
        Model.SetInitialData(data);
        // The list is made last, when the model already has its lines and its person.
        List = std::make_unique<TCritPointsWindow>(Model, ChartFont, Dialog, dir.FilePath(QStringLiteral("store")));
    }

    // The interval command once its dialog closed with OK on these fields.
    QString Text(const Interval& i, bool notes)
    {
        // A refusal is returned as a text instead of a list. It cannot equal the command's output,
        // so the comparison fails and names the reason.
        if (!EnterInterval(Dialog, {i.YearS, i.MonthS, i.DayS, i.YearE, i.MonthE, i.DayE}, notes))
            return QStringLiteral("the dialog refused its fields");
        // The interval is not passed on here; the list takes it from the dialog filled just above,
        // so the two steps must stay in this order.
        List->ApplyInterval();
        return List->ListText();
    }
};

// Builds the arguments of the points command for a single person given by birth and sex, without a
// book. The dates are written unpadded, as 2024-1-1.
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
    // A failed run gives its error text with a prefix, so that the comparison in the test shows
    // why the command stopped and not just an empty output.
    return run.Status == CliOk ? run.Out : QStringLiteral("failed: ") + run.Err;
}

// Persons of the book with their names, as a comparison takes them.
struct BookPerson {
    // The name is what ties the two sides together: the window looks the person up in the book by
    // it, and the command gets it as --person.
    QString Name;
    Person Born;
};
using BookPersons = std::vector<BookPerson>;

// Writes the persons as sections numbered from 1, Person1 for the first in the list. The text is
// saved as UTF-8 for the Cyrillic names, and an existing book is replaced.
void WriteBook(const TempWorkDir& dir, const BookPersons& persons)
{
    QByteArray book;
    for (size_t i = 0; i < persons.size(); ++i) {
        const Person& p = persons[i].Born;
        book += QStringLiteral("[Person%1]\r\nName=%2\r\nYear=%3\r\nMonth=%4\r\nDay=%5\r\nHour=%6\r\nMin=%7\r\n"
                               "Sec=%8\r\nPol=%9\r\n")
                    .arg(i + 1)
                    .arg(persons[i].Name)
                    .arg(p.Year)
                    .arg(p.Month)
                    .arg(p.Day)
                    .arg(p.Hour)
                    .arg(p.Min)
                    .arg(p.Sec)
                    .arg(p.Woman ? 1 : 0)
                    .toUtf8();
    }
    dir.Write(Kelvora::PersonsFileName, book);
}

// The list window comparing the book's persons as the comparison dialog shows them: the first opened from the book,
// each other one with the pen of its place.
std::unique_ptr<Window> ComparingWindow(const TempWorkDir& dir, const BookPersons& persons)
{
    // The first person is the model's own, the rest are added to it, so the list must not be
    // empty.
    auto window = std::make_unique<Window>(dir, persons.front().Born);
    // The book is read from the file, so WriteBook has to be called before this function.
    const TPersonBook book(dir.FilePath(Kelvora::PersonsFileName));
    window->Model.Person().Name = BirthTitle(persons.front().Name, persons.front().Born.Texts());
    std::vector<TChartPerson> others;
    // Starts at 1, as the first person is already in the model; the same number chooses the pen.
    // Each name must be in the book, because the result of the search is used without a check.
    for (size_t i = 1; i < persons.size(); ++i)
        others.push_back(ChartPersonOf(*book.FindByName(persons[i].Name), DefaultComparePen(static_cast<int>(i))));
    window->Model.SetComparedPersons(others);
    return window;
}

// Repeats --person for each name in the given order. The order counts, as the first person is the
// one the others are compared with.
QStringList PersonArgs(const QString& command, const BookPersons& persons, const Interval& i)
{
    QStringList args{command};
    for (const BookPerson& person : persons)
        args << QStringLiteral("--person") << person.Name;
    return args << QStringLiteral("--from") << QStringLiteral("%1-%2-%3").arg(i.YearS).arg(i.MonthS).arg(i.DayS)
                << QStringLiteral("--to") << QStringLiteral("%1-%2-%3").arg(i.YearE).arg(i.MonthE).arg(i.DayE);
}

// The window's rows joined by "\n" become the command line's rows each ended by "\n".
QString AsLines(const QString& windowText)
{
    // An empty list stays empty and does not become a lone line break, while two rows "a\nb"
    // become "a\nb\n".
    return windowText.isEmpty() ? QString() : windowText + u'\n';
}
}  // namespace

// Needed for the test column of persons, and outside the unnamed namespace like the two above.
Q_DECLARE_METATYPE(BookPersons)

class TestCliPoints : public QObject {
    Q_OBJECT
private slots:
    void pointsAreTheListWindowsText_data();
    void pointsAreTheListWindowsText();
    void programPrintsTheListWindowsText();
    void languageOptionTakenBeforeTheCommand_data();
    void languageOptionTakenBeforeTheCommand();
    void severalPersonsAreTheListWindowsText_data();
    void severalPersonsAreTheListWindowsText();
};

void TestCliPoints::pointsAreTheListWindowsText_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Person>("person");
    QTest::addColumn<Interval>("interval");
    QTest::newRow("delivered lines, a year")
        << QByteArray() << Person{1990, 3, 15, 8, 30, 0, false} << Interval{2024, 1, 1, 2025, 1, 1};
    // February 2023 has 28 days. Whatever the dialog makes of day 31, the command has to make the
    // same of it.
    QTest::newRow("delivered lines, a woman, day 31 of February")
        << QByteArray() << Person{1961, 4, 12, 9, 7, 5, true} << Interval{2023, 2, 31, 2023, 6, 1};
    // The interval begins in -502, more than a year before the birth on 1.3.-500, and ends after
    // it, so points on both sides of the birth are asked for.
    QTest::newRow("delivered lines, negative years, before the birth")
        << QByteArray() << Person{-500, 3, 1, 12, 0, 0, false} << Interval{-502, 11, 5, -499, 1, 1};
    // Start and end are the same day, which gives the empty list and with it the case without a
    // closing line break.
    QTest::newRow("delivered lines, one day, empty")
        << QByteArray() << Person{2000, 1, 1, 0, 0, 0, false} << Interval{2001, 3, 1, 2001, 3, 1};
    // Here the order of the rows is at stake: points of several lines share a second, and both
    // sides must settle such ties alike.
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
    // The same window serves both passes, so the list with notes also has to replace the earlier
    // one without them.
    for (const bool notes : {false, true}) {
        const QString expected = AsLines(window.Text(interval, notes));
        QCOMPARE(CommandLineText(dir, PointsArgs(person, interval, notes)), expected);
    }
    // Neither side may bring up a message, not even for the note whose line count runs past the
    // end of the file.
    QVERIFY(messages.Messages.isEmpty());
}

// Runs the built program as a process of its own, so that its start, its exit code and the
// encoding of its output are covered too.
void TestCliPoints::programPrintsTheListWindowsText()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=1\r\nНовая луна\r\n"));
    const Person person{1990, 3, 15, 8, 30, 0, false};
    const Interval interval{2024, 1, 1, 2024, 7, 1};
    Window window(dir, person);
    QProcess process;
    // No argument names the data directory; the program finds it as its working directory.
    process.setWorkingDirectory(dir.Path());
    process.start(QStringLiteral(KELVORA_BINARY), PointsArgs(person, interval, true));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), CliOk);
    // The output is read as UTF-8, which the Cyrillic names and notes depend on.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), AsLines(window.Text(interval, true)));
}

// The option is tried as two arguments in front of the command and as one argument with = behind
// the others.
void TestCliPoints::languageOptionTakenBeforeTheCommand_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Russian before the command") << QStringList{"--lang", "ru"} << QStringList{} << CliOk;
    QTest::newRow("Russian among the options") << QStringList{} << QStringList{"--lang=ru"} << CliOk;
    QTest::newRow("a language there is not") << QStringList{"--lang", "xx"} << QStringList{} << CliBadArguments;
}

void TestCliPoints::languageOptionTakenBeforeTheCommand()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, exitCode);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const Person person{1990, 3, 15, 8, 30, 0, false};
    const Interval interval{2024, 1, 1, 2024, 2, 1};
    QProcess process;
    process.setWorkingDirectory(dir.Path());
    process.start(QStringLiteral(KELVORA_BINARY), before + PointsArgs(person, interval, false) + after);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    // An unknown language must stop the program before it prints a list: nothing on the standard
    // output, and an error that names the option.
    if (exitCode != CliOk) {
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(process.readAllStandardError().contains("--lang"));
        return;
    }
    Window window(dir, person);
    // With Russian chosen the program must give the text of the window, for which no language is
    // set here.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), AsLines(window.Text(interval, false)));
}

void TestCliPoints::severalPersonsAreTheListWindowsText_data()
{
    QTest::addColumn<BookPersons>("persons");
    QTest::addColumn<Interval>("interval");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("minPersons");
    QTest::addColumn<bool>("byAge");
    // Anna and Gleb share their birth moment to the second and differ in sex, which gives the row
    // with tied points. Vera's birth year of -500 tests a birth before the era.
    const BookPerson anna{QStringLiteral("Анна"), {2001, 3, 5, 7, 8, 9, true}};
    const BookPerson boris{QStringLiteral("Борис"), {1999, 1, 2, 0, 0, 0, false}};
    const BookPerson vera{QStringLiteral("Вера Ёлкина"), {-500, 3, 1, 12, 0, 0, true}};
    const BookPerson gleb{QStringLiteral("Глеб"), {2001, 3, 5, 7, 8, 9, false}};
    QTest::newRow("two persons, a season")
        << BookPersons{anna, boris} << Interval{2024, 1, 1, 2024, 4, 1} << 3 << 2 << false;
    QTest::newRow("four persons, one born before the era, all four together")
        << BookPersons{boris, vera, anna, gleb} << Interval{2024, 1, 1, 2024, 7, 1} << 4 << 4 << false;
    QTest::newRow("same birth moment, points tied by the second")
        << BookPersons{gleb, anna} << Interval{2010, 1, 1, 2010, 3, 1} << 2 << 2 << false;
    const BookPerson dina{QStringLiteral("Дина"), {2001, 3, 20, 18, 0, 0, true}};
    // By age the dates stand for the first person's ages. Dina was born 15 days after Anna, so she
    // reaches the same ages 15 days later by date.
    QTest::newRow("by age, the interval the first person's ages")
        << BookPersons{anna, dina, vera} << Interval{2024, 1, 1, 2024, 4, 1} << 2 << 2 << true;
}

void TestCliPoints::severalPersonsAreTheListWindowsText()
{
    QFETCH(BookPersons, persons);
    QFETCH(Interval, interval);
    QFETCH(int, minLines);
    QFETCH(int, minPersons);
    QFETCH(bool, byAge);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=2\r\nНовая луна\r\n\r\n105=1\r\nВенера\r\n"));
    WriteBook(dir, persons);
    const MessageRecorder messages;
    const std::unique_ptr<Window> window = ComparingWindow(dir, persons);
    // The axis is set before the list is first asked for, and the command gets the matching --by
    // value.
    window->Model.View.Axis = byAge ? TCompareAxis::ByAge : TCompareAxis::ByDate;
    const QStringList axis{QStringLiteral("--by"), byAge ? QStringLiteral("age") : QStringLiteral("date")};
    for (const bool notes : {false, true}) {
        const QString expected = AsLines(window->Text(interval, notes));
        // Makes sure that the last person has rows in the list; two lists that both left this
        // person out would otherwise be equal and pass.
        QVERIFY(expected.contains(persons.back().Name + QStringLiteral(": ")));
        QStringList args = PersonArgs(QStringLiteral("points"), persons, interval) << axis;
        if (notes)
            args << QStringLiteral("--notes");
        QCOMPARE(CommandLineText(dir, args), expected);
    }
    // The same list in the coincidences mode, of the rule the command line is given.
    TCritPointsFilterRow& filters = window->List->FilterRow();
    // The second tab switches the list to coincidences. From here on it is changed through its
    // controls alone, and the interval stays as the loop left it.
    Control<QTabBar>(filters, "tbMode").setCurrentIndex(1);
    Control<QSpinBox>(filters, "seMinLines").setValue(minLines);
    Control<QSpinBox>(filters, "seMinPersons").setValue(minPersons);
    // ApplyInterval is not called again, so the list has to follow the controls by itself. The
    // last pass of the loop had notes switched on, which is why the command below is given
    // --notes.
    const QString clusters = AsLines(window->List->ListText());
    // Proves that there is at least one coincidence, since two empty outputs would also be equal.
    QVERIFY(clusters.startsWith(QStringLiteral("Совпадение: ")));
    QCOMPARE(CommandLineText(dir,
                 PersonArgs(QStringLiteral("coincidences"), persons, interval)
                     << axis << QStringLiteral("--notes") << QStringLiteral("--lines") << QString::number(minLines)
                     << QStringLiteral("--persons") << QString::number(minPersons)),
        clusters);
    QVERIFY(messages.Messages.isEmpty());
}

QTEST_MAIN(TestCliPoints)
#include "tst_clipoints.moc"
