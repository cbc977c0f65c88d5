/*
 * Drives the note editor dialog against real files in a temporary directory. Most tests write a
 * settings file and a notes file, have a TChartModel read them, open TNoteEditor over that model
 * and work its object field, point kinds, text field and buttons. A note is found by a key made of
 * the line's number times ten plus the kind, so each check can look it up in the model, in the
 * file, or in both. LoadObjects fills the dialog from the model, so it has to follow the model's
 * loading and come before any choice of object. Messages are caught by a MessageRecorder where a
 * test expects one or must show that there was none.
 */
#include "ChartModel.h"
#include "ControlKit.h"
#include "DialogTestKit.h"
#include "HelpService.h"
#include "HelpViewer.h"
#include "KritPoints.h"
#include "MessageRecorder.h"
#include "NoteEditor.h"
#include "RadioGroup.h"
#include "TempWorkDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <optional>

using Note = std::optional<QStringList>;

namespace {
// Relative to the working directory. The tests use the same name to write the file, to read it
// back and to put a folder in its place.
const QString NotesName = QStringLiteral("infoPoint.lnk");

// Three lines in this order: Mars (11), the hidden Arta (3) and an added object (19).
const QByteArray Settings = "[Line_11]\r\nName=Марс\r\nPeriod=686.98\r\nColor=255\r\n"
                            "[Line_3]\r\nName=Арта\r\nPeriod=1000\r\nColor=0\r\nVisible=0\r\n"
                            "[Line_19]\r\nName=Объект\r\nPeriod=100\r\nColor=65280\r\n";

const QByteArray Notes = "113=2\r\nМарс макс. 1\r\nМарс макс. 2\r\n"
                         "110=1\r\nМарс начало\r\n"
                         "30=1\r\nАрта начало\r\n"
                         "192=3\r\nодин\r\n\r\nтри\r\n";

// A working directory with the three lines and their notes, and the model read from it.
struct Fixture {
    // The files have to be in place before the model loads, as the lines come from kelvora.ini and
    // the notes from the notes file.
    Fixture()
    {
        Dir.Write(QStringLiteral("kelvora.ini"), Settings);
        Dir.WritePicture(QStringLiteral("default.bmp"));
        Dir.Write(NotesName, Notes);
        Model = std::make_unique<TChartModel>(Dir.Path());
        Model->ReadScaleSettings();
        Model->LoadLines();
        Model->LoadInfoPoints();
    }

    // Reads the disk anew at each call, so a test sees what a store really wrote and not what the
    // model holds.
    QByteArray File() const { return Dir.Read(NotesName); }

    // Declared before Model, so it is destroyed after it: the directory outlives the model that
    // works in it.
    TempWorkDir Dir;
    std::unique_ptr<TChartModel> Model;
};

// Takes the list's entries alone. Text typed into the edit field does not appear here unless the
// combo box made an entry of it.
QStringList Entries(const QComboBox& combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

// Types text key by key; QTest's own typing knows only Latin-1.
void TypeText(QWidget* widget, const QString& text)
{
    // The character travels as the event's text with an unknown key code, which is enough for text
    // fields. One event is sent for each UTF-16 unit, which suits the Cyrillic used here.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Types into the object field as the user does, replacing what it holds.
void TypeObject(TNoteEditor& dlg, const QString& text)
{
    // The field passes through the empty text and each partial name on its way, so the dialog
    // reacts to those as well; what the tests check is the state after the last character.
    Control<QComboBox>(dlg, "ComboBox1").lineEdit()->selectAll();
    QTest::keyClick(Control<QComboBox>(dlg, "ComboBox1").lineEdit(), Qt::Key_Delete);
    TypeText(Control<QComboBox>(dlg, "ComboBox1").lineEdit(), text);
}

// Chooses a kind of point by clicking its button.
void ClickKind(TNoteEditor& dlg, int kind)
{
    // The position of the button in the group is the kind, counted from 0, and so the last digit
    // of the note's key.
    QRadioButton* button = Control<TRadioGroup>(dlg, "rgTypePoint").Buttons().at(kind);
    // Aims near the left edge, at the round mark. A radio button answers to its mark and label,
    // and the middle of a wide button may lie beyond a short label.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The controls the dialog lays out side by side.
QList<QWidget*> Controls(const TNoteEditor& dlg)
{
    // The dialog keeps ownership of these widgets; the list must not be used after the dialog is
    // gone.
    return {&Control<QLabel>(dlg, "Label1"), &Control<QComboBox>(dlg, "ComboBox1"),
        &Control<TRadioGroup>(dlg, "rgTypePoint"), &Control<QLabel>(dlg, "Label2"),
        &Control<QPlainTextEdit>(dlg, "Memo1"), &Control<QPushButton>(dlg, "BitBtn1"),
        &Control<QPushButton>(dlg, "BitBtn2"), &Control<QPushButton>(dlg, "BitBtn3")};
}
}  // namespace

// QTest runs each private slot as a test, once for each row where a slot of the same name ending
// in _data supplies rows. Every test builds its own directory, model and dialog, so none relies on
// what another left behind.
class TestNoteEditor : public QObject {
    Q_OBJECT
private slots:
    void formAsDesigned();
    void controlsFitAndDoNotOverlap();
    void helpContexts();
    void helpOpensTopic2000_data();
    void helpOpensTopic2000();
    void loadObjectsListsEveryLine();
    void loadObjectsWithoutLines();
    void showsNoteOfLineAndKind_data();
    void showsNoteOfLineAndKind();
    void changeDropsUnsavedText_data();
    void changeDropsUnsavedText();
    void storeWritesFile_data();
    void storeWritesFile();
    void storeGoesToTypedLine();
    void storeWithoutLineDoesNothing_data();
    void storeWithoutLineDoesNothing();
    void failedStoreToldOnceAndKept();
    void kindKeptAndOkStoresNothing();
};

// LoadObjects is not called here: these are the properties the dialog has from its constructor
// alone.
void TestNoteEditor::formAsDesigned()
{
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Информация по точкам"));
    QCOMPARE(dlg.size(), QSize(617, 404));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());

    const QList<QPair<QString, QWidget*>> named{{"Label1", &Control<QLabel>(dlg, "Label1")},
        {"ComboBox1", &Control<QComboBox>(dlg, "ComboBox1")},
        {"rgTypePoint", &Control<TRadioGroup>(dlg, "rgTypePoint")}, {"Label2", &Control<QLabel>(dlg, "Label2")},
        {"Memo1", &Control<QPlainTextEdit>(dlg, "Memo1")}, {"BitBtn1", &Control<QPushButton>(dlg, "BitBtn1")},
        {"BitBtn2", &Control<QPushButton>(dlg, "BitBtn2")}, {"BitBtn3", &Control<QPushButton>(dlg, "BitBtn3")}};
    for (const auto& [name, widget] : named) {
        QVERIFY2(widget, qPrintable(name));
        // The object names are part of what is checked, since the tests reach the controls by
        // them.
        QCOMPARE(dlg.findChild<QWidget*>(name), widget);
    }

    QCOMPARE(Control<QLabel>(dlg, "Label1").text(), QStringLiteral("Объект: "));
    QVERIFY(Control<QComboBox>(dlg, "ComboBox1").isEditable());
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").toolTip(), QStringLiteral("Выбор названия планеты"));
    QCOMPARE(Control<TRadioGroup>(dlg, "rgTypePoint").title(), QStringLiteral(" Тип точки "));
    QCOMPARE(Control<TRadioGroup>(dlg, "rgTypePoint").Columns(), 2);
    QCOMPARE(Control<TRadioGroup>(dlg, "rgTypePoint").toolTip(), QStringLiteral("Указание типа точки"));
    const std::vector<QString>& kinds = PointTypeNames();
    // The captions must keep the order of PointTypeNames, because a button's position is used as
    // the kind in the note's key.
    QCOMPARE(Control<TRadioGroup>(dlg, "rgTypePoint").Items(), QStringList(kinds.begin(), kinds.end()));
    QCOMPARE(Control<TRadioGroup>(dlg, "rgTypePoint").ItemIndex(), 0);
    QCOMPARE(Control<QLabel>(dlg, "Label2").text(), QStringLiteral("Информация по выбранной точке:"));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").size(), QSize(555, 159));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn1").text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn2").text(), QStringLiteral("&Справка"));
    QCOMPARE(Control<QPushButton>(dlg, "BitBtn3").text(), QStringLiteral("Записать"));
    QVERIFY(!Control<QPushButton>(dlg, "BitBtn3").icon().isNull());

    // Centred on the screen when shown.
    dlg.show();
    // The frame's position and size are dependable only once the window system has really shown
    // the window.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QRect area = dlg.screen()->geometry();
    // Centres are whole pixels and halves are rounded, so a difference of one pixel is allowed. An
    // area 1024 wide from 0, for example, has its centre at 511.
    QVERIFY(qAbs(dlg.frameGeometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(dlg.frameGeometry().center().y() - area.center().y()) <= 1);
}

void TestNoteEditor::controlsFitAndDoNotOverlap()
{
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QList<QWidget*> controls = Controls(dlg);
    for (QWidget* control : controls) {
        QVERIFY2(dlg.rect().contains(control->geometry()), qPrintable(control->objectName()));
        // A control always intersects itself, hence the exception for the same pointer. geometry()
        // is relative to the parent, so the comparison holds for controls that share one parent.
        for (QWidget* other : controls)
            QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                qPrintable(control->objectName() + " / " + other->objectName()));
    }
    // Texts are not cut off.
    for (QWidget* text :
        {static_cast<QWidget*>(&Control<QLabel>(dlg, "Label1")), static_cast<QWidget*>(&Control<QLabel>(dlg, "Label2")),
            static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn1")),
            static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn2")),
            static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn3"))})
        QVERIFY2(text->sizeHint().width() <= text->width(), qPrintable(text->objectName()));
    // The buttons' geometry is relative to the group, so they are held against the group's
    // rectangle and not the dialog's.
    for (QRadioButton* button : Control<TRadioGroup>(dlg, "rgTypePoint").Buttons()) {
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        QVERIFY2(
            Control<TRadioGroup>(dlg, "rgTypePoint").rect().contains(button->geometry()), qPrintable(button->text()));
    }
}

void TestNoteEditor::helpContexts()
{
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    // The radio buttons are added one by one, because F1 goes to the button that has the focus and
    // not to its group.
    QList<QObject*> parts{&dlg};
    for (QWidget* control : Controls(dlg))
        parts << control;
    for (QRadioButton* button : Control<TRadioGroup>(dlg, "rgTypePoint").Buttons())
        parts << button;
    for (QObject* part : parts) {
        // The mark and the number are checked apart, so a part that lacks its own mark is reported
        // by name.
        QVERIFY2(IsHelpMarked(part), qPrintable(part->objectName()));
        QCOMPARE(HelpContextOf(part), 2000);
    }
}

void TestNoteEditor::helpOpensTopic2000_data()
{
    // "button" means a click on the help button; the other values name the control in which F1 is
    // pressed.
    QTest::addColumn<QString>("how");
    QTest::newRow("help button") << "button";
    QTest::newRow("F1 in the note") << "Memo1";
    QTest::newRow("F1 in the object field") << "ComboBox1";
    QTest::newRow("F1 on a kind") << "kind";
}

void TestNoteEditor::helpOpensTopic2000()
{
    QFETCH(QString, how);
    Fixture fx;
    // The wanted topic is the second of two, so a viewer that stays on the first section cannot
    // pass for one that found topic 2000.
    fx.Dir.Write(QStringLiteral("Kelvora.hlp"),
        "<section data-context=\"100\"><h1>Главное окно</h1></section>"
        "<section data-context=\"2000\"><h1>Информация по точкам</h1></section>");
    MessageRecorder recorder;
    THelpViewer* help = HelpWindow();
    help->SetHelpFile(fx.Dir.FilePath(QStringLiteral("Kelvora.hlp")));
    // A failed check returns from the test at once, so the clean-up is tied to the scope. Being
    // declared after fx, the guard runs first and releases the help file before its directory
    // goes.
    const auto restore = qScopeGuard([help] {
        help->hide();
        help->SetHelpFile(QString());
    });
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    // The casts give all branches of the conditional one common type, which it needs.
    QWidget* target = how == QStringLiteral("button") ? static_cast<QWidget*>(&Control<QPushButton>(dlg, "BitBtn2"))
        : how == QStringLiteral("Memo1")              ? static_cast<QWidget*>(&Control<QPlainTextEdit>(dlg, "Memo1"))
        : how == QStringLiteral("ComboBox1")
        ? static_cast<QWidget*>(&Control<QComboBox>(dlg, "ComboBox1"))
        : static_cast<QWidget*>(Control<TRadioGroup>(dlg, "rgTypePoint").Buttons().first());
    QCOMPARE(HelpTopicAskedFrom(target, how == QStringLiteral("button") ? HelpAsk::Click : HelpAsk::Key), 2000);
    QVERIFY(recorder.Messages.isEmpty());
    // Asking for help must not close the dialog.
    QVERIFY(dlg.isVisible());
}

void TestNoteEditor::loadObjectsListsEveryLine()
{
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    // Makes sure that Arta, the second line, really is hidden; otherwise its place in the list
    // below would prove nothing about hidden lines.
    QVERIFY(!fx.Model->LineList.at(1)->Data.Visible);
    // Text put in beforehand shows that loading refreshes the note even though the first entry is
    // the one selected.
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("left over"));
    dlg.LoadObjects();
    QCOMPARE(Entries(*&Control<QComboBox>(dlg, "ComboBox1")), (QStringList{"Марс", "Арта", "Объект"}));
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentIndex(), 0);
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentText(), QStringLiteral("Марс"));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), QStringLiteral("Марс начало"));

    // Loading again replaces the entries instead of adding to them, and starts from the first.
    Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex(2);
    dlg.LoadObjects();
    QCOMPARE(Entries(*&Control<QComboBox>(dlg, "ComboBox1")), (QStringList{"Марс", "Арта", "Объект"}));
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentIndex(), 0);
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), QStringLiteral("Марс начало"));
}

void TestNoteEditor::loadObjectsWithoutLines()
{
    // No settings are written and no lines are loaded, yet the notes are. The text field must
    // therefore come out empty for want of a line, not for want of notes.
    TempWorkDir dir;
    dir.Write(NotesName, Notes);
    TChartModel model(dir.Path());
    model.LoadInfoPoints();
    TNoteEditor dlg(model);
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("left over"));
    dlg.LoadObjects();
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").count(), 0);
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentIndex(), -1);
    QVERIFY(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText().isEmpty());
}

void TestNoteEditor::showsNoteOfLineAndKind_data()
{
    QTest::addColumn<QString>("object");  // typed into the field
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two lines") << "Марс" << 3 << "Марс макс. 1\nМарс макс. 2";
    QTest::newRow("hidden line") << "Арта" << 0 << "Арта начало";
    QTest::newRow("name without regard to case") << "мАРС" << 0 << "Марс начало";
    QTest::newRow("blank middle line") << "Объект" << 2 << "один\n\nтри";
    QTest::newRow("kind without a note") << "Объект" << 9 << "";
    QTest::newRow("name of no line") << "Венера" << 0 << "";
    // "Мар" is the beginning of "Марс" but must find nothing: a name counts only when it is
    // complete.
    QTest::newRow("part of a name") << "Мар" << 0 << "";
}

void TestNoteEditor::showsNoteOfLineAndKind()
{
    QFETCH(QString, object);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    // The kind is chosen before the name is typed, so the note checked at the end is the one
    // brought up by the typing.
    ClickKind(dlg, kind);
    // Inline completion must not stand in for the typed text.
    Control<QComboBox>(dlg, "ComboBox1").setCompleter(nullptr);
    TypeObject(dlg, object);
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentText(), object);
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), shown);
}

void TestNoteEditor::changeDropsUnsavedText_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another kind") << "kind"
                                  << "Марс макс. 1\nМарс макс. 2";
    QTest::newRow("another entry") << "select"
                                   << "Арта начало";
    QTest::newRow("another typed name") << "type"
                                        << "Арта начало";
    QTest::newRow("typed name of no line") << "none"
                                           << "";
}

void TestNoteEditor::changeDropsUnsavedText()
{
    QFETCH(QString, how);
    QFETCH(QString, shown);
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    // The cursor has to go to the end first, or the typed text would land in front of the note.
    Control<QPlainTextEdit>(dlg, "Memo1").moveCursor(QTextCursor::End);
    TypeText(&Control<QPlainTextEdit>(dlg, "Memo1"), QStringLiteral(" не записано"));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), QStringLiteral("Марс начало не записано"));
    if (how == QStringLiteral("kind"))
        ClickKind(dlg, 3);
    else if (how == QStringLiteral("select"))
        Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex(1);
    else
        TypeObject(dlg, how == QStringLiteral("type") ? QStringLiteral("арта") : QStringLiteral("Венера"));
    // Kind 0 stays chosen except in the "kind" row. Typing "арта" in small letters thus leads to
    // key 30, while "Венера" names no line and leaves the field empty.
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), shown);
    // Nothing was written on the way.
    QCOMPARE(fx.File(), Notes);
}

void TestNoteEditor::storeWritesFile_data()
{
    // The position in the object list, from 0 to 2, not the line's number.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("new note") << 2 << 4 << "новая\nзаметка" << QStringList{"новая", "заметка"};
    QTest::newRow("replaces a note") << 0 << 3 << "одна" << QStringList{"одна"};
    // An empty text is stored as a note of no lines. That is not the same as no note: the lookup
    // must give an empty list, not an empty optional.
    QTest::newRow("empty note") << 0 << 3 << "" << QStringList{};
    // The line break at the end closes "б" and does not begin a further, empty line.
    QTest::newRow("ending in a line break") << 1 << 0 << "а\nб\n" << QStringList{"а", "б"};
    QTest::newRow("blank middle line") << 1 << 1 << "а\n\nб" << QStringList{"а", "", "б"};
    // QPlainTextEdit::toPlainText() turns a no-break space into an ordinary one, so a store built
    // on it would change this note.
    QTest::newRow("no-break space kept") << 2 << 0 << "1\u00A0000" << QStringList{"1\u00A0000"};
}

void TestNoteEditor::storeWritesFile()
{
    QFETCH(int, entry);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, stored);
    // The line numbers in the order of the list. Entry 2 with kind 4, for example, gives 19 * 10 +
    // 4 = key 194.
    const int numbers[] = {11, 3, 19};
    const QString key = QString::number(numbers[entry] * 10 + kind);
    Fixture fx;
    MessageRecorder recorder;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex(entry);
    ClickKind(dlg, kind);
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(text);
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn3"), Qt::LeftButton);

    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(fx.Model->InfoPoints.Lookup(key), Note(stored));
    // A second reader that knows only the file: equal results show that what was written can be
    // read back whole.
    TInfoPoints reread;
    reread.Load(fx.Dir.FilePath(NotesName));
    QCOMPARE(reread.Lines, fx.Model->InfoPoints.Lines);
    QCOMPARE(reread.Lookup(key), Note(stored));
    // The other notes are untouched.
    QCOMPARE(reread.Lookup(QStringLiteral("110")), Note(QStringList{"Марс начало"}));
    // None of the rows stores under 110 or 192, so both must survive each of them, the blank line
    // in 192 included.
    QCOMPARE(reread.Lookup(QStringLiteral("192")), Note(QStringList{"один", "", "три"}));

    // Coming back to the line and kind shows the stored note.
    Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex((entry + 1) % 3);
    // Selecting the entry that is already current changes nothing, so the step to another one is
    // what makes the dialog fetch the note again. After the last entry it wraps round: (2 + 1) % 3
    // = 0.
    Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex(entry);
    // Plain text would show a no-break space as a blank: compare what the note holds.
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'),
        stored.join(u'\n'));
}

void TestNoteEditor::storeGoesToTypedLine()
{
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    // Typing leaves the list's selection on Mars; the note shown and stored is the object's.
    TypeObject(dlg, QStringLiteral("объект"));
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentIndex(), 0);
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("для объекта"));
    dlg.BitBtn3Click();
    QCOMPARE(fx.Model->InfoPoints.Lookup(QStringLiteral("190")), Note(QStringList{"для объекта"}));
    QCOMPARE(fx.Model->InfoPoints.Lookup(QStringLiteral("110")), Note(QStringList{"Марс начало"}));
    // A note with a new key is put in front of the existing ones.
    QVERIFY(fx.File().startsWith("190=1\r\nдля объекта\r\n"));
}

void TestNoteEditor::storeWithoutLineDoesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed name of no line") << "type";
    QTest::newRow("typed name of no line and Enter") << "enter";
    QTest::newRow("entry past the lines") << "past";
    QTest::newRow("no entry") << "empty";
}

void TestNoteEditor::storeWithoutLineDoesNothing()
{
    QFETCH(QString, how);
    Fixture fx;
    MessageRecorder recorder;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    if (how == QStringLiteral("type") || how == QStringLiteral("enter")) {
        TypeObject(dlg, QStringLiteral("Венера"));
        // By default an editable combo box adds the typed text to its list on Enter. Such an entry
        // would have no line behind it.
        if (how == QStringLiteral("enter"))
            QTest::keyClick(Control<QComboBox>(dlg, "ComboBox1").lineEdit(), Qt::Key_Return);
        // A typed text never becomes an entry of its own.
        QCOMPARE(Entries(*&Control<QComboBox>(dlg, "ComboBox1")), (QStringList{"Марс", "Арта", "Объект"}));
    } else if (how == QStringLiteral("past")) {
        // The last line went away after the list was filled.
        Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex(2);
        // The list still has three entries while the model has two lines, so the selected index 2
        // now points past the end and must not be used to reach a line.
        fx.Model->LineList.pop_back();
    } else {
        Control<QComboBox>(dlg, "ComboBox1").clear();
        QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentIndex(), -1);
    }
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("без объекта"));
    // Taken after the text is set and before the store, so that any change is the store's doing.
    const QStringList before = fx.Model->InfoPoints.Lines;
    dlg.BitBtn3Click();
    QCOMPARE(fx.Model->InfoPoints.Lines, before);
    QCOMPARE(fx.File(), Notes);
    QVERIFY(recorder.Messages.isEmpty());
}

void TestNoteEditor::failedStoreToldOnceAndKept()
{
    Fixture fx;
    MessageRecorder recorder;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    // A folder where the notes file should be cannot be replaced by a file.
    QVERIFY(QFile::remove(fx.Dir.FilePath(NotesName)));
    // The file has to be removed first, since a folder cannot be made under a name already taken.
    QVERIFY(QDir(fx.Dir.Path()).mkdir(NotesName));
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("в памяти"));
    dlg.BitBtn3Click();

    // One failed store gives exactly one message, and its text names the path that could not be
    // written.
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages[0].Text, QStringLiteral("Невозможно записать в ") + fx.Model->InfoPointsPath());
    QCOMPARE(recorder.Messages[0].Icon, MsgIcon::Error);
    QCOMPARE(recorder.Messages[0].HelpContext, 0);
    // The failure to write does not undo the change in memory; the user's text stays in the model
    // as well as in the field.
    QCOMPARE(fx.Model->InfoPoints.Lookup(QStringLiteral("110")), Note(QStringList{"в памяти"}));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), QStringLiteral("в памяти"));

    // Once the file can be written again, the next store writes the kept note too.
    QVERIFY(QDir(fx.Dir.Path()).rmdir(NotesName));
    // Moves from key 110 to 111, so the next store is for a different note and the kept one has to
    // reach the file without being stored again.
    ClickKind(dlg, 1);
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("позже"));
    dlg.BitBtn3Click();
    // Still the one message from the failed attempt: the successful store adds none.
    QCOMPARE(recorder.Messages.size(), 1);
    TInfoPoints reread;
    reread.Load(fx.Dir.FilePath(NotesName));
    // Storing writes all the notes the model holds, not just the one shown, which is how the text
    // kept under 110 gets into the file.
    QCOMPARE(reread.Lookup(QStringLiteral("110")), Note(QStringList{"в памяти"}));
    QCOMPARE(reread.Lookup(QStringLiteral("111")), Note(QStringList{"позже"}));
}

void TestNoteEditor::kindKeptAndOkStoresNothing()
{
    Fixture fx;
    TNoteEditor dlg(*fx.Model);
    dlg.LoadObjects();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    ClickKind(dlg, 3);
    Control<QComboBox>(dlg, "ComboBox1").setCurrentIndex(2);
    Control<QPlainTextEdit>(dlg, "Memo1").setPlainText(QStringLiteral("не записано"));
    QTest::mouseClick(&Control<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(fx.File(), Notes);
    // Note() is the empty optional: no note under this key at all, not even one without lines.
    QCOMPARE(fx.Model->InfoPoints.Lookup(QStringLiteral("193")), Note());

    // The next opening starts from the first line with the kind chosen before.
    dlg.LoadObjects();
    dlg.show();
    // LoadObjects sets the object back to the first line but leaves the kind alone, so the note
    // shown is 11 * 10 + 3 = 113.
    QCOMPARE(Control<TRadioGroup>(dlg, "rgTypePoint").ItemIndex(), 3);
    QCOMPARE(Control<QComboBox>(dlg, "ComboBox1").currentIndex(), 0);
    QCOMPARE(Control<QPlainTextEdit>(dlg, "Memo1").toPlainText(), QStringLiteral("Марс макс. 1\nМарс макс. 2"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNoteEditor)
#include "tst_noteeditor.moc"
