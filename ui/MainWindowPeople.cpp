// The main window's side of the person book: its place in the "Ввод" menu and the menu's command.
#include "ComparisonCommands.h"
#include "MainWindow.h"
#include "PersonBookCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TPersonBookCommands& TMainWindow::PersonBook()
{
    if (!PersonBookCmds)
        PersonBookCmds = std::make_unique<TPersonBookCommands>(TPersonBookSource{this, Chart.WorkDir, &Chart.View,
            [this]() -> TInitialDataDialog& { return StartDanDialog(); },
            [this](const TInitialData& data) { ApplyInitialData(data); }});
    return *PersonBookCmds;
}

void TMainWindow::StartPersonBook(const TPersonOption& option)
{
    if (!PersonBook().ItemsAdded()) {
        QMenu* input = menuBar()->actions().first()->menu();
        // Right after "Начальные данные": the book, the persons opened last, a separator.
        QAction* after = nullptr;
        const QList<QAction*> items = input->actions();
        for (qsizetype i = 0; i + 1 < items.size(); ++i)
            if (items[i]->shortcut() == QKeySequence(Qt::Key_F2))
                after = items[i + 1];
        connect(PersonBook().AddMenuItems(input, after), &QAction::triggered, this, &TMainWindow::mnPersonBookClick);
        Comparison().AddMenuItems(input, after);
    }
    PersonBook().Start(option);
    Comparison().Restore(option.Given);
}

TComparisonCommands& TMainWindow::Comparison()
{
    if (!ComparisonCmds)
        ComparisonCmds = std::make_unique<TComparisonCommands>(
            TComparisonSource{this, &Chart, [this]() -> TPersonBook& { return PersonBook().People(); },
                [this](const TBookEntry& entry) { PersonBook().OpenPerson(entry); },
                [this](const std::vector<TChartPerson>& persons, TCompareLayout layout, TCompareAxis axis) {
                    // The shown person stays as it is but for the pen and the book section the choice gives it.
                    Chart.Person().Pen = persons.front().Pen;
                    Chart.Person().BookNumber = persons.front().BookNumber;
                    ShowComparison({persons.begin() + 1, persons.end()}, layout, axis);
                },
                [this] { ShowOnePerson(); }});
    return *ComparisonCmds;
}

void TMainWindow::mnPersonBookClick()
{
    PersonBook().Run();
}
