#pragma once

#include "Coincidences.h"
#include "InfoPoints.h"
#include "KritPointFilter.h"
#include "KritPointRows.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSize>

#include <optional>
#include <vector>

class QFontMetrics;
class TChartModel;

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
