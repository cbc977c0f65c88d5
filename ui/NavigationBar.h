#pragma once

#include "ChartState.h"

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QBoxLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class TTimeMoves;

// The current date and the scale as the status bar's last panel shows them: "19.01.2027 · 50 т/д".
QString DateAndScaleText(const TChartView& view);

// By age with several persons: the first person's age instead of the date, "день 15 062 · 50 т/д".
QString AgeAndScaleText(const TChartView& view, const TChartPerson& first);

// The main window's navigation: a panel at the status bar's right end that always names the current date and
// the scale, and a tool bar ("Панель навигации", hidden at first, its choice kept in the store) whose buttons
// make the moves of the chart's keys.
class TNavigationBar : public QObject {
    Q_OBJECT
public:
    // The view is only read; the buttons move through the given moves. storePath is the window-place store.
    TNavigationBar(const TChartView& view, TTimeMoves& moves, QMainWindow* window, const QString& storePath);

    // Adds the date panel at the end of the status bar's row.
    void CreatePanel(QBoxLayout* statusBar);
    // Adds the item at the end of the menu and shows the bar when the last run left it shown.
    void CreateItem(QMenu* edit);
    QAction* MenuItem() const { return Item; }
    // Shows or hides the bar and writes the choice to the store.
    void SetShown(bool shown);
    bool IsShown() const;
    // The persons the chart shows, so that by age with several of them the panel names the first one's age.
    void FollowPersons(const std::vector<TChartPerson>& persons) { Persons = &persons; }
    // The chart shows another date or scale: the panel follows.
    void ChartChanged();

signals:
    // The bar came or went: the chart has another height, once the window has laid itself out.
    void ChartRoomChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBar();

    const TChartView& View;
    const std::vector<TChartPerson>* Persons = nullptr;
    TTimeMoves& Moves;
    QMainWindow* Window;
    QObject* Surface;  // the chart's part of the window
    QString StorePath;
    QAction* Item = nullptr;
    QToolBar* Bar = nullptr;
    QLabel* Panel = nullptr;
    bool RoomPending = false;  // the bar was shown or hidden and the window has not yet resized the chart
};
