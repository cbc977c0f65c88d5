#include "ChartModel.h"
#include "DateKit.h"
#include "KritPointList.h"
#include "Line12.h"
#include "TempWorkDir.h"
#include "UtilGraph.h"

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

Q_DECLARE_METATYPE(std::vector<LineSetup>)

namespace {
struct Chart {
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    explicit Chart(const std::vector<LineSetup>& lines)
    {
        Model.State.BirthDate = DateTime(2000, 1, 1, 0, 0, 0);
        for (const LineSetup& setup : lines) {
            auto line = std::make_unique<TLine>(Model.State.Geometry, setup.Number);
            line->Data.Name = setup.Name;
            line->Data.Period = setup.Period;
            line->Data.Pol_popr[0] = setup.Correction;
            line->Data.flDopLine_8 = line->Data.flDopLine_16 = line->Data.flDopLine_32 = setup.Fractions;
            Model.LineList.push_back(std::move(line));
        }
    }
};

QString Describe(const KritPointEntry& e)
{
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d ", e.Moment.Year, e.Moment.Month, e.Moment.Day, e.Moment.Hour,
               e.Moment.Min, e.Moment.Sec)
        + e.LineName + u' ' + e.PointName + QStringLiteral(" #%1/%2").arg(e.LineNumber).arg(e.PointType);
}
}  // namespace

class TestKritPointList : public QObject {
    Q_OBJECT
private slots:
    void mergeOrdersAsSortedSearch_data();
    void mergeOrdersAsSortedSearch();
    void cancelledBuildGivesNothing();
    void packedMomentsKeepOrder_data();
    void packedMomentsKeepOrder();
};

void TestKritPointList::mergeOrdersAsSortedSearch_data()
{
    QTest::addColumn<std::vector<LineSetup>>("lines");
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("E");
    QTest::newRow("planets of the delivered kind") << std::vector<LineSetup>{{"Марс", 12, 686.98, 0, true},
        {"Луна (ж)", 7, 27.3217, 180, true}, {"Солнце", 6, 365.2422, 0, false}}
                                                   << 0.0 << 3650.0;
    // The same moments: equal names without regard to case keep the order of the lines.
    QTest::newRow("equal names and moments") << std::vector<LineSetup>{{"марс", 19, 100, 0, true},
        {"Альфа", 20, 100, 0, false}, {"Марс", 21, 100, 180, true}, {"МАРС", 22, 50, 0, false}}
                                             << -250.0 << 400.0;
    QTest::newRow("whole-day periods, points on the second") << std::vector<LineSetup>{{"Рапитвина", 0, 1461, 0, true},
        {"Хирон", 18, 18426, 180, true}, {"Сутки", 23, 1, 0, true}}
                                                             << 8735.0 << 8766.0;
    QTest::newRow("before the birth, short periods")
        << std::vector<LineSetup>{{"Быстрая", 30, 0.37, 0, true}, {"Медленная", 31, 3.3, 180, true}} << -40.5 << -1.25;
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
    const double birthJD = DateToJD(chart.Model.State.BirthDate);
    for (const auto& line : chart.Model.LineList)
        ListKritPoints(*line, expected, S, E, birthJD);
    SortKritPoints(expected);
    const auto built = BuildKritPointList(chart.Model, S, E);
    QVERIFY(built);
    QCOMPARE(qint64(built->size()), qint64(expected.size()));
    QCOMPARE(qint64(built->size()), CountKritPointList(chart.Model, S, E));
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(Describe(built->At(i)), Describe(expected[i]));
        QCOMPARE(built->Line(i), KritPointLine(expected[i]));
    }
}

void TestKritPointList::cancelledBuildGivesNothing()
{
    Chart chart({{"Сутки", 23, 1, 0, true}});
    qint64 reports = 0;
    const auto built = BuildKritPointList(chart.Model, 0, 5000, [&reports](qint64 done, qint64 total) {
        ++reports;
        return done < total / 2;
    });
    QVERIFY(!built);
    QVERIFY(reports >= 2);
}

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
    QVERIFY(PackMoment(earlier) < PackMoment(later));
    for (const TDateDan& d : {earlier, later}) {
        const TDateDan back = UnpackMoment(PackMoment(d));
        QCOMPARE(back.Year, d.Year);
        QCOMPARE(back.Month, d.Month);
        QCOMPARE(back.Day, d.Day);
        QCOMPARE(back.Hour, d.Hour);
        QCOMPARE(back.Min, d.Min);
        QCOMPARE(back.Sec, d.Sec);
        QCOMPARE(back.FracHours, d.FracHours);
    }
}

QTEST_GUILESS_MAIN(TestKritPointList)
#include "tst_kritpointlist.moc"
