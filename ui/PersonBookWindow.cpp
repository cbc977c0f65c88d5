#include "PersonBookWindow.h"

#include "Constants.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "Messages.h"
#include "PersonCard.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
}  // namespace

TPersonBookWindow::TPersonBookWindow(TPersonBook& book, QWidget* parent)
    : TDialogBase(parent,
        FixedLook(QStringLiteral("Картотека"), {560, 420}, DialogFontPixels, DisabledText::Grey, Help::PersonBook)),
      Book(book)
{
    auto* searchLabel = new QLabel(QStringLiteral("&Поиск:"), this);
    searchLabel->move(20, 20);
    searchLabel->adjustSize();
    edSearch = AddControl<QLineEdit>(this, QStringLiteral("edSearch"), QString(), QRect(90, 16, 320, 24));
    edSearch->setPlaceholderText(QStringLiteral("часть ФИО"));
    searchLabel->setBuddy(edSearch);
    connect(edSearch, &QLineEdit::textChanged, this, [this] { Fill(); });

    lvPersons = new QTreeWidget(this);
    lvPersons->setObjectName(QStringLiteral("lvPersons"));
    lvPersons->setAccessibleName(tr("Люди картотеки"));
    lvPersons->setGeometry(20, 52, 390, 316);
    lvPersons->setRootIsDecorated(false);
    lvPersons->setAllColumnsShowFocus(true);
    lvPersons->setUniformRowHeights(true);
    lvPersons->setHeaderLabels(
        {QStringLiteral("ФИО"), QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Пол")});
    lvPersons->header()->setStretchLastSection(false);
    lvPersons->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        lvPersons->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    connect(lvPersons, &QTreeWidget::itemSelectionChanged, this, &TPersonBookWindow::UpdateButtons);
    connect(lvPersons, &QTreeWidget::itemDoubleClicked, this, [this] { btnOpenClick(); });

    const auto button = [this](QPushButton*& into, const QString& name, const QString& caption, int y) {
        into = AddControl<QPushButton>(this, name, caption, QRect(428, y, 112, 33));
        MarkHelp(into, Help::PersonBook);
    };
    button(btnOpen, QStringLiteral("btnOpen"), QStringLiteral("&Открыть"), 52);
    button(btnAdd, QStringLiteral("btnAdd"), QStringLiteral("&Добавить"), 100);
    button(btnEdit, QStringLiteral("btnEdit"), QStringLiteral("&Изменить"), 140);
    button(btnDelete, QStringLiteral("btnDelete"), QStringLiteral("&Удалить"), 180);
    button(btnClose, QStringLiteral("btnClose"), QStringLiteral("&Закрыть"), 288);
    button(btnHelp, QStringLiteral("btnHelp"), QStringLiteral("&Справка"), 335);
    btnOpen->setDefault(true);
    connect(btnOpen, &QPushButton::clicked, this, &TPersonBookWindow::btnOpenClick);
    connect(btnAdd, &QPushButton::clicked, this, &TPersonBookWindow::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TPersonBookWindow::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TPersonBookWindow::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowDialogHelp(this); });

    cbOpenLast = AddControl<QCheckBox>(this, QStringLiteral("cbOpenLast"),
        QStringLiteral("Открывать пос&леднего при запуске"), QRect(20, 380, 390, 24));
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
    if (!CardDlg)
        CardDlg = new TPersonCard(this);
    return *CardDlg;
}

void TPersonBookWindow::Fill(int select)
{
    if (select == 0)
        if (const auto current = Selected())
            select = current->Number;
    Opened.reset();
    // The clear button stands only where there is something to clear, however the text was emptied.
    edSearch->setClearButtonEnabled(!edSearch->text().isEmpty());
    Rows = FilterPersons(Book.Persons(), edSearch->text());
    const QSignalBlocker quiet(lvPersons);
    lvPersons->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(Rows.size()));
    for (const TBookEntry& entry : Rows)
        items << new QTreeWidgetItem(QStringList{ShownText(entry.Person.Name), PersonDateText(entry.Person),
            PersonTimeText(entry.Person), PolText(entry.Person.Pol)});
    lvPersons->addTopLevelItems(items);
    // The person asked for when it is shown, else the first: Enter then opens what the search found.
    int row = Rows.empty() ? -1 : 0;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Number == select)
            row = int(i);
    if (row >= 0)
        lvPersons->setCurrentItem(lvPersons->topLevelItem(row));
    {
        const QSignalBlocker keep(cbOpenLast);
        cbOpenLast->setChecked(Book.OpenLastAtStart());
    }
    UpdateButtons();
}

void TPersonBookWindow::Start(int select)
{
    {
        const QSignalBlocker quiet(edSearch);
        edSearch->clear();
    }
    lvPersons->clearSelection();
    Fill(select);
}

std::optional<TBookEntry> TPersonBookWindow::Selected() const
{
    QTreeWidgetItem* item = lvPersons->currentItem();
    const int row = item && item->isSelected() ? lvPersons->indexOfTopLevelItem(item) : -1;
    if (row < 0 || size_t(row) >= Rows.size())
        return std::nullopt;
    return Rows[size_t(row)];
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
    card.TakenName = [this](const QString& name) { return StoredName(Book.FindByName(name)); };
    if (card.exec() != QDialog::Accepted)
        return;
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
    card.TakenName = [this, number](const QString& name) { return StoredName(Book.FindByName(name, number)); };
    if (card.exec() == QDialog::Accepted)
        Write([&] { Book.Replace(number, card.Entered()); });
    Fill(number);
}

void TPersonBookWindow::btnDeleteClick()
{
    const auto entry = Selected();
    if (!entry)
        return;
    const MsgAnswer answer =
        ShowMessage({QStringLiteral("Удалить «%1» из картотеки?").arg(ShownText(entry->Person.Name)), QString(),
            MsgIcon::Question, MsgButtons::YesNoHelp, Help::PersonBook, true});
    if (answer == MsgAnswer::Yes)
        Write([&] { Book.Remove(entry->Number); });
    Fill();
}

void TPersonBookWindow::cbOpenLastClick(bool on)
{
    if (!Write([&] { Book.SetOpenLastAtStart(on); })) {
        const QSignalBlocker keep(cbOpenLast);
        cbOpenLast->setChecked(!on);
    }
}
