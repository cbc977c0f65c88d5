/*
 * Drives the main window through Qt Test and checks what a user would see: menus, placement,
 * dialogs, panels and the painted chart. Each test makes its own temporary directory and then
 * builds a form on that directory and a store path, so no settings pass from one test to the next.
 * The directory is declared before the form and therefore outlives it. Tests that need a known
 * window size go through ShowForm; those that need lines copy the delivered data or write an ini
 * first. Input arrives as direct calls, as events sent to a widget, or through the window system,
 * and the results are read back from the model and from named controls.
 */
#include "About.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateLabelsDialog.h"
#include "HelpService.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "LineMarkerKit.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MenuKit.h"
#include "MessageRecorder.h"
#include "NoteEditor.h"
#include "PlanetsDialog.h"
#include "RadioGroup.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {
// Every action of a menu tree by its caption.
QAction* FindAction(QWidget* root, const QString& caption)
{
    // findChildren descends through the whole tree, so an item in a nested menu is found as well.
    // The caption must match exactly, ampersand included, and the first match wins.
    for (QAction* action : root->findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    // The caller has to test for null before it reads the action; menusAsDesigned does so with the
    // caption as its failure text.
    return nullptr;
}

// Turns a menu into a list of texts with "-" for a separator, so that one list comparison checks
// the captions, their order and the places of the separators.
QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// Holds the path of the store inside the test's directory. Constructing it creates no file, which
// lets a test run with a path where nothing exists yet.
struct StoreFile {
    explicit StoreFile(const TempWorkDir& dir) : Path(dir.FilePath(QStringLiteral("store"))) {}
    void Write(const QByteArray& content) const
    {
        // WriteOnly truncates, so a second Write replaces the former content. A failed QVERIFY
        // leaves only this function: the failure is recorded, but the calling test goes on.
        QFile file(Path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString Path;
};
}  // namespace

// A form over the directory, shown 1000 × 600 at the top-left corner; null when it does not show.
std::unique_ptr<TMainWindow> ShowForm(const TempWorkDir& dir)
{
    StoreFile file(dir);
    // The five values go together: without KritPointShow the window takes the whole screen, as
    // storePlacesWindow shows, and the pixel numbers that rest on a width of 1000 would no longer
    // hold.
    file.Write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    auto form = std::make_unique<TMainWindow>(dir.Path(), file.Path);
    form->show();
    // Ownership passes to the caller. On a timeout the form is destroyed here and null comes back,
    // so callers verify the pointer before they dereference it.
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name without the ending, which then runs once per row; the two
// names must be changed together.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startsOnDeliveredData();
    void menusAsDesigned_data();
    void menusAsDesigned();
    void perLineMenuItems();
    void additionalObjectsEnableTheirMenu();
    void storePlacesWindow_data();
    void storePlacesWindow();
    void hintsShowInContextPanel();
    void geometryFollowsWindow();
    void emptyWorkingDirectory();
    void initialDataTitleAndCaption();
    void initialDataCancelChangesNothing();
    void dialogsMadeOnFirstUse_data();
    void dialogsMadeOnFirstUse();
    void initialDataShowsStartMoment();
    void keysOpenCommands_data();
    void keysOpenCommands();
    void panelDoubleClickOpensInitialData_data();
    void panelDoubleClickOpensInitialData();
    void scaleRefusals_data();
    void scaleRefusals();
    void scaleChangeMarksModified();
    void pointerFillsDatePanels();
    void pressNamesLineReleaseClears();
    void popupMenuTakesReleaseAndClears_data();
    void popupMenuTakesReleaseAndClears();
    void chartFontTakesFaceAndSize();
    void paintsWavesOnScreen();
};

void TestMainWindow::startsOnDeliveredData()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    StoreFile store(dir);
    // Made before the form, so that a message raised while the form is being constructed would be
    // caught by the check for an empty list further down.
    MessageRecorder recorder;
    TMainWindow form(dir.Path(), store.Path);
    QCOMPARE(form.windowTitle(), QStringLiteral("Ксантира"));
    QCOMPARE(form.Model().LineList.size(), size_t(19));
    QVERIFY(!form.Model().Modified);
    QVERIFY(form.Model().Person().Name.isEmpty());
    QCOMPARE(Control<QLabel>(form, "PanelDate").text(), QStringLiteral(" Дата:"));
    QCOMPARE(Control<QLabel>(form, "PanelTime").text(), QStringLiteral(" Время:"));
    QCOMPARE(Control<QFrame>(form, "Panel1").height(), 30);
    QCOMPARE(form.ChartFont().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(form.ChartFont().pointSize(), 8);
    QVERIFY(recorder.Messages.isEmpty());
    // The status texts fit their panels.
    const QFontMetrics metrics(Control<QLabel>(form, "PanelDate").font());
    // The sample has a two-digit day and month, and the metrics come from the label's own font, so
    // the check follows a change of that font. A panel narrower than the sample would cut off long
    // dates.
    QVERIFY(
        Control<QLabel>(form, "PanelDate").width() >= metrics.horizontalAdvance(QStringLiteral(" Дата: 29.12.2000")));
    QVERIFY(Control<QLabel>(form, "PanelTime").width() >= metrics.horizontalAdvance(QStringLiteral(" Время: 24.60")));
    // Both dates start as now, to the second.
    const QDateTime now = QDateTime::currentDateTime();
    // The clock has moved on since the form was built, so only the year is compared with it. The
    // hours are compared between the two dates, which have to start from the same moment.
    QCOMPARE(int(form.Model().Person().Birth.Year), now.date().year());
    QCOMPARE(form.Model().View.CurrentDate.FracHours, form.Model().Person().Birth.FracHours);
}

// One row per menu item: the caption with its ampersand, the shortcut in portable form (empty when
// there is none), the status text and the help number. A new menu item is covered by adding a row
// here.
void TestMainWindow::menusAsDesigned_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("helpContext");
    QTest::newRow("initial data") << "&Начальные данные"
                                  << "F2"
                                  << "Ввод начальной и текущей даты, расположения текущей точки на экране" << 4;
    QTest::newRow("scale") << "&Масштаб"
                           << "F3"
                           << "Задание масштаба изображения" << 0;
    QTest::newRow("print") << "&Печать"
                           << "F5"
                           << "Печать графиков" << 9;
    QTest::newRow("exit") << "&Выход"
                          << "Alt+F4"
                          << "Выход из программы" << 0;
    QTest::newRow("base planets") << "&Прорисовка базовых планет"
                                  << "F4"
                                  << "Управление появлением основных графиков на экране" << 8;
    QTest::newRow("additional objects") << "Прорисовка дополнительных &объектов"
                                        << "F6"
                                        << "Управление появлением дополнительных графиков на экране" << 0;
    QTest::newRow("date labels") << "&Дата событий"
                                 << "F7"
                                 << "Прорисовка даты возле критических точек" << 0;
    QTest::newRow("font") << "&Шрифт"
                          << ""
                          << "Шрифт для русского текста" << 0;
    QTest::newRow("add line") << "Добавить &линию"
                              << "F8"
                              << "Подключить дополнительный график к уже существующим" << 0;
    QTest::newRow("save") << "&Сохранить настройки"
                          << ""
                          << "Сохранение всех изменений, произведенных в программе" << 0;
    QTest::newRow("critical points") << "&Список критических точек"
                                     << "Ctrl+F2"
                                     << "Вызов окна, в котором можно просмотреть список критических точек" << 0;
    // The two spaces before the last word belong to the caption. FindAction compares exactly, so
    // closing the gap here would make the item unfindable.
    QTest::newRow("notes") << "&Изменение информации по  точкам"
                           << "Ctrl+F3"
                           << "Изменение информации по критическим точкам" << 0;
    QTest::newRow("about") << "&О программе"
                           << ""
                           << "О программе" << 0;
    QTest::newRow("program help") << "&Ксантира"
                                  << ""
                                  << "" << 200;
    QTest::newRow("help") << "&Справка"
                          << "F1"
                          << "Получение справки о работе программы" << 100;
}

void TestMainWindow::menusAsDesigned()
{
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    QFETCH(int, helpContext);
    TempWorkDir dir;
    // Neither data files nor a store exist here, so the fixed menu items have to be present
    // without them.
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QAction* action = FindAction(form.menuBar(), caption);
    QVERIFY2(action, qPrintable(caption));
    // PortableText gives the same key names on every platform and in every language, whereas the
    // native form would differ.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->statusTip(), hint);
    QCOMPARE(HelpContextOf(action), helpContext);
}

void TestMainWindow::perLineMenuItems()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    // Both menus carry one item per line; 19 is the size of LineList that startsOnDeliveredData
    // finds for the same data.
    QCOMPARE(Opened(Control<QMenu>(form, "mnParameterLine")).actions().size(), 19);
    QCOMPARE(Opened(Control<QMenu>(form, "mnDeleteLine")).actions().size(), 19);
    QCOMPARE(Opened(Control<QMenu>(form, "mnParameterLine")).actions().at(6)->text(), QStringLiteral("Солнце"));
    // The action's data carries an integer for the line, here 6 at position 6. In
    // additionalObjectsEnableTheirMenu the second item belongs to Line_25, so position and line
    // number cannot be taken as equal in general.
    QCOMPARE(Opened(Control<QMenu>(form, "mnDeleteLine")).actions().at(6)->data().toInt(), 6);
    QCOMPARE(
        Opened(Control<QMenu>(form, "mnParameterLine")).menuAction()->statusTip(), QStringLiteral("Параметры линии "));
    // The delivered lines alone leave this command disabled; additionalObjectsEnableTheirMenu
    // covers the opposite case.
    QVERIFY(!Control<QAction>(form, "mnViewAddObject").isEnabled());
    QCOMPARE(Captions(&Control<QMenu>(form, "PopupMenu1")),
        (QStringList{"Начальные данные", "Масштаб", "Печать", "Прорисовка"}));
    const QStringList top{"&Ввод", "&Редактирование", "&Информация", "?"};
    // The own items of "Ввод" in their order; the chart export follows "Печать".
    QStringList input = Captions(form.menuBar()->actions().first()->menu());
    // This cannot pass when an item is absent. With the export missing the left side is -1 while
    // the right side is at least 0, and with both missing -1 is compared with 0.
    QCOMPARE(input.indexOf(QStringLiteral("&Экспорт графика…")), input.indexOf(QStringLiteral("&Печать")) + 1);
    // Its place has just been checked, so it is taken out and the rest can be compared as one
    // list, separators included.
    input.removeAll(QStringLiteral("&Экспорт графика…"));
    QCOMPARE(input, (QStringList{"&Начальные данные", "&Масштаб", "-", "&Печать", "-", "&Выход"}));
    QStringList bar;
    for (QAction* a : form.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, top);
}

void TestMainWindow::additionalObjectsEnableTheirMenu()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    // Two lines with a name and a period, and between them an empty section whose name differs
    // from the first in case and a leading zero. The menu below has two items, so the empty
    // section must not add a third.
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_7]\r\nName=Луна\r\nPeriod=27.3\r\nColor=1\r\n[line_07]\r\n[Line_25]\r\nName=R&D\r\nPeriod=9\r\nColor="
        "2\r\n");
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(Control<QAction>(form, "mnViewAddObject").isEnabled());
    QCOMPARE(Opened(Control<QMenu>(form, "mnDeleteLine")).actions().size(), 2);
    // A single ampersand in an action's text marks the shortcut letter and is not drawn. The name
    // R&D therefore has to be doubled to R&&D to appear as written.
    QCOMPARE(Opened(Control<QMenu>(form, "mnDeleteLine")).actions().at(1)->text(), QStringLiteral("R&&D"));
}

void TestMainWindow::storePlacesWindow_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QRect>("expected");  // empty: the whole screen at 0, 0
    QTest::newRow("no store") << QByteArray() << false << QRect();
    // Differs from the row above only in that the file exists. Both lead to the whole screen, but
    // the test also checks that the file's presence stays as it was.
    QTest::newRow("empty store") << QByteArray() << true << QRect();
    QTest::newRow("all values") << QByteArray(
        "FormLeft=30\nFormTop=40\nFormWidth=700\nFormHeight=500\nKritPointShow=0\n")
                                << true << QRect(30, 40, 700, 500);
    // The values are taken all or none: four good ones are dropped when the fifth is missing. The
    // next two rows show the same for one unreadable number and for a negative width.
    QTest::newRow("KritPointShow missing")
        << QByteArray("FormLeft=30\nFormTop=40\nFormWidth=700\nFormHeight=500\n") << true << QRect();
    QTest::newRow("not a number") << QByteArray(
        "FormLeft=x\nFormTop=40\nFormWidth=700\nFormHeight=500\nKritPointShow=0\n")
                                  << true << QRect();
    QTest::newRow("negative size") << QByteArray(
        "FormLeft=3\nFormTop=4\nFormWidth=-700\nFormHeight=500\nKritPointShow=0\n")
                                   << true << QRect();
}

void TestMainWindow::storePlacesWindow()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, exists);
    QFETCH(QRect, expected);
    TempWorkDir dir;
    StoreFile file(dir);
    // The missing-file row must not even create an empty file, because the last check compares the
    // file's existence after the run with this flag.
    if (exists)
        file.Write(store);
    TMainWindow form(dir.Path(), file.Path);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A default QRect has zero width and height, which isNull recognises. It stands for the whole
    // screen because the screen's size is known only at run time, not when the table is written.
    const QRect want = expected.isNull() ? QRect(0, 0, screen.width(), screen.height()) : expected;
    // The place is checked first as the form reports it before being shown, then as the window
    // system gives it. The later checks use frameGeometry, so the stored numbers describe the
    // window with its frame.
    QCOMPARE(form.OuterPlace(), want);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().topLeft(), want.topLeft());
    QCOMPARE(form.frameGeometry().size(), want.size());
    QCOMPARE(QFile::exists(file.Path), exists);
}

void TestMainWindow::hintsShowInContextPanel()
{
    TempWorkDir dir;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    // Qt sends this event when the pointer rests on a menu item. Sending it directly tests the
    // form's handling without opening a menu.
    QStatusTipEvent tip(QStringLiteral("Печать графиков"));
    QApplication::sendEvent(&form, &tip);
    QCOMPARE(Control<QLabel>(form, "PanelContext").text(), QStringLiteral("Печать графиков"));
}

void TestMainWindow::geometryFollowsWindow()
{
    TempWorkDir dir;
    const auto shown = ShowForm(dir);
    QVERIFY(shown);
    TMainWindow& form = *shown;
    const TChartGeometry& g = form.Model().View.Geometry;
    // At an outer width of 1000 the chart takes 0.92 of it, 920, and begins at 0.04 of it, 40.
    QCOMPARE(g.ChartWidth, 920);
    QCOMPARE(g.ChartLeft, 40);
    // The middle lies halfway down the surface after 30 pixels are taken off its height: a surface
    // 530 high would give 250. Integer division drops a half pixel.
    QCOMPARE(g.ChartMidY, (Control<TChartSurface>(form, "ChartSurface").height() - 30) / 2);
    // The chart follows the outer width, frame included.
    form.resize(800, 400);
    // resize sets the size without the frame and may take effect later, so the check is retried
    // and reads the real outer width. The product is cut, not rounded: 810 would give 745.2 and so
    // 745.
    QTRY_COMPARE(form.Model().View.Geometry.ChartWidth, int(form.frameGeometry().width() * 0.92));
    QCOMPARE(form.Model().View.Geometry.ChartLeft, int(form.frameGeometry().width() * 0.04));
    // Guards against a check that passes too early: while the window is still 1000 wide, 920
    // satisfies the comparison above.
    QVERIFY(form.Model().View.Geometry.ChartWidth < 920);
}

void TestMainWindow::emptyWorkingDirectory()
{
    TempWorkDir dir;
    MessageRecorder recorder;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(form.Model().LineList.empty());
    QVERIFY(Opened(Control<QMenu>(form, "mnParameterLine")).actions().isEmpty());
    QVERIFY(!Control<QAction>(form, "mnViewAddObject").isEnabled());
    QVERIFY(recorder.Messages.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Starting and showing the form on an empty directory must leave no data file behind.
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("kelvora.ini"))));
}

namespace {
// Types into the dialog as text. The birth list needs seven entries in this order: name, day,
// month, year, hour, minute, second. The current list needs three: day, month, year. The control
// called Moon holds the month.
void FillDialog(TInitialDataDialog& d, const QStringList& birth, const QStringList& current)
{
    QLineEdit* fields[] = {&Control<QLineEdit>(d, "edFIO"), &Control<QLineEdit>(d, "Day"),
        &Control<QLineEdit>(d, "Moon"), &Control<QLineEdit>(d, "Year"), &Control<QLineEdit>(d, "Hour"),
        &Control<QLineEdit>(d, "Min"), &Control<QLineEdit>(d, "Sec")};
    for (int i = 0; i < 7; ++i)
        fields[i]->setText(birth.at(i));
    Control<QLineEdit>(d, "NewDay").setText(current.at(0));
    Control<QLineEdit>(d, "NewMoon").setText(current.at(1));
    Control<QLineEdit>(d, "NewYear").setText(current.at(2));
}

// Delivers a left-button event straight to the widget and returns when it has been handled, so
// results can be checked on the next line. A move has no button of its own but reports the left
// one as held; a release reports none as held.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
}  // namespace

void TestMainWindow::initialDataTitleAndCaption()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    FillDialog(form.StartDanDialog(), {"Иванов И.И.", "05", "3", "1960", "7", "30", "0"}, {"1", "3", "2001"});
    Control<TRadioGroup>(form.StartDanDialog(), "Pol").SetItemIndex(1);
    form.StartDanDialog().ShowCurrentDatePos(true);
    // The dialog has to accept its fields before Entered is read and handed to the form, the same
    // order as in the second round below.
    QVERIFY(form.StartDanDialog().OKBtnClick());
    form.ApplyInitialData(form.StartDanDialog().Entered());
    // The caption repeats the fields as typed, so "05" keeps its zero here while the parsed day
    // below is 5.
    QCOMPARE(form.Model().Person().Name, QStringLiteral("Иванов И.И.  05.3.1960  7:30:0"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ксантира - Иванов И.И.  05.3.1960  7:30:0"));
    QCOMPARE(form.Model().Person().Pol, 1);
    QCOMPARE(int(form.Model().Person().Birth.Day), 5);
    // 7 hours 30 minutes become 7 + 30/60 = 7.5. The current date has no time fields, hence its
    // 0.0 below.
    QCOMPARE(form.Model().Person().Birth.FracHours, 7.5);
    QCOMPARE(int(form.Model().View.CurrentDate.Month), 3);
    QCOMPARE(form.Model().View.CurrentDate.FracHours, 0.0);
    // A new person and new dates do not count as a change of the settings.
    QVERIFY(!form.Model().Modified);
    // Every wave is placed for her.
    for (const auto& line : form.Model().LineList)
        QCOMPARE(line->ShownWave(), WavePhase(line->Data, form.Model().Person(), form.Model().View));
    // The second round differs from the first only in this switch, so it is the switch that has to
    // set Modified.
    form.StartDanDialog().ShowCurrentDatePos(false);
    QVERIFY(form.StartDanDialog().OKBtnClick());
    form.ApplyInitialData(form.StartDanDialog().Entered());
    QVERIFY(form.Model().Modified);
    QVERIFY(!form.Model().View.CurrentDatePos);
}

void TestMainWindow::initialDataCancelChangesNothing()
{
    TempWorkDir dir;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    Control<QLineEdit>(form.StartDanDialog(), "edFIO").setText(QStringLiteral("Петров"));
    // Queued before the dialog opens, because DateEnterClick does not return while the dialog is
    // up. The dialog's own event loop then runs the rejection.
    QTimer::singleShot(0, &form.StartDanDialog(), &QDialog::reject);
    form.DateEnterClick();
    QCOMPARE(form.windowTitle(), QStringLiteral("Ксантира"));
    QVERIFY(form.Model().Person().Name.isEmpty());
    // Cancelling leaves the form alone but does not reset the dialog: the same object is used
    // again and keeps what was typed.
    QCOMPARE(Control<QLineEdit>(form.StartDanDialog(), "edFIO").text(), QStringLiteral("Петров"));
}

void TestMainWindow::dialogsMadeOnFirstUse_data()
{
    QTest::addColumn<bool>("kritPointOpen");
    QTest::newRow("list closed") << false;
    QTest::newRow("list open at start") << true;
}

void TestMainWindow::dialogsMadeOnFirstUse()
{
    QFETCH(bool, kritPointOpen);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    StoreFile store(dir);
    store.Write(QByteArray("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=")
        + (kritPointOpen ? "1" : "0") + "\n");
    TMainWindow form(dir.Path(), store.Path);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Only the critical points list the store asks for, with the interval dialog it is built on.
    const auto made = [&form] { return form.findChildren<QDialog*>(Qt::FindDirectChildrenOnly); };
    // Only direct children are counted, so dialogs owned by other dialogs or windows do not
    // disturb the number.
    QCOMPARE(made().size(), kritPointOpen ? 1 : 0);
    QCOMPARE(form.CritPointsWindow() != nullptr, kritPointOpen);
    QCOMPARE(form.CritPointsWindow() && form.CritPointsWindow()->isVisible(), kritPointOpen);

    const std::vector<std::function<QDialog*()>> dialogs{[&] { return &form.StartDanDialog(); },
        [&] { return &form.DataViewDialog(); }, [&] { return &form.SaveInfoPointDialog(); },
        [&] { return &form.AddLineDialog(); }, [&] { return &form.SetPaintPlanetDialog(); },
        [&] { return &form.ViewKritPointDialog(); }, [&] { return &form.AboutDialog(); }};
    // Each getter is called twice: the first call may create the dialog, hidden and owned by the
    // form, and the second has to return the same object.
    for (const auto& dialog : dialogs) {
        QDialog* first = dialog();
        QCOMPARE(first->parentWidget(), &form);
        QVERIFY(!first->isVisible());
        QCOMPARE(dialog(), first);
    }
    // The total is seven in both rows. The dialog already made at start in the second row is
    // therefore one of these and is not made again by its getter.
    QCOMPARE(made().size(), qsizetype(dialogs.size()));
}

void TestMainWindow::initialDataShowsStartMoment()
{
    TempWorkDir dir;
    // The clock is read on both sides of the construction, so the start moment must lie between
    // the two readings however long the constructor takes.
    const QDateTime before = QDateTime::currentDateTime();
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    const QDateTime after = QDateTime::currentDateTime();
    // Opened well after the start, the dialog still holds the moment the program started at.
    QTest::qWait(1100);
    TInitialDataDialog& d = form.StartDanDialog();
    const auto number = [](const QLineEdit* field) { return field->text().toInt(); };
    const QDateTime shown(QDate(number(&Control<QLineEdit>(d, "Year")), number(&Control<QLineEdit>(d, "Moon")),
                              number(&Control<QLineEdit>(d, "Day"))),
        QTime(number(&Control<QLineEdit>(d, "Hour")), number(&Control<QLineEdit>(d, "Min")),
            number(&Control<QLineEdit>(d, "Sec"))));
    // The fields hold whole seconds, so the bounds are cut as well. A start at 10:00:05.950 shows
    // as 10:00:05 and would fall below an uncut lower bound of 10:00:05.900.
    const auto toSecond = [](const QDateTime& moment) { return moment.addMSecs(-moment.time().msec()); };
    QVERIFY2(shown >= toSecond(before) && shown <= toSecond(after), qPrintable(shown.toString()));
    // Until something is entered, the current date repeats the birth date, text for text.
    QCOMPARE(QStringList({Control<QLineEdit>(d, "NewYear").text(), Control<QLineEdit>(d, "NewMoon").text(),
                 Control<QLineEdit>(d, "NewDay").text()}),
        QStringList({Control<QLineEdit>(d, "Year").text(), Control<QLineEdit>(d, "Moon").text(),
            Control<QLineEdit>(d, "Day").text()}));
}

void TestMainWindow::keysOpenCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("F2") << int(Qt::Key_F2) << "Ввод начальных данных";
    QTest::newRow("F3") << int(Qt::Key_F3) << "Изменение масштаба";
}

void TestMainWindow::keysOpenCommands()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    TempWorkDir dir;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.show();
    // Shortcuts are matched only in the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QString opened;
    // The timer has to be set before the key is sent, since the modal dialog holds up keyClick
    // until it is closed. If no dialog opens, the title stays empty and the comparison fails.
    QTimer::singleShot(100, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->windowTitle();
            modal->close();
        }
    });
    QTest::keyClick(&form, Qt::Key(key));
    QCOMPARE(opened, title);
}

void TestMainWindow::panelDoubleClickOpensInitialData_data()
{
    QTest::addColumn<QString>("panel");
    QTest::newRow("date panel") << "PanelDate";
    QTest::newRow("time panel") << "PanelTime";
}

void TestMainWindow::panelDoubleClickOpensInitialData()
{
    QFETCH(QString, panel);
    TempWorkDir dir;
    const auto shown = ShowForm(dir);
    QVERIFY(shown);
    QLabel* target = panel == QStringLiteral("PanelDate") ? &Control<QLabel>(*shown, "PanelDate")
                                                          : &Control<QLabel>(*shown, "PanelTime");
    QString opened;
    // Set before the double click for the same reason as in keysOpenCommands: the event call
    // returns only after the modal dialog has been closed.
    QTimer::singleShot(100, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->windowTitle();
            modal->close();
        }
    });
    SendMouse(target, QEvent::MouseButtonDblClick, QPoint(5, 5));
    QCOMPARE(opened, QStringLiteral("Ввод начальных данных"));
}

void TestMainWindow::scaleRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("empty") << "";
    // A number followed by other characters is refused as a whole, not read as 5.
    QTest::newRow("letters") << "5x";
    // Beyond the range of a 32-bit int, whose largest value is 2147483647, so it has to be refused
    // rather than wrapped.
    QTest::newRow("too large") << "99999999999";
}

void TestMainWindow::scaleRefusals()
{
    QFETCH(QString, text);
    TempWorkDir dir;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    MessageRecorder recorder;
    form.ApplyMashtabText(text);
    // Exactly one message per refusal. The scale then still has its starting value of 50 and the
    // model counts as unchanged.
    QCOMPARE(recorder.Messages.size(), 1);
    const MessageRequest& m = recorder.Messages.first();
    QCOMPARE(m.Text, QStringLiteral("Введено неверное значение"));
    QCOMPARE(m.Caption, QStringLiteral("Ошибка!!!"));
    QCOMPARE(m.Icon, MsgIcon::None);
    QCOMPARE(m.Buttons, MsgButtons::Ok);
    QCOMPARE(form.Model().View.Mashtab, 50);
    QVERIFY(!form.Model().Modified);
}

void TestMainWindow::scaleChangeMarksModified()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    MessageRecorder recorder;
    // 50 is the scale already in force, so applying it again must not mark the model as modified;
    // only the real change to 80 does.
    form.ApplyMashtabText(QStringLiteral("50"));
    QVERIFY(!form.Model().Modified);
    form.ApplyMashtabText(QStringLiteral("80"));
    QVERIFY(form.Model().Modified);
    QCOMPARE(form.Model().View.Mashtab, 80);
    // The wave must have been given its new step by the scale change itself, as no RefreshChart
    // comes between.
    QCOMPARE(form.Model().FindLine(6)->ShownWave().Step, PhaseStep(form.Model().FindLine(6)->Data, 80));
    QVERIFY(recorder.Messages.isEmpty());
}

void TestMainWindow::pointerFillsDatePanels()
{
    TempWorkDir dir;
    const auto shown = ShowForm(dir);
    QVERIFY(shown);
    TMainWindow& form = *shown;
    const TChartPerson& person = form.Model().Person();
    // Keeps the person and the position switch and replaces only the current date, by 1 March 2001
    // at midnight. This gives the pointer checks a fixed date instead of today's.
    form.ApplyInitialData(
        {person.Name, person.Birth, TDateDan{2001, 3, 1, 0, 0, 0, 0}, person.Pol, form.Model().View.CurrentDatePos});
    const int left = form.Model().View.Geometry.ChartLeft;
    // The left edge stands for midnight of the current date. At the starting scale of 50, a day is
    // 50 pixels wide, so 25 pixels are half a day, 12:0. The minutes are shown without a leading
    // zero.
    SendMouse(&Control<TChartSurface>(form, "ChartSurface"), QEvent::MouseMove, QPoint(left + 25, 100));
    QCOMPARE(Control<QLabel>(form, "PanelDate").text(), QStringLiteral(" Дата: 1.3.2001"));
    QCOMPARE(Control<QLabel>(form, "PanelTime").text(), QStringLiteral(" Время: 12:0"));
    SendMouse(&Control<TChartSurface>(form, "ChartSurface"), QEvent::MouseMove, QPoint(left, 100));
    QCOMPARE(Control<QLabel>(form, "PanelDate").text(), QStringLiteral(" Дата: 1.3.2001"));
}

void TestMainWindow::pressNamesLineReleaseClears()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto shown = ShowForm(dir);
    QVERIFY(shown);
    TMainWindow& form = *shown;
    form.RefreshChart();
    const TLine& first = *form.Model().LineList.front();
    const int x = 300;
    // WaveYAt takes x counted from the chart's left edge, while the event needs it counted from
    // the surface's. ChartLeft is therefore added to the point but not passed to the function.
    SendMouse(&Control<TChartSurface>(form, "ChartSurface"), QEvent::MouseButtonPress,
        QPoint(form.Model().View.Geometry.ChartLeft + x, WaveYAt(first.ShownWave(), form.Model().View.Geometry, x)));
    QVERIFY2(Control<QLabel>(form, "PanelContext").text().startsWith(QStringLiteral(" ") + first.Data.Name),
        qPrintable(Control<QLabel>(form, "PanelContext").text()));
    // Released far from the wave: the panel has to clear wherever the button comes up.
    SendMouse(&Control<TChartSurface>(form, "ChartSurface"), QEvent::MouseButtonRelease, QPoint(0, 0));
    QCOMPARE(Control<QLabel>(form, "PanelContext").text(), QString());
}

void TestMainWindow::popupMenuTakesReleaseAndClears_data()
{
    QTest::addColumn<bool>("marker");  // pressed on a marker, else on a wave
    QTest::newRow("chart menu over a wave") << false;
    QTest::newRow("marker menu") << true;
}

void TestMainWindow::popupMenuTakesReleaseAndClears()
{
    QFETCH(bool, marker);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto shown = ShowForm(dir);
    QVERIFY(shown);
    TMainWindow& form = *shown;
    form.RefreshChart();
    const TLine& first = *form.Model().LineList.front();
    const int x = 300;
    const QPoint at = marker
        ? LeftMarkerOf(form, first.Number).Rect.center()
        : QPoint(form.Model().View.Geometry.ChartLeft + x, WaveYAt(first.ShownWave(), form.Model().View.Geometry, x));
    // A press on a marker opens that line's own menu; a press on a wave opens the chart's common
    // one.
    QMenu* menu = marker ? &MarkerMenuOf(form, first.Number) : &Control<QMenu>(form, "PopupMenu1");
    // Through the window system, so that the menu opened by the press takes the release.
    QWindow* window = form.windowHandle();
    // The mouse functions used below take window coordinates, so the point goes from the chart
    // surface to the screen and from there to the window.
    const QPoint inWindow = window->mapFromGlobal(Control<TChartSurface>(form, "ChartSurface").mapToGlobal(at));
    QTest::mousePress(window, Qt::RightButton, {}, inWindow);
    // The menu has to be up before the release is sent, otherwise the chart would receive the
    // release itself and the case under test would not arise.
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseRelease(window, Qt::RightButton, {}, inWindow);
    // With the chart menu open, the line's name has to survive the release and go only when the
    // menu closes. For a marker only the empty panel at the end is checked.
    if (!marker)
        QVERIFY2(Control<QLabel>(form, "PanelContext").text().startsWith(QStringLiteral(" ") + first.Data.Name),
            qPrintable(Control<QLabel>(form, "PanelContext").text()));
    menu->close();
    QCOMPARE(Control<QLabel>(form, "PanelContext").text(), QString());
}

void TestMainWindow::chartFontTakesFaceAndSize()
{
    TempWorkDir dir;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    // Size and weight are chosen so that they must not come through: 40 points end up as 30 and
    // bold is dropped, while the face is taken over and also stored in the model.
    QFont chosen(QStringLiteral("Liberation Sans"), 40);
    chosen.setBold(true);
    form.ApplyChartFont(chosen);
    QCOMPARE(form.ChartFont().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(form.ChartFont().pointSize(), 30);
    QVERIFY(!form.ChartFont().bold());
    QCOMPARE(form.Model().FontName, QStringLiteral("Liberation Sans"));
    QVERIFY(form.Model().Modified);
}

void TestMainWindow::paintsWavesOnScreen()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const auto shown = ShowForm(dir);
    QVERIFY(shown);
    TMainWindow& form = *shown;
    // Only the chart between its edges counts: the markers stand outside it.
    const auto hasColour = [&](QRgb want) {
        // grab paints the surface anew at each call, so one lambda serves before and after lines
        // are hidden. The colour must match exactly, and a single pixel is enough.
        const QImage shot = Control<TChartSurface>(form, "ChartSurface").grab().toImage();
        const TChartGeometry& g = form.Model().View.Geometry;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = g.ChartLeft; x <= g.ChartRight; ++x)
                if (shot.pixel(x, y) == want)
                    return true;
        return false;
    };
    const TLine& mars = *form.Model().FindLine(11);
    const QRgb red = WinColor(mars.Data.Color).rgb();
    QVERIFY(hasColour(qRgb(0, 0, 0)));  // the zero line and the axis
    // Other waves could cover this one or share its colour, so they are hidden first; what remains
    // in this colour can then be put down to the line under test.
    for (const int number : form.Lines().MarkedLines())
        if (number != mars.Number)
            form.Lines().HideLineClick(number);
    form.RefreshChart();
    QVERIFY(hasColour(red));
    // The counter-check: with the line hidden its colour has to vanish, which proves that the
    // earlier hit came from its wave.
    form.Lines().HideLineClick(mars.Number);
    form.RefreshChart();
    QVERIFY(!hasColour(red));
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
