/*
 * Shows the stored persons in a searchable list and lets the user open, add, change or delete
 * them. Fill reads the book into the row model, ShowFound narrows that copy by the search text,
 * and typing needs only the second step. Persons are told apart by number, not by row, since rows
 * change with each search and reload; number 0 means that no particular person is asked for.
 * Changes to the book go through Write, which turns a failed write into a message. A caller runs
 * Start, then exec, and reads Chosen once the dialog was accepted.
 */
#include "PersonBookWindow.h"

#include "Constants.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "Messages.h"
#include "PersonCard.h"
#include "ShownText.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
}  // namespace

// The book as last read and the rows the search shows of it, each row's texts made only when it is drawn, so
// that a book of many persons costs a key press little more than the test of its names.
class TPersonRows : public QAbstractTableModel {
public:
    explicit TPersonRows(QObject* parent) : QAbstractTableModel(parent) {}

    const TPersonSearch& Book() const { return Search; }
    void Load(TPersonSearch search)
    {
        beginResetModel();
        // The places index the persons of the old Search, so they go before it is replaced. The
        // model has no rows until Show is called.
        Places.clear();
        Search = std::move(search);
        endResetModel();
    }

    void SetHeaders(const QStringList& headers)
    {
        beginResetModel();
        Headers = headers;
        endResetModel();
    }
    void Show(std::vector<int> places)
    {
        beginResetModel();
        Places = std::move(places);
        endResetModel();
    }
    // The row must be one the model shows now, as neither index is checked. With places {2, 5},
    // row 1 is person 5 of the loaded list.
    const TBookEntry& Entry(int row) const { return Search.Persons()[size_t(Places[size_t(row)])]; }

    // A tree view asks for the children of its rows too; answering 0 for a valid parent keeps the
    // list flat.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(Places.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(Headers.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const TPerson& person = Entry(index.row()).Person;
        switch (index.column()) {
        case 0:
            return ShownText(person.Name);
        case 1:
            return PersonDateText(person);
        case 2:
            return PersonTimeText(person);
        default:
            return PolText(person.Pol);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Headers.size())
            return Headers[section];
        return {};
    }

private:
    TPersonSearch Search;
    // Indexes into Search.Persons(), in the order shown; valid only for the Search they were found
    // in.
    std::vector<int> Places;
    // Also sets the number of columns, so the model has none until SetHeaders is called.
    QStringList Headers;
};

TPersonBookWindow::TPersonBookWindow(TPersonBook& book, QWidget* parent)
    : TDialogBase(
        parent, FixedLook(tr("Картотека"), {560, 420}, DialogFontPixels, DisabledText::Grey, Help::PersonBook)),
      Book(book)
{
    auto* searchLabel = new QLabel(tr("&Поиск:"), this);
    searchLabel->move(20, 20);
    searchLabel->adjustSize();
    edSearch = AddControl<QLineEdit>(this, QStringLiteral("edSearch"), QString(), QRect(90, 16, 320, 24));
    edSearch->setPlaceholderText(tr("часть ФИО"));
    searchLabel->setBuddy(edSearch);
    // Emptying or setting the text from code fires this too, which is why Start and btnAddClick
    // block the signal.
    connect(edSearch, &QLineEdit::textChanged, this, [this] { ShowFound(); });

    lvPersons = new QTreeView(this);
    lvPersons->setObjectName(QStringLiteral("lvPersons"));
    Rows = new TPersonRows(this);
    // The view gets the selection model used by the connections below only when the model is set.
    lvPersons->setModel(Rows);
    lvPersons->setAccessibleName(tr("Люди картотеки"));
    lvPersons->setGeometry(20, 52, 390, 316);
    lvPersons->setRootIsDecorated(false);
    lvPersons->setAllColumnsShowFocus(true);
    lvPersons->setUniformRowHeights(true);
    // Must come before the resize modes below: they address columns 0 to 3, which exist only once
    // the headers are set.
    Rows->SetHeaders({tr("ФИО"), tr("Дата"), tr("Время"), tr("Пол")});
    lvPersons->header()->setStretchLastSection(false);
    // The columns fit the rows in view: measuring every row of a large book would cost each key typed.
    lvPersons->header()->setResizeContentsPrecision(0);
    lvPersons->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        lvPersons->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Selected() depends on both the selection and the current index, and either can change
    // without the other, so both signals update the buttons.
    connect(
        lvPersons->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TPersonBookWindow::UpdateButtons);
    connect(lvPersons->selectionModel(), &QItemSelectionModel::currentChanged, this, &TPersonBookWindow::UpdateButtons);
    connect(lvPersons, &QTreeView::doubleClicked, this, [this] { btnOpenClick(); });

    const auto button = [this](QPushButton*& into, const QString& name, const QString& caption, int y) {
        into = AddControl<QPushButton>(this, name, caption, QRect(428, y, 112, 33));
        MarkHelp(into, Help::PersonBook);
    };
    button(btnOpen, QStringLiteral("btnOpen"), tr("&Открыть"), 52);
    button(btnAdd, QStringLiteral("btnAdd"), tr("&Добавить"), 100);
    button(btnEdit, QStringLiteral("btnEdit"), tr("&Изменить"), 140);
    button(btnDelete, QStringLiteral("btnDelete"), tr("&Удалить"), 180);
    button(btnClose, QStringLiteral("btnClose"), tr("&Закрыть"), 288);
    button(btnHelp, QStringLiteral("btnHelp"), tr("&Справка"), 335);
    btnOpen->setDefault(true);
    connect(btnOpen, &QPushButton::clicked, this, &TPersonBookWindow::btnOpenClick);
    connect(btnAdd, &QPushButton::clicked, this, &TPersonBookWindow::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TPersonBookWindow::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TPersonBookWindow::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowDialogHelp(this); });

    cbOpenLast = AddControl<QCheckBox>(
        this, QStringLiteral("cbOpenLast"), tr("Открывать пос&леднего при запуске"), QRect(20, 380, 390, 24));
    // clicked comes from the user's action and not from setChecked, so ShowFound can set the box
    // without writing to the book.
    connect(cbOpenLast, &QCheckBox::clicked, this, &TPersonBookWindow::cbOpenLastClick);
    // The search box passes the arrow keys to the list, so one can type, pick and open without the mouse.
    edSearch->installEventFilter(this);
    MarkHelpTree(this, Help::PersonBook);
}

void TPersonBookWindow::showEvent(QShowEvent* event)
{
    TDialogBase::showEvent(event);
    edSearch->setFocus();
}

bool TPersonBookWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSearch && PassMovingKey(event, lvPersons))
        return true;
    return TDialogBase::eventFilter(watched, event);
}

TPersonCard& TPersonBookWindow::Card()
{
    // One card, owned by this window, serves both adding and changing. Each use must therefore set
    // its fields and its TakenName anew.
    if (!CardDlg)
        CardDlg = new TPersonCard(this);
    return *CardDlg;
}

void TPersonBookWindow::Fill(int select)
{
    // The chosen person's number has to be taken before Load, which resets the model and with it
    // the selection.
    if (select == 0)
        if (const auto current = Selected())
            select = current->Number;
    Rows->Load(TPersonSearch(Book.Persons()));
    ShowFound(select);
}

void TPersonBookWindow::ShowFound(int select)
{
    // While the user types, the chosen person stays chosen as long as the search still shows them.
    if (select == 0)
        if (const auto current = Selected())
            select = current->Number;
    // Every refill forgets the person opened before, so Chosen() cannot carry over from an earlier
    // run of the dialog.
    Opened.reset();
    // The clear button stands only where there is something to clear, however the text was emptied.
    edSearch->setClearButtonEnabled(!edSearch->text().isEmpty());
    {
        const QSignalBlocker quiet(lvPersons->selectionModel());
        Rows->Show(Rows->Book().Find(edSearch->text()));
    }
    // The person asked for when it is shown, else the first: Enter then opens what the search found.
    int row = Rows->rowCount({}) == 0 ? -1 : 0;
    // With rows numbered 4, 9, 2, asking for 9 gives row 1, and asking for 5, which is not shown,
    // leaves row 0. An empty list gives -1 and sets no current row.
    for (int i = 0; select != 0 && i < Rows->rowCount({}); ++i)
        if (Rows->Entry(i).Number == select)
            row = i;
    // Setting the current index through the view also selects the row, and Selected() needs both.
    if (row >= 0)
        lvPersons->setCurrentIndex(Rows->index(row, 0));
    {
        const QSignalBlocker keep(cbOpenLast);
        cbOpenLast->setChecked(Book.OpenLastAtStart());
    }
    // With an empty list no row is set above and no selection signal follows, so the buttons are
    // disabled from here.
    UpdateButtons();
}

void TPersonBookWindow::Start(int select)
{
    {
        // Unblocked, clearing the text would run ShowFound on the rows of the previous reading
        // just before Fill loads new ones.
        const QSignalBlocker quiet(edSearch);
        edSearch->clear();
    }
    // The current index survives this, but Selected() then finds nobody. So Start(0) lands on the
    // first row instead of on the person chosen last time.
    lvPersons->clearSelection();
    Fill(select);
}

std::optional<TBookEntry> TPersonBookWindow::Selected() const
{
    // A current index alone is not a choice, since it can remain after the selection is cleared.
    // The entry is returned as a copy, so callers can keep it while the list is reloaded.
    const QModelIndex current = lvPersons->currentIndex();
    if (!current.isValid() || !lvPersons->selectionModel()->isSelected(current))
        return std::nullopt;
    return Rows->Entry(current.row());
}

void TPersonBookWindow::UpdateButtons()
{
    const bool chosen = Selected().has_value();
    btnOpen->setEnabled(chosen);
    btnEdit->setEnabled(chosen);
    btnDelete->setEnabled(chosen);
}

bool TPersonBookWindow::Write(const std::function<void()>& change)
{
    // Only EWriteError is handled here; any other exception passes on to the caller.
    try {
        change();
        return true;
    } catch (const EWriteError& error) {
        ShowError(error.Message, Help::None);
        return false;
    }
}

void TPersonBookWindow::btnOpenClick()
{
    const auto entry = Selected();
    if (!entry)
        return;
    // The person as the file holds it now.
    Opened = Book.Find(entry->Number);
    // The person is gone from the book: the list is read again, falls back to its first row, and
    // the dialog stays open.
    if (!Opened) {
        Fill();
        return;
    }
    accept();
}

void TPersonBookWindow::btnAddClick()
{
    TPersonCard& card = Card();
    card.InitNew();
    // Looks through the whole book, as a new person has no number yet. It also replaces the check
    // left by an earlier edit.
    card.TakenName = [this](const QString& name) { return StoredName(Book.FindByName(name)); };
    if (card.exec() != QDialog::Accepted)
        return;
    // Stays 0 when the write fails; Fill then keeps the person chosen before, and the search text
    // is left as it was.
    int number = 0;
    if (Write([&] { number = Book.Add(card.Entered()); })) {
        // The new person shows even where the search would hide it.
        const QSignalBlocker quiet(edSearch);
        edSearch->clear();
    }
    Fill(number);
}

void TPersonBookWindow::btnEditClick()
{
    const auto entry = Selected();
    if (!entry)
        return;
    TPersonCard& card = Card();
    card.InitFrom(entry->Person);
    const int number = entry->Number;
    // The edited person's own number goes along with the name, so that keeping the name does not
    // count as taking someone else's.
    card.TakenName = [this, number](const QString& name) { return StoredName(Book.FindByName(name, number)); };
    if (card.exec() == QDialog::Accepted)
        Write([&] { Book.Replace(number, card.Entered()); });
    // Runs after a cancel or a failed write too, so the list again shows what the book holds.
    Fill(number);
}

void TPersonBookWindow::btnDeleteClick()
{
    const auto entry = Selected();
    if (!entry)
        return;
    const MsgAnswer answer = ShowMessage({tr("Удалить «%1» из картотеки?").arg(ShownText(entry->Person.Name)),
        QString(), MsgIcon::Question, MsgButtons::YesNoHelp, Help::PersonBook, true});
    if (answer == MsgAnswer::Yes)
        Write([&] { Book.Remove(entry->Number); });
    // After a deletion the old number is no longer found and the first row is chosen; after any
    // other answer the same person stays chosen.
    Fill();
}

void TPersonBookWindow::cbOpenLastClick(bool on)
{
    // The box has already changed when the click arrives. If the write fails it is set back, so
    // that it shows the setting still in force.
    if (!Write([&] { Book.SetOpenLastAtStart(on); })) {
        const QSignalBlocker keep(cbOpenLast);
        cbOpenLast->setChecked(!on);
    }
}
