// One user's road through the program, driven through its windows and keys on a copy of the delivered data:
// initial data, the critical points list, notes, a line added, edited, hidden and deleted, date labels,
// printing, the scale, closing with saving, and a second start that finds everything again.
#include "BirthData.h"
#include "Calendar.h"
#include "ChartExportDialog.h"
#include "ChartMove.h"
#include "CoincidenceMarks.h"
#include "Coincidences.h"
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "ControlKit.h"
#include "CritPointsFilterRow.h"
#include "CritPointsWindow.h"
#include "DateLabelsDialog.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "LineEditor.h"
#include "LineMarkerKit.h"
#include "ListExportCommand.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MenuKit.h"
#include "MessageRecorder.h"
#include "NoteEditor.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "PointerTrack.h"
#include "PresentMoment.h"
#include "RadioGroup.h"
#include "ShownKit.h"
#include "TempWorkDir.h"
#include "TimeMoves.h"
#include "ValuesPanel.h"
#include "ValuesSide.h"
#include "WindowPlaces.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {
// The note editor's title; the interval dialog's check box has the same Russian text and its own English.
QString NoteEditorTitle()
{
    return QCoreApplication::translate("TNoteEditor", "Информация по точкам");
}

// A point's kind as the windows name it: the kinds by their translated names, a fraction as it is ("3/16").
QString ShownKindName(const QString& token)
{
    return token.contains(u'/') ? token : Shown(token);
}

// A kind's check box in the row of filters: by its place in the row, or by the kind.
QCheckBox& KindBox(const TCritPointsFilterRow& row, size_t place)
{
    return Control<QCheckBox>(row, QStringLiteral("cbKind%1").arg(place));
}
QCheckBox& KindBox(const TCritPointsFilterRow& row, TPointKind kind)
{
    return KindBox(row, static_cast<size_t>(KindRow(kind).FilterPlace));
}

constexpr int StepLimitMs = 10000;

const QString Person = QStringLiteral("Ксения Орлова");
const QString NewLine = QStringLiteral("Комета Хейли");
const QString EditedLine = QStringLiteral("Комета Галлея");
const QString NoteFirst = QStringLiteral("Удачный день для начинаний");
const QString NoteSecond = QStringLiteral("Проверить договор");

// The main window's caption with a person: the name, then the birth date and time as they were typed.
QString CaptionOf(const QString& name, const QStringList& date, const QString& time)
{
    return Shown("Ксантира - %1")
        .arg(name + QStringLiteral("  ") + TypedDateText(date[0], date[1], date[2]) + QStringLiteral("  ") + time);
}

// The caption once the person of the road is entered.
QString Caption()
{
    return CaptionOf(Person, {"1985", "6", "15"}, QStringLiteral("14:05:30"));
}

// Types text key by key; QTest::keyClicks passes Latin-1 only, and the texts here are Cyrillic.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Clicks into the field, selects what it holds and types over it, as a user replaces a value.
void Retype(QWidget* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeText(field, text);
}

// Clicks a check box or radio button on its box or caption: a click on the empty rest of it does nothing.
void ClickBox(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button);
    const QRect box = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, box.center());
}

QRadioButton* RadioItem(const TRadioGroup* group, const QString& caption)
{
    for (QRadioButton* button : group->Buttons())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Types the person into the initial data dialog as a user would: a woman born 15.6.1985 at 14:05:30, the chart
// from 1.3.2024.
void TypePerson(const TInitialDataDialog& d)
{
    const std::pair<const char*, const char*> fields[] = {{"Day", "15"}, {"Moon", "6"}, {"Year", "1985"},
        {"Hour", "14"}, {"Min", "05"}, {"Sec", "30"}, {"NewYear", "2024"}, {"NewMoon", "3"}, {"NewDay", "1"}};
    Retype(&Control<QLineEdit>(d, "edFIO"), Person);
    for (const auto& [field, text] : fields)
        Retype(&Control<QLineEdit>(d, QString::fromLatin1(field)), QString::fromLatin1(text));
    ClickBox(RadioItem(&Control<TRadioGroup>(d, "Pol"), Shown("Жен")));
}

// Acts on the modal dialog with the given caption once it is up. Whatever modal is still open when the time
// is up gets closed, so that a step gone wrong fails instead of hanging the run.
class ModalStep {
public:
    ModalStep(QString caption, std::function<void(QWidget*)> act) : Caption(std::move(caption)), Act(std::move(act))
    {
        Clock.start();
        QObject::connect(&Poll, &QTimer::timeout, [this] { Tick(); });
        Poll.start(10);
    }
    ModalStep(const ModalStep&) = delete;
    ModalStep& operator=(const ModalStep&) = delete;

    // The dialog came, was acted on and closed within the time.
    bool Done() const { return Came && !LeftOpen; }
    QByteArray Why() const
    {
        QString why =
            (Came ? QStringLiteral("\"%1\" stayed open") : QStringLiteral("\"%1\" never opened")).arg(Caption);
        if (!Closed.isEmpty())
            why += QStringLiteral("; closed by force: ") + Closed.join(QStringLiteral(", "));
        return why.toUtf8();
    }

private:
    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!Came && modal && modal->windowTitle() == Caption) {
            Came = true;
            Act(modal);
            return;
        }
        if (Came && !modal) {
            Poll.stop();
            return;
        }
        if (Clock.elapsed() < StepLimitMs)
            return;
        Poll.stop();
        for (int i = 0; i < 5 && (modal = QApplication::activeModalWidget()); ++i) {
            LeftOpen = true;
            Closed << modal->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QString Caption;
    std::function<void(QWidget*)> Act;
    QTimer Poll;
    QElapsedTimer Clock;
    QStringList Closed;
    bool Came = false;
    bool LeftOpen = false;
};

// A person stored through the book's «Добавить» and the person card, the birth fields as typed.
void AddThroughCard(TPersonBookWindow& book, const QString& name, const QStringList& birth, const QString& sex)
{
    TPersonCard& card = book.Card();
    ModalStep step(Shown("Новый человек"), [&](QWidget*) {
        Retype(&Control<QLineEdit>(card, "edFIO"), name);
        const QList<QLineEdit*> edits{&Control<QLineEdit>(card, "Year"), &Control<QLineEdit>(card, "Moon"),
            &Control<QLineEdit>(card, "Day"), &Control<QLineEdit>(card, "Hour"), &Control<QLineEdit>(card, "Min"),
            &Control<QLineEdit>(card, "Sec")};
        for (int i = 0; i < edits.size(); ++i)
            Retype(edits[i], birth[i]);
        ClickBox(RadioItem(&Control<TRadioGroup>(card, "Pol"), sex));
        QTest::mouseClick(&Control<QPushButton>(card, "OKBtn"), Qt::LeftButton);
    });
    QTest::mouseClick(&Control<QPushButton>(book, "btnAdd"), Qt::LeftButton);
    QVERIFY2(step.Done(), step.Why());
}

// A working folder of its own with the delivered data and the window's place, and the program started in it.
struct OwnFolder {
    OwnFolder()
    {
        Dir.CopyDeliveredData();
        Dir.Write(
            QStringLiteral("store"), "FormLeft=40\nFormTop=30\nFormWidth=1000\nFormHeight=640\nKritPointShow=0\n");
    }
    std::unique_ptr<TMainWindow> Start(const QStringList& arguments) const
    {
        auto form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        // As the program's start does it.
        form->StartPersonBook(PersonOption(arguments));
        form->show();
        return form;
    }
    TempWorkDir Dir;
};

// Brings the window to the front as a click on it would; its shortcuts work only then.
bool Activate(QWidget* window)
{
    // A dialog closed just before may still have its activation queued on a loaded machine: the window is
    // asked again until it stays the active one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, StepLimitMs))
            return false;
        QTest::qWait(20);
        if (QApplication::activeWindow() == window)
            return true;
    }
    return false;
}

QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << action->text();
    return captions;
}

QAction* ItemOf(const QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// The two markers of a line on the chart, known by the line name they show as their tooltip.
QList<TShownMarker> MarkersNamed(const TMainWindow& form, const QString& name)
{
    QList<TShownMarker> found;
    for (const TShownMarker& marker : AllMarkersOf(form))
        if (marker.Hint == name)
            found << marker;
    return found;
}

// A value of a Name=value file with [sections]; an empty section means the lines before any section.
QString FileValue(const QByteArray& bytes, const QString& section, const QString& key)
{
    QString current;
    for (QString line : QString::fromUtf8(bytes).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            current = line.mid(1, line.size() - 2);
        else if (current.compare(section, Qt::CaseInsensitive) == 0 && line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

bool HasSection(const QByteArray& ini, const QString& section)
{
    return QString::fromUtf8(ini).contains(QStringLiteral("[%1]").arg(section), Qt::CaseInsensitive);
}

// Pages of a PDF file: the page objects, not the page tree.
int PdfPages(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// What a printed list of the given lines takes: one-centimetre margins, a header of two line heights on every
// page, lines 1.3 heights apart, a new page once a line passes three centimetres above the bottom.
int ExpectedListPages(int pageHeight, int dpiY, int lineHeight, int lines)
{
    const int my = int(dpiY * 0.3937007874015748);
    const int bottom = pageHeight - 3 * my;
    const int step = int(1.3 * lineHeight);
    int pages = 1;
    int y = my + 2 * lineHeight;
    for (int i = 0; i < lines; ++i) {
        y += step;
        if (y > bottom && i < lines - 1) {
            ++pages;
            y = my + 2 * lineHeight;
        }
    }
    return pages;
}

// The windows' date pattern as a regular expression, the day, month and year fields given as patterns of
// their own, so that the order and the separators are the shown language's.
QString DateRegex(const QString& day, const QString& month, const QString& year)
{
    return QRegularExpression::escape(ShownDatePattern())
        .replace(QStringLiteral("dd"), day)
        .replace(QStringLiteral("MM"), month)
        .replace(QStringLiteral("yyyy"), year);
}

// "15.03.2024  07:08:09  Солнце макс.  " (in English "03/15/2024  07:08:09  Солнце max  ")
const QRegularExpression& EntryLine()
{
    static const QRegularExpression entry(
        QStringLiteral("^(%1  \\d\\d:\\d\\d:\\d\\d)  (.+) (\\S+)  $")
            .arg(DateRegex(QStringLiteral("\\d\\d"), QStringLiteral("\\d\\d"), QStringLiteral("\\d+"))));
    return entry;
}

QString EntryText(const QString& line, const QString& name, const QString& point)
{
    const auto match = EntryLine().match(line);
    return match.hasMatch() && match.captured(2) == name && match.captured(3) == point ? match.captured(1) : QString();
}
}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void initialDataSetsCaption();
    void criticalPointsOfAYear();
    void noteShowsUnderItsEntries();
    void lineAddedEditedHiddenDeleted();
    void dateLabelsOn();
    void chartAndListPrint();
    void filtersAndCoincidences();
    void chartAndListExported();
    void scaleSavedOnClose();
    void secondStartFindsEverything();
    void walkThroughTime();
    void personBookRoad();
    void comparisonRoad();
    void valuesPanelFollowsThePointer();
    void valuesPanelKeptForNextStart();
    void cleanupTestCase();

private:
    // Fills the interval dialog with one year and, when asked, the notes, and confirms it.
    void BuildList(bool withNotes);
    QString Unexpected() const;

    std::unique_ptr<TempWorkDir> Dir;
    QString StorePath;
    std::unique_ptr<TMainWindow> Form;
    // Every message the program would show; a step that expects none finds it empty.
    std::unique_ptr<MessageRecorder> Messages;
    QRect MainPlace;
    QRect ListPlace;
};

QString TestEndToEnd::Unexpected() const
{
    QStringList texts;
    for (const MessageRequest& m : Messages->Messages)
        texts << m.Text;
    return texts.join(QStringLiteral(" | "));
}

void TestEndToEnd::initTestCase()
{
    InstallTestLanguage();
    Dir = std::make_unique<TempWorkDir>();
    Dir->CopyDeliveredData();
    StorePath = Dir->FilePath(QStringLiteral("store"));
    Dir->Write(QStringLiteral("store"), "FormLeft=40\nFormTop=30\nFormWidth=1000\nFormHeight=640\nKritPointShow=0\n");
    Messages = std::make_unique<MessageRecorder>();
    Form = std::make_unique<TMainWindow>(Dir->Path(), StorePath);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QCOMPARE(Form->windowTitle(), Shown("Ксантира"));
}

void TestEndToEnd::initialDataSetsCaption()
{
    QVERIFY(Activate(Form.get()));
    TInitialDataDialog& d = Form->StartDanDialog();
    ModalStep step(Shown("Ввод начальных данных"), [&d](QWidget*) {
        TypePerson(d);
        QTest::keyClick(&Control<QLineEdit>(d, "NewDay"), Qt::Key_Return);
    });
    QTest::keyClick(Form.get(), Qt::Key_F2);
    QVERIFY2(step.Done(), step.Why());
    QCOMPARE(Form->windowTitle(), Caption());
    // The dialog keeps what was typed: the sex chosen shows again next time.
    QVERIFY(RadioItem(&Control<TRadioGroup>(d, "Pol"), Shown("Жен"))->isChecked());
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::BuildList(bool withNotes)
{
    TCritPointsWindow& list = *Form->CritPointsWindow();
    TIntervalDialog& d = Form->ViewKritPointDialog();
    ModalStep step(Shown("Просмотр критических точек"), [&d, withNotes](QWidget*) {
        Retype(&Control<QLineEdit>(d, "edYearS"), QStringLiteral("2024"));
        Retype(&Control<QLineEdit>(d, "edMoonS"), QStringLiteral("1"));
        Retype(&Control<QLineEdit>(d, "edDayS"), QStringLiteral("1"));
        Retype(&Control<QLineEdit>(d, "edYearE"), QStringLiteral("2025"));
        Retype(&Control<QLineEdit>(d, "edMoonE"), QStringLiteral("1"));
        Retype(&Control<QLineEdit>(d, "edDayE"), QStringLiteral("1"));
        if (Control<QCheckBox>(d, "cbInfoPoint").isChecked() != withNotes)
            ClickBox(&Control<QCheckBox>(d, "cbInfoPoint"));
        QTest::keyClick(&Control<QLineEdit>(d, "edDayE"), Qt::Key_Return);
    });
    QTest::mouseClick(&Control<QToolButton>(list, "SpeedButton2"), Qt::LeftButton);
    QVERIFY2(step.Done(), step.Why());
}

void TestEndToEnd::criticalPointsOfAYear()
{
    QVERIFY(Activate(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(Form->CritPointsWindow());
    TCritPointsWindow& list = *Form->CritPointsWindow();
    QTRY_VERIFY_WITH_TIMEOUT(list.isVisible(), StepLimitMs);
    QCOMPARE(list.windowTitle(), Shown("Критические точки"));
    QVERIFY(list.ListText().isEmpty());

    BuildList(false);
    if (QTest::currentTestFailed())
        return;
    const QStringList lines = list.ListText().split(u'\n');
    QVERIFY2(lines.size() > 100, qPrintable(QString::number(lines.size())));
    // Every entry is followed by one empty line; the entries lie in 2024 and run in time order.
    QDateTime previous;
    int sunMaxima = 0;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const auto match = EntryLine().match(lines[i]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
        QCOMPARE(lines[i + 1], QString());
        const QDateTime at =
            QDateTime::fromString(match.captured(1), ShownDatePattern() + QStringLiteral("  HH:mm:ss"));
        QVERIFY2(at.isValid() && at.date().year() == 2024, qPrintable(lines[i]));
        QVERIFY2(!previous.isValid() || previous <= at, qPrintable(lines[i]));
        previous = at;
        sunMaxima += !EntryText(lines[i], QStringLiteral("Солнце"), Shown("макс.")).isEmpty();
    }
    // The Sun's period is a year: one maximum in it, two when both ends catch one.
    QVERIFY2(sunMaxima == 1 || sunMaxima == 2, qPrintable(QString::number(sunMaxima)));
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::noteShowsUnderItsEntries()
{
    QVERIFY(Form->CritPointsWindow());
    QVERIFY(Activate(Form.get()));
    TNoteEditor& d = Form->SaveInfoPointDialog();
    ModalStep step(NoteEditorTitle(), [&d](QWidget*) {
        Retype(Control<QComboBox>(d, "ComboBox1").lineEdit(), QStringLiteral("Солнце"));
        ClickBox(RadioItem(&Control<TRadioGroup>(d, "rgTypePoint"), Shown("макс.")));
        QTest::mouseClick(Control<QPlainTextEdit>(d, "Memo1").viewport(), Qt::LeftButton);
        TypeText(&Control<QPlainTextEdit>(d, "Memo1"), NoteFirst);
        QTest::keyClick(&Control<QPlainTextEdit>(d, "Memo1"), Qt::Key_Return);
        TypeText(&Control<QPlainTextEdit>(d, "Memo1"), NoteSecond);
        QTest::mouseClick(&Control<QPushButton>(d, "BitBtn3"), Qt::LeftButton);
        QTest::mouseClick(&Control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    QTest::keyClick(Form.get(), Qt::Key_F3, Qt::ControlModifier);
    QVERIFY2(step.Done(), step.Why());
    // The Sun is line 6 and a maximum is kind 3: the note's key is 63, its two lines follow.
    const QStringList notes =
        QString::fromUtf8(Dir->Read(QStringLiteral("infoPoint.lnk"))).split(QStringLiteral("\r\n"));
    QCOMPARE(notes.mid(0, 3), (QStringList{QStringLiteral("63=2"), NoteFirst, NoteSecond}));

    BuildList(true);
    if (QTest::currentTestFailed())
        return;
    const QStringList lines = Form->CritPointsWindow()->ListText().split(u'\n');
    int noted = 0;
    for (int i = 0; i + 1 < lines.size();) {
        QVERIFY2(EntryLine().match(lines[i]).hasMatch(), qPrintable(lines[i]));
        if (!EntryText(lines[i], QStringLiteral("Солнце"), Shown("макс.")).isEmpty()) {
            QCOMPARE(lines.mid(i + 1, 3), (QStringList{NoteFirst, NoteSecond, QString()}));
            ++noted;
            i += 4;
        } else {
            QCOMPARE(lines[i + 1], QString());
            i += 2;
        }
    }
    QVERIFY(noted >= 1);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::lineAddedEditedHiddenDeleted()
{
    QVERIFY(Activate(Form.get()));
    TLineEditor& editor = Form->AddLineDialog();
    {
        ModalStep step(Shown("Новая линия"), [&editor](QWidget*) {
            Retype(&Control<QLineEdit>(editor, "edName"), NewLine);
            // A decimal comma is what a Russian keyboard gives; the editor takes it.
            Retype(&Control<QLineEdit>(editor, "edPeriod"), QStringLiteral("27,5"));
            ClickBox(&Control<QCheckBox>(editor, "cb1_16"));
            QTest::mouseClick(&Control<QPushButton>(editor, "BitBtn1"), Qt::LeftButton);
        });
        QTest::keyClick(Form.get(), Qt::Key_F8);
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnParameterLine"))).size(), 20);
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnParameterLine"))).last(), NewLine);
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnDeleteLine"))).last(), NewLine);
    // After the nineteen delivered lines the new one is line 19.
    QByteArray ini = Dir->Read(QStringLiteral("kelvora.ini"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Name")), NewLine);
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Period")), QStringLiteral("27.5"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("flDopLine_16")), QStringLiteral("1"));
    QCOMPARE(MarkersNamed(*Form, NewLine).size(), 2);

    {
        ModalStep step(Shown("Изменение параметров - %1").arg(NewLine), [&editor](QWidget*) {
            QCOMPARE(Control<QLineEdit>(editor, "edPeriod").text(), QStringLiteral("27.5"));
            Retype(&Control<QLineEdit>(editor, "edName"), EditedLine);
            Retype(&Control<QLineEdit>(editor, "edPeriod"), QStringLiteral("75.3"));
            QTest::mouseClick(&Control<QPushButton>(editor, "BitBtn1"), Qt::LeftButton);
        });
        QAction* item = ItemOf(&Opened(Control<QMenu>(*Form, "mnParameterLine")), NewLine);
        QVERIFY(item);
        item->trigger();
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnParameterLine"))).last(), EditedLine);
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnDeleteLine"))).last(), EditedLine);
    ini = Dir->Read(QStringLiteral("kelvora.ini"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Name")), EditedLine);
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Period")), QStringLiteral("75.3"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Visible")), QStringLiteral("1"));

    // The marker's own menu, as a right click on it opens it.
    const QList<TShownMarker> markers = MarkersNamed(*Form, EditedLine);
    QCOMPARE(markers.size(), 2);
    for (const TShownMarker& marker : markers)
        QVERIFY(marker.Visible);
    const TShownMarker& left = markers.first().Rect.x() < markers.last().Rect.x() ? markers.first() : markers.last();
    QWidget* surface = &Control<TChartSurface>(*Form, "ChartSurface");
    const QPoint inside = left.Rect.center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, surface->mapToGlobal(inside));
    QApplication::sendEvent(surface, &rightClick);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(Captions(menu), (QStringList{Shown("Параметры линии"), Shown("Сделать невидимой")}));
    QAction* hide = ItemOf(menu, Shown("Сделать невидимой"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(hide).center());
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), StepLimitMs);
    for (const TShownMarker& marker : MarkersNamed(*Form, EditedLine))
        QVERIFY(!marker.Visible);

    {
        MessageRecorder yes(MsgAnswer::Yes);
        QAction* item = ItemOf(&Opened(Control<QMenu>(*Form, "mnDeleteLine")), EditedLine);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(yes.Messages.size(), 1);
        QCOMPARE(yes.Messages.first().Text,
            Shown("После удаления график для объекта %1 станет недоступен! Вы действительно хотите его удалить?")
                .arg(EditedLine));
    }
    QVERIFY(!Captions(&Opened(Control<QMenu>(*Form, "mnParameterLine"))).contains(EditedLine));
    QVERIFY(!Captions(&Opened(Control<QMenu>(*Form, "mnDeleteLine"))).contains(EditedLine));
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnDeleteLine"))).size(), 19);
    QVERIFY(!HasSection(Dir->Read(QStringLiteral("kelvora.ini")), QStringLiteral("Line_19")));
    QVERIFY(MarkersNamed(*Form, EditedLine).isEmpty());
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::dateLabelsOn()
{
    QVERIFY(Activate(Form.get()));
    QVERIFY(Form->DateLabels().Items().empty());
    TDateLabelsDialog& d = Form->DataViewDialog();
    ModalStep step(Shown("Дата события"), [&d](QWidget*) {
        ClickBox(&Control<QCheckBox>(d, "cbData"));
        ClickBox(&Control<QCheckBox>(d, "cbNameObject"));
        ClickBox(&Control<QCheckBox>(d, "cbNameData"));
        Retype(&Control<QLineEdit>(d, "edFontSize"), QStringLiteral("9"));
        QTest::mouseClick(&Control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    QTest::keyClick(Form.get(), Qt::Key_F7);
    QVERIFY2(step.Done(), step.Why());
    // "Солнце- 12.3.2024": the line's name, then the date.
    const QString field = QStringLiteral("\\d{1,2}");
    const QRegularExpression label(QStringLiteral("^(.+)- %1$").arg(DateRegex(field, field, QStringLiteral("\\d+"))));
    const auto& labels = Form->DateLabels().Items();
    QVERIFY(!labels.empty());
    for (const TLabelItem& item : labels) {
        const auto match = label.match(item.Text);
        QVERIFY2(match.hasMatch(), qPrintable(item.Text));
        QCOMPARE(match.captured(1), item.Hint);
    }
    QCOMPARE(Form->DateLabels().Font().pointSize(), 9);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::chartAndListPrint()
{
    QVERIFY(Form->CritPointsWindow());
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Dir->FilePath(QStringLiteral("chart.pdf")));
        Form->PrintChart(printer);
    }
    const QByteArray chart = Dir->Read(QStringLiteral("chart.pdf"));
    QVERIFY(chart.startsWith("%PDF"));
    QCOMPARE(PdfPages(chart), 1);

    // The list prints in its own font size, as the user typed it into the tool bar.
    TCritPointsWindow& list = *Form->CritPointsWindow();
    QVERIFY(Activate(&list));
    Retype(&Control<QLineEdit>(list, "edFontSize"), QStringLiteral("11"));
    QTest::keyClick(&Control<QLineEdit>(list, "edFontSize"), Qt::Key_Return);
    QCOMPARE(list.ListFont().pointSize(), 11);

    const QStringList lines = list.ListText().split(u'\n');
    int asked = 0;
    int expected = 0;
    list.AskPrinter = [&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Dir->FilePath(QStringLiteral("list.pdf")));
        const QFontMetrics metrics(list.ListFont(), &printer);
        const int width = printer.width() - 3 * int(printer.logicalDpiX() * 0.3937007874015748);
        // The count below holds for lines that need no wrapping, as the short entries and notes do.
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > width)
                return false;
        expected = ExpectedListPages(printer.height(), printer.logicalDpiY(), metrics.height(), int(lines.size()));
        return true;
    };
    QTest::mouseClick(&Control<QToolButton>(list, "sbPrint"), Qt::LeftButton);
    list.AskPrinter = nullptr;
    QCOMPARE(asked, 1);
    QVERIFY2(expected > 1, "every line fits the page width, and the list takes several pages");
    const QByteArray printed = Dir->Read(QStringLiteral("list.pdf"));
    QVERIFY(printed.startsWith("%PDF"));
    QCOMPARE(PdfPages(printed), expected);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::filtersAndCoincidences()
{
    QVERIFY(Form->CritPointsWindow());
    TCritPointsWindow& list = *Form->CritPointsWindow();
    QVERIFY(Activate(&list));
    BuildList(false);
    if (QTest::currentTestFailed())
        return;
    const QStringList whole = list.ListText().split(u'\n');

    // The filter row: visible lines only, no fraction points.
    QTest::mouseClick(&Control<QToolButton>(list, "sbFilters"), Qt::LeftButton);
    TCritPointsFilterRow& filters = list.FilterRow();
    QTRY_VERIFY_WITH_TIMEOUT(filters.isVisible(), StepLimitMs);
    Control<QComboBox>(filters, "cbLines").setFocus();
    QTest::keyClick(&Control<QComboBox>(filters, "cbLines"), Qt::Key_Down);
    QCOMPARE(Control<QComboBox>(filters, "cbLines").currentText(), Shown("только видимые"));
    for (TPointKind kind : {TPointKind::Eighth, TPointKind::Sixteenth, TPointKind::ThirtySecond})
        ClickBox(&KindBox(filters, kind));
    const QStringList narrowed = list.ListText().split(u'\n');
    QVERIFY2(narrowed.size() > 50 && narrowed.size() < whole.size(), qPrintable(QString::number(narrowed.size())));
    for (int i = 0; i + 1 < narrowed.size(); i += 2) {
        QVERIFY2(whole.contains(narrowed[i]), qPrintable(narrowed[i]));
        QVERIFY2(!EntryLine().match(narrowed[i]).captured(3).contains(u'/'), qPrintable(narrowed[i]));
    }
    QCOMPARE(Control<QLabel>(filters, "lbCount").text(), Shown("Показано: %1").arg(narrowed.size() / 2));

    // The coincidences of the year, as the core lists them for the same filters.
    QTest::mouseClick(&Control<QTabBar>(filters, "tbMode"), Qt::LeftButton, {},
        Control<QTabBar>(filters, "tbMode").tabRect(1).center());
    QTRY_VERIFY_WITH_TIMEOUT(Control<QSpinBox>(filters, "seMinLines").isVisible(), StepLimitMs);
    Control<QSpinBox>(filters, "seMinLines").setValue(2);
    Control<QSpinBox>(filters, "seWindow").setValue(48);
    const TListFilterSettings& settings = filters.Settings();
    const double birth = DateToJD(Form->Model().Person().Birth);
    const TKritInterval& year = Form->ViewKritPointDialog().Entered();
    const QStringList expected = CoincidenceLines(Form->Model(), Form->Model().Person(), DateToJD(year.Start) - birth,
        DateToJD(year.End) - birth, settings.Filter, settings.Rule, nullptr);
    const QStringList shown = list.ListText().split(u'\n');
    QCOMPARE(shown, expected);
    QVERIFY2(shown.size() > 10
            && shown.first().startsWith(Shown("Совпадение: %1 – %2, линий: %3").section(QStringLiteral("%1"), 0, 0)),
        qPrintable(shown.first()));

    // Printing takes the coincidences as the window shows them.
    int asked = 0;
    int pages = 0;
    list.AskPrinter = [&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Dir->FilePath(QStringLiteral("coincidences.pdf")));
        const QFontMetrics metrics(list.ListFont(), &printer);
        pages = ExpectedListPages(printer.height(), printer.logicalDpiY(), metrics.height(), int(shown.size()));
        return true;
    };
    QTest::mouseClick(&Control<QToolButton>(list, "sbPrint"), Qt::LeftButton);
    list.AskPrinter = nullptr;
    QCOMPARE(asked, 1);
    const QByteArray printed = Dir->Read(QStringLiteral("coincidences.pdf"));
    QVERIFY(printed.startsWith("%PDF"));
    QCOMPARE(PdfPages(printed), pages);

    // The chart marks the coincidences in view, under the item of "Редактирование".
    QVERIFY(Activate(Form.get()));
    QVERIFY(!Form->CoincidenceMarks().MenuItem()->isChecked());
    Form->CoincidenceMarks().MenuItem()->trigger();
    QVERIFY(Form->CoincidenceMarks().MenuItem()->isChecked());
    QCOMPARE(Form->CoincidenceMarks().Bands().size(),
        ChartCoincidences(Form->Model(), Form->Model().Person(), settings.Filter, settings.Rule).size());
    QVERIFY2(
        !Form->CoincidenceMarks().Bands().empty(), "the chart's days hold a coincidence of two lines within two days");
    const TChartCoincidence& band = Form->CoincidenceMarks().Bands().front();
    QVERIFY(shown.contains(band.Hint));
    const TChartGeometry& g = Form->Model().View.Geometry;
    const int x = std::clamp(int((band.FirstX + band.LastX) / 2), g.ChartLeft, g.ChartRight - 1);
    const QImage chart = Control<TChartSurface>(*Form, "ChartSurface").grab().toImage();
    // Waves and labels cross the band; most of its column is its light colour.
    int light = 0;
    for (int y = g.ChartMidY - g.Amplitude; y < g.ChartMidY + g.Amplitude; ++y)
        light += chart.pixelColor(x, y) == QColor(255, 236, 179);
    QVERIFY2(light > g.Amplitude, qPrintable(QString::number(light)));
    QCOMPARE(Form->CoincidenceMarks().HintAt(QPoint(x, g.ChartMidY - g.Amplitude + 1)), band.Hint);

    // Everything back as it was for the rest of the road.
    Form->CoincidenceMarks().MenuItem()->trigger();
    QVERIFY(Form->CoincidenceMarks().Bands().empty());
    QVERIFY(Activate(&list));
    QTest::mouseClick(&Control<QTabBar>(filters, "tbMode"), Qt::LeftButton, {},
        Control<QTabBar>(filters, "tbMode").tabRect(0).center());
    for (TPointKind kind : {TPointKind::Eighth, TPointKind::Sixteenth, TPointKind::ThirtySecond})
        ClickBox(&KindBox(filters, kind));
    Control<QComboBox>(filters, "cbLines").setCurrentIndex(0);
    QTest::mouseClick(&Control<QToolButton>(list, "sbFilters"), Qt::LeftButton);
    QVERIFY(!filters.isVisible());
    QCOMPARE(list.ListText().split(u'\n'), whole);
}

// Ctrl+E writes the chart at a size of the user's; the list window's button writes its list as a calendar.
void TestEndToEnd::chartAndListExported()
{
    QVERIFY(Activate(Form.get()));
    const QString picture = Dir->FilePath(QStringLiteral("chart.png"));
    ModalStep step(Shown("Экспорт графика"), [&](QWidget* dialog) {
        auto* exporter = static_cast<TChartExportDialog*>(dialog);
        Retype(&Control<QLineEdit>(*exporter, "edFileName"), picture);
        ClickBox(&Control<QRadioButton>(*exporter, "rbOwnSize"));
        Retype(&Control<QLineEdit>(*exporter, "edWidth"), QStringLiteral("1000"));
        Retype(&Control<QLineEdit>(*exporter, "edHeight"), QStringLiteral("400"));
        QTest::mouseClick(&Control<QPushButton>(*exporter, "btnOk"), Qt::LeftButton);
    });
    QTest::keyClick(Form.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(step.Done(), step.Why());
    QCOMPARE(QImage(picture).size(), QSize(1000, 400));

    TCritPointsWindow& list = *Form->CritPointsWindow();
    QVERIFY(Activate(&list));
    list.ListExport().AskFile = [this](const QString&) { return Dir->FilePath(QStringLiteral("list.ics")); };
    list.ListExport().AskAlarm = [] { return 24 * 60; };
    QTest::mouseClick(&Control<QToolButton>(list, "sbExport"), Qt::LeftButton);
    list.ListExport().AskFile = nullptr;
    const QByteArray calendar = Dir->Read(QStringLiteral("list.ics"));
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n"));
    const qsizetype entries = list.ListText().split(u'\n').filter(EntryLine()).size();
    QVERIFY(entries > 100);
    QCOMPARE(calendar.count("BEGIN:VEVENT\r\n"), entries);
    QCOMPARE(calendar.count("BEGIN:VALARM\r\n"), entries);
    QVERIFY(calendar.contains("TRIGGER:-P1D\r\n"));
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::scaleSavedOnClose()
{
    QVERIFY(Form->CritPointsWindow());
    QVERIFY(Activate(Form.get()));
    ModalStep step(Shown("Изменение масштаба"), [](QWidget* dialog) {
        auto* input = dialog->findChild<QLineEdit*>();
        QCOMPARE(input->text(), QStringLiteral("50"));
        Retype(input, QStringLiteral("80"));
        QTest::keyClick(input, Qt::Key_Return);
    });
    QTest::keyClick(Form.get(), Qt::Key_F3);
    QVERIFY2(step.Done(), step.Why());

    // The user moves both windows aside before leaving.
    Form->move(60, 50);
    Form->CritPointsWindow()->move(620, 90);
    QTRY_COMPARE_WITH_TIMEOUT(Form->frameGeometry().topLeft(), QPoint(60, 50), StepLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Form->CritPointsWindow()->frameGeometry().topLeft(), QPoint(620, 90), StepLimitMs);
    MainPlace = Form->frameGeometry();
    ListPlace = Form->CritPointsWindow()->frameGeometry();

    QVERIFY(Activate(Form.get()));
    {
        MessageRecorder yes(MsgAnswer::Yes);
        QTest::keyClick(Form.get(), Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(yes.Messages.size(), 1);
        QCOMPARE(yes.Messages.first().Text, Shown("В программе произведены изменения. Вы желаете их сохранить?"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!Form->isVisible(), StepLimitMs);
    const QByteArray ini = Dir->Read(QStringLiteral("kelvora.ini"));
    QCOMPARE(FileValue(ini, QStringLiteral("Lines"), QStringLiteral("Mashtab")), QStringLiteral("80"));
    QCOMPARE(FileValue(ini, QStringLiteral("Lines"), QStringLiteral("flData")), QStringLiteral("1"));
    QCOMPARE(FileValue(ini, QStringLiteral("Lines"), QStringLiteral("FontDataSize")), QStringLiteral("9"));
    Form.reset();
    const QByteArray store = Dir->Read(QStringLiteral("store"));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("FormLeft")), QString::number(MainPlace.left()));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("FormWidth")), QString::number(MainPlace.width()));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("KritPointShow")), QStringLiteral("1"));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("KritPointLeft")), QString::number(ListPlace.left()));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("KritPointFont")), QStringLiteral("11"));
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::secondStartFindsEverything()
{
    QVERIFY2(!MainPlace.isNull(), "the first window did not get as far as closing");
    Form = std::make_unique<TMainWindow>(Dir->Path(), StorePath);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QCOMPARE(Form->windowTitle(), Shown("Ксантира"));
    QTRY_COMPARE_WITH_TIMEOUT(Form->frameGeometry(), MainPlace, StepLimitMs);
    // The list window was open at the end: it opens again where it stood, with its font size.
    QVERIFY(Form->CritPointsWindow());
    QTRY_VERIFY_WITH_TIMEOUT(Form->CritPointsWindow()->isVisible(), StepLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Form->CritPointsWindow()->frameGeometry().topLeft(), ListPlace.topLeft(), StepLimitMs);
    // Its size comes back as it was, not grown by its frame.
    QCOMPARE(Form->CritPointsWindow()->frameGeometry().size(), ListPlace.size());
    QCOMPARE(Control<QLineEdit>(*Form->CritPointsWindow(), "edFontSize").text(), QStringLiteral("11"));
    // The deleted line stays deleted.
    QCOMPARE(Captions(&Opened(Control<QMenu>(*Form, "mnDeleteLine"))).size(), 19);
    QVERIFY(!Captions(&Opened(Control<QMenu>(*Form, "mnDeleteLine"))).contains(EditedLine));

    QVERIFY(Activate(Form.get()));
    {
        QString shown;
        ModalStep step(Shown("Изменение масштаба"), [&shown](QWidget* dialog) {
            shown = dialog->findChild<QLineEdit*>()->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::keyClick(Form.get(), Qt::Key_F3);
        QVERIFY2(step.Done(), step.Why());
        QCOMPARE(shown, QStringLiteral("80"));
    }
    {
        TDateLabelsDialog& d = Form->DataViewDialog();
        bool on = false;
        QString size;
        ModalStep step(Shown("Дата события"), [&](QWidget*) {
            on = Control<QCheckBox>(d, "cbData").isChecked();
            size = Control<QLineEdit>(d, "edFontSize").text();
            Control<QPushButton>(d, "BitBtn2").click();
        });
        QVERIFY(Activate(Form.get()));
        QTest::keyClick(Form.get(), Qt::Key_F7);
        QVERIFY2(step.Done(), step.Why());
        QVERIFY(on);
        QCOMPARE(size, QStringLiteral("9"));
    }
    {
        TNoteEditor& d = Form->SaveInfoPointDialog();
        QString note;
        ModalStep step(NoteEditorTitle(), [&](QWidget*) {
            Retype(Control<QComboBox>(d, "ComboBox1").lineEdit(), QStringLiteral("Солнце"));
            ClickBox(RadioItem(&Control<TRadioGroup>(d, "rgTypePoint"), Shown("макс.")));
            note = Control<QPlainTextEdit>(d, "Memo1").toPlainText();
            QTest::mouseClick(&Control<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        QVERIFY(Activate(Form.get()));
        QTest::keyClick(Form.get(), Qt::Key_F3, Qt::ControlModifier);
        QVERIFY2(step.Done(), step.Why());
        QCOMPARE(note, NoteFirst + u'\n' + NoteSecond);
    }
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

namespace {
// Turns the wheel over the chart by whole notches (positive: away from the user).
void TurnWheel(QWidget* chart, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(chart->width() / 2.0, chart->height() / 4.0);
    QWheelEvent turn(at, chart->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &turn);
}

// Pixels of the present moment's grey in one column of the chart, across the waves' height. Its dashes fill
// half of that; a smoothed digit of the axis may add a stray one.
int GreyInColumn(const TMainWindow& form, int x)
{
    const QImage shot = Control<TChartSurface>(form, "ChartSurface").grab().toImage();
    const TChartGeometry& g = form.Model().View.Geometry;
    int grey = 0;
    for (int y = g.ChartMidY - g.Amplitude; y <= g.ChartMidY + g.Amplitude; ++y)
        grey += shot.pixel(x, y) == qRgb(128, 128, 128);
    return grey;
}
}  // namespace

void TestEndToEnd::walkThroughTime()
{
    QVERIFY2(Form, "the second start did not come");
    QVERIFY(Activate(Form.get()));
    QWidget* chart = &Control<TChartSurface>(*Form, "ChartSurface");
    const TDateDan today = DateOfMoment(QDateTime::currentDateTime());
    const auto daysFromToday = [&] { return DateToJD(Form->Model().View.CurrentDate) - DateToJD(today); };
    const bool modified = Form->Model().Modified;

    // Home: today at midnight, and the present moment marked some hours into it.
    QTest::keyClick(Form.get(), Qt::Key_Home);
    QCOMPARE(daysFromToday(), 0.0);
    QCOMPARE(Form->Model().View.CurrentDate.FracHours, 0.0);
    const auto present = ChartXOf(Form->Model().View, MomentJD(QDateTime::currentDateTime()));
    QVERIFY(present);
    QVERIFY2(GreyInColumn(*Form, *present) > Form->Model().View.Geometry.Amplitude / 2,
        qPrintable(QString::number(GreyInColumn(*Form, *present))));

    // A month forward: a week by the arrow, a chart width each by Page Down and the wheel with Shift, the
    // rest one notch at a time towards the user.
    const int width = ChartWidthDays(Form->Model().View);
    const int rest = 31 - 7 - 2 * width;
    QVERIFY2(rest >= 0, qPrintable(QString::number(width)));
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(Form.get(), Qt::Key_Right);
    QCOMPARE(daysFromToday(), 7.0);
    QTest::keyClick(Form.get(), Qt::Key_PageDown);
    TurnWheel(chart, -1, Qt::ShiftModifier);
    for (int i = 0; i < rest; ++i)
        TurnWheel(chart, -1);
    QCOMPARE(daysFromToday(), 31.0);
    // The date labels follow: each names a day the chart now shows.
    const QRegularExpression labelDate(DateRegex(QStringLiteral("(?<day>\\d{1,2})"),
                                           QStringLiteral("(?<month>\\d{1,2})"), QStringLiteral("(?<year>-?\\d+)"))
        + u'$');
    const double first = DateToJD(Form->Model().View.CurrentDate);
    const double last = first + double(Form->Model().View.Geometry.ChartWidth) / Form->Model().View.Mashtab;
    QVERIFY(!Form->DateLabels().Items().empty());
    for (const TLabelItem& label : Form->DateLabels().Items()) {
        const auto match = labelDate.match(label.Text);
        QVERIFY2(match.hasMatch(), qPrintable(label.Text));
        TDateDan day;
        day.Day = uint16_t(match.captured(QStringLiteral("day")).toInt());
        day.Month = uint16_t(match.captured(QStringLiteral("month")).toInt());
        day.Year = int16_t(match.captured(QStringLiteral("year")).toInt());
        QVERIFY2(DateToJD(day) >= first && DateToJD(day) < last, qPrintable(label.Text));
    }
    // Out of today the mark is gone.
    const int few = Form->Model().View.Geometry.Amplitude / 8;
    QVERIFY(GreyInColumn(*Form, *present) < few);

    // The initial data dialog opens on the date moved to; cancelled, it changes nothing.
    {
        TInitialDataDialog& d = Form->StartDanDialog();
        const TDateDan shown = Form->Model().View.CurrentDate;
        QStringList fields;
        ModalStep step(Shown("Ввод начальных данных"), [&](QWidget*) {
            fields = QStringList{Control<QLineEdit>(d, "NewDay").text(), Control<QLineEdit>(d, "NewMoon").text(),
                Control<QLineEdit>(d, "NewYear").text()};
            QTest::mouseClick(&Control<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
        });
        QTest::keyClick(Form.get(), Qt::Key_F2);
        QVERIFY2(step.Done(), step.Why());
        QCOMPARE(fields,
            (QStringList{QString::number(shown.Day), QString::number(shown.Month), QString::number(shown.Year)}));
        QCOMPARE(daysFromToday(), 31.0);
    }

    // And back: a width by Page Up and by the wheel with Shift, the rest in one turn of several notches away
    // from the user, the week by the arrow.
    QVERIFY(Activate(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_PageUp);
    TurnWheel(chart, 1, Qt::ShiftModifier);
    TurnWheel(chart, rest);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(Form.get(), Qt::Key_Left);
    QCOMPARE(daysFromToday(), 0.0);
    // Off somewhere, and Home brings today back.
    QTest::keyClick(Form.get(), Qt::Key_Left);
    TurnWheel(chart, 3);
    QCOMPARE(daysFromToday(), -4.0);
    QTest::keyClick(Form.get(), Qt::Key_Home);
    QCOMPARE(daysFromToday(), 0.0);
    // Moving the dates is no change of the settings.
    QCOMPARE(Form->Model().Modified, modified);

    // Zoom by Ctrl and the wheel, and by Ctrl with "+" and "-": the scale as the scale command sets it,
    // today staying at the chart's start.
    const int scale = Form->Model().View.Mashtab;
    const int larger = ZoomedMashtab(scale, 1);
    TurnWheel(chart, 1, Qt::ControlModifier);
    QCOMPARE(Form->Model().View.Mashtab, larger);
    QVERIFY(Form->Model().Modified);
    QCOMPARE(ChartXOf(Form->Model().View, DateToJD(today)).value_or(-1), Form->Model().View.Geometry.ChartLeft);
    QCOMPARE(daysFromToday(), 0.0);
    TurnWheel(chart, -1, Qt::ControlModifier);
    QCOMPARE(Form->Model().View.Mashtab, scale);
    QTest::keyClick(Form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(Form->Model().View.Mashtab, larger);
    QTest::keyClick(Form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(Form->Model().View.Mashtab, scale);

    // The mark of the present moment switched off by its menu item, and on again.
    const auto now = ChartXOf(Form->Model().View, MomentJD(QDateTime::currentDateTime()));
    QVERIFY(now);
    QVERIFY(Form->TimeMoves().PresentItem()->isChecked());
    Form->TimeMoves().PresentItem()->trigger();
    QVERIFY(GreyInColumn(*Form, *now) < few);
    Form->TimeMoves().PresentItem()->trigger();
    QVERIFY(GreyInColumn(*Form, *now) > Form->Model().View.Geometry.Amplitude / 2);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

// Three persons stored (one from F2, two through the book), one reopened from the book and one from the recent list,
// then two starts: one that opens the last person, one that names a person on the command line.
void TestEndToEnd::personBookRoad()
{
    const OwnFolder own;
    const TempWorkDir& dir = own.Dir;
    MessageRecorder messages;
    const auto start = [&own](const QStringList& arguments) { return own.Start(arguments); };
    auto form = start({QStringLiteral("kelvora")});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(Activate(form.get()));

    TInitialDataDialog& d = form->StartDanDialog();
    {
        ModalStep step(Shown("Ввод начальных данных"), [&d](QWidget*) {
            QVERIFY(!Control<QCheckBox>(d, "cbStore").isChecked());
            TypePerson(d);
            ClickBox(&Control<QCheckBox>(d, "cbStore"));
            QTest::keyClick(&Control<QLineEdit>(d, "NewDay"), Qt::Key_Return);
        });
        QTest::keyClick(form.get(), Qt::Key_F2);
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(form->windowTitle(), Caption());
    QCOMPARE(
        FileValue(dir.Read(QStringLiteral("persons.ini")), QStringLiteral("Person1"), QStringLiteral("Name")), Person);

    const QString ivan = QStringLiteral("Иван Петров");
    const QString anna = QStringLiteral("Анна Белова");
    TPersonBookWindow& book = form->PersonBook().Dialog();
    const auto addThroughCard = [&book](const QString& name, const QStringList& birth, const QString& sex) {
        AddThroughCard(book, name, birth, sex);
    };
    const auto shown = [&book] { return ColumnTexts(Control<QTreeView>(book, "lvPersons")); };
    {
        ModalStep step(Shown("Картотека"), [&](QWidget*) {
            QCOMPARE(shown(), QStringList{Person});
            addThroughCard(ivan, {"1960", "3", "05", "7", "30", "0"}, Shown("Муж"));
            addThroughCard(anna, {"2001", "12", "31", "23", "59", "59"}, Shown("Жен"));
            QCOMPARE(shown(), (QStringList{anna, ivan, Person}));
            // Typing narrows the list; Enter opens the one found.
            Retype(&Control<QLineEdit>(book, "edSearch"), QStringLiteral("иван"));
            QCOMPARE(shown(), QStringList{ivan});
            QTest::keyClick(&Control<QLineEdit>(book, "edSearch"), Qt::Key_Return);
        });
        QVERIFY(Activate(form.get()));
        QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(form->windowTitle(), CaptionOf(ivan, {"1960", "3", "05"}, QStringLiteral("7:30:0")));
    // The current date stays; F2 now shows the person opened.
    QCOMPARE(int(form->Model().View.CurrentDate.Year), 2024);
    QCOMPARE(int(form->Model().View.CurrentDate.Month), 3);
    QCOMPARE(Control<QLineEdit>(d, "edFIO").text(), ivan);
    QCOMPARE(Control<QLineEdit>(d, "Day").text(), QStringLiteral("05"));

    // The Ввод menu lists the persons opened last; a digit in the open menu opens one.
    QMenu* input = form->menuBar()->actions().first()->menu();
    QVERIFY(Activate(form.get()));
    form->menuBar()->setActiveAction(form->menuBar()->actions().first());
    QTRY_VERIFY_WITH_TIMEOUT(input->isVisible(), StepLimitMs);
    QCOMPARE(Captions(input).mid(1, 4),
        (QStringList{
            Shown("&Картотека"), QStringLiteral("&1 Иван Петров"), QStringLiteral("&2 ") + Person, QString()}));
    QTest::keyClick(input, Qt::Key_2);
    QTRY_VERIFY_WITH_TIMEOUT(!input->isVisible(), StepLimitMs);
    QCOMPARE(form->windowTitle(), Caption());
    QCOMPARE(Captions(form->menuBar()->actions().first()->menu()).mid(2, 2),
        (QStringList{QStringLiteral("&1 ") + Person, QStringLiteral("&2 Иван Петров")}));

    // The book's check box: the next start opens the last person.
    {
        ModalStep step(Shown("Картотека"), [&book](QWidget*) {
            ClickBox(&Control<QCheckBox>(book, "cbOpenLast"));
            QTest::mouseClick(&Control<QPushButton>(book, "btnClose"), Qt::LeftButton);
        });
        QVERIFY(Activate(form.get()));
        QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(form->windowTitle(), Caption());
    {
        MessageRecorder no(MsgAnswer::No);
        form->close();
    }
    form.reset();

    form = start({QStringLiteral("kelvora")});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), Caption());
    form.reset();

    form = start({QStringLiteral("kelvora"), QStringLiteral("--person"), QStringLiteral("анна белова")});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), CaptionOf(anna, {"2001", "12", "31"}, QStringLiteral("23:59:59")));
    QCOMPARE(form->Model().Person().Pol, 1);
    form.reset();
    QStringList texts;
    for (const MessageRequest& m : messages.Messages)
        texts << m.Text;
    QVERIFY2(messages.Messages.isEmpty(), qPrintable(texts.join(QStringLiteral(" | "))));
}

// Two persons stored in the book, compared through «Сравнение…», kept for the next start, then one person again.
void TestEndToEnd::comparisonRoad()
{
    const OwnFolder own;
    MessageRecorder messages;
    const auto start = [&own] { return own.Start({QStringLiteral("kelvora")}); };
    auto form = start();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(Activate(form.get()));
    const QString ivan =
        QStringLiteral("Иван Петров  ") + TypedDateText("1960", "3", "05") + QStringLiteral("  7:30:0");
    const QString anna =
        QStringLiteral("Анна Белова  ") + TypedDateText("2001", "12", "31") + QStringLiteral("  23:59:59");
    TPersonBookWindow& book = form->PersonBook().Dialog();
    {
        ModalStep step(Shown("Картотека"), [&](QWidget*) {
            AddThroughCard(book, QStringLiteral("Иван Петров"), {"1960", "3", "05", "7", "30", "0"}, Shown("Муж"));
            AddThroughCard(book, QStringLiteral("Анна Белова"), {"2001", "12", "31", "23", "59", "59"}, Shown("Жен"));
            Retype(&Control<QLineEdit>(book, "edSearch"), QStringLiteral("иван"));
            QTest::keyClick(&Control<QLineEdit>(book, "edSearch"), Qt::Key_Return);
        });
        QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(form->Model().Person().Name, ivan);
    QVERIFY(!form->Model().Comparing());

    TComparisonDialog& compare = form->Comparison().Dialog();
    {
        ModalStep step(Shown("Сравнение"), [&](QWidget*) {
            auto& persons = Control<QTreeView>(compare, "lvPersons");
            QCOMPARE(ColumnTexts(persons), (QStringList{"Иван Петров", "Анна Белова"}));
            persons.model()->setData(persons.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
            ClickBox(&Control<QRadioButton>(compare, "rbOverlay"));
            QTest::mouseClick(&Control<QPushButton>(compare, "btnShow"), Qt::LeftButton);
        });
        QVERIFY(Activate(form.get()));
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY2(step.Done(), step.Why());
    }
    const auto names = [&form] {
        QStringList shown;
        for (const TChartPerson& person : form->Model().Persons)
            shown << person.Name;
        return shown;
    };
    QCOMPARE(names(), (QStringList{ivan, anna}));
    QCOMPARE(form->Model().View.Layout, TCompareLayout::Overlay);
    QCOMPARE(form->Model().Persons[1].Pen, uint8_t(1));
    {
        MessageRecorder no(MsgAnswer::No);
        form->close();
    }
    form.reset();

    form = start();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(names(), (QStringList{ivan, anna}));
    QCOMPARE(form->Model().View.Layout, TCompareLayout::Overlay);
    QCOMPARE(form->windowTitle(), Shown("Ксантира - %1").arg(ivan));
    Control<QAction>(*form, "mnOnePerson").trigger();
    QCOMPARE(names(), QStringList{ivan});
    form.reset();

    form = start();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(!form->Model().Comparing());
    form.reset();
    QStringList texts;
    for (const MessageRequest& m : messages.Messages)
        texts << m.Text;
    QVERIFY2(messages.Messages.isEmpty(), qPrintable(texts.join(QStringLiteral(" | "))));
}

// The values panel's texts, row by row, cell by cell.
QList<QStringList> PanelRows(const TValuesPanel& panel)
{
    QList<QStringList> rows;
    const QAbstractItemModel& model = *Control<QTableView>(panel, "Table").model();
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

void TestEndToEnd::valuesPanelFollowsThePointer()
{
    QVERIFY(Form);
    QVERIFY(Activate(Form.get()));
    // The person again, for this start: a woman born 15.6.1985 at 14:05:30, the chart from 1.3.2024.
    TInitialDataDialog& d = Form->StartDanDialog();
    ModalStep person(Shown("Ввод начальных данных"), [&d](QWidget*) {
        TypePerson(d);
        QTest::keyClick(&Control<QLineEdit>(d, "NewDay"), Qt::Key_Return);
    });
    QTest::keyClick(Form.get(), Qt::Key_F2);
    QVERIFY2(person.Done(), person.Why());
    QCOMPARE(Form->windowTitle(), Caption());

    // Hidden until asked for: the chart has the whole window.
    const auto chartWidthFor = [](int outerWidth) { return int(outerWidth * 0.92); };
    QVERIFY(!Form->ValuesSide().Panel() || Form->ValuesSide().Panel()->isHidden());
    QCOMPARE(Form->Model().View.Geometry.ChartWidth, chartWidthFor(Form->frameGeometry().width()));
    QMenu* info = nullptr;
    for (QMenu* menu : Form->menuBar()->findChildren<QMenu*>())
        if (menu->title() == Shown("&Информация"))
            info = menu;
    QVERIFY(info);
    const QStringList infoItems = Captions(info);
    QCOMPARE(infoItems.mid(infoItems.indexOf(Shown("Значения линий"))),
        (QStringList{Shown("Значения линий"), Shown("&Ближайшие точки")}));
    QCOMPARE(ItemOf(info, Shown("Значения линий"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

    QVERIFY(Activate(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(Form->ValuesSide().Panel());
    QTRY_VERIFY_WITH_TIMEOUT(Form->ValuesSide().Panel()->isVisible(), StepLimitMs);
    TValuesPanel& panel = *Form->ValuesSide().Panel();
    QVERIFY(Form->ValuesSide().MenuItem()->isChecked());
    // The chart is laid out for the room the panel leaves it, and stays inside the surface.
    // At first, with no width of the user's, the panel leaves the chart two thirds of the window.
    QTRY_COMPARE_WITH_TIMEOUT(
        panel.width(), std::min(DefaultValuesWidth, Form->frameGeometry().width() / 3), StepLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Form->Model().View.Geometry.ChartWidth,
        chartWidthFor(
            Form->frameGeometry().width() - (Form->width() - Control<TChartSurface>(*Form, "ChartSurface").width())),
        StepLimitMs);
    QVERIFY(Form->Model().View.Geometry.ChartRight < Control<TChartSurface>(*Form, "ChartSurface").width());

    // Off the chart the panel tells the current date.
    const QString startMoment =
        Shown("Момент: %1")
            .arg(ShownDateText(TDateDan{.Year = 2024, .Month = 3, .Day = 1}) + QStringLiteral(" 00:00:00"));
    QTRY_COMPARE_WITH_TIMEOUT(Control<QLabel>(panel, "lbMoment").text(), startMoment, StepLimitMs);
    int visible = 0;
    for (const auto& line : Form->Model().LineList)
        visible += line->Data.Visible ? 1 : 0;
    QCOMPARE(Control<QTableView>(panel, "Table").model()->rowCount(), visible);

    QWindow* window = Form->windowHandle();
    TChartSurface* surface = &Control<TChartSurface>(*Form, "ChartSurface");
    const auto moveTo = [&](QPoint at) { QTest::mouseMove(window, window->mapFromGlobal(surface->mapToGlobal(at))); };
    const TChartGeometry& g = Form->Model().View.Geometry;
    const double birthJD = DateToJD(Form->Model().Person().Birth);
    for (const int x : {g.ChartWidth / 3, g.ChartWidth - 7, 53}) {
        const QPoint at(g.ChartLeft + x, g.ChartMidY + g.Amplitude / 2);
        moveTo(at);
        // The panel and the status bar tell the same moment.
        const auto moment = DateUnderPointer(Form->Model().View, at.x());
        QVERIFY(moment);
        QTRY_COMPARE_WITH_TIMEOUT(
            Control<QLabel>(panel, "lbMoment").text(), Shown("Момент: %1").arg(ValuesMomentText(*moment)), StepLimitMs);
        QCOMPARE(Control<QLabel>(*Form, "PanelDate").text(), PanelDateText(*moment));
        QCOMPARE(Control<QLabel>(*Form, "PanelTime").text(), PanelTimeText(*moment));
        // Whole days from 15.6.1985 14:05:30, counted by the clock.
        const QDateTime born(QDate(1985, 6, 15), QTime(14, 5, 30), Qt::UTC);
        const QDateTime then(
            QDate(moment->Year, moment->Month, moment->Day), QTime(moment->Hour, moment->Min, moment->Sec), Qt::UTC);
        QCOMPARE(Control<QLabel>(panel, "lbDays").text(), DaysLivedText(born.secsTo(then) / 86400));
        QVERIFY(Control<QLabel>(panel, "lbDays").text().contains(u' ', Qt::CaseSensitive));
        // Every visible line's row reads what its wave shows in this pixel column.
        const QList<QStringList> rows = PanelRows(panel);
        QCOMPARE(rows.size(), visible);
        int r = 0;
        for (const auto& line : Form->Model().LineList) {
            if (!line->Data.Visible)
                continue;
            const QStringList& row = rows[r++];
            QCOMPARE(row[0], line->Data.Name);
            const double shown = row[1].chopped(1).toDouble();
            double drawn = WaveAngleAt(line->ShownWave(), x);
            if (drawn - shown > 180)
                drawn -= 360;
            QVERIFY2(std::abs(drawn - shown) < 0.011, qPrintable(line->Data.Name + u' ' + row[1]));
            const int height = row[2].chopped(1).toInt();
            QVERIFY2(std::abs(height * g.Amplitude / 100.0 - (g.ChartMidY - WaveYAt(line->ShownWave(), g, x)))
                    <= g.Amplitude / 100.0 + 1,
                qPrintable(line->Data.Name + u' ' + row[2]));
            // The next point is the first one the list finds after the moment.
            std::vector<KritPointEntry> points;
            const double from = DateToJD(*moment) - birthJD;
            ListKritPoints(line->Data, line->Number, Form->Model().Person(), points, std::nextafter(from, from + 1),
                from + line->Data.Period);
            SortKritPoints(points);
            QVERIFY(!points.empty());
            QCOMPARE(row[4], ShownKindName(points.front().PointName) + u' ' + ValuesMomentText(points.front().Moment));
        }
    }

    // Pointer off the chart again: back to the current date.
    moveTo(QPoint(g.ChartLeft / 2, g.ChartMidY));
    QTRY_COMPARE_WITH_TIMEOUT(Control<QLabel>(panel, "lbMoment").text(), startMoment, StepLimitMs);

    // Ctrl+F4 hides it, and the chart has the whole window again.
    QVERIFY(Activate(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(panel.isHidden(), StepLimitMs);
    QVERIFY(!Form->ValuesSide().MenuItem()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(
        Form->Model().View.Geometry.ChartWidth, chartWidthFor(Form->frameGeometry().width()), StepLimitMs);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::valuesPanelKeptForNextStart()
{
    QVERIFY(Form && Form->ValuesSide().Panel());
    QVERIFY(Activate(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Form->ValuesSide().Panel()->isVisible(), StepLimitMs);
    // The user widens the panel before leaving.
    Form->resizeDocks({Form->ValuesSide().Panel()}, {520}, Qt::Horizontal);
    QTRY_COMPARE_WITH_TIMEOUT(Form->ValuesSide().Panel()->width(), 520, StepLimitMs);
    {
        MessageRecorder no(MsgAnswer::No);
        QTest::keyClick(Form.get(), Qt::Key_F4, Qt::AltModifier);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!Form->isVisible(), StepLimitMs);
    Form.reset();
    const QByteArray store = Dir->Read(QStringLiteral("store"));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("ValuesShow")), QStringLiteral("1"));
    QCOMPARE(FileValue(store, QString(), QStringLiteral("ValuesWidth")), QStringLiteral("520"));

    Form = std::make_unique<TMainWindow>(Dir->Path(), StorePath);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QVERIFY(Form->ValuesSide().Panel());
    QTRY_VERIFY_WITH_TIMEOUT(Form->ValuesSide().Panel()->isVisible(), StepLimitMs);
    QVERIFY(Form->ValuesSide().MenuItem()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(Form->ValuesSide().Panel()->width(), 520, StepLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Form->Model().View.Geometry.ChartWidth,
        int((Form->frameGeometry().width() - (Form->width() - Control<TChartSurface>(*Form, "ChartSurface").width()))
            * 0.92),
        StepLimitMs);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::cleanupTestCase()
{
    Form.reset();
    Messages.reset();
    Dir.reset();
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
