/*
 * Lets the user tick persons of the book to compare with the shown one and choose their order,
 * pens, layout and axis. Compared is the state the two lists mirror: the row model asks it for
 * check marks and sends ticks to PersonChecked, and FillCompared rebuilds the right-hand list when
 * members or order change. Start must run before the dialog is shown; it indexes the book, seeds
 * Compared and calls Fill, which runs again at each change of the search text. Choice reads the
 * result back.
 */
#include "ComparisonDialog.h"

#include "Comparison.h"
#include "HelpService.h"
#include "Messages.h"
#include "ShownText.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <functional>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int NumberRole = Qt::UserRole;

// The pens a compared person can take, in the order DefaultComparePen hands them out.
const std::array<const char*, MaxComparedPersons> PenNames{QT_TRANSLATE_NOOP("TComparisonDialog", "сплошная"),
    QT_TRANSLATE_NOOP("TComparisonDialog", "штрихи"), QT_TRANSLATE_NOOP("TComparisonDialog", "точки"),
    QT_TRANSLATE_NOOP("TComparisonDialog", "штрих-пунктир")};

// The table holds untranslated texts, so the translation is looked up at each call. A pen number
// past the table gets the name of the first pen.
QString PenName(uint8_t pen)
{
    return TComparisonDialog::tr(pen < PenNames.size() ? PenNames[pen] : PenNames.front());
}

// A list of two columns, the name stretched and the other as wide as its texts.
template <class List> List* PersonList(QWidget* parent, const QString& name, const QRect& place)
{
    auto* list = new List(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    return list;
}

void FitColumns(QTreeView* list)
{
    // A stretched last section would override the mode set for column 1, which has to follow its
    // texts.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
}
}  // namespace

// The shown person, then the book's persons the search found, each row's texts and check mark made only when it is
// drawn, so that a key typed into the search of a large book costs little more than the test of its names. The
// check marks are the dialog's compared persons, kept by book number, so a search that hides and shows a person
// again keeps their mark.
class TComparisonRows : public QAbstractTableModel {
public:
    using CheckedTest = std::function<bool(int number)>;
    using CheckChange = std::function<bool(int number, bool on)>;

    TComparisonRows(QObject* parent, CheckedTest checked, CheckChange change)
        : QAbstractTableModel(parent), Checked(std::move(checked)), Change(std::move(change))
    {
    }

    const TPersonSearch& Book() const { return Search; }
    // Places are positions within Search, so the old ones go together with the old book. Until
    // Show is called the model has just the shown person's row.
    void Load(const QString& shownName, const QString& shownDate, int shownNumber, TPersonSearch search)
    {
        beginResetModel();
        ShownName = ShownText(shownName);
        ShownDate = shownDate;
        ShownNumber = shownNumber;
        Search = std::move(search);
        Places.clear();
        endResetModel();
    }
    // The places in Book().Persons() of the rows after the shown person's.
    void Show(std::vector<int> places)
    {
        // Every place must be valid in the Search loaded last, since Entry looks it up without a
        // range test. The reset also drops the view's current row, which Fill sets again.
        beginResetModel();
        Places = std::move(places);
        endResetModel();
    }
    void SetHeaders(const QStringList& headers) { Headers = headers; }
    int Number(int row) const { return row == 0 ? ShownNumber : Entry(row).Number; }

    // The one extra row is the shown person's, so the model is never empty. A valid parent has no
    // rows, which keeps the list flat.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(Places.size()) + 1; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        // The shown person is compared for good: their mark cannot be taken off.
        if (index.isValid() && index.column() == 0 && index.row() > 0)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row();
        if (role == Qt::DisplayRole) {
            if (row == 0)
                return index.column() == 0 ? ShownName : ShownDate;
            const TPerson& person = Entry(row).Person;
            return index.column() == 0 ? ShownText(person.Name) : PersonDateText(person);
        }
        if (index.column() != 0)
            return {};
        // Row 0 is answered without asking the dialog; for the other rows the mark is taken from
        // Compared at the moment of drawing, so no copy of it can go stale here.
        if (role == Qt::CheckStateRole)
            return row == 0 || Checked(Number(row)) ? Qt::Checked : Qt::Unchecked;
        if (role == NumberRole)
            return Number(row);
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // The flags leave row 0 without a check box, so a request to change the shown person's
        // mark ends here.
        if (!index.isValid() || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
            return false;
        const bool changed = Change(Number(index.row()), value.toInt() == Qt::Checked);
        // Sent even when the change was refused: the view then asks for the state again and draws
        // the mark as Compared has it, for example unticked when the limit of persons was reached.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return changed;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Headers.size())
            return Headers[section];
        return {};
    }

private:
    // Row 0 has no entry and must not be passed. With Places of 4 and 7, row 1 is the person at
    // place 4 of the book and row 2 the one at place 7.
    const TBookEntry& Entry(int row) const { return Search.Persons()[size_t(Places[size_t(row - 1)])]; }

    CheckedTest Checked;
    CheckChange Change;
    QString ShownName;
    QString ShownDate;
    int ShownNumber = 0;
    TPersonSearch Search;
    std::vector<int> Places;
    QStringList Headers;
};

TComparisonDialog::TComparisonDialog(QWidget* parent)
    : TDialogBase(
        parent, FixedLook(tr("Сравнение"), {680, 440}, DialogFontPixels, DisabledText::Grey, Help::Comparison))
{
    auto* searchLabel = new QLabel(tr("По&иск:"), this);
    searchLabel->move(20, 20);
    searchLabel->adjustSize();
    edSearch = AddControl<QLineEdit>(this, QStringLiteral("edSearch"), QString(), QRect(90, 16, 250, 24));
    edSearch->setPlaceholderText(tr("часть ФИО"));
    edSearch->setClearButtonEnabled(true);
    searchLabel->setBuddy(edSearch);
    // Fill needs Rows, which is made further down; that works because the text does not change
    // before the constructor is done.
    connect(edSearch, &QLineEdit::textChanged, this, [this] { Fill(); });

    lvPersons = PersonList<QTreeView>(this, QStringLiteral("lvPersons"), QRect(20, 52, 320, 316));
    // The model keeps no marks of its own; these two callbacks are its way to read and change
    // Compared.
    Rows = new TComparisonRows(
        this, [this](int number) { return IsCompared(number); },
        [this](int number, bool on) { return PersonChecked(number, on); });
    Rows->SetHeaders({tr("ФИО"), tr("Дата")});
    lvPersons->setModel(Rows);
    lvPersons->setAccessibleName(tr("Люди картотеки"));
    FitColumns(lvPersons);
    // The columns fit the rows in view: measuring every row of a large book would cost each key typed.
    lvPersons->header()->setResizeContentsPrecision(0);

    auto* comparedLabel = new QLabel(tr("Сравниваются:"), this);
    comparedLabel->move(360, 20);
    comparedLabel->adjustSize();
    lvCompared = PersonList<QTreeWidget>(this, QStringLiteral("lvCompared"), QRect(360, 52, 300, 130));
    lvCompared->setHeaderLabels({tr("ФИО"), tr("Перо")});
    FitColumns(lvCompared);
    connect(lvCompared, &QTreeWidget::itemSelectionChanged, this, [this] { ComparedChosen(); });

    auto* penLabel = new QLabel(tr("Пер&о:"), this);
    penLabel->move(360, 196);
    penLabel->adjustSize();
    cbPen = new QComboBox(this);
    cbPen->setObjectName(QStringLiteral("cbPen"));
    cbPen->setGeometry(420, 192, 150, 26);
    // Pens are added in number order, so an index of the box is the pen number, which PenChosen
    // relies on.
    for (size_t pen = 0; pen < PenNames.size(); ++pen)
        cbPen->addItem(PenName(uint8_t(pen)));
    penLabel->setBuddy(cbPen);
    // The activated signal comes from the user's choice alone, so ComparedChosen can set the box
    // without PenChosen writing a pen.
    connect(cbPen, &QComboBox::activated, this, [this](int index) { PenChosen(index); });
    btnUp = AddControl<QPushButton>(this, QStringLiteral("btnUp"), tr("Вв&ерх"), QRect(580, 188, 80, 30));
    btnDown = AddControl<QPushButton>(this, QStringLiteral("btnDown"), tr("&Вниз"), QRect(580, 222, 80, 30));
    connect(btnUp, &QPushButton::clicked, this, &TComparisonDialog::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TComparisonDialog::btnDownClick);

    // Radio buttons exclude one another within their parent, so the layout and the axis each need
    // a group box of their own.
    auto* layout = new QGroupBox(tr("Расположение"), this);
    layout->setGeometry(360, 262, 145, 80);
    rbBands = AddControl<QRadioButton>(layout, QStringLiteral("rbBands"), tr("По&лосы"), {10, 24, 130, 22});
    rbOverlay = AddControl<QRadioButton>(layout, QStringLiteral("rbOverlay"), tr("&Наложение"), {10, 50, 130, 22});
    auto* axis = new QGroupBox(tr("Ось времени"), this);
    axis->setGeometry(515, 262, 145, 80);
    rbByDate = AddControl<QRadioButton>(axis, QStringLiteral("rbByDate"), tr("По &датам"), {10, 24, 130, 22});
    rbByAge = AddControl<QRadioButton>(axis, QStringLiteral("rbByAge"), tr("По воз&расту"), {10, 50, 130, 22});

    AddButtonRow({{btnShow, QStringLiteral("btnShow"), QRect(360, 384, 96, 33)},
                     {btnCancel, QStringLiteral("btnCancel"), QRect(462, 384, 96, 33)},
                     {btnHelp, QStringLiteral("btnHelp"), QRect(564, 384, 96, 33)}},
        [this] { return btnShowClick(); });
    btnShow->setText(tr("&Показать"));
    // As in the book, the search box passes the arrow keys to the list: type, then pick without leaving it.
    edSearch->installEventFilter(this);
    MarkHelpTree(this, Help::Comparison);
}

// A key that PassMovingKey takes for the list stops here; other events go on to the box, so typing
// works as usual.
bool TComparisonDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSearch && PassMovingKey(event, lvPersons))
        return true;
    return TDialogBase::eventFilter(watched, event);
}

void TComparisonDialog::Start(const TComparisonStart& start)
{
    Source = start;
    // The book lives on in the rows, in name order, with each name's key made once for every key typed.
    TPersonSearch search(std::move(Source.Book));
    // A vector that was moved from holds unspecified contents, so it is emptied explicitly.
    Source.Book.clear();
    BookPlaces.clear();
    BookPlaces.reserve(qsizetype(search.Persons().size()));
    // Filled before search is moved into the rows. These places use the same numbering as the
    // results of Find, which lets Fill remove the shown person by place.
    for (size_t place = 0; place < search.Persons().size(); ++place)
        BookPlaces.insert(search.Persons()[place].Number, int(place));
    Rows->Load(Source.ShownName, Source.ShownDate, Source.ShownNumber, std::move(search));
    // The shown person leads whatever was kept; a kept person that is the shown one is not listed twice.
    Compared = {
        {Source.ShownNumber, Source.Choice.Persons.empty() ? DefaultComparePen(0) : Source.Choice.Persons.front().Pen}};
    // Starts at 1 because the front entry only gave its pen to the shown person. With 7 shown and
    // 7, 3, 0, 12 kept, where 12 is no longer in the book, Compared becomes 7 and 3.
    for (size_t i = 1; i < Source.Choice.Persons.size() && Compared.size() < size_t(MaxComparedPersons); ++i) {
        const TComparedPerson& person = Source.Choice.Persons[i];
        if (person.Number != 0 && person.Number != Source.ShownNumber && BookPlaces.contains(person.Number))
            Compared.push_back(person);
    }
    (Source.Choice.Layout == TCompareLayout::Overlay ? rbOverlay : rbBands)->setChecked(true);
    (Source.Choice.Axis == TCompareAxis::ByAge ? rbByAge : rbByDate)->setChecked(true);
    {
        // Clearing would call Fill through textChanged, but only if there was text; blocking it
        // and calling Fill below gives exactly one filling in both cases.
        const QSignalBlocker quiet(edSearch);
        edSearch->clear();
    }
    Fill();
    FillCompared(0);
    edSearch->setFocus();
}

TBookComparison TComparisonDialog::Choice() const
{
    return {Compared, rbOverlay->isChecked() ? TCompareLayout::Overlay : TCompareLayout::Bands,
        rbByAge->isChecked() ? TCompareAxis::ByAge : TCompareAxis::ByDate};
}

// The shown person is tested first, because one typed in has number 0 and no place in the book. An
// unknown number gives an empty name.
QString TComparisonDialog::NameOf(int number) const
{
    if (number == Source.ShownNumber)
        return ShownText(Source.ShownName);
    const auto place = BookPlaces.constFind(number);
    return place == BookPlaces.cend() ? QString() : ShownText(Rows->Book().Persons()[size_t(*place)].Person.Name);
}

bool TComparisonDialog::IsCompared(int number) const
{
    return std::any_of(
        Compared.begin(), Compared.end(), [number](const TComparedPerson& p) { return p.Number == number; });
}

void TComparisonDialog::Fill()
{
    std::vector<int> places = Rows->Book().Find(edSearch->text());
    // The shown person heads the list whatever the search, so their own book row is not shown again below.
    if (const auto shown = BookPlaces.constFind(Source.ShownNumber);
        Source.ShownNumber != 0 && shown != BookPlaces.cend())
        std::erase(places, *shown);
    Rows->Show(std::move(places));
    // Selects the first person found, or the shown one when the search found nobody. If Find gives
    // places 2, 5, 9 and the shown person is at 5, the rows are the shown person, 2 and 9, and row
    // 1 is current.
    lvPersons->setCurrentIndex(Rows->index(Rows->rowCount({}) > 1 ? 1 : 0, 0));
}

void TComparisonDialog::FillCompared(int select)
{
    // Clearing and selecting would call ComparedChosen while the list is only partly rebuilt. It
    // is called once at the end instead, when rows and Compared agree again.
    const QSignalBlocker quiet(lvCompared);
    lvCompared->clear();
    for (const TComparedPerson& person : Compared)
        lvCompared->addTopLevelItem(new QTreeWidgetItem(QStringList{NameOf(person.Number), PenName(person.Pen)}));
    // Compared holds at least the shown person, so the upper bound is never below 0. The clamp
    // lets callers pass a row that has just disappeared.
    lvCompared->setCurrentItem(lvCompared->topLevelItem(std::clamp(select, 0, int(Compared.size()) - 1)));
    ComparedChosen();
}

// Changes Compared for one tick and rebuilds the right-hand list. The result is true only if
// Compared changed; a repeated tick, a repeated untick and the shown person all give false.
bool TComparisonDialog::PersonChecked(int number, bool on)
{
    if (number == Source.ShownNumber)
        return false;
    const auto found = std::find_if(
        Compared.begin(), Compared.end(), [number](const TComparedPerson& p) { return p.Number == number; });
    if (!on) {
        if (found == Compared.end())
            return false;
        Compared.erase(found);
        // ComparedRow still reads the old list here. If row 2 of three was current and one person
        // is removed, FillCompared brings the 2 back to 1.
        FillCompared(ComparedRow());
        return true;
    }
    if (found != Compared.end())
        return false;
    if (Compared.size() >= size_t(MaxComparedPersons)) {
        ShowError(tr("Сравнивать можно не больше %n человек: снимите отметку с кого-нибудь из них.", nullptr,
                      MaxComparedPersons),
            Help::Comparison);
        return false;
    }
    // A newcomer takes the first pen nobody uses, so every person's waves stay told apart.
    uint8_t pen = DefaultComparePen(0);
    // The limit test above leaves at most MaxComparedPersons - 1 pens in use, so as long as
    // DefaultComparePen gives different pens, one of them is free. If those for 0 and 1 are taken,
    // the newcomer gets the one for 2.
    for (int i = 0; i < MaxComparedPersons; ++i) {
        pen = DefaultComparePen(i);
        if (std::none_of(Compared.begin(), Compared.end(), [pen](const TComparedPerson& p) { return p.Pen == pen; }))
            break;
    }
    Compared.push_back({number, pen});
    // The newcomer becomes the current row, so the pen box and the buttons apply to them at once.
    FillCompared(int(Compared.size()) - 1);
    return true;
}

int TComparisonDialog::ComparedRow() const
{
    // Without a current item the answer is row 0, the shown person, whom the move buttons leave in
    // place.
    return lvCompared->currentItem() ? lvCompared->indexOfTopLevelItem(lvCompared->currentItem()) : 0;
}

void TComparisonDialog::ComparedChosen()
{
    const int row = ComparedRow();
    // Compared can be shorter than the row asked for, so the row is tested before its pen is read.
    if (row >= 0 && size_t(row) < Compared.size())
        cbPen->setCurrentText(PenName(Compared[size_t(row)].Pen));
    UpdateButtons();
}

void TComparisonDialog::PenChosen(int index)
{
    const int row = ComparedRow();
    if (row < 0 || size_t(row) >= Compared.size() || index < 0 || index >= MaxComparedPersons)
        return;
    // Only the text of this row is changed, without a rebuild, so the selection stays. Two persons
    // may be given the same pen here; just the pen for a newcomer is chosen to differ.
    Compared[size_t(row)].Pen = uint8_t(index);
    lvCompared->topLevelItem(row)->setText(1, PenName(uint8_t(index)));
}

void TComparisonDialog::UpdateButtons()
{
    const int row = ComparedRow();
    // The shown person stays first; the others move among themselves.
    btnUp->setEnabled(row > 1);
    // With three compared persons, row 0 has both buttons off, row 1 can only go down and row 2
    // only up.
    btnDown->setEnabled(row >= 1 && size_t(row) + 1 < Compared.size());
}

void TComparisonDialog::Move(int by)
{
    const int row = ComparedRow();
    const int to = row + by;
    // Both rows must be at least 1, which keeps the shown person in front. The test of to against
    // 1 also comes before the cast, where a negative number would turn into a huge one.
    if (row < 1 || to < 1 || size_t(to) >= Compared.size())
        return;
    std::swap(Compared[size_t(row)], Compared[size_t(to)]);
    // The selection follows the person moved, so pressing the button again carries the same one
    // further.
    FillCompared(to);
}

void TComparisonDialog::btnUpClick()
{
    Move(-1);
}

void TComparisonDialog::btnDownClick()
{
    Move(1);
}

bool TComparisonDialog::btnShowClick()
{
    // Compared counts the shown person too, so two entries mean one other person.
    if (Compared.size() >= 2)
        return true;
    ShowError(tr("Отметьте в списке хотя бы одного человека для сравнения."), Help::Comparison);
    lvPersons->setFocus();
    return false;
}
