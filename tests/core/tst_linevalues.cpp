/*
 * Checks the table of line values at a moment: phase, height, direction and next critical point of
 * the visible lines, and the days lived. The fixtures build a chart model in a temporary folder,
 * and Add puts lines into it. Results are held against hand-worked numbers and texts, against the
 * code that draws the wave and lists the critical points, and, for TLineValuesMaker, which keeps
 * next points between calls, against a table computed afresh by ComputeLineValues. The text and
 * CSV forms, and the cell comparison that spares redrawing, are checked on such tables too.
 */
#include "Calendar.h"
#include "ChartModel.h"
#include "DateKit.h"
#include "LineValues.h"
#include "PointerTrack.h"
#include "TempWorkDir.h"

#include <QTest>

#include <cmath>
#include <limits>

// TDateDan is a column type in several tables below, so QVariant has to know it before the first
// addColumn that names it.
Q_DECLARE_METATYPE(TDateDan)

namespace {
// An aggregate filled by position, as in MixedChart, or by designated names. The order of the
// fields is therefore part of its use: in {12, name, 686.98, 0, 180} the 0 is the men's correction
// and the 180 the women's.
struct LineSetup {
    int Number = 11;
    QString Name = QStringLiteral("Марс");
    double Period = 100;
    // Corrections are degrees added to the phase, so 180 turns a wave upside down. A person with
    // Pol 0 gets Men, one with Pol 1 gets Women.
    int Men = 0;
    int Women = 0;
    bool Eighths = false;
    bool Sixteenths = false;
    bool ThirtySeconds = false;
    bool Visible = true;
    int Color = 255;
};

// A model with a chart geometry, a person and lines, as the main window holds it.
struct Chart {
    // Declared before Model, whose initializer takes the path from it. Members are destroyed in
    // reverse order, so the folder also outlives the model.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    explicit Chart(const TDateDan& birth, int pol = 0)
    {
        Model.View.Geometry = ComputeGeometry(1000, 630, 30);
        Model.Person().Birth = birth;
        // The view starts on the birth date; a test that needs another view sets it before it
        // calls Add.
        Model.View.CurrentDate = birth;
        Model.Person().Pol = pol;
    }
    // The returned reference stays good through later calls: the list holds its lines by pointer,
    // so when it grows the pointers move and the lines do not.
    TLine& Add(const LineSetup& s)
    {
        auto line = std::make_unique<TLine>(s.Number);
        line->Data.Name = s.Name;
        line->Data.Period = s.Period;
        line->Data.Pol_popr[0] = s.Men;
        line->Data.Pol_popr[1] = s.Women;
        line->Data.flDopLine_8 = s.Eighths;
        line->Data.flDopLine_16 = s.Sixteenths;
        line->Data.flDopLine_32 = s.ThirtySeconds;
        line->Data.Visible = s.Visible;
        line->Data.Color = s.Color;
        Model.LineList.push_back(std::move(line));
        // Has to follow push_back, because it is called on the model and can only reach lines that
        // are already in the list.
        Model.UpdatePhases();
        return *Model.LineList.back();
    }
};

QString Iso(const TDateDan& d)
{
    return IsoMomentText(d);
}

// Every field of a table, its rows' next points included, as text: two tables are the same when this is.
QStringList TableFields(const TValuesTable& table)
{
    // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
    // numbers. The moment and the days lived fill entry 0 and the lines start at 1, which is why
    // callers take mid(1) when only the rows matter.
    QStringList fields{
        QStringLiteral("%1 %2 %3").arg(Iso(table.Moment)).arg(table.MomentJD, 0, 'g', 17).arg(table.DaysLived)};
    for (const TLineValue& row : table.Rows) {
        QString text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(row.Number)
                           .arg(row.Name)
                           .arg(row.Color)
                           .arg(row.Phase, 0, 'g', 17)
                           .arg(row.Height)
                           .arg(row.Rising);
        // A row without a next point gets no "next" part, so having one and lacking one cannot
        // compare equal.
        if (row.Next)
            text += QStringLiteral(" next %1 %2 %3 %4 %5")
                        .arg(Iso(row.Next->Moment), row.Next->LineName, row.Next->PointName)
                        .arg(row.Next->LineNumber)
                        .arg(row.Next->PointType);
        fields << text;
    }
    return fields;
}

// Lines of short and long periods, with and without fractions, one hidden, for a woman whose correction turns
// some upside down.
struct MixedChart : Chart {
    // Pol 1 puts the women's corrections to work: 180 inverts the Moon and 90 shifts the 0.7-day
    // line by a quarter turn. Five lines with one hidden give four rows a table, a count
    // sameCellIsSameText relies on.
    MixedChart() : Chart(DateTime(1970, 2, 3, 4, 5, 6), 1)
    {
        Add({7, QStringLiteral("Луна"), 27.3217, 0, 180, true, true, true});
        Add({12, QStringLiteral("Марс"), 686.98, 0, 0, true});
        Add({3, QStringLiteral("Скрытая"), 5.5, 0, 0, true, true, true, false});
        Add({20, QStringLiteral("Быстрая"), 0.7, 0, 90, false, true});
        Add({6, QStringLiteral("Сатурн"), 10759.22});
    }
    double BirthJD() const { return DateToJD(Model.Person().Birth); }
};

// Gives the same sequence for the same starting seed, so a failing walk can be repeated. The
// arithmetic is unsigned and wraps at 2^32 by the rules of the language; seed is both the state
// and the result.
quint32 NextRandom(quint32& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// The angle between two phases, whichever way round the turn.
double PhaseDistance(double a, double b)
{
    // Takes the shorter way round: 359.5 and 0.5 are 359 apart by subtraction, which gives 1.
    // Without this, two phases just either side of a start would seem a whole turn apart.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}
}  // namespace

class TestLineValues : public QObject {
    Q_OBJECT
private slots:
    void valuesFollowTheDrawnWave_data();
    void valuesFollowTheDrawnWave();
    void workedExample_data();
    void workedExample();
    void nextPointIsTheListsFirstAfterTheMoment_data();
    void nextPointIsTheListsFirstAfterTheMoment();
    void nothingBeyondTheSearchesReach();
    void daysLived_data();
    void daysLived();
    void onlyVisibleLinesInListOrder();
    void numberTexts_data();
    void numberTexts();
    void momentTexts_data();
    void momentTexts();
    void textLines();
    void wholeSecondMomentsShowThatSecond_data();
    void wholeSecondMomentsShowThatSecond();
    void csv();
    void shownPersonsTablesAreEachPersonsOwn_data();
    void shownPersonsTablesAreEachPersonsOwn();
    void keptPointsGiveTheFreshTable_data();
    void keptPointsGiveTheFreshTable();
    void keptPointsFollowAChange_data();
    void keptPointsFollowAChange();
    void sameCellIsSameText();
};

// The person's pol picks one of the two corrections, and x is a pixel column counted from the
// chart's left edge. The first two rows differ in pol alone, so the women's 180 must turn the same
// wave over.
void TestLineValues::valuesFollowTheDrawnWave_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("pol");
    QTest::addColumn<int>("men");
    QTest::addColumn<int>("women");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<int>("x");
    QTest::newRow("Mars, man") << 686.98 << 0 << 0 << 180 << true << 50 << 137;
    QTest::newRow("Mars, woman inverted") << 686.98 << 1 << 0 << 180 << true << 50 << 137;
    QTest::newRow("Moon, middle of the chart") << 29.530588 << 0 << 0 << 0 << false << 50 << 611;
    QTest::newRow("short period, coarse scale") << 3.3 << 1 << 180 << 180 << false << 7 << 803;
    QTest::newRow("Pluto, fine scale") << 90465.0 << 0 << 0 << 0 << true << 400 << 33;
}

// The table at the moment under the pointer equals the wave the chart draws in that pixel column.
void TestLineValues::valuesFollowTheDrawnWave()
{
    QFETCH(double, period);
    QFETCH(int, pol);
    QFETCH(int, men);
    QFETCH(int, women);
    QFETCH(bool, atStart);
    QFETCH(int, mashtab);
    QFETCH(int, x);
    Chart chart(DateTime(1961, 4, 12, 9, 7, 0), pol);
    chart.Model.View.CurrentDate = Date(2024, 2, 29);
    chart.Model.View.CurrentDatePos = atStart;
    chart.Model.View.Mashtab = mashtab;
    // A tall wave, so that the drawn pixel tells the height to a thousandth of a per cent.
    chart.Model.View.Geometry.Amplitude = 1'000'000;
    // With the middle as deep as the wave is tall, the crest lies at y 0 and the trough at
    // 2,000,000.
    chart.Model.View.Geometry.ChartMidY = 1'000'000;
    LineSetup setup;
    setup.Period = period;
    setup.Men = men;
    setup.Women = women;
    const TLine& line = chart.Add(setup);

    // DateUnderPointer takes a position that includes ChartLeft, while the wave functions below
    // take x without it. Mixing the two would compare different moments.
    const int X = chart.Model.View.Geometry.ChartLeft + x;
    const auto moment = DateUnderPointer(chart.Model.View, X);
    // There may be no date under a position, so the result is checked before it is dereferenced;
    // QVERIFY leaves the test when it fails.
    QVERIFY(moment);
    const TValuesTable table = ComputeLineValues(chart.Model, chart.Model.Person(), *moment);
    QCOMPARE(table.Rows.size(), size_t(1));
    const TLineValue& row = table.Rows.front();
    const TChartGeometry& g = chart.Model.View.Geometry;
    const auto yAt = [&](int column) { return WaveYAt(line.ShownWave(), g, column); };
    QVERIFY2(PhaseDistance(row.Phase, WaveAngleAt(line.ShownWave(), x)) < 1e-6,
        qPrintable(QStringLiteral("%1 against %2").arg(row.Phase).arg(WaveAngleAt(line.ShownWave(), x))));
    // The amplitude of 1,000,000 pixels stands for 100 per cent, so 10,000 pixels are one. Height
    // is a whole per cent, hence the tolerance of a half: a drawn 58.78 goes with 59 in the table.
    const double drawn = (g.ChartMidY - yAt(x)) / 10'000.0;
    QVERIFY2(
        std::fabs(row.Height - drawn) <= 0.5, qPrintable(QStringLiteral("%1 against %2").arg(row.Height).arg(drawn)));
    // y grows downwards: a rising wave stands higher one column later.
    QCOMPARE(row.Rising, yAt(x + 1) < yAt(x));
}

// The phase is the days since birth divided by the period, times 360, plus the correction, brought
// into one turn. Ten days of 100 give 36 degrees, whose sine of 0.588 makes a height of 59. Ten
// days before the birth give -36, shown as 324.
void TestLineValues::workedExample_data()
{
    QTest::addColumn<int>("pol");
    QTest::addColumn<TDateDan>("moment");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("rising");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("nextType");
    QTest::addColumn<QString>("nextMoment");
    // Period 100 from 1 January 2000: a start every 100 days, the crest 25 days after it.
    QTest::newRow("on a start: the crest is next")
        << 0 << Date(2000, 1, 1) << "0.00" << 0 << true << "макс." << 3 << "2000-01-26T00:00:00";
    QTest::newRow("ten days on") << 0 << Date(2000, 1, 11) << "36.00" << 59 << true << "макс." << 3
                                 << "2000-01-26T00:00:00";
    // The phase is about 89.99996 degrees. Its text is cut to 89.99, while the height is rounded
    // to 100, and the crest still counts as ahead.
    QTest::newRow("a second before the crest")
        << 0 << DateTime(2000, 1, 25, 23, 59, 59) << "89.99" << 100 << true << "макс." << 3 << "2000-01-26T00:00:00";
    // A point on the moment itself is already past, so the next is the middle, 25 days on. The
    // direction turns at that same instant: the crest counts as falling, and in the next row the
    // trough as rising.
    QTest::newRow("on the crest: falling, the middle next")
        << 0 << Date(2000, 1, 26) << "90.00" << 100 << false << "середина" << 1 << "2000-02-20T00:00:00";
    QTest::newRow("on the trough: rising")
        << 0 << Date(2000, 3, 16) << "270.00" << -100 << true << "начало" << 0 << "2000-04-10T00:00:00";
    // 36 + 180 is 216. The trough at 270 is 54 degrees further, which is 15 days, so it comes on
    // the day when the uncorrected wave has its crest.
    QTest::newRow("woman, inverted: a trough comes")
        << 1 << Date(2000, 1, 11) << "216.00" << -59 << false << "мин." << 2 << "2000-01-26T00:00:00";
    QTest::newRow("before the birth") << 0 << Date(1999, 12, 22) << "324.00" << -59 << true << "начало" << 0
                                      << "2000-01-01T00:00:00";
}

void TestLineValues::workedExample()
{
    QFETCH(int, pol);
    QFETCH(TDateDan, moment);
    Chart chart(Date(2000, 1, 1), pol);
    LineSetup setup;
    // Set for all the rows, but it acts only where pol is 1.
    setup.Women = 180;
    chart.Add(setup);
    const TValuesTable table = ComputeLineValues(chart.Model, chart.Model.Person(), moment);
    QCOMPARE(table.Rows.size(), size_t(1));
    const TLineValue& row = table.Rows.front();
    QTEST(PhaseText(row.Phase), "phase");
    QTEST(row.Height, "height");
    QTEST(row.Rising, "rising");
    QVERIFY(row.Next);
    QTEST(row.Next->PointName, "next");
    QTEST(row.Next->PointType, "nextType");
    QTEST(Iso(row.Next->Moment), "nextMoment");
    QCOMPARE(row.Next->LineName, QStringLiteral("Марс"));
    QCOMPARE(row.Next->LineNumber, 11);
}

// The days are counted from the birth and may be negative. Three rows lie on points: 6.25 is a
// sixteenth of 100, 6400.1 is 2000 turns of 3.2 plus one thirty-second, and 300 is three whole
// turns.
void TestLineValues::nextPointIsTheListsFirstAfterTheMoment_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("correction");
    QTest::addColumn<bool>("eighths");
    QTest::addColumn<bool>("sixteenths");
    QTest::addColumn<bool>("thirtySeconds");
    QTest::addColumn<double>("days");
    QTest::newRow("all fractions, between points") << 29.530588 << 0 << true << true << true << 12345.678;
    QTest::newRow("only 1/32, inverted") << 365.25636 << 180 << false << false << true << -777.125;
    QTest::newRow("sixteenths exactly on a point") << 100.0 << 0 << false << true << false << 6.25;
    QTest::newRow("1/32 of a short period on a point") << 3.2 << 180 << true << true << true << 6400.1;
    QTest::newRow("main points only, on a start") << 100.0 << 0 << false << false << false << 300.0;
}

// The next point is the first entry the critical points list shows for an interval that begins just after the
// moment; a point on the moment itself is already past.
void TestLineValues::nextPointIsTheListsFirstAfterTheMoment()
{
    QFETCH(double, period);
    QFETCH(int, correction);
    QFETCH(bool, eighths);
    QFETCH(bool, sixteenths);
    QFETCH(bool, thirtySeconds);
    QFETCH(double, days);
    Chart chart(DateTime(1985, 7, 3, 4, 30, 0));
    LineSetup setup;
    setup.Period = period;
    setup.Men = correction;
    setup.Eighths = eighths;
    setup.Sixteenths = sixteenths;
    setup.ThirtySeconds = thirtySeconds;
    const TLine& line = chart.Add(setup);
    const double birthJD = DateToJD(chart.Model.Person().Birth);

    // LineValueAt is handed the correction itself, while ListKritPoints gets the person. The
    // chart's person has Pol 0 and setup.Men holds the same number, so both describe one wave.
    const TLineValue row = LineValueAt(line.Data, line.Number, correction, days, birthJD);
    QVERIFY(row.Next);
    std::vector<KritPointEntry> list;
    const TChartPerson& person = chart.Model.Person();
    // An interval of a whole period takes in the four main points wherever it begins, so there is
    // a second entry to fall back on when the first lies on the moment.
    ListKritPoints(line.Data, line.Number, person, list, days, days + period);
    // The expected point is picked by its position in the list, so the entries must be in order
    // first.
    SortKritPoints(list);
    QVERIFY(!list.empty());
    // The list's own first entry when it lies after the moment, its second when it lies on it.
    std::vector<KritPointEntry> onTheMoment;
    // The interval reaches only to the next double, so it can hold a point on the moment and
    // nothing later. Asking the list code settles the cases that rounding makes doubtful: 6400.1
    // has no exact binary form.
    ListKritPoints(line.Data, line.Number, person, onTheMoment, days,
        std::nextafter(days, std::numeric_limits<double>::infinity()));
    const KritPointEntry& expected = list[onTheMoment.empty() ? 0 : 1];
    QCOMPARE(Iso(row.Next->Moment), Iso(expected.Moment));
    QCOMPARE(row.Next->PointName, expected.PointName);
    QCOMPARE(row.Next->PointType, expected.PointType);
    QCOMPARE(row.Next->InfoKey(), expected.InfoKey());
}

// With MinPeriod as the period and ten billion days since the birth, no next point is expected.
// The rest of the row must still be usable: a phase within one turn, and a dash in place of the
// point.
void TestLineValues::nothingBeyondTheSearchesReach()
{
    Chart chart(Date(2000, 1, 1));
    LineSetup setup;
    setup.Period = MinPeriod;
    const TLine& line = chart.Add(setup);
    const TLineValue row = LineValueAt(line.Data, line.Number, 0, 1e10, DateToJD(chart.Model.Person().Birth));
    QVERIFY(!row.Next);
    QCOMPARE(NextPointText(row.Next), QStringLiteral("—"));
    QVERIFY(row.Phase >= 0 && row.Phase < 360);
}

// Days lived round towards the past on both sides of the birth: a second before it is day -1, and
// 1235.5 days before it is -1236. Cutting towards zero, as a conversion to integer does, would
// give 0 and -1235.
void TestLineValues::daysLived_data()
{
    QTest::addColumn<TDateDan>("birth");
    QTest::addColumn<TDateDan>("moment");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("text");
    const TDateDan birth = DateTime(1970, 1, 1, 13, 47, 11);
    QTest::newRow("whole days to the second")
        << birth << DateTime(2025, 8, 9, 13, 47, 11) << qint64(20309) << "Прожито дней: 20 309";
    QTest::newRow("a second short") << birth << DateTime(2025, 8, 9, 13, 47, 10) << qint64(20308)
                                    << "Прожито дней: 20 308";
    QTest::newRow("the birth moment") << birth << birth << qint64(0) << "Прожито дней: 0";
    QTest::newRow("a second before the birth")
        << birth << DateTime(1970, 1, 1, 13, 47, 10) << qint64(-1) << "Прожито дней: -1";
    QTest::newRow("long before") << Date(2000, 1, 1) << DateTime(1996, 8, 13, 12) << qint64(-1236)
                                 << "Прожито дней: -1 236";
    // In the reform 4 October 1582 was followed by 15 October, so these neighbouring days are one
    // day apart and not eleven.
    QTest::newRow("across the calendar reform")
        << Date(1582, 10, 4) << Date(1582, 10, 15) << qint64(1) << "Прожито дней: 1";
}

void TestLineValues::daysLived()
{
    QFETCH(TDateDan, birth);
    QFETCH(TDateDan, moment);
    Chart chart(birth);
    const TValuesTable table = ComputeLineValues(chart.Model, chart.Model.Person(), moment);
    QTEST(table.DaysLived, "days");
    QTEST(DaysLivedText(table.DaysLived), "text");
    // No line was added; the moment and the days lived must come out even when there are no rows.
    QVERIFY(table.Rows.empty());
}

// Number 8 stands before number 2, so a table sorted by number would fail. The hidden line between
// them checks that skipping one does not give the next row its name or colour.
void TestLineValues::onlyVisibleLinesInListOrder()
{
    Chart chart(Date(2000, 1, 1));
    chart.Add({.Number = 8, .Name = QStringLiteral("Венера"), .Period = 224.7, .Color = 0x00FF00});
    chart.Add({.Number = 3, .Name = QStringLiteral("Аза"), .Period = 50, .Visible = false});
    chart.Add({.Number = 2, .Name = QStringLiteral("Друг"), .Period = 70, .Color = 0x123456});
    const TValuesTable table = ComputeLineValues(chart.Model, chart.Model.Person(), Date(2001, 1, 1));
    QCOMPARE(table.Rows.size(), size_t(2));
    QCOMPARE(table.Rows[0].Number, 8);
    QCOMPARE(table.Rows[0].Name, QStringLiteral("Венера"));
    QCOMPARE(table.Rows[0].Color, 0x00FF00);
    QCOMPARE(table.Rows[1].Number, 2);
    QCOMPARE(table.Rows[1].Color, 0x123456);
    QCOMPARE(Iso(table.Moment), QStringLiteral("2001-01-01T00:00:00"));
    QCOMPARE(table.DaysLived, qint64(366));
}

// The functions under test are called here, while the table is being built; the test body only
// compares two strings.
void TestLineValues::numberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouped 0") << GroupedNumber(0) << "0";
    QTest::newRow("grouped 999") << GroupedNumber(999) << "999";
    QTest::newRow("grouped 1000") << GroupedNumber(1000) << "1 000";
    QTest::newRow("grouped 1234567") << GroupedNumber(1234567) << "1 234 567";
    QTest::newRow("grouped -20309") << GroupedNumber(-20309) << "-20 309";
    // The lowest qint64 has no positive counterpart in its type, so negating it before grouping
    // the digits would overflow.
    QTest::newRow("grouped lowest") << GroupedNumber(std::numeric_limits<qint64>::min())
                                    << "-9 223 372 036 854 775 808";
    QTest::newRow("phase 0") << PhaseText(0) << "0.00";
    QTest::newRow("phase 7.5") << PhaseText(7.5) << "7.50";
    // Rounding would show 360.00, which lies outside the range of a phase; cutting keeps the text
    // below a full turn.
    QTest::newRow("phase just short of a turn") << PhaseText(359.99999) << "359.99";
    QTest::newRow("phase truncated") << PhaseText(123.456) << "123.45";
    QTest::newRow("height up") << HeightText(83) << "+83";
    QTest::newRow("height down") << HeightText(-5) << "-5";
    QTest::newRow("height zero") << HeightText(0) << "0";
    QTest::newRow("rising") << DirectionText(true) << "растёт";
    QTest::newRow("falling") << DirectionText(false) << "падает";
}

void TestLineValues::numberTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// The ISO text pads the year to four digits after the sign, so -500 becomes -0500 and 33 becomes
// 0033. The shown text writes the year bare. A year of five digits is written whole in both.
void TestLineValues::momentTexts_data()
{
    QTest::addColumn<TDateDan>("moment");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("shown");
    QTest::newRow("modern") << DateTime(2001, 3, 5, 7, 8, 9) << "2001-03-05T07:08:09"
                            << "05.03.2001 07:08:09";
    QTest::newRow("early year") << DateTime(33, 12, 31, 23, 59, 59) << "0033-12-31T23:59:59"
                                << "31.12.33 23:59:59";
    QTest::newRow("year 0") << Date(0, 1, 1) << "0000-01-01T00:00:00"
                            << "01.01.0 00:00:00";
    QTest::newRow("negative year") << Date(-500, 3, 1) << "-0500-03-01T00:00:00"
                                   << "01.03.-500 00:00:00";
    QTest::newRow("five digits") << Date(-6001, 7, 4) << "-6001-07-04T00:00:00"
                                 << "04.07.-6001 00:00:00";
    QTest::newRow("far future") << Date(12345, 6, 7) << "12345-06-07T00:00:00"
                                << "07.06.12345 00:00:00";
}

void TestLineValues::momentTexts()
{
    QFETCH(TDateDan, moment);
    QTEST(IsoMomentText(moment), "iso");
    QTEST(ValuesMomentText(moment), "shown");
}

void TestLineValues::textLines()
{
    Chart chart(Date(2000, 1, 1));
    chart.Add({.Number = 11, .Name = QStringLiteral("Марс"), .Period = 100});
    chart.Add({.Number = 21, .Name = QStringLiteral("Объект длинный"), .Period = 100, .Men = 180});
    // A quarter of 1e15 days lies too far off for a next point, so the last cell is a dash. After
    // ten days the phase is only 3.6e-12 degrees, shown as 0.00, and a height of 0 carries no
    // sign.
    chart.Add({.Number = 0, .Name = QStringLiteral("Прозерпина"), .Period = 1e15});
    const QStringList lines =
        LineValuesTextLines(ComputeLineValues(chart.Model, chart.Model.Person(), Date(2000, 1, 11)));
    // The spacing is checked too. Names are padded to the longest, here 14 characters, phase and
    // height are aligned to the right under their headings, and the last column is not padded.
    const QStringList expected{
        QStringLiteral("Момент: 11.01.2000 00:00:00"),
        QStringLiteral("Прожито дней: 10"),
        QStringLiteral("Линия              Фаза  Высота  Ход     Следующая точка"),
        QStringLiteral("Марс             36.00°    +59%  растёт  макс. 26.01.2000 00:00:00"),
        QStringLiteral("Объект длинный  216.00°    -59%  падает  мин. 26.01.2000 00:00:00"),
        QStringLiteral("Прозерпина        0.00°      0%  растёт  —"),
    };
    QCOMPARE(lines, expected);
}

// Most whole seconds are not exact binary fractions of a day, so a moment held as a day count can
// lie a hair short of its second. Cutting the fraction off would then show 10:20:29 for 10:20:30.
void TestLineValues::wholeSecondMomentsShowThatSecond_data()
{
    QTest::addColumn<TDateDan>("birth");
    QTest::addColumn<TDateDan>("at");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("next");
    QTest::newRow("the reported moment") << DateTime(2000, 1, 1, 10, 20, 30) << DateTime(2024, 6, 1, 10, 20, 30)
                                         << "Момент: 01.06.2024 10:20:30"
                                         << "макс. 01.06.2024 16:20:30";
    QTest::newRow("a second before midnight")
        << DateTime(1990, 3, 15, 23, 59, 59) << DateTime(1999, 12, 31, 23, 59, 59) << "Момент: 31.12.1999 23:59:59"
        << "макс. 01.01.2000 05:59:59";
    // A birth at 00:00:01 puts the points one second after 0, 6, 12 and 18 o'clock. At 07:08:09
    // the crest of 06:00:01 is past, so the middle at 12:00:01 is next.
    QTest::newRow("before the reform") << DateTime(1500, 1, 1, 0, 0, 1) << DateTime(1582, 10, 4, 7, 8, 9)
                                       << "Момент: 04.10.1582 07:08:09"
                                       << "середина 04.10.1582 12:00:01";
}

// The day's line has its points on the birth's clock time, every six hours.
void TestLineValues::wholeSecondMomentsShowThatSecond()
{
    QFETCH(TDateDan, birth);
    QFETCH(TDateDan, at);
    Chart chart(birth);
    chart.Add({.Number = 23, .Name = QStringLiteral("Сутки"), .Period = 1});
    const QStringList lines = LineValuesTextLines(ComputeLineValues(chart.Model, chart.Model.Person(), at));
    QTEST(lines.value(0), "moment");
    QFETCH(QString, next);
    // Entry 3 is the row of the first line, after the moment, the days lived and the heading.
    // value() gives an empty string for a missing entry, so a list that is too short fails the
    // check and does not abort the run.
    QVERIFY2(lines.value(3).endsWith(next), qPrintable(lines.value(3)));
}

// 10.25 days of 100 are 36.90 degrees, with a height of 60. The cells hold bare values, without
// plus, degree or per cent sign, and the moments are in ISO form.
void TestLineValues::csv()
{
    Chart chart(Date(-500, 3, 1));
    // The comma and the quotes in the name require a quoted field with its inner quotes doubled,
    // while Солнце stays bare. The eighths make the next point the 1/8 at 12.5 days; the second
    // line, without them, waits for the crest at 25.
    chart.Add({.Number = 19, .Name = QStringLiteral("Луна, \"новая\""), .Period = 100, .Eighths = true});
    chart.Add({.Number = 6, .Name = QStringLiteral("Солнце"), .Period = 100});
    const TValuesTable table = ComputeLineValues(chart.Model, chart.Model.Person(), DateTime(-500, 3, 11, 6));
    const QString csv = LineValuesCsv(table);
    const QString expected =
        QStringLiteral("Момент,Прожито дней,Номер,Линия,Фаза,Высота,Ход,Следующая точка,Момент точки\r\n"
                       "-0500-03-11T06:00:00,10,19,\"Луна, \"\"новая\"\"\",36.90,60,растёт,1/8,-0500-03-13T12:00:00\r\n"
                       "-0500-03-11T06:00:00,10,6,Солнце,36.90,60,растёт,макс.,-0500-03-26T00:00:00\r\n");
    QCOMPARE(csv, expected);
    // A table without lines still names its columns.
    Chart empty(Date(2000, 1, 1));
    QCOMPARE(LineValuesCsv(ComputeLineValues(empty.Model, empty.Model.Person(), Date(2000, 1, 2))),
        QStringLiteral("Момент,Прожито дней,Номер,Линия,Фаза,Высота,Ход,Следующая точка,Момент точки\r\n"));
}

Q_DECLARE_METATYPE(TCompareAxis)

void TestLineValues::shownPersonsTablesAreEachPersonsOwn_data()
{
    QTest::addColumn<TCompareAxis>("axis");
    QTest::newRow("by date") << TCompareAxis::ByDate;
    QTest::newRow("by age") << TCompareAxis::ByAge;
}

// Each shown person's table is the one-person table at that person's moment: the same moment by date, the
// moment of the same age by age.
void TestLineValues::shownPersonsTablesAreEachPersonsOwn()
{
    QFETCH(TCompareAxis, axis);
    Chart chart(DateTime(1970, 2, 3, 4, 5, 6));
    chart.Model.Person().Name = QStringLiteral("Анна");
    chart.Add({12, QStringLiteral("Марс"), 686.98, 0, 180});
    chart.Add({7, QStringLiteral("Луна"), 27.3217, 0, 180});
    chart.Model.View.Axis = axis;
    // No name is given, so this person's values are expected under "Человек 2", after the place
    // among those shown.
    TChartPerson boris;
    boris.Birth = DateTime(1991, 11, 12, 13, 0, 0);
    boris.Pol = 1;
    chart.Model.SetComparedPersons({boris});
    const double moment = DateToJD(DateTime(2001, 3, 5, 7, 8, 9));
    const std::vector<TPersonValues> shown = ComputeShownValues(chart.Model, moment);
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].Name, QStringLiteral("Анна"));
    QCOMPARE(shown[1].Name, QStringLiteral("Человек 2"));
    const TValuesTable first = ComputeLineValues(chart.Model, chart.Model.Person(), moment);
    // The same age is the same number of days since one's own birth, so the days from the first
    // birth to the moment are added to the second birth. By date, both persons get the one moment.
    const double secondMoment =
        axis == TCompareAxis::ByAge ? moment - DateToJD(chart.Model.Person().Birth) + DateToJD(boris.Birth) : moment;
    const TValuesTable second = ComputeLineValues(chart.Model, chart.Model.Persons[1], secondMoment);
    QCOMPARE(LineValuesTextLines(shown[0].Table), LineValuesTextLines(first));
    QCOMPARE(LineValuesTextLines(shown[1].Table), LineValuesTextLines(second));
    if (axis == TCompareAxis::ByAge)
        QCOMPARE(shown[1].Table.DaysLived, shown[0].Table.DaysLived);
    else
        QVERIFY(shown[1].Table.DaysLived != shown[0].Table.DaysLived);
    // The woman's correction makes her phases differ from the man's at the same age.
    QVERIFY(LineValuesTextLines(shown[1].Table).mid(3) != LineValuesTextLines(shown[0].Table).mid(3));
}

void TestLineValues::keptPointsGiveTheFreshTable_data()
{
    QTest::addColumn<QString>("walk");
    QTest::newRow("small steps forwards") << "forwards";
    QTest::newRow("small steps backwards") << "backwards";
    QTest::newRow("jumps either way") << "jumps";
    QTest::newRow("on the points and a unit of the last place either side") << "points";
}

// One maker walking from moment to moment gives at each the table computed afresh: a kept next point is never
// shown once the moment has reached it, nor after the moment went back before the point preceding it.
void TestLineValues::keptPointsGiveTheFreshTable()
{
    QFETCH(QString, walk);
    MixedChart chart;
    const TChartPerson& person = chart.Model.Person();
    const double start = DateToJD(Date(2001, 3, 5));
    quint32 seed = 4242;
    // 4294967296 is 2^32, one more than the largest quint32, so the result runs from 0 up to, but
    // not including, 1.
    const auto random = [&seed] { return static_cast<double>(NextRandom(seed)) / 4294967296.0; };
    std::vector<double> moments;
    double moment = start;
    for (int i = 0; i < 400; ++i) {
        if (walk == u"forwards")
            moment += random() * 0.2;
        else if (walk == u"backwards")
            moment -= random() * 0.2;
        else if (walk == u"jumps")
            moment = start + (random() - 0.5) * 4000;
        else {
            // The exact day of a point of one of the lines, as near as a double holds it.
            const double periods[] = {27.3217, 686.98, 0.7, 10759.22};
            const double period = periods[NextRandom(seed) % 4];
            // j counts parts of a turn from the birth. floor gives the last whole part at or
            // before the start, and up to 199 more are added to it.
            const double j = std::floor((start - chart.BirthJD()) / period * TurnParts) + NextRandom(seed) % 200;
            const double at = chart.BirthJD() + period * j / TurnParts;
            // A point counts as past once the moment is on it, so one unit of the last place
            // decides which point is next. These three moments lie on the point, just before it
            // and just after it.
            const double near[] = {at, std::nextafter(at, 0.0), std::nextafter(at, 1e300)};
            moment = near[NextRandom(seed) % 3];
        }
        moments.push_back(moment);
    }
    // One maker serves the whole walk, so that what it kept at one moment is put to the test at
    // the next. With a new maker for each moment nothing kept would ever be reused.
    TLineValuesMaker maker;
    int changedPoints = 0;
    QStringList previous;
    for (const double at : moments) {
        const QStringList kept = TableFields(maker.Compute(chart.Model, person, at));
        QCOMPARE(kept, TableFields(ComputeLineValues(chart.Model, person, at)));
        changedPoints += !previous.isEmpty() && kept.mid(1) != previous.mid(1);
        previous = kept;
    }
    // The walk went past points, not around one.
    QVERIFY(changedPoints > 20);
}

void TestLineValues::keptPointsFollowAChange_data()
{
    QTest::addColumn<int>("change");
    // Over the roughly 415 turns since the birth, 0.00001 days a turn add up to about 0.004 days,
    // or six minutes, so points kept from the old period would be slightly off.
    QTest::newRow("period a little longer") << 0;
    QTest::newRow("eighths unmarked") << 1;
    QTest::newRow("thirty-seconds marked") << 2;
    QTest::newRow("name") << 3;
    QTest::newRow("a line hidden") << 4;
    QTest::newRow("a hidden line shown") << 5;
    QTest::newRow("lines in another order") << 6;
    QTest::newRow("birth moment") << 7;
    QTest::newRow("sex") << 8;
    QTest::newRow("correction") << 9;
}

// A maker that kept points for one chart gives the fresh table once a line or the person changed.
void TestLineValues::keptPointsFollowAChange()
{
    QFETCH(int, change);
    // Two charts built alike, of which only the second is changed below.
    MixedChart before;
    MixedChart after;
    TChartModel& m = after.Model;
    // Bound to the line itself and not to its place in the list, so it still means the Moon after
    // case 6 swaps the pointers.
    TLineDef& moon = m.LineList[0]->Data;
    switch (change) {
    case 0:
        moon.Period = 27.32171;
        break;
    case 1:
        moon.flDopLine_8 = false;
        break;
    case 2:
        m.LineList[1]->Data.flDopLine_32 = true;
        break;
    case 3:
        moon.Name = QStringLiteral("Селена");
        break;
    case 4:
        moon.Visible = false;
        break;
    case 5:
        m.LineList[2]->Data.Visible = true;
        break;
    case 6:
        std::swap(m.LineList[0], m.LineList[1]);
        break;
    case 7:
        m.Person().Birth = DateTime(1970, 2, 5, 14, 0, 0);
        break;
    case 8:
        // The men's corrections then apply, and they are 0 in this chart, so the Moon and the
        // 0.7-day line change while the others keep their phases.
        m.Person().Pol = 0;
        break;
    case 9:
        // Index 1 is the women's correction, the one in force because this chart's person has Pol
        // 1.
        moon.Pol_popr[1] = 0;
        break;
    }
    const double start = DateToJD(Date(2001, 3, 5));
    int differed = 0;
    // The sixty moments span 26.55 days, nearly one turn of the Moon. A change that shows only on
    // part of the turn, such as the unmarked eighths, is thus met at some of them.
    for (int i = 0; i < 60; ++i) {
        const double at = start + i * 0.45;
        // New at each moment and used twice: the unchanged chart fills it, then the changed one is
        // asked for the same moment, where a point kept by mistake would still look current.
        TLineValuesMaker maker;
        const QStringList was = TableFields(maker.Compute(before.Model, before.Model.Person(), at));
        // The maker holds no reference to the chart: the changed copy stands for the chart changed in place.
        const QStringList now = TableFields(maker.Compute(m, m.Person(), at));
        QCOMPARE(now, TableFields(ComputeLineValues(m, m.Person(), at)));
        // Entry 0 is left out. A new birth moment alters the days lived there, which would count
        // as a difference even if the rows had stayed as they were.
        differed += now.mid(1) != was.mid(1);
    }
    // The change showed in the tables.
    QVERIFY(differed > 0);
}

// The panel draws again only the cells this tells changed: it must agree with the texts, for the rows of one line
// a moment apart and for the rows of different lines.
void TestLineValues::sameCellIsSameText()
{
    MixedChart chart;
    TLineValuesMaker maker;
    std::vector<TLineValue> rows;
    double moment = DateToJD(Date(2001, 3, 5));
    quint32 seed = 99;
    for (int i = 0; i < 300; ++i) {
        // The steps run from 0 to 0.04995 days, at most about 72 minutes, so that slow lines often
        // show the same text twice running.
        moment += (NextRandom(seed) % 1000) / 20000.0;
        const TValuesTable& table = maker.Compute(chart.Model, chart.Model.Person(), moment);
        // The rows are copied out before the next Compute, so they do not depend on how long the
        // maker's table stays as it is.
        rows.insert(rows.end(), table.Rows.begin(), table.Rows.end());
    }
    int same = 0;
    int other = 0;
    // A table has four rows, so i + 4 is the same line one step later, and i + 1 is a different
    // line, at the same moment or, after the last row, in the next table.
    for (size_t i = 0; i + 4 < rows.size(); ++i)
        for (const size_t j : {i + 1, i + 4}) {
            for (int column = NameColumn; column <= NextColumn; ++column) {
                const bool sameText = ValuesCellText(rows[i], column) == ValuesCellText(rows[j], column);
                // Sameness is that of the shown text and not of the numbers: the phases 36.001 and
                // 36.009 are both cut to 36.00 and must count as the same cell.
                QCOMPARE(SameValuesCell(rows[i], rows[j], column), sameText);
                (sameText ? same : other)++;
            }
            // Makes sure the second row has no next point, so that a point is also compared with a
            // dash.
            const TLineValue empty = rows[j].Next ? TLineValue() : rows[j];
            QCOMPARE(SameValuesCell(rows[i], empty, NextColumn),
                ValuesCellText(rows[i], NextColumn) == ValuesCellText(empty, NextColumn));
        }
    // Both counts have to be high: agreement would prove little if nearly all the pairs were
    // alike, or nearly all different.
    QVERIFY(same > 1000);
    QVERIFY(other > 1000);
}

QTEST_GUILESS_MAIN(TestLineValues)
#include "tst_linevalues.moc"
