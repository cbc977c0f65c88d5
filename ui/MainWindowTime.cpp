// The main window's moves through time: keys, wheel and middle-button drag on the chart, and the mark of the
// present moment.
#include "Calendar.h"
#include "ChartMove.h"
#include "CoincidenceMarks.h"
#include "HelpService.h"
#include "InitialDataDialog.h"
#include "MainWindow.h"
#include "PresentMoment.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWheelEvent>

using namespace Kelvora;

namespace {
// The present moment moves one pixel in half an hour at the default scale; a look twice a minute keeps
// its mark where it belongs without repainting for nothing.
constexpr int PresentCheckMs = 30000;
}  // namespace

void TMainWindow::CreateTimeItems()
{
    QMenu* edit = nullptr;
    for (QAction* item : menuBar()->actions())
        if (item->text() == QStringLiteral("&Редактирование"))
            edit = item->menu();
    if (edit) {
        // The chart marks come together after the menu's own items, this one first.
        QAction* marks = CoincidenceMarks().MenuItem();
        edit->insertSeparator(marks);
        mnTekMoment = new QAction(QStringLiteral("Отмечать текущий момент"), edit);
        edit->insertAction(marks, mnTekMoment);
        mnTekMoment->setStatusTip(QStringLiteral("Пунктирная линия на графике в месте текущего момента"));
        mnTekMoment->setCheckable(true);
        mnTekMoment->setChecked(Model.flTekMoment);
        MarkHelp(mnTekMoment, Help::ChartMove);
        connect(mnTekMoment, &QAction::triggered, this, &TMainWindow::mnTekMomentClick);
    }
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this, shownAt = std::optional<int>()]() mutable {
        const auto at = ChartXOf(Model.View, MomentJD(QDateTime::currentDateTime()));
        if (Model.flTekMoment && at != shownAt)
            ChartSurface->update();
        shownAt = at;
    });
    clock->start(PresentCheckMs);
}

void TMainWindow::mnTekMomentClick(bool on)
{
    Model.flTekMoment = on;
    Model.Modified = true;
    // Only the dashed line changes: labels, markers and values stay as they are.
    ChartSurface->update();
}

void TMainWindow::ApplyChartMove(const TChartMove& move)
{
    if (move.What == TChartMove::Kind::Zoom) {
        // As the scale command sets it; the current date stays at the chart's start or in its middle.
        const int scale = ZoomedMashtab(Model.View.Mashtab, move.Count);
        if (scale == Model.View.Mashtab)
            return;
        Model.SetMashtab(scale);
        RefreshChart();
        ShowPointerDate();
        return;
    }
    const auto day = MovedCurrentDay(Model.View, move, DateOfMoment(QDateTime::currentDateTime()));
    if (!day || *day == DateToJD(Model.View.CurrentDate))
        return;
    const TDateDan date = MidnightOf(*day);
    SetCurrentDate(Model, date);
    // The initial data dialog opens on the date the chart shows now.
    TInitialDataDialog& dialog = StartDanDialog();
    dialog.NewYear->setText(QString::number(date.Year));
    dialog.NewMoon->setText(QString::number(date.Month));
    dialog.NewDay->setText(QString::number(date.Day));
    RefreshChart();
    ShowPointerDate();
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
    if (const auto move = KeyMove(event->key(), event->modifiers())) {
        ApplyChartMove(*move);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainWindow::ChartWheel(QWheelEvent* event)
{
    // A wheel that the system turned sideways (as some do with a modifier held) still counts.
    const QPoint turn = event->angleDelta();
    const int notches = WheelTurns.Take(turn.y() != 0 ? turn.y() : turn.x());
    if (const auto move = WheelMove(notches, event->modifiers()))
        ApplyChartMove(*move);
    event->accept();
}

void TMainWindow::StartChartDrag(int x)
{
    DragAnchorX = x;
}

void TMainWindow::ChartDragTo(int x)
{
    if (!DragAnchorX)
        return;
    const TDragStep step = DragStep(*DragAnchorX, x, Model.View.Mashtab);
    DragAnchorX = step.AnchorX;
    if (step.Days != 0)
        ApplyChartMove({TChartMove::Kind::Days, step.Days});
}

void TMainWindow::EndChartDrag()
{
    DragAnchorX.reset();
}

void TChartSurface::wheelEvent(QWheelEvent* event)
{
    Form->ChartWheel(event);
}
