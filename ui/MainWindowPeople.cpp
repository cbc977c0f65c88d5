// The main window's side of the person book: its place in the "Ввод" menu and the menu's command.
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
    }
    PersonBook().Start(option);
}

void TMainWindow::mnPersonBookClick()
{
    PersonBook().Run();
}
