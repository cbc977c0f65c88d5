#pragma once

#include "ChartModel.h"
#include "ChartPaint.h"
#include "Coincidences.h"
#include "KritPointFilterStore.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class Registry;
class TCritPointsFilterRow;

// The coincidences of critical points marked on the chart ("Отмечать совпадения", off by default): the menu
// item, its stored choice, and the bands in view, which follow the list window's filters and rule.
class TCoincidenceMarks : public QObject {
    Q_OBJECT
public:
    // storePath is the window-place store that keeps the choice; the model is only read.
    TCoincidenceMarks(const TChartModel& model, const QString& storePath, QObject* parent);

    // Adds the item at the end of the menu.
    void CreateItem(QMenu* edit);
    // The menu's item, for placing other items beside it and for triggering it as a user would.
    QAction* MenuItem() const { return Item; }
    bool IsOn() const;
    // Turns the marks on or off, writes the choice to the store and computes the bands.
    void SetOn(bool on);
    // The choice of the last run, without writing it back.
    void ReadFromStore(const Registry& store);
    // From now on the bands take this row's filters and rule, and follow its changes.
    void FollowFilters(TCritPointsFilterRow* row);
    // The list window's filters and rule, or the stored ones while there is no such window.
    TListFilterSettings Settings() const;
    // Computes the bands anew for the model as it is now; none while the item is off.
    void Update();
    const std::vector<TChartCoincidence>& Bands() const { return InView; }
    // The hint of the band under a point of the chart surface; empty when none.
    QString HintAt(const QPoint& at) const;

signals:
    // The bands changed: the chart needs a repaint.
    void Changed();

private:
    const TChartModel& Model;
    QString StorePath;
    QAction* Item = nullptr;
    QPointer<TCritPointsFilterRow> Filters;
    TListFilterSettings StoredSettings;  // read from the store when the bands are turned on
    std::vector<TChartCoincidence> InView;
    TChartCoincidenceSpan Span;  // the points around the view, kept while the chart moves
};
