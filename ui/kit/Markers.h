#pragma once

#include "ChartPicture.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;
class TLine;

// One marker picture on the chart: transparent where the picture has its bottom-left colour, with the
// line's name as tooltip and status bar hint, and the line's pop-up menu. The left button drags it;
// dropped inside the window it lands a third of its size up and left of the drop point, dropped
// outside it goes back.
class TMarkerWidget : public QWidget {
    Q_OBJECT
public:
    TMarkerWidget(const QImage& picture, const QString& hint, QMenu* menu, QWidget* surface);
    // A picture already made transparent, as TransparentPicture makes it.
    TMarkerWidget(const QPixmap& transparent, const QString& hint, QMenu* menu, QWidget* surface);
    // In the surface's logical pixels, whatever the screen's resolution the picture is made for.
    QSize PictureSize() const { return Picture.deviceIndependentSize().toSize(); }
    const QPixmap& Pixmap() const { return Picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPixmap Picture;
    QMenu* Menu;
    QPoint DragStart;    // where the drag began, in the surface's coordinates
    QPoint PlaceBefore;  // where the marker stood before the drag
    bool Dragging = false;
};

// The two markers of one line and their shared pop-up menu. The widgets are its own: the line commands show,
// place and draw them through it, and tests find them by name ("LeftMarker", "RightMarker", "MarkerMenu") and the
// line's tag (ObjectProperty.h).
class TLineMarkers {
    Q_DECLARE_TR_FUNCTIONS(TLineMarkers)

public:
    // onEdit and onHide run the menu's two commands.
    TLineMarkers(const TLine& line, QWidget* surface, std::function<void()> onEdit, std::function<void()> onHide);
    ~TLineMarkers();
    TLineMarkers(const TLineMarkers&) = delete;
    TLineMarkers& operator=(const TLineMarkers&) = delete;
    // Leaves the widgets for the surface to delete with its other children, when it goes itself:
    // deleted one by one, each would be searched for among all the surface's children.
    void LeaveToSurface();

    // Runs whenever the pop-up menu closes, chosen or not, for as long as receiver lives.
    void WhenMenuCloses(const QObject* receiver, const std::function<void()>& action);
    // Both markers at once: a marker is shown exactly when its line is.
    void SetVisible(bool visible);
    // The size of the line's picture, which the layout of an edge's markers takes.
    QSize PictureSize() const;
    // Puts the marker of an edge (TMarkerEdge) at the anchor the layout gave it; one that does not fit stays put.
    void Place(int edge, int x, int y);
    // The markers as shown, for a picture of the chart: none while they are hidden.
    void AddShown(std::vector<TChartMarker>& shown) const;

private:
    TMarkerWidget* LeftMarker = nullptr;
    TMarkerWidget* RightMarker = nullptr;
    QMenu* MarkerMenu = nullptr;
};
