/*
 * Checks the choice of persons to compare, first in the dialog alone and then through the main
 * window. The dialog tests write a small person book to a temporary directory, start the dialog on
 * it, work its lists, search box and buttons, and read the outcome from Choice(), whose order and
 * pens are what matters. The window tests pass a choice to the comparison commands or put one in
 * the book before start-up, then look at the persons in the chart model and at the book file. A
 * test builds its own directory and dialog or window, so nothing carries over from one to the
 * next.
 */
#include "ComparisonCommands.h"
#include "ComparisonDialog.h"
#include "ControlKit.h"
#include "LineSection.h"
#include "MainWindow.h"
#include "PersonBookCommands.h"

#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

namespace {
// The section number is the person's number in the expected lists: 1 Ксения, 2 Иван, 3 Анна, 4
// Борис, 5 Вера. By name the others come as 3, 4, 5, 2, so a test can tell file order from list
// order. The text ends with a line break because further sections are appended straight to it.
// Leading zeros such as Day=05 matter too: they come back in the dates shown.
const QByteArray FivePersons = "[Person1]\r\nName=Ксения Орлова\r\nYear=1985\r\nMonth=6\r\nDay=15\r\nHour=14\r\n"
                               "Min=05\r\nSec=30\r\nPol=1\r\n"
                               "[Person2]\r\nName=Иван Петров\r\nYear=1960\r\nMonth=3\r\nDay=05\r\nHour=7\r\n"
                               "Min=30\r\nSec=0\r\nPol=0\r\n"
                               "[Person3]\r\nName=Анна Белова\r\nYear=2001\r\nMonth=12\r\nDay=31\r\nHour=23\r\n"
                               "Min=59\r\nSec=59\r\nPol=1\r\n"
                               "[Person4]\r\nName=Борис Ёлкин\r\nYear=1977\r\nMonth=7\r\nDay=7\r\nHour=7\r\n"
                               "Min=7\r\nSec=7\r\nPol=0\r\n"
                               "[Person5]\r\nName=Вера Лебедева\r\nYear=1999\r\nMonth=1\r\nDay=1\r\nHour=0\r\n"
                               "Min=0\r\nSec=0\r\nPol=1\r\n";

// Keeps the order of the choice, so comparing the result checks who is first and who follows, not
// just who is in it.
QList<int> Numbers(const TBookComparison& choice)
{
    QList<int> numbers;
    for (const TComparedPerson& person : choice.Persons)
        numbers << person.Number;
    return numbers;
}

// Runs parallel to Numbers(): the pen at a position belongs to the person at the same position
// there.
QList<int> Pens(const TBookComparison& choice)
{
    QList<int> pens;
    for (const TComparedPerson& person : choice.Persons)
        pens << person.Pen;
    return pens;
}

// The dialog on the book of five, Ксения (section 1) shown.
struct DialogOnFive {
    // The kept choice goes to Start() as the book's last comparison; the extra text is added after
    // the fifth section, so it must begin with a section header of its own.
    explicit DialogOnFive(const TBookComparison& kept = {}, const QByteArray& more = {})
    {
        // The file has to be written before the book is asked for its persons in the next
        // statement; the book object itself was already made, on the path alone.
        Dir.Write("persons.ini", FivePersons + more);
        Dialog.Start({QStringLiteral("Ксения Орлова  15.6.1985  14:05:30"), QStringLiteral("15.6.1985"), 1,
            Book.Persons(), kept});
    }
    QTreeView& Persons() { return Control<QTreeView>(Dialog, "lvPersons"); }
    QTreeWidget& Compared() { return Control<QTreeWidget>(Dialog, "lvCompared"); }
    // The rows of the person list that show the name.
    QModelIndexList Rows(const QString& name)
    {
        // The -1 asks for all matches instead of the first, which two persons of one name need.
        // The search runs down from row 0, so the indexes come in row order; they hold only until
        // the next search changes the rows.
        const QAbstractItemModel& model = *Persons().model();
        return model.match(model.index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly);
    }
    // Checks or unchecks a person of the list by the name it shows.
    void Check(const QString& name, bool on = true)
    {
        // Needs exactly one row of that name, so the person must not be hidden by the search nor
        // share the name. QVERIFY2 leaves just this helper when it fails: the test is marked
        // failed, but its following lines still run. The result of setData is not looked at, since
        // one test checks a person who is to be refused.
        const QModelIndexList found = Rows(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
        Persons().model()->setData(found.front(), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    Qt::CheckState Mark(int row)
    {
        return Persons().model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    // Ask only for a name the list shows at the moment: without a match value(0) is an invalid
    // index and its row is -1.
    Qt::CheckState Mark(const QString& name) { return Mark(Rows(name).value(0).row()); }
    bool Checkable(int row)
    {
        return Persons().model()->flags(Persons().model()->index(row, 0)) & Qt::ItemIsUserCheckable;
    }
    int Count() { return Persons().model()->rowCount(); }
    // Types into the search box, then presses Space in the list on the row the search picked.
    void SearchAndToggle(const QString& query)
    {
        // Space toggles, so the same call made twice for one person checks and then unchecks them.
        // The key goes to the list's current row, which the test never sets itself; a search that
        // left the current row elsewhere would toggle the wrong person.
        Control<QLineEdit>(Dialog, "edSearch").setText(query);
        QTest::keyClick(&Persons(), Qt::Key_Space);
    }
    // Makes the row current, which is what the pen box and the two move buttons go by. Row 0 is
    // the shown person.
    void Select(int row) { Compared().setCurrentItem(Compared().topLevelItem(row)); }

    // The order of these members counts: the book's path is taken from the directory, so the
    // directory must be built first, and it is destroyed last.
    TempWorkDir Dir;
    TPersonBook Book{Dir.FilePath("persons.ini")};
    TComparisonDialog Dialog;
};

// The data files and persons.ini must be in the directory before this call, because the start of
// the person book already decides what the chart shows. The first argument is the program's name,
// as on a command line. The window is never shown; the tests read its model and actions.
std::unique_ptr<TMainWindow> MakeForm(const TempWorkDir& dir, const QStringList& arguments = {"kelvora"})
{
    auto form = std::make_unique<TMainWindow>(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form->StartPersonBook(PersonOption(arguments));
    return form;
}

// Gives the titles in chart order. For persons of the book a title is the name with the birth date
// and time, not the bare name the dialog lists.
QStringList ChartNames(const TMainWindow& form)
{
    QStringList names;
    for (const TChartPerson& person : form.Model().Persons)
        names << person.Name;
    return names;
}
}  // namespace

class TestComparisonDialog : public QObject {
    Q_OBJECT
private slots:
    void shownFirstThenTheBookThroughItsSearch();
    void checkedInOrderWithPens();
    void fifthRefused();
    void reorderKeepsTheShownFirst();
    void showNeedsSomeoneToCompare();
    void startsFromTheKeptChoice();
    void marksFollowThePersonAcrossSearches();
    void sameNameTwiceToldApart();
    void emptyBookListsTheShownAlone();
    void commandsShowKeepAndReturn();
    void startWithKeptComparison_data();
    void startWithKeptComparison();
};

void TestComparisonDialog::shownFirstThenTheBookThroughItsSearch()
{
    DialogOnFive d;
    const QString shown = QStringLiteral("Ксения Орлова  15.6.1985  14:05:30");
    // The shown person leads, checked for good; the rest of the book follows by name, without them.
    QCOMPARE(ColumnTexts(d.Persons(), 0),
        (QStringList{shown, "Анна Белова", "Борис Ёлкин", "Вера Лебедева", "Иван Петров"}));
    // The second column holds the birth dates, in the same order as the names: Ксения's, then
    // Анна's.
    QCOMPARE(ColumnTexts(d.Persons(), 1).mid(0, 2), (QStringList{"15.6.1985", "31.12.2001"}));
    QCOMPARE(d.Mark(0), Qt::Checked);
    QVERIFY(!d.Checkable(0));
    QVERIFY(d.Checkable(1));
    QCOMPARE(ColumnTexts(d.Compared(), 0), QStringList{shown});

    // Checked before the searches below, so that they can show the mark and the choice surviving
    // while the row moves and disappears.
    d.Check(QStringLiteral("Борис Ёлкин"));
    // The book's search: «е» finds «ё», case aside, every word.
    Control<QLineEdit>(d.Dialog, "edSearch").setText(QStringLiteral("борис елкин"));
    QCOMPARE(ColumnTexts(d.Persons(), 0), (QStringList{shown, "Борис Ёлкин"}));
    QCOMPARE(d.Mark(1), Qt::Checked);
    Control<QLineEdit>(d.Dialog, "edSearch").setText(QStringLiteral("нет такого"));
    // The shown person stays listed even when the search matches nobody, so the list is never
    // empty and row 0 keeps its meaning.
    QCOMPARE(ColumnTexts(d.Persons(), 0), QStringList{shown});
    // A search leaves the choice alone.
    Control<QLineEdit>(d.Dialog, "edSearch").clear();
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 4}));
    QCOMPARE(d.Count(), 5);

    // The arrows in the search box pick in the list; Space there checks the one picked.
    QCOMPARE(CurrentText(d.Persons(), 0), QStringLiteral("Анна Белова"));
    // From Анна in row 1, two steps down pass Борис and reach Вера in row 3. Her number 5 then
    // lands after 4, as the last one checked.
    QTest::keyClick(&Control<QLineEdit>(d.Dialog, "edSearch"), Qt::Key_Down);
    QTest::keyClick(&Control<QLineEdit>(d.Dialog, "edSearch"), Qt::Key_Down);
    QCOMPARE(CurrentText(d.Persons(), 0), QStringLiteral("Вера Лебедева"));
    QTest::keyClick(&d.Persons(), Qt::Key_Space);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 4, 5}));
}

void TestComparisonDialog::checkedInOrderWithPens()
{
    DialogOnFive d;
    d.Check(QStringLiteral("Иван Петров"));
    d.Check(QStringLiteral("Анна Белова"));
    d.Check(QStringLiteral("Вера Лебедева"));
    // The choice follows the order of checking: Иван, Анна, Вера give 2, 3, 5, while the list
    // shows them by name as 3, 5, 2. Pens are handed out in the same order, with the solid one
    // going to the shown person.
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 2, 3, 5}));
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleSolid, StyleDash, StyleDot, StyleDashDot}));
    QCOMPARE(ColumnTexts(d.Compared(), 1), (QStringList{"сплошная", "штрихи", "точки", "штрих-пунктир"}));

    // Another pen for the one chosen in the list; the pen box follows the choice.
    d.Select(1);
    QCOMPARE(Control<QComboBox>(d.Dialog, "cbPen").currentText(), QStringLiteral("штрихи"));
    // Qt sends activated only when a user picks an entry, so it is emitted by hand here. The pen
    // style serves as the entry's index. Вера already has this pen: two persons may share one when
    // it is chosen on purpose.
    emit Control<QComboBox>(d.Dialog, "cbPen").activated(StyleDashDot);
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleSolid, StyleDashDot, StyleDot, StyleDashDot}));
    QCOMPARE(d.Compared().topLevelItem(1)->text(1), QStringLiteral("штрих-пунктир"));
    d.Select(2);
    QCOMPARE(Control<QComboBox>(d.Dialog, "cbPen").currentText(), QStringLiteral("точки"));

    // Unchecked leaves the list; the next one checked takes the pen nobody has.
    d.Check(QStringLiteral("Иван Петров"), false);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 3, 5}));
    // Иван left with the shared dash-dot pen, which Вера still has. Solid, dot and dash-dot are in
    // use, so Борис gets the dashes, although he is fourth in the order.
    d.Check(QStringLiteral("Борис Ёлкин"));
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 3, 5, 4}));
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleSolid, StyleDot, StyleDashDot, StyleDash}));

    Control<QRadioButton>(d.Dialog, "rbOverlay").setChecked(true);
    Control<QRadioButton>(d.Dialog, "rbByAge").setChecked(true);
    QCOMPARE(d.Dialog.Choice().Layout, TCompareLayout::Overlay);
    QCOMPARE(d.Dialog.Choice().Axis, TCompareAxis::ByAge);
}

void TestComparisonDialog::fifthRefused()
{
    DialogOnFive d;
    MessageRecorder messages;
    // Together with the shown person these three make four, the limit, and reaching it brings no
    // message yet.
    for (const char* name : {"Иван Петров", "Анна Белова", "Вера Лебедева"})
        d.Check(QString::fromUtf8(name));
    QVERIFY(messages.Messages.isEmpty());
    d.Check(QStringLiteral("Борис Ёлкин"));
    QCOMPARE(messages.Messages.size(), 1);
    QVERIFY(messages.Messages.front().Text.startsWith(QStringLiteral("Сравнивать можно не больше 4 человек")));
    QCOMPARE(messages.Messages.front().HelpContext, 3100);
    // A refused check must leave neither a mark in the list nor an entry in the choice, or the two
    // would disagree.
    QCOMPARE(d.Mark(QStringLiteral("Борис Ёлкин")), Qt::Unchecked);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 2, 3, 5}));
    // Room again once someone leaves.
    d.Check(QStringLiteral("Анна Белова"), false);
    d.Check(QStringLiteral("Борис Ёлкин"));
    // Борис joins at the end and does not take Анна's former place: 1, 2, 3, 5 loses 3 and gains 4
    // last.
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 2, 5, 4}));
    QCOMPARE(messages.Messages.size(), 1);
}

void TestComparisonDialog::reorderKeepsTheShownFirst()
{
    DialogOnFive d;
    for (const char* name : {"Иван Петров", "Анна Белова", "Вера Лебедева"})
        d.Check(QString::fromUtf8(name));
    auto& up = Control<QPushButton>(d.Dialog, "btnUp");
    auto& down = Control<QPushButton>(d.Dialog, "btnDown");
    d.Select(0);
    QVERIFY(!up.isEnabled());
    QVERIFY(!down.isEnabled());
    // Row 1 is the highest a compared person can stand, since row 0 belongs to the shown one; that
    // is why the way up is closed already here.
    d.Select(1);
    QVERIFY(!up.isEnabled());
    QVERIFY(down.isEnabled());
    QTest::mouseClick(&down, Qt::LeftButton);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 3, 2, 5}));
    // The moved person stays chosen, with its pen.
    QCOMPARE(d.Compared().currentItem()->text(0), QStringLiteral("Иван Петров"));
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleSolid, StyleDot, StyleDash, StyleDashDot}));
    QTest::mouseClick(&down, Qt::LeftButton);
    // Two steps down take Иван from row 1 to row 3: 1,2,3,5 becomes 1,3,2,5 and then 1,3,5,2. The
    // last row closes the way down.
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 3, 5, 2}));
    QVERIFY(!down.isEnabled());
    QTest::mouseClick(&up, Qt::LeftButton);
    QTest::mouseClick(&up, Qt::LeftButton);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 2, 3, 5}));
    QVERIFY(!up.isEnabled());
    // Called directly past the ends, nothing moves.
    d.Dialog.btnUpClick();
    d.Select(0);
    d.Dialog.btnDownClick();
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 2, 3, 5}));
}

void TestComparisonDialog::showNeedsSomeoneToCompare()
{
    DialogOnFive d;
    MessageRecorder messages;
    // The result tells whether the dialog has something to show: false, with a message, while the
    // shown person is alone, and true without one as soon as a single other is checked.
    QVERIFY(!d.Dialog.btnShowClick());
    QCOMPARE(messages.Messages.size(), 1);
    QCOMPARE(
        messages.Messages.front().Text, QStringLiteral("Отметьте в списке хотя бы одного человека для сравнения."));
    QCOMPARE(messages.Messages.front().HelpContext, 3100);
    d.Check(QStringLiteral("Анна Белова"));
    QVERIFY(d.Dialog.btnShowClick());
    QCOMPARE(messages.Messages.size(), 1);
    QCOMPARE(Control<QPushButton>(d.Dialog, "btnShow").text(), QStringLiteral("&Показать"));
}

void TestComparisonDialog::startsFromTheKeptChoice()
{
    // The shown person's own section and one gone from the book are not listed among the others.
    DialogOnFive d({{{1, StyleDot}, {4, StyleSolid}, {1, StyleDash}, {9, StyleDash}, {3, StyleDashDot}},
        TCompareLayout::Overlay, TCompareAxis::ByAge});
    // Five kept entries leave three. The first gives Ксения her dotted pen; her second entry and
    // number 9, which the book lacks, are dropped. The pens stay with their persons: 4 remains
    // solid and 3 dash-dot, not moved up into the gaps.
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 4, 3}));
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleDot, StyleSolid, StyleDashDot}));
    QVERIFY(Control<QRadioButton>(d.Dialog, "rbOverlay").isChecked());
    QVERIFY(Control<QRadioButton>(d.Dialog, "rbByAge").isChecked());
    QCOMPARE(d.Mark(QStringLiteral("Анна Белова")), Qt::Checked);
    QCOMPARE(d.Mark(QStringLiteral("Иван Петров")), Qt::Unchecked);
    // A fresh start forgets what the last one did.
    d.Check(QStringLiteral("Иван Петров"));
    // Number 0 matches no section of the book, so all five persons are listed beside the shown
    // one, six rows in all. With number 1 the shown person's own section was left out, which made
    // five.
    d.Dialog.Start({QStringLiteral("Кто-то"), QStringLiteral("1.1.2000"), 0, d.Book.Persons(), {}});
    QCOMPARE(Numbers(d.Dialog.Choice()), QList<int>{0});
    QCOMPARE(d.Count(), 6);
    QVERIFY(Control<QRadioButton>(d.Dialog, "rbBands").isChecked());
    QVERIFY(Control<QRadioButton>(d.Dialog, "rbByDate").isChecked());
}

// A mark belongs to the person, not to the row: a search moves the rows, hides and shows the person again.
void TestComparisonDialog::marksFollowThePersonAcrossSearches()
{
    DialogOnFive d;
    d.SearchAndToggle(QStringLiteral("вера"));
    QCOMPARE(ColumnTexts(d.Persons()).value(1), QStringLiteral("Вера Лебедева"));
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 5}));
    // The row Вера had now shows Иван, unmarked.
    Control<QLineEdit>(d.Dialog, "edSearch").setText(QStringLiteral("иван"));
    QCOMPARE(ColumnTexts(d.Persons()), (QStringList{"Ксения Орлова  15.6.1985  14:05:30", "Иван Петров"}));
    QCOMPARE(d.Mark(1), Qt::Unchecked);
    // The text is already «иван», so setting it again changes nothing, and Space falls on the row
    // the earlier search picked.
    d.SearchAndToggle(QStringLiteral("иван"));
    Control<QLineEdit>(d.Dialog, "edSearch").clear();
    QCOMPARE(d.Mark(QStringLiteral("Анна Белова")), Qt::Unchecked);
    QCOMPARE(d.Mark(QStringLiteral("Борис Ёлкин")), Qt::Unchecked);
    QCOMPARE(d.Mark(QStringLiteral("Вера Лебедева")), Qt::Checked);
    QCOMPARE(d.Mark(QStringLiteral("Иван Петров")), Qt::Checked);
    // Taken off while the others are hidden, and only that one.
    d.SearchAndToggle(QStringLiteral("лебедева"));
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 2}));
    // Вера had taken the dashes and Иван the dots. Her leaving does not hand the pens out anew, so
    // he keeps the dots even as the second person.
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleSolid, StyleDot}));
    Control<QLineEdit>(d.Dialog, "edSearch").clear();
    QCOMPARE(d.Mark(QStringLiteral("Вера Лебедева")), Qt::Unchecked);
    QCOMPARE(d.Mark(QStringLiteral("Иван Петров")), Qt::Checked);
    QCOMPARE(ColumnTexts(d.Compared()), (QStringList{"Ксения Орлова  15.6.1985  14:05:30", "Иван Петров"}));
}

// Two persons of one name are two rows, each marked on its own, told apart by their dates.
void TestComparisonDialog::sameNameTwiceToldApart()
{
    DialogOnFive d({},
        "[Person6]\r\nName=Иван Петров\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\n"
        "Min=4\r\nSec=5\r\nPol=0\r\n");
    const QModelIndexList ivans = d.Rows(QStringLiteral("Иван Петров"));
    QCOMPARE(ivans.size(), 2);
    // The day is shown as the book has it, so Day=05 gives 05.3.1960 while Day=2 gives 2.1.1990.
    // The two rows stand side by side, the person of section 2 first.
    QCOMPARE(ColumnTexts(d.Persons(), 1).mid(ivans[0].row(), 2), (QStringList{"05.3.1960", "2.1.1990"}));
    // Goes through the row's own index because Check() accepts only a name found once.
    d.Persons().model()->setData(ivans[1], Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 6}));
    Control<QLineEdit>(d.Dialog, "edSearch").setText(QStringLiteral("петров"));
    QCOMPARE(d.Count(), 3);
    QCOMPARE(d.Mark(1), Qt::Unchecked);
    QCOMPARE(d.Mark(2), Qt::Checked);
    // The user role carries the person's number in the book, the one thing that identifies a row
    // when the names are equal.
    QCOMPARE(d.Persons().model()->index(2, 0).data(Qt::UserRole).toInt(), 6);
    // The other one joins beside, with a pen of their own.
    d.Persons().model()->setData(d.Persons().model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(Numbers(d.Dialog.Choice()), (QList<int>{1, 6, 2}));
    // Pens follow the order of checking here too: 6 came first and has the dashes, 2 came second
    // and gets the dots, though 2 stands higher in the list.
    QCOMPARE(Pens(d.Dialog.Choice()), (QList<int>{StyleSolid, StyleDash, StyleDot}));
}

// With nothing in the book only the shown person is listed; searching, the keys and a check do nothing harmful.
void TestComparisonDialog::emptyBookListsTheShownAlone()
{
    TComparisonDialog dialog;
    dialog.Start({QStringLiteral("Кто-то"), QStringLiteral("1.1.2000"), 0, {},
        {{{0, StyleDot}, {3, StyleDash}}, TCompareLayout::Bands, TCompareAxis::ByDate}});
    auto& list = Control<QTreeView>(dialog, "lvPersons");
    auto& search = Control<QLineEdit>(dialog, "edSearch");
    QCOMPARE(ColumnTexts(list), QStringList{"Кто-то"});
    QCOMPARE(ColumnTexts(list, 1), QStringList{"1.1.2000"});
    QCOMPARE(CurrentText(list, 0), QStringLiteral("Кто-то"));
    search.setText(QStringLiteral("кто"));
    QCOMPARE(list.model()->rowCount(), 1);
    QTest::keyClick(&search, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    // The shown person's row refuses the change in setData itself and reports it by returning
    // false, so the mark holds even against a caller that does not look at the item flags.
    QVERIFY(!list.model()->setData(list.model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(list.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The kept person gone from the book is dropped; the shown one keeps the kept pen.
    QCOMPARE(Numbers(dialog.Choice()), QList<int>{0});
    QCOMPARE(Pens(dialog.Choice()), QList<int>{StyleDot});
    MessageRecorder messages;
    // Kept number 3 has no person in an empty book, which leaves the shown one alone, and that is
    // not enough for a comparison.
    QVERIFY(!dialog.btnShowClick());
    QCOMPARE(messages.Messages.size(), 1);
}

// «Показать» puts the persons on the chart and into the book; «Один человек» returns and empties the book's choice.
void TestComparisonDialog::commandsShowKeepAndReturn()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write("persons.ini", FivePersons);
    MessageRecorder messages;
    auto form = MakeForm(dir);
    TComparisonCommands& compare = form->Comparison();
    QCOMPARE(compare.CompareItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QVERIFY(!compare.OneItem()->isEnabled());
    form->PersonBook().OpenPerson(*form->PersonBook().People().Find(2));
    // Read after Иван is opened, so whatever opening him writes counts as the starting point for
    // the later comparison of the file.
    const QByteArray opened = dir.Read("persons.ini");

    compare.ShowChoice({{{2, StyleDash}, {3, StyleDot}, {9, StyleSolid}, {5, StyleSolid}}, TCompareLayout::Overlay,
        TCompareAxis::ByAge});
    // Number 9 is skipped and the others keep their order, 2, 3, 5. The titles repeat the book's
    // figures unpadded or padded as written there: 7:30:0 from Sec=0, 05.3.1960 from Day=05.
    QCOMPARE(ChartNames(*form),
        (QStringList{
            "Иван Петров  05.3.1960  7:30:0", "Анна Белова  31.12.2001  23:59:59", "Вера Лебедева  1.1.1999  0:0:0"}));
    // The shown person's pen comes from the choice like the others'. The cast is there because
    // QCOMPARE wants both sides of one type.
    QCOMPARE(form->Model().Person().Pen, uint8_t(StyleDash));
    QCOMPARE(form->Model().Persons[1].BookNumber, 3);
    QCOMPARE(form->Model().Persons[2].Pol, 1);
    QCOMPARE(form->Model().Persons[2].Birth.Year, 1999);
    QCOMPARE(form->Model().View.Layout, TCompareLayout::Overlay);
    QCOMPARE(form->Model().View.Axis, TCompareAxis::ByAge);
    // What is kept is what the chart shows: the person gone from the book is not.
    const TBookComparison kept = form->PersonBook().People().Comparison();
    QCOMPARE(Numbers(kept), (QList<int>{2, 3, 5}));
    QCOMPARE(Pens(kept), (QList<int>{StyleDash, StyleDot, StyleSolid}));
    // Keeping the comparison may add text after what was there but must not touch the persons'
    // sections before it.
    QVERIFY(dir.Read("persons.ini").startsWith(opened));

    // No menu is really opened in the test, so its signal is sent by hand before the state of the
    // item is read.
    emit form->menuBar()->actions().first()->menu()->aboutToShow();
    QVERIFY(compare.OneItem()->isEnabled());
    compare.OneItem()->trigger();
    QVERIFY(!form->Model().Comparing());
    QCOMPARE(ChartNames(*form), QStringList{"Иван Петров  05.3.1960  7:30:0"});
    QVERIFY(form->PersonBook().People().Comparison().Persons.empty());
    // The text for a failure may be built even when the check passes; value(0) then gives an empty
    // message where front() would reach into an empty list.
    QVERIFY2(messages.Messages.isEmpty(), qPrintable(messages.Messages.value(0).Text));
}

void TestComparisonDialog::startWithKeptComparison_data()
{
    QTest::addColumn<QByteArray>("book");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("names");
    const QString ivan = QStringLiteral("Иван Петров  05.3.1960  7:30:0");
    const QString anna = QStringLiteral("Анна Белова  31.12.2001  23:59:59");
    const QString vera = QStringLiteral("Вера Лебедева  1.1.1999  0:0:0");
    QTest::newRow("no keys: the start-up chart alone")
        << QByteArray() << QStringList{"kelvora"} << QStringList{"Ксантира"};
    // The first number of the key is the person the chart opens on; the rest are compared with
    // them.
    QTest::newRow("around its first person")
        << QByteArray("[Book]\r\nCompared=2,3,5\r\n") << QStringList{"kelvora"} << QStringList{ivan, anna, vera};
    QTest::newRow("gone persons skipped")
        << QByteArray("[Book]\r\nCompared=2,8,3\r\n") << QStringList{"kelvora"} << QStringList{ivan, anna};
    // Without 8 just Иван remains. One person is no comparison, so the program starts as if
    // nothing had been kept, and not with Иван alone.
    QTest::newRow("nobody left to compare")
        << QByteArray("[Book]\r\nCompared=2,8\r\n") << QStringList{"kelvora"} << QStringList{"Ксантира"};
    // Вера, number 5, takes the leading place that Иван, number 2, had in the kept list. He drops
    // out, and her own entry is not repeated, so 2,3,5 turns into 5,3.
    QTest::newRow("the person named comes first")
        << QByteArray("[Book]\r\nCompared=2,3,5\r\n") << QStringList{"kelvora", "--person", "Вера Лебедева"}
        << QStringList{vera, anna};
}

// A restart shows the comparison the book keeps.
void TestComparisonDialog::startWithKeptComparison()
{
    QFETCH(QByteArray, book);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, names);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write("persons.ini", FivePersons + book);
    MessageRecorder messages;
    // Taken before the window exists, so it is the book exactly as the test wrote it.
    const QByteArray before = dir.Read("persons.ini");
    auto form = MakeForm(dir, arguments);
    QStringList shown = ChartNames(*form);
    // The start-up moment's person is nobody of the book: its title is the program's alone.
    if (shown.size() == 1 && names == QStringList{"Ксантира"})
        QCOMPARE(form->windowTitle(), names.front());
    else
        QCOMPARE(shown, names);
    // A start without a kept comparison must leave the book file byte for byte as it was; the
    // other rows make no claim about the file.
    if (book.isEmpty())
        QCOMPARE(dir.Read("persons.ini"), before);
    QVERIFY2(messages.Messages.isEmpty(), qPrintable(messages.Messages.value(0).Text));
}

// QTEST_MAIN also creates the application object, without which no widget can be built. The
// include after it brings in the meta-object code, needed here because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestComparisonDialog)
#include "tst_comparisondialog.moc"
