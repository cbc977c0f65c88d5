#pragma once

#include "HelpTopics.h"
#include "LineValues.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDockWidget>
#include <QTableView>

#include <span>
#include <utility>
#include <vector>

class QLabel;

// The rows of the values table for a view: one per visible line, in the line's colour.
class TValuesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The same set of lines only changes the texts; another set is laid out anew.
    void SetTable(const TValuesTable& table);
    // Several persons' tables, each after a row with the person's name and moment.
    void SetPersons(const std::vector<TPersonValues>& persons);
    // The cells whose text the last change of one person's table changed, when topLeft and bottomRight are the range
    // it was told as; nothing for any other range.
    std::span<const QModelIndex> ChangedCells(const QModelIndex& topLeft, const QModelIndex& bottomRight) const;
    // Whether the row heads a person's rows.
    bool IsPersonRow(int row) const;
    // The table's background, which a line's colour is made readable on.
    void SetBackground(const QColor& background);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A row of the persons' tables: its person and its line's row there, -1 for the person's own row.
    struct TPlace {
        int Person = 0;
        int Row = -1;
    };
    const TLineValue* LineRow(int row) const;

    TValuesTable Values;
    std::vector<TPersonValues> Persons;  // empty while one person is shown
    std::vector<TPlace> Places;
    QColor Background = Qt::white;
    std::vector<QModelIndex> Changed;
    std::pair<QModelIndex, QModelIndex> ChangedRange;
};

// The table of values, which draws again only the cells of a change whose text changed.
class TValuesView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    void dataChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = QList<int>()) override;
};

// "Значения": the panel at the chart's right edge with the moment, the days lived and the values table.
class TValuesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit TValuesPanel(QWidget* parent);

    void Show(const TValuesTable& table);
    // The tables of several persons, grouped by person; the moment and days lived above are the first person's.
    void ShowPersons(const std::vector<TPersonValues>& persons);
    // Another person or other lines give texts of other widths: the next table fits the columns again.
    void Remeasure() { Measured = false; }

    TValuesModel Rows;

signals:
    // The user closed the panel with its own button.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lbMoment = nullptr;
    QLabel* lbDays = nullptr;
    QTableView* Table = nullptr;
    // Every column but the name's as wide as its cells, and its heading when there is room; the name's takes the rest.
    void FitColumns();
    bool Measured = false;  // the columns were fitted to their texts
};
