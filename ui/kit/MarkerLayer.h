#pragma once

#include "ChartPicture.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

class QMenu;
class QPainter;
class QWidget;
class TLine;

// One marker as the layer shows it, in the surface's coordinates.
struct TShownMarker {
    QRect Rect;
    QPixmap Picture;  // transparent where the picture has its bottom-left colour, at the screen's resolution
    QString Hint;     // the line's name: tooltip and status bar hint
    bool Visible = false;
};

// A marker of one line at one edge (TMarkerEdge).
struct TMarkerKey {
    int Number = 0;
    int Edge = 0;
};

// Every line's two marker pictures, drawn by the chart surface itself: tens of thousands of widgets would cost
// most of the start-up and the memory. The layer hit-tests the pointer (a later marker, or one pressed last, lies
// above), drags a marker with the left button (dropped inside the surface it lands a third of its size up and left
// of the drop point, dropped outside it goes back), and opens the one marker menu for the line under the pointer.
class TMarkerLayer : public QObject {
    Q_OBJECT
public:
    // onEdit and onHide run the menu's two commands for the line it was opened for.
    TMarkerLayer(QWidget* surface, std::function<void(int)> onEdit, std::function<void(int)> onHide);
    ~TMarkerLayer() override;

    // Makes the line's two markers anew, with its picture and name as they are now, above every other.
    void AddLine(const TLine& line);
    // Room for many lines added at once, so that their entries take no room left over from growing.
    void Reserve(size_t lines);
    void RemoveLine(int number);
    bool Has(int number) const { return Slots.contains(number); }
    // The numbers of the lines that have markers, in increasing order.
    std::vector<int> Lines() const;

    // Both markers at once: a marker is shown exactly when its line is.
    void SetVisible(int number, bool visible);
    // The size of the line's picture in logical pixels, which the layout of an edge's markers takes.
    QSize PictureSize(int number) const;
    // Puts the marker of an edge at the anchor the layout gave it.
    void Place(int number, int edge, int x, int y);

    void Paint(QPainter& painter, const QRect& exposed) const;
    // The shown marker on top at a point.
    std::optional<TMarkerKey> MarkerAt(QPoint point) const;
    // A marker as it stands now; nothing for a line without markers.
    std::optional<TShownMarker> Marker(int number, int edge) const;
    // The hint of the marker under a point; empty when none.
    QString HintAt(QPoint point) const;

    // Dragging with the left button: true when the press caught a marker.
    bool StartDrag(QPoint point);
    bool Dragging() const { return Dragged.has_value(); }
    void DragTo(QPoint point);
    void Drop(QPoint point);
    // The open hand over a marker, the closed one while dragging, else the surface's own.
    void ShowCursor(QPoint point);

    // The one marker menu, its commands set to the line; OpenMenu pops it up at a global point.
    QMenu& MenuFor(int number);
    void OpenMenu(int number, QPoint global);
    // Runs whenever the menu closes, chosen or not, for as long as receiver lives.
    void WhenMenuCloses(const QObject* receiver, const std::function<void()>& action);

    // The markers as shown, for a picture of the chart: by line number, each line's left one before its right one.
    std::vector<TChartMarker> Shown() const;

private:
    struct TEntry {
        int Number = 0;
        QPixmap Picture;
        QString Name;    // the line's name as its definition holds it, made a hint only when one is shown
        QRect Rects[2];  // left, right
        bool Visible = false;
        bool Alive = false;
    };
    static int Side(int edge);
    TEntry* Find(int number);
    const TEntry* Find(int number) const;
    QRect& RectOf(unsigned stacked) { return Entries[stacked / 2].Rects[stacked % 2]; }
    const QRect& RectOf(unsigned stacked) const { return Entries[stacked / 2].Rects[stacked % 2]; }
    std::optional<size_t> StackedAt(QPoint point) const;
    // Moves a marker to the top of the stack; returns its new place there.
    size_t Raise(size_t place);
    QPixmap PictureOf(const TLine& line);
    void Repaint(const QRect& rect);

    QWidget* Surface;
    std::vector<TEntry> Entries;
    std::unordered_map<int, size_t> Slots;                 // line number → entry
    std::vector<unsigned> Stack;                           // entry × 2 + side, bottom first
    std::map<std::pair<qint64, qreal>, QPixmap> Pictures;  // by picture and device pixel ratio
    QMenu* Menu = nullptr;
    int MenuLine = 0;
    std::function<void(int)> OnEdit;
    std::function<void(int)> OnHide;
    std::optional<size_t> Dragged;  // the dragged marker's place in the stack
    QPoint DragStart;
    QPoint PlaceBefore;
};
