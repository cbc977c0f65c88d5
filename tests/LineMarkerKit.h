#pragma once

#include "Markers.h"
#include "ObjectProperty.h"

#include <QMenu>
#include <QObject>
#include <QString>
#include <QtGlobal>

// A part of a line's markers found as an automation tool finds it: by the name every line's markers share and the
// line's tag. A menu replaced by an edit waits for the event loop to go, so the newest part of the line is taken. A
// missing one stops the test run at once, naming it.
template <typename T> T& LineMarkerPart(const QObject& window, const QString& name, int number)
{
    T* found = nullptr;
    for (T* part : window.findChildren<T*>(name))
        if (ObjectTag.Of(part) == number)
            found = part;
    if (!found)
        qFatal("%s has no %s of line %d", qPrintable(window.objectName()), qPrintable(name), number);
    return *found;
}

inline TMarkerWidget& LeftMarkerOf(const QObject& window, int number)
{
    return LineMarkerPart<TMarkerWidget>(window, QStringLiteral("LeftMarker"), number);
}

inline TMarkerWidget& RightMarkerOf(const QObject& window, int number)
{
    return LineMarkerPart<TMarkerWidget>(window, QStringLiteral("RightMarker"), number);
}

inline QMenu& MarkerMenuOf(const QObject& window, int number)
{
    return LineMarkerPart<QMenu>(window, QStringLiteral("MarkerMenu"), number);
}
