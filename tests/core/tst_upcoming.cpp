/*
 * Tests how coming chart points are gathered into days, and the texts, notice and command output
 * made from them. The tests of the lists load a Chart in a temporary directory, call
 * UpcomingPoints and compare the days with BuildKritPointList or with what the command prints. The
 * tests of the wording skip the model and hand days built with Entry to UpcomingText and
 * UpcomingNotice. Translations are installed for the whole application, so a test that changes the
 * language must set Russian back before its first check.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "CommandLine.h"
#include "CommandLineKit.h"
#include "DateKit.h"
#include "KritPointList.h"
#include "ParsedCalendar.h"
#include "ShownLanguage.h"
#include "TempWorkDir.h"
#include "Upcoming.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// Lets QTest carry a TDateDan as a column of test data. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TDateDan)

namespace {
// Starting at midnight makes a span of whole days cover whole dates, and the maximum at 11:03
// makes sure that the first day listed is today.
const TDateDan Now = DateTime(2027, 1, 9, 0, 0, 0);  // a Saturday, with the male Moon's maximum at 11:03
// The same moment as the default birth of Chart, written as the command line takes it. The two
// must change together, because commandPrintsTheDays compares the command's output with the
// model's.
const char* const Birth = "1990-3-15T8:30:0";

// The delivered chart for a person, loaded as the window loads it, with a note on the male Moon's maxima.
struct Chart {
    // Declared before the model, so it is destroyed after it and the directory outlives the object
    // that works in it.
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model;
    // The files must be in place before the model is built and loads them. Sex 0 goes with "--sex
    // m" in the commands below.
    explicit Chart(const TDateDan& birth = DateTime(1990, 3, 15, 8, 30, 0), int pol = 0)
    {
        Dir.CopyDeliveredData();
        // Key 73 with a note of two lines. The two lines let the tests tell whether all of a note
        // is carried along or only its first line is printed.
        Dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=2\r\nЛуна в зените\r\nвторая строка\r\n"));
        Model = std::make_unique<TChartModel>(Dir.Path());
        Model->ReadScaleSettings();
        Model->LoadLines();
        Model->ReadDisplaySettings();
        Model->LoadInfoPoints();
        TInitialData person;
        person.Birth = birth;
        person.Current = birth;
        person.Pol = pol;
        Model->SetInitialData(person);
    }
};

TChartPerson Person(const QString& name, const TDateDan& birth, int pol)
{
    TChartPerson person;
    person.Name = name;
    person.Birth = birth;
    person.Pol = pol;
    return person;
}

// Compares the date alone; the time of day is left out on purpose, as entries carry one and days
// do not.
bool SameDay(const TDateDan& a, const TDateDan& b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

// Year and month are fixed and the seconds are zero. The notes and the person's name are left
// empty, and a test that needs them sets them afterwards.
TListExportEntry Entry(int day, int hour, int min, const char* line, const char* point)
{
    return {DateTime(2027, 1, day, hour, min, 0), QString::fromUtf8(line), QString::fromUtf8(point), 3, 3, {}};
}

// Empty parts are dropped, so texts may be joined with a leading or double space. An argument that
// itself holds a space cannot be given this way.
QStringList Args(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}
}  // namespace

class TestUpcoming : public QObject {
    Q_OBJECT
private slots:
    void daysHoldTheListOfTheSpan_data();
    void daysHoldTheListOfTheSpan();
    void severalPersonsGoByDateWithTheirNames();
    void tooManyPointsAreRefused();
    void headingsNameTheWeekday_data();
    void headingsNameTheWeekday();
    void textGroupsByDay();
    void noticeNamesTodayAndTomorrow();
    void englishHeadingsAndNotice();
    void commandPrintsTheDays_data();
    void commandPrintsTheDays();
    void commandWithoutPersonTakesTheStartUpPerson();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void pointsCalendarTakesAnAlarm();
};

void TestUpcoming::daysHoldTheListOfTheSpan_data()
{
    QTest::addColumn<int>("days");
    QTest::newRow("one day") << 1;
    QTest::newRow("a week") << 7;
    QTest::newRow("a year") << 365;
}

// The days put one after another must give back the plain list of the same span, row for row. That
// excludes lost, doubled and reordered points at once.
void TestUpcoming::daysHoldTheListOfTheSpan()
{
    QFETCH(int, days);
    const Chart chart;
    const auto upcoming = UpcomingPoints(*chart.Model, Now, days, &chart.Model->InfoPoints);
    QVERIFY(upcoming);
    // Points are counted in days since birth, so the span is moved to the person's age: from 8:30
    // on 15 March 1990 to midnight on 9 January 2027 it is about 13448.65 days.
    const double S = DateToJD(Now) - DateToJD(chart.Model->Person().Birth);
    const TKritPointList list = *BuildKritPointList(*chart.Model, chart.Model->Person(), S, S + days);
    QVERIFY(!list.empty());
    // Runs on through the list across all days and is not reset at a new one.
    size_t at = 0;
    for (size_t d = 0; d < upcoming->size(); ++d) {
        const TUpcomingDay& day = (*upcoming)[d];
        // A date without points gets no day at all, so the index of a day is not its distance from
        // today.
        QVERIFY(!day.Entries.empty());
        QCOMPARE(day.Today, SameDay(day.Day, Now));
        // Only the first day can be today, and only if the first point falls on the present date.
        QCOMPARE(day.Today, d == 0 && SameDay(list.MomentOf(0), Now));
        // None of the three can be negative, so a zero sum means midnight.
        QCOMPARE(day.Day.Hour + day.Day.Min + day.Day.Sec, 0);
        // Strictly later, so one date is never split over two days.
        if (d > 0)
            QVERIFY(DateToJD(day.Day) > DateToJD((*upcoming)[d - 1].Day));
        for (const TListExportEntry& entry : day.Entries) {
            QVERIFY(at < list.size());
            QVERIFY(SameDay(entry.Moment, day.Day));
            QCOMPARE(ListEntryLine(entry), list.Line(at));
            // With a single person there is nobody to tell apart, so no name is given.
            QVERIFY(entry.PersonName.isEmpty());
            // The file written by Chart has a note for this key only; points with other keys must
            // come without one.
            const QStringList notes = list.LabelOf(at).InfoKey() == QStringLiteral("73")
                ? QStringList{QStringLiteral("Луна в зените"), QStringLiteral("вторая строка")}
                : QStringList();
            QCOMPARE(entry.Notes, notes);
            ++at;
        }
    }
    // Catches rows at the end of the list that no day took up.
    QCOMPARE(at, list.size());
    // Nothing before the present moment, nothing from the span's end on.
    QVERIFY(DateToJD(upcoming->front().Entries.front().Moment) >= DateToJD(Now) - 1.0 / 86400);
    QVERIFY(DateToJD(upcoming->back().Entries.back().Moment) < DateToJD(Now) + days);
}

void TestUpcoming::severalPersonsGoByDateWithTheirNames()
{
    Chart chart;
    // The name is given with the birth behind it, but the entries are expected to show "Анна"
    // alone.
    const TChartPerson anna = Person(QStringLiteral("Анна  5.3.2001  7:8:9"), DateTime(2001, 3, 5, 7, 8, 9), 1);
    chart.Model->SetComparedPersons({anna});
    // By age the list would take the others' points at the first one's ages; what is coming is by date.
    chart.Model->View.Axis = TCompareAxis::ByAge;
    // No notes are passed in, so the entries must have none although the model has loaded some.
    const auto upcoming = UpcomingPoints(*chart.Model, Now, 7, nullptr);
    QVERIFY(upcoming);
    size_t own = 0;
    size_t hers = 0;
    // Kept across days and persons: the moments must never go back, which would happen if one
    // person's points were simply put after the other's.
    double last = 0;
    for (const TUpcomingDay& day : *upcoming)
        for (const TListExportEntry& entry : day.Entries) {
            // With only these two names allowed, the next line may count everything that is not
            // Анна as the first person's.
            QVERIFY(entry.PersonName == QStringLiteral("Человек 1") || entry.PersonName == QStringLiteral("Анна"));
            (entry.PersonName == QStringLiteral("Анна") ? hers : own) += 1;
            QVERIFY(DateToJD(entry.Moment) >= last);
            last = DateToJD(entry.Moment);
            QVERIFY(entry.Notes.isEmpty());
        }
    for (const auto& [person, count] : {std::pair{chart.Model->Persons[0], own}, std::pair{anna, hers}}) {
        // Each person's span starts at that person's own age: about 13448.65 days for the first
        // and 9440.70 for Анна. One age for both would fetch points of other dates.
        const double S = DateToJD(Now) - DateToJD(person.Birth);
        QCOMPARE(count, BuildKritPointList(*chart.Model, person, S, S + 7)->size());
    }
    // Equal counts would also hold if both lists were empty.
    QVERIFY(own > 0 && hers > 0);
}

// A span with too many points gives no result at all instead of a list cut short, so a caller has
// to test the result before using it.
void TestUpcoming::tooManyPointsAreRefused()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    auto line = std::make_unique<TLine>(1);
    line->Data.Name = QStringLiteral("Быстрая");
    // In days, so the line turns 1000 times a day. With four points a turn that is 4000 for one
    // day, which is accepted, and 1460000 for 365 days, which is not.
    line->Data.Period = 0.001;
    model.LineList.push_back(std::move(line));
    model.Person().Birth = Date(2000, 1, 1);
    QVERIFY(!UpcomingPoints(model, Now, 365, nullptr));
    const auto day = UpcomingPoints(model, Now, 1, nullptr);
    QVERIFY(day);
    // The span starts at midnight and lasts one day, so it stays within one date.
    QCOMPARE(day->size(), size_t(1));
    QCOMPARE(day->front().Entries.size(), size_t(4000));  // a thousand turns of four kinds
}

void TestUpcoming::headingsNameTheWeekday_data()
{
    QTest::addColumn<TDateDan>("day");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Monday") << Date(2027, 1, 4) << QStringLiteral("Понедельник, 04.01.2027");
    QTest::newRow("Sunday") << Date(2027, 1, 3) << QStringLiteral("Воскресенье, 03.01.2027");
    QTest::newRow("Saturday, the year 2000") << Date(2000, 1, 1) << QStringLiteral("Суббота, 01.01.2000");
    // In this calendar 4 October 1582 is followed by 15 October. The date jumps but the week does
    // not: Thursday in the next row, Friday here.
    QTest::newRow("the first Gregorian day") << Date(1582, 10, 15) << QStringLiteral("Пятница, 15.10.1582");
    QTest::newRow("the last Julian day") << Date(1582, 10, 4) << QStringLiteral("Четверг, 04.10.1582");
    QTest::newRow("a time of day is no other day")
        << DateTime(2027, 1, 6, 23, 59, 59) << QStringLiteral("Среда, 06.01.2027");
}

void TestUpcoming::headingsNameTheWeekday()
{
    QFETCH(TDateDan, day);
    QFETCH(QString, heading);
    QCOMPARE(UpcomingDayHeading(day), heading);
}

void TestUpcoming::textGroupsByDay()
{
    TUpcomingDay today{Date(2027, 1, 4), true, {Entry(4, 10, 0, "Марс", "макс."), Entry(4, 23, 5, "Луна", "1/8")}};
    // Two notes are set but the expected text shows the first only. It is indented by 12 places,
    // two before the time, eight for it and two after, and so stands under the entry's text.
    today.Entries.back().Notes = QStringList{QStringLiteral("первая"), QStringLiteral("вторая")};
    today.Entries.back().PersonName = QStringLiteral("Анна");
    const TUpcomingDay later{Date(2027, 1, 6), false, {Entry(6, 7, 8, "Солнце", "мин.")}};
    QCOMPARE(UpcomingText({today, later}),
        QStringLiteral("Понедельник, 04.01.2027 — сегодня\n"
                       "  10:00:00  Марс макс.\n"
                       "  23:05:00  Анна: Луна 1/8\n"
                       "            первая\n"
                       "\n"
                       "Среда, 06.01.2027\n"
                       "  07:08:00  Солнце мин.\n"
                       "\n"));
    // No days give no text, not even a blank line.
    QCOMPARE(UpcomingText({}), QString());
}

void TestUpcoming::noticeNamesTodayAndTomorrow()
{
    const TDateDan Monday = DateTime(2027, 1, 4, 9, 30, 0);
    const TUpcomingDay today{Date(2027, 1, 4), true, {Entry(4, 10, 0, "Марс", "макс.")}};
    TUpcomingDay tomorrow{Date(2027, 1, 5), false, {}};
    // Two more than a notice names for one day, so the body must end with "и ещё 2". The counter
    // serves as the hour and stays below 24: the expected text names eight points, which makes ten
    // entries, from 00:15 to 09:15.
    for (int i = 0; i < NoticePointsPerDay + 2; ++i)
        tomorrow.Entries.push_back(Entry(5, i, 15, "Луна", "1/32"));
    // The day after tomorrow is handed in as well and must not appear in the notice.
    const TUpcomingDay later{Date(2027, 1, 6), false, {Entry(6, 7, 8, "Солнце", "мин.")}};
    const TUpcomingNotice all = UpcomingNotice({today, tomorrow, later}, Monday);
    QCOMPARE(all.Summary, QStringLiteral("Точки сегодня и завтра"));
    QCOMPARE(all.Body,
        QStringLiteral("Сегодня: 10:00 Марс макс.\nЗавтра: 00:15 Луна 1/32; 01:15 Луна 1/32; 02:15 Луна 1/32; "
                       "03:15 Луна 1/32; 04:15 Луна 1/32; 05:15 Луна 1/32; 06:15 Луна 1/32; 07:15 Луна 1/32; "
                       "и ещё 2"));
    // Days that are all too late read the same as no days at all.
    QCOMPARE(UpcomingNotice({later}, Monday).Body, QStringLiteral("Сегодня и завтра точек нет"));
    QCOMPARE(UpcomingNotice({}, Monday).Body, QStringLiteral("Сегодня и завтра точек нет"));
    // Tomorrow alone, across the end of a year.
    const TUpcomingDay newYear{Date(2027, 1, 1), false, {Entry(1, 0, 1, "Марс", "начало")}};
    // Tomorrow has to be found by the calendar: the day after 31 December 2026 differs in day,
    // month and year, so comparing day numbers would miss it. With nothing today, the body starts
    // with tomorrow.
    QCOMPARE(
        UpcomingNotice({newYear}, DateTime(2026, 12, 31, 22, 0, 0)).Body, QStringLiteral("Завтра: 00:01 Марс начало"));
}

void TestUpcoming::englishHeadingsAndNotice()
{
    InstallTranslations(*QCoreApplication::instance(), TLanguage::English);
    TUpcomingDay today{Date(2027, 1, 4), true, {}};
    // One more than the notice names, and the fraction added after the loop makes two: hence "and
    // 2 more" at the end.
    for (int i = 0; i < NoticePointsPerDay + 1; ++i)
        today.Entries.push_back(Entry(4, 10, i, "Mars", "макс."));
    today.Entries.push_back(Entry(4, 11, 0, "Mars", "3/16"));
    // All texts are collected before anything is checked. A failing QCOMPARE leaves the function
    // at once, and English would then stay installed for the tests that follow.
    const QString heading = UpcomingDayHeading(Date(2027, 1, 4));
    // The kinds by their English names, a fraction as it is; the line's name is the user's.
    const QString entry = UpcomingEntryText(today.Entries.front());
    const QString fraction = UpcomingEntryText(today.Entries.back());
    const TUpcomingNotice notice = UpcomingNotice({today}, DateTime(2027, 1, 4, 9, 0, 0));
    const TUpcomingNotice none = UpcomingNotice({}, DateTime(2027, 1, 4, 9, 0, 0));
    const QString text = UpcomingText({today}).section(u'\n', 0, 0);
    // Russian back as the program starts in it: its own texts.
    InstallTranslations(*QCoreApplication::instance(), TLanguage::Russian);
    QCOMPARE(heading, QStringLiteral("Monday, 01/04/2027"));
    QCOMPARE(text, QStringLiteral("Monday, 01/04/2027 — today"));
    QCOMPARE(notice.Summary, QStringLiteral("Points today and tomorrow"));
    QCOMPARE(entry, QStringLiteral("10:00:00  Mars max"));
    QCOMPARE(fraction, QStringLiteral("11:00:00  Mars 3/16"));
    QVERIFY2(notice.Body.startsWith(QStringLiteral("Today: 10:00 Mars max; 10:01 Mars max")), qPrintable(notice.Body));
    QVERIFY2(notice.Body.endsWith(QStringLiteral("; and 2 more")), qPrintable(notice.Body));
    QCOMPARE(none.Body, QStringLiteral("No points today or tomorrow"));
    // Confirms that the texts are Russian again, with the day before the month.
    QCOMPARE(UpcomingDayHeading(Date(2027, 1, 4)), QStringLiteral("Понедельник, 04.01.2027"));
}

void TestUpcoming::commandPrintsTheDays_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("csv") << QStringLiteral("csv");
    QTest::newRow("ics with a reminder") << QStringLiteral("ics");
}

void TestUpcoming::commandPrintsTheDays()
{
    QFETCH(QString, format);
    const Chart chart;
    // The same person, moment and length as the command below is given, with the notes, so that
    // its output can be compared with this result.
    const auto days = UpcomingPoints(*chart.Model, Now, 10, &chart.Model->InfoPoints);
    QVERIFY(days && !days->empty());
    qsizetype entries = 0;
    for (const TUpcomingDay& day : *days)
        entries += static_cast<qsizetype>(day.Entries.size());
    const QString args = QStringLiteral("upcoming --birth %1 --sex m --at 2027-1-9T0:0:0 --days 10 --format %2")
                             .arg(QString::fromUtf8(Birth), format);
    // The reminder is added for the calendar only, since the other formats refuse it.
    const CliRun run = RunCommandLineIn(chart.Dir.Path(), Args(args + (format == u"ics" ? " --alarm 3h" : "")));
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Status, CliOk);
    if (format == u"text") {
        QCOMPARE(run.Out, UpcomingText(*days));
        QVERIFY(run.Out.startsWith(QStringLiteral("Суббота, 09.01.2027 — сегодня\n")));
        QVERIFY(run.Out.contains(QStringLiteral("            Луна в зените\n")));
    } else if (format == u"csv") {
        const QStringList records = run.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One record more than there are entries, for the line of column names.
        QCOMPARE(records.size(), entries + 1);  // more records than lines if a note had two lines: none here do
        // Record 0 is the heading, so the first point is in record 1, and it must be one of
        // today's.
        QCOMPARE(records.value(1).left(11), QStringLiteral("2027-01-09,"));
    } else {
        const ParsedCalendar calendar(run.Out.toUtf8());
        QVERIFY(calendar.Root);
        QCOMPARE(qsizetype(calendar.Events().size()), entries);
        for (icalcomponent* event : calendar.Events()) {
            const auto alarms = calendar.All(ICAL_VALARM_COMPONENT, event);
            // Exactly one reminder for each event, not one for the whole calendar.
            QCOMPARE(alarms.size(), size_t(1));
            // The trigger is a time relative to the event, in seconds here; three hours ahead is
            // -10800, and a positive number would ring after the point.
            QCOMPARE(icaldurationtype_as_int(
                         icalproperty_get_trigger(icalcomponent_get_first_property(alarms[0], ICAL_TRIGGER_PROPERTY))
                             .duration),
                -3 * 3600);
        }
    }
    // The same person from the book, and the book's person at start-up when none is given, print the same.
    chart.Dir.Write(QStringLiteral("persons.ini"),
        "[Book]\r\nflOpenLast=1\r\nRecent1=4\r\n[Person4]\r\nName=Иван\r\nYear=1990\r\nMonth=3\r\nDay=15\r\n"
        "Hour=8\r\nMin=30\r\nSec=0\r\nPol=0\r\n");
    const QString tail = QStringLiteral(" --at 2027-1-9T0:0:0 --days 10 --format %1").arg(format);
    // The calendar is left out because these two commands give no --alarm, so their output could
    // not equal that of the first run.
    if (format != u"ics") {
        QCOMPARE(
            RunCommandLineIn(chart.Dir.Path(), Args(QStringLiteral("upcoming --person Иван") + tail)).Out, run.Out);
        QCOMPARE(RunCommandLineIn(chart.Dir.Path(), Args(QStringLiteral("upcoming") + tail)).Out, run.Out);
    }
}

void TestUpcoming::commandWithoutPersonTakesTheStartUpPerson()
{
    const Chart chart;
    // A book that does not open its last person at start-up: the person born at the present moment, as the window
    // starts; so the points are those of every line's start, and the list of the first day begins with them.
    chart.Dir.Write(QStringLiteral("persons.ini"),
        "[Book]\r\nRecent1=4\r\n[Person4]\r\nName=Иван\r\nYear=1990\r\nMonth=3\r\nDay=15\r\n"
        "Hour=8\r\nMin=30\r\nSec=0\r\nPol=0\r\n");
    // No moment is given, so the run starts from the present one. The person is then of age zero,
    // and every line is at its start.
    const CliRun run = RunCommandLineIn(chart.Dir.Path(), Args(QStringLiteral("upcoming --days 3")));
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Status, CliOk);
    const CliRun ivan = RunCommandLineIn(chart.Dir.Path(), Args(QStringLiteral("upcoming --days 3 --person Иван")));
    QCOMPARE(ivan.Status, CliOk);
    // Were the book's person taken despite the missing flOpenLast, both outputs would show the
    // same points.
    QVERIFY(run.Out != ivan.Out);
    const QStringList rows = run.Out.split(u'\n');
    // Row 0 is the heading of the day and row 1 its first entry. The size is tested first, so that
    // a short output fails the check instead of being read past its end.
    QVERIFY2(rows.size() > 2 && rows[1].contains(QStringLiteral(" начало")), qPrintable(run.Out));
}

void TestUpcoming::badArgumentsAreRefused_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("named");
    // This row and the next stand just outside the limits on either side; 365 itself is used as a
    // valid span by daysHoldTheListOfTheSpan.
    QTest::newRow("no days") << "upcoming --days 0"
                             << "--days «0»: 0 вне пределов от 1 до 365";
    QTest::newRow("more than a year") << "upcoming --days 366"
                                      << "--days «366»: 366 вне пределов от 1 до 365";
    QTest::newRow("days not a number") << "upcoming --days week"
                                       << "--days «week»: не целое число";
    QTest::newRow("reminder without a calendar") << "upcoming --alarm 1d"
                                                 << "аргумент --alarm действует только вместе с --format ics";
    QTest::newRow("reminder of the points' text") << "points --birth 2000-1-1 --sex m --from 2024-1-1 --to "
                                                     "2024-2-1 --alarm 1d"
                                                  << "--alarm действует только вместе с --format ics";
    // Other tests give lead times in days and hours, such as 1d12h; a week is not accepted.
    QTest::newRow("a bad lead time") << "upcoming --format ics --alarm 1w"
                                     << "--alarm «1w»: неверный срок";
    QTest::newRow("birth without sex") << "upcoming --birth 2000-1-1"
                                       << "--birth и --sex задаются вместе";
    QTest::newRow("sex without birth") << "upcoming --sex f"
                                       << "--birth и --sex задаются вместе";
    QTest::newRow("notify takes no value") << "upcoming --notify=yes"
                                           << "аргумент --notify не принимает значения";
    // The argument exists but belongs to other commands, and the message says so instead of
    // calling it unknown.
    QTest::newRow("an interval is not its") << "upcoming --from 2024-1-1"
                                            << "--from не относится к этой команде";
    // The calendar format is good for points and upcoming but not for values, so the formats are
    // checked against the command.
    QTest::newRow("the values as a calendar") << "values --birth 2000-1-1 --sex m --at 2024-1-1 --format ics"
                                              << "--format «ics»: неизвестный формат";
    QTest::newRow("days of another command") << "points --days 3"
                                             << "--days не относится к этой команде";
}

void TestUpcoming::badArgumentsAreRefused()
{
    QFETCH(QString, args);
    QFETCH(QString, named);
    // Only the parser is called: the mistakes must be found before a file is read or a point is
    // worked out.
    const TCliParse parsed = ParseCommandLine(Args(args));
    QVERIFY(!parsed.Request);
    QVERIFY2(parsed.Error.contains(named), qPrintable(parsed.Error));
    // Every refusal ends by telling the user where to find help.
    QVERIFY(parsed.Error.endsWith(QStringLiteral("\nСправка: kelvora --help\n")));
}

void TestUpcoming::pointsCalendarTakesAnAlarm()
{
    const Chart chart;
    const QString points = QStringLiteral("points --birth %1 --sex m --from 2027-1-1 --to 2027-2-1 --format ics")
                               .arg(QString::fromUtf8(Birth));
    const CliRun plain = RunCommandLineIn(chart.Dir.Path(), Args(points));
    const CliRun reminded = RunCommandLineIn(chart.Dir.Path(), Args(points + QStringLiteral(" --alarm 1d12h")));
    QCOMPARE(reminded.Status, CliOk);
    const qsizetype events = plain.Out.count(QStringLiteral("BEGIN:VEVENT"));
    // Makes the comparisons below mean something, as with no events all the counts would be zero
    // and agree.
    QVERIFY(events > 10);
    QCOMPARE(plain.Out.count(QStringLiteral("VALARM")), 0);
    QCOMPARE(reminded.Out.count(QStringLiteral("BEGIN:VALARM\r\n")), events);
    // The lead time is written as an iCalendar duration, a day and twelve hours, with the minus
    // putting it before the event.
    QCOMPARE(reminded.Out.count(QStringLiteral("TRIGGER:-P1DT12H\r\n")), events);
    // With the settings as delivered a point is a moment, so its event has a start and no end.
    QCOMPARE(reminded.Out.count(QStringLiteral("DTEND")), 0);
    // With windows shown in the settings every point's event has its end.
    QByteArray ini = chart.Dir.Read(QStringLiteral("kelvora.ini"));
    ini.replace("[Lines]\r\n", "[Lines]\r\nflPointWindows=1\r\n");
    // A replacement that finds nothing changes nothing, so a section header written otherwise
    // would leave the setting out unnoticed.
    QVERIFY(ini.contains("flPointWindows=1"));
    chart.Dir.Write(QStringLiteral("kelvora.ini"), ini);
    // The line break in front ties the match to the start of a line, and the count must equal the
    // number of events found without windows.
    QCOMPARE(RunCommandLineIn(chart.Dir.Path(), Args(points)).Out.count(QStringLiteral("\r\nDTEND:")), events);
}

QTEST_GUILESS_MAIN(TestUpcoming)
#include "tst_upcoming.moc"
