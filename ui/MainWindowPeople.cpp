// The main window's commands of the person book: the book itself, opening a person, the recent persons.
#include "Constants.h"
#include "HelpService.h"
#include "InitialDataDialog.h"
#include "KelvoraError.h"
#include "MainWindow.h"
#include "Messages.h"
#include "PersonBookWindow.h"
#include "ShownText.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

using namespace Kelvora;

namespace {
// A name in a menu caption shows its ampersands.
QString RecentCaption(int index, const QString& name)
{
    return QStringLiteral("&%1 ").arg(index + 1) + ShownText(name).replace(u'&', QStringLiteral("&&"));
}
}  // namespace

TPersonBook& TMainWindow::People()
{
    if (!Book)
        Book = std::make_unique<TPersonBook>(QDir(Model.WorkDir).filePath(PersonsFileName));
    return *Book;
}

TPersonBookWindow& TMainWindow::PersonBookDialog()
{
    if (!PersonBookDlg)
        PersonBookDlg = new TPersonBookWindow(People(), this);
    return *PersonBookDlg;
}

void TMainWindow::StartPersonBook(const TPersonOption& option)
{
    if (!mnPersonBook) {
        QMenu* input = menuBar()->actions().first()->menu();
        // Right after "Начальные данные": the book, the persons opened last, a separator.
        QAction* after = nullptr;
        const QList<QAction*> items = input->actions();
        for (qsizetype i = 0; i + 1 < items.size(); ++i)
            if (items[i]->shortcut() == QKeySequence(Qt::Key_F2))
                after = items[i + 1];
        mnPersonBook = new QAction(QStringLiteral("&Картотека"), input);
        mnPersonBook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        mnPersonBook->setStatusTip(QStringLiteral("Картотека людей: открыть, добавить, изменить, удалить"));
        MarkHelp(mnPersonBook, Help::PersonBook);
        connect(mnPersonBook, &QAction::triggered, this, &TMainWindow::mnPersonBookClick);
        input->insertAction(after, mnPersonBook);
        RecentSeparator = new QAction(input);
        RecentSeparator->setSeparator(true);
        input->insertAction(after, RecentSeparator);
        // Another copy of the program may have opened someone meanwhile: the list is read as the menu opens.
        connect(input, &QMenu::aboutToShow, this, &TMainWindow::RebuildRecentMenu);
        RebuildRecentMenu();
        if (const QString problem = People().Ini.Problem(); !problem.isEmpty())
            ShowError(problem, Help::PersonBook);
    }
    if (option.Given) {
        const auto entry = option.Name.isEmpty() ? std::nullopt : People().FindByName(option.Name);
        if (entry) {
            OpenPerson(*entry);
            return;
        }
        ShowError(option.Name.isEmpty() ? QStringLiteral("После --person нужно ФИО человека из картотеки.")
                                        : QStringLiteral("В картотеке нет человека «%1».").arg(option.Name),
            Help::PersonBook);
    }
    if (People().OpenLastAtStart()) {
        const std::vector<TBookEntry> recent = People().Recent();
        if (!recent.empty())
            OpenPerson(recent.front());
    }
}

void TMainWindow::RebuildRecentMenu()
{
    if (!RecentSeparator)
        return;
    qDeleteAll(mnRecentPersons);
    mnRecentPersons.clear();
    QMenu* input = qobject_cast<QMenu*>(RecentSeparator->parent());
    const std::vector<TBookEntry> recent = People().Recent();
    for (size_t i = 0; i < recent.size(); ++i) {
        const TBookEntry& entry = recent[i];
        auto* item = new QAction(RecentCaption(int(i), entry.Person.Name), input);
        item->setStatusTip(QStringLiteral("Открыть: ") + BirthTitle(entry.Person.Name, entry.Person.Birth));
        MarkHelp(item, Help::PersonBook);
        const int number = entry.Number;
        connect(item, &QAction::triggered, this, [this, number] {
            // The person as the file holds it now; one gone meanwhile just leaves the list.
            if (const auto current = People().Find(number))
                OpenPerson(*current);
            else
                RebuildRecentMenu();
        });
        input->insertAction(RecentSeparator, item);
        mnRecentPersons << item;
    }
    RecentSeparator->setVisible(!recent.empty());
}

void TMainWindow::mnPersonBookClick()
{
    TPersonBookWindow& dialog = PersonBookDialog();
    // The book opens on the person shown last.
    const std::vector<TBookEntry> recent = People().Recent();
    dialog.Start(recent.empty() ? 0 : recent.front().Number);
    const bool opened = dialog.exec() == QDialog::Accepted && dialog.Chosen();
    if (opened)
        OpenPerson(*dialog.Chosen());
    else
        RebuildRecentMenu();
}

void TMainWindow::OpenPerson(const TBookEntry& entry)
{
    const TPerson& person = entry.Person;
    const auto birth = ParseBirthFields(person.Birth);
    if (!birth)
        return;
    TInitialData data;
    data.Title = BirthTitle(person.Name, person.Birth);
    data.Birth = *birth;
    data.Current = Model.View.CurrentDate;
    data.Pol = person.Pol == 0 ? 0 : 1;
    data.AtStart = Model.View.CurrentDatePos;
    data.Name = person.Name;
    data.BirthTexts = person.Birth;
    StartDanDialog().ShowPerson(data);
    ApplyInitialData(data);
    try {
        People().MarkOpened(entry.Number);
    } catch (const EWriteError&) {
        // The recent list is a convenience: a book that cannot be written is passed over quietly here.
    }
    RebuildRecentMenu();
}

void TMainWindow::ConnectPersonBook(TInitialDataDialog& dialog)
{
    dialog.StoreCheck = [this, &dialog](const QString& name) {
        return CheckPersonName(
            name, [this, &name] { return People().NameTaken(name); }, [&dialog] { dialog.FocusName(); });
    };
}

void TMainWindow::StoreEnteredPerson()
{
    TInitialDataDialog& dialog = StartDanDialog();
    const TInitialData& entered = dialog.Entered();
    if (!entered.Store)
        return;
    dialog.ClearStoreRequest();
    const TPerson person{entered.Name.trimmed(), entered.BirthTexts, entered.Pol};
    try {
        People().MarkOpened(People().Add(person));
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
    }
    RebuildRecentMenu();
}
