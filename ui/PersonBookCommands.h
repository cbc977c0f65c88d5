#pragma once

#include "ChartModel.h"
#include "PersonBook.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class TInitialDataDialog;
class TPersonBookWindow;

// What the person book's commands take from the window they belong to.
struct TPersonBookSource {
    QWidget* Window = nullptr;  // the parent of the book's window and the context of its menu items
    QString WorkDir;            // holds persons.ini
    const TChartView* View = nullptr;
    std::function<TInitialDataDialog&()> InitialData;
    // The person shown on the chart, as the initial data dialog's OK would take it.
    std::function<void(const TInitialData&)> Apply;
};

// The main window's person book: the book itself, its window, opening a person and the persons opened last.
class TPersonBookCommands {
    Q_DECLARE_TR_FUNCTIONS(TPersonBookCommands)

public:
    explicit TPersonBookCommands(TPersonBookSource source);
    ~TPersonBookCommands();
    TPersonBookCommands(const TPersonBookCommands&) = delete;
    TPersonBookCommands& operator=(const TPersonBookCommands&) = delete;

    // "Картотека" and the recent persons right after the given item of the menu; the book item is handed back for
    // the window to connect to its command.
    QAction* AddMenuItems(QMenu* input, QAction* after);
    bool ItemsAdded() const { return BookItem != nullptr; }
    // Opens the person the command line names, or the last one opened when the book says so.
    void Start(const TPersonOption& option);
    // The book's window on the person shown last; the person chosen there is opened.
    void Run();
    // The person as the initial data dialog's OK would take it, the current date and position kept; the dialog
    // shows the person next time.
    void OpenPerson(const TBookEntry& entry);
    // After the initial data dialog's OK: the person into the book when its check box asks for that.
    void StoreEnteredPerson();
    void RebuildRecentMenu();
    // With the dialog's store box checked, its OK asks the book whether the name will do.
    void Connect(TInitialDataDialog& dialog);
    TPersonBook& People();
    TPersonBookWindow& Dialog();
    QAction* MenuItem() const { return BookItem; }
    const QList<QAction*>& RecentItems() const { return Recent; }

private:
    TPersonBookSource Source;
    std::unique_ptr<TPersonBook> Book;
    TPersonBookWindow* BookWindow = nullptr;  // owned by the window, once made
    QAction* BookItem = nullptr;
    QAction* RecentSeparator = nullptr;
    QList<QAction*> Recent;
};
