/*
 * Checks the search for the notable points of one cyclic line against dates, types and counts
 * worked out by hand or in whole numbers. A test sets up a Fixture, changes its line's data where
 * needed and calls Search, which collects what ListKritPoints finds for S <= moment < E; MomentsOf
 * and TypesOf then pick out one point name. CountKritPoints is held to the same intervals, so the
 * count and the listing must stay in step. The last tests cover sorting, the text line of an entry
 * and its key.
 */
#include "Calendar.h"
#include "DateKit.h"
#include "KritPoints.h"
#include "LanguageKit.h"
#include "Line.h"

#include <QTest>

#include <numeric>

namespace {
const double Birth2000 = 2451544.5;  // 1 January 2000, 00:00

// The person has index 0, so the correction goes into Pol_popr[0]. The fraction flags keep their
// initial values until a test sets them.
struct Fixture {
    TLine Line{12};
    TChartPerson Person{QString(), Date(2000, 1, 1), 0};  // born at Birth2000
    explicit Fixture(double period, int correction = 0, const QString& name = QStringLiteral("Марс"))
    {
        Line.Data.Period = period;
        Line.Data.Name = name;
        Line.Data.Pol_popr[0] = correction;
    }
    // S and E are days after the birth moment, negative before it. The list starts empty because
    // ListKritPoints adds to what it is given, which orderByMomentThenName relies on.
    std::vector<KritPointEntry> Search(double S, double E) const
    {
        std::vector<KritPointEntry> list;
        ListKritPoints(Line.Data, Line.Number, Person, list, S, E);
        return list;
    }
};

// Year first and zero-padded, so for years 0 to 9999 comparing two texts compares the moments;
// intervalEndingOnPointLeavesItOut depends on that.
QString DateText(const TDateDan& d)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.Year, d.Month, d.Day, d.Hour, d.Min, d.Sec);
}

// The moments of one point name, in the order found.
QStringList MomentsOf(const std::vector<KritPointEntry>& list, const QString& name)
{
    QStringList moments;
    for (const KritPointEntry& e : list)
        if (e.PointName == name)
            moments << DateText(e.Moment);
    return moments;
}

QList<int> TypesOf(const std::vector<KritPointEntry>& list, const QString& name)
{
    QList<int> types;
    for (const KritPointEntry& e : list)
        if (e.PointName == name && !types.contains(e.PointType))
            types << e.PointType;
    return types;
}
}  // namespace

class TestKritPoints : public QObject {
    Q_OBJECT
private slots:
    void workedExample_data();
    void workedExample();
    void eighthPointsAndTypes_data();
    void eighthPointsAndTypes();
    void beforeBirthListsLastFractions();
    void emptyOrReversedInterval_data();
    void emptyOrReversedInterval();
    void hiddenLineSearchedToo();
    void countMatchesSearch_data();
    void countMatchesSearch();
    void pointsOnTheEdges_data();
    void pointsOnTheEdges();
    void intervalEndingOnPointLeavesItOut();
    void orderByMomentThenName();
    void entryLine_data();
    void entryLine();
    void infoKey();
};

// A correction of 180 turns the wave upside down: the moments stay, while maximum and minimum swap
// names and types.
void TestKritPoints::workedExample_data()
{
    QTest::addColumn<int>("correction");
    QTest::addColumn<QString>("maxName");
    QTest::addColumn<int>("maxType");
    QTest::newRow("no correction") << 0 << "макс." << 3;
    QTest::newRow("inverted by 180") << 180 << "мин." << 2;
}

// With a period of 100 days the quarter points lie 25 days apart, beginning on the day of birth.
// The last one below day 366 is 350 = 14 * 25, which together with day 0 makes 15 points.
void TestKritPoints::workedExample()
{
    QFETCH(int, correction);
    QFETCH(QString, maxName);
    QFETCH(int, maxType);
    const Fixture f(100, correction);
    const auto list = f.Search(0, 366);
    const QString minName = maxName == QStringLiteral("макс.") ? QStringLiteral("мин.") : QStringLiteral("макс.");
    QCOMPARE(MomentsOf(list, QStringLiteral("начало")),
        (QStringList{"2000-01-01 00:00:00", "2000-04-10 00:00:00", "2000-07-19 00:00:00", "2000-10-27 00:00:00"}));
    QCOMPARE(MomentsOf(list, maxName),
        (QStringList{"2000-01-26 00:00:00", "2000-05-05 00:00:00", "2000-08-13 00:00:00", "2000-11-21 00:00:00"}));
    QCOMPARE(MomentsOf(list, QStringLiteral("середина")),
        (QStringList{"2000-02-20 00:00:00", "2000-05-30 00:00:00", "2000-09-07 00:00:00", "2000-12-16 00:00:00"}));
    QCOMPARE(
        MomentsOf(list, minName), (QStringList{"2000-03-16 00:00:00", "2000-06-24 00:00:00", "2000-10-02 00:00:00"}));
    QCOMPARE(TypesOf(list, maxName), QList<int>{maxType});
    QCOMPARE(TypesOf(list, QStringLiteral("начало")), QList<int>{0});
    QCOMPARE(TypesOf(list, QStringLiteral("середина")), QList<int>{1});
    QCOMPARE(list.size(), size_t(15));
}

// Types 4 and 5 mark eighths in the upper and lower half of the wave. Inversion swaps them, and 9
// - upperType gives the opposite one.
void TestKritPoints::eighthPointsAndTypes_data()
{
    QTest::addColumn<int>("correction");
    QTest::addColumn<int>("upperType");
    QTest::newRow("no correction") << 0 << 4;
    QTest::newRow("inverted") << 180 << 5;
}

// An eighth of 100 days is 12.5 days, hence the noon times: 1/8 is 12.5 days after birth, 13
// January 12:00.
void TestKritPoints::eighthPointsAndTypes()
{
    QFETCH(int, correction);
    QFETCH(int, upperType);
    Fixture f(100, correction);
    f.Line.Data.flDopLine_8 = true;
    const auto list = f.Search(0, 100);
    QCOMPARE(MomentsOf(list, QStringLiteral("1/8")), QStringList{"2000-01-13 12:00:00"});
    QCOMPARE(MomentsOf(list, QStringLiteral("3/8")), QStringList{"2000-02-07 12:00:00"});
    QCOMPARE(MomentsOf(list, QStringLiteral("5/8")), QStringList{"2000-03-03 12:00:00"});
    QCOMPARE(MomentsOf(list, QStringLiteral("7/8")), QStringList{"2000-03-28 12:00:00"});
    QCOMPARE(TypesOf(list, QStringLiteral("1/8")), QList<int>{upperType});
    QCOMPARE(TypesOf(list, QStringLiteral("3/8")), QList<int>{upperType});
    QCOMPARE(TypesOf(list, QStringLiteral("5/8")), QList<int>{9 - upperType});
    QCOMPARE(TypesOf(list, QStringLiteral("7/8")), QList<int>{9 - upperType});
}

// Cycles run on backwards before birth: the one that ends on day 0 began on day -100, and its last
// fractions fall in the ten days searched. The start on day 0 is missing because the end of the
// interval is excluded.
void TestKritPoints::beforeBirthListsLastFractions()
{
    Fixture f(100);
    f.Line.Data.flDopLine_16 = true;
    f.Line.Data.flDopLine_32 = true;
    const auto list = f.Search(-10, 0);
    // 15/16 lies 6.25 days and 31/32 3.125 days before the birth moment.
    QCOMPARE(MomentsOf(list, QStringLiteral("15/16")), QStringList{"1999-12-25 18:00:00"});
    QCOMPARE(MomentsOf(list, QStringLiteral("31/32")), QStringList{"1999-12-28 21:00:00"});
    QCOMPARE(MomentsOf(list, QStringLiteral("начало")), QStringList());
    QCOMPARE(TypesOf(list, QStringLiteral("15/16")), QList<int>{7});
    QCOMPARE(TypesOf(list, QStringLiteral("31/32")), QList<int>{9});
}

// Day 10 is itself a point of the one-day period used, so S == E must yield nothing even with a
// point exactly there.
void TestKritPoints::emptyOrReversedInterval_data()
{
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("E");
    QTest::newRow("empty") << 10.0 << 10.0;
    QTest::newRow("reversed") << 50.0 << 10.0;
}

// For a reversed interval the count must be 0, not the negative number that a plain difference of
// point indices would give.
void TestKritPoints::emptyOrReversedInterval()
{
    QFETCH(double, S);
    QFETCH(double, E);
    Fixture f(1);
    f.Line.Data.flDopLine_32 = true;
    QVERIFY(f.Search(S, E).empty());
    QCOMPARE(CountKritPoints(f.Line.Data, f.Person, S, E), 0);
}

void TestKritPoints::hiddenLineSearchedToo()
{
    Fixture f(100);
    f.Line.SetVisible(false);
    QCOMPARE(f.Search(0, 366).size(), size_t(15));
}

void TestKritPoints::countMatchesSearch_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("E");
    QTest::newRow("worked example") << 100.0 << 0.0 << 366.0;
    QTest::newRow("before birth") << 27.3217 << -5000.5 << -20.25;
    QTest::newRow("across birth") << 29.5306 << -300.0 << 300.0;
    QTest::newRow("short period, long span") << 0.7 << 123.4 << 2000.0;
}

void TestKritPoints::countMatchesSearch()
{
    QFETCH(double, period);
    QFETCH(double, S);
    QFETCH(double, E);
    Fixture f(period);
    f.Line.Data.flDopLine_8 = f.Line.Data.flDopLine_16 = f.Line.Data.flDopLine_32 = true;
    const auto list = f.Search(S, E);
    QCOMPARE(CountKritPoints(f.Line.Data, f.Person, S, E), qint64(list.size()));
    for (const KritPointEntry& e : list) {
        const double d = DateToJD(e.Moment) - Birth2000;
        // Whole seconds are truncated, so a moment may read up to a second early.
        QVERIFY2(d >= S - 1.0 / 86400 && d < E, qPrintable(DateText(e.Moment)));
    }
}

// floor(n / d) rounded up, for d > 0 and any sign of n.
qint64 CeilDiv(qint64 n, qint64 d)
{
    // Integer division drops the fraction towards zero, which already rounds a negative quotient
    // up: CeilDiv(7, 2) is (7 + 1) / 2 = 4 and CeilDiv(-7, 2) is -(7 / 2) = -3.
    return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

void TestKritPoints::pointsOnTheEdges_data()
{
    // The period as a fraction a / b of days, so that the points can be reckoned in whole numbers.
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::newRow("Рапитвина 1461") << qint64(1461) << qint64(1);
    QTest::newRow("4383") << qint64(4383) << qint64(1);
    QTest::newRow("5113.5") << qint64(10227) << qint64(2);
    QTest::newRow("60182") << qint64(60182) << qint64(1);
    QTest::newRow("100") << qint64(100) << qint64(1);
    QTest::newRow("7") << qint64(7) << qint64(1);
    QTest::newRow("122.75") << qint64(491) << qint64(4);
}

// Whole-day intervals that start or end on points, a day before or after them: the points of every phase
// (all fractions on) are those j with S <= a j / (32 b) < E, counted exactly.
void TestKritPoints::pointsOnTheEdges()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    Fixture f(static_cast<double>(a) / static_cast<double>(b));
    f.Line.Data.flDopLine_8 = f.Line.Data.flDopLine_16 = f.Line.Data.flDopLine_32 = true;
    // Point j lies a * j / parts days after birth, and j = 32 completes one period.
    const qint64 parts = 32 * b;
    // Every point index that is a multiple of this falls on a whole day.
    const qint64 step = parts / std::gcd(a, parts);
    int onEdges = 0;
    for (qint64 j1 = -40 * step; j1 <= 40 * step; j1 += step) {
        for (qint64 span : {step, 3 * step, 17 * step}) {
            for (qint64 nudgeS : {-1, 0, 1}) {
                for (qint64 nudgeE : {-1, 0, 1}) {
                    // j1 and j1 + span are multiples of step, so both divisions are exact, also
                    // below zero; the nudge then moves the edge one day off the point.
                    const qint64 S = a * j1 / parts + nudgeS;
                    const qint64 E = a * (j1 + span) / parts + nudgeE;
                    // The points before E less the points before S. For the period 100 with S = 0
                    // and E = 25 this is ceil(800 / 100) - 0 = 8; with E = 26 it is ceil(832 /
                    // 100) = 9, because point 8 on day 25 now falls inside.
                    const qint64 expected = std::max<qint64>(0, CeilDiv(parts * E, a) - CeilDiv(parts * S, a));
                    const auto list = f.Search(double(S), double(E));
                    const QByteArray where = QByteArray::number(S) + " .. " + QByteArray::number(E);
                    QVERIFY2(qint64(list.size()) == expected, where.constData());
                    QVERIFY2(
                        CountKritPoints(f.Line.Data, f.Person, double(S), double(E)) == expected, where.constData());
                    bool atStart = false;
                    bool inside = true;
                    for (const KritPointEntry& e : list) {
                        const double d = DateToJD(e.Moment) - Birth2000;
                        // No second's allowance as in countMatchesSearch: S is a whole day, so
                        // cutting a moment to whole seconds cannot take it below S.
                        inside = inside && d >= double(S) && d < double(E);
                        atStart = atStart || d == double(S);
                    }
                    QVERIFY2(inside, where.constData());
                    // Whole-day points of these periods are at least 7 days apart, so an edge
                    // nudged by one day does not land on another point.
                    QVERIFY2(atStart == (nudgeS == 0), where.constData());
                    onEdges += nudgeS == 0 || nudgeE == 0;
                }
            }
        }
    }
    // Guards against loops that test nothing: 81 values of j1, 3 spans and the 5 of 9 nudge pairs
    // with an edge on a point give 1215.
    QVERIFY(onEdges > 1000);
}

// From 1 January 2000 to 1 January 2024 there are 8766 days, six periods of 1461, so E falls
// exactly on the start of a cycle. A rounding error there could put the point in both intervals or
// in neither.
void TestKritPoints::intervalEndingOnPointLeavesItOut()
{
    Fixture f(1461, 0, QStringLiteral("Рапитвина"));
    f.Line.Data.flDopLine_8 = true;
    const double S = DateToJD(Date(2023, 12, 1)) - Birth2000;
    const double E = DateToJD(Date(2024, 1, 1)) - Birth2000;
    const auto list = f.Search(S, E);
    for (const KritPointEntry& e : list)
        QVERIFY2(DateText(e.Moment) < QStringLiteral("2024-01-01 00:00:00"), qPrintable(DateText(e.Moment)));
    // The same point opens the next interval.
    const auto next = f.Search(E, E + 31);
    QVERIFY(!next.empty());
    QCOMPARE(DateText(next.front().Moment), QStringLiteral("2024-01-01 00:00:00"));
    QCOMPARE(next.front().PointName, QStringLiteral("начало"));
}

// The three lines share birth and period, so their points coincide and the name has to decide.
// They are added in the order марс, Венера, Альфа, so the expected order cannot come from
// insertion.
void TestKritPoints::orderByMomentThenName()
{
    Fixture mars(100, 0, QStringLiteral("марс"));
    Fixture venus(100, 0, QStringLiteral("Венера"));
    Fixture alpha(100, 0, QStringLiteral("Альфа"));
    std::vector<KritPointEntry> list;
    ListKritPoints(mars.Line.Data, mars.Line.Number, mars.Person, list, 0, 100);
    ListKritPoints(venus.Line.Data, venus.Line.Number, venus.Person, list, 0, 100);
    ListKritPoints(alpha.Line.Data, alpha.Line.Number, alpha.Person, list, 0, 100);
    SortKritPoints(list);
    QStringList firsts;
    for (size_t i = 0; i < 3; ++i)
        firsts << list[i].LineName + u' ' + list[i].PointName;
    QCOMPARE(firsts, (QStringList{"Альфа начало", "Венера начало", "марс начало"}));
    for (size_t i = 1; i < list.size(); ++i)
        QVERIFY(DateToJD(list[i - 1].Moment) <= DateToJD(list[i].Moment));
}

// English rows also give the named points in Russian, because an entry holds the Russian name and
// KritPointLine translates it while building the text. Years are not padded: 987 keeps three
// digits and -500 its sign.
void TestKritPoints::entryLine_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("sec");
    const int ru = int(TLanguage::Russian);
    const int en = int(TLanguage::English);
    QTest::newRow("leading zeros") << ru << "макс."
                                   << "05.03.2001  07:08:09  Марс макс.  " << 2001 << 3 << 5 << 7 << 8 << 9;
    QTest::newRow("year below 1000") << ru << "макс."
                                     << "01.01.987  00:00:00  Марс макс.  " << 987 << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("negative year") << ru << "макс."
                                   << "31.12.-500  23:59:59  Марс макс.  " << -500 << 12 << 31 << 23 << 59 << 59;
    // English puts the month first, as its shown dates do, and names the kind; the line's name is the user's.
    QTest::newRow("English, month first") << en << "макс."
                                          << "03/05/2001  07:08:09  Марс max  " << 2001 << 3 << 5 << 7 << 8 << 9;
    QTest::newRow("English, negative year")
        << en << "начало"
        << "12/31/-500  23:59:59  Марс start  " << -500 << 12 << 31 << 23 << 59 << 59;
    QTest::newRow("English, a fraction as it is")
        << en << "3/16"
        << "10/02/1999  00:00:00  Марс 3/16  " << 1999 << 10 << 2 << 0 << 0 << 0;
}

void TestKritPoints::entryLine()
{
    QFETCH(int, language);
    QFETCH(QString, point);
    QFETCH(QString, expected);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, min);
    QFETCH(int, sec);
    // A named object, so that it lives through both checks below; a temporary would end with this
    // statement.
    const TShownLanguageScope shown{TLanguage(language)};
    KritPointEntry entry;
    entry.Moment = DateTime(year, month, day, hour, min, sec);
    entry.LineName = QStringLiteral("Марс");
    entry.PointName = point;
    QCOMPARE(KritPointLine(entry), expected);
    // The date is the shown date of every other place.
    QVERIFY(expected.startsWith(ShownDateText(entry.Moment) + QStringLiteral("  ")));
}

void TestKritPoints::infoKey()
{
    KritPointEntry entry;
    entry.LineNumber = 12;
    entry.PointType = 3;
    QCOMPARE(entry.InfoKey(), QStringLiteral("123"));
    entry.LineNumber = 0;
    entry.PointType = 7;
    QCOMPARE(entry.InfoKey(), QStringLiteral("7"));
    QCOMPARE(PointTypeNames().size(), size_t(10));
    QCOMPARE(PointTypeNames().at(3), QStringLiteral("макс."));
}

QTEST_GUILESS_MAIN(TestKritPoints)
#include "tst_kritpoints.moc"
