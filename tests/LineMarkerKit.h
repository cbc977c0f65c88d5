#pragma once

#include "MarkerLayer.h"
#include "MarkerLayout.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <vector>

// The marker layer of a window's chart surface, found as an automation tool finds a control: by its name. A missing
// one stops the test run at once.
inline TMarkerLayer& MarkerLayerOf(const QObject& window)
{
    auto* layer = window.findChild<TMarkerLayer*>(QStringLiteral("MarkerLayer"));
    if (!layer)
        qFatal("%s has no marker layer", qPrintable(window.objectName()));
    return *layer;
}

// A line's marker at an edge as it stands now; a line without markers stops the test run, naming it.
inline TShownMarker MarkerOf(const QObject& window, int number, int edge)
{
    const auto marker = MarkerLayerOf(window).Marker(number, edge);
    if (!marker)
        qFatal("%s has no markers of line %d", qPrintable(window.objectName()), number);
    return *marker;
}

inline TShownMarker LeftMarkerOf(const QObject& window, int number)
{
    return MarkerOf(window, number, LeftEdge);
}

inline TShownMarker RightMarkerOf(const QObject& window, int number)
{
    return MarkerOf(window, number, RightEdge);
}

// Every marker of the window, both edges of each line in the lines' order.
inline std::vector<TShownMarker> AllMarkersOf(const QObject& window)
{
    std::vector<TShownMarker> markers;
    for (const int number : MarkerLayerOf(window).Lines())
        for (const int edge : {LeftEdge, RightEdge})
            markers.push_back(MarkerOf(window, number, edge));
    return markers;
}

// The one marker menu as a right click on one of the line's markers opens it.
inline QMenu& MarkerMenuOf(const QObject& window, int number)
{
    if (!MarkerLayerOf(window).Has(number))
        qFatal("%s has no markers of line %d", qPrintable(window.objectName()), number);
    return MarkerLayerOf(window).MenuFor(number);
}

// A mouse event straight to a widget, at a point in its coordinates.
inline void SendMouseTo(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A left-button drag on the chart surface from a point over a marker, through one point, dropped at another.
inline void DragOnSurface(QWidget* surface, QPoint from, QPoint through, QPoint drop)
{
    SendMouseTo(surface, QEvent::MouseButtonPress, from);
    SendMouseTo(surface, QEvent::MouseMove, through);
    SendMouseTo(surface, QEvent::MouseButtonRelease, drop);
}
