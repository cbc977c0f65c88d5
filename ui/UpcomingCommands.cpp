/*
 * Runs the window of upcoming points from a menu item: it is made on first use, takes its day
 * count and start-up choice from the store, and has its changes written back as they are
 * signalled. ListedFor keeps a text key of the persons and lines at the last showing or rebuild,
 * and ChartChanged compares it with the present one to decide whether the list must be made again.
 */
#include "UpcomingCommands.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "KelvoraError.h"
#include "Registry.h"
#include "StoreKeys.h"
#include "UpcomingWindow.h"

#include <QAction>
#include <QMenu>

using namespace Kelvora;

TUpcomingCommands::TUpcomingCommands(const TChartModel& model, QWidget* window, const QString& storePath)
    : QObject(window), Model(model), Owner(window), StorePath(storePath)
{
}

TUpcomingCommands::~TUpcomingCommands() = default;

void TUpcomingCommands::CreateItem(QMenu* info)
{
    Item = info->addAction(tr("&Ближайшие точки"));
    Item->setObjectName(QStringLiteral("mnUpcoming"));
    Item->setStatusTip(tr("Точки ближайших дней по дням, от текущего момента"));
    MarkHelp(Item, Help::Upcoming);
    connect(Item, &QAction::triggered, this, &TUpcomingCommands::Show);
}

void TUpcomingCommands::Make()
{
    // Returning here also keeps the signals below from being connected twice.
    if (Upcoming)
        return;
    Upcoming = new TUpcomingWindow(Model, Owner);
    Registry store(StorePath);
    if (store.OpenKey()) {
        int days = DefaultUpcomingDays;
        // A stored count outside the limits is ignored like a missing one, and the window keeps
        // the days it was made with.
        if (store.ReadInteger(UpcomingDaysKey, days) && days >= MinUpcomingDays && days <= MaxUpcomingDays)
            Upcoming->SetDays(days);
        bool atStart = false;
        if (store.ReadBool(UpcomingShowKey, atStart))
            Upcoming->SetShownAtStart(atStart);
    }
    // Connected only after the stored values are set, so restoring them does not write them back
    // to the store.
    connect(Upcoming, &TUpcomingWindow::DaysChanged, this, [this](int days) { Store(UpcomingDaysKey, days); });
    connect(Upcoming, &TUpcomingWindow::ShownAtStartChanged, this, [this](bool on) { Store(UpcomingShowKey, on); });
    connect(Upcoming, &TUpcomingWindow::DayChosen, this, &TUpcomingCommands::DayChosen);
}

void TUpcomingCommands::Show()
{
    Make();
    ListedFor = ChartKey();
    Upcoming->show();
    Upcoming->raise();
    Upcoming->activateWindow();
}

void TUpcomingCommands::StartUp()
{
    Registry store(StorePath);
    bool atStart = false;
    // The store is read here directly, so the window is not even made when the choice is off or
    // missing.
    if (store.OpenKey() && store.ReadBool(UpcomingShowKey, atStart) && atStart)
        Show();
}

void TUpcomingCommands::ChartChanged()
{
    // A window not yet made or hidden is left alone, and ListedFor with it; Show takes a new key.
    if (!Upcoming || !Upcoming->isVisible())
        return;
    // Moving through time changes nothing here; another person or line does.
    const QString key = ChartKey();
    if (key == ListedFor)
        return;
    ListedFor = key;
    Upcoming->Rebuild();
}

QString TUpcomingCommands::ChartKey() const
{
    QString key;
    for (const TChartPerson& person : Model.Persons)
        key += QStringLiteral("%1/%2/%3;").arg(DateToJD(person.Birth), 0, 'g', 17).arg(person.Pol).arg(person.Name);
    for (const auto& line : Model.LineList)
        key += QStringLiteral("%1:%2;").arg(line->Number).arg(line->Data.Period, 0, 'g', 17);
    return key;
}

// The start-up choice arrives as 0 or 1 and is written as an integer, though Make and StartUp read
// it with ReadBool.
void TUpcomingCommands::Store(const QLatin1StringView& key, int value) const
{
    Registry store(StorePath);
    if (!store.OpenKey())
        return;
    try {
        store.WriteInteger(key, value);
    } catch (const EWriteError&) {
        // Only the next start's choice is lost; nothing is said.
    }
}
