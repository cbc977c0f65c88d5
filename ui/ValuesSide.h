#pragma once

#include "ChartModel.h"
#include "LineValues.h"

#include <QObject>
#include <QTimer>
#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class Registry;
class TValuesPanel;

// The values side of the main window: "Значения линий" (Ctrl+F4) shows or hides the panel of the lines' values
// at the moment under the pointer, or at the current date while the pointer is off the chart; the panel is made
// on first use and its place kept in the store.
class TValuesSide : public QObject {
    Q_OBJECT
public:
    // The panel docks at the window's right; the chart surface's width follows it. The model is only read.
    TValuesSide(const TChartModel& model, QMainWindow* window, QWidget* chartSurface);

    void CreateItem(QMenu* info);
    QAction* MenuItem() const { return Item; }
    void SetShown(bool shown);
    bool IsShown() const;
    // The panel once made, for reading what it shows and handling it as a user would; nothing before.
    TValuesPanel* Panel() const { return Side; }
    // The width the shown panel takes from the chart; 0 while it is hidden.
    int PanelWidth() const;
    // The pointer over the chart (the moment under it, if any), off it, or the chart changed: the panel follows
    // at the next pass of the loop.
    void PointerAt(const std::optional<TDateDan>& date);
    void PointerLeft();
    void ChartChanged();
    // Computes the table when its moment or the chart changed.
    void Update();
    // Shows the panel when the last run left it shown, at the width it had.
    void FromStore(const QString& storePath);
    void ToStore(Registry& store) const;

signals:
    // The panel came or went: the chart has another width.
    void ChartRoomChanged();
    // The chart surface changed its size, with the panel's or with the window's.
    void SurfaceResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakePanel();
    // The shown panel's width, to come back at when it is shown again.
    void KeepWidth();

    const TChartModel& Model;
    QMainWindow* Window;
    QWidget* Surface;
    QAction* Item = nullptr;
    TValuesPanel* Side = nullptr;
    // Moves of the pointer between two passes of the event loop come to one table.
    QTimer Pending;
    std::optional<double> PointerJD;  // nothing while the pointer is off the chart
    std::optional<double> ShownJD;    // the moment the panel shows; nothing when it must be computed anew
    // Each line's next point kept from one moment to the next: one maker per shown person.
    std::vector<TLineValuesMaker> Makers;
    int Width;
    bool WidthChosen = false;  // Width is the stored one or the user's, not the default
};
