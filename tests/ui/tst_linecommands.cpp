#include "ChartState.h"
#include "ControlKit.h"
#include "KelvoraError.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "LineMarkerKit.h"
#include "Markers.h"
#include "MessageRecorder.h"
#include "PlanetsDialog.h"
#include "TempWorkDir.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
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
    editor.InitNewLine();
    Control<QLineEdit>(editor, "edName").setText(name);
    Control<QLineEdit>(editor, "edPeriod").setText(period);
    editor.SetPanelColour(0x0000FF);
    Control<QCheckBox>(editor, "cb1_16").setChecked(true);
}

QString Section(const TempWorkDir& dir, int number)
{
    const QString text = QString::fromUtf8(dir.Read(QStringLiteral("kelvora.ini")));
    const QString header = QStringLiteral("[Line_%1]\r\n").arg(number);
    const qsizetype at = text.indexOf(header);
    if (at < 0)
        return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\r\n["), at + header.size());
    return text.mid(at + header.size(), end < 0 ? -1 : end - at - header.size() + 2);
}
// The line commands over the model of a working directory, with a menu, a surface and the two dialogs of their
// own, counting what they ask of the window.
struct Fixture {
    explicit Fixture(const TempWorkDir& dir) : Model(dir.Path()), Editor(dir.Path(), &Window)
    {
        Model.ReadScaleSettings();
        Model.SetGeometry(ComputeGeometry(1000, 532, 30));
        std::vector<const TLine*> loaded;
        for (int n : Model.LoadLines())
            loaded.push_back(Model.FindLine(n));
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

    QWidget Window;
    QWidget Surface{&Window};
    QMenu Edit;
    TChartModel Model;
    TLineEditor Editor;
    TPlanetsDialog Planets{&Window};
    int Refreshes = 0;
    int MenusClosed = 0;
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
};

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
    QCOMPARE(Tags(&Control<QMenu>(f.Edit, "mnParameterLine")).last(), number);
    QCOMPARE(Tags(&Control<QMenu>(f.Edit, "mnDeleteLine")).last(), number);
    QCOMPARE(Control<QMenu>(f.Edit, "mnParameterLine").actions().last()->text(), QStringLiteral("Новый объект"));
    QCOMPARE(Control<QAction>(f.Edit, "mnViewAddObject").isEnabled(), additional);
    QVERIFY(f.Lines.MarkersOf(number));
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
    f.Lines.HideLineClick(11);
    f.Editor.InitFromSection(f.Model.Ini, QStringLiteral("Line_11"));
    Control<QLineEdit>(f.Editor, "edName").setText(QStringLiteral("Марс (новый)"));
    QVERIFY(f.Editor.BitBtn1Click());
    f.Lines.EditLineFromEditor(11, f.Editor.Entered());
    QVERIFY(!f.Model.FindLine(11)->Data.Visible);
    QVERIFY(Section(dir, 11).contains(QStringLiteral("Visible=1\r\n")));  // the key keeps its value
    QCOMPARE(f.Model.FindLine(11)->Data.Name, QStringLiteral("Марс (новый)"));
    const int index = int(Tags(&Control<QMenu>(f.Edit, "mnParameterLine")).indexOf(11));
    QCOMPARE(Control<QMenu>(f.Edit, "mnParameterLine").actions().at(index)->text(), QStringLiteral("Марс (новый)"));
    QCOMPARE(Control<QMenu>(f.Edit, "mnDeleteLine").actions().at(index)->text(), QStringLiteral("Марс (новый)"));
    QCOMPARE(MarkerMenuOf(f.Window, 11).actions().first()->text(), QStringLiteral("Параметры линии"));
    QCOMPARE(f.Model.LineList.size(), size_t(19));
}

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
    QCOMPARE(!f.Model.FindLine(30), deleted);
    QCOMPARE(Section(dir, 30).isEmpty(), deleted);
    QCOMPARE(Tags(&Control<QMenu>(f.Edit, "mnDeleteLine")).contains(30), !deleted);
    QCOMPARE(f.Lines.MarkersOf(30) == nullptr, deleted);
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
    const QList<int> tagsBefore = Tags(&Control<QMenu>(f.Edit, "mnParameterLine"));
    MessageRecorder recorder;
    TLineEditor& editor = f.Editor;
    bool stayedOpen = false;
    bool focused = false;
    QByteArray iniWhileOpen;
    QTimer::singleShot(0, &editor, [&] {
        Control<QLineEdit>(editor, "edName").setText(QStringLiteral("Сломанный"));
        Control<QLineEdit>(editor, "edFileName").setText(QStringLiteral("broken.bmp"));
        QTest::mouseClick(&Control<QPushButton>(editor, "BitBtn1"), Qt::LeftButton);
        stayedOpen = editor.isVisible();
        focused = editor.focusWidget() == &Control<QLineEdit>(editor, "edFileName");
        iniWhileOpen = dir.Read(QStringLiteral("kelvora.ini"));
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
    QCOMPARE(iniWhileOpen, iniBefore);
    QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")), iniBefore);
    QCOMPARE(f.Model.LineList.size(), linesBefore);
    QCOMPARE(f.Model.LastLineNumber, lastBefore);
    QCOMPARE(Tags(&Control<QMenu>(f.Edit, "mnParameterLine")), tagsBefore);
    QCOMPARE(Tags(&Control<QMenu>(f.Edit, "mnDeleteLine")), tagsBefore);
    QCOMPARE(f.Model.FindLine(11)->Data.Picture, QStringLiteral("mars.bmp"));
}

// Should a line still fail to load after the editor passed it, its section goes again.
void TestLineCommands::unloadableLineLeavesNoSection()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write(QStringLiteral("broken.bmp"), "not a picture");
    Fixture f(dir);
    const QList<int> tagsBefore = Tags(&Control<QMenu>(f.Edit, "mnParameterLine"));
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
    QVERIFY(!f.Model.Ini.SectionExists(QStringLiteral("Line_19")));
    QVERIFY(Section(dir, 19).isEmpty());
    QCOMPARE(Tags(&Control<QMenu>(f.Edit, "mnParameterLine")), tagsBefore);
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
        Fixture f(dir);
        FillEditor(f.Editor, QStringLiteral("Быстрый"), typed);
        const bool accepted = f.Editor.BitBtn1Click();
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
    QVERIFY(f.Lines.MarkersOf(11));
    QVERIFY(!LeftMarkerOf(f.Window, 11).isHidden());
    MarkerMenuOf(f.Window, 11).actions().at(1)->trigger();
    QVERIFY(!f.Model.FindLine(11)->Data.Visible);
    QVERIFY(f.Model.Modified);
    QCOMPARE(f.Refreshes, 1);
    f.Lines.ShowMarkersOfVisibleLines();
    QVERIFY(LeftMarkerOf(f.Window, 11).isHidden());
    QVERIFY(RightMarkerOf(f.Window, 11).isHidden());
    QVERIFY(!LeftMarkerOf(f.Window, 6).isHidden());
    QCOMPARE(f.MenusClosed, 0);
    emit MarkerMenuOf(f.Window, 11).aboutToHide();
    QCOMPARE(f.MenusClosed, 1);
}

QTEST_MAIN(TestLineCommands)
#include "tst_linecommands.moc"
