#include "ComparisonDialog.h"

#include "Comparison.h"
#include "HelpService.h"
#include "Messages.h"
#include "ShownText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <array>

using namespace Kelvora;

namespace {
constexpr int DialogFontPixels = 14;
constexpr int NumberRole = Qt::UserRole;

// The pens a compared person can take, in the order DefaultComparePen hands them out.
const std::array<const char*, MaxComparedPersons> PenNames{QT_TRANSLATE_NOOP("TComparisonDialog", "сплошная"),
    QT_TRANSLATE_NOOP("TComparisonDialog", "штрихи"), QT_TRANSLATE_NOOP("TComparisonDialog", "точки"),
    QT_TRANSLATE_NOOP("TComparisonDialog", "штрих-пунктир")};

QString PenName(uint8_t pen)
{
    return TComparisonDialog::tr(pen < PenNames.size() ? PenNames[pen] : PenNames.front());
}

QTreeWidget* PersonList(QWidget* parent, const QString& name, const QRect& place, const QStringList& headers)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return list;
}
}  // namespace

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
    connect(edSearch, &QLineEdit::textChanged, this, [this] { Fill(); });

    lvPersons = PersonList(this, QStringLiteral("lvPersons"), QRect(20, 52, 320, 316), {tr("ФИО"), tr("Дата")});
    lvPersons->setAccessibleName(tr("Люди картотеки"));
    connect(lvPersons, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { PersonChecked(item); });

    auto* comparedLabel = new QLabel(tr("Сравниваются:"), this);
    comparedLabel->move(360, 20);
    comparedLabel->adjustSize();
    lvCompared = PersonList(this, QStringLiteral("lvCompared"), QRect(360, 52, 300, 130), {tr("ФИО"), tr("Перо")});
    connect(lvCompared, &QTreeWidget::itemSelectionChanged, this, [this] { ComparedChosen(); });

    auto* penLabel = new QLabel(tr("Пер&о:"), this);
    penLabel->move(360, 196);
    penLabel->adjustSize();
    cbPen = new QComboBox(this);
    cbPen->setObjectName(QStringLiteral("cbPen"));
    cbPen->setGeometry(420, 192, 150, 26);
    for (size_t pen = 0; pen < PenNames.size(); ++pen)
        cbPen->addItem(PenName(uint8_t(pen)));
    penLabel->setBuddy(cbPen);
    connect(cbPen, &QComboBox::activated, this, [this](int index) { PenChosen(index); });
    btnUp = AddControl<QPushButton>(this, QStringLiteral("btnUp"), tr("Вв&ерх"), QRect(580, 188, 80, 30));
    btnDown = AddControl<QPushButton>(this, QStringLiteral("btnDown"), tr("&Вниз"), QRect(580, 222, 80, 30));
    connect(btnUp, &QPushButton::clicked, this, &TComparisonDialog::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TComparisonDialog::btnDownClick);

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

bool TComparisonDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSearch && PassMovingKey(event, lvPersons))
        return true;
    return TDialogBase::eventFilter(watched, event);
}

void TComparisonDialog::Start(const TComparisonStart& start)
{
    Source = start;
    Names.clear();
    for (const TBookEntry& entry : Source.Book)
        Names.insert(entry.Number, ShownText(entry.Person.Name));
    // The shown person leads whatever was kept; a kept person that is the shown one is not listed twice.
    Compared = {
        {Source.ShownNumber, Source.Choice.Persons.empty() ? DefaultComparePen(0) : Source.Choice.Persons.front().Pen}};
    for (size_t i = 1; i < Source.Choice.Persons.size() && Compared.size() < size_t(MaxComparedPersons); ++i) {
        const TComparedPerson& person = Source.Choice.Persons[i];
        if (person.Number != 0 && person.Number != Source.ShownNumber && Names.contains(person.Number))
            Compared.push_back(person);
    }
    (Source.Choice.Layout == TCompareLayout::Overlay ? rbOverlay : rbBands)->setChecked(true);
    (Source.Choice.Axis == TCompareAxis::ByAge ? rbByAge : rbByDate)->setChecked(true);
    {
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

QString TComparisonDialog::NameOf(int number) const
{
    return number == Source.ShownNumber ? ShownText(Source.ShownName) : Names.value(number);
}

void TComparisonDialog::Fill()
{
    const QSignalBlocker quiet(lvPersons);
    lvPersons->clear();
    const auto isCompared = [this](int number) {
        return std::any_of(
            Compared.begin(), Compared.end(), [number](const TComparedPerson& p) { return p.Number == number; });
    };
    // The shown person heads the list whatever the search, checked for good: the comparison is around them.
    auto* shown = new QTreeWidgetItem(QStringList{ShownText(Source.ShownName), Source.ShownDate});
    shown->setData(0, NumberRole, Source.ShownNumber);
    shown->setCheckState(0, Qt::Checked);
    shown->setFlags(shown->flags() & ~Qt::ItemIsUserCheckable);
    lvPersons->addTopLevelItem(shown);
    for (const TBookEntry& entry : FilterPersons(Source.Book, edSearch->text())) {
        if (entry.Number == Source.ShownNumber)
            continue;
        auto* item = new QTreeWidgetItem(QStringList{ShownText(entry.Person.Name), PersonDateText(entry.Person)});
        item->setData(0, NumberRole, entry.Number);
        item->setCheckState(0, isCompared(entry.Number) ? Qt::Checked : Qt::Unchecked);
        lvPersons->addTopLevelItem(item);
    }
    lvPersons->setCurrentItem(lvPersons->topLevelItem(lvPersons->topLevelItemCount() > 1 ? 1 : 0));
}

void TComparisonDialog::FillCompared(int select)
{
    const QSignalBlocker quiet(lvCompared);
    lvCompared->clear();
    for (const TComparedPerson& person : Compared)
        lvCompared->addTopLevelItem(new QTreeWidgetItem(QStringList{NameOf(person.Number), PenName(person.Pen)}));
    lvCompared->setCurrentItem(lvCompared->topLevelItem(std::clamp(select, 0, int(Compared.size()) - 1)));
    ComparedChosen();
}

void TComparisonDialog::PersonChecked(QTreeWidgetItem* item)
{
    const int number = item->data(0, NumberRole).toInt();
    if (number == Source.ShownNumber)
        return;
    const auto found = std::find_if(
        Compared.begin(), Compared.end(), [number](const TComparedPerson& p) { return p.Number == number; });
    if (item->checkState(0) != Qt::Checked) {
        if (found != Compared.end())
            Compared.erase(found);
        FillCompared(ComparedRow());
        return;
    }
    if (found != Compared.end())
        return;
    if (Compared.size() >= size_t(MaxComparedPersons)) {
        {
            const QSignalBlocker quiet(lvPersons);
            item->setCheckState(0, Qt::Unchecked);
        }
        ShowError(tr("Сравнивать можно не больше %n человек: снимите отметку с кого-нибудь из них.", nullptr,
                      MaxComparedPersons),
            Help::Comparison);
        return;
    }
    // A newcomer takes the first pen nobody uses, so every person's waves stay told apart.
    uint8_t pen = DefaultComparePen(0);
    for (int i = 0; i < MaxComparedPersons; ++i) {
        pen = DefaultComparePen(i);
        if (std::none_of(Compared.begin(), Compared.end(), [pen](const TComparedPerson& p) { return p.Pen == pen; }))
            break;
    }
    Compared.push_back({number, pen});
    FillCompared(int(Compared.size()) - 1);
}

int TComparisonDialog::ComparedRow() const
{
    return lvCompared->currentItem() ? lvCompared->indexOfTopLevelItem(lvCompared->currentItem()) : 0;
}

void TComparisonDialog::ComparedChosen()
{
    const int row = ComparedRow();
    if (row >= 0 && size_t(row) < Compared.size())
        cbPen->setCurrentText(PenName(Compared[size_t(row)].Pen));
    UpdateButtons();
}

void TComparisonDialog::PenChosen(int index)
{
    const int row = ComparedRow();
    if (row < 0 || size_t(row) >= Compared.size() || index < 0 || index >= MaxComparedPersons)
        return;
    Compared[size_t(row)].Pen = uint8_t(index);
    lvCompared->topLevelItem(row)->setText(1, PenName(uint8_t(index)));
}

void TComparisonDialog::UpdateButtons()
{
    const int row = ComparedRow();
    // The shown person stays first; the others move among themselves.
    btnUp->setEnabled(row > 1);
    btnDown->setEnabled(row >= 1 && size_t(row) + 1 < Compared.size());
}

void TComparisonDialog::Move(int by)
{
    const int row = ComparedRow();
    const int to = row + by;
    if (row < 1 || to < 1 || size_t(to) >= Compared.size())
        return;
    std::swap(Compared[size_t(row)], Compared[size_t(to)]);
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
    if (Compared.size() >= 2)
        return true;
    ShowError(tr("Отметьте в списке хотя бы одного человека для сравнения."), Help::Comparison);
    lvPersons->setFocus();
    return false;
}
