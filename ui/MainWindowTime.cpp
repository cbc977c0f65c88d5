// The main window's moves through time: it hands the chart's keys, wheel and drag to its time moves, and keeps
// the initial data dialog on the date the chart shows.
#include "ChartAccessible.h"
#include "CoincidenceMarks.h"
#include "InitialDataDialog.h"
#include "MainWindow.h"
#include "NavigationBar.h"
#include "TimeMoves.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

void TMainWindow::CreateTimeItems()
{
    QMenu* edit = nullptr;
    for (QAction* item : menuBar()->actions())
        if (item->text() == tr("&Редактирование"))
            edit = item->menu();
    Time = new TTimeMoves(Chart, ChartSurface, this);
    Time->CreateItems(edit, CoincidenceMarks().MenuItem());
    Navigation = new TNavigationBar(Chart.View, *Time, this, StorePath);
    Navigation->CreatePanel(static_cast<QBoxLayout*>(Panel1->layout()));
    Navigation->FollowPersons(Chart.Persons);
    Navigation->CreateItem(edit);
    connect(Navigation, &TNavigationBar::ChartRoomChanged, this, &TMainWindow::RefreshChart);
    connect(Time, &TTimeMoves::DateMoved, this, [this](const TDateDan& date) {
        // The initial data dialog opens on the date the chart shows now.
        StartDanDialog().ShowCurrentDate(date);
    });
    connect(Time, &TTimeMoves::Moved, this, [this] {
        RefreshChart();
        ShowPointerDate();
    });
    connect(Time, &TTimeMoves::PointStopShown, PanelContext, &QLabel::setText);
    // The chart takes the keyboard's focus and tells a screen reader where it stands.
    ChartSurface->setFocusPolicy(Qt::StrongFocus);
    MakeChartAccessible(ChartSurface, Chart, [this]() -> std::optional<double> {
        if (const auto stop = Time->PointStop())
            return stop->AxisJD;
        return std::nullopt;
    });
    connect(Time, &TTimeMoves::Moved, ChartSurface, [this] { NotifyChartMoved(ChartSurface); });
    connect(Time, &TTimeMoves::PointStopShown, ChartSurface, [this] { NotifyChartMoved(ChartSurface); });
}

void TMainWindow::mnTekMomentClick(bool on)
{
    Time->SetPresentShown(on);
}

void TMainWindow::ShowPointerDate()
{
    // Another moment now lies under a pointer that stands still: the date panels show it.
    const QPoint pointer = ChartSurface->mapFromGlobal(QCursor::pos());
    if (ChartSurface->rect().contains(pointer))
        FormMouseMove(pointer.x(), pointer.y());
}

void TMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (Time->Key(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TChartSurface::wheelEvent(QWheelEvent* event)
{
    Form->TimeMoves().Wheel(event);
}
