#pragma once

#include "ChartModel.h"
#include "Registry.h"

#include <QFont>
#include <QMainWindow>
#include <QRect>

class QAction;
class QLabel;
class QMenu;
class QFrame;

// The main window: owns the chart's state, its menus, the status bar and the chart surface.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // workDir holds kelvora.ini; storePath is the window-place store.
    TForm1(const QString& workDir, const QString& storePath, QWidget* parent = nullptr);
    ~TForm1() override;

    TChartModel Model;
    QFont ChartFont;

    // Chart geometry from the window's outer width and its client height.
    void ComputeGeometry();
    void RefreshChart();
    int CountAddObjects() const { return Model.CountAddObjects(); }

    // The per-line menu items, for the add, edit and delete commands.
    QAction* AddLineMenuItems(const TLine& line);

    QMenu* mnParameterLine = nullptr;
    QMenu* mnDeleteLine = nullptr;
    QAction* mnViewMainObject = nullptr;
    QAction* mnViewAddObject = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* PanelDate = nullptr;
    QLabel* PanelTime = nullptr;
    QLabel* PanelContext = nullptr;
    QWidget* ChartSurface = nullptr;

    // The window's place as the store gives it, outer frame included.
    QRect OuterPlace() const { return PlacedOuter; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void CloseClick();

private:
    void FormCreate(const QString& storePath);
    void CreateMenus();
    void CreateStatusBar();
    void PlaceFromStore(Registry& store);
    void SetOuterGeometry(const QRect& outer);
    void SetPanelWidths();

    QRect PlacedOuter;
    bool OuterApplied = false;
};
