/*
 * Adds a menu item that fills a modal dialog from the model's point windows and, when it is
 * accepted, hands the edited set back to the model. Cancelling leaves the model untouched, and
 * Changed is emitted only if SetPointWindows returns true.
 */
#include "PointWindowsCommand.h"

#include "ChartModel.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "PointWindowsDialog.h"

#include <QAction>
#include <QMenu>

using namespace Kelvora;

TPointWindowsCommand::TPointWindowsCommand(TChartModel& model, QWidget* window)
    : QObject(window), Model(model), Window(window)
{
}

void TPointWindowsCommand::CreateItem(QMenu* edit)
{
    Item = edit->addAction(tr("Окна то&чек…"));
    Item->setObjectName(QStringLiteral("mnPointWindows"));
    Item->setStatusTip(tr("Окна времени вокруг критических точек на графике и в списке"));
    MarkHelp(Item, Help::PointWindows);
    connect(Item, &QAction::triggered, this, &TPointWindowsCommand::Run);
}

TPointWindowsDialog& TPointWindowsCommand::Dialog()
{
    // The QPointer becomes null if the dialog is destroyed, for instance along with its owner, so
    // a dead dialog is never reused.
    if (!Shown)
        Shown = new TPointWindowsDialog(Window);
    return *Shown;
}

void TPointWindowsCommand::Run()
{
    TPointWindowsDialog& dialog = Dialog();
    // The dialog is kept between uses; filling it each time drops edits left over from a cancelled
    // run.
    dialog.Fill(Model.PointWindows);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (Model.SetPointWindows(dialog.Windows()))
        emit Changed();
}
