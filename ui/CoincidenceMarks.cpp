/*
 * Marks the places on the chart where critical points of several lines coincide, switched by a
 * checkable menu item. CreateItem comes first, since SetOn and ReadFromStore use the item without
 * testing for it. A toggle runs SetOn, which stores the choice, has Update search the model and
 * emits Changed for the repaint. The filters come from the followed row, or from the settings read
 * out of the store while there is none.
 */
#include "CoincidenceMarks.h"

#include "CritPointsFilterRow.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "Registry.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

using namespace Kelvora;

TCoincidenceMarks::TCoincidenceMarks(const TChartModel& model, const QString& storePath, QObject* parent)
    : QObject(parent), Model(model), StorePath(storePath)
{
}

void TCoincidenceMarks::CreateItem(QMenu* edit)
{
    Item = edit->addAction(tr("О&тмечать совпадения"));
    Item->setCheckable(true);
    Item->setStatusTip(tr("Отмечать на графике совпадения критических точек нескольких линий"));
    MarkHelp(Item, Help::CoincidenceMarks);
    connect(Item, &QAction::toggled, this, &TCoincidenceMarks::SetOn);
}

bool TCoincidenceMarks::IsOn() const
{
    return Item && Item->isChecked();
}

void TCoincidenceMarks::ReadFromStore(const Registry& store)
{
    bool on = false;
    if (store.ReadBool(CoincidenceMarksKey, on) && on) {
        // Blocked signals keep SetOn from running, so nothing is written back; the bands stay as
        // they are until Update is called.
        const QSignalBlocker quiet(Item);
        Item->setChecked(true);
        StoredSettings = ReadListFilterSettings(store);
    }
}

void TCoincidenceMarks::SetOn(bool on)
{
    // A user's toggle arrives with the item already set; a direct call sets it here, blocked so
    // that toggled does not enter SetOn again.
    if (Item->isChecked() != on) {
        const QSignalBlocker quiet(Item);
        Item->setChecked(on);
    }
    Registry store(StorePath);
    if (store.OpenKey()) {
        if (on)
            StoredSettings = ReadListFilterSettings(store);
        try {
            store.WriteBool(CoincidenceMarksKey, on);
        } catch (const EWriteError&) {
            // Like the window places, the choice is a convenience: an unwritable store is passed over quietly.
        }
    }
    Update();
    emit Changed();
}

void TCoincidenceMarks::FollowFilters(TCritPointsFilterRow* row)
{
    Filters = row;
    connect(row, &TCritPointsFilterRow::Changed, this, [this] {
        if (!IsOn())
            return;
        Update();
        emit Changed();
    });
}

TListFilterSettings TCoincidenceMarks::Settings() const
{
    return Filters ? Filters->Settings() : StoredSettings;
}

void TCoincidenceMarks::Update()
{
    InView.clear();
    if (!IsOn()) {
        Span.Clear();
        return;
    }
    const TListFilterSettings settings = Settings();
    InView = Span.Search(Model, settings.Filter, settings.Rule);
}

QString TCoincidenceMarks::HintAt(const QPoint& at) const
{
    const TChartGeometry& g = Model.View.Geometry;
    // With ChartMidY 200 and Amplitude 80, y from 120 to 280 counts, both ends included, while
    // ChartRight itself is outside.
    if (at.x() < g.ChartLeft || at.x() >= g.ChartRight || at.y() < g.ChartMidY - g.Amplitude
        || at.y() > g.ChartMidY + g.Amplitude)
        return QString();
    for (const TChartCoincidence& band : InView) {
        const auto [first, last] = CoincidenceBandEdges(band);
        if (at.x() >= first && at.x() <= last)
            return band.Hint;
    }
    return QString();
}
