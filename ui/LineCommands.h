#pragma once

#include "ChartModel.h"
#include "ChartPicture.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TLineEditor;
class TMarkerLayer;
class TLineMenu;
class TPlanetsDialog;
struct TLineEntry;

// What the line commands take from the window they belong to.
struct TLineCommandsSource {
    QWidget* Window = nullptr;   // the parent of the dialogs made for one use
    QWidget* Surface = nullptr;  // the chart surface the markers stand on
    std::function<TLineEditor&()> Editor;
    std::function<TPlanetsDialog&()> Planets;
    // The chart brought up to date after the lines changed.
    std::function<void()> Refresh;
    // A marker's pop-up menu closed: it took the release of the button that opened it.
    std::function<void()> MenuClosed;
};

// The main window's line commands: adding, editing and deleting a line, which lines are shown, the per-line items of
// "Удалить линию" and "Параметры линии", and the layer of every line's two markers with their one pop-up menu.
class TLineCommands : public QObject {
    Q_OBJECT
public:
    TLineCommands(TChartModel& model, TLineCommandsSource source, QObject* parent);
    ~TLineCommands() override;

    // "Прорисовка базовых планет" and "Прорисовка дополнительных объектов" at the end of the menu.
    void AddVisibilityItems(QMenu* edit);
    // "Добавить линию" and the submenus "Удалить линию" and "Параметры линии" at the end of the menu.
    void AddLineItems(QMenu* edit);
    // The per-line items and the markers of lines the model loaded, in the lines' order.
    void AddLines(const std::vector<const TLine*>& lines);

    // The commands; the dialog-free parts write what the editor handed back.
    void mnAddLineClick();
    void AddLineFromEditor(const TLineEntry& entry);
    void EditLineClick(int number);
    void EditLineFromEditor(int number, const TLineEntry& entry);
    void DeleteLineClick(int number);
    void mnSetVisibleClick();
    void mnViewAddObjectClick();
    // "Сделать невидимой" of a marker's menu.
    void HideLineClick(int number);

    // "Прорисовка дополнительных объектов" is open only while there are such lines.
    void EnableAddObjectsItem();
    // The markers of every line, painted on the surface.
    TMarkerLayer& Markers() const { return *MarkerLayer; }
    // The numbers of the lines that have markers, in increasing order.
    std::vector<int> MarkedLines() const;
    // Places the markers of the visible lines at the left (1) or the right (2) edge.
    void LayoutMarkers(int edge);
    // A marker is shown exactly when its line is.
    void ShowMarkersOfVisibleLines();
    // The markers as the surface shows them now, for a printed page.
    std::vector<TChartMarker> ShownMarkers() const;

private:
    // Creates or reloads a line after a command wrote its section; tells the user when its picture fails.
    bool LoadCommandLine(int number);
    void AddLineMenuItems(const std::vector<const TLine*>& lines);
    void CreateMarkers(const TLine& line);

    TChartModel& Model;
    TLineCommandsSource Source;
    QAction* mnViewMainObject = nullptr;
    QAction* mnViewAddObject = nullptr;
    QMenu* mnDeleteLine = nullptr;
    QMenu* mnParameterLine = nullptr;
    TLineMenu* DeleteItems = nullptr;  // the per-line items of the two submenus, made as they open
    TLineMenu* EditItems = nullptr;
    TMarkerLayer* MarkerLayer = nullptr;  // the surface's child
};
