/*
 * Prints the chart on a single page. Run lets the user set up a printer and passes it to Print,
 * which can also be called directly with a printer that is ready. Print works out one scale from
 * the page and the window, then paints every layer through it so that they line up.
 */
#include "ChartPrintCommand.h"

#include "ChartModel.h"
#include "ChartPaint.h"
#include "ChartPrint.h"
#include "HelpService.h"
#include "KelvoraError.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

TChartPrintCommand::TChartPrintCommand(TChartPrintSource source) : Source(std::move(source))
{
}

void TChartPrintCommand::Run()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, Source.Window);
    MarkPrintDialog(&dialog);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The chart takes one page, so there is no range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

// Throws KelvoraError when the printer cannot be started; Busy is cleared on that way out too.
void TChartPrintCommand::Print(QPrinter& printer)
{
    Busy = true;
    printer.setDocName(Source.Model->Person().Name);
    QPainter canvas;
    // The document is ended whatever happens while the chart is painted.
    struct EndDocument {
        QPainter& Canvas;
        bool& Busy;
        ~EndDocument()
        {
            // The painter is inactive when begin has failed, and then there is nothing to end.
            if (Canvas.isActive())
                Canvas.end();
            Busy = false;
        }
    } end{canvas, Busy};
    if (!canvas.begin(&printer))
        throw KelvoraError(tr("Невозможно начать печать на выбранном принтере"));
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const TPrintPage paper{printer.logicalDpiX(), printer.logicalDpiY(), page.width(), page.height(),
        printer.pageLayout().orientation() == QPageLayout::Landscape};
    const QSize surface = Source.SurfaceSize();
    const TPrintScale scale = ChartPrintScale(
        paper, Source.Window->logicalDpiX(), surface.width(), surface.height(), Source.StatusBarHeight());
    // Prepare refits the chart, so it must run before the geometry is read below.
    const TChartPrintScene scene = Source.Prepare();
    const TChartModel& model = *Source.Model;
    // Later layers cover earlier ones: the coincidences lie under the chart, and the extras on
    // top.
    PaintCoincidences(canvas, model.View.Geometry, scene.Bands, scale.Target, scale.KX, scale.KY);
    PaintChart(canvas, model, *Source.Font, scene.StepTextWidth, scale.Target, scale.KX, scale.KY);
    PaintChartExtras(canvas, scene.Extras, scale.Target, scale.KX, scale.KY);
}
