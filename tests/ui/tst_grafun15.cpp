/*
 * Exercises the main window through Qt Test: its startup state, menus, placement on screen, hint
 * panel and chart geometry. Each test builds a form from two inputs, a temporary working directory
 * and the path of a store file, then reads the form's public widgets and its Model. Whatever files
 * a test needs must be written before the form is constructed, because the checks right after
 * construction already expect their content. Tests that look at the real window frame also show
 * the form and wait until it is exposed. No form or directory is shared between tests, so they
 * don't depend on each other's order.
 */
#include "Grafun15.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>

namespace {
// Every action of a menu tree by its caption.
QAction* FindAction(QWidget* root, const QString& caption)
{
    // findChildren searches recursively, so entries of nested submenus are found too, provided the
    // actions are owned by an object below root. The first match wins if a caption occurs twice.
    // Ampersands are part of the text and must be given in the caption.
    for (QAction* action : root->findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

QStringList Captions(const QMenu* menu)
{
    // Separators are kept as "-", so the size of the list counts them along with the real entries.
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// Holds only the path of a store inside the test directory. Nothing exists on disk until Write is
// called, which lets the same type serve the tests that need a missing store.
struct StoreFile {
    explicit StoreFile(const TempWorkDir& dir) : Path(dir.FilePath(QStringLiteral("store"))) {}
    void Write(const QByteArray& content) const
    {
        // The local QFile closes when Write returns, so the content is flushed before a form opens
        // the same path.
        QFile file(Path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString Path;
};
}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row with a fresh form.
class TestGrafun15 : public QObject {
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
};

void TestGrafun15::startsOnDeliveredData()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    StoreFile store(dir);
    // Declared before the form so that it already exists while the constructor runs.
    MessageRecorder recorder;
    TForm1 form(dir.Path(), store.Path);
    QCOMPARE(form.windowTitle(), QStringLiteral("Ксантира"));
    QCOMPARE(form.Model.LineList.size(), size_t(19));
    QVERIFY(!form.Model.Modified);
    QVERIFY(form.Model.PersonTitle.isEmpty());
    QCOMPARE(form.PanelDate->text(), QStringLiteral(" Дата:"));
    QCOMPARE(form.PanelTime->text(), QStringLiteral(" Время:"));
    QCOMPARE(form.Panel1->height(), 30);
    QCOMPARE(form.ChartFont.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(form.ChartFont.pointSize(), 8);
    QVERIFY(recorder.Messages.isEmpty());
    // The status texts fit their panels.
    const QFontMetrics metrics(form.PanelDate->font());
    // Full-length sample texts are measured in the panel's own font. The check is a lower bound,
    // so it holds for whatever font the platform supplies.
    QVERIFY(form.PanelDate->width() >= metrics.horizontalAdvance(QStringLiteral(" Дата: 29.12.2000")));
    QVERIFY(form.PanelTime->width() >= metrics.horizontalAdvance(QStringLiteral(" Время: 24.60")));
    // Both dates start as now, to the second.
    const QDateTime now = QDateTime::currentDateTime();
    QCOMPARE(int(form.Model.State.BirthDate.Year), now.date().year());
    // The two dates are compared with each other and not with the clock, so the time spent
    // building the form doesn't matter.
    QCOMPARE(form.Model.State.CurrentDate.FracHours, form.Model.State.BirthDate.FracHours);
}

void TestGrafun15::menusAsDesigned_data()
{
    // Column names and types must match the QFETCH calls in menusAsDesigned. An empty shortcut or
    // hint means the action must have none.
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

void TestGrafun15::menusAsDesigned()
{
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    QFETCH(int, helpContext);
    TempWorkDir dir;
    TForm1 form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QAction* action = FindAction(form.menuBar(), caption);
    // Stops the row before the pointer is used and prints the caption that wasn't found.
    QVERIFY2(action, qPrintable(caption));
    // PortableText gives untranslated key names such as "Ctrl+F2", so the comparison doesn't
    // depend on the system language.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->statusTip(), hint);
    // An unset property also converts to 0, so rows with 0 accept an action without a help
    // context.
    QCOMPARE(action->property("helpContext").toInt(), helpContext);
}

void TestGrafun15::perLineMenuItems()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TForm1 form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QCOMPARE(form.mnParameterLine->actions().size(), 19);
    QCOMPARE(form.mnDeleteLine->actions().size(), 19);
    QCOMPARE(form.mnParameterLine->actions().at(6)->text(), QStringLiteral("Солнце"));
    // Entries carry their zero-based line index as data: the seventh entry, at position 6, holds
    // 6.
    QCOMPARE(form.mnDeleteLine->actions().at(6)->data().toInt(), 6);
    QCOMPARE(form.mnParameterLine->menuAction()->statusTip(), QStringLiteral("Параметры линии "));
    QVERIFY(!form.mnViewAddObject->isEnabled());
    QCOMPARE(Captions(form.PopupMenu1), (QStringList{"Начальные данные", "Масштаб", "Печать", "Прорисовка"}));
    const QStringList top{"&Ввод", "&Редактирование", "&Информация", "?"};
    // The 6 includes separators, since Captions lists them as well.
    QCOMPARE(Captions(form.menuBar()->actions().first()->menu()).size(), 6);
    QStringList bar;
    for (QAction* a : form.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, top);
}

void TestGrafun15::additionalObjectsEnableTheirMenu()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    // Three section headers but two expected entries: the lower-case [line_07] must not add a line
    // of its own.
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_7]\r\nName=Луна\r\nPeriod=27.3\r\nColor=1\r\n[line_07]\r\n[Line_25]\r\nName=R&D\r\nPeriod=9\r\nColor="
        "2\r\n");
    TForm1 form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(form.mnViewAddObject->isEnabled());
    QCOMPARE(form.mnDeleteLine->actions().size(), 2);
    // A single ampersand in a menu text marks a shortcut letter, so the name "R&D" has to be
    // doubled to be displayed literally.
    QCOMPARE(form.mnDeleteLine->actions().at(1)->text(), QStringLiteral("R&&D"));
}

void TestGrafun15::storePlacesWindow_data()
{
    // The exists column tells a missing store from an empty one, as both have the same empty
    // content.
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QRect>("expected");  // empty: the whole screen at 0, 0
    QTest::newRow("no store") << QByteArray() << false << QRect();
    QTest::newRow("empty store") << QByteArray() << true << QRect();
    QTest::newRow("all values") << QByteArray(
        "FormLeft=30\nFormTop=40\nFormWidth=700\nFormHeight=500\nKritPointShow=0\n")
                                << true << QRect(30, 40, 700, 500);
    // Placement is all or nothing: one missing, unreadable or negative value discards the usable
    // ones too. With a width of -700, for instance, the left edge 3 is not kept either.
    QTest::newRow("KritPointShow missing")
        << QByteArray("FormLeft=30\nFormTop=40\nFormWidth=700\nFormHeight=500\n") << true << QRect();
    QTest::newRow("not a number") << QByteArray(
        "FormLeft=x\nFormTop=40\nFormWidth=700\nFormHeight=500\nKritPointShow=0\n")
                                  << true << QRect();
    QTest::newRow("negative size") << QByteArray(
        "FormLeft=3\nFormTop=4\nFormWidth=-700\nFormHeight=500\nKritPointShow=0\n")
                                   << true << QRect();
}

void TestGrafun15::storePlacesWindow()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, exists);
    QFETCH(QRect, expected);
    TempWorkDir dir;
    StoreFile file(dir);
    if (exists)
        file.Write(store);
    TForm1 form(dir.Path(), file.Path);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A default QRect has zero width and height and so is null, which selects the full-screen
    // rectangle. Only the screen's size is used, so the origin stays 0, 0.
    const QRect want = expected.isNull() ? QRect(0, 0, screen.width(), screen.height()) : expected;
    QCOMPARE(form.OuterPlace(), want);
    form.show();
    // The frame's size is dependable only once the window system has shown the window, so the
    // outer rectangle is compared after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().topLeft(), want.topLeft());
    QCOMPARE(form.frameGeometry().size(), want.size());
    // Opening the window must neither create nor remove the store. The form is still alive here,
    // so this says nothing about closing it.
    QCOMPARE(QFile::exists(file.Path), exists);
}

void TestGrafun15::hintsShowInContextPanel()
{
    TempWorkDir dir;
    TForm1 form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    // sendEvent delivers synchronously and doesn't take ownership, so the event can live on the
    // stack and the panel can be checked at once.
    QStatusTipEvent tip(QStringLiteral("Печать графиков"));
    QApplication::sendEvent(&form, &tip);
    QCOMPARE(form.PanelContext->text(), QStringLiteral("Печать графиков"));
}

void TestGrafun15::geometryFollowsWindow()
{
    TempWorkDir dir;
    StoreFile file(dir);
    // An outer width of 1000 gives round expectations: 1000 * 0.92 = 920 for the chart and 1000 *
    // 0.04 = 40 for its left edge.
    file.Write("FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    TForm1 form(dir.Path(), file.Path);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const TChartGeometry& g = form.Model.State.Geometry;
    QCOMPARE(g.ChartWidth, 920);
    QCOMPARE(g.ChartLeft, 40);
    // Integer division drops a half: a surface height of 501 would give (501 - 30) / 2 = 235.
    QCOMPARE(g.ChartMidY, (form.ChartSurface->height() - 30) / 2);
    // The chart follows the outer width, frame included.
    form.resize(800, 400);
    // resize sets the size without the frame, so the expectation is taken from frameGeometry. The
    // comparison is retried while events are processed, as the new size may arrive late. Fractions
    // are cut off: an outer width of 810 gives 745.2, hence 745.
    QTRY_COMPARE(form.Model.State.Geometry.ChartWidth, int(form.frameGeometry().width() * 0.92));
    QCOMPARE(form.Model.State.Geometry.ChartLeft, int(form.frameGeometry().width() * 0.04));
    // Guards against a pass in which neither the window nor the chart changed from the initial
    // 920.
    QVERIFY(form.Model.State.Geometry.ChartWidth < 920);
}

// A directory without data files is a valid start: no lines, no messages, and the form can still
// be shown.
void TestGrafun15::emptyWorkingDirectory()
{
    TempWorkDir dir;
    MessageRecorder recorder;
    TForm1 form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(form.Model.LineList.empty());
    QVERIFY(form.mnParameterLine->actions().isEmpty());
    QVERIFY(!form.mnViewAddObject->isEnabled());
    QVERIFY(recorder.Messages.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Starting and showing the form must not write a settings file into the directory.
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("kelvora.ini"))));
}

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestGrafun15)
#include "tst_grafun15.moc"
