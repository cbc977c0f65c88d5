/*
 * Drives the dialogs and menus of a small person book through their real controls and compares
 * what they show, what they return and what ends up in persons.ini. A test that needs a book sets
 * up a temporary directory, builds either a bare book window, a command object or a whole main
 * window on it, and then acts as a user would. Message boxes are caught by a recorder that also
 * supplies the answer, so it has to exist before the step that may ask. Dialogs that run a modal
 * loop block their caller, so the actions for them are queued first and run from inside that loop.
 * Records are addressed by the number in their section name, [Person2] being 2, and not by their
 * place in a list.
 */
#include "ControlKit.h"
#include "HelpService.h"
#include "InitialDataDialog.h"
#include "MainWindow.h"
#include "PersonBookCommands.h"
#include "PersonBookWindow.h"
#include "PersonCard.h"
#include "RadioGroup.h"

#include "DateKit.h"
#include "DialogTestKit.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

namespace {
// The names stand out of alphabetical order in the file, so a sorted list can be told from one in
// file order. Some numbers carry a leading zero (Day=05, Min=05) and others do not (Hour=7,
// Sec=0), which lets the tests tell texts kept as typed from texts that were reformatted.
const QByteArray ThreePersons = "[Person1]\r\nName=Ксения Орлова\r\nYear=1985\r\nMonth=6\r\nDay=15\r\nHour=14\r\n"
                                "Min=05\r\nSec=30\r\nPol=1\r\n"
                                "[Person2]\r\nName=Иван Петров\r\nYear=1960\r\nMonth=3\r\nDay=05\r\nHour=7\r\n"
                                "Min=30\r\nSec=0\r\nPol=0\r\n"
                                "[Person3]\r\nName=Анна Белова\r\nYear=2001\r\nMonth=12\r\nDay=31\r\nHour=23\r\n"
                                "Min=59\r\nSec=59\r\nPol=1\r\n";

// The book's window on the three persons.
struct BookOfThree {
    // Members are built before this body runs, so the book and its window already exist when the
    // file appears on disk.
    BookOfThree() { Dir.Write("persons.ini", ThreePersons); }
    // The order of these members matters: Book takes its path from Dir and Window works on Book.
    // Destruction runs the other way round, so the window goes before the book, and the book
    // before the directory.
    TempWorkDir Dir;
    TPersonBook Book{Dir.FilePath("persons.ini")};
    TPersonBookWindow Window{Book};
};

// Lists a menu as the user would see it: hidden actions are left out, a separator becomes "-", and
// the "&" of a shortcut letter stays in the text. A recent-person entry that exists but is hidden
// therefore does not count.
QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

QStringList ShownNames(const TPersonBookWindow& book)
{
    // Without a column number the texts come from the name column; the date, time and sex are read
    // elsewhere as columns 1, 2 and 3.
    return ColumnTexts(Control<QTreeView>(book, "lvPersons"));
}

QMenu* InputMenu(const TMainWindow& form)
{
    // The menu is found by its place as the first one in the bar, not by its caption.
    return form.menuBar()->actions().first()->menu();
}

// Runs act on the dialog once its modal loop runs.
void WhenShown(QDialog& dialog, const std::function<void()>& act)
{
    // Queue this before the call that opens the dialog, since that call does not return until the
    // dialog closes. The lambda copies act, because it runs after this function has returned, but
    // refers to the dialog, which is also the timer's context: if the dialog is destroyed first,
    // the callback is dropped.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        // An event loop may fire the timer before the dialog is on screen. The function then
        // queues itself again and returns, which lets the loop go on to show the dialog.
        if (!dialog.isVisible()) {
            WhenShown(dialog, act);
            return;
        }
        act();
    });
}

// Builds the main window on the given directory and runs the person book's start step as a program
// start with these arguments would. The default list holds just the program name, so no person is
// asked for.
std::unique_ptr<TMainWindow> MakeForm(const TempWorkDir& dir, const QStringList& arguments = {"kelvora"})
{
    auto form = std::make_unique<TMainWindow>(dir.Path(), dir.FilePath(QStringLiteral("store")));
    // Opening a person at start and complaining about an unknown name happen in this call. A test
    // that expects a message must have its recorder in place before MakeForm.
    form->StartPersonBook(PersonOption(arguments));
    return form;
}
}  // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, whose rows it is run on one by one.
class TestPersonBookWindows : public QObject {
    Q_OBJECT
private slots:
    void cardChecks_data();
    void cardChecks();
    void bookFiltersAsOneTypes();
    void bookAddsAndChangesThroughTheCard();
    void bookDeletesOnlyAfterYes();
    void duplicateQuestionNamesTheStoredPerson();
    void searchClearButtonOnlyWithText();
    void bookOpenLastCheckBoxWritesTheBook();
    void bookOnAnUnwritableFileSaysSo();
    void helpTopics();
    void menuItemsAfterInitialData();
    void openPersonKeepsCurrentDateAndPosition();
    void recentMenuOpensAndReorders();
    void start_data();
    void start();
    void initialDataStoresThePerson();
    void initialDataStoreNeedsAName();
    void commandsWithoutTheMainWindow();
    void namesShownWithoutTurningTheirSurroundings_data();
    void namesShownWithoutTurningTheirSurroundings();
};

void TestPersonBookWindows::cardChecks_data()
{
    // The order of the texts must match the list of edits in cardChecks, which pairs them by
    // index.
    QTest::addColumn<QStringList>("fields");  // name, year, month, day, hour, minute, second
    // Whether the card is told that the book already holds the name, and below it the answer given
    // if a question comes up. Rows without a question use Ok as a filler.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("context");
    // The object name of the control that must hold the focus afterwards. An empty text means the
    // focus is not looked at.
    QTest::addColumn<QString>("focus");
    const QString bad = QStringLiteral("Введены неверные данные! Будьте внимание!!!");
    const QString duplicate = QStringLiteral("В картотеке уже есть «Анна». Записать ещё одного человека с таким ФИО?");
    QTest::newRow("fine") << QStringList{"Анна", "1990", "1", "2", "3", "4", "5"} << false << MsgAnswer::Ok << true
                          << "" << 0 << "";
    // A single blank counts as no name, because the name is trimmed before it is judged.
    QTest::newRow("no name") << QStringList{" ", "1990", "1", "2", "3", "4", "5"} << false << MsgAnswer::Ok << false
                             << "Для записи в картотеку нужно ФИО!" << 3001 << "edFIO";
    // Both the name and the year are bad here. The name is reported, with context 3001 rather than
    // the 700 of the number fields, so the name is judged first.
    QTest::newRow("name first, then the year")
        << QStringList{"", "x", "1", "2", "3", "4", "5"} << false << MsgAnswer::Ok << false
        << "Для записи в картотеку нужно ФИО!" << 3001 << "edFIO";
    QTest::newRow("year above") << QStringList{"Анна", "3778", "1", "2", "3", "4", "5"} << false << MsgAnswer::Ok
                                << false << bad << 700 << "Year";
    // Month 13 and second 60 are both out of range. One message appears and the focus goes to the
    // month, the earlier of the two fields.
    QTest::newRow("month before second") << QStringList{"Анна", "1990", "13", "2", "3", "4", "60"} << false
                                         << MsgAnswer::Ok << false << bad << 700 << "Moon";
    // An empty second is refused; it is not taken as zero.
    QTest::newRow("empty second") << QStringList{"Анна", "1990", "1", "2", "3", "4", ""} << false << MsgAnswer::Ok
                                  << false << bad << 700 << "Sec";
    // A duplicate is a question and not an error: the message appears, yet Yes still lets the card
    // be accepted. With No, in the next row, the card is refused and the focus returns to the name
    // so it can be changed.
    QTest::newRow("duplicate, yes") << QStringList{"Анна", "1990", "1", "2", "3", "4", "5"} << true << MsgAnswer::Yes
                                    << true << duplicate << 3001 << "";
    QTest::newRow("duplicate, no") << QStringList{"Анна", "1990", "1", "2", "3", "4", "5"} << true << MsgAnswer::No
                                   << false << duplicate << 3001 << "edFIO";
}

void TestPersonBookWindows::cardChecks()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, taken);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(int, context);
    QFETCH(QString, focus);
    TPersonCard card;
    // The window has to be active, or the application would have no focus widget to compare later.
    QVERIFY(ShowActive(card));
    // The focus starts on a control that no row expects, so finding it on a field proves that the
    // check moved it there.
    Control<QPushButton>(card, "OKBtn").setFocus();
    const QList<QLineEdit*> edits{&Control<QLineEdit>(card, "edFIO"), &Control<QLineEdit>(card, "Year"),
        &Control<QLineEdit>(card, "Moon"), &Control<QLineEdit>(card, "Day"), &Control<QLineEdit>(card, "Hour"),
        &Control<QLineEdit>(card, "Min"), &Control<QLineEdit>(card, "Sec")};
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(fields[i]);
    Control<TRadioGroup>(card, "Pol").SetItemIndex(1);
    // Takes the place of the book: whatever is typed, it reports the stored name "Анна" or
    // nothing, as the row says. The name it returns is the one the question quotes.
    card.TakenName = [taken](const QString&) { return taken ? std::optional<QString>("Анна") : std::nullopt; };
    MessageRecorder recorder(answer);
    // The handler is called directly and returns whether the input was accepted, so no modal loop
    // is involved.
    QCOMPARE(card.OKBtnClick(), accepted);
    QCOMPARE(recorder.Messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(recorder.Messages.first().Text, message);
        QCOMPARE(recorder.Messages.first().HelpContext, context);
    }
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (accepted) {
        // The name comes back trimmed, while the birth fields stay texts exactly as typed.
        QCOMPARE(card.Entered().Name, fields[0].trimmed());
        QCOMPARE(card.Entered().Birth[BirthYear], fields[1]);
        QCOMPARE(card.Entered().Pol, 1);
    }
}

void TestPersonBookWindows::bookFiltersAsOneTypes()
{
    TempWorkDir dir;
    dir.Write("persons.ini", ThreePersons);
    TPersonBook book(dir.FilePath("persons.ini"));
    TPersonBookWindow dialog(book);
    dialog.Fill();
    // The rows are sorted by name, although the file holds them as Ксения, Иван, Анна.
    QCOMPARE(ShownNames(dialog), (QStringList{"Анна Белова", "Иван Петров", "Ксения Орлова"}));
    // Row 1 is Иван. His date joins the stored texts unchanged, so Day=05 and Month=3 give
    // "05.3.1960", but the time is padded to two digits: 7, 30 and 0 give "07:30:00".
    QCOMPARE(ColumnTexts(Control<QTreeView>(dialog, "lvPersons"), 1)[1], QStringLiteral("05.3.1960"));
    QCOMPARE(ColumnTexts(Control<QTreeView>(dialog, "lvPersons"), 2)[1], QStringLiteral("07:30:00"));
    QCOMPARE(ColumnTexts(Control<QTreeView>(dialog, "lvPersons"), 3)[1], QStringLiteral("Муж"));
    QVERIFY(ShowActive(dialog));
    // Each key narrows the list; the first match stands chosen, so Enter opens it.
    Control<QLineEdit>(dialog, "edSearch").insert(QStringLiteral("а"));
    // The search finds text anywhere in a name and ignores case. "а" occurs in all three names;
    // "ан" is in Анна and at the end of Иван but not in Ксения Орлова; "анН" leaves Анна alone.
    QCOMPARE(ShownNames(dialog), (QStringList{"Анна Белова", "Иван Петров", "Ксения Орлова"}));
    Control<QLineEdit>(dialog, "edSearch").insert(QStringLiteral("н"));
    QCOMPARE(ShownNames(dialog), (QStringList{"Анна Белова", "Иван Петров"}));
    Control<QLineEdit>(dialog, "edSearch").insert(QStringLiteral("Н"));
    QCOMPARE(ShownNames(dialog), QStringList{"Анна Белова"});
    QVERIFY(Control<QPushButton>(dialog, "btnOpen").isEnabled());
    // The key goes to the search box, not to the list, and still accepts the dialog with the row
    // that the filter chose.
    QTest::keyClick(&Control<QLineEdit>(dialog, "edSearch"), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.Chosen());
    // This is the number from [Person3]; the row of the filtered list would be 0.
    QCOMPARE(dialog.Chosen()->Number, 3);

    Control<QLineEdit>(dialog, "edSearch").setText(QStringLiteral("нет такого"));
    QVERIFY(ShownNames(dialog).isEmpty());
    QVERIFY(!dialog.Chosen());
    // These three act on a chosen person and go dead when the filter leaves none. Adding needs no
    // choice, so its button stays enabled.
    for (QPushButton* button : {&Control<QPushButton>(dialog, "btnOpen"), &Control<QPushButton>(dialog, "btnEdit"),
             &Control<QPushButton>(dialog, "btnDelete")})
        QVERIFY(!button->isEnabled());
    QVERIFY(Control<QPushButton>(dialog, "btnAdd").isEnabled());
    // Opened anew, the book shows everyone again, the given person chosen.
    dialog.Start(2);
    QCOMPARE(ShownNames(dialog).size(), 3);
    QCOMPARE(CurrentText(Control<QTreeView>(dialog, "lvPersons"), 0), QStringLiteral("Иван Петров"));
}

void TestPersonBookWindows::bookAddsAndChangesThroughTheCard()
{
    TempWorkDir dir;
    dir.Write("persons.ini", ThreePersons);
    TPersonBook book(dir.FilePath("persons.ini"));
    TPersonBookWindow dialog(book);
    dialog.Fill();
    // The filter is set to hide the person about to be added, so the new row can show up only if
    // adding clears the search.
    Control<QLineEdit>(dialog, "edSearch").setText(QStringLiteral("Анна"));
    // The window hands out the same card for adding and for changing, so this one reference serves
    // all three rounds below.
    TPersonCard& card = dialog.Card();
    // One recorder covers the whole test, so its count runs on: 1 after adding, 2 after the first
    // change, and still 2 after the last.
    MessageRecorder yes(MsgAnswer::Yes);
    // Queued ahead of btnAddClick, which blocks until the card closes. The hour, minute and second
    // are left as the card offers them, and OK takes them so.
    WhenShown(card, [&card] {
        QCOMPARE(card.windowTitle(), QStringLiteral("Новый человек"));
        Control<QLineEdit>(card, "edFIO").setText(QStringLiteral("Иван Петров"));
        Control<QLineEdit>(card, "Year").setText(QStringLiteral("1970"));
        Control<QLineEdit>(card, "Moon").setText(QStringLiteral("2"));
        Control<QLineEdit>(card, "Day").setText(QStringLiteral("3"));
        Control<QPushButton>(card, "OKBtn").click();
    });
    dialog.btnAddClick();
    // The name was taken: asked once, then stored; the search gives way so the new person shows, chosen.
    QCOMPARE(yes.Messages.size(), 1);
    QCOMPARE(book.Persons().size(), size_t(4));
    QCOMPARE(Control<QLineEdit>(dialog, "edSearch").text(), QString());
    QCOMPARE(CurrentText(Control<QTreeView>(dialog, "lvPersons"), 1), QStringLiteral("3.2.1970"));

    WhenShown(card, [&card] {
        QCOMPARE(card.windowTitle(), QStringLiteral("Изменение данных - Иван Петров"));
        QCOMPARE(Control<QLineEdit>(card, "Year").text(), QStringLiteral("1970"));
        Control<QLineEdit>(card, "Year").setText(QStringLiteral("1971"));
        Control<QPushButton>(card, "OKBtn").click();
    });
    dialog.btnEditClick();
    // Its own name is no duplicate of itself, though another Иван Петров is in the book... which is asked about.
    QCOMPARE(yes.Messages.size(), 2);
    // The book held numbers 1 to 3, so the added person got 4 and keeps it through both changes.
    QCOMPARE(book.Find(4)->Person.Birth[BirthYear], QStringLiteral("1971"));
    QCOMPARE(CurrentText(Control<QTreeView>(dialog, "lvPersons"), 1), QStringLiteral("3.2.1971"));

    // A name no other person bears is not asked about.
    WhenShown(card, [&card] {
        Control<QLineEdit>(card, "edFIO").setText(QStringLiteral("Пётр Иванов"));
        Control<QPushButton>(card, "OKBtn").click();
    });
    dialog.btnEditClick();
    QCOMPARE(yes.Messages.size(), 2);
    QCOMPARE(book.Find(4)->Person.Name, QStringLiteral("Пётр Иванов"));
}

void TestPersonBookWindows::bookDeletesOnlyAfterYes()
{
    TempWorkDir dir;
    dir.Write("persons.ini", ThreePersons);
    TPersonBook book(dir.FilePath("persons.ini"));
    TPersonBookWindow dialog(book);
    dialog.Fill(2);
    {
        // The block ends this recorder before the one that answers Yes is created.
        MessageRecorder no(MsgAnswer::No);
        dialog.btnDeleteClick();
        QCOMPARE(no.Messages.size(), 1);
        QCOMPARE(no.Messages.first().Text, QStringLiteral("Удалить «Иван Петров» из картотеки?"));
        QCOMPARE(no.Messages.first().Icon, MsgIcon::Question);
        QCOMPARE(no.Messages.first().HelpContext, 3000);
        // Deleting cannot be taken back by a stray Enter, so No is the default button, unlike in
        // the question about a duplicate name.
        QVERIFY(no.Messages.first().DefaultNo);
    }
    // After No the file must be the same byte for byte, not merely hold the same persons.
    QCOMPARE(dir.Read("persons.ini"), ThreePersons);
    MessageRecorder yes(MsgAnswer::Yes);
    dialog.btnDeleteClick();
    QCOMPARE(ShownNames(dialog), (QStringList{"Анна Белова", "Ксения Орлова"}));
    // The others must keep their numbers too: if they were renumbered to close the gap, Анна's
    // section would become [Person2] and this check would fail.
    QVERIFY(!dir.Read("persons.ini").contains("[Person2]"));
}

// Typed in other letters, the name is still the stored person's: the question names that person as the book has it.
void TestPersonBookWindows::duplicateQuestionNamesTheStoredPerson()
{
    TempWorkDir dir;
    dir.Write("persons.ini", ThreePersons);
    const QString question =
        QStringLiteral("В картотеке уже есть «Иван Петров». Записать ещё одного человека с таким ФИО?");
    QWidget window;
    TChartView view;
    TInitialDataDialog initialData(&window);
    // The same question is reached by two ways that share one book: the initial data dialog with
    // its store box checked, and the card opened from the book window. No person is opened here,
    // so the last function can be empty.
    TPersonBookCommands commands(
        {&window, dir.Path(), &view, [&]() -> TInitialDataDialog& { return initialData; }, [](const TInitialData&) {}});
    // Connecting gives the dialog its way to ask the book about a name; the OK below relies on it.
    commands.Connect(initialData);
    // The name differs from the stored one in case, in the blanks around it and in the run of
    // blanks inside it, and still has to match.
    Control<QLineEdit>(initialData, "edFIO").setText(QStringLiteral("  ИВАН   петров "));
    Control<QCheckBox>(initialData, "cbStore").setChecked(true);
    MessageRecorder no(MsgAnswer::No);
    QVERIFY(!initialData.OKBtnClick());

    TPersonBookWindow& book = commands.Dialog();
    book.Fill();
    TPersonCard& card = book.Card();
    WhenShown(card, [&card] {
        Control<QLineEdit>(card, "edFIO").setText(QStringLiteral("иван петров"));
        // Simple valid values, so that nothing but the name is left to stop the card.
        for (const char* field : {"Year", "Moon", "Day"})
            Control<QLineEdit>(card, field).setText(QStringLiteral("1"));
        Control<QPushButton>(card, "OKBtn").click();
        // Answering No leaves the card open for another try. It has to be rejected by hand,
        // because otherwise its modal loop, and with it btnAddClick, would not end.
        QVERIFY(card.isVisible());
        card.reject();
    });
    book.btnAddClick();
    QCOMPARE(no.Messages.size(), 2);
    for (const MessageRequest& asked : no.Messages) {
        QCOMPARE(asked.Text, question);
        // Storing a second one destroys nothing: Yes stays the default.
        QVERIFY(!asked.DefaultNo);
    }
    // Both attempts were turned down, so neither may have left a person behind.
    QCOMPARE(commands.People().Persons().size(), size_t(3));
}

void TestPersonBookWindows::searchClearButtonOnlyWithText()
{
    BookOfThree three;
    TPersonBookWindow& dialog = three.Window;
    // Sections are numbered from 1, so 0 stands for no particular person.
    dialog.Start(0);
    QLineEdit& search = Control<QLineEdit>(dialog, "edSearch");
    QVERIFY(!search.isClearButtonEnabled());
    QVERIFY(ShowActive(dialog));
    search.insert(QStringLiteral("а"));
    search.insert(QStringLiteral("н"));
    QVERIFY(search.isClearButtonEnabled());
    // Two letters were typed, so the first Backspace leaves "а" and the button must stay; the
    // second empties the box and takes the button away.
    QTest::keyClick(&search, Qt::Key_Backspace);
    QVERIFY(search.isClearButtonEnabled());
    QTest::keyClick(&search, Qt::Key_Backspace);
    QVERIFY(!search.isClearButtonEnabled());
    // Emptied by a fresh opening, which tells the search box nothing, the button goes too.
    search.setText(QStringLiteral("иван"));
    QVERIFY(search.isClearButtonEnabled());
    dialog.Start(2);
    QVERIFY(search.text().isEmpty());
    QVERIFY(!search.isClearButtonEnabled());
}

void TestPersonBookWindows::bookOpenLastCheckBoxWritesTheBook()
{
    TempWorkDir dir;
    // There is no file yet. The book starts out empty, with the box unchecked, and the first click
    // is what has to write the file.
    TPersonBook book(dir.FilePath("persons.ini"));
    TPersonBookWindow dialog(book);
    dialog.Fill();
    QVERIFY(!Control<QCheckBox>(dialog, "cbOpenLast").isChecked());
    QVERIFY(ShowActive(dialog));
    Control<QCheckBox>(dialog, "cbOpenLast").click();
    // A second book object on the same path reads the setting from disk, so this proves that it
    // was written and not just kept in the first object's memory.
    QVERIFY(TPersonBook(dir.FilePath("persons.ini")).OpenLastAtStart());
    Control<QCheckBox>(dialog, "cbOpenLast").click();
    QVERIFY(!TPersonBook(dir.FilePath("persons.ini")).OpenLastAtStart());
}

void TestPersonBookWindows::bookOnAnUnwritableFileSaysSo()
{
    TempWorkDir dir;
    // Nothing here touches the file's permissions: it is this content that makes the book refuse
    // to write over it.
    const QByteArray odd = QByteArray("\xFF\xFE", 2) + QByteArray(3, 'x');
    dir.Write("persons.ini", odd);
    TPersonBook book(dir.FilePath("persons.ini"));
    TPersonBookWindow dialog(book);
    dialog.Fill();
    MessageRecorder recorder;
    Control<QCheckBox>(dialog, "cbOpenLast").click();
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(
        recorder.Messages.first().Text, QStringLiteral("Невозможно записать в %1").arg(dir.FilePath("persons.ini")));
    // The click did check the box, but the write failed, so it has to go back to what is actually
    // stored.
    QVERIFY(!Control<QCheckBox>(dialog, "cbOpenLast").isChecked());
    TPersonCard& card = dialog.Card();
    WhenShown(card, [&card] {
        Control<QLineEdit>(card, "edFIO").setText(QStringLiteral("Новый"));
        Control<QLineEdit>(card, "Year").setText(QStringLiteral("2000"));
        Control<QLineEdit>(card, "Moon").setText(QStringLiteral("1"));
        Control<QLineEdit>(card, "Day").setText(QStringLiteral("1"));
        Control<QPushButton>(card, "OKBtn").click();
    });
    dialog.btnAddClick();
    // One message for the box and one for the person. The name is not in the book, so no duplicate
    // question adds to the count.
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(dir.Read("persons.ini"), odd);
}

void TestPersonBookWindows::helpTopics()
{
    TempWorkDir dir;
    // The delivered help file: the topics must be there.
    HelpWindow()->SetHelpFile(QStringLiteral(KELVORA_DATA "/Kelvora.hlp"));
    TPersonBook book(dir.FilePath("persons.ini"));
    TPersonBookWindow dialog(book);
    // A click on the help button and the help key in a field lead to the same topic: 3000 for the
    // book window, 3001 for the card.
    QCOMPARE(HelpTopicAskedFrom(&Control<QPushButton>(dialog, "btnHelp"), HelpAsk::Click), 3000);
    QCOMPARE(HelpTopicAskedFrom(&Control<QLineEdit>(dialog, "edSearch"), HelpAsk::Key), 3000);
    dialog.hide();
    TPersonCard& card = dialog.Card();
    QCOMPARE(HelpTopicAskedFrom(&Control<QPushButton>(card, "HelpBtn"), HelpAsk::Click), 3001);
    QCOMPARE(HelpTopicAskedFrom(&Control<QLineEdit>(card, "Year"), HelpAsk::Key), 3001);
    card.hide();
    HelpWindow()->hide();
    // The help window is shared by the whole test program, so it is hidden and its file name
    // emptied before the other tests run.
    HelpWindow()->SetHelpFile(QString());
    TInitialDataDialog start;
    QCOMPARE(HelpContextOf(&Control<QCheckBox>(start, "cbStore")), 3001);
}

void TestPersonBookWindows::menuItemsAfterInitialData()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    {
        // With no recent persons neither their entries nor their separator may be visible. The
        // block destroys this form before the file is written and a second form is built on the
        // same directory.
        auto form = MakeForm(dir);
        QCOMPARE(Captions(InputMenu(*form)),
            (QStringList{"&Начальные данные", "&Картотека", "&Сравнение…", "&Один человек", "-", "&Масштаб", "-",
                "&Печать", "&Экспорт графика…", "-", "&Выход"}));
        QCOMPARE(form->PersonBook().MenuItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        QCOMPARE(HelpContextOf(form->PersonBook().MenuItem()), 3000);
    }
    // Recent1 and Recent2 hold person numbers, most recent first. The digits in the menu count
    // places instead, so person 3 becomes "&1 Анна Белова" and person 1 becomes "&2 Ксения
    // Орлова".
    dir.Write("persons.ini", ThreePersons + "[Book]\r\nRecent1=3\r\nRecent2=1\r\n");
    auto form = MakeForm(dir);
    QCOMPARE(Captions(InputMenu(*form)),
        (QStringList{"&Начальные данные", "&Картотека", "&1 Анна Белова", "&2 Ксения Орлова", "-", "&Сравнение…",
            "&Один человек", "-", "&Масштаб", "-", "&Печать", "&Экспорт графика…", "-", "&Выход"}));
    QCOMPARE(form->PersonBook().RecentItems().first()->statusTip(),
        QStringLiteral("Открыть: Анна Белова  31.12.2001  23:59:59"));
    // Only opening starts the chart anew; start-up without the option leaves it at the start-up moment.
    QCOMPARE(form->windowTitle(), QStringLiteral("Ксантира"));
}

void TestPersonBookWindows::openPersonKeepsCurrentDateAndPosition()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write("persons.ini", ThreePersons);
    // The current date in the middle, as the settings keep it: the person below changes no setting.
    dir.Write(QStringLiteral("kelvora.ini"),
        dir.Read(QStringLiteral("kelvora.ini")).replace("CurrentDatePos=1", "CurrentDatePos=0"));
    auto form = MakeForm(dir);
    // A different person and a fixed current date go in first, so that the checks below can tell
    // what opening replaces from what it must leave alone.
    TInitialData first;
    first.Title = QStringLiteral("Кто-то");
    first.Birth = *ParseBirthFields({"1950", "1", "1", "0", "0", "0"});
    first.Current = *ParseBirthFields({"2024", "3", "1", "0", "0", "0"});
    first.AtStart = false;
    form->ApplyInitialData(first);
    const double offsetBefore = form->Model().DayOffset;

    form->PersonBook().OpenPerson(*form->PersonBook().People().Find(2));
    // The title uses the stored texts as they are, "7:30:0", where the book's list pads the same
    // time to "07:30:00".
    QCOMPARE(form->windowTitle(), QStringLiteral("Ксантира - Иван Петров  05.3.1960  7:30:0"));
    QCOMPARE(form->Model().Person().Name, QStringLiteral("Иван Петров  05.3.1960  7:30:0"));
    const TChartView& state = form->Model().View;
    const TChartPerson& person = form->Model().Person();
    QCOMPARE(int(person.Birth.Year), 1960);
    QCOMPARE(int(person.Birth.Day), 5);
    // The time of birth as a fraction of hours: 7 + 30/60 + 0/3600 = 7.5.
    QCOMPARE(person.Birth.FracHours, 7.5);
    QCOMPARE(int(state.CurrentDate.Year), 2024);
    QCOMPARE(int(state.CurrentDate.Month), 3);
    QCOMPARE(int(state.CurrentDate.Day), 1);
    QVERIFY(!state.CurrentDatePos);
    QCOMPARE(person.Pol, 0);
    // Opening a stored person does not count as a change to be saved.
    QVERIFY(!form->Model().Modified);
    // The birth moved from 1950 to 1960 while the current date stayed, so the offset has to
    // shrink.
    QVERIFY(form->Model().DayOffset < offsetBefore);
    QCOMPARE(form->Model().DayOffset, ComputeDayOffset(person, state));
    // Each line is compared with a phase computed afresh for the new person; one still showing the
    // earlier person's would fail here.
    for (const auto& line : form->Model().LineList)
        QCOMPARE(line->ShownWave(), WavePhase(line->Data, person, state));
    // F2 shows the person now.
    TInitialDataDialog& d = form->StartDanDialog();
    QCOMPARE(Control<QLineEdit>(d, "edFIO").text(), QStringLiteral("Иван Петров"));
    // The dialog gets the stored texts and not numbers turned back into text, so the day is still
    // "05".
    QCOMPARE(d.BirthTexts(), (TBirthTexts{"1960", "3", "05", "7", "30", "0"}));
    QCOMPARE(Control<TRadioGroup>(d, "Pol").ItemIndex(), 0);
}

void TestPersonBookWindows::recentMenuOpensAndReorders()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write("persons.ini", ThreePersons);
    auto form = MakeForm(dir);
    // Opened in the order 1, 2, 3, the last one comes first in the menu: Анна, Иван, Ксения.
    for (int n : {1, 2, 3})
        form->PersonBook().OpenPerson(*form->PersonBook().People().Find(n));
    const QStringList recent{"&1 Анна Белова", "&2 Иван Петров", "&3 Ксения Орлова"};
    // The first two entries are the initial data and the book itself, so the recent persons start
    // at index 2.
    QCOMPARE(Captions(InputMenu(*form)).mid(2, 3), recent);
    // The third entry is Ксения. Triggering it opens her and moves her to the front, while the
    // other two keep their order behind her.
    form->PersonBook().RecentItems().at(2)->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral("Ксантира - Ксения Орлова  15.6.1985  14:05:30"));
    QCOMPARE(
        Captions(InputMenu(*form)).mid(2, 3), (QStringList{"&1 Ксения Орлова", "&2 Анна Белова", "&3 Иван Петров"}));
    // Another copy of the program removed a person: the menu, read as it opens, no longer lists it.
    TPersonBook(dir.FilePath("persons.ini")).Remove(3);
    // The menu is not really popped up, so the signal that makes it read the book again is sent by
    // hand.
    emit InputMenu(*form)->aboutToShow();
    // Two persons are left, so the third place now holds the separator that follows them.
    QCOMPARE(Captions(InputMenu(*form)).mid(2, 3), (QStringList{"&1 Ксения Орлова", "&2 Иван Петров", "-"}));
}

void TestPersonBookWindows::start_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("openLast");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // The text is added after the three persons and does not replace them. Such a row brings its
    // own settings, so its openLast value is not used.
    QTest::addColumn<QByteArray>("book");  // empty: the three persons, the last opened Анна
    const QString ivan = QStringLiteral("Ксантира - Иван Петров  05.3.1960  7:30:0");
    const QString anna = QStringLiteral("Ксантира - Анна Белова  31.12.2001  23:59:59");
    QTest::newRow("plain") << QStringList{"kelvora"} << false << "Ксантира"
                           << "" << QByteArray();
    QTest::newRow("last one") << QStringList{"kelvora"} << true << anna << "" << QByteArray();
    QTest::newRow("named, case aside") << QStringList{"kelvora", "--person", "иван ПЕТРОВ"} << false << ivan << ""
                                       << QByteArray();
    QTest::newRow("named, ё as е and blanks as the search takes them")
        << QStringList{"kelvora", "--person", " петр  семенов"} << false << "Ксантира - Пётр Семёнов  2.1.1970  3:4:5"
        << ""
        << QByteArray("[Person4]\r\nName=Пётр Семёнов\r\nYear=1970\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\n"
                      "Sec=5\r\nPol=0\r\n");
    // The option also takes its value after "=". The last opened person is Анна, so Иван in the
    // title shows that the named person won.
    QTest::newRow("named wins over the last")
        << QStringList{"kelvora", "--person=Иван Петров"} << true << ivan << "" << QByteArray();
    QTest::newRow("unknown") << QStringList{"kelvora", "--person", "Никто"} << false << "Ксантира"
                             << "В картотеке нет человека «Никто»." << QByteArray();
    // An unknown name does not end the start: the message comes first, then the last person is
    // opened as the setting asks.
    QTest::newRow("unknown, then the ordinary start") << QStringList{"kelvora", "--person", "Никто"} << true << anna
                                                      << "В картотеке нет человека «Никто»." << QByteArray();
    QTest::newRow("no name") << QStringList{"kelvora", "--person"} << false << "Ксантира"
                             << "После --person нужно ФИО человека из картотеки." << QByteArray();
    // The setting points to record 4, whose year is 1e9 and which lacks a month and a day. It is
    // passed over without a message, because the user did not ask for it by name.
    QTest::newRow("last one unusable")
        << QStringList{"kelvora"} << true << "Ксантира"
        << "" << QByteArray("[Book]\r\nRecent1=4\r\nflOpenLast=1\r\n[Person4]\r\nName=Испорченный\r\nYear=1e9\r\n");
    // A record with Pol=7 and no month or day is treated as if it were not in the book, so the
    // message is the one for an unknown name.
    QTest::newRow("named one unusable") << QStringList{"kelvora", "--person", "Испорченный"} << false << "Ксантира"
                                        << "В картотеке нет человека «Испорченный»."
                                        << QByteArray("[Person4]\r\nName=Испорченный\r\nYear=1990\r\nPol=7\r\n");
}

void TestPersonBookWindows::start()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, openLast);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QByteArray, book);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    dir.Write("persons.ini",
        ThreePersons
            + (book.isEmpty() ? "[Book]\r\nRecent1=3\r\nRecent2=2\r\nflOpenLast=" + QByteArray(openLast ? "1" : "0")
                              : book));
    // Must come before MakeForm, since any message is raised while the form starts.
    MessageRecorder recorder;
    auto form = MakeForm(dir, arguments);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(recorder.Messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(recorder.Messages.first().Text, message);
        QCOMPARE(recorder.Messages.first().HelpContext, 3000);
    }
}

void TestPersonBookWindows::initialDataStoresThePerson()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    auto form = MakeForm(dir);
    // The form keeps one such dialog, so the fields set here are still there when DateEnterClick
    // shows it.
    TInitialDataDialog& d = form->StartDanDialog();
    QVERIFY(!Control<QCheckBox>(d, "cbStore").isChecked());
    Control<QLineEdit>(d, "edFIO").setText(QStringLiteral("  Ксения Орлова "));
    Control<QLineEdit>(d, "Year").setText(QStringLiteral("1985"));
    // The leading zero is there on purpose: the book must store "015" as typed and not 15.
    Control<QLineEdit>(d, "Day").setText(QStringLiteral("015"));
    Control<QCheckBox>(d, "cbStore").setChecked(true);
    WhenShown(d, [&d] { Control<QPushButton>(d, "OKBtn").click(); });
    // Runs the dialog modally and returns after the queued click on OK, by which time the person
    // has been stored.
    form->DateEnterClick();
    const auto stored = form->PersonBook().People().Persons();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored.front().Person.Name, QStringLiteral("Ксения Орлова"));
    QCOMPARE(stored.front().Person.Birth[BirthDay], QStringLiteral("015"));
    QCOMPARE(Captions(InputMenu(*form)).at(2), QStringLiteral("&1 Ксения Орлова"));
    // The box is cleared after storing, so that the next OK does not store the same person again.
    QVERIFY(!Control<QCheckBox>(d, "cbStore").isChecked());

    // Without the box OK stores nothing; with it, a second Ксения takes a Yes.
    WhenShown(d, [&d] { Control<QPushButton>(d, "OKBtn").click(); });
    form->DateEnterClick();
    QCOMPARE(form->PersonBook().People().Persons().size(), size_t(1));
    Control<QCheckBox>(d, "cbStore").setChecked(true);
    MessageRecorder no(MsgAnswer::No);
    // No is answered to the duplicate question, so OK itself is refused and the count stays at
    // one.
    QVERIFY(!d.OKBtnClick());
    QCOMPARE(no.Messages.size(), 1);
    QCOMPARE(no.Messages.first().Icon, MsgIcon::Question);
    QCOMPARE(form->PersonBook().People().Persons().size(), size_t(1));
}

void TestPersonBookWindows::initialDataStoreNeedsAName()
{
    TInitialDataDialog d;
    // No book is connected here, so the check that OK runs for a checked box is set by hand.
    d.StoreCheck = [](const QString& name) { return CheckPersonName(name, {}, {}); };
    MessageRecorder recorder;
    // The number fields come first, with their own message; the name only once they pass.
    Control<QLineEdit>(d, "Year").setText(QStringLiteral("abc"));
    Control<QCheckBox>(d, "cbStore").setChecked(true);
    QVERIFY(!d.OKBtnClick());
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages.last().HelpContext, 700);
    Control<QLineEdit>(d, "Year").setText(QStringLiteral("1985"));
    QVERIFY(!d.OKBtnClick());
    QCOMPARE(recorder.Messages.size(), 2);
    QCOMPARE(recorder.Messages.last().Text, QStringLiteral("Для записи в картотеку нужно ФИО!"));
    // Unchecked, the name does not matter, as before.
    Control<QCheckBox>(d, "cbStore").setChecked(false);
    QVERIFY(d.OKBtnClick());
    QCOMPARE(recorder.Messages.size(), 2);
}

void TestPersonBookWindows::commandsWithoutTheMainWindow()
{
    // The commands need only what their source hands them: a widget, a view, a dialog and a place for the person.
    TempWorkDir dir;
    dir.Write("persons.ini", ThreePersons);
    QWidget window;
    TChartView view;
    view.CurrentDate = Date(2024, 3, 1);
    view.CurrentDatePos = false;
    TInitialDataDialog initialData(&window);
    // Declared before the commands, whose function refers to it, so it outlives them.
    std::vector<TInitialData> applied;
    TPersonBookCommands commands({&window, dir.Path(), &view, [&]() -> TInitialDataDialog& { return initialData; },
        [&](const TInitialData& data) { applied.push_back(data); }});
    commands.Connect(initialData);
    QMenu input;
    QAction* item = commands.AddMenuItems(&input, nullptr);
    QCOMPARE(item, commands.MenuItem());
    QVERIFY(commands.RecentItems().isEmpty());

    commands.OpenPerson(*commands.People().Find(2));
    QCOMPARE(applied.size(), size_t(1));
    QCOMPARE(applied[0].Title, QStringLiteral("Иван Петров  05.3.1960  7:30:0"));
    // The current date comes from the view that was handed over, 1 March 2024, since a stored
    // person has only a birth date.
    QCOMPARE((QList<int>{applied[0].Current.Year, applied[0].Current.Month, applied[0].Current.Day}),
        (QList<int>{2024, 3, 1}));
    QVERIFY(!applied[0].AtStart);
    QCOMPARE(Captions(&input), (QStringList{"&Картотека", "&1 Иван Петров", "-"}));
    // The dialog shows the person opened: its OK hands the same person back.
    QVERIFY(initialData.OKBtnClick());
    QCOMPARE(initialData.Entered().Title, applied[0].Title);

    // Storing asks the book about the name: a new one goes in and becomes the most recent.
    Control<QLineEdit>(initialData, "edFIO").setText(QStringLiteral("Пётр Новый"));
    Control<QCheckBox>(initialData, "cbStore").setChecked(true);
    // OK only checks the input and the name; the person goes into the book with the separate call
    // that follows.
    QVERIFY(initialData.OKBtnClick());
    commands.StoreEnteredPerson();
    QVERIFY(!Control<QCheckBox>(initialData, "cbStore").isChecked());
    QCOMPARE(commands.People().Persons().size(), size_t(4));
    QCOMPARE(commands.RecentItems().first()->text(), QStringLiteral("&1 Пётр Новый"));
    // The first call cleared the box, so a second one finds nothing to store and the count stays
    // at 4.
    commands.StoreEnteredPerson();
    QCOMPARE(commands.People().Persons().size(), size_t(4));
}

void TestPersonBookWindows::namesShownWithoutTurningTheirSurroundings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    // U+202E would make the text after it run right to left. It is taken out for display, and the
    // rest of the name stays as it is.
    QTest::newRow("right-to-left override") << QStringLiteral("Ксения \u202EОрлова") << QStringLiteral("Ксения Орлова");
    // Removes U+202B and U+202D along with the closing U+202C, so no half of a pair is left
    // behind.
    QTest::newRow("override and embedding")
        << QStringLiteral("\u202BКсения\u202C \u202DОрлова") << QStringLiteral("Ксения Орлова");
    // A name that really runs right to left keeps its letters and is wrapped in the isolate marks
    // U+2068 and U+2069, which keep its direction from spreading to the date after it. The
    // Cyrillic names above get no such marks.
    QTest::newRow("Hebrew name") << QStringLiteral("שרה כהן") << QStringLiteral("\u2068שרה כהן\u2069");
}

// The book, the recent-persons menu, the card and the window title show the name so that it cannot reorder the
// dates beside it; the book's file and the initial data keep the name as typed.
void TestPersonBookWindows::namesShownWithoutTurningTheirSurroundings()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const QByteArray stored = "[Person1]\r\nName=" + name.toUtf8()
        + "\r\nYear=1985\r\nMonth=6\r\nDay=15\r\nHour=14\r\nMin=05\r\nSec=30\r\nPol=1\r\n";
    dir.Write("persons.ini", stored);
    auto form = MakeForm(dir);

    TPersonBookWindow& book = form->PersonBook().Dialog();
    book.Start(1);
    QCOMPARE(ShownNames(book), QStringList{shown});
    book.Card().InitFrom(form->PersonBook().People().Find(1)->Person);
    QCOMPARE(book.Card().windowTitle(), QStringLiteral("Изменение данных - ") + shown);
    // The edit field holds the name as typed, marks included. If it held the cleaned text,
    // pressing OK would change the stored name.
    QCOMPARE(Control<QLineEdit>(book.Card(), "edFIO").text(), name);

    form->PersonBook().OpenPerson(*form->PersonBook().People().Find(1));
    // The isolate or cleaned name comes first and the date follows outside it, the same text for
    // the window title, the chart's person and the status tip.
    const QString title = shown + QStringLiteral("  15.6.1985  14:05:30");
    QCOMPARE(form->windowTitle(), QStringLiteral("Ксантира - ") + title);
    QCOMPARE(form->Model().Person().Name, title);
    QCOMPARE(form->PersonBook().RecentItems().first()->text(), QStringLiteral("&1 ") + shown);
    QCOMPARE(form->PersonBook().RecentItems().first()->statusTip(), QStringLiteral("Открыть: ") + title);

    QCOMPARE(Control<QLineEdit>(form->StartDanDialog(), "edFIO").text(), name);
    QCOMPARE(form->PersonBook().People().Find(1)->Person.Name, name);
    // Read after the person has been opened, so neither showing nor opening may have altered the
    // name in the file.
    QVERIFY(dir.Read("persons.ini").contains("Name=" + name.toUtf8() + "\r\n"));
}

// Supplies a main function with a widget application and runs the slots. The class is declared in
// a source file, so its generated moc code has to be included below it.
QTEST_MAIN(TestPersonBookWindows)
#include "tst_personbook.moc"
