#include "ChartModel.h"
#include "CoincidenceMarks.h"
#include "ControlKit.h"
#include "CritPointsFilterRow.h"
#include "DateKit.h"
#include "HelpService.h"
#include "Registry.h"
#include "StoreKeys.h"
#include "TempWorkDir.h"
#include "TwoLineChart.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {
// Two lines of 10 and 20 days whose points meet every 5 days, on a chart of 20 pixels a day from 25 December
// 1999, and the marks over it with their own menu.
struct Fixture {
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model;
    QMenu Edit;
    std::unique_ptr<TCoincidenceMarks> Marks;

    explicit Fixture(const QByteArray& store)
    {
        Dir.Write(QStringLiteral("store"), store);
        Model = TwoLineChart(Dir);
        Marks = std::make_unique<TCoincidenceMarks>(*Model, StorePath(), nullptr);
        Marks->CreateItem(&Edit);
    }

    QString StorePath() const { return Dir.FilePath(QStringLiteral("store")); }

    std::optional<bool> StoredChoice() const
    {
        Registry store(StorePath());
        bool on = false;
        if (!store.OpenKey() || !store.ReadBool(CoincidenceMarksKey, on))
            return std::nullopt;
        return on;
    }
};
}  // namespace

class TestCoincidenceMarks : public QObject {
    Q_OBJECT
private slots:
    void itemTurnsBandsOnAndOff();
    void choiceFromStore_data();
    void choiceFromStore();
    void followsFilterRowWhileItLives();
};

void TestCoincidenceMarks::itemTurnsBandsOnAndOff()
{
    Fixture f("KritPointMinLines=2\n");
    QAction* item = f.Marks->MenuItem();
    QCOMPARE(f.Edit.actions().last(), item);
    QCOMPARE(item->text(), QStringLiteral("О&тмечать совпадения"));
    QVERIFY(item->isCheckable());
    QCOMPARE(HelpContextOf(item), Kelvora::Help::CoincidenceMarks);
    QVERIFY(!f.Marks->IsOn());
    QVERIFY(f.Marks->Bands().empty());
    QSignalSpy changed(f.Marks.get(), &TCoincidenceMarks::Changed);

    // As the user turns it on: the bands of two lines, and the choice kept for the next start.
    item->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.StoredChoice(), std::optional<bool>(true));
    QCOMPARE(f.Marks->Settings().Rule.MinLines, 2);
    QVERIFY(!f.Marks->Bands().empty());
    const TChartCoincidence first = f.Marks->Bands().front();
    const TChartGeometry& g = f.Model->View.Geometry;
    QCOMPARE(first.FirstX, g.ChartLeft + 2.0 * 20);
    QCOMPARE(f.Marks->HintAt(QPoint(int(first.FirstX) + 1, g.ChartMidY)), first.Hint);
    // Beside the band, above the waves' room and left of the chart there is no hint.
    QCOMPARE(f.Marks->HintAt(QPoint(int(first.FirstX) - 5, g.ChartMidY)), QString());
    QCOMPARE(f.Marks->HintAt(QPoint(int(first.FirstX), g.ChartMidY - g.Amplitude - 1)), QString());
    QCOMPARE(f.Marks->HintAt(QPoint(g.ChartLeft - 1, g.ChartMidY)), QString());

    // A later move of the chart is seen only when the bands are computed anew.
    f.Model->SetMashtab(40);
    f.Marks->Update();
    QCOMPARE(f.Marks->Bands().front().FirstX, g.ChartLeft + 2.0 * 40);

    f.Marks->SetOn(false);
    QVERIFY(!item->isChecked());
    QCOMPARE(changed.count(), 2);
    QVERIFY(f.Marks->Bands().empty());
    QCOMPARE(f.Marks->HintAt(QPoint(int(first.FirstX) + 1, g.ChartMidY)), QString());
    QCOMPARE(f.StoredChoice(), std::optional<bool>(false));
}

void TestCoincidenceMarks::choiceFromStore_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("on");
    QTest::newRow("never chosen") << QByteArray() << false;
    QTest::newRow("off") << QByteArray("KritPointMarks=0\n") << false;
    QTest::newRow("on") << QByteArray("KritPointMarks=1\nKritPointMinLines=2\n") << true;
    QTest::newRow("not a number") << QByteArray("KritPointMarks=да\n") << false;
}

void TestCoincidenceMarks::choiceFromStore()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, on);
    Fixture f(store);
    QSignalSpy changed(f.Marks.get(), &TCoincidenceMarks::Changed);
    Registry registry(f.StorePath());
    QVERIFY(registry.OpenKey());
    f.Marks->ReadFromStore(registry);
    QCOMPARE(f.Marks->IsOn(), on);
    // Reading the last run's choice writes nothing back and asks for no paint: the window paints when shown.
    QCOMPARE(f.Dir.Read(QStringLiteral("store")), store);
    QCOMPARE(changed.count(), 0);
    f.Marks->Update();
    QCOMPARE(!f.Marks->Bands().empty(), on);
    if (on)
        QCOMPARE(f.Marks->Settings().Rule.MinLines, 2);
}

void TestCoincidenceMarks::followsFilterRowWhileItLives()
{
    Fixture f("KritPointMinLines=2\n");
    f.Marks->SetOn(true);
    const TListFilterSettings stored = f.Marks->Settings();
    const size_t withTwo = f.Marks->Bands().size();
    QVERIFY(withTwo > 0);

    auto row = std::make_unique<TCritPointsFilterRow>(*f.Model, f.StorePath());
    f.Marks->FollowFilters(row.get());
    QSignalSpy changed(f.Marks.get(), &TCoincidenceMarks::Changed);
    // Three lines cannot meet on a chart of two.
    Control<QSpinBox>(*row, "seMinLines").setMaximum(3);
    Control<QSpinBox>(*row, "seMinLines").setValue(3);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(f.Marks->Settings().Rule.MinLines, 3);
    QVERIFY(f.Marks->Bands().empty());

    // While off, the row's changes compute nothing.
    f.Marks->SetOn(false);
    const int whileOn = int(changed.count());
    Control<QSpinBox>(*row, "seMinLines").setValue(2);
    QCOMPARE(changed.count(), whileOn);
    QVERIFY(f.Marks->Bands().empty());

    // The row gone with its window, the settings read when the marks were last turned on count again.
    f.Marks->SetOn(true);
    row.reset();
    QCOMPARE(f.Marks->Settings().Rule.MinLines, 2);
    f.Marks->Update();
    QCOMPARE(f.Marks->Bands().size(), withTwo);
    QCOMPARE(f.Marks->Settings().Filter.Unchosen, stored.Filter.Unchosen);
}

QTEST_MAIN(TestCoincidenceMarks)
#include "tst_coincidencemarks.moc"
