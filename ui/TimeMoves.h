#pragma once

#include "ChartModel.h"
#include "ChartMove.h"

#include <QObject>
#include <optional>

class QAction;
class QMenu;
class QWheelEvent;
class QWidget;

// Moving through time on the chart: the keys, the wheel and the middle-button drag move the current date or
// zoom, and "Отмечать текущий момент" marks the present moment, which a clock keeps in its place.
class TTimeMoves : public QObject {
    Q_OBJECT
public:
    // The model's current date, scale and present moment mark are changed here; surface is the chart's.
    TTimeMoves(TChartModel& model, QWidget* surface, QObject* parent);

    // Puts the present moment's item (after a separator) before the given item of the menu, and starts the
    // clock that moves its mark.
    void CreateItems(QMenu* edit, QAction* before);
    QAction* PresentItem() const { return Present; }
    void SetPresentShown(bool on);

    void Apply(const TChartMove& move);
    // Makes that day, at midnight, the current date.
    void MoveTo(const TDateDan& day);
    // The critical point the last point move stopped at, while the current date is still its day: the moment the
    // keyboard stands at.
    std::optional<TPointStop> PointStop() const;
    // False when the key moves nothing, so that the window handles it.
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    void Wheel(QWheelEvent* event);
    void StartDrag(int x);
    void DragTo(int x);
    void EndDrag();

signals:
    // The current date moved to this midnight; Moved follows.
    void DateMoved(const TDateDan& date);
    // The chart shows other days or another scale.
    void Moved();
    // A point move's words for the status bar: the point stopped at, or that there is none.
    void PointStopShown(const QString& text);

private:
    TChartModel& Model;
    QWidget* Surface;
    QAction* Present = nullptr;
    std::optional<int> DragAnchorX;  // where a middle-button drag stands, while one goes on
    TWheelNotches WheelTurns;
    std::optional<TPointStop> Stop;  // where the last point move stopped

    void MoveToPoint(int direction);
};
