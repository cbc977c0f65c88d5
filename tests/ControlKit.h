#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QString>
#include <QStringList>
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

// The texts of one column of a list or table view, row by row, as the view shows them.
inline QStringList ColumnTexts(const QAbstractItemView& view, int column = 0)
{
    QStringList texts;
    const QAbstractItemModel* model = view.model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The text in a column of the view's current row.
inline QString CurrentText(const QAbstractItemView& view, int column)
{
    return view.currentIndex().siblingAtColumn(column).data().toString();
}
