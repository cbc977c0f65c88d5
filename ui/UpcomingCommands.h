#pragma once

#include "DateFields.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QWidget;
class TChartModel;
class TUpcomingWindow;

// The main window's «Ближайшие точки»: its item in «Информация», its window made on first use, the days and the
// start-up choice kept in the window-place store, and a chosen day handed on as the chart's current date.
class TUpcomingCommands : public QObject {
    Q_OBJECT
public:
    // The model is only read; the window belongs to parent's window.
    TUpcomingCommands(const TChartModel& model, QWidget* window, const QString& storePath);
    ~TUpcomingCommands() override;

    // Adds the item at the end of the menu.
    void CreateItem(QMenu* info);
    QAction* MenuItem() const { return Item; }
    // Shows the window, made on first use with what the store keeps.
    void Show();
    // The window once made; nothing before.
    TUpcomingWindow* Window() const { return Upcoming; }
    // Shows the window when the store says it opens at start-up.
    void StartUp();
    // The persons or lines may have changed: an open window lists anew when they did.
    void ChartChanged();

signals:
    // The user asked for this day, at midnight, as the chart's current date.
    void DayChosen(const TDateDan& day);

private:
    void Make();
    void Store(const QLatin1StringView& key, int value) const;
    QString ChartKey() const;

    const TChartModel& Model;
    QWidget* Owner;
    QString StorePath;
    QAction* Item = nullptr;
    TUpcomingWindow* Upcoming = nullptr;
    QString ListedFor;  // the persons and lines the window's list was made for
};
