#pragma once

#include "HelpTopics.h"
#include "LineValues.h"

#include <QAbstractTableModel>
#include <QDockWidget>

class QLabel;
class QTableView;

// The rows of the values table for a view: one per visible line, in the line's colour.
class TValuesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The same set of lines only changes the texts; another set is laid out anew.
    void SetTable(const TValuesTable& table);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TValuesTable Values;
};

// "Значения": the panel at the chart's right edge with the moment, the days lived and the values table.
class TValuesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit TValuesPanel(QWidget* parent);

    void Show(const TValuesTable& table);

    TValuesModel Rows;

signals:
    // The user closed the panel with its own button.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lbMoment = nullptr;
    QLabel* lbDays = nullptr;
    QTableView* Table = nullptr;
    // Every column but the name's as wide as its cells, and its heading when there is room; the name's takes the rest.
    void FitColumns();
    bool Measured = false;  // the columns were fitted to their texts
};
