/*
 * Checks a book of persons held in a text file of [PersonN] sections and one [Book] section,
 * together with the name, date and option helpers around it. The tests that need a file create a
 * working directory, often write raw bytes into it, open one or more TPersonBook objects on the
 * same path and compare what they return with the file's own bytes. Books share nothing but that
 * file, so a second object stands in for another running copy or for the next start. The remaining
 * tests call plain functions such as FilterPersons, ReadBirthFields and PersonOption, with dialog
 * messages caught by a recorder.
 */
#include "BirthData.h"
#include "KelvoraError.h"
#include "LineSection.h"
#include "PersonBook.h"

#include "LanguageKit.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>
#include <thread>

namespace {
// Builds a person with usable defaults, so a test spells out only what matters to it. The texts
// run year, month, day, hour, minute, second: the default is 15 June 1985, 14:05:30. They are
// strings because the book keeps them as typed, which is why "05" is written with its zero.
TPerson Person(const QString& name, const TBirthTexts& birth = {"1985", "6", "15", "14", "05", "30"}, int pol = 1)
{
    return TPerson{name, birth, pol};
}

// Keeps the order of the entries, so a comparison with its result checks the order of the persons
// as well as which ones are there.
QStringList Names(const std::vector<TBookEntry>& entries)
{
    QStringList names;
    for (const TBookEntry& entry : entries)
        names << entry.Person.Name;
    return names;
}

// Section numbers in the order of the entries. They tell apart persons who share a name, as those
// made from GoodPerson do.
QList<int> Numbers(const std::vector<TBookEntry>& entries)
{
    QList<int> numbers;
    for (const TBookEntry& entry : entries)
        numbers << entry.Number;
    return numbers;
}

// The body of a usable section without its header, so a test can put it under whatever number it
// needs. It ends in a line break, which lets the next header be appended directly.
const QByteArray GoodPerson = "Name=Хорошая\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\nPol=1\r\n";
}  // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data first fills the
// table for the test of the same name, which then runs once per row. A new test has to be declared
// among these slots to be run at all. The tests keep no state in the class, so their order does
// not matter.
class TestPersonBook : public QObject {
    Q_OBJECT
private slots:
    void addFindReplaceRemove();
    void fieldsKeptAsTyped();
    void hostileSectionSkipped_data();
    void hostileSectionSkipped();
    void newNumberPassesOverBadSections();
    void undecodableFileNeverWritten();
    void encodingOfAnOldFileKept();
    void secondCopyKeepsTheOthersPersons();
    void twoBooksKeepEveryPerson_data();
    void twoBooksKeepEveryPerson();
    void recentListMostRecentFirst();
    void recentListHostileEntries();
    void openLastAtStart();
    void comparisonKeptForNextStart();
    void comparisonKeys_data();
    void comparisonKeys();
    void bookWithoutComparisonNeverWritten();
    void shownPersonFoundInBook();
    void filter_data();
    void filter();
    void findByNameFirstMatchCaseAside();
    void oneNameComparison_data();
    void oneNameComparison();
    void birthFieldsCheckedInOrder_data();
    void birthFieldsCheckedInOrder();
    void birthTitleAsTyped();
    void listTimeInTwoDigits_data();
    void listTimeInTwoDigits();
    void nameCheck_data();
    void nameCheck();
    void personOption_data();
    void personOption();
};

// Walks one person through the whole life of a section while a second book watches through the
// same file. Numbers start at 1, and removing person 1 leaves person 2 with its number, since
// other keys refer to persons by number.
void TestPersonBook::addFindReplaceRemove()
{
    TempWorkDir dir;
    TPersonBook book(dir.FilePath("persons.ini"));
    QVERIFY(book.Persons().empty());
    QCOMPARE(book.Add(Person("Ксения Орлова")), 1);
    QCOMPARE(book.Add(Person("Иван Петров", {"1960", "3", "05", "7", "30", "0"}, 0)), 2);
    QCOMPARE(Names(book.Persons()), (QStringList{"Ксения Орлова", "Иван Петров"}));
    // A second book on the same file sees what the first wrote.
    TPersonBook again(dir.FilePath("persons.ini"));
    QCOMPARE(again.Find(2)->Person, Person("Иван Петров", {"1960", "3", "05", "7", "30", "0"}, 0));

    book.Replace(1, Person("Ксения Орлова-Белая", {"1986", "7", "16", "1", "2", "3"}, 1));
    // The second book was made before this change and has already read the file once, so a copy of
    // the persons held from that first read would fail here.
    QCOMPARE(again.Find(1)->Person.Name, QStringLiteral("Ксения Орлова-Белая"));
    QCOMPARE(again.Find(1)->Person.Birth[BirthYear], QStringLiteral("1986"));
    book.Remove(1);
    QVERIFY(!again.Find(1));
    QCOMPARE(Numbers(again.Persons()), QList<int>{2});
    // The header itself has to go, not just its keys: an empty section left behind would still
    // hold its number.
    QVERIFY(!dir.Read("persons.ini").contains("[Person1]"));
    // UTF-8 for a new file.
    QVERIFY(dir.Read("persons.ini").contains(QStringLiteral("Иван Петров").toUtf8()));
}

// A round trip through the file must give back the same texts, not the same values: "005" and 5
// are one day, but only the first is what was typed. The quoted name matters because ini readers
// commonly strip a pair of quotes around a value.
void TestPersonBook::fieldsKeptAsTyped()
{
    TempWorkDir dir;
    TPersonBook book(dir.FilePath("persons.ini"));
    // Leading zeros and a plus sign pass the dialog's check and stay; quotes around a name are the name's own.
    const TPerson typed = Person("\"Кот\"", {"+0985", "06", "005", "00", "0", "59"}, 0);
    const int number = book.Add(typed);
    QCOMPARE(book.Find(number)->Person, typed);
    // Blanks around a name are no part of it.
    const int padded = book.Add(Person("  Ольга  "));
    QCOMPARE(book.Find(padded)->Person.Name, QStringLiteral("Ольга"));
}

// Each row is one piece of text placed between two good sections, and none may produce a person.
// Most rows spoil a single thing in an otherwise good section, so a failure points at the check
// concerned.
void TestPersonBook::hostileSectionSkipped_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::newRow("no name") << QByteArray(
        "[Person2]\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("blank name") << QByteArray(
        "[Person2]\r\nName=   \r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    // 300 characters are over the limit of 255 that nameCheck_data shows for a typed name; the
    // file is held to a limit as well.
    QTest::newRow("name too long") << "[Person2]\r\nName=" + QByteArray(300, 'x')
            + "\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n";
    // One below the lowest year taken, -6001; the next row is one above the highest, 3777. Both
    // limits themselves pass in birthFieldsCheckedInOrder_data.
    QTest::newRow("year below") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=-6002\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("year above") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=3778\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("month 13") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=13\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("day 0") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=0\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("hour 24") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=24\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("second missing") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\n");
    // Twenty digits do not fit even in 64 bits, so a conversion that wraps round or ignores
    // overflow could turn this into a minute that looks valid.
    QTest::newRow("huge minute") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=99999999999999999999\r\nSec=5\r\n");
    // A conversion that guesses the base from the prefix would read 0x1 as month 1; only decimal
    // digits count here.
    QTest::newRow("hex month") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=0x1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("date with blanks") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=19 90\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    QTest::newRow("sex 2") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\nPol=2\r\n");
    QTest::newRow("sex word") << QByteArray(
        "[Person2]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\nPol=Жен\r\n");
    // Number 0 is not a section number: elsewhere in these tests 0 means a person who is not in
    // the book.
    QTest::newRow("number zero") << QByteArray(
        "[Person0]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    // Eleven digits exceed a 32-bit int, so the number has to be refused rather than cut down to
    // some other person's number.
    QTest::newRow("number huge") << QByteArray(
        "[Person99999999999]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    // The keys are all good here, but [Book] holds the book's own settings, so the section name
    // alone decides that this is no person.
    QTest::newRow("not a person section")
        << QByteArray("[Book]\r\nName=A\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\n");
    // Control bytes, stray brackets and a header without its closing bracket: [Person3 must not
    // open a section, and the parser must still find [Person9] after it.
    QTest::newRow("garbage") << QByteArray("\x01\x02[[[]]]=\r\n[Person3\r\n=====\r\n");
}

// Bad input must cost only itself: the good sections before and after it are still listed, and a
// later write leaves its bytes alone.
void TestPersonBook::hostileSectionSkipped()
{
    QFETCH(QByteArray, section);
    TempWorkDir dir;
    const QByteArray before = "[Person1]\r\n" + GoodPerson + section + "\r\n[Person9]\r\n" + GoodPerson;
    dir.Write("persons.ini", before);
    TPersonBook book(dir.FilePath("persons.ini"));
    QCOMPARE(Numbers(book.Persons()), (QList<int>{1, 9}));
    // The next write keeps the bad section as it stands.
    const int added = book.Add(Person("Новый"));
    // A new person goes beyond the highest usable number, 9, instead of filling the gap at 2,
    // where the bad section may stand.
    QVERIFY(added > 9);
    // Comparing the whole old content as a prefix shows that the write appended its section and
    // did not reformat, reorder or drop anything earlier.
    QVERIFY(dir.Read("persons.ini").startsWith(before));
    QCOMPARE(Numbers(book.Persons()), (QList<int>{1, 9, added}));
}

// Covers numbering once the top number, 999999999, is in use. The header [person07] has another
// case and a leading zero, yet it occupies number 7 although its empty name makes it unusable.
// After 2 and 3 the four further adds get 4, 5, 6 and 8; if 7 counted as free, the fourth would
// receive it, so four rounds are just enough to show the rule.
void TestPersonBook::newNumberPassesOverBadSections()
{
    TempWorkDir dir;
    dir.Write(
        "persons.ini", "[Person1]\r\n" + GoodPerson + "[person07]\r\nName=\r\n[Person999999999]\r\n" + GoodPerson);
    TPersonBook book(dir.FilePath("persons.ini"));
    QCOMPARE(Numbers(book.Persons()), (QList<int>{1, 999999999}));
    // The highest number is taken: the first free one is used rather than one beyond what a section can say.
    QCOMPARE(book.Add(Person("Первый свободный")), 2);
    QCOMPARE(book.Add(Person("Дальше")), 3);
    QCOMPARE(book.Find(2)->Person.Name, QStringLiteral("Первый свободный"));
    // The unusable Person7 keeps its number.
    for (int i = 0; i < 4; ++i)
        QVERIFY(book.Add(Person("Ещё")) != 7);
}

// A file that cannot be read as text shows as an empty book, and writing that emptiness back would
// destroy what the user has. So reading stays quiet while each way of writing tried here throws
// EWriteError and leaves the bytes untouched.
void TestPersonBook::undecodableFileNeverWritten()
{
    TempWorkDir dir;
    // UTF-16 of an odd length cannot be decoded.
    const QByteArray bytes = QByteArray("\xFF\xFE", 2) + QByteArray("[\0P\0", 4) + QByteArray(1, 'x');
    // Seven bytes: the two-byte UTF-16 mark, two whole characters and a lone half. The lengths are
    // given explicitly above because the zero bytes would otherwise end the literals early.
    dir.Write("persons.ini", bytes);
    TPersonBook book(dir.FilePath("persons.ini"));
    QVERIFY(book.Persons().empty());
    QVERIFY(book.Recent().empty());
    QVERIFY_THROWS_EXCEPTION(EWriteError, book.Add(Person("Никто")));
    QVERIFY_THROWS_EXCEPTION(EWriteError, book.SetOpenLastAtStart(true));
    QVERIFY_THROWS_EXCEPTION(EWriteError, book.SetComparison({{{0, StyleSolid}, {1, StyleDash}}}));
    QCOMPARE(dir.Read("persons.ini"), bytes);
}

// A file in a one-byte Cyrillic encoding must stay in it. Appending UTF-8 to it would leave two
// encodings in one file, and one of the two names would then read as garbage.
void TestPersonBook::encodingOfAnOldFileKept()
{
    TempWorkDir dir;
    QStringEncoder cp1251("windows-1251");
    // Which encodings Qt can convert beyond the Unicode ones and Latin-1 depends on how it was
    // built and on the system, so a missing converter skips the test instead of failing it.
    if (!cp1251.isValid())
        QSKIP("no Windows-1251 converter");
    const QByteArray old =
        cp1251.encode("[Person1]\r\nName=Старый\r\nYear=1950\r\nMonth=1\r\nDay=1\r\nHour=0\r\nMin=0\r\nSec=0\r\n");
    dir.Write("persons.ini", old);
    TPersonBook book(dir.FilePath("persons.ini"));
    QCOMPARE(Names(book.Persons()), QStringList{"Старый"});
    book.Add(Person("Новая"));
    const QByteArray after = dir.Read("persons.ini");
    QVERIFY(after.startsWith(old));
    // encode() returns a temporary object that converts on demand, hence the explicit QByteArray
    // before the search.
    QVERIFY(after.contains(QByteArray(cp1251.encode(QStringLiteral("Name=Новая")))));
}

// Two copies of the program take turns on one file. A write has to start from the file as it is
// now, not from what the copy last read.
void TestPersonBook::secondCopyKeepsTheOthersPersons()
{
    TempWorkDir dir;
    TPersonBook first(dir.FilePath("persons.ini"));
    TPersonBook second(dir.FilePath("persons.ini"));
    QCOMPARE(first.Add(Person("Первая копия")), 1);
    // This call is needed for its effect as well as its result: it makes the second book read the
    // file while only person 1 is there.
    QVERIFY(!second.Persons().empty());
    // The second copy read the file before the first one wrote again: its write must not drop that person.
    QCOMPARE(first.Add(Person("Снова первая")), 2);
    // The number is 3 although this book last saw one person: had it numbered from its old view,
    // it would have given 2 and collided with the other copy's person.
    QCOMPARE(second.Add(Person("Вторая копия")), 3);
    second.MarkOpened(3);
    first.MarkOpened(1);
    QCOMPARE(Names(first.Persons()), (QStringList{"Первая копия", "Снова первая", "Вторая копия"}));
    // Marks made through different books end up in one list, the latest first: 3 was opened by the
    // second book, then 1 by the first.
    QCOMPARE(Numbers(second.Recent()), (QList<int>{1, 3}));
}

void TestPersonBook::twoBooksKeepEveryPerson_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("opening");  // each new person is also marked as opened
    QTest::newRow("in turn") << false << false;
    QTest::newRow("in turn, opening") << false << true;
    QTest::newRow("at once") << true << false;
    QTest::newRow("at once, opening") << true << true;
}

// Both books add 60 persons each, either alternating or from two threads, and all 120 must be
// there at the end under different numbers. A lost update, where one book writes over what the
// other has just added, would show as a missing name; two books choosing the same number at once
// would show as a repeat.
void TestPersonBook::twoBooksKeepEveryPerson()
{
    QFETCH(bool, atOnce);
    QFETCH(bool, opening);
    constexpr int PerBook = 60;
    TempWorkDir dir;
    TPersonBook first(dir.FilePath("persons.ini"));
    TPersonBook second(dir.FilePath("persons.ini"));
    // QtTest's checks are made afterwards, in this thread.
    QStringList failures[2];
    // Write errors are caught here and kept as text, because an exception that leaves a
    // std::thread's function ends the whole program. With the opening column set, each add is
    // followed by a second write, which gives the two books more chances to overlap.
    const auto add = [opening](TPersonBook& book, const QString& name, QStringList& failed) {
        try {
            const int number = book.Add(Person(name));
            if (opening)
                book.MarkOpened(number);
        } catch (const EWriteError& error) {
            failed << error.Message;
        }
    };
    const auto name = [](int book, int i) { return (book == 0 ? "Первая " : "Вторая ") + QString::number(i); };
    if (atOnce) {
        // Each thread has its own book object and its own failure list, so the file is the only
        // thing they contend for and the lists need no lock.
        std::thread a([&] {
            for (int i = 0; i < PerBook; ++i)
                add(first, name(0, i), failures[0]);
        });
        std::thread b([&] {
            for (int i = 0; i < PerBook; ++i)
                add(second, name(1, i), failures[1]);
        });
        // Both threads must have ended before the failure lists are read, and a std::thread
        // destroyed while still joinable would terminate the program.
        a.join();
        b.join();
    } else {
        for (int i = 0; i < PerBook; ++i) {
            add(first, name(0, i), failures[0]);
            add(second, name(1, i), failures[1]);
        }
    }
    // Comparing with an empty list instead of testing for emptiness makes a failed run print the
    // error text.
    QCOMPARE(failures[0] + failures[1], QStringList());
    QStringList expected;
    for (int book : {0, 1})
        for (int i = 0; i < PerBook; ++i)
            expected << name(book, i);
    // A fresh book reads the final file. With two threads the order of the sections differs from
    // run to run, so both lists are sorted before they are compared.
    QStringList names = Names(TPersonBook(dir.FilePath("persons.ini")).Persons());
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
    QList<int> numbers = Numbers(first.Persons());
    std::sort(numbers.begin(), numbers.end());
    // After sorting, equal numbers stand side by side, so finding no adjacent pair proves that no
    // number was given twice.
    QCOMPARE(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    if (opening)
        QCOMPARE(first.Recent().size(), size_t(MaxRecentPersons));
}

// Seven persons are added and six opened, one more than the list holds, so person 1, the earliest
// opened, drops off the end.
void TestPersonBook::recentListMostRecentFirst()
{
    TempWorkDir dir;
    TPersonBook book(dir.FilePath("persons.ini"));
    for (int i = 1; i <= 7; ++i)
        book.Add(Person(QStringLiteral("Человек %1").arg(i)));
    // Adding a person does not count as opening one; only MarkOpened feeds the list.
    QVERIFY(book.Recent().empty());
    for (int n : {1, 2, 3, 4, 5, 6})
        book.MarkOpened(n);
    QCOMPARE(Numbers(book.Recent()), (QList<int>{6, 5, 4, 3, 2}));
    // Opening one again moves it to the front without a repeat.
    book.MarkOpened(4);
    QCOMPARE(Numbers(book.Recent()), (QList<int>{4, 6, 5, 3, 2}));
    // A removed person leaves the list, the others move up.
    book.Remove(6);
    QCOMPARE(Numbers(book.Recent()), (QList<int>{4, 5, 3, 2}));
    QCOMPARE(book.Recent().front().Person.Name, QStringLiteral("Человек 4"));
}

// The list is read from keys anyone can edit. Here abc is no number, 2 is taken, the second 2 is a
// repeat, 77 has no section, 1 is taken and the last 2 is a repeat again, which leaves 2 and 1 in
// that order.
void TestPersonBook::recentListHostileEntries()
{
    TempWorkDir dir;
    dir.Write("persons.ini",
        "[Book]\r\nRecent1=abc\r\nRecent2=2\r\nRecent3=2\r\nRecent4=77\r\nRecent5=1\r\nRecent6=2\r\n"
        "[Person1]\r\n"
            + GoodPerson + "[Person2]\r\n" + GoodPerson + "[Person3]\r\nName=Плохой\r\nYear=x\r\n");
    TPersonBook book(dir.FilePath("persons.ini"));
    // Not numbers, repeats and persons that are missing or unusable are passed over.
    QCOMPARE(Numbers(book.Recent()), (QList<int>{2, 1}));
    book.MarkOpened(1);
    QCOMPARE(Numbers(book.Recent()), (QList<int>{1, 2}));
    // MarkOpened has rewritten the list by now, and the unusable person's text must have survived
    // that write.
    QVERIFY(dir.Read("persons.ini").contains("[Person3]\r\nName=Плохой\r\nYear=x\r\n"));
}

// The setting is off when the file does not exist yet, and turning it on creates a file that holds
// no persons.
void TestPersonBook::openLastAtStart()
{
    TempWorkDir dir;
    TPersonBook book(dir.FilePath("persons.ini"));
    QVERIFY(!book.OpenLastAtStart());
    book.SetOpenLastAtStart(true);
    QVERIFY(TPersonBook(dir.FilePath("persons.ini")).OpenLastAtStart());
    QVERIFY(book.Persons().empty());
    book.SetOpenLastAtStart(false);
    QVERIFY(!book.OpenLastAtStart());
}

// Shown, then read by a second book as the next start does; back to one person empties the persons only.
void TestPersonBook::comparisonKeptForNextStart()
{
    TempWorkDir dir;
    const QByteArray persons =
        "[Person1]\r\n" + GoodPerson + "[Person2]\r\n" + GoodPerson + "[Person5]\r\n" + GoodPerson;
    // [Book] is placed last so that new keys can follow Recent1 without moving earlier bytes; this
    // is what lets the prefix check below cover the whole old content.
    dir.Write("persons.ini", persons + "[Book]\r\nRecent1=2\r\n");
    TPersonBook book(dir.FilePath("persons.ini"));
    // The order 2, 5, 1 is deliberately unsorted, since the order of the compared persons has to
    // come back along with their pens.
    const TBookComparison shown{
        {{2, StyleDot}, {5, StyleSolid}, {1, StyleDashDot}}, TCompareLayout::Overlay, TCompareAxis::ByAge};
    book.SetComparison(shown);
    QCOMPARE(TPersonBook(dir.FilePath("persons.ini")).Comparison(), shown);
    // The persons' sections and the recent list stay as they were.
    QVERIFY(dir.Read("persons.ini").startsWith(persons + "[Book]\r\nRecent1=2\r\n"));
    QCOMPARE(Numbers(book.Recent()), QList<int>{2});

    // Layout and axis outlive the comparison itself, so the next one opens in the way last chosen.
    book.ClearComparison();
    const TBookComparison after = TPersonBook(dir.FilePath("persons.ini")).Comparison();
    QVERIFY(after.Persons.empty());
    QCOMPARE(after.Layout, TCompareLayout::Overlay);
    QCOMPARE(after.Axis, TCompareAxis::ByAge);
}

// Each row gives the raw keys of [Book] and what must be read from them. A row without
// ComparedPens expects pens counted from 0 by place among the persons kept.
void TestPersonBook::comparisonKeys_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("pens");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<bool>("byAge");
    // Persons 1, 2, 3 and 4 stand in the book; 9 does not.
    QTest::newRow("none") << QByteArray() << QList<int>{} << QList<int>{} << false << false;
    QTest::newRow("as written") << QByteArray("Compared=3,1\r\nComparedPens=2,3\r\nCompareLayout=overlay\r\n"
                                              "CompareAxis=age\r\n")
                                << QList<int>{3, 1} << QList<int>{2, 3} << true << true;
    QTest::newRow("blanks and case") << QByteArray("Compared= 3 , 1 \r\nCompareLayout=Overlay\r\nCompareAxis=AGE\r\n")
                                     << QList<int>{3, 1} << QList<int>{0, 1} << true << true;
    // Pens belong to places in the written list, not in the filtered one: when 9 drops out, person
    // 2 keeps pen 2 and does not inherit pen 1.
    QTest::newRow("a gone section skipped") << QByteArray("Compared=1,9,2\r\nComparedPens=0,1,2\r\n")
                                            << QList<int>{1, 2} << QList<int>{0, 2} << false << false;
    // A comparison needs two persons, so one survivor counts as none. The layout is still read, as
    // it does not depend on the persons.
    QTest::newRow("only one left") << QByteArray("Compared=1,9\r\nCompareLayout=overlay\r\n") << QList<int>{}
                                   << QList<int>{} << true << false;
    // The second 2, the word and the negative number fall away; 2 and 3 remain and take pens 0 and
    // 1, with no gaps left for the entries skipped.
    QTest::newRow("repeats and words skipped")
        << QByteArray("Compared=2,2,x,-4,3\r\n") << QList<int>{2, 3} << QList<int>{0, 1} << false << false;
    // Number 0 stands for a person typed in and not stored in the book. It is accepted in the
    // first place without a section to back it; the next row shows it dropped from any later
    // place.
    QTest::newRow("typed-in first") << QByteArray("Compared=0,4\r\nComparedPens=1,0\r\n") << QList<int>{0, 4}
                                    << QList<int>{1, 0} << false << false;
    QTest::newRow("typed-in only first") << QByteArray("Compared=1,0,2\r\n") << QList<int>{1, 2} << QList<int>{0, 1}
                                         << false << false;
    QTest::newRow("four at most") << QByteArray("Compared=4,3,2,1,9,1\r\n") << QList<int>{4, 3, 2, 1}
                                  << QList<int>{0, 1, 2, 3} << false << false;
    // An unusable pen falls back to the one for its place: 5 and z become 0 and 1, and the third
    // person, with no pen written, gets 2.
    QTest::newRow("bad pens are first pens") << QByteArray("Compared=1,2,3\r\nComparedPens=5,z\r\n")
                                             << QList<int>{1, 2, 3} << QList<int>{0, 1, 2} << false << false;
    // Values that are not recognised, an empty one included, leave the plain layout and axis in
    // force without harming the list of persons.
    QTest::newRow("unknown layout and axis") << QByteArray("Compared=1,2\r\nCompareLayout=3\r\nCompareAxis=\r\n")
                                             << QList<int>{1, 2} << QList<int>{0, 1} << false << false;
}

// Whatever [Book] holds, the comparison read is one the chart can show, or none.
void TestPersonBook::comparisonKeys()
{
    QFETCH(QByteArray, keys);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, pens);
    QFETCH(bool, overlay);
    QFETCH(bool, byAge);
    TempWorkDir dir;
    QByteArray file;
    for (int n = 1; n <= 4; ++n)
        file += "[Person" + QByteArray::number(n) + "]\r\n" + GoodPerson;
    dir.Write("persons.ini", file + "[Book]\r\n" + keys);
    const TBookComparison read = TPersonBook(dir.FilePath("persons.ini")).Comparison();
    QList<int> readNumbers;
    QList<int> readPens;
    for (const TComparedPerson& person : read.Persons) {
        readNumbers << person.Number;
        readPens << person.Pen;
    }
    QCOMPARE(readNumbers, numbers);
    QCOMPARE(readPens, pens);
    // The columns are plain booleans, so a row only says whether the overlay or the age axis was
    // chosen; whatever else is read counts as the default.
    QCOMPARE(read.Layout == TCompareLayout::Overlay, overlay);
    QCOMPARE(read.Axis == TCompareAxis::ByAge, byAge);
}

// Reading the comparison and returning to one person leave a book without the keys as it was, or absent.
void TestPersonBook::bookWithoutComparisonNeverWritten()
{
    TempWorkDir dir;
    {
        // Clearing a comparison when there is no file must not create one. The block ends this
        // book's life before the file is written below.
        TPersonBook missing(dir.FilePath("persons.ini"));
        QVERIFY(missing.Comparison().Persons.empty());
        missing.ClearComparison();
        QVERIFY(!QFile::exists(dir.FilePath("persons.ini")));
    }
    // The line ends are mixed on purpose, bare ones around the CRLF of GoodPerson, so a rewrite
    // that evened them out would change the bytes.
    const QByteArray bytes = "[Person1]\n" + GoodPerson + "[Book]\nRecent1=1\nCompareLayout=overlay\n";
    dir.Write("persons.ini", bytes);
    // The time is compared as well, because a rewrite with identical content would pass the byte
    // comparison.
    const QDateTime written = QFileInfo(dir.FilePath("persons.ini")).lastModified();
    TPersonBook book(dir.FilePath("persons.ini"));
    QVERIFY(book.Comparison().Persons.empty());
    book.ClearComparison();
    QCOMPARE(dir.Read("persons.ini"), bytes);
    QCOMPARE(QFileInfo(dir.FilePath("persons.ini")).lastModified(), written);
    // Hidden files are listed too, so a lock or temporary file left beside the book would be
    // noticed.
    const QStringList beside = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(beside, QStringList{"persons.ini"});
}

// The chart's person is found in the book by the title it was opened with and its sex.
void TestPersonBook::shownPersonFoundInBook()
{
    // Persons 3 and 8 are alike in all but number, while 5 differs in name, birth and Pol. That
    // gives one ambiguous pair and one person who can be found only by his own data.
    const std::vector<TBookEntry> book{
        {3, Person("Анна")}, {5, Person("Борис", {"1970", "1", "2", "3", "4", "5"}, 0)}, {8, Person("Анна")}};
    for (const TBookEntry& entry : book) {
        const TChartPerson person = ChartPersonOf(entry, StyleDash);
        QCOMPARE(person.BookNumber, entry.Number);
        QCOMPARE(person.Pen, uint8_t(StyleDash));
        QCOMPARE(person.Name, BirthTitle(entry.Person.Name, entry.Person.Birth));
        QCOMPARE(person.Birth.Year, entry.Person.Birth[BirthYear].toInt());
        // Two persons alike: the chart's own section wins while it fits.
        QCOMPARE(ShownBookNumber(book, person), entry.Number);
    }
    // Number 3 now belongs to another person, so the stored number is rejected and the search by
    // title and Pol finds 5. Once Pol differs as well nothing matches, and the answer is 0,
    // meaning not in the book.
    TChartPerson boris = ChartPersonOf(book[1], StyleSolid);
    // A section left from an earlier person no longer counts.
    boris.BookNumber = 3;
    QCOMPARE(ShownBookNumber(book, boris), 5);
    boris.Pol = 1;
    QCOMPARE(ShownBookNumber(book, boris), 0);
    // The title includes the birth fields, so a bare name does not match even though two persons
    // bear it.
    TChartPerson typed;
    typed.Name = QStringLiteral("Анна");
    QCOMPARE(ShownBookNumber(book, typed), 0);
}

// Results come sorted by name with case set aside and Ё placed with Е, which is why the lower-case
// анна stands second and Ёлкин comes before Ксения. Each word of the query has to occur somewhere
// in the name, in any order.
void TestPersonBook::filter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty: all, by name") << ""
                                         << QStringList{"Алёна Котова", "анна Белова", "Ёлкин Пётр", "Ксения Орлова"};
    QTest::newRow("blank") << "   " << QStringList{"Алёна Котова", "анна Белова", "Ёлкин Пётр", "Ксения Орлова"};
    QTest::newRow("case aside") << "ОРЛ" << QStringList{"Ксения Орлова"};
    QTest::newRow("part of a word") << "ова" << QStringList{"Алёна Котова", "анна Белова", "Ксения Орлова"};
    QTest::newRow("every word, in any order") << "орл ксе" << QStringList{"Ксения Орлова"};
    // Ёлкин Пётр contains петр but not ова, and the names with ова lack петр: one matching word is
    // not enough.
    QTest::newRow("a word missing") << "ова петр" << QStringList{};
    QTest::newRow("ё as е") << "алена" << QStringList{"Алёна Котова"};
    QTest::newRow("е finds ё") << "петр" << QStringList{"Ёлкин Пётр"};
    QTest::newRow("nothing") << "Zz" << QStringList{};
}

void TestPersonBook::filter()
{
    QFETCH(QString, query);
    QFETCH(QStringList, names);
    std::vector<TBookEntry> persons;
    int number = 0;
    // The names go in out of order, so the expected order can come only from the sorting.
    for (const char* name : {"Ксения Орлова", "анна Белова", "Ёлкин Пётр", "Алёна Котова"})
        persons.push_back({++number, Person(QString::fromUtf8(name))});
    QCOMPARE(Names(FilterPersons(persons, query)), names);
    // The search made once for many queries finds the same persons in the same order.
    const TPersonSearch search(persons);
    QStringList found;
    // Find returns places in the search's own list of persons, not section numbers, so they must
    // be looked up in search.Persons() and not in the vector passed in.
    for (int place : search.Find(query))
        found << search.Persons()[size_t(place)].Person.Name;
    QCOMPARE(found, names);
}

// With two persons of one name the lower section wins. Unlike the filter, FindByName wants the
// whole name: Ксения alone finds nobody.
void TestPersonBook::findByNameFirstMatchCaseAside()
{
    TempWorkDir dir;
    TPersonBook book(dir.FilePath("persons.ini"));
    book.Add(Person("Ксения Орлова", {"1985", "6", "15", "14", "05", "30"}));
    book.Add(Person("КСЕНИЯ ОРЛОВА", {"1999", "1", "1", "0", "0", "0"}));
    const auto found = book.FindByName(QStringLiteral("ксения орлова"));
    QVERIFY(found);
    QCOMPARE(found->Number, 1);
    QVERIFY(!book.FindByName(QStringLiteral("Ксения")));
    QVERIFY(book.NameTaken(QStringLiteral(" ксения ОРЛОВА ")));
    // The second argument leaves one person out of the check, as is needed when that person keeps
    // the same name. Person 1 is left out here, but 2 still bears the name; once 2 is removed the
    // name is no longer taken.
    QVERIFY(book.NameTaken(QStringLiteral("Ксения Орлова"), 1));
    book.Remove(2);
    QVERIFY(!book.NameTaken(QStringLiteral("Ксения Орлова"), 1));
}

// The same typed texts give two different displays: the list pads or trims each part to two digits
// so that times line up, and the title repeats what was typed. For 007, 5 and 059 the list shows
// 07:05:59 and the title 007:5:059.
void TestPersonBook::listTimeInTwoDigits_data()
{
    QTest::addColumn<TBirthTexts>("typed");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("title");  // what the window's title shows, as typed
    QTest::newRow("single digits") << TBirthTexts{"1990", "1", "2", "8", "0", "0"} << "08:00:00"
                                   << "Анна  2.1.1990  8:0:0";
    QTest::newRow("two digits kept") << TBirthTexts{"1985", "6", "15", "14", "05", "30"} << "14:05:30"
                                     << "Анна  15.6.1985  14:05:30";
    QTest::newRow("leading zeros dropped") << TBirthTexts{"1985", "06", "15", "007", "5", "059"} << "07:05:59"
                                           << "Анна  15.06.1985  007:5:059";
    QTest::newRow("day's last second") << TBirthTexts{"2001", "12", "31", "23", "59", "59"} << "23:59:59"
                                       << "Анна  31.12.2001  23:59:59";
}

void TestPersonBook::listTimeInTwoDigits()
{
    QFETCH(TBirthTexts, typed);
    QFETCH(QString, time);
    QFETCH(QString, title);
    const TPerson person = Person(QStringLiteral("Анна"), typed);
    QCOMPARE(PersonTimeText(person), time);
    QCOMPARE(BirthTitle(person.Name, person.Birth), title);
}

// Pairs a stored name with one asked for and says whether they count as the same: case, ё against
// е and the amount of blank space do not matter, but the words and their division do.
void TestPersonBook::oneNameComparison_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("same");
    QTest::newRow("ё as е") << "Пётр Семёнов"
                            << "петр семенов" << true;
    QTest::newRow("Ё as Е") << "Ёлкин"
                            << "ЕЛКИН" << true;
    QTest::newRow("е asked as ё") << "Петр Семенов"
                                  << "Пётр Семёнов" << true;
    QTest::newRow("blanks between words") << "Иван Петров"
                                          << "  иван \t  ПЕТРОВ " << true;
    QTest::newRow("no blank between words") << "Иван Петров"
                                            << "ИванПетров" << false;
    QTest::newRow("a word less") << "Иван Петров"
                                 << "Иван" << false;
    // In Unicode й breaks down into и and a mark just as ё does into е and a mark. Stripping marks
    // wholesale would therefore make these two equal, so only ё may be folded.
    QTest::newRow("й is no и") << "Андрей"
                               << "андреи" << false;
}

// The search, --person and the duplicate check answer alike for the same pair of names.
void TestPersonBook::oneNameComparison()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, same);
    TempWorkDir dir;
    TPersonBook book(dir.FilePath("persons.ini"));
    const int number = book.Add(Person(stored));
    QCOMPARE(SamePersonName(stored, asked), same);
    QCOMPARE(book.FindByName(asked).has_value(), same);
    QCOMPARE(book.NameTaken(asked), same);
    // The book holds this one person, so leaving its number out must free the name whether or not
    // the two names match.
    QVERIFY(!book.NameTaken(asked, number));
    // Checked in one direction only, because the filter also accepts parts: Иван finds Иван Петров
    // although the two are not the same name.
    if (same)
        QCOMPARE(Names(FilterPersons(book.Persons(), asked)), QStringList{stored});
}

// The first rows use the outermost years allowed, -6001 and 3777, and two of the bad ones go a
// single step over a limit. badField is the one field that must be pointed out.
void TestPersonBook::birthFieldsCheckedInOrder_data()
{
    QTest::addColumn<TBirthTexts>("texts");
    QTest::addColumn<int>("badField");  // -1: all pass
    QTest::newRow("all good") << TBirthTexts{"-6001", "12", "31", "23", "59", "59"} << -1;
    QTest::newRow("upper year") << TBirthTexts{"3777", "1", "1", "0", "0", "0"} << -1;
    QTest::newRow("year below") << TBirthTexts{"-6002", "1", "1", "0", "0", "0"} << int(BirthYear);
    // Month 0 and second 60 are both wrong, but the user is sent to one field only, the first in
    // reading order.
    QTest::newRow("month and second bad: month first")
        << TBirthTexts{"2000", "0", "1", "0", "0", "60"} << int(BirthMonth);
    QTest::newRow("empty day") << TBirthTexts{"2000", "1", "", "0", "0", "0"} << int(BirthDay);
    QTest::newRow("hour with blank") << TBirthTexts{"2000", "1", "1", " 5", "0", "0"} << int(BirthHour);
    QTest::newRow("minute fraction") << TBirthTexts{"2000", "1", "1", "5", "1.5", "0"} << int(BirthMin);
    QTest::newRow("second 60") << TBirthTexts{"2000", "1", "1", "5", "1", "60"} << int(BirthSec);
}

// A bad field makes ReadBirthFields show one message, hand the field to the callback and leave
// through EAbort, so the line that sets passed is not reached.
void TestPersonBook::birthFieldsCheckedInOrder()
{
    QFETCH(TBirthTexts, texts);
    QFETCH(int, badField);
    MessageRecorder recorder;
    QList<int> focused;
    bool passed = false;
    try {
        ReadBirthFields(texts, [&focused](BirthField field) { focused << int(field); });
        passed = true;
    } catch (const EAbort&) {
    }
    QCOMPARE(passed, badField < 0);
    // The quiet counterpart must agree on what is valid. It runs before the messages are counted,
    // so the count of one below also shows that it displays nothing itself.
    QCOMPARE(ParseBirthFields(texts).has_value(), badField < 0);
    if (badField < 0) {
        QVERIFY(recorder.Messages.isEmpty());
        return;
    }
    QCOMPARE(focused, QList<int>{badField});
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages.first().Text, QStringLiteral("Введены неверные данные! Будьте внимание!!!"));
    QCOMPARE(recorder.Messages.first().HelpContext, 700);
}

void TestPersonBook::birthTitleAsTyped()
{
    const TBirthTexts texts{"1960", "3", "05", "7", "30", "0"};
    // Day and month change places with the language, but the zero of 05 stays in both, since the
    // title is joined from the typed texts and not from numbers.
    QCOMPARE(BirthTitle(QStringLiteral("Иванов"), texts), QStringLiteral("Иванов  05.3.1960  7:30:0"));
    {
        // English writes the fields as typed in its own order; the name still reads back out of the title.
        const TShownLanguageScope shown{TLanguage::English};
        const QString english = BirthTitle(QStringLiteral("Иванов"), texts);
        QCOMPARE(english, QStringLiteral("Иванов  3/05/1960  7:30:0"));
        // Code that has only the title can get the name back, so a change to how BirthTitle joins
        // its parts has to be matched in NameFromTitle.
        QCOMPARE(NameFromTitle(english), QStringLiteral("Иванов"));
        QCOMPARE(TypedDateText(texts[BirthYear], texts[BirthMonth], texts[BirthDay]), QStringLiteral("3/05/1960"));
    }
    const auto date = ParseBirthFields(texts);
    QVERIFY(date);
    QCOMPARE(int(date->Year), 1960);
    QCOMPARE(int(date->Day), 5);
    // The time becomes one number of hours: 7 + 30/60 + 0/3600 = 7.5.
    QCOMPARE(date->FracHours, 7.5);
}

// The answer column is what the recorder replies to a question. It matters only where the name is
// already taken; the other refusals ask nothing.
void TestPersonBook::nameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");  // the name of the person of the same name in the book; empty: none
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::newRow("fine") << "Анна"
                          << "" << MsgAnswer::Ok << true << "";
    QTest::newRow("empty") << ""
                           << "" << MsgAnswer::Ok << false << "Для записи в картотеку нужно ФИО!";
    // Blanks count as an empty name, and this is decided before any look at the book: a stored
    // person and a ready Yes change nothing.
    QTest::newRow("blanks") << "   "
                            << "Анна" << MsgAnswer::Yes << false << "Для записи в картотеку нужно ФИО!";
    // 256 characters are one too many, and the next row shows that 255 still pass.
    QTest::newRow("too long") << QString(256, u'я') << "" << MsgAnswer::Ok << false
                              << "ФИО длиннее 255 знаков в картотеку не записывается!";
    QTest::newRow("longest") << QString(255, u'я') << "" << MsgAnswer::Ok << true << "";
    QTest::newRow("taken, yes") << " Анна "
                                << "Анна" << MsgAnswer::Yes << true
                                << "В картотеке уже есть «Анна». Записать ещё одного человека с таким ФИО?";
    QTest::newRow("taken, no") << "Анна"
                               << "Анна" << MsgAnswer::No << false
                               << "В картотеке уже есть «Анна». Записать ещё одного человека с таким ФИО?";
    // The question quotes the name as the book has it, not as typed, so the user sees which person
    // is meant.
    QTest::newRow("taken, named as stored")
        << "петр  семенов"
        << "Пётр Семёнов" << MsgAnswer::No << false
        << "В картотеке уже есть «Пётр Семёнов». Записать ещё одного человека с таким ФИО?";
}

void TestPersonBook::nameCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    MessageRecorder recorder(answer);
    int focused = 0;
    // CheckPersonName knows nothing of the book or the dialog: one callback supplies the stored
    // namesake, if there is one, and the other puts the focus back on the name field.
    QCOMPARE(CheckPersonName(
                 name, [stored] { return stored.isEmpty() ? std::nullopt : std::optional<QString>(stored); },
                 [&focused] { ++focused; }),
        accepted);
    // Refusal returns the user to the field exactly once, whether the name was bad or the user
    // answered No. After Yes there has been a message but no change of focus.
    QCOMPARE(focused, accepted ? 0 : 1);
    QCOMPARE(recorder.Messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(recorder.Messages.first().Text, message);
        QCOMPARE(recorder.Messages.first().HelpContext, 3001);
    }
}

// The first argument is the program's own name, so the search for the option starts at the second.
void TestPersonBook::personOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << QStringList{"kelvora"} << false << "";
    QTest::newRow("name after") << QStringList{"kelvora", "--person", "Ксения Орлова"} << true << "Ксения Орлова";
    QTest::newRow("with equals") << QStringList{"kelvora", "--person=Анна"} << true << "Анна";
    // Given and Name are separate so that an option without a name can be told from no option at
    // all; both leave the name empty.
    QTest::newRow("no name") << QStringList{"kelvora", "--person"} << true << "";
    QTest::newRow("first one counts") << QStringList{"kelvora", "--person", "А", "--person", "Б"} << true << "А";
    QTest::newRow("program name is no option") << QStringList{"--person"} << false << "";
    QTest::newRow("other options passed over") << QStringList{"kelvora", "-x", "--person", "В"} << true << "В";
    QTest::newRow("prefix is not the option") << QStringList{"kelvora", "--personal", "В"} << false << "";
}

void TestPersonBook::personOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(QString, name);
    const TPersonOption option = PersonOption(arguments);
    QCOMPARE(option.Given, given);
    QCOMPARE(option.Name, name);
}

// The guiless main creates a QCoreApplication, so these tests need no display. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPersonBook)
#include "tst_personbook.moc"
