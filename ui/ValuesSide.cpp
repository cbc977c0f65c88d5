/*
 * Keeps a dock panel of line values in step with the chart, the pointer and a checkable menu item.
 * Pointer moves and chart changes record what is wanted and start a timer; Update then computes
 * one table for the pointer's moment, or for the model's current date without one, and skips a
 * moment already shown. CreateItem has to come before SetShown, which uses the menu item.
 */
#include "ValuesSide.h"

#include "Calendar.h"
#include "HelpService.h"
#include "LineValues.h"
#include "Registry.h"
#include "ValuesPanel.h"
#include "WindowPlaces.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

#include <algorithm>

TValuesSide::TValuesSide(const TChartModel& model, QMainWindow* window, QWidget* chartSurface)
    : QObject(window), Model(model), Window(window), Surface(chartSurface), Width(DefaultValuesWidth)
{
    Pending.setSingleShot(true);
    // A zero interval fires once the waiting events are handled, and a further start() before that
    // only restarts it.
    Pending.setInterval(0);
    connect(&Pending, &QTimer::timeout, this, &TValuesSide::Update);
}

void TValuesSide::CreateItem(QMenu* info)
{
    Item = info->addAction(tr("Значения линий"));
    Item->setCheckable(true);
    Item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    Item->setStatusTip(tr("Панель со значениями всех видимых линий в точке под указателем"));
    MarkHelp(Item, Kelvora::Help::ValuesPanel);
    // triggered comes from the user's action and not from setChecked, so SetShown can set the
    // check mark without calling itself.
    connect(Item, &QAction::triggered, this, &TValuesSide::SetShown);
}

bool TValuesSide::IsShown() const
{
    return Side && !Side->isHidden();
}

void TValuesSide::MakePanel()
{
    Side = new TValuesPanel(Window);
    Window->addDockWidget(Qt::RightDockWidgetArea, Side);
    connect(Side, &TValuesPanel::Closed, this, [this] {
        KeepWidth();
        Item->setChecked(false);
        emit ChartRoomChanged();
    });
    Surface->installEventFilter(this);
}

void TValuesSide::KeepWidth()
{
    Width = Side->width();
    WidthChosen = true;
}

void TValuesSide::SetShown(bool shown)
{
    Item->setChecked(shown);
    if (!shown) {
        // Hiding an already hidden panel must not overwrite the width kept when it went away.
        if (IsShown()) {
            KeepWidth();
            Side->hide();
        }
        emit ChartRoomChanged();
        return;
    }
    if (!Side)
        MakePanel();
    Side->show();
    // Until the user has given the panel a width, it leaves the chart at least two thirds of the window.
    Window->resizeDocks(
        {Side}, {WidthChosen ? Width : std::min(Width, Window->frameGeometry().width() / 3)}, Qt::Horizontal);
    // The chart may have changed while the panel was hidden, when ChartChanged leaves ShownJD
    // alone; without the reset Update could keep an old table.
    ShownJD.reset();
    emit ChartRoomChanged();
    Update();
}

int TValuesSide::PanelWidth() const
{
    if (!IsShown())
        return 0;
    return std::max(0, Window->width() - Surface->width());
}

void TValuesSide::PointerAt(const std::optional<TDateDan>& date)
{
    if (!IsShown())
        return;
    PointerJD = date ? std::optional<double>(DateToJD(*date)) : std::nullopt;
    Pending.start();
}

void TValuesSide::PointerLeft()
{
    if (!IsShown())
        return;
    PointerJD.reset();
    Pending.start();
}

void TValuesSide::ChartChanged()
{
    // Done for a hidden panel too, so that its columns are fitted anew when it next shows a table.
    if (Side)
        Side->Remeasure();
    if (!IsShown())
        return;
    ShownJD.reset();
    Pending.start();
}

void TValuesSide::Update()
{
    if (!IsShown())
        return;
    const double moment = PointerJD.value_or(DateToJD(Model.View.CurrentDate));
    // An empty ShownJD equals no moment, so a reset always leads to a new computation.
    if (ShownJD == moment)
        return;
    ShownJD = moment;
    if (Model.Comparing()) {
        Side->ShowPersons(ComputeShownValues(Model, moment, Makers));
        return;
    }
    // Keeps the first maker with what it holds and drops those left from a comparison.
    Makers.resize(1);
    Side->Show(Makers.front().Compute(Model, Model.Person(), moment));
}

void TValuesSide::FromStore(const QString& storePath)
{
    Registry store(storePath);
    if (!store.OpenKey())
        return;
    const int desktopWidth = Window->screen() ? Window->screen()->virtualGeometry().width() : 1024;
    const TValuesPlace place = ReadValuesPlace(store, desktopWidth);
    Width = place.Width;
    WidthChosen = place.WidthStored;
    // Comes last because SetShown sizes the dock from Width and WidthChosen.
    if (place.Shown)
        SetShown(true);
}

void TValuesSide::ToStore(Registry& store) const
{
    // Never shown in this run: what the store holds still stands.
    if (!Side)
        return;
    const bool shown = IsShown();
    // A hidden panel is stored with the width it had when last shown.
    WriteValuesPlace(store, {shown, shown ? Side->width() : Width});
}

bool TValuesSide::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == Surface)
        emit SurfaceResized();
    return QObject::eventFilter(watched, event);
}
