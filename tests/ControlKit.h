#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's control found by its object name, as an automation tool or a screen reader reaches it: tests drive
// the controls a window keeps private without the window handing them out. A missing control stops the test
// run at once, naming it, rather than failing later on a null pointer.
template <typename T> T& Control(const QObject& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        qFatal("%s has no control %s", qPrintable(window.objectName()), qPrintable(name));
    return *control;
}
