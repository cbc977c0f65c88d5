/*
 * Ties the stored persons to the main window's menu, chart and initial data dialog. The command
 * line, a recent item and the book's window all lead to OpenPerson, which fills the dialog,
 * applies the data to the chart, marks the person as opened and rebuilds the recent items. A
 * person entered in the initial data dialog goes the other way, into the book, through
 * StoreEnteredPerson. Book and window are made on first use and then kept; the recent items appear
 * only once AddMenuItems has made their separator.
 */
#include "PersonBookCommands.h"

#include "Constants.h"
#include "HelpService.h"
#include "InitialDataDialog.h"
#include "KelvoraError.h"
#include "Messages.h"
#include "PersonBookWindow.h"
#include "ShownText.h"

#include <QAction>
#include <QDir>
#include <QMenu>

using namespace Kelvora;

namespace {
// A name in a menu caption shows its ampersands.
QString RecentCaption(int index, const QString& name)
{
    // The first entry, "A & B", becomes "&1 A && B": the single ampersand makes 1 the access key,
    // the doubled one is drawn as a plain ampersand. The name is appended after arg() has run, so
    // a "%1" inside it is left alone.
    return QStringLiteral("&%1 ").arg(index + 1) + ShownText(name).replace(u'&', QStringLiteral("&&"));
}
}  // namespace

TPersonBookCommands::TPersonBookCommands(TPersonBookSource source) : Source(std::move(source))
{
}

TPersonBookCommands::~TPersonBookCommands() = default;

TPersonBook& TPersonBookCommands::People()
{
    if (!Book)
        Book = std::make_unique<TPersonBook>(QDir(Source.WorkDir).filePath(PersonsFileName));
    return *Book;
}

TPersonBookWindow& TPersonBookCommands::Dialog()
{
    // The window holds a reference to the book, so People() makes the book first, and the book is
    // not replaced afterwards.
    if (!BookWindow)
        BookWindow = new TPersonBookWindow(People(), Source.Window);
    return *BookWindow;
}

QAction* TPersonBookCommands::AddMenuItems(QMenu* input, QAction* after)
{
    BookItem = new QAction(tr("&Картотека"), input);
    BookItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    BookItem->setStatusTip(tr("Картотека людей: открыть, добавить, изменить, удалить"));
    MarkHelp(BookItem, Help::PersonBook);
    // Both are inserted before the same action, so the book item ends up above the separator.
    // RebuildRecentMenu later inserts the persons before the separator, which puts them between
    // the two.
    input->insertAction(after, BookItem);
    RecentSeparator = new QAction(input);
    RecentSeparator->setSeparator(true);
    input->insertAction(after, RecentSeparator);
    // Another copy of the program may have opened someone meanwhile: the list is read as the menu opens.
    QObject::connect(input, &QMenu::aboutToShow, Source.Window, [this] { RebuildRecentMenu(); });
    RebuildRecentMenu();
    if (const QString problem = People().Ini.Problem(); !problem.isEmpty())
        ShowError(problem, Help::PersonBook);
    return BookItem;
}

void TPersonBookCommands::Start(const TPersonOption& option)
{
    if (option.Given) {
        // An empty name is not looked up; it gets its own message. After either message control
        // goes on to the last opened person, as if no name had been given.
        const auto entry = option.Name.isEmpty() ? std::nullopt : People().FindByName(option.Name);
        if (entry) {
            OpenPerson(*entry);
            return;
        }
        ShowError(option.Name.isEmpty() ? tr("После --person нужно ФИО человека из картотеки.")
                                        : tr("В картотеке нет человека «%1».").arg(option.Name),
            Help::PersonBook);
    }
    if (People().OpenLastAtStart()) {
        const std::vector<TBookEntry> recent = People().Recent();
        if (!recent.empty())
            OpenPerson(recent.front());
    }
}

void TPersonBookCommands::RebuildRecentMenu()
{
    // Persons can be opened before the menu items exist; there is nothing to rebuild then.
    if (!RecentSeparator)
        return;
    // Deleting an action also removes it from its menu. The list is emptied at once so that no
    // dead pointer stays in it.
    qDeleteAll(Recent);
    Recent.clear();
    QMenu* input = qobject_cast<QMenu*>(RecentSeparator->parent());
    const std::vector<TBookEntry> recent = People().Recent();
    for (size_t i = 0; i < recent.size(); ++i) {
        const TBookEntry& entry = recent[i];
        auto* item = new QAction(RecentCaption(int(i), entry.Person.Name), input);
        item->setStatusTip(tr("Открыть: %1").arg(BirthTitle(entry.Person.Name, entry.Person.Birth)));
        MarkHelp(item, Help::PersonBook);
        // Copied by value: `entry` belongs to a local list that is gone by the time the item is
        // triggered.
        const int number = entry.Number;
        QObject::connect(item, &QAction::triggered, Source.Window, [this, number] {
            // The person as the file holds it now; one gone meanwhile just leaves the list.
            if (const auto current = People().Find(number))
                OpenPerson(*current);
            else
                RebuildRecentMenu();
        });
        input->insertAction(RecentSeparator, item);
        Recent << item;
    }
    RecentSeparator->setVisible(!recent.empty());
}

void TPersonBookCommands::Run()
{
    TPersonBookWindow& dialog = Dialog();
    // The book opens on the person shown last.
    const std::vector<TBookEntry> recent = People().Recent();
    // Number 0 stands for nobody, and the window then chooses its first row.
    dialog.Start(recent.empty() ? 0 : recent.front().Number);
    // The rebuild is needed even when nobody was opened, because persons may have been changed or
    // deleted in the window meanwhile.
    const bool opened = dialog.exec() == QDialog::Accepted && dialog.Chosen();
    if (opened)
        OpenPerson(*dialog.Chosen());
    else
        RebuildRecentMenu();
}

void TPersonBookCommands::OpenPerson(const TBookEntry& entry)
{
    const TPerson& person = entry.Person;
    // Birth texts that do not parse end the call here: dialog, chart and recent list stay as they
    // were.
    const auto birth = ParseBirthFields(person.Birth);
    if (!birth)
        return;
    TInitialData data;
    data.Title = BirthTitle(person.Name, person.Birth);
    data.Birth = *birth;
    data.Current = Source.View->CurrentDate;
    // Any sex value other than 0 counts as 1, as in the person card.
    data.Pol = person.Pol == 0 ? 0 : 1;
    data.AtStart = Source.View->CurrentDatePos;
    data.Name = person.Name;
    data.BirthTexts = person.Birth;
    Source.InitialData().ShowPerson(data);
    Source.Apply(data);
    try {
        People().MarkOpened(entry.Number);
    } catch (const EWriteError&) {
        // The recent list is a convenience: a book that cannot be written is passed over quietly here.
    }
    RebuildRecentMenu();
}

void TPersonBookCommands::Connect(TInitialDataDialog& dialog)
{
    // The check is kept inside the dialog it refers to, but it also uses this object, which must
    // therefore still exist whenever the dialog runs it. The name is looked up only when
    // CheckPersonName asks for it.
    dialog.StoreCheck = [this, &dialog](const QString& name) {
        return CheckPersonName(
            name, [this, &name] { return StoredName(People().FindByName(name)); }, [&dialog] { dialog.FocusName(); });
    };
}

void TPersonBookCommands::StoreEnteredPerson()
{
    TInitialDataDialog& dialog = Source.InitialData();
    const TInitialData& entered = dialog.Entered();
    if (!entered.Store)
        return;
    // The request is withdrawn before the write is tried, so this happens whether or not the write
    // succeeds.
    dialog.ClearStoreRequest();
    const TPerson person{entered.Name.trimmed(), entered.BirthTexts, entered.Pol};
    try {
        // Add gives the number that MarkOpened needs. If Add throws, nothing is marked; a failure
        // of either call is reported, unlike in OpenPerson.
        People().MarkOpened(People().Add(person));
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
    }
    RebuildRecentMenu();
}
