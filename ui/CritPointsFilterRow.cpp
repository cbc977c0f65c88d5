/*
 * Shows the filter controls for the list of critical points and keeps their settings in the store.
 * A change in a control passes through ReadControls and FromControls to Commit, which stores
 * settings that differ from Current and emits Changed. In the other direction, ShowSettings and
 * the Fit methods write Current into the controls with Showing set, so that the signals this
 * raises are not taken for the user's. The Fit methods adapt ranges and names to the chart's lines
 * and persons.
 */
#include "CritPointsFilterRow.h"

#include "ChartModel.h"
#include "Comparison.h"
#include "Constants.h"
#include "FlowLayout.h"
#include "KelvoraError.h"
#include "Registry.h"
#include "ShownLanguage.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Kelvora;

namespace {
QString CountText(qsizetype count)
{
    // Written in the locale of the language shown; the cast picks one overload of toString
    // whatever type qsizetype is.
    return ShownLocale().toString(static_cast<qint64>(count));
}

}  // namespace

TCritPointsFilterRow::TCritPointsFilterRow(const TChartModel& model, const QString& storePath, QWidget* parent)
    : QWidget(parent), Chart(model), StorePath(storePath)
{
    setObjectName(QStringLiteral("KritPointFilters"));
    Registry store(StorePath);
    // If the key does not open, Current keeps its default values and the row still works.
    if (store.OpenKey())
        Current = ReadListFilterSettings(store);
    CreateControls();
    ShowSettings();
}

// Builds the controls, fits them to the chart and only then makes the connections outside the loop
// of kinds. Filling a box moves its index from -1 to 0, which would otherwise reach ReadControls
// before the remaining controls exist.
void TCritPointsFilterRow::CreateControls()
{
    auto* flow = new TFlowLayout(this, 4);
    flow->setContentsMargins(4, 3, 4, 3);
    cbLines = new QComboBox(this);
    cbLines->setObjectName(QStringLiteral("cbLines"));
    cbLines->addItems({tr("все линии"), tr("только видимые"), tr("выбранные")});
    cbLines->setToolTip(tr("Какие линии показывать в списке"));
    flow->addWidget(cbLines);
    sbChooseLines = new QToolButton(this);
    sbChooseLines->setObjectName(QStringLiteral("sbChooseLines"));
    sbChooseLines->setText(QStringLiteral("…"));
    sbChooseLines->setToolTip(tr("Выбор линий для списка"));
    flow->addWidget(sbChooseLines);
    cbPerson = new QComboBox(this);
    cbPerson->setObjectName(QStringLiteral("cbPerson"));
    cbPerson->setToolTip(tr("Чьи точки показывать в списке"));
    cbPerson->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    flow->addWidget(cbPerson);
    for (TPointKind kind : FilterKinds) {
        auto* box = new QCheckBox(KindName(kind), this);
        box->setObjectName(QStringLiteral("cbKind%1").arg(KindRow(kind).FilterPlace));
        box->setToolTip(tr("Показывать точки «%1»").arg(KindName(kind)));
        // Boxes are stored by FilterPlace and not by loop order, so that a kind leads to its own
        // box.
        cbKinds[static_cast<size_t>(KindRow(kind).FilterPlace)] = box;
        flow->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TCritPointsFilterRow::ReadControls);
    }
    tbMode = new QTabBar(this);
    tbMode->setObjectName(QStringLiteral("tbMode"));
    tbMode->addTab(tr("Список"));
    tbMode->addTab(tr("Совпадения"));
    tbMode->setToolTip(tr("Список точек или их совпадения"));
    tbMode->setDrawBase(false);
    tbMode->setExpanding(false);
    flow->addWidget(tbMode);
    seWindow = new QSpinBox(this);
    seWindow->setObjectName(QStringLiteral("seWindow"));
    seWindow->setRange(MinWindowHours, MaxWindowHours);
    seWindow->setPrefix(tr("окно "));
    seWindow->setSuffix(tr(" ч"));
    seWindow->setToolTip(tr("Наибольший промежуток между соседними точками совпадения, в часах"));
    flow->addWidget(seWindow);
    cbByWindows = new QCheckBox(tr("по окнам"), this);
    cbByWindows->setObjectName(QStringLiteral("cbByWindows"));
    cbByWindows->setToolTip(tr("Совпадение — точки, окна которых заходят друг на друга (Редактирование → Окна точек)"));
    flow->addWidget(cbByWindows);
    seMinLines = new QSpinBox(this);
    seMinLines->setObjectName(QStringLiteral("seMinLines"));
    seMinLines->setPrefix(tr("линий от "));
    seMinLines->setToolTip(tr("Наименьшее число разных линий в совпадении"));
    flow->addWidget(seMinLines);
    seMinPersons = new QSpinBox(this);
    seMinPersons->setObjectName(QStringLiteral("seMinPersons"));
    seMinPersons->setPrefix(tr("людей от "));
    seMinPersons->setToolTip(tr("Наименьшее число разных людей в совпадении"));
    seMinPersons->setRange(MinCoincidencePersons, MaxComparedPersons);
    flow->addWidget(seMinPersons);
    lbCount = new QLabel(this);
    lbCount->setObjectName(QStringLiteral("lbCount"));
    flow->addWidget(lbCount);
    // Has to follow the making of the boxes for lines, persons and mode, since it sets ranges,
    // values and visibility on them.
    FitMinLinesToChart();

    // As a popup window it closes when the user clicks outside it, so it needs no button.
    LinesPopup = new QFrame(this, Qt::Popup);
    LinesPopup->setObjectName(QStringLiteral("LinesPopup"));
    LinesPopup->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* column = new QVBoxLayout(LinesPopup);
    column->setContentsMargins(2, 2, 2, 2);
    lbLines = new QListWidget(LinesPopup);
    lbLines->setObjectName(QStringLiteral("lbLines"));
    column->addWidget(lbLines);

    connect(cbLines, &QComboBox::currentIndexChanged, this, &TCritPointsFilterRow::ReadControls);
    connect(sbChooseLines, &QToolButton::clicked, this, &TCritPointsFilterRow::ChooseLinesClick);
    connect(tbMode, &QTabBar::currentChanged, this, &TCritPointsFilterRow::ReadControls);
    connect(seWindow, &QSpinBox::valueChanged, this, &TCritPointsFilterRow::ReadControls);
    connect(cbByWindows, &QCheckBox::toggled, this, &TCritPointsFilterRow::ReadControls);
    connect(seMinLines, &QSpinBox::valueChanged, this, &TCritPointsFilterRow::ReadControls);
    connect(seMinPersons, &QSpinBox::valueChanged, this, &TCritPointsFilterRow::ReadControls);
    connect(cbPerson, &QComboBox::currentIndexChanged, this, &TCritPointsFilterRow::ReadControls);
    connect(lbLines, &QListWidget::itemChanged, this, &TCritPointsFilterRow::LinesItemChanged);
}

void TCritPointsFilterRow::ShowSettings()
{
    // Each setter below can fire ReadControls. Without the flag the first one would commit a
    // mixture of new and old values and overwrite Current while it is still being shown.
    Showing = true;
    // The entries of the box must stay in the order of the TLineChoice values, as FromControls
    // casts the index back.
    cbLines->setCurrentIndex(static_cast<int>(Current.Filter.Lines));
    for (TPointKind kind : FilterKinds)
        KindBox(kind)->setChecked((Current.Filter.Kinds & KindBit(kind)) != 0);
    tbMode->setCurrentIndex(Current.Coincidences ? 1 : 0);
    seWindow->setValue(Current.Rule.WindowHours);
    cbByWindows->setChecked(Current.Rule.ByWindows);
    seMinLines->setValue(Current.Rule.MinLines);
    seMinPersons->setValue(Current.Rule.MinPersons);
    Showing = false;
    ShowModeControls(Current);
}

// Takes the settings as an argument because Commit calls it before Current has the new values.
void TCritPointsFilterRow::ShowModeControls(const TListFilterSettings& settings)
{
    seWindow->setVisible(settings.Coincidences);
    // The hours count only while the windows do not.
    seWindow->setEnabled(!settings.Rule.ByWindows);
    cbByWindows->setVisible(settings.Coincidences);
    seMinLines->setVisible(settings.Coincidences);
    seMinPersons->setVisible(settings.Coincidences && Chart.Comparing());
    cbPerson->setVisible(Chart.Comparing());
}

TListFilterSettings TCritPointsFilterRow::FromControls() const
{
    // Starting from Current keeps what the controls do not show: the unchosen lines, and the
    // settings for persons while the chart has a single one.
    TListFilterSettings read = Current;
    // A box without a selection has index -1, which the clamp turns into the first choice.
    read.Filter.Lines = static_cast<TLineChoice>(std::clamp(cbLines->currentIndex(), 0, 2));
    read.Filter.Kinds = 0;
    for (TPointKind kind : FilterKinds)
        if (KindBox(kind)->isChecked())
            read.Filter.Kinds |= KindBit(kind);
    read.Coincidences = tbMode->currentIndex() == 1;
    read.Rule.WindowHours = seWindow->value();
    read.Rule.ByWindows = cbByWindows->isChecked();
    read.Rule.MinLines = seMinLines->value();
    if (Chart.Comparing()) {
        // The box shows the stored number within the persons shown now; only the user's own change replaces it.
        const int shown = std::clamp(Current.Rule.MinPersons, seMinPersons->minimum(), seMinPersons->maximum());
        // Example: 4 is stored and the chart has 3 persons, so the box shows 3. A change elsewhere
        // in the row finds 3 equal to shown and keeps the 4; if the user sets 2, that replaces it.
        if (seMinPersons->value() != shown)
            read.Rule.MinPersons = seMinPersons->value();
        // Entry 0 means all persons, so entry 1 is person 0 of the chart.
        read.Filter.Person = cbPerson->currentIndex() > 0 ? cbPerson->currentIndex() - 1 : AllPersons;
    }
    return read;
}

void TCritPointsFilterRow::ReadControls()
{
    if (!Showing)
        Commit(FromControls());
}

void TCritPointsFilterRow::Commit(const TListFilterSettings& settings)
{
    ShowModeControls(settings);
    // Settings equal to Current cause neither a write nor a signal, so a control set back to the
    // same value costs the listeners nothing.
    if (settings == Current)
        return;
    // Set before the signal, because a listener such as TCoincidenceMarks asks this row for its
    // settings while handling it. A failed write still leaves the new settings in force.
    Current = settings;
    Registry store(StorePath);
    if (store.OpenKey()) {
        try {
            WriteListFilterSettings(store, Current);
        } catch (const EWriteError&) {
            // The filters are a convenience: a store that cannot be written is passed over quietly.
        }
    }
    emit Changed();
}

void TCritPointsFilterRow::ChooseLinesClick()
{
    // The items belong to the list from their construction, so setting their data and marks fires
    // itemChanged, which must not be read as ticks.
    Showing = true;
    lbLines->clear();
    for (const auto& line : Chart.LineList) {
        auto* item = new QListWidgetItem(ShownText(line->Data.Name), lbLines);
        item->setData(Qt::UserRole, line->Number);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The filter remembers the lines left out, not those taken, so a line it has not met
        // before appears ticked.
        item->setCheckState(Current.Filter.Unchosen.contains(line->Number) ? Qt::Unchecked : Qt::Checked);
    }
    Showing = false;
    // The popup is between 1 and 20 rows high and a longer list scrolls. With 35 lines and rows of
    // 18 pixels its height is 20 * 18 + 12 = 372.
    const int rows = std::clamp(lbLines->count(), 1, 20);
    LinesPopup->resize(std::max(180, lbLines->sizeHintForColumn(0) + 40), rows * lbLines->sizeHintForRow(0) + 12);
    LinesPopup->move(sbChooseLines->mapToGlobal(QPoint(0, sbChooseLines->height())));
    LinesPopup->show();
}

void TCritPointsFilterRow::LinesItemChanged()
{
    if (Showing)
        return;
    // Ticking a line means the chosen lines are what the list shows.
    Showing = true;
    // Done under Showing, since the box would otherwise commit on its own with the old set of
    // lines, and listeners would hear two changes for one tick.
    cbLines->setCurrentIndex(static_cast<int>(TLineChoice::Chosen));
    Showing = false;
    TListFilterSettings read = FromControls();
    // Only lines in the list are updated. If 3 and 40 are unchosen and 40 is not on the chart,
    // ticking 3 leaves 40 in the set for a chart that has it.
    for (int i = 0; i < lbLines->count(); ++i) {
        const QListWidgetItem* item = lbLines->item(i);
        const int number = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked)
            read.Filter.Unchosen.erase(number);
        else
            read.Filter.Unchosen.insert(number);
    }
    Commit(read);
}

void TCritPointsFilterRow::FitMinLinesToChart()
{
    // Each person has every line, so 5 lines and 3 persons allow up to 15 in a coincidence. The
    // product is held to the int range the box takes.
    const size_t lineCount = Chart.LineList.size() * Chart.Persons.size();
    const int lines = static_cast<int>(std::min<size_t>(lineCount, std::numeric_limits<int>::max()));
    Showing = true;
    // The inner maximum keeps the range valid when the chart has fewer lines than the minimum, or
    // none.
    seMinLines->setRange(MinCoincidenceLines, std::max(MinCoincidenceLines, lines));
    seMinLines->setValue(Current.Rule.MinLines);
    Showing = false;
    FitPersonsToChart();
}

void TCritPointsFilterRow::FitPersonsToChart()
{
    const int persons = static_cast<int>(Chart.Persons.size());
    // A filter on person 2 cannot hold when only persons 0 and 1 are left, so it falls back to
    // all. Current is changed directly here, without Commit, so nothing is stored or emitted by
    // this step.
    if (Current.Filter.Person >= persons || (!Chart.Comparing() && Current.Filter.Person != AllPersons))
        Current.Filter.Person = AllPersons;
    QStringList names{tr("все люди")};
    if (Chart.Comparing())
        for (int i = 0; i < persons; ++i)
            names << ShownText(ListedPersonName(Chart.Persons[static_cast<size_t>(i)], i));
    Showing = true;
    QStringList shown;
    for (int i = 0; i < cbPerson->count(); ++i)
        shown << cbPerson->itemText(i);
    // The box is refilled only when the names differ, and otherwise keeps its entries untouched.
    if (shown != names) {
        cbPerson->clear();
        cbPerson->addItems(names);
    }
    // The reverse of the step in FromControls; it counts on AllPersons being -1, which gives entry
    // 0.
    cbPerson->setCurrentIndex(Current.Filter.Person + 1);
    seMinPersons->setRange(MinCoincidencePersons, std::max(MinCoincidencePersons, persons));
    // A stored number above the range is shown as the largest allowed, while Current keeps it for
    // a chart with more persons.
    seMinPersons->setValue(Current.Rule.MinPersons);
    Showing = false;
    // The controls for persons depend on whether the chart is comparing, which may have changed
    // since they were last shown.
    ShowModeControls(Current);
}

// A given number of coincidences takes the place of the entry count, even when it is 0; only an
// absent one shows the entries.
void TCritPointsFilterRow::ShowCount(qsizetype entries, std::optional<qsizetype> coincidences)
{
    lbCount->setText(
        coincidences ? tr("Совпадений: %1").arg(CountText(*coincidences)) : tr("Показано: %1").arg(CountText(entries)));
}
