#include "ValuesPanel.h"

#include "HelpService.h"
#include "Line.h"
#include "ShownText.h"
#include "TextContrast.h"

#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// A person's own row, across the table: the name and the person's moment, "Анна: 05.03.2001 07:08:09".
QVariant PersonData(const TPersonValues& person, int column, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        if (column == NameColumn)
            return ShownText(person.Name) + QStringLiteral(": ") + ValuesMomentText(person.Table.Moment);
        return {};
    case Qt::ToolTipRole:
        return ShownText(person.Name) + u'\n' + ValuesMomentLine(person.Table.Moment) + u'\n'
            + DaysLivedText(person.Table.DaysLived);
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Labels one above the other, placed here by hand: a label in a layout that changes its text has the layout, the
// panel and the window laid out anew, at every move of the pointer.
class TLabelStack : public QWidget {
public:
    TLabelStack(QWidget* parent, int spacing) : QWidget(parent), Spacing(spacing)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QLabel* Add(const QString& name)
    {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        label->setMinimumHeight(label->fontMetrics().height());
        Labels.push_back(label);
        Measure();
        return label;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Place();
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            Measure();
    }

private:
    // Each label as tall as a layout would make it for one line of text.
    void Measure()
    {
        Heights.clear();
        int total = 0;
        for (QLabel* label : Labels) {
            const QString text = label->text();
            if (text.isEmpty())
                label->setText(QStringLiteral("0"));
            Heights.push_back(std::max(label->minimumHeight(), label->sizeHint().height()));
            if (text.isEmpty())
                label->clear();
            total += Heights.back() + (total > 0 ? Spacing : 0);
        }
        setFixedHeight(total);
        Place();
    }
    void Place()
    {
        int y = 0;
        for (size_t i = 0; i < Labels.size(); ++i) {
            Labels[i]->setGeometry(0, y, width(), Heights[i]);
            y += Heights[i] + Spacing;
        }
    }

    int Spacing;
    std::vector<QLabel*> Labels;
    std::vector<int> Heights;
};

bool SameLines(const TValuesTable& a, const TValuesTable& b)
{
    if (a.Rows.size() != b.Rows.size())
        return false;
    // Compares position by position, so the same lines in another order count as different.
    // SetTable relies on this when it compares row r of the old table with row r of the new one.
    for (size_t i = 0; i < a.Rows.size(); ++i)
        if (a.Rows[i].Number != b.Rows[i].Number)
            return false;
    return true;
}
}  // namespace

void TValuesModel::SetTable(const TValuesTable& table)
{
    if (!Persons.empty() || !SameLines(Values, table)) {
        beginResetModel();
        Persons.clear();
        Places.clear();
        Changed.clear();
        Values = table;
        endResetModel();
        return;
    }
    // One range tells the views what changed; the cells in it whose text changed are kept for a view that draws
    // only those (most moves of the pointer change the phases and a few heights).
    const std::vector<TLineValue> was = std::exchange(Values.Rows, table.Rows);
    Values.Moment = table.Moment;
    Values.MomentJD = table.MomentJD;
    Values.DaysLived = table.DaysLived;
    Changed.clear();
    for (int r = 0; r < rowCount(); ++r) {
        const TLineValue& before = was[static_cast<size_t>(r)];
        const TLineValue& now = Values.Rows[static_cast<size_t>(r)];
        for (int c = NameColumn; c <= NextColumn; ++c)
            if (before.Color != now.Color || !SameValuesCell(before, now, c))
                Changed.push_back(index(r, c));
    }
    if (Changed.empty())
        return;
    int firstRow = rowCount();
    int lastRow = -1;
    int firstColumn = NextColumn;
    int lastColumn = -1;
    for (const QModelIndex& cell : Changed) {
        firstRow = std::min(firstRow, cell.row());
        lastRow = std::max(lastRow, cell.row());
        firstColumn = std::min(firstColumn, cell.column());
        lastColumn = std::max(lastColumn, cell.column());
    }
    ChangedRange = {index(firstRow, firstColumn), index(lastRow, lastColumn)};
    emit dataChanged(ChangedRange.first, ChangedRange.second, {Qt::DisplayRole, Qt::ForegroundRole});
}

std::span<const QModelIndex> TValuesModel::ChangedCells(
    const QModelIndex& topLeft, const QModelIndex& bottomRight) const
{
    if (Changed.empty() || topLeft != ChangedRange.first || bottomRight != ChangedRange.second)
        return {};
    return Changed;
}

void TValuesView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    const auto* rows = qobject_cast<const TValuesModel*>(model());
    const auto cells = rows ? rows->ChangedCells(topLeft, bottomRight) : std::span<const QModelIndex>();
    if (cells.empty() || topLeft == bottomRight) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Cell by cell, the view draws each alone; a range it would draw whole, the unchanged cells within it too.
    for (const QModelIndex& cell : cells)
        QTableView::dataChanged(cell, cell, roles);
}

void TValuesModel::SetPersons(const std::vector<TPersonValues>& persons)
{
    std::vector<TPlace> places;
    for (size_t p = 0; p < persons.size(); ++p) {
        places.push_back({static_cast<int>(p), -1});
        for (size_t r = 0; r < persons[p].Table.Rows.size(); ++r)
            places.push_back({static_cast<int>(p), static_cast<int>(r)});
    }
    const bool same = places.size() == Places.size() && Persons.size() == persons.size()
        && std::equal(
            Persons.begin(), Persons.end(), persons.begin(), [](const TPersonValues& a, const TPersonValues& b) {
                return a.Name == b.Name && SameLines(a.Table, b.Table);
            });
    if (!same)
        beginResetModel();
    Values = TValuesTable();
    Changed.clear();
    Persons = persons;
    Places = std::move(places);
    if (!same) {
        endResetModel();
        return;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

void TValuesModel::SetBackground(const QColor& background)
{
    if (background == Background)
        return;
    Background = background;
    Changed.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

bool TValuesModel::IsPersonRow(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < Places.size() && Places[static_cast<size_t>(row)].Row < 0;
}

const TLineValue* TValuesModel::LineRow(int row) const
{
    if (Persons.empty())
        return &Values.Rows[static_cast<size_t>(row)];
    const TPlace& place = Places[static_cast<size_t>(row)];
    return place.Row < 0 ? nullptr
                         : &Persons[static_cast<size_t>(place.Person)].Table.Rows[static_cast<size_t>(place.Row)];
}

int TValuesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(Persons.empty() ? Values.Rows.size() : Places.size());
}

int TValuesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NextColumn + 1;
}

QVariant TValuesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TLineValue* line = LineRow(index.row());
    if (!line)
        return PersonData(
            Persons[static_cast<size_t>(Places[static_cast<size_t>(index.row())].Person)], index.column(), role);
    const TLineValue& row = *line;
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(ValuesCellText(row, index.column()));
    case Qt::ToolTipRole:
        // A long name is cut short in its narrow column: its hint shows it whole.
        if (index.column() == NameColumn)
            return ShownText(row.Name);
        return {};
    case Qt::ForegroundRole:
        // A light line colour would vanish on the panel; the chart keeps it as it is.
        return ReadableOn(WinColor(row.Color), Background);
    case Qt::TextAlignmentRole:
        if (IsValuesNumberColumn(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TValuesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A heading cut short in a narrow panel is whole in its hint.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section >= 0
        && section < columnCount())
        return ValuesColumnNames()[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

TValuesPanel::TValuesPanel(QWidget* parent) : QDockWidget(tr("Значения"), parent)
{
    setObjectName(QStringLiteral("ValuesPanel"));
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    auto* inside = new QWidget(this);
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(4, 4, 4, 4);
    // Texts that change at every move of the pointer must not lay the window out anew.
    auto* heading = new TLabelStack(inside, column->spacing());
    lbMoment = heading->Add(QStringLiteral("lbMoment"));
    lbDays = heading->Add(QStringLiteral("lbDays"));
    Table = new TValuesView(inside);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setModel(&Rows);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    // Reached by Tab, to be read row by row with the arrows; a click leaves the arrows to the chart.
    Table->setFocusPolicy(Qt::TabFocus);
    Table->setTabKeyNavigation(false);
    Table->setAccessibleName(tr("Значения линий"));
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    // Measuring every cell at each move of the pointer would cost more than the table itself.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 4);
    // The name takes what the other columns leave, and is cut short with "…" when that is little.
    Table->setTextElideMode(Qt::ElideRight);
    Table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Table->horizontalHeader()->setStretchLastSection(false);
    column->addWidget(heading);
    column->addWidget(Table, 1);
    // The panel's width decides whether the headings fit beside the names.
    Table->viewport()->installEventFilter(this);
    setWidget(inside);
    Rows.SetBackground(Table->palette().color(QPalette::Base));
    MarkHelpTree(this, Kelvora::Help::ValuesPanel);
}

void TValuesPanel::Show(const TValuesTable& table)
{
    lbMoment->setText(ValuesMomentLine(table.Moment));
    lbDays->setText(DaysLivedText(table.DaysLived));
    const bool sameLines = Rows.rowCount() == static_cast<int>(table.Rows.size()) && !Rows.IsPersonRow(0);
    Rows.SetTable(table);
    if (!sameLines || !Measured) {
        Table->clearSpans();
        FitColumns();
        Measured = true;
    }
}

void TValuesPanel::ShowPersons(const std::vector<TPersonValues>& persons)
{
    if (persons.empty())
        return;
    lbMoment->setText(ValuesMomentLine(persons.front().Table.Moment));
    lbDays->setText(DaysLivedText(persons.front().Table.DaysLived));
    const int before = Rows.rowCount();
    Rows.SetPersons(persons);
    if (Rows.rowCount() != before || !Measured) {
        Table->clearSpans();
        for (int row = 0; row < Rows.rowCount(); ++row)
            if (Rows.IsPersonRow(row))
                Table->setSpan(row, 0, 1, Rows.columnCount());
        FitColumns();
        Measured = true;
    }
}

void TValuesPanel::FitColumns()
{
    QHeaderView* header = Table->horizontalHeader();
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    const QAbstractItemView& view = *Table;
    std::array<int, NextColumn + 1> cells{};
    std::array<int, NextColumn + 1> headed{};
    int cellsWidth = 0;
    int headedWidth = 0;
    for (int column = PhaseColumn; column <= NextColumn; ++column) {
        cells[column] = std::max(header->minimumSectionSize(), view.sizeHintForColumn(column));
        headed[column] = std::max(cells[column], header->sectionSizeHint(column));
        cellsWidth += cells[column];
        headedWidth += headed[column];
    }
    // Headings are shown whole while the name keeps room for its own; in a narrow panel the name's room comes first.
    const bool headings = Table->viewport()->width() - headedWidth >= header->sectionSizeHint(NameColumn);
    for (int column = PhaseColumn; column <= NextColumn; ++column)
        header->resizeSection(column, headings ? headed[column] : cells[column]);
}

void TValuesPanel::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && Table)
        Rows.SetBackground(Table->palette().color(QPalette::Base));
}

bool TValuesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (Measured && event->type() == QEvent::Resize && watched == Table->viewport())
        FitColumns();
    return QDockWidget::eventFilter(watched, event);
}

void TValuesPanel::closeEvent(QCloseEvent* event)
{
    // Hiding the panel with hide() sends no close event, so that does not emit Closed.
    QDockWidget::closeEvent(event);
    emit Closed();
}
