/*
 * Opens windows and dialogs of the program in English and then in Russian and checks the texts a
 * user can read there. Program builds the main window on prepared data; the tables Windows(),
 * ModalWindows() and Tellings() map a row's key to the call that opens a window or raises a
 * message. TextWalk goes down the opened window and gathers its texts, title first, and the tests
 * look up their expected words in that list. A dialog with a loop of its own is read from inside
 * that loop by WhenModal(). The language must be set before a Program is made.
 */
#include "ChartModel.h"
#include "KritPoints.h"
#include "LineCommands.h"
#include "LineEditor.h"
#include "LineValues.h"
#include "ListExportCommand.h"
#include "MainWindow.h"
#include "NavigationBar.h"
#include "NoteEditor.h"
#include "ObjectsDialog.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "PlanetsDialog.h"
#include "ShownLanguage.h"
#include "ShownText.h"
#include "TimeMoves.h"
#include "ValuesPanel.h"
#include "ValuesSide.h"

#include "ControlKit.h"
#include "LanguageKit.h"
#include "MenuKit.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <map>
#include <memory>

namespace SecondHalf {

// An added object beside the delivered lines, so that the added objects dialog has a box; its name is the user's.
const QByteArray AddedObject = "\r\n[Line_19]\r\nName=Комета\r\nBitMapName=default.bmp\r\nPeriod=100\r\nColor=255\r\n";
// The person is numbered 1 here, the same number "delete person" starts the book with, and the
// name is Latin, so it never counts as leftover Russian.
const QByteArray OnePerson = "[Person1]\r\nName=Anna Smith\r\nYear=1985\r\nMonth=6\r\nDay=15\r\nHour=14\r\nMin=05\r\n"
                             "Sec=30\r\nPol=1\r\n";

// The main window on the delivered lines and an added object, with its person book, values panel and navigation bar.
struct Program {
    TempWorkDir Dir;
    std::unique_ptr<TMainWindow> Form;
    Program()
    {
        Dir.CopyDeliveredData();
        // Appended, so the delivered sections stay. AddedObject begins with a line break, which
        // keeps its section header on a line of its own even if the file does not end with one.
        QFile ini(Dir.FilePath(QStringLiteral("kelvora.ini")));
        if (ini.open(QIODevice::Append))
            ini.write(AddedObject);
        // Closing writes out what is still buffered; the main window made below could otherwise
        // read the file without the new section.
        ini.close();
        Dir.Write(QStringLiteral("persons.ini"), OnePerson);
        Form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        Form->StartPersonBook(PersonOption({QStringLiteral("kelvora")}));
        Form->ValuesSide().SetShown(true);
        Form->findChild<TNavigationBar*>()->SetShown(true);
    }
};

// Shown here but made and translated by other units (the dialog kit, the comparison, export and coincidence
// commands, core's words); their own tests check their English.
QStringList ShownElsewhere(const TMainWindow& form)
{
    // RussianLeft excuses a text only when the whole of it equals one of these, so the & marks and
    // the closing … must be as shown. A longer text that merely contains one of them gets no
    // excuse from this list.
    QStringList words{QStringLiteral("Отмена"), QStringLiteral("&Справка"), QStringLiteral("&Сравнение…"),
        QStringLiteral("Несколько человек из картотеки на одном графике"), QStringLiteral("&Один человек"),
        QStringLiteral("Вернуться к графику одного человека"), QStringLiteral("&Экспорт графика…"),
        QStringLiteral("Запись графика в файл PNG, SVG или PDF"), QStringLiteral("О&тмечать совпадения"),
        QStringLiteral("Отмечать на графике совпадения критических точек нескольких линий")};
    // The language menu names each language in its own words, whichever is shown.
    words << QStringLiteral("Язык / Language") << QStringLiteral("Русский");
    for (const QString& name : PointTypeNames())
        words << name;
    words << ValuesColumnNames();
    const TChartModel& model = form.Model();
    // The values are worked out again from the model as it stands now, so the lines equal those on
    // the panel only while the person and the current date have not moved since the window was
    // read.
    const TValuesTable values = ComputeLineValues(model, model.Person(), model.View.CurrentDate);
    words << ValuesMomentLine(values.Moment) << DaysLivedText(values.DaysLived);
    return words;
}

// Every text a user reads on the window: titles, captions, hints, placeholders and column headings of its
// controls, and of every menu reached from its menu bar and its pop-up menu, each menu's items made as on opening.
class TextWalk {
public:
    // Kept in the order of reading. Once Window() has run, the title is the first entry, and the
    // tests compare Texts.first() with the title they expect.
    QStringList Texts;
    QStringList MnemonicClashes;

    void Window(QWidget* window)
    {
        // Put in without Add(), which drops empty strings: a window without a title still has to
        // fill the first place, or the tests would take some caption for the title.
        Texts << window->windowTitle();
        Widget(window);
        Mnemonics(QStringLiteral("window"), Captions);
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            QStringList titles;
            // Widget() does not go into menus, so those of the menu bar are read here through
            // their actions, and Action() goes on into the items below. The titles count as a
            // scope of their own, apart from the letters of the controls.
            for (QAction* item : main->menuBar()->actions()) {
                Action(item);
                titles << item->text();
            }
            Mnemonics(QStringLiteral("menu bar"), titles);
            if (auto* popup = main->findChild<QMenu*>(QStringLiteral("PopupMenu1")))
                Menu(*popup);
        }
    }

private:
    QStringList Captions;  // those of the window's controls that Alt and a letter reach

    void Add(const QString& text)
    {
        if (!text.isEmpty())
            Texts << text;
    }

    // Works from the top down: the widget's own texts first, then each child by a call to itself.
    // A kind that is not handled still gives its hints and passes the walk on to its children.
    void Widget(QWidget* widget)
    {
        Add(widget->toolTip());
        Add(widget->statusTip());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            Add(label->text());
            if (label->buddy())
                Captions << label->text();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            Add(button->text());
            Captions << button->text();
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            Add(group->title());
            Captions << group->title();
        }
        // The content is read as well as the placeholder, since a dialog may fill a field itself,
        // for example with the file name it suggests.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            Add(edit->placeholderText());
            Add(edit->text());
        }
        if (auto* box = qobject_cast<QComboBox*>(widget))
            for (int item = 0; item < box->count(); ++item)
                Add(box->itemText(item));
        // Neither is a window while it sits in the main window, so its title would not be taken by
        // Window().
        if (qobject_cast<QDockWidget*>(widget) || qobject_cast<QToolBar*>(widget))
            Add(widget->windowTitle());
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model())
            for (int section = 0; section < header->count(); ++section)
                Add(header->model()->headerData(section, header->orientation()).toString());
        if (qobject_cast<QToolBar*>(widget))
            for (QAction* action : widget->actions())
                Action(action);
        // Only direct children are gone through and each call takes the next level, so skipping a
        // menu or a window skips all that lies below it. A dialog owned by the main window is left
        // out in this way and does not mix its texts into the main window's row.
        for (QObject* child : widget->children())
            // Menus are read where the user opens them; the markers' own menus belong to the markers.
            if (auto* part = qobject_cast<QWidget*>(child); part && !qobject_cast<QMenu*>(part) && !part->isWindow())
                Widget(part);
    }

    void Action(QAction* action)
    {
        if (action->isSeparator())
            return;
        Add(action->text());
        // Without a tooltip of its own an action gives its text less the & marks. Such a tooltip
        // adds no new words, and under English it could be reported for nothing: ShownElsewhere()
        // excuses "&Справка", but "Справка" is not in that list.
        if (action->toolTip() != QString(action->text()).remove(u'&'))
            Add(action->toolTip());
        Add(action->statusTip());
        if (action->menu())
            Menu(*action->menu());
    }

    void Menu(QMenu& menu)
    {
        Add(menu.title());
        QStringList captions;
        for (QAction* item : Opened(menu).actions()) {
            Action(item);
            if (!item->isSeparator())
                captions << item->text();
        }
        Mnemonics(menu.title(), captions);
    }

    void Mnemonics(const QString& scope, const QStringList& captions)
    {
        // Alt and a letter must lead to one caption within a scope. "&Edit" and "&Export" in the
        // menu bar would both give Alt+E and the entry "menu bar Alt+E: &Edit &Export"; a caption
        // without an & mark gives an empty key and is passed over.
        QMap<QString, QStringList> byKey;
        for (const QString& caption : captions)
            if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
                byKey[key.toString()] << caption;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                MnemonicClashes << scope + u' ' + it.key() + QStringLiteral(": ") + it.value().join(u' ');
    }
};

// The texts still holding Cyrillic letters once the user's line names and the words of other units are taken out.
QStringList RussianLeft(const QStringList& texts, const TMainWindow& form)
{
    QStringList names;
    for (const auto& line : form.Model().LineList)
        names << line->Data.Name << ShownText(line->Data.Name);
    // The longest first, so that no shorter name leaves a piece of a longer one.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QStringList elsewhere = ShownElsewhere(form);
    QStringList left;
    for (const QString& text : texts) {
        if (elsewhere.contains(text))
            continue;
        // The names are cut from a copy, while the report keeps the text whole. "Line Properties -
        // Солнце" leaves "Line Properties - " and passes; "Изменение параметров - Солнце" still
        // holds Cyrillic letters and is reported in full.
        QString mine = text;
        for (const QString& name : names)
            mine.remove(name);
        if (HasCyrillic(mine))
            left << text;
    }
    return left;
}

// One of the windows, opened on the program as the user would find it there.
using TOpen = std::function<QWidget*(Program&)>;

const std::map<QString, TOpen>& Windows()
{
    static const std::map<QString, TOpen> windows{
        {"main window", [](Program& p) -> QWidget* { return p.Form.get(); }},
        {"main window with a person",
            [](Program& p) -> QWidget* {
                TInitialData data;
                data.Title = QStringLiteral("Anna Smith 15.06.1985 14:05:30");
                // The last number is the time of day in hours: 14 + 5/60 + 30/3600 is about
                // 14.0917, the same time as the 14, 5 and 30 before it.
                data.Birth = {1985, 6, 15, 14, 5, 30, 14 + 5 / 60.0 + 30 / 3600.0};
                // This date appears in the rows as 01/19/2027 in English and 19.01.2027 in
                // Russian, which puts the order of day and month to the test; 19 can not be a
                // month, so a mix-up is plain to see.
                data.Current = {2027, 1, 19, 0, 0, 0, 0};
                p.Form->ApplyInitialData(data);
                return p.Form.get();
            }},
        {"new line",
            [](Program& p) -> QWidget* {
                TLineEditor& editor = p.Form->AddLineDialog();
                editor.InitNewLine();
                return &editor;
            }},
        {"line parameters",
            [](Program& p) -> QWidget* {
                TLineEditor& editor = p.Form->AddLineDialog();
                // Line_6 is the line whose name, Солнце, the row expects in the title; "delete
                // line" uses the same number.
                editor.InitFromSection(p.Form->Model().Ini, QStringLiteral("Line_6"));
                return &editor;
            }},
        {"point notes",
            [](Program& p) -> QWidget* {
                TNoteEditor& editor = p.Form->SaveInfoPointDialog();
                editor.LoadObjects();
                return &editor;
            }},
        {"base planets", [](Program& p) -> QWidget* { return &p.Form->SetPaintPlanetDialog(); }},
        {"added objects",
            [](Program& p) -> QWidget* {
                auto* dialog = new TObjectsDialog(p.Form.get());
                dialog->BuildCheckBoxes(p.Form->Model());
                return dialog;
            }},
        {"person book",
            [](Program& p) -> QWidget* {
                TPersonBookWindow& book = p.Form->PersonBook().Dialog();
                book.Start(0);
                return &book;
            }},
        {"person card",
            [](Program& p) -> QWidget* {
                TPersonCard& card = p.Form->PersonBook().Dialog().Card();
                card.InitNew();
                return &card;
            }},
        {"values panel", [](Program& p) -> QWidget* { return p.Form->ValuesSide().Panel(); }},
        {"list export",
            [](Program& p) -> QWidget* {
                auto* panel = new QWidget(p.Form.get());
                panel->setObjectName(QStringLiteral("ExportPanel"));
                // The command object is gone at the end of this statement, while the button is
                // read from the panel later. That is enough here, as only the button's words are
                // wanted and it is not clicked.
                TListExportCommand({panel, nullptr, p.Dir.Path(), QString()}).AddButton(panel);
                return panel;
            }},
    };
    return windows;
}

// The windows a command opens in a loop of their own; they are read while it runs, then cancelled.
const std::map<QString, std::function<void(Program&)>>& ModalWindows()
{
    // Each of these calls returns only after its dialog has closed. WhenModal() must therefore be
    // set up before the call, or nothing would close the dialog and the test would hang.
    static const std::map<QString, std::function<void(Program&)>> windows{
        {"scale", [](Program& p) { p.Form->MashtabClick(); }},
        {"picture file", [](Program& p) { p.Form->AddLineDialog().SpeedButton5Click(); }},
        {"list export file",
            [](Program& p) {
                TListExportCommand({p.Form.get(), nullptr, p.Dir.Path(), QString()}).Run();
            }},
    };
    return windows;
}

// Reads the modal window once its loop runs, then closes it as Cancel would.
void WhenModal(const std::function<void(QWidget*)>& read)
{
    // A timer of zero fires at the next pass of whichever event loop runs, which is the dialog's
    // own once it has opened. read is captured as a copy because this function returns before it
    // is used.
    QTimer::singleShot(0, [read] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer can fire before the dialog is up, so the function sets itself again and tries
        // at the next pass.
        if (!dialog || !dialog->isVisible()) {
            WhenModal(read);
            return;
        }
        // reject() ends the dialog's loop, so the reading has to come first.
        read(dialog);
        dialog->reject();
    });
}

}  // namespace SecondHalf

// This class has the same name as the one in tst_english.cpp and each file has its own main(), so
// the two have to be built as separate programs. There is no cleanup() here: the language is put
// back by TShownLanguageScope at the end of its block.
class TestEnglish : public QObject {
    Q_OBJECT
private slots:
    void secondHalfWindows_data();
    void secondHalfWindows();
    void secondHalfMessages_data();
    void secondHalfMessages();
};

void TestEnglish::secondHalfWindows_data()
{
    // The first column is a key, looked up in ModalWindows() and then in Windows(). It may differ
    // from the row's own name, as "scale" does from "scale dialog".
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("english");  // the title first, then texts that must be among those shown
    QTest::addColumn<QStringList>("russian");  // the same window's title and texts with Russian put back

    // Each text must equal one entry of the walk in full, so the & marks and the spaces in "
    // Date:" count. The lists are samples: under English, words not named here are covered by the
    // search for Cyrillic letters.
    QTest::newRow("main window") << "main window"
                                 << QStringList{"Kelvora", "&Data", "&Edit", "&Information", "&Help", "&Initial Data",
                                        "Person &Book", "E&xit", "&Base Planets", "Line Properties",
                                        "Mark the Present Moment", "&Navigation Bar", "Point &Notes", "Line Values",
                                        "Delete Line", "Base Planets", " Date:", " Time:", "Zoom In", "◀ Day",
                                        "Navigation Bar", "&Contents"}
                                 << QStringList{"Ксантира", "&Ввод", "&Редактирование", "?", " Дата:", "Крупнее"};
    QTest::newRow("main window with a person")
        << "main window with a person"
        << QStringList{"Kelvora - Anna Smith 15.06.1985 14:05:30", "01/19/2027 · 50 px/d"}
        << QStringList{"Ксантира - Anna Smith 15.06.1985 14:05:30", "19.01.2027 · 50 т/д"};
    QTest::newRow("new line") << "new line"
                              << QStringList{"New Line", "Name", "File name", "Period", "Line color ", "Wave for men ",
                                     "Wave for women ", "Points", "Choose an existing file"}
                              << QStringList{"Новая линия", "Название", "Период"};
    QTest::newRow("line parameters") << "line parameters"
                                     << QStringList{"Line Properties - Солнце", "Restore Initial Values"}
                                     << QStringList{"Изменение параметров - Солнце", "Первоначальное значение"};
    QTest::newRow("point notes") << "point notes"
                                 << QStringList{"Point Notes", "Object: ", " Point Type ",
                                        "Note on the chosen point:", "Save", "&Help"}
                                 << QStringList{"Информация по точкам", "Записать"};
    QTest::newRow("base planets") << "base planets"
                                  << QStringList{"Base Planets", "Real Planets", "Fictitious Planets", "Sun",
                                         "Moon (female)", "Rapitvina", "Clear Real Planets", "Clear Fictitious Planets"}
                                  << QStringList{"Прорисовка базовых планет", "Солнце", "Очистить реальные планеты"};
    // Комета is the name given in AddedObject; it stays as written under English, and finding it
    // shows that the added object got its box.
    QTest::newRow("added objects") << "added objects" << QStringList{"Added Objects", "Комета"}
                                   << QStringList{"Прорисовка доп. объектов"};
    QTest::newRow("person book") << "person book"
                                 << QStringList{"Person Book", "&Search:", "part of the name", "Name", "Date", "Time",
                                        "Sex", "&Open", "&Add", "&Edit", "&Delete", "&Close", "&Help",
                                        "Open the &last person at start-up"}
                                 << QStringList{"Картотека", "&Открыть", "ФИО"};
    QTest::newRow("person card") << "person card"
                                 << QStringList{"New Person", "Name", "Year", "Month", "Day", "Hour", "Minutes",
                                        "Seconds", "Sex", "Male", "Female"}
                                 << QStringList{"Новый человек", "Секунды", "Жен"};
    QTest::newRow("values panel") << "values panel" << QStringList{"Line Values"} << QStringList{"Значения"};
    QTest::newRow("scale dialog") << "scale" << QStringList{"Change Scale", "New scale"}
                                  << QStringList{"Изменение масштаба", "Новый масштаб"};
    QTest::newRow("picture file dialog") << "picture file" << QStringList{QString(), "Pictures (*.bmp, *.wmf)"}
                                         << QStringList{QString(), "Графические файлы (*.bmp, *.wmf)"};
    QTest::newRow("list export file dialog")
        << "list export file"
        << QStringList{"Export Critical Points List", "critical points.txt", "Text (*.txt)", "CSV table (*.csv)",
               "iCalendar calendar (*.ics)"}
        << QStringList{"Экспорт списка критических точек", "критические точки.txt", "Таблица CSV (*.csv)"};
    QTest::newRow("list export") << "list export"
                                 << QStringList{QString(), "Export…",
                                        "Write the list to a file: text, CSV or iCalendar"}
                                 << QStringList{QString(), "Экспорт…"};
}

// Each window opened with English installed: its title and key texts English, no Cyrillic left but the user's line
// names, each menu's letters apart; with Russian put back, the same window speaks Russian again.
void TestEnglish::secondHalfWindows()
{
    QFETCH(QString, window);
    QFETCH(QStringList, english);
    QFETCH(QStringList, russian);
    MessageRecorder quiet;
    const auto shownTexts = [&window](SecondHalf::Program& program, SecondHalf::TextWalk& walk) {
        if (const auto modal = SecondHalf::ModalWindows().find(window); modal != SecondHalf::ModalWindows().end()) {
            bool read = false;
            // The reader may hold walk and read by reference, since modal->second() below does not
            // return before the dialog has been read and closed. The flag then proves that a
            // dialog did come up.
            SecondHalf::WhenModal([&](QWidget* shown) {
                walk.Window(shown);
                read = true;
            });
            modal->second(program);
            QVERIFY(read);
            return;
        }
        QWidget* shown = SecondHalf::Windows().at(window)(program);
        QVERIFY(shown);
        // The values panel follows the chart at the next pass of the loop.
        QCoreApplication::processEvents();
        walk.Window(shown);
    };
    {
        // Set before the Program is made and undone at the closing brace, after the program has
        // gone, as locals are destroyed in reverse order.
        const TShownLanguageScope inEnglish(TLanguage::English);
        SecondHalf::Program program;
        SecondHalf::TextWalk walk;
        shownTexts(program, walk);
        // An empty first entry means that the row makes no claim about the title.
        if (!english.first().isEmpty())
            QCOMPARE(walk.Texts.first(), english.first());
        for (const QString& text : english.mid(1))
            QVERIFY2(walk.Texts.contains(text), qPrintable(text + QStringLiteral(" not shown")));
        // Must run while this program is still there and English is still set, because the excused
        // words are worked out from its model.
        const QStringList left = SecondHalf::RussianLeft(walk.Texts, *program.Form);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        QVERIFY2(walk.MnemonicClashes.isEmpty(), qPrintable(walk.MnemonicClashes.join(u'\n')));
    }
    SecondHalf::Program program;
    SecondHalf::TextWalk walk;
    shownTexts(program, walk);
    if (!russian.first().isEmpty())
        QCOMPARE(walk.Texts.first(), russian.first());
    for (const QString& text : russian.mid(1))
        QVERIFY2(walk.Texts.contains(text), qPrintable(text + QStringLiteral(" not shown")));
}

namespace SecondHalf {
// A command that tells the user something, run on the program; the recorder answers with No.
using TTell = std::function<void(Program&)>;

const std::map<QString, TTell>& Tellings()
{
    static const std::map<QString, TTell> tellings{
        {"scale", [](Program& p) { p.Form->ApplyMashtabText(QStringLiteral("много")); }},
        {"save question",
            [](Program& p) {
                // The question speaks of changes, so one is made before the window is asked
                // whether it may close.
                p.Form->mnTekMomentClick(false);
                p.Form->FormCloseQuery();
            }},
        {"delete line", [](Program& p) { p.Form->Lines().DeleteLineClick(6); }},
        {"bad period",
            [](Program& p) {
                TLineEditor& editor = p.Form->AddLineDialog();
                editor.InitNewLine();
                Control<QLineEdit>(editor, QStringLiteral("edPeriod")).setText(QStringLiteral("x"));
                editor.BitBtn1Click();
            }},
        {"bad file name",
            [](Program& p) {
                TLineEditor& editor = p.Form->AddLineDialog();
                editor.InitNewLine();
                Control<QLineEdit>(editor, QStringLiteral("edFileName")).setText(QStringLiteral("нет.bmp"));
                editor.BitBtn1Click();
            }},
        {"export type",
            [](Program& p) {
                // Calls ExportTo() directly, without the file dialog that Run() opens; .doc is
                // none of the three types the message names.
                TListExportCommand({p.Form.get(), nullptr, p.Dir.Path(), QString()})
                    .ExportTo(p.Dir.FilePath(QStringLiteral("list.doc")));
            }},
        {"unknown person",
            [](Program& p) {
                // The options are written like a command line, with the program's name first. The
                // book holds only Anna Smith, so the search for this name finds nobody.
                p.Form->PersonBook().Start(PersonOption({"kelvora", "--person", "Иван Петров"}));
            }},
        {"delete person",
            [](Program& p) {
                TPersonBookWindow& book = p.Form->PersonBook().Dialog();
                book.Start(1);
                book.btnDeleteClick();
            }},
    };
    return tellings;
}
}  // namespace SecondHalf

void TestEnglish::secondHalfMessages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::newRow("scale") << "scale"
                           << "The value entered is not valid."
                           << "Введено неверное значение";
    QTest::newRow("save question") << "save question"
                                   << "Changes have been made in the program. Do you want to save them?"
                                   << "В программе произведены изменения. Вы желаете их сохранить?";
    // The line's name stays Солнце in the English sentence: it is data set into a translated text.
    QTest::newRow("delete line") << "delete line"
                                 << "Once deleted, the wave of Солнце can no longer be shown! Do you really want to "
                                    "delete it?"
                                 << "После удаления график для объекта Солнце станет недоступен! Вы действительно "
                                    "хотите его удалить?";
    QTest::newRow("bad period") << "bad period"
                                << "The period is not entered correctly."
                                << "Не правильно введено значение периода";
    QTest::newRow("bad file name") << "bad file name"
                                   << "The file name is not given correctly."
                                   << "Не правильно задано имя файла";
    QTest::newRow("export type") << "export type"
                                 << "The file type is given by its extension: .txt, .csv or .ics."
                                 << "Тип файла задается расширением: .txt, .csv или .ics.";
    QTest::newRow("unknown person") << "unknown person"
                                    << "There is no “Иван Петров” in the person book."
                                    << "В картотеке нет человека «Иван Петров».";
    QTest::newRow("delete person") << "delete person"
                                   << "Delete “Anna Smith” from the person book?"
                                   << "Удалить «Anna Smith» из картотеки?";
}

// What the commands tell the user, in English with English installed and in Russian once it is put back; the
// names in them are the user's and stay as written.
void TestEnglish::secondHalfMessages()
{
    QFETCH(QString, command);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    {
        const TShownLanguageScope inEnglish(TLanguage::English);
        // Questions are answered with No, so the save and delete commands stop at the question.
        // The recorder is made before the program and outlives it, so messages raised while the
        // program opens or closes are caught as well.
        MessageRecorder said(MsgAnswer::No);
        SecondHalf::Program program;
        SecondHalf::Tellings().at(command)(program);
        QVERIFY(!said.Messages.isEmpty());
        // The last message is the one compared, so an earlier one, raised while the program
        // opened, does not upset the check.
        QCOMPARE(said.Messages.last().Text, english);
    }
    MessageRecorder said(MsgAnswer::No);
    SecondHalf::Program program;
    SecondHalf::Tellings().at(command)(program);
    QVERIFY(!said.Messages.isEmpty());
    QCOMPARE(said.Messages.last().Text, russian);
}

QTEST_MAIN(TestEnglish)
#include "tst_english_main.moc"
