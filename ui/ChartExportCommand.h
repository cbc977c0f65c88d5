#pragma once

#include "ChartPicture.h"

#include <QCoreApplication>
#include <QFont>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class TChartExportDialog;
class TChartModel;

// What the chart export takes from the window it belongs to.
struct TChartExportSource {
    QWidget* Window = nullptr;  // the dialog's parent, whose screen gives the picture's resolution
    const TChartModel* Model = nullptr;
    const QFont* Font = nullptr;
    std::function<QSize()> ChartSize;  // the chart's part of the window
    std::function<void()> FitChart;    // the model brought up to the window's size
    // The coincidences the chart marks now; none, or no function, when it marks none.
    std::function<std::optional<TChartBands>()> Bands = {};
};

// The chart export of the main window: "Экспорт графика…", its dialog and the picture file.
class TChartExportCommand {
    Q_DECLARE_TR_FUNCTIONS(TChartExportCommand)

public:
    explicit TChartExportCommand(TChartExportSource source);
    TChartExportCommand(const TChartExportCommand&) = delete;
    TChartExportCommand& operator=(const TChartExportCommand&) = delete;

    // "Экспорт графика…" at the end of the given menu, for the window to connect to its command.
    QAction* AddMenuItem(QMenu* menu) const;
    // The dialog filled with the chart's size and a file in the working folder, then shown.
    void Run();
    // Made on first use and then kept, so its fields hold their texts between uses.
    TChartExportDialog& Dialog();
    // The picture of the chart laid out for a window of the size given; nothing on success, else the message.
    std::optional<QString> ExportTo(const QString& path, QSize size);

private:
    TChartExportSource Source;
    TChartExportDialog* ExportDialog = nullptr;  // owned by the window, once made
};
