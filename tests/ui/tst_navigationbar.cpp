#include "Calendar.h"
#include "ChartModel.h"
#include "ControlKit.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "NavigationBar.h"
#include "TempWorkDir.h"
#include "TimeMoves.h"
#include "TwoLineChart.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <memory>

Q_DECLARE_METATYPE(TDateDan)

namespace {
// The two-line chart from 25 December 1999 at 20 pixels a day, with its moves and a navigation bar in a window of
// its own, whose status bar row and menu stand apart.
struct Fixture {
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model = TwoLineChart(Dir);
    QMainWindow Window;
    QWidget* Surface = new QWidget;
    QWidget StatusBar;
    QHBoxLayout* Row = new QHBoxLayout(&StatusBar);
    QMenu Edit;
    TTimeMoves* Moves = nullptr;
    TNavigationBar* Navigation = nullptr;

    explicit Fixture(const QByteArray& store = QByteArray(), bool withStore = true)
    {
        if (withStore)
            Dir.Write(QStringLiteral("store"), store);
        Window.setCentralWidget(Surface);
        Window.resize(1000, 600);
        Moves = new TTimeMoves(*Model, Surface, &Window);
        Navigation = new TNavigationBar(Model->View, *Moves, &Window, StorePath());
        Edit.addAction(QStringLiteral("Сохранить настройки"));
        Navigation->CreatePanel(Row);
        Navigation->CreateItem(&Edit);
    }

    QString StorePath() const { return Dir.FilePath(QStringLiteral("store")); }
    QAction& Button(const QString& name) { return Control<QAction>(Window, name); }
    QToolBar& Bar() { return Control<QToolBar>(Window, QStringLiteral("NavigationBar")); }
};

// The main window on the delivered data, 1024 × 768, shown.
struct TDeliveredWindow {
    TempWorkDir Dir;
    MessageRecorder Messages;
    std::unique_ptr<TMainWindow> Form;

    TDeliveredWindow()
    {
        Dir.CopyDeliveredData();
        Dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1024\nFormHeight=768\nKritPointShow=0\n");
        Form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        Form->show();
    }
};
}  // namespace

class TestNavigationBar : public QObject {
    Q_OBJECT
private slots:
    void panelText_data();
    void panelText();
    void buttonsMoveAsTheirKeys_data();
    void buttonsMoveAsTheirKeys();
    void itemShowsTheBarAndIsKept_data();
    void itemShowsTheBarAndIsKept();
    void mainWindowPanelFollowsEveryChange();
    void panelChangeLeavesTheChartUnpainted();
};

void TestNavigationBar::panelText_data()
{
    QTest::addColumn<TDateDan>("date");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<QString>("text");
    QTest::newRow("day and month of two digits") << Date(2027, 1, 19) << 50 << QStringLiteral("19.01.2027 · 50 т/д");
    QTest::newRow("single digits padded") << Date(2000, 3, 5) << 1 << QStringLiteral("05.03.2000 · 1 т/д");
    QTest::newRow("the first day accepted") << Date(-6001, 1, 1) << 20 << QStringLiteral("01.01.-6001 · 20 т/д");
    QTest::newRow("the largest scale") << Date(3777, 12, 31) << MaxMashtab
                                       << QStringLiteral("31.12.3777 · 2147483647 т/д");
}

void TestNavigationBar::panelText()
{
    QFETCH(TDateDan, date);
    QFETCH(int, mashtab);
    QFETCH(QString, text);
    TChartView view;
    view.CurrentDate = date;
    view.Mashtab = mashtab;
    QCOMPARE(DateAndScaleText(view), text);
}

void TestNavigationBar::buttonsMoveAsTheirKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("keyName");  // as the tool tip names it
    QTest::newRow("a day back") << "btnDayBack"
                                << "◀ день" << int(Qt::Key_Left) << 0 << "←";
    QTest::newRow("a day on") << "btnDayForward"
                              << "▶ день" << int(Qt::Key_Right) << 0 << "→";
    QTest::newRow("a width back") << "btnWidthBack"
                                  << "◀◀" << int(Qt::Key_PageUp) << 0 << "Page Up";
    QTest::newRow("a width on") << "btnWidthForward"
                                << "▶▶" << int(Qt::Key_PageDown) << 0 << "Page Down";
    QTest::newRow("today") << "btnToday"
                           << "Сегодня" << int(Qt::Key_Home) << 0 << "Home";
    QTest::newRow("larger") << "btnZoomIn"
                            << "Крупнее" << int(Qt::Key_Plus) << int(Qt::ControlModifier) << "Ctrl+«+»";
    QTest::newRow("smaller") << "btnZoomOut"
                             << "Мельче" << int(Qt::Key_Minus) << int(Qt::ControlModifier) << "Ctrl+«−»";
}

void TestNavigationBar::buttonsMoveAsTheirKeys()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, keyName);
    Fixture byButton;
    Fixture byKey;
    QAction& action = byButton.Button(button);
    QCOMPARE(action.text(), caption);
    QVERIFY2(action.toolTip().contains(keyName), qPrintable(action.toolTip()));
    QSignalSpy moved(byButton.Moves, &TTimeMoves::Moved);
    action.trigger();
    QVERIFY(byKey.Moves->Key(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(DateToJD(byButton.Model->View.CurrentDate), DateToJD(byKey.Model->View.CurrentDate));
    QCOMPARE(byButton.Model->View.Mashtab, byKey.Model->View.Mashtab);
    QCOMPARE(byButton.Model->Modified, byKey.Model->Modified);
    // The bar's buttons are never its keys' shortcuts: the chart's keys stay with the chart.
    QVERIFY(action.shortcut().isEmpty());
}

void TestNavigationBar::itemShowsTheBarAndIsKept_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("shown");
    QTest::newRow("never stored: hidden") << QByteArray("FormLeft=0\n") << false;
    QTest::newRow("shown at the last end") << QByteArray("NavigationShow=1\n") << true;
    QTest::newRow("hidden at the last end") << QByteArray("NavigationShow=0\n") << false;
    QTest::newRow("not a number: hidden") << QByteArray("NavigationShow=ja\n") << false;
}

void TestNavigationBar::itemShowsTheBarAndIsKept()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, shown);
    Fixture f(store);
    QAction* item = f.Navigation->MenuItem();
    QCOMPARE(f.Edit.actions().last(), item);
    QCOMPARE(item->text(), QStringLiteral("Панель &навигации"));
    QCOMPARE(HelpContextOf(item), Kelvora::Help::NavigationBar);
    QVERIFY(item->isCheckable());
    QCOMPARE(item->isChecked(), shown);
    QCOMPARE(f.Navigation->IsShown(), shown);
    QCOMPARE(f.Bar().isHidden(), !shown);
    // Reading the choice writes nothing.
    QCOMPARE(f.Dir.Read(QStringLiteral("store")), store);

    f.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window));
    QSignalSpy room(f.Navigation, &TNavigationBar::ChartRoomChanged);
    const int height = f.Surface->height();
    item->trigger();
    QCOMPARE(f.Navigation->IsShown(), !shown);
    QCOMPARE(item->isChecked(), !shown);
    QVERIFY(f.Dir.Read(QStringLiteral("store")).contains(shown ? "NavigationShow=0\n" : "NavigationShow=1\n"));
    // The chart hears of its new height once the window has laid itself out anew.
    QTRY_COMPARE(room.count(), 1);
    QVERIFY(f.Surface->height() != height);

    Fixture again(f.Dir.Read(QStringLiteral("store")));
    QCOMPARE(again.Navigation->IsShown(), !shown);
    QCOMPARE(again.Navigation->MenuItem()->isChecked(), !shown);
}

void TestNavigationBar::mainWindowPanelFollowsEveryChange()
{
    TDeliveredWindow shown;
    TMainWindow& form = *shown.Form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QLabel& panel = Control<QLabel>(form, QStringLiteral("PanelNavigation"));
    // At start-up: today and the delivered scale, at the status bar's right end.
    QCOMPARE(panel.text(), DateAndScaleText(form.Model().View));
    const QLayout& row = *panel.parentWidget()->layout();
    QCOMPARE(row.itemAt(row.count() - 1)->widget(), &panel);
    auto shows = [&](const TDateDan& date, int mashtab) {
        TChartView view;
        view.CurrentDate = date;
        view.Mashtab = mashtab;
        return panel.text() == DateAndScaleText(view);
    };

    TInitialData data;
    data.Title = QStringLiteral("Проба");
    data.Birth = Date(1970, 1, 1);
    data.Current = Date(2027, 1, 19);
    data.Pol = 1;
    form.ApplyInitialData(data);
    const int mashtab = form.Model().View.Mashtab;
    QVERIFY(shows(Date(2027, 1, 19), mashtab));
    QTest::keyClick(&form, Qt::Key_Right);
    QVERIFY(shows(Date(2027, 1, 20), mashtab));
    form.ApplyMashtabText(QStringLiteral("77"));
    QVERIFY(shows(Date(2027, 1, 20), 77));
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(shows(Date(2027, 1, 20), ZoomedMashtab(77, -1)));

    // The bar is last in "Редактирование" before «Окна точек…»; its buttons move the chart as the keys do, and the
    // panel follows.
    QMenu* edit = nullptr;
    for (QAction* menu : form.menuBar()->actions())
        if (menu->text() == QStringLiteral("&Редактирование"))
            edit = menu->menu();
    QVERIFY(edit);
    QAction* item = edit->actions().at(edit->actions().size() - 2);
    QCOMPARE(item->text(), QStringLiteral("Панель &навигации"));
    const TChartGeometry before = form.Model().View.Geometry;
    item->trigger();
    QToolBar& bar = Control<QToolBar>(form, QStringLiteral("NavigationBar"));
    QTRY_VERIFY(bar.isVisible());
    // The chart is laid out again for the height the bar leaves it.
    QTRY_VERIFY(form.Model().View.Geometry.ChartMidY != before.ChartMidY);
    // The values panel is hidden: the chart takes the window's whole width and the surface's height.
    const TChartGeometry laidOut = ComputeGeometry(form.frameGeometry().width(),
        Control<TChartSurface>(form, QStringLiteral("ChartSurface")).height(),
        Control<QFrame>(form, QStringLiteral("Panel1")).height());
    QCOMPARE(form.Model().View.Geometry.ChartMidY, laidOut.ChartMidY);
    QCOMPARE(form.Model().View.Geometry.Amplitude, laidOut.Amplitude);
    Control<QAction>(form, QStringLiteral("btnDayBack")).trigger();
    QVERIFY(shows(Date(2027, 1, 19), ZoomedMashtab(77, -1)));
    QVERIFY(shown.Messages.Messages.isEmpty());
    // The new scale is a change of the settings: the question about saving it is answered «Нет».
    {
        MessageRecorder saveQuestion(MsgAnswer::No);
        form.close();
        QCOMPARE(saveQuestion.Messages.size(), 1);
    }
    QVERIFY(shown.Dir.Read(QStringLiteral("store")).contains("NavigationShow=1\n"));
}

// The status bar lies on the chart surface; a text changed in it must not make the whole chart draw again
// beneath it, which doubled the cost of every move.
void TestNavigationBar::panelChangeLeavesTheChartUnpainted()
{
    TDeliveredWindow shown;
    TMainWindow& form = *shown.Form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget& chart = Control<QWidget>(form, QStringLiteral("ChartSurface"));
    // Counts the events of one type that reach the watched widget.
    struct EventCount : QObject {
        explicit EventCount(QEvent::Type type) : Type(type) {}
        QEvent::Type Type;
        int Seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            Seen += event->type() == Type;
            return false;
        }
    } chartPaints(QEvent::Paint), panelPaints(QEvent::Paint), barLayouts(QEvent::LayoutRequest);
    chart.installEventFilter(&chartPaints);
    QLabel& panel = Control<QLabel>(form, QStringLiteral("PanelNavigation"));
    panel.installEventFilter(&panelPaints);
    panel.setText(panel.text() + QStringLiteral(" ·"));
    QTRY_VERIFY(panelPaints.Seen > 0);
    QCOMPARE(chartPaints.Seen, 0);
    // The date and time under the pointer change at every move; they keep their size, so the bar is not laid out
    // again, nor the window.
    QFrame& bar = Control<QFrame>(form, QStringLiteral("Panel1"));
    bar.installEventFilter(&barLayouts);
    const QRect dateBefore = Control<QLabel>(form, QStringLiteral("PanelDate")).geometry();
    for (const char* name : {"PanelDate", "PanelTime"})
        Control<QLabel>(form, QString::fromLatin1(name)).setText(QStringLiteral(" Дата: 31.12.2000 и ещё"));
    QApplication::processEvents();
    QCOMPARE(barLayouts.Seen, 0);
    QCOMPARE(Control<QLabel>(form, QStringLiteral("PanelDate")).geometry(), dateBefore);
    // The panel keeps the chart's white behind its texts.
    const QImage shot = form.grab().toImage();
    const QPoint inside = panel.mapTo(&form, QPoint(panel.width() - 2, panel.height() / 2));
    QCOMPARE(shot.pixelColor(inside), QColor(Qt::white));
}

QTEST_MAIN(TestNavigationBar)
#include "tst_navigationbar.moc"
