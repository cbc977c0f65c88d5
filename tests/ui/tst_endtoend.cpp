// One user's road through the program, driven through its windows and keys on a copy of the delivered data:
// initial data, the critical points list, notes, a line added, edited, hidden and deleted, date labels,
// printing, the scale, closing with saving, and a second start that finds everything again.
#include "AddLine.h"
#include "DataView.h"
#include "Dialdan.h"
#include "ExportChart.h"
#include "Grafun15.h"
#include "KritPoint.h"
#include "Markers.h"
#include "MessageRecorder.h"
#include "RadioGroup.h"
#include "SaveInfoPoint.h"
#include "TempWorkDir.h"
#include "ViewKritPoint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
constexpr int StepLimitMs = 10000;

const QString Person = QStringLiteral("Ксения Орлова");
const QString Caption = QStringLiteral("Ксантира - Ксения Орлова  15.6.1985  14:05:30");
const QString NewLine = QStringLiteral("Комета Хейли");
const QString EditedLine = QStringLiteral("Комета Галлея");
const QString NoteFirst = QStringLiteral("Удачный день для начинаний");
const QString NoteSecond = QStringLiteral("Проверить договор");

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

// Brings the window to the front as a click on it would; its shortcuts work only then.
bool Activate(QWidget* window)
{
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, StepLimitMs);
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
QList<TMarkerWidget*> MarkersNamed(const TForm1& form, const QString& name)
{
    QList<TMarkerWidget*> found;
    for (TMarkerWidget* marker : form.ChartSurface->findChildren<TMarkerWidget*>())
        if (marker->toolTip() == name)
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

// "15.03.2024  07:08:09  Солнце макс.  "
const QRegularExpression EntryLine(QStringLiteral("^(\\d\\d\\.\\d\\d\\.\\d+  \\d\\d:\\d\\d:\\d\\d)  (.+) (\\S+)  $"));

QString EntryText(const QString& line, const QString& name, const QString& point)
{
    const auto match = EntryLine.match(line);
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
    void chartAndListExported();
    void scaleSavedOnClose();
    void secondStartFindsEverything();
    void cleanupTestCase();

private:
    // Fills the interval dialog with one year and, when asked, the notes, and confirms it.
    void BuildList(bool withNotes);
    QString Unexpected() const;

    std::unique_ptr<TempWorkDir> Dir;
    QString StorePath;
    std::unique_ptr<TForm1> Form;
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
    Dir = std::make_unique<TempWorkDir>();
    Dir->CopyDeliveredData();
    StorePath = Dir->FilePath(QStringLiteral("store"));
    Dir->Write(QStringLiteral("store"), "FormLeft=40\nFormTop=30\nFormWidth=1000\nFormHeight=640\nKritPointShow=0\n");
    Messages = std::make_unique<MessageRecorder>();
    Form = std::make_unique<TForm1>(Dir->Path(), StorePath);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QCOMPARE(Form->windowTitle(), QStringLiteral("Ксантира"));
}

void TestEndToEnd::initialDataSetsCaption()
{
    QVERIFY(Activate(Form.get()));
    TStartDanDlg& d = Form->StartDanDialog();
    ModalStep step(QStringLiteral("Ввод начальных данных"), [&d](QWidget*) {
        Retype(d.edFIO, Person);
        Retype(d.Day, QStringLiteral("15"));
        Retype(d.Moon, QStringLiteral("6"));
        Retype(d.Year, QStringLiteral("1985"));
        Retype(d.Hour, QStringLiteral("14"));
        Retype(d.Min, QStringLiteral("05"));
        Retype(d.Sec, QStringLiteral("30"));
        ClickBox(RadioItem(d.Pol, QStringLiteral("Жен")));
        Retype(d.NewYear, QStringLiteral("2024"));
        Retype(d.NewMoon, QStringLiteral("3"));
        Retype(d.NewDay, QStringLiteral("1"));
        QTest::keyClick(d.NewDay, Qt::Key_Return);
    });
    QTest::keyClick(Form.get(), Qt::Key_F2);
    QVERIFY2(step.Done(), step.Why());
    QCOMPARE(Form->windowTitle(), Caption);
    // The dialog keeps what was typed: the sex chosen shows again next time.
    QVERIFY(RadioItem(d.Pol, QStringLiteral("Жен"))->isChecked());
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::BuildList(bool withNotes)
{
    TfKritPoint& list = *Form->KritPointWindow;
    TfViewKritPoint& d = Form->ViewKritPointDialog();
    ModalStep step(QStringLiteral("Просмотр критических точек"), [&d, withNotes](QWidget*) {
        Retype(d.edYearS, QStringLiteral("2024"));
        Retype(d.edMoonS, QStringLiteral("1"));
        Retype(d.edDayS, QStringLiteral("1"));
        Retype(d.edYearE, QStringLiteral("2025"));
        Retype(d.edMoonE, QStringLiteral("1"));
        Retype(d.edDayE, QStringLiteral("1"));
        if (d.cbInfoPoint->isChecked() != withNotes)
            ClickBox(d.cbInfoPoint);
        QTest::keyClick(d.edDayE, Qt::Key_Return);
    });
    QTest::mouseClick(list.SpeedButton2, Qt::LeftButton);
    QVERIFY2(step.Done(), step.Why());
}

void TestEndToEnd::criticalPointsOfAYear()
{
    QVERIFY(Activate(Form.get()));
    QTest::keyClick(Form.get(), Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(Form->KritPointWindow);
    TfKritPoint& list = *Form->KritPointWindow;
    QTRY_VERIFY_WITH_TIMEOUT(list.isVisible(), StepLimitMs);
    QCOMPARE(list.windowTitle(), QStringLiteral("Критические точки"));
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
        const auto match = EntryLine.match(lines[i]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
        QCOMPARE(lines[i + 1], QString());
        const QDateTime at = QDateTime::fromString(match.captured(1), QStringLiteral("dd.MM.yyyy  HH:mm:ss"));
        QVERIFY2(at.isValid() && at.date().year() == 2024, qPrintable(lines[i]));
        QVERIFY2(!previous.isValid() || previous <= at, qPrintable(lines[i]));
        previous = at;
        sunMaxima += !EntryText(lines[i], QStringLiteral("Солнце"), QStringLiteral("макс.")).isEmpty();
    }
    // The Sun's period is a year: one maximum in it, two when both ends catch one.
    QVERIFY2(sunMaxima == 1 || sunMaxima == 2, qPrintable(QString::number(sunMaxima)));
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::noteShowsUnderItsEntries()
{
    QVERIFY(Form->KritPointWindow);
    QVERIFY(Activate(Form.get()));
    TfSaveInfoPoint& d = Form->SaveInfoPointDialog();
    ModalStep step(QStringLiteral("Информация по точкам"), [&d](QWidget*) {
        Retype(d.ComboBox1->lineEdit(), QStringLiteral("Солнце"));
        ClickBox(RadioItem(d.rgTypePoint, QStringLiteral("макс.")));
        QTest::mouseClick(d.Memo1->viewport(), Qt::LeftButton);
        TypeText(d.Memo1, NoteFirst);
        QTest::keyClick(d.Memo1, Qt::Key_Return);
        TypeText(d.Memo1, NoteSecond);
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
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
    const QStringList lines = Form->KritPointWindow->ListText().split(u'\n');
    int noted = 0;
    for (int i = 0; i + 1 < lines.size();) {
        QVERIFY2(EntryLine.match(lines[i]).hasMatch(), qPrintable(lines[i]));
        if (!EntryText(lines[i], QStringLiteral("Солнце"), QStringLiteral("макс.")).isEmpty()) {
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
    TfAddLine& editor = Form->AddLineDialog();
    {
        ModalStep step(QStringLiteral("Новая линия"), [&editor](QWidget*) {
            Retype(editor.edName, NewLine);
            // A decimal comma is what a Russian keyboard gives; the editor takes it.
            Retype(editor.edPeriod, QStringLiteral("27,5"));
            ClickBox(editor.cb1_16);
            QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
        });
        QTest::keyClick(Form.get(), Qt::Key_F8);
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(Captions(Form->mnParameterLine).size(), 20);
    QCOMPARE(Captions(Form->mnParameterLine).last(), NewLine);
    QCOMPARE(Captions(Form->mnDeleteLine).last(), NewLine);
    // After the nineteen delivered lines the new one is line 19.
    QByteArray ini = Dir->Read(QStringLiteral("kelvora.ini"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Name")), NewLine);
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Period")), QStringLiteral("27.5"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("flDopLine_16")), QStringLiteral("1"));
    QCOMPARE(MarkersNamed(*Form, NewLine).size(), 2);

    {
        ModalStep step(QStringLiteral("Изменение параметров - ") + NewLine, [&editor](QWidget*) {
            QCOMPARE(editor.edPeriod->text(), QStringLiteral("27.5"));
            Retype(editor.edName, EditedLine);
            Retype(editor.edPeriod, QStringLiteral("75.3"));
            QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
        });
        QAction* item = ItemOf(Form->mnParameterLine, NewLine);
        QVERIFY(item);
        item->trigger();
        QVERIFY2(step.Done(), step.Why());
    }
    QCOMPARE(Captions(Form->mnParameterLine).last(), EditedLine);
    QCOMPARE(Captions(Form->mnDeleteLine).last(), EditedLine);
    ini = Dir->Read(QStringLiteral("kelvora.ini"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Name")), EditedLine);
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Period")), QStringLiteral("75.3"));
    QCOMPARE(FileValue(ini, QStringLiteral("Line_19"), QStringLiteral("Visible")), QStringLiteral("1"));

    // The marker's own menu, as a right click on it opens it.
    const QList<TMarkerWidget*> markers = MarkersNamed(*Form, EditedLine);
    QCOMPARE(markers.size(), 2);
    for (TMarkerWidget* marker : markers)
        QVERIFY(marker->isVisible());
    TMarkerWidget* left = markers.first()->x() < markers.last()->x() ? markers.first() : markers.last();
    const QPoint inside(left->width() / 2, left->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, left->mapToGlobal(inside));
    QApplication::sendEvent(left, &rightClick);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(Captions(menu), (QStringList{QStringLiteral("Параметры линии"), QStringLiteral("Сделать невидимой")}));
    QAction* hide = ItemOf(menu, QStringLiteral("Сделать невидимой"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(hide).center());
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), StepLimitMs);
    for (TMarkerWidget* marker : markers)
        QVERIFY(!marker->isVisible());

    {
        MessageRecorder yes(MsgAnswer::Yes);
        QAction* item = ItemOf(Form->mnDeleteLine, EditedLine);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(yes.Messages.size(), 1);
        QCOMPARE(yes.Messages.first().Text,
            QStringLiteral("После удаления график для объекта %1 станет недоступен! Вы действительно хотите его "
                           "удалить?")
                .arg(EditedLine));
    }
    QVERIFY(!Captions(Form->mnParameterLine).contains(EditedLine));
    QVERIFY(!Captions(Form->mnDeleteLine).contains(EditedLine));
    QCOMPARE(Captions(Form->mnDeleteLine).size(), 19);
    QVERIFY(!HasSection(Dir->Read(QStringLiteral("kelvora.ini")), QStringLiteral("Line_19")));
    QVERIFY(MarkersNamed(*Form, EditedLine).isEmpty());
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::dateLabelsOn()
{
    QVERIFY(Activate(Form.get()));
    QVERIFY(Form->DateLabels.Items().empty());
    TfDataView& d = Form->DataViewDialog();
    ModalStep step(QStringLiteral("Дата события"), [&d](QWidget*) {
        ClickBox(d.cbData);
        ClickBox(d.cbNameObject);
        ClickBox(d.cbNameData);
        Retype(d.edFontSize, QStringLiteral("9"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QTest::keyClick(Form.get(), Qt::Key_F7);
    QVERIFY2(step.Done(), step.Why());
    // "Солнце- 12.3.2024": the line's name, then the date.
    static const QRegularExpression label(QStringLiteral("^(.+)- \\d{1,2}\\.\\d{1,2}\\.\\d+$"));
    const auto& labels = Form->DateLabels.Items();
    QVERIFY(!labels.empty());
    for (const TLabelItem& item : labels) {
        const auto match = label.match(item.Text);
        QVERIFY2(match.hasMatch(), qPrintable(item.Text));
        QCOMPARE(match.captured(1), item.Hint);
    }
    QCOMPARE(Form->DateLabels.Font().pointSize(), 9);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::chartAndListPrint()
{
    QVERIFY(Form->KritPointWindow);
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
    TfKritPoint& list = *Form->KritPointWindow;
    QVERIFY(Activate(&list));
    Retype(list.edFontSize, QStringLiteral("11"));
    QTest::keyClick(list.edFontSize, Qt::Key_Return);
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
    QTest::mouseClick(list.sbPrint, Qt::LeftButton);
    list.AskPrinter = nullptr;
    QCOMPARE(asked, 1);
    QVERIFY2(expected > 1, "every line fits the page width, and the list takes several pages");
    const QByteArray printed = Dir->Read(QStringLiteral("list.pdf"));
    QVERIFY(printed.startsWith("%PDF"));
    QCOMPARE(PdfPages(printed), expected);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

// Ctrl+E writes the chart at a size of the user's; the list window's button writes its list as a calendar.
void TestEndToEnd::chartAndListExported()
{
    QVERIFY(Activate(Form.get()));
    const QString picture = Dir->FilePath(QStringLiteral("chart.png"));
    ModalStep step(QStringLiteral("Экспорт графика"), [&](QWidget* dialog) {
        auto* exporter = static_cast<TfExportChart*>(dialog);
        Retype(exporter->edFileName, picture);
        ClickBox(exporter->rbOwnSize);
        Retype(exporter->edWidth, QStringLiteral("1000"));
        Retype(exporter->edHeight, QStringLiteral("400"));
        QTest::mouseClick(exporter->btnOk, Qt::LeftButton);
    });
    QTest::keyClick(Form.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(step.Done(), step.Why());
    QCOMPARE(QImage(picture).size(), QSize(1000, 400));

    TfKritPoint& list = *Form->KritPointWindow;
    QVERIFY(Activate(&list));
    list.AskExportFile = [this] { return Dir->FilePath(QStringLiteral("list.ics")); };
    QTest::mouseClick(list.sbExport, Qt::LeftButton);
    list.AskExportFile = nullptr;
    const QByteArray calendar = Dir->Read(QStringLiteral("list.ics"));
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n"));
    const qsizetype entries = list.ListText().split(u'\n').filter(EntryLine).size();
    QVERIFY(entries > 100);
    QCOMPARE(calendar.count("BEGIN:VEVENT\r\n"), entries);
    QVERIFY2(Messages->Messages.isEmpty(), qPrintable(Unexpected()));
}

void TestEndToEnd::scaleSavedOnClose()
{
    QVERIFY(Form->KritPointWindow);
    QVERIFY(Activate(Form.get()));
    ModalStep step(QStringLiteral("Изменение масштаба"), [](QWidget* dialog) {
        auto* input = dialog->findChild<QLineEdit*>();
        QCOMPARE(input->text(), QStringLiteral("50"));
        Retype(input, QStringLiteral("80"));
        QTest::keyClick(input, Qt::Key_Return);
    });
    QTest::keyClick(Form.get(), Qt::Key_F3);
    QVERIFY2(step.Done(), step.Why());

    // The user moves both windows aside before leaving.
    Form->move(60, 50);
    Form->KritPointWindow->move(620, 90);
    QTRY_COMPARE_WITH_TIMEOUT(Form->frameGeometry().topLeft(), QPoint(60, 50), StepLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Form->KritPointWindow->frameGeometry().topLeft(), QPoint(620, 90), StepLimitMs);
    MainPlace = Form->frameGeometry();
    ListPlace = Form->KritPointWindow->frameGeometry();

    QVERIFY(Activate(Form.get()));
    {
        MessageRecorder yes(MsgAnswer::Yes);
        QTest::keyClick(Form.get(), Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(yes.Messages.size(), 1);
        QCOMPARE(
            yes.Messages.first().Text, QStringLiteral("В программе произведены изменения. Вы желаете их сохранить?"));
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
    Form = std::make_unique<TForm1>(Dir->Path(), StorePath);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QCOMPARE(Form->windowTitle(), QStringLiteral("Ксантира"));
    QTRY_COMPARE_WITH_TIMEOUT(Form->frameGeometry(), MainPlace, StepLimitMs);
    // The list window was open at the end: it opens again where it stood, with its font size.
    QVERIFY(Form->KritPointWindow);
    QTRY_VERIFY_WITH_TIMEOUT(Form->KritPointWindow->isVisible(), StepLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Form->KritPointWindow->frameGeometry().topLeft(), ListPlace.topLeft(), StepLimitMs);
    // Its size comes back as it was, not grown by its frame.
    QCOMPARE(Form->KritPointWindow->frameGeometry().size(), ListPlace.size());
    QCOMPARE(Form->KritPointWindow->edFontSize->text(), QStringLiteral("11"));
    // The deleted line stays deleted.
    QCOMPARE(Captions(Form->mnDeleteLine).size(), 19);
    QVERIFY(!Captions(Form->mnDeleteLine).contains(EditedLine));

    QVERIFY(Activate(Form.get()));
    {
        QString shown;
        ModalStep step(QStringLiteral("Изменение масштаба"), [&shown](QWidget* dialog) {
            shown = dialog->findChild<QLineEdit*>()->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::keyClick(Form.get(), Qt::Key_F3);
        QVERIFY2(step.Done(), step.Why());
        QCOMPARE(shown, QStringLiteral("80"));
    }
    {
        TfDataView& d = Form->DataViewDialog();
        bool on = false;
        QString size;
        ModalStep step(QStringLiteral("Дата события"), [&](QWidget*) {
            on = d.cbData->isChecked();
            size = d.edFontSize->text();
            d.BitBtn2->click();
        });
        QVERIFY(Activate(Form.get()));
        QTest::keyClick(Form.get(), Qt::Key_F7);
        QVERIFY2(step.Done(), step.Why());
        QVERIFY(on);
        QCOMPARE(size, QStringLiteral("9"));
    }
    {
        TfSaveInfoPoint& d = Form->SaveInfoPointDialog();
        QString note;
        ModalStep step(QStringLiteral("Информация по точкам"), [&](QWidget*) {
            Retype(d.ComboBox1->lineEdit(), QStringLiteral("Солнце"));
            ClickBox(RadioItem(d.rgTypePoint, QStringLiteral("макс.")));
            note = d.Memo1->toPlainText();
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        });
        QVERIFY(Activate(Form.get()));
        QTest::keyClick(Form.get(), Qt::Key_F3, Qt::ControlModifier);
        QVERIFY2(step.Done(), step.Why());
        QCOMPARE(note, NoteFirst + u'\n' + NoteSecond);
    }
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
