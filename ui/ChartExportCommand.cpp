/*
 * Exports the chart for a window that lends its model, font and sizes through Source. Run fills
 * and shows one lasting dialog. When the user confirms, the dialog's Write hook comes back to
 * ExportTo, and an error text returns the same way for the dialog to show.
 */
#include "ChartExportCommand.h"

#include "ChartExport.h"
#include "ChartExportDialog.h"
#include "ChartModel.h"
#include "HelpService.h"
#include "HelpTopics.h"

#include <QAction>
#include <QDir>
#include <QMenu>

using namespace Kelvora;

TChartExportCommand::TChartExportCommand(TChartExportSource source) : Source(std::move(source))
{
}

QAction* TChartExportCommand::AddMenuItem(QMenu* menu) const
{
    QAction* item = menu->addAction(tr("&Экспорт графика…"));
    item->setObjectName(QStringLiteral("mnExportChart"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    item->setStatusTip(tr("Запись графика в файл PNG, SVG или PDF"));
    MarkHelp(item, Help::ExportChart);
    return item;
}

TChartExportDialog& TChartExportCommand::Dialog()
{
    if (!ExportDialog) {
        ExportDialog = new TChartExportDialog(Source.Window);
        // The hook keeps a pointer to this command, so the command must live as long as the dialog
        // can be used.
        ExportDialog->Write = [this](const QString& path, QSize size) { return ExportTo(path, size); };
    }
    return *ExportDialog;
}

void TChartExportCommand::Run()
{
    TChartExportDialog& dialog = Dialog();
    // The file name is only an offer: Fill keeps one that is already in the field.
    dialog.Fill(Source.ChartSize(), QDir(Source.Model->WorkDir).filePath(tr("график.png")));
    dialog.exec();
}

std::optional<QString> TChartExportCommand::ExportTo(const QString& path, QSize size)
{
    // A hidden window hears of a new size only when shown again; the picture shows the chart as it is now.
    Source.FitChart();
    const double dpi = Source.Window->logicalDpiX();
    return ExportChart(path, *Source.Model, *Source.Font, {size, 1, dpi}, Source.Bands ? Source.Bands() : std::nullopt);
}
