#pragma once

#include "ChartModel.h"
#include "PersonBook.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TComparisonDialog;

// What the comparison's commands take from the window they belong to.
struct TComparisonSource {
    QWidget* Window = nullptr;  // the parent of the dialog and the context of the menu items
    const TChartModel* Model = nullptr;
    std::function<TPersonBook&()> People;
    // Opens a person of the book as the shown one, as the book's own "Открыть" does.
    std::function<void(const TBookEntry&)> Open;
    // The chart with the persons given (the shown one first: its pen and section only) in a layout and on an axis.
    std::function<void(const std::vector<TChartPerson>&, TCompareLayout, TCompareAxis)> Show;
    std::function<void()> ShowOne;
};

// The main window's comparison: «Сравнение…» and «Один человек», the dialog, and the choice kept in the book.
class TComparisonCommands {
    Q_DECLARE_TR_FUNCTIONS(TComparisonCommands)

public:
    explicit TComparisonCommands(TComparisonSource source);
    TComparisonCommands(const TComparisonCommands&) = delete;
    TComparisonCommands& operator=(const TComparisonCommands&) = delete;

    // Both items, then a separator, before the given item of the menu.
    void AddMenuItems(QMenu* input, QAction* before);
    // At start-up: the comparison the book keeps, around its first person unless the command line named one.
    void Restore(bool personNamed);
    // The dialog on the shown person and the kept choice; "Показать" shows the choice and keeps it.
    void Run();
    // The choice on the chart and in the book; persons gone from the book meanwhile are left out.
    void ShowChoice(const TBookComparison& choice);
    // Back to the shown person alone; the book keeps no comparison.
    void ShowOnePerson();

    TComparisonDialog& Dialog();
    QAction* CompareItem() const { return Compare; }
    QAction* OneItem() const { return One; }

private:
    // The chart's persons for a choice, the shown one first; only the shown one when nobody else is left.
    std::vector<TChartPerson> ChartPersons(const TBookComparison& choice) const;
    void Apply(const TBookComparison& choice);
    void UpdateItems();

    TComparisonSource Source;
    TComparisonDialog* Window = nullptr;  // owned by the window, once made
    QAction* Compare = nullptr;
    QAction* One = nullptr;
};
