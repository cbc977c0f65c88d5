#pragma once

#include "ChartPicture.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QWidget;
class TChartModel;

// One event date label on the chart, in the chart surface's coordinates.
using TLabelItem = TChartLabel;

// The event date labels, drawn by the chart surface itself: thousands of them would be too heavy as
// widgets. They show their line's name as a tooltip and can be dragged aside until the next rebuild.
class TDateLabelLayer {
public:
    // Drops every label; with labels switched on, makes those of every visible line anew.
    void Rebuild(const TChartModel& model, const QFont& chartFont, const QWidget* surface);
    void Paint(QPainter& painter) const;

    // The topmost label under a point: a later label lies above an earlier one.
    std::optional<size_t> LabelAt(QPoint point) const;

    // Dragging: true when the press caught a label.
    bool StartDrag(QPoint point);
    bool Dragging() const { return Dragged.has_value(); }
    void DragTo(QPoint point);
    // Dropped inside the surface the label lands a third of its size up and left of the point;
    // dropped outside it goes back where it stood.
    void Drop(QPoint point, QRect surface);

    const std::vector<TLabelItem>& Items() const { return Labels; }
    const QFont& Font() const { return LabelFont; }

private:
    std::vector<TLabelItem> Labels;
    QFont LabelFont;
    // The widths of the texts measured in LabelFont at WidthsDpi, at most MaxKeptWidths of them.
    static constexpr qsizetype MaxKeptWidths = 100000;
    QHash<QString, int> Widths;
    int WidthsDpi = 0;
    std::optional<size_t> Dragged;
    QPoint Before;
};
