#include "Calendar.h"
#include "ChartModel.h"
#include "ControlKit.h"
#include "DateKit.h"
#include "LineValues.h"
#include "Registry.h"
#include "StoreKeys.h"
#include "TempWorkDir.h"
#include "TwoLineChart.h"
#include "ValuesPanel.h"
#include "ValuesSide.h"
#include "WindowPlaces.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Two lines on a chart from 25 December 1999, in a window of its own whose central widget stands for the chart.
struct Fixture {
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model;
    QMainWindow Window;
    QWidget* Surface = new QWidget;
    QMenu Info;
    TValuesSide* Side = nullptr;

    explicit Fixture(const QByteArray& store = QByteArray())
    {
        Dir.Write(QStringLiteral("store"), store);
        Model = TwoLineChart(Dir);
        Window.setCentralWidget(Surface);
        Window.resize(1000, 600);
        Side = new TValuesSide(*Model, &Window, Surface);
        Side->CreateItem(&Info);
    }

    QString StorePath() const { return Dir.FilePath(QStringLiteral("store")); }

    QString ShownMoment() const { return Control<QLabel>(*Side->Panel(), "lbMoment").text(); }
};

QString MomentText(const TDateDan& date)
{
    return QStringLiteral("Момент: ") + ValuesMomentText(date);
}
}  // namespace

class TestValuesSide : public QObject {
    Q_OBJECT
private slots:
    void panelFollowsThePointer();
    void hiddenPanelKeepsItsWidth();
    void placeFromStore_data();
    void placeFromStore();
};

void TestValuesSide::panelFollowsThePointer()
{
    Fixture f;
    f.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window));
    QVERIFY(!f.Side->Panel());
    QCOMPARE(f.Side->PanelWidth(), 0);
    QSignalSpy room(f.Side, &TValuesSide::ChartRoomChanged);

    f.Side->MenuItem()->trigger();
    QVERIFY(f.Side->IsShown());
    QVERIFY(f.Side->MenuItem()->isChecked());
    QCOMPARE(room.count(), 1);
    QTRY_VERIFY(f.Side->PanelWidth() > 0);
    // Off the chart the panel shows the current date.
    QCOMPARE(f.ShownMoment(), MomentText(Date(1999, 12, 25)));

    // The pointer's moments are taken at the next pass of the loop, the last one of them only.
    f.Side->PointerAt(Date(2000, 1, 3));
    f.Side->PointerAt(Date(2000, 1, 5));
    QCOMPARE(f.ShownMoment(), MomentText(Date(1999, 12, 25)));
    QTRY_COMPARE(f.ShownMoment(), MomentText(Date(2000, 1, 5)));
    f.Side->PointerLeft();
    QTRY_COMPARE(f.ShownMoment(), MomentText(Date(1999, 12, 25)));

    // A new current date reaches the panel when the chart says it changed.
    f.Model->View.CurrentDate = Date(2000, 2, 1);
    f.Side->ChartChanged();
    QTRY_COMPARE(f.ShownMoment(), MomentText(Date(2000, 2, 1)));
}

void TestValuesSide::hiddenPanelKeepsItsWidth()
{
    Fixture f;
    // Never shown: the store keeps what it holds.
    {
        Registry store(f.StorePath());
        QVERIFY(store.OpenKey());
        f.Side->ToStore(store);
        bool stored = false;
        QVERIFY(!store.ReadBool(ValuesShowKey, stored));
    }
    f.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window));
    f.Side->SetShown(true);
    f.Window.resizeDocks({f.Side->Panel()}, {300}, Qt::Horizontal);
    QTRY_COMPARE(f.Side->Panel()->width(), 300);
    f.Side->SetShown(false);
    QVERIFY(!f.Side->IsShown());
    QVERIFY(!f.Side->MenuItem()->isChecked());
    QCOMPARE(f.Side->PanelWidth(), 0);
    // While hidden the panel follows nothing.
    const QString before = f.ShownMoment();
    f.Side->PointerAt(Date(2000, 3, 1));
    QTest::qWait(20);
    QCOMPARE(f.ShownMoment(), before);

    Registry store(f.StorePath());
    QVERIFY(store.OpenKey());
    f.Side->ToStore(store);
    const TValuesPlace place = ReadValuesPlace(store, 4000);
    QVERIFY(!place.Shown);
    QCOMPARE(place.Width, 300);
}

void TestValuesSide::placeFromStore_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("width");
    // With no width of its own the panel takes the default within a third of the window.
    const int firstWidth = -1;
    QTest::newRow("never stored") << QByteArray() << false << firstWidth;
    QTest::newRow("shown") << QByteArray("ValuesShow=1\nValuesWidth=320\n") << true << 320;
    QTest::newRow("hidden, width kept") << QByteArray("ValuesShow=0\nValuesWidth=320\n") << false << 320;
    QTest::newRow("width too small") << QByteArray("ValuesShow=1\nValuesWidth=3\n") << true << firstWidth;
    QTest::newRow("wider than a third, stored") << QByteArray("ValuesShow=1\nValuesWidth=460\n") << true << 460;
}

void TestValuesSide::placeFromStore()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, shown);
    QFETCH(int, width);
    Fixture f(store);
    f.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window));
    f.Side->FromStore(f.StorePath());
    QCOMPARE(f.Side->IsShown(), shown);
    QCOMPARE(f.Side->MenuItem()->isChecked(), shown);
    // Shown at the stored width, or at that width the first time it is asked for.
    if (!shown)
        f.Side->SetShown(true);
    if (width < 0)
        width = std::min(DefaultValuesWidth, f.Window.frameGeometry().width() / 3);
    QTRY_COMPARE(f.Side->Panel()->width(), width);
}

QTEST_MAIN(TestValuesSide)
#include "tst_valuesside.moc"
