// The main tasks done with the keyboard alone (a person entered, moves, the values panel, a year's list, a note, the
// list's export, the book, a comparison, quitting): every step is a key pressed where the focus stands, as a user
// without a mouse works.
#include "Calendar.h"
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "DateLabelsDialog.h"
#include "DialogTestKit.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "LineEditor.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "NoteEditor.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "PlanetsDialog.h"
#include "TempWorkDir.h"
#include "TwoLineChart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
// Long enough for a loaded machine to show a dialog; a road that hangs fails instead of waiting for ever.
constexpr int ModalWaitMs = 10000;

// The window a dialog was opened from, active again once the dialog closed: a window manager gives it back the
// focus, the offscreen platform of the tests does not.
QWidget* Owner = nullptr;

// Where the keys go.
QWidget* Focus()
{
    // An open menu takes every key, as it grabs the keyboard.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (!QApplication::activeWindow() && Owner)
        ShowActive(*Owner);
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Focus(), Qt::Key(key), modifiers);
}

// Types key by key where the focus stands; QTest::keyClicks passes Latin-1 only.
void Type(const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Alt with a letter of a caption's mnemonic, Cyrillic ones included.
void Mnemonic(QChar letter)
{
    QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
}

// Replaces a field's text as a user does: everything selected, then typed over.
void Retype(const QString& text)
{
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

// Tab until the focus stands on the named control; false when a round of the window's chain never reaches it.
bool TabTo(const QString& name)
{
    for (int i = 0; i < 60; ++i) {
        if (Focus() && Focus()->objectName() == name)
            return true;
        Press(Qt::Key_Tab);
    }
    return false;
}

// What the keys do in a modal dialog: the dialog with this title is awaited while `open` runs (it only returns once
// the dialog closed), then `act` types into it. False when the dialog never came or stayed open.
bool InModal(const QString& title, const std::function<void()>& open, const std::function<void()>& act)
{
    bool came = false;
    bool forced = false;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!came && modal && modal->windowTitle() == title && QApplication::activeWindow() == modal) {
            came = true;
            act();
        } else if (clock.elapsed() > ModalWaitMs && modal) {
            forced = true;
            modal->close();  // the road is lost; the test fails below rather than hangs
        }
    });
    poll.start(10);
    Owner = Focus() ? Focus()->window() : nullptr;
    open();
    poll.stop();
    if (!came || forced)
        qWarning("\"%s\" %s", qPrintable(title), came ? "stayed open" : "never opened");
    return came && !forced && !QApplication::activeModalWidget();
}

QString Value(const QByteArray& file, const QString& section, const QString& key)
{
    bool inSection = section.isEmpty();
    for (const QString& line : QString::fromUtf8(file).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.startsWith(u'['))
            inSection = line.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
        else if (inSection && line.startsWith(key + u'=', Qt::CaseInsensitive))
            return line.mid(key.size() + 1);
    }
    return {};
}
}  // namespace

class TestKeyboardRoad : public QObject {
    Q_OBJECT
private slots:
    void mainTasksByKeysAlone();
    void tabReachesEveryControl();
};

void TestKeyboardRoad::mainTasksByKeysAlone()
{
    TempWorkDir dir;
    TwoLineChart(dir);
    dir.Write(QStringLiteral("persons.ini"),
        "[Person1]\r\nName=Борис\r\nYear=1975\r\nMonth=7\r\nDay=20\r\nHour=10\r\nMin=0\r\nSec=0\r\nPol=0\r\n");
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    MessageRecorder messages;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.StartPersonBook({});
    QVERIFY(ShowActive(form));

    // F10 opens the first menu, its items go by the arrows, Escape closes it again.
    Press(Qt::Key_F10);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(QApplication::activePopupWidget()->actions().first()->text(), QStringLiteral("&Начальные данные"));
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());

    // A person, typed into the initial data dialog (F2) field by field, and kept in the book (Alt+К).
    QVERIFY(InModal(
        QStringLiteral("Ввод начальных данных"), [] { Press(Qt::Key_F2); },
        [] {
            Retype(QStringLiteral("Анна"));
            for (const char* field : {"1980", "3", "5", "7", "8", "9"}) {
                Press(Qt::Key_Tab);
                Retype(QString::fromLatin1(field));
            }
            Press(Qt::Key_Tab);  // the sex: a man, as it stands
            for (const char* field : {"2001", "1", "10"}) {
                Press(Qt::Key_Tab);
                Retype(QString::fromLatin1(field));
            }
            Mnemonic(u'к');  // «Записать в &картотеку»
            // The letter presses the box as a click does, and lets it go a moment later.
            (void)QTest::qWaitFor([] {
                auto* box = qobject_cast<QAbstractButton*>(Focus());
                return box && box->isChecked();
            });
            Press(Qt::Key_Return);
        }));
    QCOMPARE(form.Model().Person().Name, QStringLiteral("Анна  5.3.1980  7:8:9"));
    QCOMPARE(form.Model().View.CurrentDate.Day, uint16_t(10));
    QVERIFY(dir.Read(QStringLiteral("persons.ini")).contains("Name=Анна"));

    // Moving in time: a day, a chart width, and on to the next critical point, which the status bar names.
    const double start = DateToJD(form.Model().View.CurrentDate);
    Press(Qt::Key_Right);
    QCOMPARE(DateToJD(form.Model().View.CurrentDate), start + 1);
    Press(Qt::Key_PageDown);
    const double widthOn = DateToJD(form.Model().View.CurrentDate);
    QVERIFY(widthOn > start + 1);
    Press(Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(DateToJD(form.Model().View.CurrentDate) >= widthOn);
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("PanelContext"))
                ->text()
                .startsWith(QStringLiteral("Следующая точка: ")));

    // The values panel (Ctrl+F4) is tabbed into and read with the arrows; Tab leads back to the chart, which moves on.
    Press(Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(TabTo(QStringLiteral("Table")));
    auto* table = qobject_cast<QTableView*>(Focus());
    QCOMPARE(table->model()->rowCount(), 2);
    Press(Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 1);
    QVERIFY(TabTo(QStringLiteral("ChartSurface")));
    const double back = DateToJD(form.Model().View.CurrentDate);
    Press(Qt::Key_Left);
    QCOMPARE(DateToJD(form.Model().View.CurrentDate), back - 1);

    // The list of a year: Ctrl+F2 opens the list window, its interval button is tabbed to and pressed.
    Press(Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(form.CritPointsWindow());
    TCritPointsWindow& list = *form.CritPointsWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &list);
    QVERIFY(TabTo(QStringLiteral("SpeedButton2")));
    QVERIFY(InModal(
        QStringLiteral("Просмотр критических точек"), [] { Press(Qt::Key_Space); },
        [] {
            for (const char* field : {"2001", "1", "1", "2002", "1", "1"}) {
                Retype(QString::fromLatin1(field));
                Press(Qt::Key_Tab);
            }
            Press(Qt::Key_Return);
        }));
    const QStringList rows = list.ListText().split(u'\n', Qt::SkipEmptyParts);
    // Two lines of 10 and 20 days: their quarter turns every 2.5 and 5 days, meeting every 5, in 365 days.
    QVERIFY2(rows.size() > 200, qPrintable(QString::number(rows.size())));
    QVERIFY(rows.first().startsWith(QStringLiteral("01.01.2001"))
        || rows.first().startsWith(QStringLiteral("02.01.2001"))
        || rows.first().startsWith(QStringLiteral("03.01.2001")));
    QVERIFY(rows.last().contains(QStringLiteral(".2001  ")));

    // A note for a point of the list: the first start of a cycle it shows, through the note editor (Ctrl+F3, which
    // the list window passes to the main window's menu).
    const auto cycleStart = std::find_if(
        rows.begin(), rows.end(), [](const QString& row) { return row.contains(QStringLiteral(" начало")); });
    QVERIFY(cycleStart != rows.end());
    const QString line = cycleStart->split(QStringLiteral("  "), Qt::SkipEmptyParts).at(2).section(u' ', 0, 0);
    QVERIFY(InModal(
        QStringLiteral("Информация по точкам"), [] { Press(Qt::Key_F3, Qt::ControlModifier); },
        [&line] {
            Retype(line);
            Press(Qt::Key_Tab);  // the kind: «начало», the first, as it stands
            Press(Qt::Key_Tab);
            Type(QStringLiteral("Новое начало"));
            Press(Qt::Key_Tab);
            Press(Qt::Key_Space);  // «Записать»
            Press(Qt::Key_Tab);
            Press(Qt::Key_Space);  // «OK»
        }));
    const int number = form.Model().LineList.front()->Data.Name == line ? form.Model().LineList.front()->Number
                                                                        : form.Model().LineList.back()->Number;
    QVERIFY(dir.Read(QStringLiteral("infoPoint.lnk"))
                .contains(QStringLiteral("%1=1\r\nНовое начало").arg(number * 10).toUtf8()));

    // The list exported: the export button tabbed to, the file typed into the file dialog.
    QCOMPARE(Focus()->window(), &list);
    QVERIFY(TabTo(QStringLiteral("sbExport")));
    const QString csv = dir.FilePath(QStringLiteral("year.csv"));
    QVERIFY(InModal(
        QStringLiteral("Экспорт списка критических точек"), [] { Press(Qt::Key_Space); },
        [&csv] {
            Retype(csv);
            Press(Qt::Key_Return);
        }));
    const QStringList exported =
        QString::fromUtf8(dir.Read(QStringLiteral("year.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(exported.size(), rows.size() + 1);  // the header, then a row for each entry

    // The book (Ctrl+K): Борис found by typing, the arrow picks him in the list, Enter opens him.
    QVERIFY(InModal(
        QStringLiteral("Картотека"), [] { Press(Qt::Key_K, Qt::ControlModifier); },
        [] {
            Type(QStringLiteral("Бор"));
            Press(Qt::Key_Down);
            Press(Qt::Key_Return);
        }));
    QCOMPARE(form.Model().Person().Name.section(u' ', 0, 0), QStringLiteral("Борис"));

    // Two persons of the book compared (Ctrl+R): Анна found by her name and checked with Space beside Борис.
    QVERIFY(InModal(
        QStringLiteral("Сравнение"), [] { Press(Qt::Key_R, Qt::ControlModifier); },
        [] {
            Type(QStringLiteral("Ан"));
            Press(Qt::Key_Tab);
            Press(Qt::Key_Space);
            Mnemonic(u'п');  // «&Показать»
        }));
    QCOMPARE(form.Model().Persons.size(), size_t(2));
    QCOMPARE(form.Model().Persons[1].Name.section(u' ', 0, 0), QStringLiteral("Анна"));
    QVERIFY(
        !Value(dir.Read(QStringLiteral("persons.ini")), QStringLiteral("Book"), QStringLiteral("Compared")).isEmpty());

    // Quit with Alt+F4, the main window's own key even while its list window is the active one; the settings saved
    // when asked.
    MessageRecorder yes(MsgAnswer::Yes);
    Press(Qt::Key_F4, Qt::AltModifier);
    QTRY_VERIFY(!form.isVisible());
    for (const auto& asked : yes.Messages)
        QCOMPARE(asked.Text, QStringLiteral("В программе произведены изменения. Вы желаете их сохранить?"));
    QCOMPARE(Value(dir.Read(QStringLiteral("store")), QString(), QStringLiteral("KritPointShow")), QStringLiteral("1"));
    QStringList said;
    for (const auto& message : messages.Messages)
        said << message.Text;
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
}

// A control as the lists below name it: its object name, class and, for a button, its caption.
QString StopName(const QWidget* control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return QStringLiteral("%1 (%2)%3")
        .arg(control->objectName(), control->metaObject()->className(), button ? u' ' + button->text() : QString());
}

// The controls of a shown window that Tab should stop at: those that take the focus by Tab, but of a group of
// radio buttons or other exclusive buttons only the chosen one (the arrows go on from there), and not the edit field
// inside a combo box.
QStringList TabStops(const QWidget& window)
{
    QStringList stops;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || !(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(&window)
            || !control->isEnabled() || control->focusProxy() || qobject_cast<QComboBox*>(control->parentWidget()))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->isChecked()
            && ((qobject_cast<QRadioButton*>(button) && button->autoExclusive())
                || (button->group() && button->group()->exclusive())))
            continue;
        stops << StopName(control);
    }
    stops.sort();
    return stops;
}

// The controls Tab stops at, from the window's first focus round its chain and back to where it began.
QStringList TabRound(QWidget& window)
{
    QStringList visited;
    QWidget* first = Focus();
    for (int i = 0; i < 200 && Focus(); ++i) {
        QWidget* at = Focus();
        const QString stop = StopName(at);
        if (at->window() != &window || (i > 0 && at == first))
            break;
        if (!visited.contains(stop))
            visited << stop;
        Press(Qt::Key_Tab);
    }
    visited.sort();
    return visited;
}

void TestKeyboardRoad::tabReachesEveryControl()
{
    // Round every window's Tab chain: each control is reached and none holds the focus for itself.
    TempWorkDir dir;
    TwoLineChart(dir);
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    MessageRecorder messages;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.StartPersonBook({});
    QVERIFY(ShowActive(form));
    form.mnValuesClick(true);
    form.mnListKritPointClick();
    TPersonCard card(&form);
    const std::vector<std::pair<const char*, QWidget*>> windows{
        {"main", &form},
        {"initial data", &form.StartDanDialog()},
        {"date labels", &form.DataViewDialog()},
        {"note editor", &form.SaveInfoPointDialog()},
        {"line editor", &form.AddLineDialog()},
        {"planets", &form.SetPaintPlanetDialog()},
        {"interval", &form.ViewKritPointDialog()},
        {"person book", &form.PersonBook().Dialog()},
        {"person card", &card},
        {"comparison", &form.Comparison().Dialog()},
        {"chart export", &form.ChartExport().Dialog()},
        {"list", form.CritPointsWindow()},
    };
    for (const auto& [title, window] : windows) {
        QVERIFY2(ShowActive(*window), title);
        // The dock's own close button is the window system's, reached by its menu instead.
        QStringList stops = TabStops(*window);
        stops.removeAll(StopName(form.findChild<QWidget*>(QStringLiteral("qt_dockwidget_closebutton"))));
        QStringList reached = TabRound(*window);
        reached.removeAll(StopName(form.findChild<QWidget*>(QStringLiteral("qt_dockwidget_closebutton"))));
        // A group of radio buttons none of which is chosen yet gives Tab one of them more.
        QStringList missed;
        for (const QString& stop : stops)
            if (!reached.contains(stop))
                missed << stop;
        QVERIFY2(missed.isEmpty(),
            qPrintable(QStringLiteral("%1: Tab never reaches %2").arg(QString::fromUtf8(title), missed.join(u','))));
        if (window != &form)
            window->hide();
    }
}

QTEST_MAIN(TestKeyboardRoad)
#include "tst_keyboardroad.moc"
