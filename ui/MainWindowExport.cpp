// The main window's chart export: the menu item, its dialog and the picture file.
#include "ChartExport.h"
#include "ChartExportDialog.h"
#include "HelpService.h"
#include "HelpTopics.h"
#include "MainWindow.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QMenu>

using namespace Kelvora;

void TMainWindow::AddExportChartItem(QMenu* menu)
{
    QAction* item = menu->addAction(QStringLiteral("&Экспорт графика…"));
    item->setObjectName(QStringLiteral("mnExportChart"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    item->setStatusTip(QStringLiteral("Запись графика в файл PNG, SVG или PDF"));
    MarkHelp(item, Help::ExportChart);
    connect(item, &QAction::triggered, this, &TMainWindow::mnExportChartClick);
}

TChartExportDialog& TMainWindow::ExportChartDialog()
{
    if (!ExportChartDlg) {
        ExportChartDlg = new TChartExportDialog(this);
        ExportChartDlg->Write = [this](const QString& path, QSize size) { return ExportChartTo(path, size); };
    }
    return *ExportChartDlg;
}

QSize TMainWindow::ChartWindowSize() const
{
    // The chart's part of the window: the surface without the status bar across its bottom, as wide as the
    // outer frame, which the chart's geometry is reckoned from.
    return {frameGeometry().width(), ChartSurface->height() - Panel1->height()};
}

void TMainWindow::mnExportChartClick()
{
    TChartExportDialog& dialog = ExportChartDialog();
    dialog.Fill(ChartWindowSize(), QDir(Model.WorkDir).filePath(QStringLiteral("график.png")));
    dialog.exec();
}

std::optional<QString> TMainWindow::ExportChartTo(const QString& path, QSize size)
{
    // A hidden window hears of a new size only when shown again; the picture shows the chart as it is now.
    FitChartToWindow();
    return ExportChart(path, Model, ChartFont, {size, 1, static_cast<double>(logicalDpiX())});
}
