/*
 * Draws a line's two draggable markers on a chart surface and gives them one pop-up menu.
 * TLineMarkers builds the menu first, then takes a transparent pixmap from the cache or makes it,
 * and hands both to two TMarkerWidget children of the surface. From then on each widget handles
 * its own painting, dragging and menu request, while showing, placing and collecting go through
 * TLineMarkers. A drag runs from press through moves to release, sharing Dragging, DragStart and
 * PlaceBefore.
 */
#include "Markers.h"

#include "Line.h"
#include "MarkerLayout.h"
#include "MarkerPicture.h"
#include "ObjectProperty.h"
#include "ShownText.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

TMarkerWidget::TMarkerWidget(const QImage& picture, const QString& hint, QMenu* menu, QWidget* surface)
    : TMarkerWidget(TransparentPicture(picture), hint, menu, surface)
{
}

TMarkerWidget::TMarkerWidget(const QPixmap& transparent, const QString& hint, QMenu* menu, QWidget* surface)
    : QWidget(surface), Picture(transparent), Menu(menu)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The size is in logical pixels, so the pixmap drawn at 0, 0 fills the widget exactly: 64
    // device pixels at ratio 2 give a widget 32 wide.
    setFixedSize(PictureSize());
    setToolTip(hint);
    // The name goes to the status bar as well while the pointer is over the marker.
    setStatusTip(hint);
    setCursor(Qt::OpenHandCursor);
}

void TMarkerWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, Picture);
}

void TMarkerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    Dragging = true;
    // Kept in the parent's coordinates because the widget itself moves during the drag; a point in
    // its own coordinates would shift along with it.
    DragStart = mapToParent(event->position().toPoint());
    PlaceBefore = pos();
    raise();
    setCursor(Qt::ClosedHandCursor);
}

void TMarkerWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!Dragging)
        return;
    // The marker follows the pointer as it will land when dropped here.
    move(DropPlace(mapToParent(event->position().toPoint()), size()));
}

void TMarkerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button in the middle of a drag does not end it; only the left one does.
    if (!Dragging || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    Dragging = false;
    setCursor(Qt::OpenHandCursor);
    const QPoint drop = mapToParent(event->position().toPoint());
    // Moves may already have displaced the marker, so even a pointer back at its exact starting
    // point needs the old place restored.
    if (drop == DragStart)
        move(PlaceBefore);  // a click is no drag
    else if (parentWidget()->rect().contains(drop))
        move(DropPlace(drop, size()));
    else
        move(PlaceBefore);  // dropped where nothing takes it
}

void TMarkerWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, without waiting for a choice; the chosen command arrives later
    // through the action's signal.
    Menu->popup(event->globalPos());
}

TLineMarkers::TLineMarkers(
    const TLine& line, QWidget* surface, std::function<void()> onEdit, std::function<void()> onHide)
{
    MarkerMenu = new QMenu(surface);
    ObjectTag.Set(MarkerMenu, line.Number);
    QAction* edit = MarkerMenu->addAction(tr("Параметры линии"));
    edit->setData(line.Number);
    // The menu is the connection's context, so the handler goes when the menu does. An empty
    // callback makes the command do nothing.
    QObject::connect(edit, &QAction::triggered, MarkerMenu, [onEdit] {
        if (onEdit)
            onEdit();
    });
    QAction* hide = MarkerMenu->addAction(tr("Сделать невидимой"));
    hide->setData(line.Number);
    QObject::connect(hide, &QAction::triggered, MarkerMenu, [onHide] {
        if (onHide)
            onHide();
    });
    // Both markers, and the lines that share a picture, share one transparent copy for the screen's resolution.
    const qreal ratio = surface->devicePixelRatioF();
    // The ratio is part of the key because the same picture needs a different pixmap on a finer
    // screen.
    const QString key = QStringLiteral("marker:%1:%2").arg(line.Picture.cacheKey()).arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = MarkerPixmap(line.Picture, line.Metafile, line.Picture.size(), ratio);
        QPixmapCache::insert(key, picture);
    }
    LeftMarker = new TMarkerWidget(picture, ShownText(line.Data.Name), MarkerMenu, surface);
    RightMarker = new TMarkerWidget(picture, ShownText(line.Data.Name), MarkerMenu, surface);
    MarkerMenu->setObjectName(QStringLiteral("MarkerMenu"));
    LeftMarker->setObjectName(QStringLiteral("LeftMarker"));
    RightMarker->setObjectName(QStringLiteral("RightMarker"));
    // Every line's markers share these names; the tag tells whose they are.
    for (QWidget* marker : {LeftMarker, RightMarker})
        ObjectTag.Set(marker, line.Number);
}

TLineMarkers::~TLineMarkers()
{
    // After LeaveToSurface these pointers are null and deleting them does nothing.
    delete LeftMarker;
    delete RightMarker;
    // Deletion waits for the event loop, so a menu whose signal is still being handled is not
    // destroyed under it.
    if (MarkerMenu)
        MarkerMenu->deleteLater();
}

// Call this last: the other methods use these pointers unchecked, so only destruction may follow.
void TLineMarkers::LeaveToSurface()
{
    LeftMarker = RightMarker = nullptr;
    MarkerMenu = nullptr;
}

void TLineMarkers::WhenMenuCloses(const QObject* receiver, const std::function<void()>& action)
{
    QObject::connect(MarkerMenu, &QMenu::aboutToHide, receiver, action);
}

void TLineMarkers::SetVisible(bool visible)
{
    LeftMarker->setVisible(visible);
    RightMarker->setVisible(visible);
}

QSize TLineMarkers::PictureSize() const
{
    return LeftMarker->PictureSize();
}

void TLineMarkers::Place(int edge, int x, int y)
{
    // Any edge other than LeftEdge means the right marker.
    TMarkerWidget* marker = edge == LeftEdge ? LeftMarker : RightMarker;
    if (const auto at = PlaceMarker(x, y, edge, marker->size(), LeftMarker->PictureSize()))
        marker->move(*at);
}

void TLineMarkers::AddShown(std::vector<TChartMarker>& shown) const
{
    for (const TMarkerWidget* marker : {LeftMarker, RightMarker})
        if (marker->isVisible())
            shown.push_back({marker->geometry(), marker->Pixmap()});
}
