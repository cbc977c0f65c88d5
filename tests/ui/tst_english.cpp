/*
 * Checks that windows and messages of the program are in English when English is installed and in
 * Russian once Russian is back. A test row names a window; TFirstHalf builds the program in a
 * temporary folder and opens that window, and free functions then read its texts, widths and Alt
 * letters. The language has to be installed before TFirstHalf is made, because the windows take
 * their words as they are built. Expected captions are written as "objectName=text", and the same
 * list serves as the question and the answer. Messages go to a MessageRecorder, whose record is
 * compared with the row's text.
 */
#include "About.h"
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "CoincidenceMarks.h"
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "DateLabelsDialog.h"
#include "HelpViewer.h"
#include "InitialDataDialog.h"
#include "IntervalDialog.h"
#include "KritPointList.h"
#include "LanguageKit.h"
#include "Line.h"
#include "LineMenu.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "MessageRecorder.h"
#include "Messages.h"
#include "PersonBookCommands.h"
#include "PointKinds.h"
#include "ShownLanguage.h"
#include "TempWorkDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <map>
#include <memory>

namespace {
void Use(TLanguage language)
{
    InstallTranslations(*QCoreApplication::instance(), language);
}

void AddActionTexts(const QList<QAction*>& actions, QStringList& texts)
{
    for (const QAction* action : actions)
        texts << action->text() << action->toolTip() << action->statusTip();
}

// Every text a user can read off a widget: its caption, title, items, hint and status text.
QStringList OwnTexts(QWidget* widget)
{
    QStringList texts{widget->toolTip(), widget->statusTip()};
    if (widget->isWindow())
        texts << widget->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        texts << edit->placeholderText();
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        texts << spin->prefix() << spin->suffix();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
    if (auto* tree = qobject_cast<QTreeView*>(widget); tree && tree->model())
        for (int i = 0; i < tree->model()->columnCount(); ++i)
            texts << tree->model()->headerData(i, Qt::Horizontal).toString();
    if (auto* menu = qobject_cast<QMenu*>(widget))
        texts << menu->title();
    // For a menu these are its items, since a QMenu keeps them as its own widget actions; this is
    // how the words of menu items get into the result.
    AddActionTexts(widget->actions(), texts);
    return texts;
}

// The texts of a window and of everything inside it, its pop-ups and menus included, that hold Cyrillic letters
// once the data words (the user's line and person names, and words another unit of the program shows) are taken
// out, each with the object it was read from.
QStringList RussianLeft(QWidget* window, const QStringList& dataWords)
{
    QList<QWidget*> widgets{window};
    widgets << window->findChildren<QWidget*>();
    QStringList left;
    for (QWidget* widget : widgets) {
        // The list's export button brings the words of the list's export along.
        if (widget->objectName() == QLatin1String("sbExport"))
            continue;
        // The text is a copy, because the data words are cut out of it. "Человек 1" loses
        // "Человек" and leaves " 1", which passes; "Имя: Человек 1" would still hold Cyrillic
        // letters and be reported in its shortened form.
        for (QString text : OwnTexts(widget)) {
            for (const QString& word : dataWords)
                text.remove(word);
            if (HasCyrillic(text))
                left << widget->objectName() + QStringLiteral(": ") + text;
        }
    }
    left.removeDuplicates();
    return left;
}

// The captions narrower than their text, each as "objectName: text": a fixed place the design gave a Russian word
// may be too small for its translation.
QStringList Clipped(QWidget* window)
{
    QStringList clipped;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || widget->isHidden())
            continue;
        const int room = widget->width();
        // Zero means nothing to check: no caption, or a kind of widget not handled below. Since a
        // width is never negative, such a widget is not reported.
        int needed = 0;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            text = label->text();
            // A wrapped label may take several lines, so its one-line width says nothing. It
            // counts as clipped when the height it needs at its present width exceeds the height
            // it has; needed then becomes room + 1, so a label 100 wide is reported as 101 > 100,
            // which is a marker and not a measured width.
            needed = label->wordWrap() ? 0 : label->sizeHint().width();
            if (label->wordWrap() && label->heightForWidth(room) > label->height())
                needed = room + 1;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) {
            text = button->text();
            needed = button->sizeHint().width();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
            needed = group->minimumSizeHint().width();
        }
        if (needed > room)
            clipped << QStringLiteral("%1: %2 (%3 > %4)").arg(widget->objectName(), text).arg(needed).arg(room);
    }
    return clipped;
}

// The letters Alt reaches more than one caption of a window by, each as "Alt+X: caption caption"; each menu of the
// window counts on its own.
QStringList SharedMnemonics(QWidget* window)
{
    // The window is one scope and each menu below it another, because the letters of a menu only
    // work while that menu is open. A window that is itself a menu, such as "markers", is read as
    // a menu from the start.
    QList<QWidget*> scopes{window};
    for (QMenu* menu : window->findChildren<QMenu*>())
        scopes << menu;
    QStringList shared;
    for (QWidget* scope : scopes) {
        QStringList captions;
        if (auto* menu = qobject_cast<QMenu*>(scope))
            for (const QAction* action : menu->actions())
                captions << action->text();
        else
            for (QWidget* widget : scope->findChildren<QWidget*>()) {
                // Pop-ups and dialogs below this window are windows themselves, and their letters
                // do not compete with the ones here.
                if (widget->window() != scope)
                    continue;
                // A label's letter works only when the label has a buddy to give the focus to, so
                // other labels are left out even if they hold an & mark.
                if (auto* button = qobject_cast<QAbstractButton*>(widget))
                    captions << button->text();
                else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                    captions << label->text();
                else if (auto* group = qobject_cast<QGroupBox*>(widget))
                    captions << group->title();
            }
        // mnemonic("&Start") gives Alt+S, and a caption without a mark gives an empty sequence,
        // which is skipped. "&Start" and "&Show" in one window would both land under Alt+S and be
        // reported as "Alt+S: &Start &Show". The map is ordered by key, so the report keeps a
        // steady order.
        QMap<QString, QStringList> byKey;
        for (const QString& caption : captions)
            if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
                byKey[key.toString()] << caption;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                shared << it.key() + QStringLiteral(": ") + it.value().join(u' ');
    }
    return shared;
}

// The kinds' names come from the list's own words, translated there.
QStringList KindNames()
{
    QStringList names;
    for (TPointKind kind : PointKinds)
        names << KindName(kind);
    return names;
}

// A menu holding the items of the chart export, the coincidence marks and the comparison, as the main window
// puts them into its menus.
struct TMenuItems : QWidget {
    // The commands below are given this model by address or by reference, so it is declared first:
    // members are made in this order and destroyed in reverse, which keeps the model alive as long
    // as they are.
    TChartModel Model{QString()};
    // The words of the items are all that is read here and no item is triggered, so the source
    // gets null and empty parts for everything but the owner and the model.
    TChartExportCommand Export{TChartExportSource{this, &Model, nullptr, {}, {}, {}}};
    TCoincidenceMarks Marks{Model, QString(), this};
    TComparisonCommands Compare{TComparisonSource{this, &Model, {}, {}, {}, {}}};
    QMenu* Menu = new QMenu(this);
    TMenuItems()
    {
        setObjectName(QStringLiteral("MenuItems"));
        // Puts the export item below the menu in the object tree. ControlTexts looks controls up
        // with findChild(), which would miss an item whose parent lies outside this window.
        Export.AddMenuItem(Menu)->setParent(Menu);
        Marks.CreateItem(Menu);
        Compare.AddMenuItems(Menu, nullptr);
    }
};

// A line menu long enough for its search field, opened once.
struct TLongLineMenu : QWidget {
    QMenu* Menu = new QMenu(this);
    TLineMenu Lines{Menu, [](int) {}, this};
    TLongLineMenu()
    {
        setObjectName(QStringLiteral("LongLineMenu"));
        Menu->setObjectName(QStringLiteral("mnLines"));
        std::vector<TLineMenu::Item> items;
        for (int i = 1; i <= TLineMenu::SearchFrom; ++i)
            items.push_back({i, QStringLiteral("Line %1").arg(i)});
        Lines.Append(items);
        // Does by signal what opening the menu would do, without a pop-up on the screen; the
        // expected control mnLinesSearch is looked up after this.
        emit Menu->aboutToShow();
    }
};

// A message box with every button a message can have.
struct TQuestionBox : QMessageBox {
    TQuestionBox()
    {
        setObjectName(QStringLiteral("QuestionBox"));
        FillMessageBox(*this,
            {QStringLiteral("Text"), QStringLiteral("Kelvora"), MsgIcon::Question, MsgButtons::YesNoCancelHelp, 700});
        // ControlTexts finds controls by object name, so each standard button is given one. These
        // are keys and not captions: the button named "Yes" must read "Да" in Russian. button()
        // gives null for a button the box lacks, so FillMessageBox has to come first.
        const std::pair<StandardButton, const char*> names[] = {
            {Yes, "Yes"}, {No, "No"}, {Cancel, "Cancel"}, {Help, "Help"}};
        for (const auto& [which, name] : names)
            button(which)->setObjectName(QString::fromLatin1(name));
    }
};

// The windows of the first half of the program on the delivered data, made in the language installed then.
struct TFirstHalf {
    // Members are destroyed from the last to the first: the window in Own goes first, then the
    // main window, and the folder they work in goes last.
    TempWorkDir Dir;
    std::unique_ptr<TMainWindow> Form;
    // Holds the one window made by Make(), and a second call replaces it. Windows got from the
    // main window are not put here, as Own would delete them.
    std::unique_ptr<QWidget> Own;
    TFirstHalf()
    {
        Dir.CopyDeliveredData();
        Form = std::make_unique<TMainWindow>(Dir.Path(), Dir.FilePath(QStringLiteral("store")));
        Form->StartPersonBook(PersonOption({QStringLiteral("kelvora")}));
    }
    QWidget* Window(const QString& name)
    {
        const std::map<QString, std::function<QWidget*()>> windows{
            {"initial data", [this]() -> QWidget* { return &Form->StartDanDialog(); }},
            {"date labels", [this]() -> QWidget* { return &Form->DataViewDialog(); }},
            {"interval", [this]() -> QWidget* { return &Form->ViewKritPointDialog(); }},
            {"about", [this]() -> QWidget* { return &Form->AboutDialog(); }},
            {"chart export",
                [this]() -> QWidget* {
                    Form->ChartExport().Dialog().Fill(QSize(800, 600), Dir.FilePath(QStringLiteral("chart.png")));
                    return &Form->ChartExport().Dialog();
                }},
            {"comparison",
                [this]() -> QWidget* {
                    TComparisonDialog& dialog = Form->Comparison().Dialog();
                    // The person shown and the four from Book() make five, one more than the 4
                    // people the dialog allows, and the message test depends on that.
                    dialog.Start({QStringLiteral("Ксения Орлова"), QStringLiteral("15.06.1985"), 0, Book(), {}});
                    return &dialog;
                }},
            {"critical points",
                [this]() -> QWidget* {
                    // The command opens the window, and findChild() then gets it from the main
                    // window's tree; if there is none the result is null, which the English half
                    // of the test checks.
                    Form->mnListKritPointClick();
                    return Form->findChild<TCritPointsWindow*>();
                }},
            {"help", [this]() -> QWidget* { return Make<THelpViewer>(); }},
            {"menu items", [this]() -> QWidget* { return Make<TMenuItems>(); }},
            {"line menu", [this]() -> QWidget* { return Make<TLongLineMenu>(); }},
            {"message box", [this]() -> QWidget* { return Make<TQuestionBox>(); }},
            {"markers", [this]() -> QWidget* { return Form->findChild<QMenu*>(QStringLiteral("MarkerMenu")); }},
        };
        return windows.at(name)();
    }
    template <typename T> QWidget* Make()
    {
        Own = std::make_unique<T>();
        return Own.get();
    }
    // Four persons of the book, to compare with the one shown.
    std::vector<TBookEntry> Book() const
    {
        std::vector<TBookEntry> book;
        for (int i = 1; i <= 4; ++i)
            book.push_back({i, {QStringLiteral("Человек %1").arg(i), {"1985", "6", "15", "14", "5", "30"}, 0}});
        return book;
    }
    // The user's words: the line names of the delivered file and the person shown.
    QStringList DataWords() const
    {
        QStringList words = KindNames();
        for (const auto& line : Form->Model().LineList)
            words << line->Data.Name;
        words << QStringLiteral("Ксения Орлова") << QStringLiteral("Человек");
        return words;
    }
};

// "objectName=text" of each control named, or "title=text" for the window's title.
QStringList ControlTexts(QWidget* window, const QStringList& names)
{
    QStringList found;
    for (const QString& name : names) {
        if (name == QLatin1String("title")) {
            found << name + u'=' + window->windowTitle();
            continue;
        }
        QObject* child = window->findChild<QObject*>(name);
        QString text;
        // The kind of control decides which of its texts answers. A tab bar gives its second tab,
        // a combo box its first item and a line edit its placeholder. A name that is not found
        // leaves child null, all the casts fail, and "(no control)" goes into the list, so the
        // comparison fails and shows which control is missing.
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(child))
            text = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            text = group->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(child))
            text = edit->placeholderText();
        else if (auto* action = qobject_cast<QAction*>(child))
            text = action->text();
        else if (auto* tabs = qobject_cast<QTabBar*>(child))
            text = tabs->tabText(1);
        else if (auto* combo = qobject_cast<QComboBox*>(child))
            text = combo->itemText(0);
        else
            text = QStringLiteral("(no control)");
        found << name + u'=' + text;
    }
    return found;
}

// Takes the part before the first "=", so "title=Initial Data" gives "title". In this way the
// expected list itself says what to ask the window for, and the answer can be compared with that
// list as a whole.
QStringList Names(const QStringList& pairs)
{
    QStringList names;
    for (const QString& pair : pairs)
        names << pair.section(u'=', 0, 0);
    return names;
}
}  // namespace

class TestEnglish : public QObject {
    Q_OBJECT
private slots:
    // Runs after each row, also after one that stopped at a failed check, so an English row can
    // not leave English behind for the next.
    void cleanup() { Use(TLanguage::Russian); }
    void firstHalfWindows_data();
    void firstHalfWindows();
    void firstHalfMessages_data();
    void firstHalfMessages();
    void firstHalfCounts_data();
    void firstHalfCounts();
};

void TestEnglish::firstHalfWindows_data()
{
    // The names and types here must match the QFETCH calls of the test. Captions are compared
    // letter by letter, so the spaces in " Person " and the & marks are part of what is expected.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("russian");
    QTest::newRow("initial data") << "initial data"
                                  << QStringList{"title=Initial Data", "GroupBox1= Person ",
                                         "cbStore=Save to the &book", "CancelBtn=Cancel", "HelpBtn=&Help"}
                                  << QStringList{"title=Ввод начальных данных", "GroupBox1= Начальные данные ",
                                         "cbStore=Записать в &картотеку", "CancelBtn=Отмена", "HelpBtn=&Справка"};
    QTest::newRow("date labels") << "date labels"
                                 << QStringList{"title=Event Dates", "cbData=Show the event date",
                                        "gbFormat= Label Format ", "Label1=Event date font size"}
                                 << QStringList{"title=Дата события", "cbData=Отображать дату события",
                                        "gbFormat= Формат надписи ", "Label1=Размер шрифта для даты события"};
    QTest::newRow("interval") << "interval"
                              << QStringList{"title=View Critical Points", "GroupBox1= Viewing Interval ",
                                     "Label1=&Start", "cbInfoPoint=Point notes"}
                              << QStringList{"title=Просмотр критических точек", "GroupBox1= Интревал просмотра ",
                                     "Label1=&Начало", "cbInfoPoint=Информация по точкам"};
    QTest::newRow("about") << "about" << QStringList{"title=About", "ProductName=Kelvora", "Version=Version 2.0"}
                           << QStringList{"title=О программе", "ProductName=Ксантира", "Version=Версия 2.0"};
    QTest::newRow("chart export") << "chart export"
                                  << QStringList{"title=Export Chart", "Label1=&File:", "btBrowse=&Browse…",
                                         "rbWindowSize=&Window size: 800 × 600", "BitBtn2=Cancel"}
                                  << QStringList{"title=Экспорт графика", "Label1=&Файл:", "btBrowse=&Обзор…",
                                         "rbWindowSize=&Как окно: 800 × 600", "BitBtn2=Отмена"};
    QTest::newRow("comparison") << "comparison"
                                << QStringList{"title=Comparison", "btnShow=&Show", "rbOverlay=&Overlay",
                                       "rbByAge=By &age", "cbPen=solid"}
                                << QStringList{"title=Сравнение", "btnShow=&Показать", "rbOverlay=&Наложение",
                                       "rbByAge=По воз&расту", "cbPen=сплошная"};
    QTest::newRow("critical points") << "critical points"
                                     << QStringList{"title=Critical Points", "tbMode=Coincidences", "cbLines=all lines"}
                                     << QStringList{
                                            "title=Критические точки", "tbMode=Совпадения", "cbLines=все линии"};
    QTest::newRow("help") << "help" << QStringList{"title=Help - Kelvora", "btnBack=Back", "btnHome=Overview"}
                          << QStringList{"title=Справка - Ксантира", "btnBack=Назад", "btnHome=Обзор"};
    QTest::newRow("menu items") << "menu items"
                                << QStringList{"mnExportChart=&Export Chart…", "mnCompare=&Compare…",
                                       "mnOnePerson=&One Person"}
                                << QStringList{"mnExportChart=&Экспорт графика…", "mnCompare=&Сравнение…",
                                       "mnOnePerson=&Один человек"};
    QTest::newRow("line menu") << "line menu" << QStringList{"mnLinesSearch=Find a line by name"}
                               << QStringList{"mnLinesSearch=Поиск линии по имени"};
    QTest::newRow("message box") << "message box" << QStringList{"Yes=Yes", "No=No", "Cancel=Cancel", "Help=Help"}
                                 << QStringList{"Yes=Да", "No=Нет", "Cancel=Отмена", "Help=Справка"};
    // No captions are named, so ControlTexts gives an empty list to match an empty one; this row
    // is there for the sweeps over clipped captions, shared letters and leftover Russian.
    QTest::newRow("markers") << "markers" << QStringList{} << QStringList{};
}

// Each window made with English installed speaks English in its title, its key controls and every text of every
// control inside it; made again after Russian is back, it speaks Russian as before.
void TestEnglish::firstHalfWindows()
{
    QFETCH(QString, window);
    QFETCH(QStringList, english);
    QFETCH(QStringList, russian);
    MessageRecorder quiet;
    {
        // Language first, then the program. The braces end the English program before Russian is
        // installed, so the two never stand side by side.
        Use(TLanguage::English);
        TFirstHalf program;
        QWidget* shown = program.Window(window);
        QVERIFY(shown);
        QCOMPARE(ControlTexts(shown, Names(english)), english);
        // Showing the window runs its layouts; without that Clipped would measure widths that are
        // not final.
        shown->show();
        const QStringList clipped = Clipped(shown);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
        const QStringList shared = SharedMnemonics(shown);
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'\n')));
        const QStringList left = RussianLeft(shown, program.DataWords());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
    }
    Use(TLanguage::Russian);
    TFirstHalf program;
    QWidget* shown = program.Window(window);
    QCOMPARE(ControlTexts(shown, Names(russian)), russian);
    shown->show();
    QCOMPARE(Clipped(shown), QStringList());
}

void TestEnglish::firstHalfMessages_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::newRow("no file") << "chart export"
                             << "No file is given to write the chart to."
                             << "Не указан файл, в который записать график.";
    QTest::newRow("a fifth person") << "comparison"
                                    << "You can compare at most 4 people: uncheck one of them."
                                    << "Сравнивать можно не больше 4 человек: снимите отметку с кого-нибудь из них.";
    QTest::newRow("bad font size") << "date labels"
                                   << "The font size is not a valid number."
                                   << "Не правильно введено значение шрифта";
    QTest::newRow("no help file") << "help"
                                  << "The help file Kelvora.hlp was not found.\nSearched in the folders:\n/nowhere"
                                  << "Файл справки Kelvora.hlp не найден.\nИскали в папках:\n/nowhere";
}

// A wrong entry in a dialog made in English is refused in English, and in Russian as before once Russian is back.
void TestEnglish::firstHalfMessages()
{
    QFETCH(QString, window);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    for (const auto& [language, text] :
        {std::pair{TLanguage::English, english}, std::pair{TLanguage::Russian, russian}}) {
        Use(language);
        // Made before the program, so a message raised while the program opens would also count
        // and break the check for exactly one.
        MessageRecorder messages;
        TFirstHalf program;
        QWidget* shown = program.Window(window);
        // Each branch makes the wrong entry of its own dialog: an empty file name, too many
        // people, the letter x for a size, a help file that is not there. Where the handler
        // returns a result it must be false, and the message is compared below for all four.
        if (auto* exporting = qobject_cast<TChartExportDialog*>(shown)) {
            Control<QLineEdit>(*exporting, "edFileName").clear();
            QVERIFY(!exporting->btnOkClick());
        } else if (auto* comparing = qobject_cast<TComparisonDialog*>(shown)) {
            QAbstractItemModel& persons = *Control<QTreeView>(*comparing, "lvPersons").model();
            // Ticks the rows through the model, as a click on the check box does, starting with
            // the second. Exactly one message may come out of the whole loop.
            for (int i = 1; i < persons.rowCount(); ++i)
                persons.setData(persons.index(i, 0), Qt::Checked, Qt::CheckStateRole);
        } else if (auto* labels = qobject_cast<TDateLabelsDialog*>(shown)) {
            Control<QLineEdit>(*labels, "edFontSize").setText(QStringLiteral("x"));
            QVERIFY(!labels->BitBtn1Click());
        } else if (auto* help = qobject_cast<THelpViewer*>(shown)) {
            help->SetHelpFile(QStringLiteral("/nowhere/Kelvora.hlp"));
            QVERIFY(!help->ShowTopic(0));
        }
        QCOMPARE(messages.Messages.size(), size_t(1));
        QCOMPARE(messages.Messages.front().Text, text);
    }
}

void TestEnglish::firstHalfCounts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("said");
    // A line of one day has four points a day, a quarter of a day apart from its start.
    QTest::newRow("Russian, one") << int(TLanguage::Russian) << 0.3 << "В заданном интервале 1 критическая точка.";
    // The interval starts at 0.1, so the point at 0 is outside. Up to 0.3 it holds only 0.25, and
    // up to 0.6 it holds 0.25 and 0.5.
    QTest::newRow("Russian, two") << int(TLanguage::Russian) << 0.6 << "В заданном интервале 2 критические точки.";
    QTest::newRow("Russian, five") << int(TLanguage::Russian) << 1.3 << "В заданном интервале 5 критических точек.";
    // The points run from 0.25 to 5.25 in steps of 0.25, which makes 21. Russian gives 21 the form
    // of 1 and not that of 5, while the English row below wants the plural for it.
    QTest::newRow("Russian, twenty-one") << int(TLanguage::Russian) << 5.3
                                         << "В заданном интервале 21 критическая точка.";
    QTest::newRow("English, one") << int(TLanguage::English) << 0.3 << "The interval holds 1 critical point.";
    QTest::newRow("English, twenty-one") << int(TLanguage::English) << 5.3 << "The interval holds 21 critical points.";
}

// The list that does not fit says how many points the interval holds, in the plural form its number takes.
void TestEnglish::firstHalfCounts()
{
    QFETCH(int, language);
    QFETCH(double, end);
    QFETCH(QString, said);
    Use(TLanguage(language));
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.Person().Birth = Date(2000, 1, 1);
    auto line = std::make_unique<TLine>(1);
    line->Data.Period = 1;
    line->Data.Name = QStringLiteral("Сутки");
    model.LineList.push_back(std::move(line));
    TIntervalDialog interval;
    TCritPointsWindow window(model, QFont(), interval, dir.FilePath(QStringLiteral("store")));
    // A budget of 1 is too small even for the row with a single point, and that brings out the
    // message with the number.
    SetKritPointMemoryBudget(1);
    MessageRecorder recorder;
    window.ShowKritPoints(0.1, end, false);
    // Put back right after the call and before the checks: a failed QCOMPARE leaves the function
    // at once, and the tiny budget would stay on for later rows.
    SetKritPointMemoryBudget(std::nullopt);
    QCOMPARE(recorder.Messages.size(), size_t(1));
    // section() counts from 0, so 1 to 1 is the second line of the message, the one that holds the
    // count.
    QCOMPARE(recorder.Messages.front().Text.section(u'\n', 1, 1), said);
}

// Writes the main() that makes the application and runs the tests. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
