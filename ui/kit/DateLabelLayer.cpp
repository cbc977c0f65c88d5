/*
 * Keeps the date labels of the chart as plain rectangles with text, paints them and lets one at a
 * time be dragged. Rebuild makes the list from the model, and Paint and LabelAt work on that same
 * list. A drag runs from StartDrag through DragTo to Drop and moves only the stored rectangle, so
 * the next Rebuild undoes it.
 */
#include "DateLabelLayer.h"

#include "ChartModel.h"
#include "MarkerLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

void TDateLabelLayer::Rebuild(const TChartModel& model, const QFont& chartFont, const QWidget* surface)
{
    Labels.clear();
    // Dragged is an index into Labels, so it must not outlive the list it was taken from.
    Dragged.reset();
    if (!model.flData)
        return;
    const QFont font = ChartLabelFont(model, chartFont);
    // A move brings back the dates it showed before: their widths are measured once per font and screen.
    const int dpi = surface ? surface->logicalDpiY() : 0;
    // Compares with the font and density of the previous rebuild, so it has to come before they
    // are overwritten.
    if (font != LabelFont || dpi != WidthsDpi || Widths.size() > MaxKeptWidths)
        Widths.clear();
    LabelFont = font;
    WidthsDpi = dpi;
    const QFontMetrics metrics(LabelFont, surface);
    Labels = ChartLabels(model, metrics.height(), [&](const QString& text) {
        auto width = Widths.constFind(text);
        if (width == Widths.constEnd())
            width = Widths.insert(text, metrics.horizontalAdvance(text));
        return *width;
    });
}

void TDateLabelLayer::Paint(QPainter& painter) const
{
    if (Labels.empty())
        return;
    painter.save();
    painter.setFont(LabelFont);
    for (const TLabelItem& label : Labels) {
        if (label.Text.isEmpty())
            continue;
        painter.setPen(label.Colour);
        painter.drawText(label.Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.Text);
    }
    painter.restore();
}

std::optional<size_t> TDateLabelLayer::LabelAt(QPoint point) const
{
    // Counts down without going below zero inside the loop: three labels are tried as 2, 1, 0, and
    // an empty list is not entered.
    for (size_t i = Labels.size(); i-- > 0;)
        if (Labels[i].Rect.contains(point))
            return i;
    return std::nullopt;
}

bool TDateLabelLayer::StartDrag(QPoint point)
{
    Dragged = LabelAt(point);
    if (Dragged)
        Before = Labels[*Dragged].Rect.topLeft();
    return Dragged.has_value();
}

void TDateLabelLayer::DragTo(QPoint point)
{
    if (Dragged)
        Labels[*Dragged].Rect.moveTopLeft(DropPlace(point, Labels[*Dragged].Rect.size()));
}

void TDateLabelLayer::Drop(QPoint point, QRect surface)
{
    if (!Dragged)
        return;
    QRect& rect = Labels[*Dragged].Rect;
    // Before still holds the corner from StartDrag, however far DragTo has moved the label since.
    rect.moveTopLeft(surface.contains(point) ? DropPlace(point, rect.size()) : Before);
    Dragged.reset();
}
