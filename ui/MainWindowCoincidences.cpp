// The main window's marks of the coincidences of critical points on the chart.
#include "ChartPaint.h"
#include "CritPointsFilterRow.h"
#include "CritPointsWindow.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "MainWindow.h"
#include "Registry.h"

#include <QAction>
#include <QMenu>

using namespace Kelvora;

// The checkable item drives the marks: toggling it runs mnCoincidencesClick, which stores the
// choice, rebuilds CoincidenceBands through UpdateCoincidenceBands and repaints the surface. The
// other methods here read mnCoincidences for the on/off state.
void TMainWindow::CreateCoincidenceItem(QMenu* edit)
{
    mnCoincidences = edit->addAction(QStringLiteral("О&тмечать совпадения"));
    mnCoincidences->setCheckable(true);
    mnCoincidences->setStatusTip(QStringLiteral("Отмечать на графике совпадения критических точек нескольких линий"));
    MarkHelp(mnCoincidences, Help::CoincidenceMarks);
    connect(mnCoincidences, &QAction::toggled, this, &TMainWindow::mnCoincidencesClick);
}

void TMainWindow::ReadCoincidenceMarks(const Registry& store)
{
    bool on = false;
    if (store.ReadBool(CoincidenceMarksKey, on) && on) {
        // Unblocked, the toggled signal would run mnCoincidencesClick, writing the value just read
        // back to the store. The bands are not built here, so UpdateCoincidenceBands must still
        // run.
        const QSignalBlocker quiet(mnCoincidences);
        mnCoincidences->setChecked(true);
        StoredBandSettings = ReadListFilterSettings(store);
    }
}

void TMainWindow::mnCoincidencesClick(bool on)
{
    // Differs only on a direct call; after a toggle the item already agrees. The blocker keeps
    // setChecked from re-entering this method.
    if (mnCoincidences->isChecked() != on) {
        const QSignalBlocker quiet(mnCoincidences);
        mnCoincidences->setChecked(on);
    }
    Registry store(StorePath);
    if (store.OpenKey()) {
        if (on)
            StoredBandSettings = ReadListFilterSettings(store);
        try {
            store.WriteBool(CoincidenceMarksKey, on);
        } catch (const EWriteError&) {
            // Like the window places, the choice is a convenience: an unwritable store is passed over quietly.
        }
    }
    UpdateCoincidenceBands();
    ChartSurface->update();
}

TListFilterSettings TMainWindow::ListFilterSettings() const
{
    // Once the list window exists, its live filter row takes precedence over the stored settings.
    return KritPointWindow ? KritPointWindow->Filters->Settings() : StoredBandSettings;
}

void TMainWindow::UpdateCoincidenceBands()
{
    // Cleared before the check, so switching off leaves no old bands behind.
    CoincidenceBands.clear();
    if (!mnCoincidences || !mnCoincidences->isChecked())
        return;
    const TListFilterSettings settings = ListFilterSettings();
    CoincidenceBands = ChartCoincidences(Model, settings.Filter, settings.Rule);
}

// KritPointWindow must already exist; a second call for the same window would double the rebuilds.
void TMainWindow::ConnectCoincidenceBands()
{
    connect(KritPointWindow->Filters, &TCritPointsFilterRow::Changed, this, [this] {
        if (!mnCoincidences->isChecked())
            return;
        UpdateCoincidenceBands();
        ChartSurface->update();
    });
}

QString TMainWindow::CoincidenceHintAt(const QPoint& at) const
{
    const TChartGeometry& g = Model.View.Geometry;
    // The right edge is excluded, but both vertical limits count: with ChartMidY 200 and Amplitude
    // 150, y from 50 to 350 passes.
    if (at.x() < g.ChartLeft || at.x() >= g.ChartRight || at.y() < g.ChartMidY - g.Amplitude
        || at.y() > g.ChartMidY + g.Amplitude)
        return QString();
    // Where bands overlap, the earliest in the list gives the hint.
    for (const TChartCoincidence& band : CoincidenceBands) {
        const auto [first, last] = CoincidenceBandEdges(band);
        if (at.x() >= first && at.x() <= last)
            return band.Hint;
    }
    return QString();
}
