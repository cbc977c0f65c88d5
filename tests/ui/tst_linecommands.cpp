/*
 * Exercises TLineCommands, which adds, edits, hides and deletes chart lines, together with a real
 * model, editor, planets dialog and menus. A test prepares a working directory, builds a Fixture
 * on it, fills the editor, lets BitBtn1Click check the input and hands Entered() to the command.
 * The outcome is then read in several places that have to agree: the model, the section in
 * kelvora.ini, the two per-line menus and the markers. Those menus are filled as they open, so the
 * tests reach their items through Opened. Messages are caught by a MessageRecorder, which also
 * supplies the answer to a question.
 */
#include "ChartState.h"
#include "ControlKit.h"
#include "KelvoraError.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "LineMarkerKit.h"
#include "MarkerLayer.h"
#include "MenuKit.h"
#include "MessageRecorder.h"
#include "PlanetsDialog.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace {
// Reads the line number that an item carries in its data. An action without one counts as 0, so a
// menu with a search field gives an extra entry here; ShownTags leaves that field out.
QList<int> Tags(const QMenu* menu)
{
    QList<int> tags;
    for (const QAction* action : menu->actions())
        tags << action->data().toInt();
    return tags;
}

// Fills the editor as a user would for a new line named name.
void FillEditor(TLineEditor& editor, const QString& name, const QString& period = QStringLiteral("30.000"))
{
    // InitNewLine has to come first because it resets the fields set below. It also leaves
    // default.bmp as the file name, so the working directory must hold that picture or the
    // editor's check refuses the line.
    editor.InitNewLine();
    Control<QLineEdit>(editor, "edName").setText(name);
    Control<QLineEdit>(editor, "edPeriod").setText(period);
    editor.SetPanelColour(0x0000FF);
    Control<QCheckBox>(editor, "cb1_16").setChecked(true);
}

// A working directory of count lines numbered from 101, named "Объект <number>", then the given extra sections.
void WriteLines(const TempWorkDir& dir, int count, const QByteArray& extra = QByteArray())
{
    // The sections written here name no picture, and lines added later through FillEditor use
    // default.bmp, so the picture has to exist.
    dir.WritePicture(QStringLiteral("default.bmp"));
    QByteArray ini;
    for (int n = 101; n < 101 + count; ++n)
        ini += QStringLiteral("[Line_%1]\r\nName=Объект %1\r\nPeriod=%2\r\nColor=%3\r\n")
                   .arg(n)
                   .arg(n % 40 + 3)
                   .arg(n)
                   .toUtf8();
    dir.Write(QStringLiteral("kelvora.ini"), ini + extra);
}

// The line items of an opened menu, without its search field.
QList<QAction*> LineItems(const QMenu& menu)
{
    // actions() returns a copy of the list, so taking the search field out of it leaves the menu
    // itself unchanged. Items hidden by the search stay in the result.
    QList<QAction*> items = menu.actions();
    items.removeIf([](QAction* action) { return qobject_cast<QWidgetAction*>(action); });
    return items;
}

// Gives the numbers in menu order, without the items that the search field has hidden.
QList<int> ShownTags(const QMenu& menu)
{
    QList<int> tags;
    for (const QAction* action : LineItems(menu))
        if (action->isVisible())
            tags << action->data().toInt();
    return tags;
}

// Returns the text between the header of a line's section and the next header, with its line ends.
// The result is empty both for a missing section and for one without keys.
QString Section(const TempWorkDir& dir, int number)
{
    const QString text = QString::fromUtf8(dir.Read(QStringLiteral("kelvora.ini")));
    const QString header = QStringLiteral("[Line_%1]\r\n").arg(number);
    const qsizetype at = text.indexOf(header);
    if (at < 0)
        return QString();
    // The search starts behind the header, so it finds the next section and not this one. It stops
    // at the line break before "[", and the + 2 below keeps that break as part of the last key's
    // line. The last section of the file has no next header, and -1 takes the rest.
    const qsizetype end = text.indexOf(QStringLiteral("\r\n["), at + header.size());
    return text.mid(at + header.size(), end < 0 ? -1 : end - at - header.size() + 2);
}
// The line commands over the model of a working directory, with a menu, a surface and the two dialogs of their
// own, counting what they ask of the window.
struct Fixture {
    explicit Fixture(const TempWorkDir& dir) : Model(dir.Path()), Editor(dir.Path(), &Window)
    {
        // The scale settings and the geometry are set before the lines are loaded, and the menus
        // and markers are filled only from lines the model already holds.
        Model.ReadScaleSettings();
        Model.SetGeometry(ComputeGeometry(1000, 532, 30));
        std::vector<const TLine*> loaded;
        for (int n : Model.LoadLines())
            loaded.push_back(Model.FindLine(n));
        // Cleared after loading, so that a test finding Modified set knows that a command did it.
        Model.Modified = false;
        Lines.AddVisibilityItems(&Edit);
        Lines.AddLineItems(&Edit);
        Lines.AddLines(loaded);
        Lines.EnableAddObjectsItem();
    }

    // As "Сохранить настройки" saves; false when the file cannot be written.
    bool SaveSettings()
    {
        try {
            Model.SaveSettings();
            return true;
        } catch (const EWriteError&) {
            return false;
        }
    }

    // The members are built in this order and destroyed in reverse. Window has to come first,
    // since Surface and the dialogs are given its address, and being destroyed last it no longer
    // has these members as children to delete.
    QWidget Window;
    QWidget Surface{&Window};
    QMenu Edit;
    TChartModel Model;
    TLineEditor Editor;
    TPlanetsDialog Planets{&Window};
    int Refreshes = 0;
    int MenusClosed = 0;
    // Declared last because it refers to Model and its callbacks use the dialogs and the counters
    // above. The callbacks take the place of the real window: a refresh or a closed menu is only
    // counted, nothing is redrawn.
    TLineCommands Lines{Model,
        {&Window, &Surface, [this]() -> TLineEditor& { return Editor; },
            [this]() -> TPlanetsDialog& { return Planets; }, [this] { ++Refreshes; }, [this] { ++MenusClosed; }},
        nullptr};
};
}  // namespace

class TestLineCommands : public QObject {
    Q_OBJECT
private slots:
    void addNumbering_data();
    void addNumbering();
    void addWritesInOrder();
    void deletedNumberNotReused();
    void editKeepsVisibilityAndRenames();
    void deleteAsksAndProtects_data();
    void deleteAsksAndProtects();
    void brokenPictureKeepsEditorOpen_data();
    void brokenPictureKeepsEditorOpen();
    void unloadableLineLeavesNoSection();
    void acceptedPeriodSurvivesRestart_data();
    void acceptedPeriodSurvivesRestart();
    void baseVisibilityDialogSetsModified();
    void markerMenuHidesLine();
    void perLineMenusFilledOnOpening();
    void searchFieldNarrows_data();
    void searchFieldNarrows();
    void searchFieldFollowsLineCount();
    void chosenItemRunsItsCommand();
    void openedMenuTakesTypingInItsSearchField();
};

// A new line gets the number after the last one used, so an existing Line_25 leads to 26. The last
// column tells whether mnViewAddObject is enabled afterwards: number 1, a base planet's, does not
// enable it.
void TestLineCommands::addNumbering_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("additional");
    QTest::newRow("after the base planets") << QByteArray() << 19 << true;
    QTest::newRow("after Line_25") << QByteArray("[Line_25]\r\nName=X\r\nPeriod=5\r\nColor=1\r\n") << 26 << true;
    QTest::newRow("empty file: a base planet number") << QByteArray("[Lines]\r\n") << 1 << false;
}

void TestLineCommands::addNumbering()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, number);
    QFETCH(bool, additional);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // A row beginning with "[Lines]" replaces the delivered settings, and another non-empty row is
    // appended to them. "[Line_25]" does not match here, as the prefix has an "s" where it has an
    // underscore.
    if (ini.startsWith("[Lines]"))
        dir.Write(QStringLiteral("kelvora.ini"), ini);
    else if (!ini.isEmpty())
        dir.Write(QStringLiteral("kelvora.ini"), dir.Read(QStringLiteral("kelvora.ini")) + ini);
    MessageRecorder recorder;
    Fixture f(dir);
    FillEditor(f.Editor, QStringLiteral("Новый объект"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.AddLineFromEditor(f.Editor.Entered());
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(f.Model.FindLine(number));
    QCOMPARE(f.Model.LineList.back()->Number, number);
    // The new line must be last in both menus, in the same place as in the model's list.
    QCOMPARE(Tags(&Opened(Control<QMenu>(f.Edit, "mnParameterLine"))).last(), number);
    QCOMPARE(Tags(&Opened(Control<QMenu>(f.Edit, "mnDeleteLine"))).last(), number);
    QCOMPARE(
        Opened(Control<QMenu>(f.Edit, "mnParameterLine")).actions().last()->text(), QStringLiteral("Новый объект"));
    QCOMPARE(Control<QAction>(f.Edit, "mnViewAddObject").isEnabled(), additional);
    QVERIFY(f.Lines.Markers().Has(number));
    // Adding writes the new section to the file at once, so it leaves nothing unsaved behind.
    QVERIFY(!f.Model.Modified);
    QCOMPARE(f.Refreshes, 1);
}

void TestLineCommands::addWritesInOrder()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    Fixture f(dir);
    FillEditor(f.Editor, QStringLiteral("Новый"));
    Control<QToolButton>(f.Editor, "pol_g_180").click();
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.AddLineFromEditor(f.Editor.Entered());
    // The whole section is compared, which fixes the order of the keys as well as their values.
    // Colour 0x0000FF is written as the decimal 255, and the period as the text typed, with its
    // three decimals.
    QCOMPARE(Section(dir, 19),
        QStringLiteral("Name=Новый\r\nBitMapName=default.bmp\r\nPeriod=30.000\r\nColor=255\r\nVisible=1\r\n"
                       "Pol_popr_g=180\r\nPol_popr_m=0\r\nflDopLine_8=0\r\nflDopLine_16=1\r\nflDopLine_32=0\r\n"));
}

void TestLineCommands::deletedNumberNotReused()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    Fixture f(dir);
    FillEditor(f.Editor, QStringLiteral("Первый"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.AddLineFromEditor(f.Editor.Entered());
    MessageRecorder yes(MsgAnswer::Yes);
    f.Lines.DeleteLineClick(19);
    QVERIFY(!f.Model.FindLine(19));
    QVERIFY(Section(dir, 19).isEmpty());
    QVERIFY(!Control<QAction>(f.Edit, "mnViewAddObject").isEnabled());
    FillEditor(f.Editor, QStringLiteral("Второй"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.AddLineFromEditor(f.Editor.Entered());
    QVERIFY(f.Model.FindLine(20));
    QVERIFY(!f.Model.FindLine(19));
}

void TestLineCommands::editKeepsVisibilityAndRenames()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    Fixture f(dir);
    // Hiding changes the model only. The section still says Visible=1 when the editor reads it,
    // and the edit must not use that value to bring the line back.
    f.Lines.HideLineClick(11);
    f.Editor.InitFromSection(f.Model.Ini, QStringLiteral("Line_11"));
    Control<QLineEdit>(f.Editor, "edName").setText(QStringLiteral("Марс (новый)"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.EditLineFromEditor(11, f.Editor.Entered());
    QVERIFY(!f.Model.FindLine(11)->Data.Visible);
    QVERIFY(Section(dir, 11).contains(QStringLiteral("Visible=1\r\n")));  // the key keeps its value
    QCOMPARE(f.Model.FindLine(11)->Data.Name, QStringLiteral("Марс (новый)"));
    // The index found in one menu is used in the other as well, which holds only because both list
    // the lines in the same order.
    const int index = int(Tags(&Opened(Control<QMenu>(f.Edit, "mnParameterLine"))).indexOf(11));
    QCOMPARE(
        Opened(Control<QMenu>(f.Edit, "mnParameterLine")).actions().at(index)->text(), QStringLiteral("Марс (новый)"));
    QCOMPARE(
        Opened(Control<QMenu>(f.Edit, "mnDeleteLine")).actions().at(index)->text(), QStringLiteral("Марс (новый)"));
    QCOMPARE(MarkerMenuOf(f.Window, 11).actions().first()->text(), QStringLiteral("Параметры линии"));
    // An edit changes the line in place: the 19 lines of the delivered data stay 19.
    QCOMPARE(f.Model.LineList.size(), size_t(19));
}

// A line is protected when its defName is longer than one character, so "X" does not stop a
// deletion and "Объект" does. The question comes before the protection check: answering yes on a
// protected line gives two messages, the question and the refusal, while no ends after the first.
void TestLineCommands::deleteAsksAndProtects_data()
{
    QTest::addColumn<QByteArray>("defName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("messages");
    QTest::newRow("no defName, yes") << QByteArray() << int(MsgAnswer::Yes) << true << 1;
    QTest::newRow("one-character defName, yes") << QByteArray("defName=X\r\n") << int(MsgAnswer::Yes) << true << 1;
    QTest::newRow("protected, yes") << QByteArray("defName=Объект\r\n") << int(MsgAnswer::Yes) << false << 2;
    QTest::newRow("protected, no") << QByteArray("defName=Объект\r\n") << int(MsgAnswer::No) << false << 1;
    QTest::newRow("unprotected, no") << QByteArray() << int(MsgAnswer::No) << false << 1;
}

void TestLineCommands::deleteAsksAndProtects()
{
    QFETCH(QByteArray, defName);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    QFETCH(int, messages);
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_30]\r\nName=Объект\r\nPeriod=12\r\nColor=3\r\n" + defName);
    Fixture f(dir);
    MessageRecorder recorder{MsgAnswer(answer)};
    f.Lines.DeleteLineClick(30);
    QCOMPARE(recorder.Messages.size(), messages);
    QCOMPARE(recorder.Messages.first().Text,
        QStringLiteral(
            "После удаления график для объекта Объект станет недоступен! Вы действительно хотите его удалить?"));
    QCOMPARE(recorder.Messages.first().HelpContext, 300);
    QCOMPARE(recorder.Messages.first().Buttons, MsgButtons::YesNoHelp);
    if (messages == 2) {
        QCOMPARE(recorder.Messages.at(1).Text, QStringLiteral("Объект Объект не подлежит удалению!!!"));
        QCOMPARE(recorder.Messages.at(1).HelpContext, 400);
    }
    // The model, the file, the menu and the markers are compared with the same flag, so a deletion
    // that reaches only some of them fails the test. The refresh is asked for only when the line
    // is really gone.
    QCOMPARE(!f.Model.FindLine(30), deleted);
    QCOMPARE(Section(dir, 30).isEmpty(), deleted);
    QCOMPARE(Tags(&Opened(Control<QMenu>(f.Edit, "mnDeleteLine"))).contains(30), !deleted);
    QCOMPARE(!f.Lines.Markers().Has(30), deleted);
    QCOMPARE(f.Refreshes, deleted ? 1 : 0);
}

void TestLineCommands::brokenPictureKeepsEditorOpen_data()
{
    QTest::addColumn<int>("edited");  // the line edited, or 0 for a new line
    QTest::newRow("add") << 0;
    QTest::newRow("edit") << 11;
}

void TestLineCommands::brokenPictureKeepsEditorOpen()
{
    QFETCH(int, edited);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("broken.bmp"), "not a picture");
    Fixture f(dir);
    const QByteArray iniBefore = dir.Read(QStringLiteral("kelvora.ini"));
    const size_t linesBefore = f.Model.LineList.size();
    const int lastBefore = f.Model.LastLineNumber;
    const QList<int> tagsBefore = Tags(&Opened(Control<QMenu>(f.Edit, "mnParameterLine")));
    MessageRecorder recorder;
    TLineEditor& editor = f.Editor;
    bool stayedOpen = false;
    bool focused = false;
    QByteArray iniWhileOpen;
    // The commands below block in the editor's own event loop, so the user's actions are queued
    // beforehand and run inside it. Results go into locals and are compared later, because a
    // failing QVERIFY would return from the lambda only and leave the editor open.
    QTimer::singleShot(0, &editor, [&] {
        Control<QLineEdit>(editor, "edName").setText(QStringLiteral("Сломанный"));
        Control<QLineEdit>(editor, "edFileName").setText(QStringLiteral("broken.bmp"));
        QTest::mouseClick(&Control<QPushButton>(editor, "BitBtn1"), Qt::LeftButton);
        stayedOpen = editor.isVisible();
        focused = editor.focusWidget() == &Control<QLineEdit>(editor, "edFileName");
        iniWhileOpen = dir.Read(QStringLiteral("kelvora.ini"));
        // Without this the blocked command would never return, as the refused picture keeps the
        // editor open.
        editor.reject();
    });
    if (edited)
        f.Lines.EditLineClick(edited);
    else
        f.Lines.mnAddLineClick();
    QVERIFY(stayedOpen);
    QVERIFY(focused);
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages.first().Text,
        QStringLiteral("Не удалось загрузить рисунок маркера ") + dir.FilePath(QStringLiteral("broken.bmp")));
    QCOMPARE(recorder.Messages.first().HelpContext, 0);
    // Nothing may be written either while the editor refuses the picture or after it is cancelled.
    QCOMPARE(iniWhileOpen, iniBefore);
    QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")), iniBefore);
    QCOMPARE(f.Model.LineList.size(), linesBefore);
    // A refused line uses up no number. That differs from unloadableLineLeavesNoSection, where the
    // command has already taken one.
    QCOMPARE(f.Model.LastLineNumber, lastBefore);
    QCOMPARE(Tags(&Opened(Control<QMenu>(f.Edit, "mnParameterLine"))), tagsBefore);
    QCOMPARE(Tags(&Opened(Control<QMenu>(f.Edit, "mnDeleteLine"))), tagsBefore);
    QCOMPARE(f.Model.FindLine(11)->Data.Picture, QStringLiteral("mars.bmp"));
}

// Should a line still fail to load after the editor passed it, its section goes again.
void TestLineCommands::unloadableLineLeavesNoSection()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("broken.bmp"), "not a picture");
    Fixture f(dir);
    const QList<int> tagsBefore = Tags(&Opened(Control<QMenu>(f.Edit, "mnParameterLine")));
    MessageRecorder recorder;
    // The editor's check refuses this picture; the record comes as if it had passed.
    f.Lines.AddLineFromEditor({{.Period = 30,
                                   .Name = QStringLiteral("Сломанный"),
                                   .Color = 0x0000FF,
                                   .Picture = QStringLiteral("broken.bmp")},
        QStringLiteral("30.000")});
    QCOMPARE(recorder.Messages.size(), 1);
    QVERIFY(recorder.Messages.first().Text.contains(QStringLiteral("broken.bmp")));
    QVERIFY(!f.Model.FindLine(19));
    // The section has to be gone from the open settings object as well as from the file; otherwise
    // a later write could bring it back.
    QVERIFY(!f.Model.Ini.SectionExists(QStringLiteral("Line_19")));
    QVERIFY(Section(dir, 19).isEmpty());
    QCOMPARE(Tags(&Opened(Control<QMenu>(f.Edit, "mnParameterLine"))), tagsBefore);
    QCOMPARE(f.Model.LastLineNumber, 19);  // never handed out again in this run
}

void TestLineCommands::acceptedPeriodSurvivesRestart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("afterRestart");  // 0: the editor refuses it
    QTest::newRow("ordinary") << "29,5306" << 29.5306;
    QTest::newRow("shortest the file keeps") << "0.00005" << 0.0001;
    QTest::newRow("shortest, exponent form") << "5e-5" << 0.0001;
    QTest::newRow("saved as zero") << "0.00004" << 0.0;
    QTest::newRow("saved as zero, just below") << "0.0000499999" << 0.0;
}

// What the editor accepts is what the file keeps and the next start reads back.
void TestLineCommands::acceptedPeriodSurvivesRestart()
{
    QFETCH(QString, typed);
    QFETCH(double, afterRestart);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    MessageRecorder recorder;
    {
        // The first fixture lives in a block of its own, so that all it held in memory is gone
        // before the second one starts and only the file can carry the period over.
        Fixture f(dir);
        FillEditor(f.Editor, QStringLiteral("Быстрый"), typed);
        const bool accepted = f.Editor.BitBtn1Click();
        // A row with 0 expects a refusal, so this one comparison covers both kinds of row.
        QCOMPARE(accepted, afterRestart > 0);
        if (!accepted) {
            QCOMPARE(recorder.Messages.size(), 1);
            QCOMPARE(recorder.Messages.first().Text, QStringLiteral("Не правильно введено значение периода"));
            QCOMPARE(f.Editor.focusWidget(), &Control<QLineEdit>(f.Editor, "edPeriod"));
            return;
        }
        f.Lines.AddLineFromEditor(f.Editor.Entered());
        QVERIFY(f.Model.FindLine(19));
        QVERIFY(f.SaveSettings());
    }
    Fixture restarted(dir);
    // value(0) gives an empty record when the list is empty, so the failure text can be formed
    // even when no message has come.
    QVERIFY2(recorder.Messages.isEmpty(), qPrintable(recorder.Messages.value(0).Text));
    const TLine* line = restarted.Model.FindLine(19);
    QVERIFY(line);
    QCOMPARE(line->Data.Period, afterRestart);
}

void TestLineCommands::baseVisibilityDialogSetsModified()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    Fixture f(dir);
    // mnSetVisibleClick does not return until the dialog closes, so the unticking and the accept
    // are scheduled before it and run in the dialog's own loop.
    QTimer::singleShot(50, [&] {
        Control<QCheckBox>(f.Planets, "cbBahram").setChecked(false);
        f.Planets.accept();
    });
    f.Lines.mnSetVisibleClick();
    QVERIFY(f.Model.Modified);
    QVERIFY(!f.Model.FindLine(11)->Data.Visible);
    QVERIFY(f.Model.FindLine(6)->Data.Visible);
}

// "Сделать невидимой" of a marker's menu hides the line and, at the refresh it asks for, its markers; the menu's
// closing hands the window the release of the button that opened it.
void TestLineCommands::markerMenuHidesLine()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    Fixture f(dir);
    QVERIFY(f.Lines.Markers().Has(11));
    QVERIFY(LeftMarkerOf(f.Window, 11).Visible);
    MarkerMenuOf(f.Window, 11).actions().at(1)->trigger();
    QVERIFY(!f.Model.FindLine(11)->Data.Visible);
    QVERIFY(f.Model.Modified);
    QCOMPARE(f.Refreshes, 1);
    // The fixture's refresh only counts, so the step that a real window would take on it is made
    // here by hand. Until then the markers of the hidden line are still there.
    f.Lines.ShowMarkersOfVisibleLines();
    QVERIFY(!LeftMarkerOf(f.Window, 11).Visible);
    QVERIFY(!RightMarkerOf(f.Window, 11).Visible);
    QVERIFY(LeftMarkerOf(f.Window, 6).Visible);
    QCOMPARE(f.MenusClosed, 0);
    // trigger() runs the command without opening the menu, so the closing signal is sent by hand.
    // The count of 0 before it shows that the command alone does not report a closed menu.
    emit MarkerMenuOf(f.Window, 11).aboutToHide();
    QCOMPARE(f.MenusClosed, 1);
}

// The per-line items are made as a menu opens, and what changed before that is already in them: the same items,
// captions and order as the lines'.
void TestLineCommands::perLineMenusFilledOnOpening()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    Fixture f(dir);
    QMenu& edit = Control<QMenu>(f.Edit, "mnParameterLine");
    QMenu& remove = Control<QMenu>(f.Edit, "mnDeleteLine");
    // The menus are held by reference and not through Opened, since opening would already fill
    // them. All the changes below happen while both are still empty.
    QVERIFY(edit.actions().isEmpty());
    QVERIFY(remove.actions().isEmpty());
    for (const QString& name : {QStringLiteral("Первый"), QStringLiteral("R&D")}) {
        FillEditor(f.Editor, name);
        QVERIFY(f.Editor.BitBtn1Click());
        f.Lines.AddLineFromEditor(f.Editor.Entered());
    }
    MessageRecorder yes(MsgAnswer::Yes);
    f.Lines.DeleteLineClick(19);
    QVERIFY(!f.Model.FindLine(19));
    f.Editor.InitFromSection(f.Model.Ini, QStringLiteral("Line_11"));
    Control<QLineEdit>(f.Editor, "edName").setText(QStringLiteral("Марс (новый)"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.EditLineFromEditor(11, f.Editor.Entered());
    QList<int> numbers;
    QStringList captions;
    for (const auto& line : f.Model.LineList) {
        numbers << line->Number;
        // A single "&" in a caption marks a shortcut letter in Qt, so the menus double it: the
        // name R&D has to appear as "R&&D".
        captions << QString(line->Data.Name).replace(u'&', QStringLiteral("&&"));
    }
    QCOMPARE(numbers.size(), 20);
    for (QMenu* menu : {&edit, &remove}) {
        QCOMPARE(Tags(&Opened(*menu)), numbers);
        QStringList shown;
        for (const QAction* action : menu->actions())
            shown << action->text();
        QCOMPARE(shown, captions);
        QVERIFY(shown.contains(QStringLiteral("R&&D")));
        QVERIFY(shown.contains(QStringLiteral("Марс (новый)")));
    }
    // Opening again adds nothing.
    QCOMPARE(Opened(edit).actions().size(), 20);
}

void TestLineCommands::searchFieldNarrows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("shown");
    QList<int> all;
    for (int n = 101; n < 161; ++n)
        all << n;
    all << 200 << 201;
    QTest::newRow("nothing typed") << QString() << all;
    QTest::newRow("other letter case") << QStringLiteral("лУНа") << QList<int>{200};
    QTest::newRow("ampersand as typed") << QStringLiteral("r&d") << QList<int>{201};
    QTest::newRow("part of many names") << QStringLiteral("Объект 15")
                                        << QList<int>{150, 151, 152, 153, 154, 155, 156, 157, 158, 159};
    QTest::newRow("no name has it") << QStringLiteral("Юпитер") << QList<int>{};
}

void TestLineCommands::searchFieldNarrows()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, shown);
    TempWorkDir dir;
    WriteLines(dir, 60,
        "[Line_200]\r\nName=Луна\r\nPeriod=27\r\nColor=1\r\n[Line_201]\r\nName=R&D\r\nPeriod=9\r\nColor=2\r\n");
    Fixture f(dir);
    for (const char* name : {"mnParameterLine", "mnDeleteLine"}) {
        QMenu& menu = Opened(Control<QMenu>(f.Edit, name));
        // The search field is expected as the first action. value(0) and the cast give null when
        // the menu is empty or starts with an ordinary item, which the next check reports.
        auto* search = qobject_cast<QWidgetAction*>(menu.actions().value(0));
        QVERIFY(search);
        auto* field = qobject_cast<QLineEdit*>(search->defaultWidget());
        QVERIFY(field);
        field->setText(typed);
        QCOMPARE(ShownTags(menu), shown);
        // The next opening shows every line again.
        QCOMPARE(ShownTags(Opened(menu)).size(), 62);
        QVERIFY(field->text().isEmpty());
    }
}

// The search field stands there exactly while the menu has more than 50 lines; up to 50 the menu is as it always was.
void TestLineCommands::searchFieldFollowsLineCount()
{
    TempWorkDir dir;
    WriteLines(dir, 50);
    Fixture f(dir);
    QMenu& menu = Opened(Control<QMenu>(f.Edit, "mnDeleteLine"));
    // The lambda looks at the menu again on every call. The menu is not opened a second time, so
    // the changes below must reach a menu that is already filled.
    const auto searched = [&menu] { return qobject_cast<QWidgetAction*>(menu.actions().value(0)) != nullptr; };
    QVERIFY(!searched());
    QCOMPARE(menu.actions().size(), 50);
    FillEditor(f.Editor, QStringLiteral("Пятьдесят первый"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.AddLineFromEditor(f.Editor.Entered());
    QVERIFY(searched());
    QCOMPARE(LineItems(menu).size(), 51);
    QCOMPARE(LineItems(menu).last()->text(), QStringLiteral("Пятьдесят первый"));
    MessageRecorder yes(MsgAnswer::Yes);
    // Deleting one of the 51 lines brings the menu back to 50, and the search field has to go in
    // the same step.
    f.Lines.DeleteLineClick(120);
    QVERIFY(!searched());
    QCOMPARE(menu.actions().size(), 50);
    QVERIFY(!Tags(&menu).contains(120));
}

// An item found through the search field runs its own line's command.
void TestLineCommands::chosenItemRunsItsCommand()
{
    TempWorkDir dir;
    WriteLines(dir, 80);
    Fixture f(dir);
    QMenu& remove = Opened(Control<QMenu>(f.Edit, "mnDeleteLine"));
    QTest::keyClicks(qobject_cast<QWidgetAction*>(remove.actions().first())->defaultWidget(), QStringLiteral("177"));
    QCOMPARE(ShownTags(remove), QList<int>{177});
    MessageRecorder no(MsgAnswer::No);
    // LineItems also returns the hidden items, so the index counts from the first line: 101 + 76 =
    // 177. The answer is no, so the line must still be there afterwards.
    LineItems(remove).at(76)->trigger();
    QCOMPARE(no.Messages.size(), 1);
    QVERIFY(no.Messages.first().Text.contains(QStringLiteral("Объект 177 станет недоступен")));
    QVERIFY(f.Model.FindLine(177));

    QString edited;
    QTimer::singleShot(0, &f.Editor, [&] {
        edited = Control<QLineEdit>(f.Editor, "edName").text();
        f.Editor.reject();
    });
    LineItems(Opened(Control<QMenu>(f.Edit, "mnParameterLine"))).at(3)->trigger();
    QCOMPARE(edited, QStringLiteral("Объект 104"));
}

void TestLineCommands::openedMenuTakesTypingInItsSearchField()
{
    TempWorkDir dir;
    WriteLines(dir, 80);
    Fixture f(dir);
    QMenu& menu = Control<QMenu>(f.Edit, "mnDeleteLine");
    menu.popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto* field = qobject_cast<QWidgetAction*>(menu.actions().value(0));
    QVERIFY(field);
    // Focus may reach the field some time after the menu is exposed, so this waits for it. Keys
    // are then sent to whatever has the focus, as a user's typing would be.
    QTRY_COMPARE(QApplication::focusWidget(), field->defaultWidget());
    const int tall = menu.height();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
    QCOMPARE(ShownTags(menu), (QList<int>{117, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179}));
    // The open menu took the narrowed items' places: it shrank, and each shown item is where the pointer finds it.
    QVERIFY(menu.height() < tall);
    for (QAction* item : LineItems(menu))
        if (item->isVisible())
            QCOMPARE(menu.actionAt(menu.actionGeometry(item).center()), item);
    // Down goes from the field to the first line found, Return runs its command.
    MessageRecorder no(MsgAnswer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(menu.activeAction());
    QCOMPARE(menu.activeAction()->data().toInt(), 117);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(no.Messages.size(), 1);
    QVERIFY(no.Messages.first().Text.contains(QStringLiteral("Объект 117 станет недоступен")));
    // Running a command from the field must close the menu, as clicking an item does.
    QVERIFY(!menu.isVisible());
}

QTEST_MAIN(TestLineCommands)
#include "tst_linecommands.moc"
