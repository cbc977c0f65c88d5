#include "TimeMoves.h"

#include "Calendar.h"
#include "HelpService.h"
#include "KritInterval.h"
#include "PresentMoment.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

using namespace Kelvora;

namespace {
// The present moment moves one pixel in half an hour at the default scale; a look twice a minute keeps
// its mark where it belongs without repainting for nothing.
constexpr int PresentCheckMs = 30000;
}  // namespace

TTimeMoves::TTimeMoves(TChartModel& model, QWidget* surface, QObject* parent)
    : QObject(parent), Model(model), Surface(surface)
{
}

void TTimeMoves::CreateItems(QMenu* edit, QAction* before)
{
    if (edit) {
        // The chart marks come together after the menu's own items, this one first.
        edit->insertSeparator(before);
        Present = new QAction(tr("Отмечать текущий момент"), edit);
        edit->insertAction(before, Present);
        Present->setStatusTip(tr("Пунктирная линия на графике в месте текущего момента"));
        Present->setCheckable(true);
        Present->setChecked(Model.flTekMoment);
        MarkHelp(Present, Help::ChartMove);
        connect(Present, &QAction::triggered, this, &TTimeMoves::SetPresentShown);
    }
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this, shownAt = std::optional<int>()]() mutable {
        const auto at = ChartXOf(Model.View, MomentJD(QDateTime::currentDateTime()));
        if (Model.flTekMoment && at != shownAt)
            Surface->update();
        shownAt = at;
    });
    clock->start(PresentCheckMs);
}

void TTimeMoves::SetPresentShown(bool on)
{
    Model.flTekMoment = on;
    Model.Modified = true;
    // Only the dashed line changes: labels, markers and values stay as they are.
    Surface->update();
}

void TTimeMoves::Apply(const TChartMove& move)
{
    if (move.What == TChartMove::Kind::Zoom) {
        // As the scale command sets it; the current date stays at the chart's start or in its middle.
        const int scale = ZoomedMashtab(Model.View.Mashtab, move.Count);
        if (scale == Model.View.Mashtab)
            return;
        Model.SetMashtab(scale);
        emit Moved();
        return;
    }
    if (move.What == TChartMove::Kind::Point) {
        MoveToPoint(move.Count);
        return;
    }
    const auto day = MovedCurrentDay(Model.View, move, DateOfMoment(QDateTime::currentDateTime()));
    if (day)
        MoveTo(MidnightOf(*day));
}

void TTimeMoves::MoveTo(const TDateDan& day)
{
    const TDateDan date = MidnightOf(day.Year, day.Month, day.Day);
    if (DateToJD(date) == DateToJD(Model.View.CurrentDate))
        return;
    SetCurrentDate(Model, date);
    emit DateMoved(date);
    emit Moved();
}

std::optional<TPointStop> TTimeMoves::PointStop() const
{
    if (Stop && DateToJD(MidnightOf(Stop->AxisJD)) == DateToJD(Model.View.CurrentDate))
        return Stop;
    return std::nullopt;
}

void TTimeMoves::MoveToPoint(int direction)
{
    // Within the day of the last stop the walk goes on from that point, so the day's other points come in turn.
    const auto from = PointStop();
    const auto next = NeighbourPoint(Model, from ? from->AxisJD : DateToJD(Model.View.CurrentDate), direction);
    if (next)
        Stop = next;
    if (next && DateToJD(MidnightOf(next->AxisJD)) != DateToJD(Model.View.CurrentDate))
        MoveTo(MidnightOf(next->AxisJD));
    emit PointStopShown(PointStopText(next, direction));
}

bool TTimeMoves::Key(int key, Qt::KeyboardModifiers modifiers)
{
    const auto move = KeyMove(key, modifiers);
    if (move)
        Apply(*move);
    return move.has_value();
}

void TTimeMoves::Wheel(QWheelEvent* event)
{
    // A wheel that the system turned sideways (as some do with a modifier held) still counts.
    const QPoint turn = event->angleDelta();
    const int notches = WheelTurns.Take(turn.y() != 0 ? turn.y() : turn.x());
    if (const auto move = WheelMove(notches, event->modifiers()))
        Apply(*move);
    event->accept();
}

void TTimeMoves::StartDrag(int x)
{
    DragAnchorX = x;
}

void TTimeMoves::DragTo(int x)
{
    if (!DragAnchorX)
        return;
    const TDragStep step = DragStep(*DragAnchorX, x, Model.View.Mashtab);
    DragAnchorX = step.AnchorX;
    if (step.Days != 0)
        Apply({TChartMove::Kind::Days, step.Days});
}

void TTimeMoves::EndDrag()
{
    DragAnchorX.reset();
}
