#pragma once

#include "Coincidences.h"
#include "InfoPoints.h"
#include "KritPointFilter.h"
#include "KritPointRows.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QFontMetrics;
class QFrame;
class QLineEdit;
class QListView;
class QPaintDevice;
class QPainter;
class QPrinter;
class QToolButton;
class TChartModel;
class TInfoPoints;
class TIntervalDialog;
class TCritPointsFilterRow;

// The list's rows as a view sees them; a row the user edited keeps its new text.
class TKritPointListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the list; with notes, each entry's note lines are looked up once per key.
    void SetEntries(TKritPointList entries, const TInfoPoints* notes);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString LineAt(int row) const;
    qsizetype EntryCount() const { return static_cast<qsizetype>(List.List().size()); }
    // An upper bound of the width of every row in these metrics, found without making every row.
    int WidestLine(const QFontMetrics& metrics) const;
    // The size every row takes in the view.
    void SetRowSize(const QSize& size);

    // What the rows show of the built list: the entries the filter keeps, or their coincidences. A user's edit
    // of a list row stays with its entry while the filter changes (hidden while the entry is left out); edits
    // of coincidence rows last until the coincidences are found anew. The chart tells which lines are visible.
    void SetView(
        const TKritPointFilter& filter, bool coincidences, const TCoincidenceRule& rule, const TChartModel* chart);
    bool ShowsCoincidences() const { return Coincident; }
    qsizetype CoincidenceCount() const { return static_cast<qsizetype>(Clusters.Coincidences().size()); }
    // What the exports read of a shown row: where it stands in the list, whether the user edited it, and
    // the entries the places point into. A coincidence's own line is a heading of no entry.
    TKritPointRows::TRowPlace PlaceAt(int row) const;
    bool IsCoincidenceHeader(int row) const;
    bool IsEdited(int row) const;
    const TKritPointList& Entries() const { return List.List(); }

private:
    // The list's rows after the filter changed, the built entries and the user's edits kept.
    void ApplyView();
    // Per label of the built list, whether the filter keeps its entries as the chart stands now.
    std::vector<char> KeptLabelsNow(const TKritPointFilter& filter) const;
    // An edited list row's entry in the built list and its row within the entry.
    std::pair<qint64, qint64> EditKey(qint64 row) const;
    qint64 ShownRows() const;

    TKritPointRows List;
    QHash<int, QString> Edited;  // coincidence rows by row; list rows by EditKey, in EditedEntries
    QHash<std::pair<qint64, qint64>, QString> EditedEntries;
    TKritPointList Full;            // the built list while the filter leaves entries out
    std::vector<size_t> FullIndex;  // per shown entry its index in Full, while narrowed
    bool Narrowed = false;
    std::optional<TInfoPoints> NotesSeen;  // the notes as the list was built, sharing their lines
    std::vector<char> KeptNow;             // per label of the built list, whether the rows show its entries
    bool ClustersFound = false;
    TKritPointFilter Filter;
    TCoincidenceRule Rule;
    bool Coincident = false;
    TCoincidenceRows Clusters;
    const TChartModel* Chart = nullptr;
    QSize RowSize;
    int Rows = 0;
};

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

    QFrame* Panel1 = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLineEdit* edFontSize = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QListView* Memo1 = nullptr;

    int ListFontSize = 0;  // points; 0 or below: the platform's default size

    // The interval command: the dialog, then the list. False when the dialog was cancelled.
    bool IntervalCommand();
    // What the command does once the dialog closed with OK: the list font and the list of its dates.
    void ApplyInterval();
    // Builds the list of [S, E), day offsets from the birth moment, with the points' notes or without.
    // Asks before a very long list and refuses one that would not fit; a cancelled or refused build keeps
    // the previous list.
    void ShowKritPoints(double S, double E, bool withNotes);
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

    // The row of filters and the coincidence mode above the list, shown with its tool bar button.
    TCritPointsFilterRow* Filters = nullptr;
    QToolButton* sbFilters = nullptr;

    // Shows the print dialog for the printer; true when the user confirmed it. The main window may
    // put in its own dialog.
    std::function<bool(QPrinter&)> AskPrinter;

    // The export (CritPointsWindowExport.cpp): the list as shown, with the user's edits, to a text, CSV or
    // iCalendar file by the file's extension. AskExportFile is the file dialog (empty: cancelled); tests
    // put in their own. ExportListTo writes and tells the user of a failure; true when written.
    QToolButton* sbExport = nullptr;
    void sbExportClick();
    bool ExportListTo(const QString& path);
    std::function<QString()> AskExportFile;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePanel();
    void CreateExportButton();
    QString DefaultAskExportFile();
    void CreateList();
    void CreateFilters(class QVBoxLayout* column);
    // The list as the filters want it, and the count they show.
    void ApplyFilters();
    void FormCreate();
    // Refuses a list of more rows than the window can hold, asks before a long one; true to go on.
    bool AgreedToBuild(const TKritPointCount& count, bool withNotes);
    void SetListFont(const QFont& font);
    void UpdateRowSize();
    bool DefaultAskPrinter(QPrinter& printer);
    std::vector<QString> PrintLines(const QFont& font, QPaintDevice& device, int width) const;

    TChartModel& Chart;
    const QFont& ChartFont;
    TIntervalDialog& Interval;
    QString StorePath;
    TKritPointListModel* Rows = nullptr;
    QFont Font;             // the list font, also the printer font
    bool Building = false;  // the progress dialog lets events in: no second build meanwhile
};
