// The chart's moves through time as the window takes them: keys, wheel, middle-button drag, zoom, and the
// menu item of the present moment's mark.
#include "ChartMove.h"
#include "Constants.h"
#include "ControlKit.h"
#include "DateKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "InitialDataDialog.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "PresentMoment.h"
#include "TempWorkDir.h"
#include "TimeMoves.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {
// The birth has a time of day down to the second, so the day offsets are checked for a person not
// born at midnight. Current lies just behind a leap day: two days back is 28.2.2024.
const TDateDan Birth = DateTime(1970, 5, 5, 7, 8, 9);
const TDateDan Current = Date(2024, 3, 1);

// A form over the delivered data, shown 1000 × 600 (a chart of 920 pixels, 18 days at the scale of 50),
// with a person and the current date 1.3.2024; null when it does not show.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir, bool atStart = true)
{
    // The current date's place as the settings keep it, so that the person below changes no setting.
    if (QByteArray ini = dir.Read(QStringLiteral("kelvora.ini")); !atStart && !ini.isEmpty())
        dir.Write(QStringLiteral("kelvora.ini"), ini.replace("CurrentDatePos=1", "CurrentDatePos=0"));
    const QString store = dir.FilePath(QStringLiteral("store"));
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    // Both files are written before this line, because the constructor is given their paths and
    // the pixel counts in the tests rest on the window size kept there.
    auto form = std::make_unique<TMainWindow>(dir.Path(), store);
    form->show();
    // A window that is not exposed in time ends the helper with null, which is why the callers
    // check the pointer before they use it.
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    // Modified must still be false after this call, since several tests take that as their
    // starting point.
    form->ApplyInitialData({QStringLiteral("Анна"), Birth, Current, 1, atStart});
    return form;
}

// Dates are compared as text so that a failed comparison prints both of them readably. The
// fraction of the day's hours is part of the text, so a date that kept a time of day does not pass
// for midnight.
QString DateText(const TDateDan& d)
{
    return QStringLiteral("%1.%2.%3 %4").arg(d.Day).arg(d.Month).arg(d.Year).arg(d.FracHours);
}

// Counting in Julian days leaves month ends and leap years to the calendar functions: 31 days
// after 1.3.2024 is 1.4.2024. The result is at midnight even when the given date has a time of
// day.
TDateDan DaysAfter(const TDateDan& date, int days)
{
    return MidnightOf(DateToJD(date) + days);
}

// Sends one wheel event with an angle and no pixel distance, as a plain mouse wheel gives it. Qt
// counts 120 for one notch, negative towards the user. The event is handled before the call
// returns, so a test can look at the model at once.
void Wheel(QWidget* widget, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 3.0);
    QWheelEvent event(
        at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Button is the one that caused the event, held is the state after it. A press therefore names its
// button in both, a release only in the first, and a move has no causing button but lists what is
// held down.
void Mouse(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF at(x, widget->height() / 3.0);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// What the chart should hold for a current date: the date at midnight and the day offset of the initial
// data command for it.
void VerifyShows(const TMainWindow& form, const TDateDan& date)
{
    // A failed comparison returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    QCOMPARE(DateText(form.Model().View.CurrentDate), DateText(date));
    // The copy keeps the scale and geometry of the shown view and takes just the expected date, so
    // the offset is worked out anew instead of being read back from the moved chart.
    TChartView entered = form.Model().View;
    entered.CurrentDate = date;
    QCOMPARE(form.Model().DayOffset, ComputeDayOffset(form.Model().Person(), entered));
    for (const auto& line : form.Model().LineList) {
        // Each line's wave is computed afresh from the day offset and must start at the same angle
        // as the shown one. Otherwise the date could have moved while the curves stayed behind.
        const TWavePhase fresh = WaveAfter(line->Data, form.Model().Person().Pol, form.Model().DayOffset,
            form.Model().View.Mashtab, form.Model().View.Geometry.ChartWidth);
        QCOMPARE(line->ShownWave().StartAngle, fresh.StartAngle);
    }
}

// Finds an item by the captions of its menu and of itself. Both are compared as stored, so the "&"
// of a shortcut letter belongs to the text. A top entry with the wanted caption must have a menu,
// as it is opened without a check.
QAction* ItemOf(QMenuBar* bar, const QString& menu, const QString& caption)
{
    for (QAction* top : bar->actions())
        if (top->text() == menu)
            for (QAction* item : top->menu()->actions())
                if (item->text() == caption)
                    return item;
    return nullptr;
}
}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test makes its own directory and window, so moves and saved settings
// do not carry over to the next.
class TestChartMoves : public QObject {
    Q_OBJECT
private slots:
    void keysMoveByWholeDays_data();
    void keysMoveByWholeDays();
    void homeComesBackToToday();
    void movedDateShowsInInitialData();
    void wheelMoves_data();
    void wheelMoves();
    void zoomKeepsCurrentDatePlace_data();
    void zoomKeepsCurrentDatePlace();
    void zoomAtTheSmallestScale();
    void middleDragFollowsPointer();
    void leftDragMovesNothing();
    void presentMomentItem();
    void presentMomentOffAtStart();
    void helpKeyOnTheItem();
};

void TestChartMoves::keysMoveByWholeDays_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("days");
    // The key is cast because Qt Test wants a value of exactly the column's type, and an
    // enumerator is not an int to it.
    QTest::newRow("right") << int(Qt::Key_Right) << 1 << 1;
    // The 31 presses are separate steps that have to add up across the month's end, to 1.4.2024.
    QTest::newRow("right, held for a month") << int(Qt::Key_Right) << 31 << 31;
    QTest::newRow("left") << int(Qt::Key_Left) << 2 << -2;
    // At 50 pixels a day the 920 pixels hold 18.4 days, and a page is the whole days among them.
    QTest::newRow("page down: 18 days") << int(Qt::Key_PageDown) << 1 << 18;
    // Two pages are 36 days, which leads from 1.3.2024 back over February to 25.1.2024.
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 2 << -36;
}

void TestChartMoves::keysMoveByWholeDays()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, days);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    // Created after the window has started, so that it stands for what the keys bring about.
    MessageRecorder messages;
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(form.get(), Qt::Key(key));
    VerifyShows(*form, DaysAfter(Current, days));
    // The dates are not saved: moving them is no change of the settings.
    QVERIFY(!form->Model().Modified);
    QCOMPARE(form->Model().View.Mashtab, 50);
    QVERIFY(messages.Messages.isEmpty());
}

void TestChartMoves::homeComesBackToToday()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir, false);
    QVERIFY(form);
    // The page moves the chart away first; Home must then lead to the real today and not back to
    // the date the form was given.
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    QTest::keyClick(form.get(), Qt::Key_Home);
    VerifyShows(*form, DateOfMoment(QDateTime::currentDateTime()));
    // At today the present moment lies on the chart, past the middle where today stands.
    const auto present = ChartXOf(form->Model().View, MomentJD(QDateTime::currentDateTime()));
    QVERIFY(present);
    // Of the 18 whole days on the chart, day 9 stands in the middle, 450 pixels from the left
    // edge. That is today's midnight, and the present moment lies further right: at noon by
    // another 25 pixels.
    QVERIFY(*present >= form->Model().View.Geometry.ChartLeft + 9 * 50);
    QVERIFY(!form->Model().Modified);
}

void TestChartMoves::movedDateShowsInInitialData()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const QString store = dir.FilePath(QStringLiteral("store"));
    TMainWindow form(dir.Path(), store);
    // Before the dialog was ever opened, and with the start-up time of day on the current date.
    const TDateDan start = form.Model().View.CurrentDate;
    QTest::keyClick(&form, Qt::Key_Left);
    // The start is copied before the key press, because the view's date changes with it. One day
    // back from it is taken at midnight, so the comparison below also shows that the move drops
    // the time of day.
    const TDateDan moved = DaysAfter(start, -1);
    QCOMPARE(DateText(form.Model().View.CurrentDate), DateText(Date(moved.Year, moved.Month, moved.Day)));
    TInitialDataDialog& dialog = form.StartDanDialog();
    // The three fields beginning with New hold the current date, while Day further down belongs to
    // the birth.
    QCOMPARE(Control<QLineEdit>(dialog, "NewYear").text(), QString::number(moved.Year));
    QCOMPARE(Control<QLineEdit>(dialog, "NewMoon").text(), QString::number(moved.Month));
    QCOMPARE(Control<QLineEdit>(dialog, "NewDay").text(), QString::number(moved.Day));
    // The birth fields keep the start-up moment.
    QCOMPARE(Control<QLineEdit>(dialog, "Day").text(), QString::number(start.Day));
    // OK with what the dialog shows keeps the moved date.
    QVERIFY(dialog.OKBtnClick());
    // The entered data goes back into the window, closing the circle from key to model to dialog
    // to model without losing the day.
    form.ApplyInitialData(dialog.Entered());
    QCOMPARE(DateText(form.Model().View.CurrentDate), DateText(moved));
}

void TestChartMoves::wheelMoves_data()
{
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("mashtab");
    // The modifiers are kept in variables of the column's type, since a bare Qt::ControlModifier
    // has a different type and the row would be rejected.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("towards the user: a day later") << QList<int>{-120} << none << 1 << 50;
    QTest::newRow("away: days earlier") << QList<int>{120, 120, 120} << none << -3 << 50;
    // Four parts of 40 make 160: the third completes a notch of 120 and moves one day, the
    // remaining 40 must not move another.
    QTest::newRow("a fine wheel in parts") << QList<int>{-40, -40, -40, -40} << none << 1 << 50;
    QTest::newRow("shift: a chart width") << QList<int>{-120} << Qt::KeyboardModifiers(Qt::ShiftModifier) << 18 << 50;
    QTest::newRow("ctrl away: larger") << QList<int>{120} << ctrl << 0 << 63;
    // Two notches go through two steps, from 50 to 40 and from 40 to 32.
    QTest::newRow("ctrl towards: smaller") << QList<int>{-120, -120} << ctrl << 0 << 32;
}

void TestChartMoves::wheelMoves()
{
    QFETCH(QList<int>, turns);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, days);
    QFETCH(int, mashtab);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    for (int turn : turns)
        Wheel(&Control<TChartSurface>(*form, "ChartSurface"), turn, modifiers);
    QCOMPARE(form->Model().View.Mashtab, mashtab);
    VerifyShows(*form, DaysAfter(Current, days));
    // Only the scale is a change of the settings.
    QCOMPARE(form->Model().Modified, mashtab != 50);
}

void TestChartMoves::zoomKeepsCurrentDatePlace_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mashtab");
    QTest::newRow("start, larger") << true << int(Qt::Key_Plus) << 63;
    QTest::newRow("start, smaller") << true << int(Qt::Key_Minus) << 40;
    QTest::newRow("middle, larger") << false << int(Qt::Key_Plus) << 63;
    QTest::newRow("middle, smaller") << false << int(Qt::Key_Minus) << 40;
    // On many keyboards plus is reached with Shift on the = key, so Ctrl and = has to enlarge as
    // well.
    QTest::newRow("ctrl and =") << true << int(Qt::Key_Equal) << 63;
}

void TestChartMoves::zoomKeepsCurrentDatePlace()
{
    QFETCH(bool, atStart);
    QFETCH(int, key);
    QFETCH(int, mashtab);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir, atStart);
    QVERIFY(form);
    // This is a reference into the model, so the checks after the key press read the geometry as
    // it is after the zoom.
    const TChartGeometry& g = form->Model().View.Geometry;
    QTest::keyClick(form.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(form->Model().View.Mashtab, mashtab);
    QVERIFY(form->Model().Modified);
    VerifyShows(*form, Current);
    // The step per pixel depends on the scale; a line keeping its old step would be drawn with the
    // old wave length.
    for (const auto& line : form->Model().LineList)
        QCOMPARE(line->ShownWave().Step, PhaseStep(line->Data, mashtab));
    // The current date stands at the chart's start, or in its middle to a whole day.
    const auto x = ChartXOf(form->Model().View, DateToJD(Current));
    QVERIFY(x);
    // With the date at the start the place is exact. In the middle whole days rarely meet half the
    // width, so less than a day of difference is allowed: at 63 pixels a day, 7 days are 441
    // pixels, 19 short of the middle at 460.
    if (atStart)
        QCOMPARE(*x, g.ChartLeft);
    else
        QVERIFY2(std::abs(*x - (g.ChartLeft + g.ChartWidth / 2)) < mashtab, qPrintable(QString::number(*x)));
}

void TestChartMoves::zoomAtTheSmallestScale()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // The smallest scale as the settings keep it: the start changes nothing.
    dir.Write(
        QStringLiteral("kelvora.ini"), dir.Read(QStringLiteral("kelvora.ini")).replace("Mashtab=50", "Mashtab=1"));
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->Model().View.Mashtab, 1);
    // A key press that cannot make the scale smaller must not mark the settings as changed either.
    QVERIFY(!form->Model().Modified);
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    // The scale is a whole number, so enlarging has to add at least 1. A step in proportion alone
    // could be rounded back to 1 and the chart would stay there.
    QCOMPARE(form->Model().View.Mashtab, 2);
    QVERIFY(form->Model().Modified);
}

void TestChartMoves::middleDragFollowsPointer()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QWidget* chart = &Control<TChartSurface>(*form, "ChartSurface");
    // The press at 300 is the point the drag is measured from. The moves come in steps of 10
    // pixels, each far less than a day, so they must add up: 410 is 110 pixels away, 2.2 days,
    // which counts as 2.
    Mouse(chart, QEvent::MouseButtonPress, 300, Qt::MiddleButton, Qt::MiddleButton);
    // Dragged right by two days and a bit: the chart shows two days earlier.
    for (int x = 310; x <= 410; x += 10)
        Mouse(chart, QEvent::MouseMove, x, Qt::NoButton, Qt::MiddleButton);
    VerifyShows(*form, DaysAfter(Current, -2));
    // The date panel follows the pointer as ever.
    QVERIFY(Control<QLabel>(*form, "PanelDate").text().startsWith(QStringLiteral(" Дата: ")));
    // Back left past where it began.
    Mouse(chart, QEvent::MouseMove, 240, Qt::NoButton, Qt::MiddleButton);
    // The pointer is now 60 pixels left of the press, 1.2 days, so the chart shows one day later
    // than at the beginning.
    VerifyShows(*form, DaysAfter(Current, 1));
    Mouse(chart, QEvent::MouseButtonRelease, 240, Qt::MiddleButton, Qt::NoButton);
    QVERIFY(Control<QLabel>(*form, "PanelContext").text().isEmpty());
    // Without the button the pointer moves nothing.
    Mouse(chart, QEvent::MouseMove, 700, Qt::NoButton, Qt::NoButton);
    // A drag still going on would take 700 as 400 pixels right of the press and show a date 8 days
    // earlier.
    VerifyShows(*form, DaysAfter(Current, 1));
    QVERIFY(!form->Model().Modified);
}

void TestChartMoves::leftDragMovesNothing()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QWidget* chart = &Control<TChartSurface>(*form, "ChartSurface");
    Mouse(chart, QEvent::MouseButtonPress, 300, Qt::LeftButton, Qt::LeftButton);
    // With the middle button these 200 pixels would be 4 days.
    Mouse(chart, QEvent::MouseMove, 500, Qt::NoButton, Qt::LeftButton);
    Mouse(chart, QEvent::MouseButtonRelease, 500, Qt::LeftButton, Qt::NoButton);
    VerifyShows(*form, Current);
}

void TestChartMoves::presentMomentItem()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto form = ShowForm(dir);
    QVERIFY(form);
    QAction* item =
        ItemOf(form->menuBar(), QStringLiteral("&Редактирование"), QStringLiteral("Отмечать текущий момент"));
    QVERIFY(item);
    // The item in the menu and the one handed out by TimeMoves must be the same object, or its
    // check mark and the visible one could differ.
    QCOMPARE(item, form->TimeMoves().PresentItem());
    // After the menu's own items.
    QCOMPARE(item->menu(), nullptr);
    const QList<QAction*> items = Control<QMenu>(*form, "mnParameterLine").parentWidget()->actions();
    const qsizetype at = items.indexOf(item);
    // indexOf gives -1 for an item that is not there, so this check also keeps the two positions
    // read below within the list.
    QVERIFY(at >= 3);
    QVERIFY(items.at(at - 1)->isSeparator());
    QCOMPARE(items.at(at - 2)->text(), QStringLiteral("&Сохранить настройки"));
    QVERIFY(item->isCheckable());
    QVERIFY(item->isChecked());
    QCOMPARE(HelpContextOf(item), 3010);
    // Triggering a checkable item turns its mark over, here from on to off, and the model has to
    // follow.
    item->trigger();
    QVERIFY(!form->Model().flTekMoment);
    QVERIFY(form->Model().Modified);
    QVERIFY(form->SaveSettings());
    const QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
    // On failure the whole settings file is printed, which shows what was written in place of the
    // expected line.
    QVERIFY2(ini.contains("flTekMoment=0"), ini.constData());
    item->trigger();
    QVERIFY(form->Model().flTekMoment);
}

void TestChartMoves::presentMomentOffAtStart()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    QByteArray ini = dir.Read(QStringLiteral("kelvora.ini"));
    // The key goes right behind the section's heading, so that it is read as part of [Lines]
    // whatever follows there.
    ini.replace("[Lines]", "[Lines]\r\nflTekMoment=0");
    dir.Write(QStringLiteral("kelvora.ini"), ini);
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(!form.Model().flTekMoment);
    QVERIFY(!form.TimeMoves().PresentItem()->isChecked());
    // Setting the item's mark from the settings at the start must not count as a change by the
    // user.
    QVERIFY(!form.Model().Modified);
}

void TestChartMoves::helpKeyOnTheItem()
{
    THelpViewer* viewer = HelpWindow();
    viewer->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp"));
    // The viewer first gets another topic and is hidden, so that being visible with topic 3010
    // later can come only from the key.
    viewer->ShowTopic(Kelvora::Help::MainWindow);
    viewer->hide();
    TempWorkDir dir;
    const auto form = ShowForm(dir);
    QVERIFY(form);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QMenu* edit = qobject_cast<QMenu*>(Control<QMenu>(*form, "mnParameterLine").parentWidget());
    QVERIFY(edit);
    form->menuBar()->setActiveAction(edit->menuAction());
    // The menu may take some time to open, so this check is repeated while events are handled.
    QTRY_VERIFY(edit->isVisible());
    edit->setActiveAction(form->TimeMoves().PresentItem());
    // The key goes to the open menu, not to the window, and concerns the item highlighted just
    // before.
    QTest::keyClick(edit, Qt::Key_F1);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->CurrentTopic(), 3010);
    // The key asks for help only: the mark stays as it was.
    QVERIFY(form->TimeMoves().PresentItem()->isChecked());
    QVERIFY(!form->Model().Modified);
    // The viewer was not created by this test and outlives its window, so it is put away again.
    viewer->hide();
}

// Makes a main function with a QApplication, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestChartMoves)
#include "tst_chartmoves.moc"
