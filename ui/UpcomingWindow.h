#pragma once

#include "DateFields.h"
#include "Upcoming.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TChartModel;

// «Ближайшие точки»: the points of the shown persons in the next days from now, under a row per day, today's
// highlighted; a double click on a day or an entry asks to make that day the current date.
class TUpcomingWindow : public QWidget {
    Q_OBJECT
public:
    // The model is only read.
    TUpcomingWindow(const TChartModel& model, QWidget* parent);

    int Days() const;
    void SetDays(int days);
    bool ShownAtStart() const;
    void SetShownAtStart(bool on);
    // Lists the days anew from the clock's present moment.
    void Rebuild();
    // The day a row stands for, at midnight: a day's row or one of its entries.
    TDateDan DayOf(const QTreeWidgetItem* item) const;

    // The present moment; tests put in their own.
    std::function<TDateDan()> Clock;

signals:
    void DayChosen(const TDateDan& day);
    void DaysChanged(int days);
    void ShownAtStartChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddDay(const TUpcomingDay& day);

    const TChartModel& Model;
    QSpinBox* spDays = nullptr;
    QCheckBox* cbShowAtStart = nullptr;
    QTreeWidget* tvUpcoming = nullptr;
    std::vector<TDateDan> ListedDays;  // by the top-level row's place
};
