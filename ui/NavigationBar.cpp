/*
 * Builds the navigation tool bar and the status bar's date panel and ties both to the chart. A
 * button hands its move from a fixed table to the time moves, and the panel's text is read back
 * from the view whenever ChartChanged is called. CreateItem and SetShown raise RoomPending before
 * the bar comes or goes; the chart surface's next resize, caught by the event filter, lowers it
 * and emits ChartRoomChanged. The constructor makes the bar, but SetShown needs the menu item, so
 * CreateItem must run first. The view and the moves are held by reference and must outlive this
 * object.
 */
#include "NavigationBar.h"

#include "ChartMove.h"
#include "Comparison.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "Registry.h"
#include "ShownLanguage.h"
#include "StoreKeys.h"
#include "TimeMoves.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

using namespace Kelvora;

namespace {
// Captions and tips are translated where shown.
struct TNavigationButton {
    const char* Caption;
    const char* Tip;  // what it does and the keys that do the same on the chart
    TChartMove Move;
    const char16_t* Name;
};

// The order here is the order on the bar. For days and widths a negative step goes back in time;
// for zoom, 1 enlarges and -1 reduces. The translation context must stay the class name, because
// tr looks the texts up under it.
const TNavigationButton Buttons[] = {
    {"◀◀", QT_TRANSLATE_NOOP("TNavigationBar", "На ширину графика раньше (Page Up; Shift + колесо мыши от себя)"),
        {TChartMove::Kind::Widths, -1}, u"btnWidthBack"},
    {QT_TRANSLATE_NOOP("TNavigationBar", "◀ день"),
        QT_TRANSLATE_NOOP("TNavigationBar", "На день раньше (←; колесо мыши от себя)"), {TChartMove::Kind::Days, -1},
        u"btnDayBack"},
    {QT_TRANSLATE_NOOP("TNavigationBar", "Сегодня"), QT_TRANSLATE_NOOP("TNavigationBar", "Сегодняшний день (Home)"),
        {TChartMove::Kind::Today, 0}, u"btnToday"},
    {QT_TRANSLATE_NOOP("TNavigationBar", "▶ день"),
        QT_TRANSLATE_NOOP("TNavigationBar", "На день позже (→; колесо мыши к себе)"), {TChartMove::Kind::Days, 1},
        u"btnDayForward"},
    {"▶▶", QT_TRANSLATE_NOOP("TNavigationBar", "На ширину графика позже (Page Down; Shift + колесо мыши к себе)"),
        {TChartMove::Kind::Widths, 1}, u"btnWidthForward"},
    {QT_TRANSLATE_NOOP("TNavigationBar", "Крупнее"),
        QT_TRANSLATE_NOOP("TNavigationBar", "Масштаб крупнее (Ctrl+«+»; Ctrl + колесо мыши от себя)"),
        {TChartMove::Kind::Zoom, 1}, u"btnZoomIn"},
    {QT_TRANSLATE_NOOP("TNavigationBar", "Мельче"),
        QT_TRANSLATE_NOOP("TNavigationBar", "Масштаб мельче (Ctrl+«−»; Ctrl + колесо мыши к себе)"),
        {TChartMove::Kind::Zoom, -1}, u"btnZoomOut"},
};
}  // namespace

QString DateAndScaleText(const TChartView& view)
{
    // A free function has no tr, so the class's context is named by hand.
    return QCoreApplication::translate("TNavigationBar", "%1 · %2 т/д")
        .arg(ShownDateText(view.CurrentDate))
        .arg(view.Mashtab);
}

QString AgeAndScaleText(const TChartView& view, const TChartPerson& first)
{
    // The same source text as in DateAndScaleText, so one translation serves both.
    return QCoreApplication::translate("TNavigationBar", "%1 · %2 т/д")
        .arg(CurrentAgeText(view, first))
        .arg(view.Mashtab);
}

// The window must already have its central widget: it is taken once here, and CreateBar installs
// the event filter on it.
TNavigationBar::TNavigationBar(const TChartView& view, TTimeMoves& moves, QMainWindow* window, const QString& storePath)
    : QObject(window), View(view), Moves(moves), Window(window), Surface(window->centralWidget()), StorePath(storePath)
{
    CreateBar();
}

void TNavigationBar::CreateBar()
{
    Bar = new QToolBar(tr("Панель навигации"), Window);
    Bar->setObjectName(QStringLiteral("NavigationBar"));
    Bar->setMovable(false);
    Bar->setFloatable(false);
    // The window's own menu of the chart would open over the bar otherwise.
    Bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const TNavigationButton& button : Buttons) {
        QAction* action = Bar->addAction(tr(button.Caption));
        action->setObjectName(QString::fromUtf16(button.Name));
        action->setToolTip(tr(button.Tip));
        action->setStatusTip(tr(button.Tip));
        // The move is captured by value, so each button keeps its own copy.
        connect(action, &QAction::triggered, this, [this, move = button.Move] { Moves.Apply(move); });
    }
    MarkHelpTree(Bar, Help::NavigationBar);
    Window->addToolBar(Qt::TopToolBarArea, Bar);
    // Hidden explicitly, so IsShown is false until CreateItem or SetShown shows the bar.
    Bar->hide();
    Surface->installEventFilter(this);
}

void TNavigationBar::CreatePanel(QBoxLayout* statusBar)
{
    Panel = new QLabel;
    Panel->setObjectName(QStringLiteral("PanelNavigation"));
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setToolTip(tr("Текущая дата графика и масштаб (точек на день)"));
    // As wide as its text when there is room, but no limit to how narrow the chart and its status bar may get.
    Panel->setMinimumWidth(1);
    statusBar->addWidget(Panel);
    // Fills the panel at once; until FollowPersons has been called the text is the date.
    ChartChanged();
}

void TNavigationBar::CreateItem(QMenu* edit)
{
    edit->addSeparator();
    Item = edit->addAction(tr("Панель &навигации"));
    Item->setCheckable(true);
    Item->setStatusTip(tr("Кнопки движения по времени и масштаба над графиком"));
    MarkHelp(Item, Help::NavigationBar);
    // The triggered signal comes from the user's choice and not from setChecked, so setting the
    // check mark in code does not call SetShown again.
    connect(Item, &QAction::triggered, this, &TNavigationBar::SetShown);
    Registry store(StorePath);
    // Starts false, so a store that does not open or holds no value leaves the bar hidden.
    bool shown = false;
    if (store.OpenKey() && store.ReadBool(NavigationShowKey, shown) && shown) {
        Item->setChecked(true);
        RoomPending = true;
        // Shown directly rather than through SetShown, which would write the value just read back
        // to the store.
        Bar->show();
    }
}

bool TNavigationBar::IsShown() const
{
    // isVisible would be false while the window itself is not yet shown; isHidden tells only
    // whether the bar was hidden.
    return !Bar->isHidden();
}

void TNavigationBar::SetShown(bool shown)
{
    Item->setChecked(shown);
    // Without a real change no resize need follow, and a raised flag would wait for some unrelated
    // one. The choice is stored either way.
    if (shown != IsShown()) {
        // The window may lay itself out at once.
        RoomPending = true;
        Bar->setVisible(shown);
    }
    Registry store(StorePath);
    if (!store.OpenKey())
        return;
    try {
        store.WriteBool(NavigationShowKey, shown);
    } catch (const EWriteError&) {
        // Like the window places, the choice is a convenience: an unwritable store is passed over quietly.
    }
}

void TNavigationBar::ChartChanged()
{
    if (!Panel)
        return;
    // With one person the date is shown even by age; with two, the first one's age. The size test
    // also makes front() valid.
    const bool byAge = Persons && Persons->size() > 1 && View.Axis == TCompareAxis::ByAge;
    Panel->setText(byAge ? AgeAndScaleText(View, Persons->front()) : DateAndScaleText(View));
}

bool TNavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    if (RoomPending && event->type() == QEvent::Resize && watched == Surface) {
        // Lowered before the signal, so a resize caused by a receiver does not emit it again.
        // Other resizes of the surface pass without a signal.
        RoomPending = false;
        emit ChartRoomChanged();
    }
    return QObject::eventFilter(watched, event);
}
