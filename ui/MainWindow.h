#pragma once

#include "ChartModel.h"
#include "ChartMove.h"
#include "DateLabelLayer.h"
#include "KritPointFilterStore.h"
#include "PersonBook.h"
#include "Registry.h"

#include <QDateTime>
#include <QFont>
#include <QMainWindow>
#include <QRect>

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QFrame;
class TMainWindow;
class TInitialDataDialog;
class TDateLabelsDialog;
struct TDateLabelSettings;
class TNoteEditor;
class TLineEditor;
class TPlanetsDialog;
class TIntervalDialog;
class TCritPointsWindow;
class TAboutBox;
class QPrinter;
class TChartPrintCommand;
struct TChartPrintScene;
class TLineCommands;
class TPersonBookCommands;
class TComparisonCommands;
class TValuesSide;
class TLanguageCommands;
class TCoincidenceMarks;
class TPointWindowsCommand;
class TTimeMoves;
class TNavigationBar;
class TUpcomingCommands;
class TChartExportCommand;

// The window's client area, on which the chart is painted and the mouse is tracked.
class TChartSurface : public QWidget {
    Q_OBJECT
public:
    explicit TChartSurface(TMainWindow* form);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The hint of the marker, label or band under the pointer goes to the status bar, as a control's hint
    // does; an empty hint takes it away.
    void ShowLabelHint(const QString& hint);
    // The hint of what lies under a point: a marker above a label above a band.
    QString HintAt(QPoint at) const;

    TMainWindow* Form;
    QString LabelHint;  // the hint last shown for a label; empty when none
};

// The main window: owns the chart's state, its menus, the status bar and the chart surface.
class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // workDir holds kelvora.ini; storePath is the window-place store.
    TMainWindow(const QString& workDir, const QString& storePath, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // The chart's state, for reading; every change goes through a command or a record-taking method.
    const TChartModel& Model() const { return Chart; }
    const QFont& ChartFont() const { return Font; }
    // The event date labels as the chart shows them.
    const TDateLabelLayer& DateLabels() const { return Labels; }

    void RefreshChart();
    // Width of "25." in the chart font on the window's surface: the room a day number needs.
    int StepTextWidth() const;
    void FormPaint(QPainter& canvas);

    // The commands; the dialog-free parts can be driven directly.
    void DateEnterClick();
    void ApplyInitialData(const TInitialData& data);
    void MashtabClick();
    void ApplyMashtabText(const QString& text);
    void mnSetFontClick();
    void mnDataOnMonitorClick();
    void mnSetInfoPointClick();
    // Makes the critical points window on first use, then shows it and brings it to the front.
    void mnListKritPointClick();
    void mnHelpClick(int context);
    void mnAboutClick();

    // The line commands, handed to their command object; the menus and the markers run them there.
    TLineCommands& Lines() const { return *LineCmds; }
    // Printing, handed to its command object.
    void PrintClick();
    void PrintChart(QPrinter& printer);
    TChartPrintCommand& ChartPrint();
    // Saves the settings; false (after telling the user) when the file cannot be written.
    bool SaveSettings();
    void mnSaveParamClick();
    // Asks about unsaved changes; true when the window may close.
    bool FormCloseQuery();
    // Writes the window places to the store.
    void FormClose();
    // The event date label settings as the dialog holds them.
    void ApplyDateLabelSettings(const TDateLabelSettings& settings);
    void ApplyChartFont(const QFont& font);

    // Moving through time: the chart's keys, wheel and middle-button drag, and the present moment's mark.
    TTimeMoves& TimeMoves() const { return *Time; }
    void mnTekMomentClick(bool on);

    // The dialogs, each made on first use and then kept, so its fields hold their texts between uses.
    TInitialDataDialog& StartDanDialog();
    TDateLabelsDialog& DataViewDialog();
    TNoteEditor& SaveInfoPointDialog();
    TLineEditor& AddLineDialog();
    TPlanetsDialog& SetPaintPlanetDialog();
    TIntervalDialog& ViewKritPointDialog();
    TAboutBox& AboutDialog();
    TCritPointsWindow* CritPointsWindow() const { return KritPointWindow; }  // the list window, once made

    // The values side: "Значения линий" (Ctrl+F4); the menu's command.
    TValuesSide& ValuesSide() const { return *Values; }
    TUpcomingCommands& UpcomingItem() const { return *Upcoming; }
    void mnValuesClick(bool shown);
    // «Окна точек…», handed to its command object.
    TPointWindowsCommand& PointWindows() const { return *PointWindowsCmd; }

    // The person book, handed to its command object. StartPersonBook puts its items into the "Ввод" menu and opens
    // the person the command line names, or the last one opened when the book says so.
    void StartPersonBook(const TPersonOption& option);
    void mnPersonBookClick();
    TPersonBookCommands& PersonBook();
    // Several persons of the book on one chart, handed to its command object; its items follow the book's.
    TComparisonCommands& Comparison();
    // The chart export, handed to its command object; the menu item runs mnExportChartClick.
    void mnExportChartClick();
    TChartExportCommand& ChartExport();
    // The chart's part of the window, for which the chart's geometry is reckoned.
    QSize ChartWindowSize() const;

    // The window's place as the store gives it, outer frame included.
    QRect OuterPlace() const { return PlacedOuter; }

    // Several persons at once: the shown person with the others given (as many as fit), laid out and on the axis
    // given; ShowOnePerson returns to the shown person alone.
    void ShowComparison(const std::vector<TChartPerson>& others, TCompareLayout layout, TCompareAxis axis);
    void ShowOnePerson();

    // Coincidences of critical points marked on the chart ("Отмечать совпадения"); the menu's command.
    TCoincidenceMarks& CoincidenceMarks() const { return *Coincidences; }
    void mnCoincidencesClick(bool on);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void CloseClick();

private:
    // The surface drags the labels it shows and tells the window of the pointer.
    friend class TChartSurface;

    TChartModel Chart;
    QFont Font;
    TDateLabelLayer Labels;
    // The controls, each with its name as object name, so that tests find them as an automation tool does.
    QMenu* PopupMenu1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* PanelDate = nullptr;
    QLabel* PanelTime = nullptr;
    QLabel* PanelContext = nullptr;
    QLabel* PanelPersons = nullptr;  // by age, each compared person's date under the pointer
    TChartSurface* ChartSurface = nullptr;

    // The model brought up to the window's size: the geometry from the outer width and the client height,
    // and the phases that follow from it.
    void FitChartToWindow();
    // The pointer over the chart: the date panels, the pressed line's name, cleared at the release.
    void FormMouseMove(int X, int Y);
    void FormMouseDown(int X, int Y);
    void FormMouseUp();
    void RebuildDateLabels();
    void FormActivate();

    void FormCreate(const QString& storePath);
    // The chart fitted to the window, with what goes with it on a printed page.
    TChartPrintScene PrintScene();
    std::unique_ptr<TChartPrintCommand> ChartPrintCmd;
    void CreateMenus();
    // The topic of an open menu's highlighted item.
    int MenuHelpContext(const QMenu* menu) const;
    void MenuHelp(QMenu* menu);
    void CreateStatusBar();
    void PlaceFromStore(Registry& store);
    void SetOuterGeometry(const QRect& outer);
    void SetPanelWidths();
    TCoincidenceMarks* Coincidences = nullptr;
    TPointWindowsCommand* PointWindowsCmd = nullptr;
    // «Окна точек…» at the end of the edit menu; a change shows on the chart and in the open list.
    void CreatePointWindowsItem();
    TValuesSide* Values = nullptr;
    void ConnectValuesSide();

    QString StorePath;
    TCritPointsWindow* KritPointWindow = nullptr;  // the critical points window, once made
    // The initial data dialog shows the dates of this moment, however late it is first opened.
    QDateTime StartMoment;
    TInitialDataDialog* StartDanDlg = nullptr;
    TDateLabelsDialog* DataView = nullptr;
    TNoteEditor* SaveInfoPoint = nullptr;
    TLineEditor* AddLine = nullptr;
    TPlanetsDialog* SetPaintPlanet = nullptr;
    TIntervalDialog* ViewKritPoint = nullptr;
    TAboutBox* AboutBox = nullptr;
    std::unique_ptr<TChartExportCommand> ChartExportCmd;
    bool ShowKritPointAtStart = false;
    std::unique_ptr<TPersonBookCommands> PersonBookCmds;
    std::unique_ptr<TComparisonCommands> ComparisonCmds;
    // Destroyed before the chart surface, whose child its marker layer is.
    std::unique_ptr<TLineCommands> LineCmds;
    QRect PlacedOuter;
    bool OuterApplied = false;

    // The present moment's item and the moves through time.
    void CreateTimeItems();
    void ShowPointerDate();
    // By age, each compared person's date under the pointer beside the date panels; the chart refreshed.
    void ShowPersonsPanel(bool shown);
    TTimeMoves* Time = nullptr;
    TNavigationBar* Navigation = nullptr;
    TLanguageCommands* Language = nullptr;
    TUpcomingCommands* Upcoming = nullptr;
};
