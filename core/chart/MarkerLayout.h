#pragma once

#include "ChartState.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// One visible line at one chart edge, as the marker layout sees it.
struct TMarkerInput {
    int Y = 0;      // the wave's y at that edge
    QSize Picture;  // the size of the line's marker picture
    int Index = 0;  // the line's index in the list of lines
};

// Where one line's marker goes: the anchor PlaceMarker takes.
struct TMarkerPlace {
    int Index = 0;
    int X = 0;
    int Y = 0;
};

enum TMarkerEdge { LeftEdge = 1, RightEdge = 2 };

// The sort key of one layout entry: y filled with zeros to four digits (cut after five), "=", the index.
QString MarkerKey(int y, int index);

// Places the markers of the given lines at one edge: ordered by y, pushed apart where they would
// overlap, and lined up side by side on the lower limit where they would fall below it.
std::vector<TMarkerPlace> LayoutMarkers(const std::vector<TMarkerInput>& lines, int edge, const TChartGeometry& g);

// The top-left corner of a marker of markerSize placed at the anchor; centred on y by the height
// of the left marker's picture. Nothing for an unknown edge.
std::optional<QPoint> PlaceMarker(int x, int y, int edge, QSize markerSize, QSize leftPicture);

// Where a dragged marker or label of this size lands when dropped at a window point.
QPoint DropPlace(QPoint windowPoint, QSize size);
