/*
 * Checks how several people share one chart: whose dates a person's view shows, where that
 * person's curves are drawn, and which people the model holds. The two small builders make a
 * person from a birth moment and a view on a fixed 1000 by 600 geometry. The view tests pass these
 * through PersonView and compare the results as Julian days, while the layout tests compare pixel
 * geometry. The model test runs on its own temporary directory and goes from one person to several
 * and back.
 */
#include "ChartModel.h"
#include "Comparison.h"
#include "DateKit.h"
#include "LineSection.h"
#include "TempWorkDir.h"

#include <QTest>

#include <cmath>

// QTest::addColumn and QFETCH carry the dates through Qt's meta-type system, so the type must be
// declared at global scope before any test uses it.
Q_DECLARE_METATYPE(TDateDan)

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its data function by the _data suffix, so both must be renamed
    // together.
    void byAgeEveryoneIsEquallyOld_data();
    void byAgeEveryoneIsEquallyOld();
    void byDateSharesTheView();
    void bandsSplitTheChart_data();
    void bandsSplitTheChart();
    void overlayKeepsTheChart();
    void modelKeepsTheShownPersonFirst();
};

namespace {
TChartPerson Born(const TDateDan& birth, int pol = 0)
{
    TChartPerson person;
    person.Birth = birth;
    person.Pol = pol;
    return person;
}

TChartView ViewAt(const TDateDan& current, TCompareAxis axis, bool atStart = true)
{
    TChartView view;
    view.Geometry = ComputeGeometry(1000, 600, 20);
    view.CurrentDate = current;
    view.Mashtab = 7;
    view.CurrentDatePos = atStart;
    view.Axis = axis;
    return view;
}
}  // namespace

void TestComparison::byAgeEveryoneIsEquallyOld_data()
{
    QTest::addColumn<TDateDan>("first");
    QTest::addColumn<TDateDan>("other");
    QTest::addColumn<bool>("atStart");
    QTest::newRow("younger, at the start") << DateTime(1970, 1, 1, 6) << DateTime(1985, 6, 15, 14, 5, 30) << true;
    QTest::newRow("older, in the middle") << DateTime(1990, 3, 15, 23, 59, 59) << Date(1950, 2, 28) << false;
    // The two births lie on either side of October 1582, so the equality has to hold in days
    // counted, not in calendar fields.
    QTest::newRow("across the calendar reform") << Date(1600, 1, 1) << Date(1500, 7, 4) << true;
}

void TestComparison::byAgeEveryoneIsEquallyOld()
{
    QFETCH(TDateDan, first);
    QFETCH(TDateDan, other);
    QFETCH(bool, atStart);
    const TChartView view = ViewAt(Date(2020, 5, 17), TCompareAxis::ByAge, atStart);
    const TChartPerson a = Born(first);
    const TChartPerson b = Born(other);
    const TChartView own = PersonView(view, a, b);
    // Days lived at the chart's left edge, and so at every x, are the same for both.
    QVERIFY(std::abs(ComputeDayOffset(b, own) - ComputeDayOffset(a, view)) < 1e-6);
    // The second person's moment at x minus their own birth gives their age there, which must
    // match the first person's. The tolerance of 1e-6 day is about 0.09 s.
    for (const double x : {0.0, 123.0, 919.0})
        QVERIFY(std::abs((MomentAt(own, x) - DateToJD(b.Birth)) - AgeAt(view, a, x)) < 1e-6);
    // The age axis reads the first person's days lived.
    QVERIFY(std::abs(AgeAt(view, a, 0) - ComputeDayOffset(a, view)) < 1e-9);
    // The first person's own view is the shared one.
    QCOMPARE(DateToJD(PersonView(view, a, a).CurrentDate), DateToJD(view.CurrentDate));
}

void TestComparison::byDateSharesTheView()
{
    const TChartView view = ViewAt(Date(2020, 5, 17), TCompareAxis::ByDate);
    const TChartView own = PersonView(view, Born(Date(1970, 1, 1)), Born(Date(1985, 6, 15)));
    QCOMPARE(DateToJD(own.CurrentDate), DateToJD(view.CurrentDate));
    QCOMPARE(own.Mashtab, view.Mashtab);
}

void TestComparison::bandsSplitTheChart_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("four") << 4;
}

void TestComparison::bandsSplitTheChart()
{
    QFETCH(int, count);
    const TChartGeometry chart = ComputeGeometry(1000, 600, 20);
    // Starts at the chart's top edge, so the first band may touch it.
    int previousBottom = chart.ChartMidY - chart.Amplitude;
    for (int i = 0; i < count; ++i) {
        const TChartGeometry band = BandGeometry(chart, i, count);
        // Top to bottom in order, inside the chart, apart from each other, on the chart's own width.
        QVERIFY(band.ChartMidY - band.Amplitude >= previousBottom);
        QVERIFY(band.ChartMidY + band.Amplitude <= chart.ChartMidY + chart.Amplitude);
        QVERIFY(band.Amplitude > 0);
        QCOMPARE(band.ChartLeft, chart.ChartLeft);
        QCOMPARE(band.ChartWidth, chart.ChartWidth);
        QCOMPARE(band.ChartRight, chart.ChartRight);
        // The extra pixel forces a gap: if a band ends at y = 200, the next may start no higher
        // than 201.
        previousBottom = band.ChartMidY + band.Amplitude + 1;
    }
    // One person is the single chart.
    const TChartGeometry single = BandGeometry(chart, 0, 1);
    QCOMPARE(single.ChartMidY, chart.ChartMidY);
    QCOMPARE(single.Amplitude, chart.Amplitude);
}

void TestComparison::overlayKeepsTheChart()
{
    TChartView view = ViewAt(Date(2020, 5, 17), TCompareAxis::ByDate);
    view.Layout = TCompareLayout::Overlay;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(PersonGeometry(view, i, 3).ChartMidY, view.Geometry.ChartMidY);
        QCOMPARE(PersonGeometry(view, i, 3).Amplitude, view.Geometry.Amplitude);
    }
    view.Layout = TCompareLayout::Bands;
    // Screen y grows downwards, so the smaller middle puts person 0 above person 2.
    QVERIFY(PersonGeometry(view, 0, 3).ChartMidY < PersonGeometry(view, 2, 3).ChartMidY);
}

void TestComparison::modelKeepsTheShownPersonFirst()
{
    TempWorkDir dir;
    // The model is declared after the directory, so it is destroyed first.
    TChartModel model(dir.Path());
    model.Person().Name = QStringLiteral("Анна");
    QVERIFY(!model.Comparing());
    std::vector<TChartPerson> others;
    for (int i = 0; i < 5; ++i) {
        TChartPerson other = Born(Date(1980 + i, 1, 1));
        other.Name = QString::number(i);
        other.Pen = DefaultComparePen(i + 1);
        others.push_back(other);
    }
    model.SetComparedPersons(others);
    QVERIFY(model.Comparing());
    // The limit counts the shown person too, who keeps index 0 while the others follow in the
    // order given.
    QCOMPARE(model.Persons.size(), size_t(MaxComparedPersons));
    QCOMPARE(model.Person().Name, QStringLiteral("Анна"));
    QCOMPARE(model.Persons[1].Name, QStringLiteral("0"));
    // Persons[3] is the third one added (i = 2), so its pen came from DefaultComparePen(3).
    QCOMPARE(model.Persons[3].Pen, uint8_t(StyleDashDot));
    model.ShowOnePerson();
    QVERIFY(!model.Comparing());
    QCOMPARE(model.Person().Name, QStringLiteral("Анна"));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestComparison)
#include "tst_comparison.moc"
