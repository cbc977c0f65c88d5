#pragma once

#include "MainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <memory>
#include <utility>
#include <vector>

// The delivered data copied into dir, with each (from, to) replacement made in its kelvora.ini.
inline void CopyDeliveredData(const QString& dir, const std::vector<std::pair<QByteArray, QByteArray>>& iniEdits)
{
    const QDir data(QStringLiteral(KELVORA_DATA));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), QDir(dir).filePath(name));
    QFile ini(QDir(dir).filePath(QStringLiteral("kelvora.ini")));
    ini.open(QIODevice::ReadOnly);
    QByteArray text = ini.readAll();
    ini.close();
    for (const auto& [from, to] : iniEdits)
        text.replace(from, to);
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(text);
}

// The chart surface of the window, found by its object name as the window keeps it to itself.
inline QWidget* ChartSurfaceOf(const TMainWindow& form)
{
    return form.findChild<QWidget*>(QStringLiteral("ChartSurface"));
}

// The main window on dir, shown with a chart 1920 pixels wide.
inline std::unique_ptr<TMainWindow> ShowWideChart(const QString& dir)
{
    const QString store = QDir(dir).filePath(QStringLiteral("store"));
    QFile place(store);
    place.open(QIODevice::WriteOnly);
    place.write("FormLeft=0\nFormTop=0\nFormWidth=2087\nFormHeight=1000\nKritPointShow=0\n");
    place.close();
    auto form = std::make_unique<TMainWindow>(dir, store);
    form->show();
    QApplication::processEvents();
    // The store's place is refused beyond twice the screen; size the window directly for a 1920-pixel chart.
    form->resize(2087 - (form->frameGeometry().width() - form->width()), 1000);
    QApplication::processEvents();
    return form;
}
