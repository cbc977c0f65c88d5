#pragma once

#include "CritPointsListModel.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLineEdit;
class QListView;
class QPaintDevice;
class QPainter;
class QPrinter;
class QToolButton;
class QVBoxLayout;
class TChartModel;
class TIntervalDialog;
class TCritPointsFilterRow;
class TListExportCommand;

// The critical points window: a tool window beside the chart with the list of an interval's
// critical points, its font size and printing. Created once and kept; closing only hides it.
class TCritPointsWindow : public QWidget {
    Q_OBJECT
public:
    // chartFont is the main window's chart font, read whenever it is needed; storePath is the
    // window-place store.
    TCritPointsWindow(TChartModel& model, const QFont& chartFont, TIntervalDialog& interval, const QString& storePath,
        QWidget* parent = nullptr);
    ~TCritPointsWindow() override;

    int ListFontSize = 0;  // points; 0 or below: the platform's default size

    // The interval command: the dialog, then the list. False when the dialog was cancelled.
    bool IntervalCommand();
    // What the command does once the dialog closed with OK: the list font and the list of its dates.
    void ApplyInterval();
    // Builds the list of [S, E), day offsets from the (first shown) birth moment, of every shown person, with the
    // points' notes or without. Asks before a very long list and refuses one that would not fit; a cancelled or refused
    // build keeps the previous list.
    void ShowKritPoints(double S, double E, bool withNotes);
    // The last list built again, as the settings now are (the points' windows, say); nothing before the first.
    void ShowAgain();
    void SetListFontSize(int n);
    // Enter in edFontSize: its text as a decimal integer, or the current size when it is none.
    void edFontSizeEnter();
    // Prints the list as it stands, wrapped to the page, with a header on every page.
    void PrintList(QPrinter& printer);
    // The pages of the list on any device, in its pixels and resolution; newPage starts the next page.
    void PaintList(QPainter& painter, QPaintDevice& device, const std::function<bool()>& newPage) const;
    // Asks for the printer, then prints.
    void sbPrintClick();
    void SpeedButton3Click();

    // The list's lines as they stand, joined by "\n".
    QString ListText() const;
    QFont ListFont() const { return Font; }
    TKritPointListModel* ListModel() const { return Rows; }

    // The row of filters and the coincidence mode above the list, shown with its tool bar button: its settings
    // and its Changed signal, for those who follow the list's filters.
    TCritPointsFilterRow& FilterRow() const { return *Filters; }

    // Shows the print dialog for the printer; true when the user confirmed it. The main window may
    // put in its own dialog.
    std::function<bool(QPrinter&)> AskPrinter;

    // The list as shown, with the user's edits, to a text, CSV or iCalendar file; its tool bar button runs it.
    TListExportCommand& ListExport() const { return *Export; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePanel();
    void CreateExportButton();
    void CreateList();
    void CreateFilters(QVBoxLayout* column);
    // The list as the filters want it, and the count they show.
    void ApplyFilters();
    void FormCreate();
    // Refuses a list of more rows than the window can hold, asks before a long one; true to go on.
    bool AgreedToBuild(const TKritPointCount& count, bool withNotes);
    void SetListFont(const QFont& font);
    void UpdateRowSize();
    bool DefaultAskPrinter(QPrinter& printer);
    // Whose list the printed header names: the person, or every shown person.
    QString ListTitleNames() const;
    std::vector<QString> PrintLines(const QFont& font, QPaintDevice& device, int width) const;

    QFrame* Panel1 = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLineEdit* edFontSize = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* sbExport = nullptr;
    QToolButton* sbFilters = nullptr;
    QListView* Memo1 = nullptr;
    TCritPointsFilterRow* Filters = nullptr;
    std::unique_ptr<TListExportCommand> Export;

    TChartModel& Chart;
    const QFont& ChartFont;
    TIntervalDialog& Interval;
    QString StorePath;
    TKritPointListModel* Rows = nullptr;
    QFont Font;             // the list font, also the printer font
    bool Building = false;  // the progress dialog lets events in: no second build meanwhile
    struct TBuilt {
        double S = 0;
        double E = 0;
        bool WithNotes = false;
    };
    std::optional<TBuilt> LastBuilt;  // what the list shown was built from
};
