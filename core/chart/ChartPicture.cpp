/*
 * Composes a complete chart picture of a given size, with title, date labels and line markers,
 * without touching the model on screen. PaintChartPicture copies the model onto a geometry of its
 * own, gathers labels and markers from that copy, and then paints background, coincidence bands,
 * chart and extras in that order. Layout and text measuring happen in window pixels at the
 * screen's resolution; the pixel ratio is applied only when painting. ChartLabels and ChartMarkers
 * read the phases as they stand, so these must be current for any model passed in.
 */
#include "ChartPicture.h"

#include "ChartModel.h"
#include "ChartPaint.h"
#include "Comparison.h"
#include "DateLabels.h"
#include "MarkerLayout.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <map>
#include <memory>

int DotsPerMeter(double dpi)
{
    // An inch is 0.0254 m and the added half rounds to nearest: 96 dpi is 3779.53 dots per metre,
    // stored as 3780.
    return static_cast<int>(dpi / 0.0254 + 0.5);
}

namespace {
// A device of the window's resolution, for measuring text as the window does.
QImage MeasuringSurface(double dpi)
{
    // One pixel is enough: nothing is drawn here, and font metrics only ask the device for its
    // resolution.
    QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
    surface.setDotsPerMeterX(DotsPerMeter(dpi));
    surface.setDotsPerMeterY(DotsPerMeter(dpi));
    return surface;
}

// The model's chart laid out on a view of its own, so that drawing a picture leaves the model as it is.
std::unique_ptr<TChartModel> OnOwnView(const TChartModel& model, const TChartGeometry& geometry)
{
    // Only the fields listed here reach the picture. A new model setting that affects painting has
    // to be copied here too, or pictures will show its default.
    auto chart = std::make_unique<TChartModel>(model.WorkDir);
    chart->Persons = model.Persons;
    chart->View = model.View;
    chart->View.Geometry = geometry;
    chart->FontDataSize = model.FontDataSize;
    chart->flData = model.flData;
    chart->FormatData = model.FormatData;
    chart->flTekMoment = model.flTekMoment;
    chart->PointWindows = model.PointWindows;
    // The lines are new objects because each holds its own phase; sharing them would let the
    // picture's geometry overwrite the phases on screen.
    for (const auto& line : model.LineList) {
        auto placed = std::make_unique<TLine>(line->Number);
        placed->Data = line->Data;
        placed->Picture = line->Picture;
        placed->Metafile = line->Metafile;
        chart->LineList.push_back(std::move(placed));
    }
    // Comes last, once persons, view and lines are in place, because everything painted from this
    // copy reads the stored phases.
    chart->UpdatePhases();
    return chart;
}
}  // namespace

QPixmap TransparentPicture(const QImage& picture)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    // A picture with an alpha channel brings its own transparency, and a null one has no pixel to
    // read below.
    if (picture.hasAlphaChannel() || picture.isNull())
        return pixmap;
    // The bottom left pixel names the background colour. Every pixel of that colour becomes
    // transparent, inside the drawing as well as around it.
    const QRgb key = picture.pixel(0, picture.height() - 1);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(key), Qt::MaskInColor));
    return pixmap;
}

QFont ChartFontOf(const TChartModel& model)
{
    QFont font(model.FontName);
    // QFont accepts only point sizes above zero, so a zero or negative setting becomes 1.
    font.setPointSize(std::clamp(model.FontSize, 1, 1000));
    return font;
}

QFont ChartLabelFont(const TChartModel& model, const QFont& chartFont)
{
    QFont font = chartFont;
    font.setPointSize(std::max(1, model.FontDataSize));
    return font;
}

std::vector<TChartLabel> ChartLabels(const TChartModel& model, const QFontMetrics& metrics)
{
    return ChartLabels(model, metrics.height(), [&](const QString& text) { return metrics.horizontalAdvance(text); });
}

std::vector<TChartLabel> ChartLabels(
    const TChartModel& model, int height, const std::function<int(const QString&)>& widthOf)
{
    std::vector<TChartLabel> labels;
    if (!model.flData)
        return labels;
    const auto add = [&](const TLine& line, const TWavePhase& wave, const TChartView& view) {
        const QColor colour = WinColor(line.Data.Color);
        for (TDateLabel& label : CreateDateLabels(line.Data, wave, view, model.FormatData)) {
            // Measured before the text is moved into the label below; afterwards label.Text could
            // no longer be relied on.
            const int width = widthOf(label.Text);
            labels.push_back({std::move(label.Text), QRect(label.Column - width / 2, label.Top, width, height),
                label.LineColour ? colour : QColor(Qt::black), line.Data.Name});
        }
    };
    // Overlaid persons' labels would pile onto one another: there the first person's stand alone.
    const size_t persons = model.View.Layout == TCompareLayout::Bands ? model.Persons.size() : 1;
    for (size_t i = 0; i < persons; ++i) {
        const TChartView own = ShownPersonView(model.View, model.Persons, i);
        for (const auto& line : model.LineList)
            add(*line, i == 0 ? line->ShownWave() : WavePhase(line->Data, model.Persons[i], own), own);
    }
    return labels;
}

std::vector<TChartMarker> ChartMarkers(const TChartModel& model)
{
    // With bands, the markers stand at the first person's waves in the first band.
    const TChartGeometry g = PersonGeometry(model.View, 0, static_cast<int>(model.Persons.size()));
    // By line number, each line's left marker before its right one, as the window's markers are kept.
    std::map<int, std::pair<QRect, QRect>> places;
    for (int edge : {LeftEdge, RightEdge}) {
        const int x0 = edge == LeftEdge ? 0 : g.ChartRight - g.ChartLeft;
        std::vector<TMarkerInput> inputs;
        for (size_t i = 0; i < model.LineList.size(); ++i) {
            const TLine& line = *model.LineList[i];
            // Hidden lines are left out, so positions in inputs differ from those in LineList; the
            // index stored with each input leads back to its line.
            if (line.Data.Visible)
                inputs.push_back({WaveYAt(line.ShownWave(), g, x0), line.Picture.size(), static_cast<int>(i)});
        }
        for (const TMarkerPlace& place : LayoutMarkers(inputs, edge, g)) {
            const TLine& line = *model.LineList[static_cast<size_t>(place.Index)];
            const QSize size = line.Picture.size();
            // When no place is found the rectangle stays default-constructed, which is invalid,
            // and the last loop skips it.
            if (const auto at = PlaceMarker(place.X, place.Y, edge, size, size))
                (edge == LeftEdge ? places[line.Number].first : places[line.Number].second) = QRect(*at, size);
        }
    }
    std::vector<TChartMarker> markers;
    QHash<qint64, QPixmap> pictures;  // lines that share a picture share its transparent copy
    for (const auto& [number, rects] : places) {
        const TLine* line = model.FindLine(number);
        // QImage copies that share their data have the same cache key, so the mask is made once
        // for each distinct picture.
        auto picture = pictures.constFind(line->Picture.cacheKey());
        if (picture == pictures.constEnd())
            picture = pictures.insert(line->Picture.cacheKey(), TransparentPicture(line->Picture));
        for (const QRect& rect : {rects.first, rects.second})
            if (rect.isValid())
                markers.push_back({rect, *picture});
    }
    return markers;
}

void PaintChartExtras(QPainter& canvas, const TChartExtras& extras, const QRect& target, double sx, double sy)
{
    const QFontMetrics metrics = canvas.fontMetrics();
    // TitleAt is already in device pixels and is not scaled, unlike the label and marker
    // rectangles. The title uses whatever font the canvas holds.
    const QPoint titleAt = extras.TitleAt.value_or(target.topLeft());
    canvas.drawText(QPoint(titleAt.x(), titleAt.y() + metrics.ascent()), extras.Title);
    canvas.save();
    canvas.setFont(extras.LabelFont);
    const QFontMetrics labelMetrics = canvas.fontMetrics();
    for (const TChartLabel& label : extras.Labels) {
        canvas.setPen(label.Colour);
        // Only the label's corner is scaled; the size of the text comes from the font, and the
        // ascent is that of the canvas's own device.
        const QPoint at(static_cast<int>(label.Rect.left() * sx) + target.left(),
            static_cast<int>(label.Rect.top() * sy) + target.top() + labelMetrics.ascent());
        canvas.drawText(at, label.Text);
    }
    canvas.restore();
    // Markers keep their proportions: both sides scale with the vertical factor.
    for (const TChartMarker& marker : extras.Markers) {
        const QRect into(static_cast<int>(marker.Rect.x() * sx), static_cast<int>(marker.Rect.y() * sy),
            static_cast<int>(marker.Rect.width() * sy), static_cast<int>(marker.Rect.height() * sy));
        canvas.drawPixmap(into, marker.Picture);
    }
}

void PaintChartPicture(QPainter& canvas, const TChartModel& shown, const QFont& chartFont,
    const TChartPictureSize& size, const TChartPictureOptions& options)
{
    const std::unique_ptr<TChartModel> own =
        OnOwnView(shown, ComputeGeometry(size.Size.width(), size.Size.height(), 0));
    const TChartModel& model = *own;
    // Text is measured at the screen's resolution, whatever the canvas's own, so that widths are
    // in the same window pixels as the geometry.
    const QImage surface = MeasuringSurface(size.ScreenDpi);
    TChartExtras extras;
    extras.Title = model.Person().Name;
    extras.LabelFont = ChartLabelFont(model, chartFont);
    extras.Labels = ChartLabels(model, QFontMetrics(extras.LabelFont, &surface));
    extras.Markers = ChartMarkers(model);
    const int stepTextWidth = QFontMetrics(chartFont, &surface).horizontalAdvance(QStringLiteral("25."));
    const double ratio = size.PixelRatio;
    // The layout stays at the requested size and only the target grows: 800 by 600 at ratio 2 is
    // laid out as 800 by 600 and painted on 1600 by 1200.
    const QRect target(0, 0, static_cast<int>(size.Size.width() * ratio), static_cast<int>(size.Size.height() * ratio));
    if (options.Vector)
        extras.TitleAt = QPoint(static_cast<int>(model.View.Geometry.ChartLeft * ratio) + target.left(),
            static_cast<int>(PictureTitleMargin * ratio) + target.top());
    canvas.save();
    canvas.fillRect(target, Qt::white);
    canvas.setPen(Qt::black);
    // The coincidences are taken from the copied model, so their x values belong to this picture's
    // geometry.
    if (options.Bands)
        PaintCoincidences(canvas, model.View.Geometry,
            ShownChartCoincidences(model, options.Bands->Filter, options.Bands->Rule), target, ratio, ratio);
    PaintChart(canvas, model, chartFont, stepTextWidth, target, ratio, ratio,
        options.Vector ? TWaveDrawing::Smooth : TWaveDrawing::Columns);
    // Has to follow PaintChart: the title is drawn in the chart font which that call leaves on the
    // canvas, and labels and markers belong on top of the waves.
    PaintChartExtras(canvas, extras, target, ratio, ratio);
    canvas.restore();
}
