#pragma once

#include "ChartPicture.h"
#include "Coincidences.h"

#include <QCoreApplication>
#include <QFont>
#include <QSize>

#include <functional>
#include <vector>

class QPrinter;
class QWidget;
class TChartModel;

// What is drawn over and beside the chart, as the window shows it now.
struct TChartPrintScene {
    int StepTextWidth = 0;  // the room a day number needs in the chart font on the window's surface
    std::vector<TChartCoincidence> Bands;
    TChartExtras Extras;
};

// What printing takes from the window it belongs to.
struct TChartPrintSource {
    QWidget* Window = nullptr;  // the print dialog's parent, whose screen's resolution the page is scaled from
    const TChartModel* Model = nullptr;
    const QFont* Font = nullptr;
    std::function<QSize()> SurfaceSize;  // the chart surface, the status bar included
    std::function<int()> StatusBarHeight;
    // Brings the chart up to the window's size and hands back what goes with it on the page.
    std::function<TChartPrintScene()> Prepare;
};

// The main window's print command: the chart on one page of the printer, as the window shows it.
class TChartPrintCommand {
    Q_DECLARE_TR_FUNCTIONS(TChartPrintCommand)

public:
    explicit TChartPrintCommand(TChartPrintSource source);

    // The print dialog, then the page.
    void Run();
    // The chart on one page of the printer, with the title, labels, markers and coincidences.
    void Print(QPrinter& printer);
    // True only while a page is being drawn.
    bool Printing() const { return Busy; }

private:
    TChartPrintSource Source;
    bool Busy = false;
};
