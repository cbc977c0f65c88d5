#include "NavigationBar.h"

#include "ChartMove.h"
#include "Comparison.h"
#include "HelpService.h"
#include "KelvoraError.h"
#include "Registry.h"
#include "StoreKeys.h"
#include "TimeMoves.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

using namespace Kelvora;

namespace {
struct TNavigationButton {
    const char16_t* Caption;
    const char16_t* Tip;  // what it does and the keys that do the same on the chart
    TChartMove Move;
    const char16_t* Name;
};

const TNavigationButton Buttons[] = {
    {u"◀◀", u"На ширину графика раньше (Page Up; Shift + колесо мыши от себя)", {TChartMove::Kind::Widths, -1},
        u"btnWidthBack"},
    {u"◀ день", u"На день раньше (←; колесо мыши от себя)", {TChartMove::Kind::Days, -1}, u"btnDayBack"},
    {u"Сегодня", u"Сегодняшний день (Home)", {TChartMove::Kind::Today, 0}, u"btnToday"},
    {u"▶ день", u"На день позже (→; колесо мыши к себе)", {TChartMove::Kind::Days, 1}, u"btnDayForward"},
    {u"▶▶", u"На ширину графика позже (Page Down; Shift + колесо мыши к себе)", {TChartMove::Kind::Widths, 1},
        u"btnWidthForward"},
    {u"Крупнее", u"Масштаб крупнее (Ctrl+«+»; Ctrl + колесо мыши от себя)", {TChartMove::Kind::Zoom, 1}, u"btnZoomIn"},
    {u"Мельче", u"Масштаб мельче (Ctrl+«−»; Ctrl + колесо мыши к себе)", {TChartMove::Kind::Zoom, -1}, u"btnZoomOut"},
};
}  // namespace

QString DateAndScaleText(const TChartView& view)
{
    const TDateDan& date = view.CurrentDate;
    return QStringLiteral("%1.%2.%3 · %4 т/д")
        .arg(date.Day, 2, 10, QChar(u'0'))
        .arg(date.Month, 2, 10, QChar(u'0'))
        .arg(date.Year)
        .arg(view.Mashtab);
}

QString AgeAndScaleText(const TChartView& view, const TChartPerson& first)
{
    return QStringLiteral("%1 · %2 т/д").arg(CurrentAgeText(view, first)).arg(view.Mashtab);
}

TNavigationBar::TNavigationBar(const TChartView& view, TTimeMoves& moves, QMainWindow* window, const QString& storePath)
    : QObject(window), View(view), Moves(moves), Window(window), Surface(window->centralWidget()), StorePath(storePath)
{
    CreateBar();
}

void TNavigationBar::CreateBar()
{
    Bar = new QToolBar(QStringLiteral("Панель навигации"), Window);
    Bar->setObjectName(QStringLiteral("NavigationBar"));
    Bar->setMovable(false);
    Bar->setFloatable(false);
    // The window's own menu of the chart would open over the bar otherwise.
    Bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const TNavigationButton& button : Buttons) {
        QAction* action = Bar->addAction(QString::fromUtf16(button.Caption));
        action->setObjectName(QString::fromUtf16(button.Name));
        action->setToolTip(QString::fromUtf16(button.Tip));
        action->setStatusTip(QString::fromUtf16(button.Tip));
        connect(action, &QAction::triggered, this, [this, move = button.Move] { Moves.Apply(move); });
    }
    MarkHelpTree(Bar, Help::NavigationBar);
    Window->addToolBar(Qt::TopToolBarArea, Bar);
    Bar->hide();
    Surface->installEventFilter(this);
}

void TNavigationBar::CreatePanel(QBoxLayout* statusBar)
{
    Panel = new QLabel;
    Panel->setObjectName(QStringLiteral("PanelNavigation"));
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setToolTip(QStringLiteral("Текущая дата графика и масштаб (точек на день)"));
    // As wide as its text when there is room, but no limit to how narrow the chart and its status bar may get.
    Panel->setMinimumWidth(1);
    statusBar->addWidget(Panel);
    ChartChanged();
}

void TNavigationBar::CreateItem(QMenu* edit)
{
    edit->addSeparator();
    Item = edit->addAction(QStringLiteral("Панель &навигации"));
    Item->setCheckable(true);
    Item->setStatusTip(QStringLiteral("Кнопки движения по времени и масштаба над графиком"));
    MarkHelp(Item, Help::NavigationBar);
    connect(Item, &QAction::triggered, this, &TNavigationBar::SetShown);
    Registry store(StorePath);
    bool shown = false;
    if (store.OpenKey() && store.ReadBool(NavigationShowKey, shown) && shown) {
        Item->setChecked(true);
        RoomPending = true;
        Bar->show();
    }
}

bool TNavigationBar::IsShown() const
{
    return !Bar->isHidden();
}

void TNavigationBar::SetShown(bool shown)
{
    Item->setChecked(shown);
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
    const bool byAge = Persons && Persons->size() > 1 && View.Axis == TCompareAxis::ByAge;
    Panel->setText(byAge ? AgeAndScaleText(View, Persons->front()) : DateAndScaleText(View));
}

bool TNavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    if (RoomPending && event->type() == QEvent::Resize && watched == Surface) {
        RoomPending = false;
        emit ChartRoomChanged();
    }
    return QObject::eventFilter(watched, event);
}
