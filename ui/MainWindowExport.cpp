// The main window's side of the chart export: the chart's size and the menu's command.
#include "ChartExportCommand.h"
#include "CoincidenceMarks.h"
#include "MainWindow.h"
#include "ValuesSide.h"

#include <QAction>
#include <QFrame>

TChartExportCommand& TMainWindow::ChartExport()
{
    if (!ChartExportCmd)
        ChartExportCmd = std::make_unique<TChartExportCommand>(TChartExportSource{this, &Chart, &Font,
            [this] { return ChartWindowSize(); }, [this] { FitChartToWindow(); },
            [this]() -> std::optional<TChartBands> {
                if (!Coincidences->IsOn())
                    return std::nullopt;
                const TListFilterSettings settings = Coincidences->Settings();
                return TChartBands{settings.Filter, settings.Rule};
            }});
    return *ChartExportCmd;
}

QSize TMainWindow::ChartWindowSize() const
{
    // The chart's part of the window: the surface without the status bar across its bottom, as wide as the
    // outer frame, which the chart's geometry is reckoned from, less the values panel's room.
    return {frameGeometry().width() - Values->PanelWidth(), ChartSurface->height() - Panel1->height()};
}

void TMainWindow::mnExportChartClick()
{
    ChartExport().Run();
}
