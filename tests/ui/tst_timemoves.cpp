#include "Calendar.h"
#include "ChartModel.h"
#include "TempWorkDir.h"
#include "TimeMoves.h"
#include "TwoLineChart.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace {
// The two-line chart at 20 pixels a day from 25 December 1999, with the moves over it and their own menu.
struct Fixture {
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model = TwoLineChart(Dir);
    QWidget Surface;
    QMenu Edit;
    QAction* Last = Edit.addAction(QStringLiteral("Последний"));
    TTimeMoves Moves{*Model, &Surface, nullptr};
    QSignalSpy Dates{&Moves, &TTimeMoves::DateMoved};
    QSignalSpy Moved{&Moves, &TTimeMoves::Moved};

    Fixture() { Moves.CreateItems(&Edit, Last); }

    int DaysMoved() const { return int(DateToJD(Model->View.CurrentDate) - DateToJD(Date(1999, 12, 25))); }

    void Turn(int angle, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
            Qt::NoScrollPhase, false);
        Moves.Wheel(&event);
    }
};
}  // namespace

class TestTimeMoves : public QObject {
    Q_OBJECT
private slots:
    void keysMoveOrPassOn_data();
    void keysMoveOrPassOn();
    void wheelGathersNotches();
    void dragMovesWholeDays();
    void presentMomentItem();
    void ctrlArrowsWalkPoints();
};

void TestTimeMoves::keysMoveOrPassOn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("mashtab");
    QTest::newRow("right: a day") << int(Qt::Key_Right) << 0 << true << 1 << 20;
    QTest::newRow("left: a day back") << int(Qt::Key_Left) << 0 << true << -1 << 20;
    QTest::newRow("ctrl +: larger") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << true << 0 << 25;
    QTest::newRow("a letter passes on") << int(Qt::Key_A) << 0 << false << 0 << 20;
}

void TestTimeMoves::keysMoveOrPassOn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, handled);
    QFETCH(int, days);
    QFETCH(int, mashtab);
    Fixture f;
    QCOMPARE(f.Moves.Key(key, Qt::KeyboardModifiers(modifiers)), handled);
    QCOMPARE(f.DaysMoved(), days);
    QVERIFY(f.Model->View.Mashtab == mashtab);
    QCOMPARE(f.Moved.count(), handled ? 1 : 0);
    // Only a move of the date asks the date fields to follow, at its midnight.
    QCOMPARE(f.Dates.count(), days != 0 ? 1 : 0);
    if (days != 0)
        QCOMPARE(f.Dates.front().front().value<TDateDan>().Hour, 0);
    // A moved date is no change of the settings; a new scale is.
    QCOMPARE(f.Model->Modified, mashtab != 20);
}

void TestTimeMoves::wheelGathersNotches()
{
    Fixture f;
    // Half notches of a fine wheel move only when a whole one is done; towards the user is later.
    f.Turn(-60, Qt::NoModifier);
    QCOMPARE(f.DaysMoved(), 0);
    f.Turn(-60, Qt::NoModifier);
    QCOMPARE(f.DaysMoved(), 1);
    f.Turn(240, Qt::NoModifier);
    QCOMPARE(f.DaysMoved(), -1);
    QCOMPARE(f.Moved.count(), 2);
}

void TestTimeMoves::dragMovesWholeDays()
{
    Fixture f;
    // No drag begun: the pointer's moves are nothing.
    f.Moves.DragTo(500);
    QCOMPARE(f.Moved.count(), 0);
    // Dragging the chart 2 days to the right shows days 2 earlier; less than a day waits.
    f.Moves.StartDrag(300);
    f.Moves.DragTo(310);
    QCOMPARE(f.DaysMoved(), 0);
    f.Moves.DragTo(340);
    QCOMPARE(f.DaysMoved(), -2);
    f.Moves.EndDrag();
    f.Moves.DragTo(800);
    QCOMPARE(f.DaysMoved(), -2);
}

void TestTimeMoves::presentMomentItem()
{
    Fixture f;
    QAction* item = f.Moves.PresentItem();
    const QList<QAction*> items = f.Edit.actions();
    QCOMPARE(items.size(), 3);
    QVERIFY(items.at(0)->isSeparator());
    QCOMPARE(items.at(1), item);
    QCOMPARE(items.at(2), f.Last);
    QCOMPARE(item->isChecked(), f.Model->flTekMoment);
    const bool was = f.Model->flTekMoment;
    item->trigger();
    QCOMPARE(f.Model->flTekMoment, !was);
    QVERIFY(f.Model->Modified);
    QCOMPARE(f.Moved.count(), 0);
}

void TestTimeMoves::ctrlArrowsWalkPoints()
{
    // The lines' points before the birth: 27.12.1999 00:00 of both lines, 29.12.1999 12:00, 24.12.1999 12:00.
    Fixture f;
    QSignalSpy said(&f.Moves, &TTimeMoves::PointStopShown);
    QVERIFY(f.Moves.Key(Qt::Key_Right, Qt::ControlModifier));
    QCOMPARE(f.DaysMoved(), 2);
    QCOMPARE(said.last().first().toString(), QStringLiteral("Следующая точка: Десять середина 27.12.1999 00:00:00"));
    QCOMPARE(f.Dates.last().first().value<TDateDan>().Hour, 0);
    QVERIFY(f.Moves.PointStop());
    // The other line's point of the same second is the same stop; the walk goes on from where it stood.
    QVERIFY(f.Moves.Key(Qt::Key_Right, Qt::ControlModifier));
    QCOMPARE(f.DaysMoved(), 4);
    QVERIFY(said.last().first().toString().endsWith(QStringLiteral("29.12.1999 12:00:00")));
    QVERIFY(f.Moves.Key(Qt::Key_Left, Qt::ControlModifier));
    QCOMPARE(f.DaysMoved(), 2);
    QVERIFY(said.last().first().toString().startsWith(QStringLiteral("Предыдущая точка: ")));
    QVERIFY(!f.Model->Modified);
    // A day's move leaves the stop behind: back from that day's midnight.
    f.Moves.Key(Qt::Key_Left, Qt::NoModifier);
    QVERIFY(!f.Moves.PointStop());
    f.Moves.Key(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.DaysMoved(), -1);
    QVERIFY(said.last().first().toString().endsWith(QStringLiteral("24.12.1999 12:00:00")));
    // With every line hidden nothing moves, and the status says so.
    for (const auto& line : f.Model->LineList)
        line->Data.Visible = false;
    const int moves = f.Moved.count();
    f.Moves.Key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(f.Moved.count(), moves);
    QCOMPARE(said.last().first().toString(), QStringLiteral("Дальше точек нет"));
}

QTEST_MAIN(TestTimeMoves)
#include "tst_timemoves.moc"
