/*
 * Fills a separate window with the chart's points for the coming days and reports the user's
 * choices by signals. Rebuild is the one path to the list: it asks UpcomingPoints for the days
 * from the clock's moment and appends a top-level row per day with its entries below. ListedDays
 * grows in step with these rows, so a row's place leads back to its date on a double click. The
 * spin box, SetDays and each show event run Rebuild; a change of the model does not by itself.
 */
#include "UpcomingWindow.h"

#include "ChartModel.h"
#include "HelpService.h"
#include "HelpTopics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Today's row stands out: bold on a pale background.
void MarkToday(QTreeWidgetItem* item)
{
    QFont bold = item->font(0);
    bold.setBold(true);
    for (int column = 0; column < 2; ++column) {
        item->setFont(column, bold);
        item->setBackground(column, QColor(255, 246, 200));
    }
}
}  // namespace

TUpcomingWindow::TUpcomingWindow(const TChartModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), Clock(PresentMoment), Model(model)
{
    setObjectName(QStringLiteral("UpcomingWindow"));
    setWindowTitle(tr("Ближайшие точки"));
    MarkHelp(this, Kelvora::Help::Upcoming);
    resize(460, 420);
    auto* days = new QLabel(tr("&Дней вперёд:"), this);
    spDays = new QSpinBox(this);
    spDays->setObjectName(QStringLiteral("spDays"));
    spDays->setRange(MinUpcomingDays, MaxUpcomingDays);
    spDays->setValue(DefaultUpcomingDays);
    days->setBuddy(spDays);
    cbShowAtStart = new QCheckBox(tr("&Показывать при запуске"), this);
    cbShowAtStart->setObjectName(QStringLiteral("cbShowAtStart"));
    tvUpcoming = new QTreeWidget(this);
    tvUpcoming->setObjectName(QStringLiteral("tvUpcoming"));
    tvUpcoming->setColumnCount(2);
    tvUpcoming->setHeaderLabels({tr("Точка"), tr("Заметка")});
    tvUpcoming->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvUpcoming->setRootIsDecorated(false);
    tvUpcoming->setItemsExpandable(false);
    tvUpcoming->setToolTip(tr("Двойной щелчок делает день текущей датой графика"));
    auto* row = new QHBoxLayout;
    row->addWidget(days);
    row->addWidget(spDays);
    row->addStretch(1);
    row->addWidget(cbShowAtStart);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(tvUpcoming, 1);
    connect(spDays, &QSpinBox::valueChanged, this, [this](int value) {
        Rebuild();
        emit DaysChanged(value);
    });
    connect(cbShowAtStart, &QCheckBox::toggled, this, &TUpcomingWindow::ShownAtStartChanged);
    connect(tvUpcoming, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The message row shown in place of a list is top-level while ListedDays is empty: a
        // double click on it must not announce a day.
        if (item && (item->parent() || !ListedDays.empty()))
            emit DayChosen(DayOf(item));
    });
}

int TUpcomingWindow::Days() const
{
    return spDays->value();
}

void TUpcomingWindow::SetDays(int days)
{
    // Blocked so that the spin box's handler stays out: a value set by the program is not
    // announced by DaysChanged, and Rebuild is called below even when the value stays the same.
    const QSignalBlocker quiet(spDays);
    spDays->setValue(days);
    Rebuild();
}

bool TUpcomingWindow::ShownAtStart() const
{
    return cbShowAtStart->isChecked();
}

void TUpcomingWindow::SetShownAtStart(bool on)
{
    const QSignalBlocker quiet(cbShowAtStart);
    cbShowAtStart->setChecked(on);
}

void TUpcomingWindow::showEvent(QShowEvent* event)
{
    // Today moves on while the window is away.
    Rebuild();
    QWidget::showEvent(event);
}

void TUpcomingWindow::Rebuild()
{
    tvUpcoming->clear();
    ListedDays.clear();
    // No value means too many points, an empty list means none: each has its own message, and both
    // leave ListedDays empty.
    const auto days = UpcomingPoints(Model, Clock(), Days(), &Model.InfoPoints);
    if (!days || days->empty()) {
        auto* none = new QTreeWidgetItem(tvUpcoming,
            {days ? tr("В эти дни точек нет")
                  : tr("Точек слишком много: уменьшите число дней (не больше %1 точек)").arg(MaxUpcomingEntries)});
        none->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const TUpcomingDay& day : *days)
        AddDay(day);
    // The user cannot open rows, as expanding is off, so the entries have to be opened here.
    tvUpcoming->expandAll();
}

void TUpcomingWindow::AddDay(const TUpcomingDay& day)
{
    auto* heading = new QTreeWidgetItem(tvUpcoming, {UpcomingDayHeading(day.Day)});
    heading->setFirstColumnSpanned(true);
    ListedDays.push_back(day.Day);
    if (day.Today)
        MarkToday(heading);
    for (const TListExportEntry& entry : day.Entries) {
        auto* item = new QTreeWidgetItem(heading,
            {QStringLiteral("    ") + UpcomingEntryText(entry),
                entry.Notes.isEmpty() ? QString() : entry.Notes.front()});
        if (day.Today)
            MarkToday(item);
    }
}

TDateDan TUpcomingWindow::DayOf(const QTreeWidgetItem* item) const
{
    const QTreeWidgetItem* top = item->parent() ? item->parent() : item;
    // An entry under the third heading gives place 2 and so ListedDays[2]. A row outside the tree
    // gives -1, which as size_t exceeds the size of the list, so it gets the default date, as the
    // message row does.
    const auto at = static_cast<size_t>(tvUpcoming->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(top)));
    return at < ListedDays.size() ? ListedDays[at] : TDateDan();
}
