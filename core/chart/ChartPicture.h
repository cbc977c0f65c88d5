#pragma once

#include "Coincidences.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QFontMetrics;
class QPainter;
class TChartModel;

// The chart as a picture: what the printed page adds to the waves (the person's title, the event date
// labels, the visible markers), made either from the main window's labels and markers or, for any size,
// from the model alone.

// One event date label, in window pixels.
struct TChartLabel {
    QString Text;
    QRect Rect;  // sized to the text
    QColor Colour;
    QString Hint;  // the line's name
};

// One visible marker, in window pixels.
struct TChartMarker {
    QRect Rect;
    QPixmap Picture;  // made transparent, as TransparentPicture makes it
};

struct TChartExtras {
    QString Title;
    std::optional<QPoint> TitleAt;  // the title's top left on the canvas; none: the target's top left
    QFont LabelFont;
    std::vector<TChartLabel> Labels;
    std::vector<TChartMarker> Markers;
};

// A marker picture drawn transparent where it has the colour of its bottom-left pixel, as marker bitmaps are.
QPixmap TransparentPicture(const QImage& picture);

// The chart font the settings name: face FontName, FontSize points.
QFont ChartFontOf(const TChartModel& model);

// A resolution in dots per inch as an image keeps it, in dots per metre.
int DotsPerMeter(double dpi);
// The labels' font: the chart font at FontDataSize points (at least 1).
QFont ChartLabelFont(const TChartModel& model, const QFont& chartFont);

// The event date labels of every visible line, when labels are switched on, for the model's geometry and
// phases as they are; metrics are those of the label font on the surface the labels are measured for.
std::vector<TChartLabel> ChartLabels(const TChartModel& model, const QFontMetrics& metrics);
// The same with each text's width given by widthOf, for a caller that keeps the widths it measured.
std::vector<TChartLabel> ChartLabels(
    const TChartModel& model, int height, const std::function<int(const QString&)>& widthOf);

// The markers of the visible lines at both edges for the model's geometry and phases as they are, laid
// out as the window lays them out, with the lines' own pictures; by line number, the left marker first.
std::vector<TChartMarker> ChartMarkers(const TChartModel& model);

// The title at the target's top left (or at TitleAt) in the canvas's font, then the labels and the markers: a label's
// text at (left × sx + target left, top × sy), a marker stretched into (left × sx, top × sy, width × sy,
// height × sy), so that it keeps its proportions.
void PaintChartExtras(QPainter& canvas, const TChartExtras& extras, const QRect& target, double sx, double sy);

// What a chart picture is laid out for.
struct TChartPictureSize {
    QSize Size;             // the chart as a window of this client size (without the status bar) shows it
    double PixelRatio = 1;  // device pixels per window pixel: 2 gives a picture twice as wide and high
    double ScreenDpi = 96;  // the window pixels' resolution, for the fonts' sizes in points
};

// The coincidences a picture marks with bands, found as the chart's marks find them.
struct TChartBands {
    TKritPointFilter Filter;
    TCoincidenceRule Rule;
};

// How a picture is drawn besides its size.
struct TChartPictureOptions {
    std::optional<TChartBands> Bands;  // none: no bands
    // For the vector files: smooth waves and round dots at the device's resolution, and the title inside a
    // margin at the chart's left edge, clear of the markers.
    bool Vector = false;
};

// The vector pictures' title margin above the chart, in window pixels.
constexpr int PictureTitleMargin = 4;

// The whole chart laid out for a window of the picture's size: the geometry, the phases, the labels, the
// markers and the bands computed for that size, painted on white onto a canvas of Size × PixelRatio device
// pixels whose resolution is ScreenDpi × PixelRatio, on a view of its own: the model is not changed.
void PaintChartPicture(QPainter& canvas, const TChartModel& model, const QFont& chartFont,
    const TChartPictureSize& size, const TChartPictureOptions& options = {});
