/*
 * Wraps items into rows through one routine, Arrange, which both measures and places.
 * heightForWidth calls it without moving anything and setGeometry calls it to place the items, so
 * both break rows at the same points. The layout owns its items and deletes those still in it on
 * destruction.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent, int spacing) : QLayout(parent), Gap(spacing)
{
}

TFlowLayout::~TFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem* item)
{
    Items.append(item);
}

int TFlowLayout::count() const
{
    return static_cast<int>(Items.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const
{
    // An index out of range gives null, which is how Qt's layout code finds the end.
    return Items.value(index);
}

QLayoutItem* TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < Items.size() ? Items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowLayout::minimumSize() const
{
    // As narrow as its widest item: everything else goes to further rows.
    QSize size;
    for (const QLayoutItem* item : Items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    return minimumSize();
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : Items) {
        // Hidden widgets take neither room nor a gap.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // right() is the last column inside, hence the + 1. In a width of 100 with a gap of 4, a
        // second item of 48 ends at 52 + 48 = 100 and fits; one of 49 wraps. The first item of a
        // row stays even when too wide.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + Gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    // The top margin is already in y, so only the bottom one is added.
    return y + rowHeight - rect.y() + m.bottom();
}
