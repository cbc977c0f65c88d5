/*
 * Checks that the ways to get a list of chart points agree with one another: the built list, the
 * per-line search with a sort, the stream, the counts and the written text. Chart sets up a model
 * over a temporary directory, and the tests then change birth, persons or axis before anything is
 * built from it. The built list mostly serves as the reference, itself checked against the sorted
 * search. Later tests repeat the comparison for several persons on one axis, and the last one
 * covers how a person's name is listed.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "DateKit.h"
#include "InfoPoints.h"
#include "KritPointFilter.h"
#include "KritPointList.h"
#include "KritPointRows.h"
#include "KritPointStream.h"
#include "Line.h"
#include "TempWorkDir.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {
// One line of a chart: name, number, period, correction for the person's sex, all fraction points or none.
struct LineSetup {
    QString Name;
    int Number;
    double Period;
    int Correction;
    bool Fractions;
};
}  // namespace

// QTest::addColumn and QFETCH carry these types in a QVariant, which needs them declared as
// metatypes. The macro has to stand at global scope, so the unnamed namespace is closed before it
// and opened again after it.
Q_DECLARE_METATYPE(std::vector<LineSetup>)
Q_DECLARE_METATYPE(TDateDan)

namespace {
// Dir must stay declared before Model: members are initialised in the order of declaration, and
// Model takes its path from Dir. Destruction runs the other way, so the directory outlives the
// model.
struct Chart {
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    explicit Chart(const std::vector<LineSetup>& lines)
    {
        // Intervals in the tests are days counted from this birth, so day 0 is midnight of 1
        // January 2000. Tests that need another birth overwrite it before they build a list or a
        // stream.
        Model.Person().Birth = DateTime(2000, 1, 1, 0, 0, 0);
        for (const LineSetup& setup : lines) {
            auto line = std::make_unique<TLine>(setup.Number);
            line->Data.Name = setup.Name;
            line->Data.Period = setup.Period;
            line->Data.Pol_popr[0] = setup.Correction;
            // The three flags are switched together. With them set, a line has 32 points to a
            // period, as the count in pointsOnAWholeSecondShowThatSecond shows.
            line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = setup.Fractions;
            Model.LineList.push_back(std::move(line));
        }
    }
};

// Gives one comparable string for an entry. Line number and point type are added at the end, as in
// "#12/3", so that entries with the same visible text but from different lines still differ.
QString Describe(const KritPointEntry& e)
{
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d ", e.Moment.Year, e.Moment.Month, e.Moment.Day, e.Moment.Hour,
               e.Moment.Min, e.Moment.Sec)
        + e.LineName + u' ' + e.PointName + QStringLiteral(" #%1/%2").arg(e.LineNumber).arg(e.PointType);
}

// The rows of a whole built list as the list window holds them, each ended by "\n".
QString RowsText(const TKritPointRows& rows)
{
    // The line end is added after every row, the last one too, so an empty list gives an empty
    // string and the empty rows after entries stay visible as bare line ends.
    QString text;
    for (qint64 row = 0; row < rows.Count(); ++row)
        text += rows.Text(row) + u'\n';
    return text;
}

// A device that takes only so many bytes, then refuses, like a full disk or a closed pipe.
class ShortDevice : public QIODevice {
public:
    // The device opens itself, so a test can write to it at once.
    explicit ShortDevice(qint64 room) : Room(room) { open(QIODevice::WriteOnly); }

protected:
    // QIODevice leaves this pure virtual. The device is only written to, so reading reports an
    // error.
    qint64 readData(char*, qint64) override { return -1; }
    // A block that does not fit is refused whole and Room stays as it was. With 10 bytes of room,
    // a write of 6 leaves 4, and a following write of 5 returns -1.
    qint64 writeData(const char*, qint64 length) override
    {
        if (length > Room)
            return -1;
        Room -= length;
        return length;
    }

private:
    // Bytes that can still be taken; it never falls below zero, since larger blocks are turned
    // away first.
    qint64 Room;
};
}  // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner ending in _data, the partner
// fills a table first and the test then runs once for each row, with a fresh Chart each time.
class TestKritPointList : public QObject {
    Q_OBJECT
private slots:
    void mergeOrdersAsSortedSearch_data();
    void mergeOrdersAsSortedSearch();
    void pointsOnAWholeSecondShowThatSecond_data();
    void pointsOnAWholeSecondShowThatSecond();
    void cancelledBuildGivesNothing();
    void packedMomentsKeepOrder_data();
    void packedMomentsKeepOrder();
    void streamGivesTheBuiltList_data();
    void streamGivesTheBuiltList();
    void streamTextIsTheWindowsRows();
    void refusedStreamWriteIsReported();
    void shownPersonsListMergesEachPersonsList_data();
    void shownPersonsListMergesEachPersonsList();
    void onePersonShownListIsThePersonsList();
    void listedPersonNames_data();
    void listedPersonNames();
    void shownPersonsStreamAndCoincidenceTextAreTheWindows_data();
    void shownPersonsStreamAndCoincidenceTextAreTheWindows();
};

void TestKritPointList::mergeOrdersAsSortedSearch_data()
{
    QTest::addColumn<std::vector<LineSetup>>("lines");
    // S and E are the start and end of the interval in days from the birth; negative values lie
    // before it.
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("E");
    QTest::newRow("planets of the delivered kind") << std::vector<LineSetup>{{"Марс", 12, 686.98, 0, true},
        {"Луна (ж)", 7, 27.3217, 180, true}, {"Солнце", 6, 365.2422, 0, false}}
                                                   << 0.0 << 3650.0;
    // The same moments: equal names without regard to case keep the order of the lines.
    QTest::newRow("equal names and moments") << std::vector<LineSetup>{{"марс", 19, 100, 0, true},
        {"Альфа", 20, 100, 0, false}, {"Марс", 21, 100, 180, true}, {"МАРС", 22, 50, 0, false}}
                                             << -250.0 << 400.0;
    // Days 8735 to 8766 are December 2023 for a birth on 1 January 2000. A 32nd of a whole-day
    // period is 2700 seconds for each day of it, so the points here fall exactly on seconds, where
    // rounding errors would show.
    QTest::newRow("whole-day periods, points on the second") << std::vector<LineSetup>{{"Рапитвина", 0, 1461, 0, true},
        {"Хирон", 18, 18426, 180, true}, {"Сутки", 23, 1, 0, true}}
                                                             << 8735.0 << 8766.0;
    QTest::newRow("before the birth, short periods")
        << std::vector<LineSetup>{{"Быстрая", 30, 0.37, 0, true}, {"Медленная", 31, 3.3, 180, true}} << -40.5 << -1.25;
    // With start equal to end, the list has to agree with the search on an interval of no length.
    QTest::newRow("empty interval") << std::vector<LineSetup>{{"Марс", 12, 686.98, 0, true}} << 10.0 << 10.0;
}

// The merged list holds exactly what the search of every line, sorted as the list orders, holds.
void TestKritPointList::mergeOrdersAsSortedSearch()
{
    QFETCH(std::vector<LineSetup>, lines);
    QFETCH(double, S);
    QFETCH(double, E);
    Chart chart(lines);
    std::vector<KritPointEntry> expected;
    // The search appends to one vector, line after line in the order of LineList, so entries that
    // tie reach the sort in that order.
    for (const auto& line : chart.Model.LineList)
        ListKritPoints(line->Data, line->Number, chart.Model.Person(), expected, S, E);
    SortKritPoints(expected);
    const auto built = BuildKritPointList(chart.Model, chart.Model.Person(), S, E);
    // A failed QVERIFY leaves the test function, so the dereferences below are reached only with a
    // list in hand.
    QVERIFY(built);
    // The sizes must match before the loop, which indexes the built list by the size of the
    // expected one.
    QCOMPARE(qint64(built->size()), qint64(expected.size()));
    QCOMPARE(qint64(built->size()), CountKritPointList(chart.Model, chart.Model.Person(), S, E));
    for (size_t i = 0; i < expected.size(); ++i) {
        // Describe compares the parts of an entry together with its number and type; Line compares
        // the text as it is shown.
        QCOMPARE(Describe(built->At(i)), Describe(expected[i]));
        QCOMPARE(built->Line(i), KritPointLine(expected[i]));
    }
}

void TestKritPointList::pointsOnAWholeSecondShowThatSecond_data()
{
    QTest::addColumn<TDateDan>("birth");
    QTest::newRow("2024-06-01 10:20:30") << DateTime(2024, 6, 1, 10, 20, 30);
    // The birth is one second before midnight, so the next point, 45 minutes later, is at 00:44:59
    // of the following year.
    QTest::newRow("a second before midnight") << DateTime(1999, 12, 31, 23, 59, 59);
    // The day after 4 October 1582 is 15 October in the civil calendar, so the interval of this
    // test runs across the gap in the dates.
    QTest::newRow("last Julian day") << DateTime(1582, 10, 4, 13, 14, 15);
    QTest::newRow("year -500") << DateTime(-500, 3, 1, 0, 0, 1);
}

// A day's line with every fraction has a point each 45 minutes from the birth: each on a whole second.
void TestKritPointList::pointsOnAWholeSecondShowThatSecond()
{
    QFETCH(TDateDan, birth);
    Chart chart({{"Сутки", 23, 1, 0, true}});
    chart.Model.Person().Birth = birth;
    // The interval starts before the birth, so points are checked on both sides of it.
    const auto built = BuildKritPointList(chart.Model, chart.Model.Person(), -3, 30);
    QVERIFY(built);
    // 33 days with 32 points a day make 1056. The exact number also shows that only one of the two
    // ends is counted, as both would give 1057.
    QCOMPARE(qint64(built->size()), qint64(33 * 32));
    const int birthSecond = birth.Hour * 3600 + birth.Min * 60 + birth.Sec;
    for (size_t i = 0; i < built->size(); ++i) {
        const TDateDan m = built->MomentOf(i);
        const int second = m.Hour * 3600 + m.Min * 60 + m.Sec;
        // 2700 seconds are 45 minutes, and a day is 32 such steps, so adding 86400 keeps the value
        // positive without changing the remainder. For a birth at 10:20:30 (37230) and a point at
        // 00:35:30 (2130), the sum is 51300, which is 19 steps. A moment cut one second short
        // would leave 2699.
        if ((second - birthSecond + 86400) % 2700 != 0)
            QFAIL(qPrintable(built->Line(i) + QStringLiteral(" is off the birth's 45-minute grid")));
    }
}

// The callback returns true to go on and false to stop. It stops once half of the total is done,
// and a stopped build must give no list at all, not the part finished so far.
void TestKritPointList::cancelledBuildGivesNothing()
{
    Chart chart({{"Сутки", 23, 1, 0, true}});
    qint64 reports = 0;
    const auto built =
        BuildKritPointList(chart.Model, chart.Model.Person(), 0, 5000, [&reports](qint64 done, qint64 total) {
            ++reports;
            return done < total / 2;
        });
    QVERIFY(!built);
    // If the first report had already ended the build there would be only one, so two or more show
    // that it went on after a report and was stopped midway.
    QVERIFY(reports >= 2);
}

// Each row is a pair of moments in time order, chosen where a packed number could go wrong:
// neighbouring seconds, a change of year, negative years and the step from year -1 to year 0.
void TestKritPointList::packedMomentsKeepOrder_data()
{
    QTest::addColumn<TDateDan>("earlier");
    QTest::addColumn<TDateDan>("later");
    QTest::newRow("a second") << DateTime(2000, 1, 1, 0, 0, 0) << DateTime(2000, 1, 1, 0, 0, 1);
    QTest::newRow("a year's last second") << DateTime(1999, 12, 31, 23, 59, 59) << DateTime(2000, 1, 1, 0, 0, 0);
    QTest::newRow("negative years") << DateTime(-6001, 1, 1, 0, 0, 0) << DateTime(-1, 12, 31, 23, 59, 59);
    QTest::newRow("across year 0") << DateTime(-1, 6, 1, 12, 0, 0) << DateTime(0, 1, 1, 0, 0, 0);
    QTest::newRow("the last day") << DateTime(3777, 12, 30, 23, 59, 59) << DateTime(3777, 12, 31, 0, 0, 0);
}

void TestKritPointList::packedMomentsKeepOrder()
{
    QFETCH(TDateDan, earlier);
    QFETCH(TDateDan, later);
    // The comparison is strict, so two moments one second apart must not pack to the same value.
    // Sorting and merging by the packed value depend on this.
    QVERIFY(PackMoment(earlier) < PackMoment(later));
    for (const TDateDan& d : {earlier, later}) {
        const TDateDan back = UnpackMoment(PackMoment(d));
        QCOMPARE(back.Year, d.Year);
        QCOMPARE(back.Month, d.Month);
        QCOMPARE(back.Day, d.Day);
        QCOMPARE(back.Hour, d.Hour);
        QCOMPARE(back.Min, d.Min);
        QCOMPARE(back.Sec, d.Sec);
        // FracHours is checked besides the six calendar fields, so unpacking has to restore it as
        // well.
        QCOMPARE(back.FracHours, d.FracHours);
    }
}

// The rows cover ties, odd calendars and degenerate intervals. In the row of periods below a
// second, 0.000005 days are 0.432 seconds and 0.000003 days are 0.2592 seconds, so whole periods
// fit within one second and many points share a moment; only the tie order then tells the stream
// and the list apart.
void TestKritPointList::streamGivesTheBuiltList_data()
{
    QTest::addColumn<std::vector<LineSetup>>("lines");
    QTest::addColumn<TDateDan>("birth");
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("E");
    const TDateDan y2000 = DateTime(2000, 1, 1, 0, 0, 0);
    QTest::newRow("planets of the delivered kind") << std::vector<LineSetup>{{"Марс", 12, 686.98, 0, true},
        {"Луна (ж)", 7, 27.3217, 180, true}, {"Солнце", 6, 365.2422, 0, false}}
                                                   << y2000 << 0.0 << 3650.0;
    // Equal moments: the order of the names without regard to case, equal names in the order of the lines.
    QTest::newRow("equal names and moments") << std::vector<LineSetup>{{"марс", 19, 100, 0, true},
        {"Альфа", 20, 100, 0, false}, {"Марс", 21, 100, 180, true}, {"МАРС", 22, 50, 0, false}}
                                             << y2000 << -250.0 << 400.0;
    // Several points of one line and phase within one second.
    QTest::newRow("periods below a second")
        << std::vector<LineSetup>{{"Искра", 40, 0.000005, 0, false}, {"искра", 41, 0.000003, 180, true}}
        << DateTime(1990, 3, 15, 8, 30, 0) << 0.0 << 0.001;
    // Day 14 from this birth is 4 October 1582 and day 15 is 15 October, so the moments jump by
    // ten dates in the middle of the interval.
    QTest::newRow("across the calendar reform")
        << std::vector<LineSetup>{{"Луна", 7, 27.3217, 0, true}, {"Неделя", 25, 7, 180, true}}
        << DateTime(1582, 9, 20, 13, 5, 7) << 0.0 << 60.0;
    QTest::newRow("negative years, before the birth")
        << std::vector<LineSetup>{{"Быстрая", 30, 0.37, 0, true}, {"Медленная", 31, 3.3, 180, true}}
        << DateTime(-500, 3, 1, 0, 0, 0) << -40.5 << -1.25;
    QTest::newRow("empty interval") << std::vector<LineSetup>{{"Марс", 12, 686.98, 0, true}} << y2000 << 10.0 << 10.0;
    // With the end before the start, the stream's total and its entries still have to match the
    // built list.
    QTest::newRow("end before start") << std::vector<LineSetup>{{"Марс", 12, 686.98, 0, true}} << y2000 << 10.0
                                      << -100.0;
    QTest::newRow("no lines") << std::vector<LineSetup>{} << y2000 << 0.0 << 100.0;
}

// Reads the stream in step with the built list. Total is compared before the first Next, so it has
// to be known without reading the points.
void TestKritPointList::streamGivesTheBuiltList()
{
    QFETCH(std::vector<LineSetup>, lines);
    QFETCH(TDateDan, birth);
    QFETCH(double, S);
    QFETCH(double, E);
    Chart chart(lines);
    // The birth must be set before the list and the stream are made, as both work from the
    // person's data.
    chart.Model.Person().Birth = birth;
    const auto built = BuildKritPointList(chart.Model, chart.Model.Person(), S, E);
    QVERIFY(built);
    TKritPointStream stream(chart.Model, chart.Model.Person(), S, E);
    QCOMPARE(stream.Total(), qint64(built->size()));
    // One point is reused for the whole reading; Next overwrites it.
    TKritPoint point;
    for (size_t i = 0; i < built->size(); ++i) {
        QVERIFY2(stream.Next(point), qPrintable(QStringLiteral("ended at %1").arg(i)));
        const TKritPointLabel& got = stream.LabelOf(point);
        const TKritPointLabel& want = built->LabelOf(i);
        // This text serves the failure message only. The check itself uses the packed moment, the
        // line number and the point name.
        QString streamed;
        AppendKritPointLine(streamed, UnpackMoment(point.Moment), got.LineName, got.PointName);
        QVERIFY2(point.Moment == built->Points[i].Moment && got.LineNumber == want.LineNumber
                && got.PointName == want.PointName,
            qPrintable(QStringLiteral("entry %1: %2 instead of %3").arg(i).arg(streamed, built->Line(i))));
    }
    // After the last entry Next must refuse, so the stream has no surplus points.
    QVERIFY(!stream.Next(point));
}

void TestKritPointList::streamTextIsTheWindowsRows()
{
    // Two of the names differ only in case and have the same period, so ties of names also occur
    // in the written text.
    Chart chart({{"Марс", 12, 686.98, 0, true}, {"Луна", 7, 27.3217, 180, false}, {"луна", 8, 27.3217, 0, false}});
    chart.Model.Person().Birth = DateTime(1961, 4, 12, 9, 7, 0);
    // Notes for two kinds, one of them empty, and a key whose count runs past the end.
    chart.Dir.Write(QStringLiteral("infoPoint.lnk"), QByteArray("73=2\r\nВосход\r\n\r\n123=0\r\n70=5\r\nконец\r\n"));
    chart.Model.LoadInfoPoints();
    for (const bool withNotes : {false, true}) {
        const auto built = BuildKritPointList(chart.Model, chart.Model.Person(), -30, 800);
        QVERIFY(built);
        TKritPointRows rows;
        // A null pointer means that notes are left out; the same choice must be passed to the
        // writer below, or the two texts could not match.
        rows.Assign(*built, withNotes ? &chart.Model.InfoPoints : nullptr);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        TKritPointStream stream(chart.Model, chart.Model.Person(), -30, 800);
        QVERIFY(WriteKritPointText(stream, withNotes ? &chart.Model.InfoPoints : nullptr, out));
        const QString text = QString::fromUtf8(out.data());
        QCOMPARE(text, RowsText(rows));
        // The two line ends after the word come from its own row and from the empty second line of
        // the note. Finding them only with notes on shows that the comparison above did not pass
        // merely because both sides lost the notes.
        QCOMPARE(text.contains(QStringLiteral("\nВосход\n\n")), withNotes);
    }
}

void TestKritPointList::refusedStreamWriteIsReported()
{
    Chart chart({{"Сутки", 23, 1, 0, true}});
    ShortDevice out(100'000);
    // 3650 days with 32 points a day are 116800 entries, and each takes more than one byte, so the
    // text cannot fit into the 100000 bytes of the device.
    TKritPointStream stream(chart.Model, chart.Model.Person(), 0, 3650);
    QVERIFY(!WriteKritPointText(stream, nullptr, out));
}

Q_DECLARE_METATYPE(TCompareAxis)

namespace {
std::vector<LineSetup> ThreePlanets()
{
    return {{"Марс", 12, 686.98, 0, true}, {"Луна", 7, 27.3217, 180, true}, {"Солнце", 6, 365.2422, 0, false}};
}

// The first person named, the persons to compare on this axis.
void CompareOn(Chart& chart, TCompareAxis axis)
{
    chart.Model.Person().Name = QStringLiteral("Анна");
    chart.Model.View.Axis = axis;
}
}  // namespace

// The second person is born in 1985, the first in 2000. Day 9000 by date is 22 August 2024 for
// both; by age it is 4 February 2010 for the second person.
void TestKritPointList::shownPersonsListMergesEachPersonsList_data()
{
    QTest::addColumn<TCompareAxis>("axis");
    QTest::addColumn<TDateDan>("secondBirth");
    QTest::newRow("by date, born years apart") << TCompareAxis::ByDate << DateTime(1985, 6, 15, 14, 30, 0);
    QTest::newRow("by age, born years apart") << TCompareAxis::ByAge << DateTime(1985, 6, 15, 14, 30, 0);
    // Both born the same second: every entry of one moment has its twin, the first person's first.
    QTest::newRow("by date, born together") << TCompareAxis::ByDate << DateTime(2000, 1, 1, 0, 0, 0);
}

// Two persons' list is each person's own list, its lines named after the person, in one time order.
void TestKritPointList::shownPersonsListMergesEachPersonsList()
{
    QFETCH(TCompareAxis, axis);
    QFETCH(TDateDan, secondBirth);
    Chart chart(ThreePlanets());
    CompareOn(chart, axis);
    TChartPerson boris;
    boris.Name = QStringLiteral("Борис");
    boris.Birth = secondBirth;
    boris.Pol = 0;
    chart.Model.SetComparedPersons({boris});
    const double S = 9000;
    const double E = 9400;
    const auto merged = BuildShownKritPointList(chart.Model, S, E);
    QVERIFY(merged);
    qint64 total = 0;
    for (size_t p = 0; p < chart.Model.Persons.size(); ++p) {
        const TChartPerson& person = chart.Model.Persons[p];
        // Turns the shown interval into days from this person's own birth. By age they stay 9000
        // to 9400; by date the second person, born about 5312.4 days earlier, gets about 14312.4
        // to 14712.4.
        const TDayInterval days = PersonDays(chart.Model.View, chart.Model.Person(), person, S, E);
        const auto own = BuildKritPointList(chart.Model, person, days.S, days.E);
        QVERIFY(own && !own->empty());
        total += qint64(own->size());
        // Counts how far this person's own list has been matched. Entries of the other person are
        // skipped, so the loop proves that merging keeps the inner order of each list.
        size_t next = 0;
        for (size_t i = 0; i < merged->size(); ++i) {
            if (merged->LabelOf(i).Person != int32_t(p))
                continue;
            QVERIFY(next < own->size());
            QCOMPARE(Describe(merged->At(i)), Describe(own->At(next)));
            QCOMPARE(merged->Line(i), person.Name + QStringLiteral(": ") + own->Line(next));
            ++next;
        }
        // Reaching the end shows that no entry of this person was lost; the sum after the loop
        // shows that the merged list holds nothing else.
        QCOMPARE(next, own->size());
    }
    QCOMPARE(qint64(merged->size()), total);
    QCOMPARE(CountShownKritPointRows(chart.Model, S, E, false).Entries, total);
    for (size_t i = 1; i < merged->size(); ++i) {
        QVERIFY(merged->Points[i - 1].Moment <= merged->Points[i].Moment);
        // At equal moments the entries must be ordered by the person's index in Persons.
        if (merged->Points[i - 1].Moment == merged->Points[i].Moment)
            QVERIFY(merged->LabelOf(i - 1).Person <= merged->LabelOf(i).Person);
    }
    // By date both persons' entries lie in the first person's days, by age in the same days of age.
    const double firstBirth = DateToJD(chart.Model.Person().Birth);
    for (size_t i = 0; i < merged->size(); ++i) {
        const double birth = DateToJD(chart.Model.Persons[size_t(merged->LabelOf(i).Person)].Birth);
        const double offset = DateToJD(merged->MomentOf(i)) - (axis == TCompareAxis::ByAge ? birth : firstBirth);
        // A thousandth of a day is 86.4 seconds, which allows for moments shown in whole seconds
        // and for rounding in the day numbers.
        QVERIFY2(offset >= S - 1e-3 && offset < E + 1e-3, qPrintable(merged->Line(i)));
    }
}

// With a single person the lines carry no name in front, although the person has one, so the shown
// list must read exactly like the person's own.
void TestKritPointList::onePersonShownListIsThePersonsList()
{
    Chart chart({{"Марс", 12, 686.98, 0, true}, {"Луна", 7, 27.3217, 180, true}});
    chart.Model.Person().Name = QStringLiteral("Анна");
    const auto shown = BuildShownKritPointList(chart.Model, 0, 800);
    const auto own = BuildKritPointList(chart.Model, chart.Model.Person(), 0, 800);
    QVERIFY(shown && own && !own->empty());
    QCOMPARE(shown->size(), own->size());
    for (size_t i = 0; i < own->size(); ++i) {
        QCOMPARE(shown->Points[i].Moment, own->Points[i].Moment);
        QCOMPARE(shown->Line(i), own->Line(i));
        QVERIFY(shown->LabelOf(i).PersonName.isEmpty());
    }
}

void TestKritPointList::shownPersonsStreamAndCoincidenceTextAreTheWindows_data()
{
    QTest::addColumn<TCompareAxis>("axis");
    QTest::addColumn<int>("persons");
    QTest::newRow("one person") << TCompareAxis::ByDate << 1;
    QTest::newRow("three persons by date") << TCompareAxis::ByDate << 3;
    QTest::newRow("two persons by age") << TCompareAxis::ByAge << 2;
}

// The shown persons' stream gives the merged list entry by entry, and its coincidence text is the list's rows.
void TestKritPointList::shownPersonsStreamAndCoincidenceTextAreTheWindows()
{
    QFETCH(TCompareAxis, axis);
    QFETCH(int, persons);
    Chart chart(ThreePlanets());
    CompareOn(chart, axis);
    std::vector<TChartPerson> others;
    // The loop starts at 1 because the model already has its first person. For one person nobody
    // is added; for three, the others are born on 3 February 1991 and 3 April 1992, with different
    // values of Pol.
    for (int i = 1; i < persons; ++i) {
        TChartPerson other;
        other.Name = QStringLiteral("Другой %1").arg(i);
        other.Birth = DateTime(1990 + i, 2 * i, 3, 4, 5, 6);
        other.Pol = i % 2;
        others.push_back(other);
    }
    chart.Model.SetComparedPersons(others);
    const auto merged = BuildShownKritPointList(chart.Model, 500, 900);
    QVERIFY(merged && !merged->empty());
    // Made without a person, the stream covers all shown persons and must merge them in the same
    // order as the list.
    TKritPointStream stream(chart.Model, 500, 900);
    QCOMPARE(stream.Total(), qint64(merged->size()));
    TKritPoint point;
    for (size_t i = 0; i < merged->size(); ++i) {
        QVERIFY(stream.Next(point));
        QCOMPARE(point.Moment, merged->Points[i].Moment);
        const TKritPointLabel& label = stream.LabelOf(point);
        QCOMPARE(label.PersonName + label.LineName + label.PointName,
            merged->LabelOf(i).PersonName + merged->LabelOf(i).LineName + merged->LabelOf(i).PointName);
    }
    QVERIFY(!stream.Next(point));

    TCoincidenceRule rule{30, 2};
    // The least number of persons is raised to the number shown, so with three persons a
    // coincidence has to involve all three.
    rule.MinPersons = persons;
    TKritPointRows rows;
    rows.Assign(*merged, nullptr);
    TCoincidenceRows clusters;
    clusters.Assign(rows, rule);
    // By age the persons' same days of age lie years apart on the calendar: their points never meet.
    QCOMPARE(clusters.Count() > 0, axis == TCompareAxis::ByDate);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The writer gets only the model, the interval and the rule, and must arrive at the same lines
    // as the rows built step by step above. The filter is a default one, and no notes are passed
    // on either side.
    QVERIFY(WriteShownCoincidenceText(chart.Model, 500, 900, TKritPointFilter(), rule, nullptr, out));
    QString expected;
    for (const QString& line : clusters.Lines())
        expected += line + u'\n';
    QCOMPARE(QString::fromUtf8(out.data()), expected);
}

void TestKritPointList::listedPersonNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");
    QTest::newRow("a plain name") << "Анна"
                                  << "Анна";
    QTest::newRow("a chart's title") << "Иванов Пётр  1.1.2000  0:0:0"
                                     << "Иванов Пётр";
    QTest::newRow("a title before the year 0") << "Цезарь  12.7.-99  10:30:0"
                                               << "Цезарь";
    QTest::newRow("a title without a name") << "  5.3.1980  7:0:0"
                                            << "Человек 3";
    QTest::newRow("no name") << "   "
                             << "Человек 3";
    // Only a whole birth moment at the end is taken off.
    QTest::newRow("digits in the name") << "Анна 2.0"
                                        << "Анна 2.0";
}

void TestKritPointList::listedPersonNames()
{
    QFETCH(QString, name);
    QFETCH(QString, listed);
    TChartPerson person;
    person.Name = name;
    // The index counts from 0, so index 2 gives "Человек 3" when there is no name.
    QCOMPARE(ListedPersonName(person, 2), listed);
}

QTEST_GUILESS_MAIN(TestKritPointList)
#include "tst_kritpointlist.moc"
