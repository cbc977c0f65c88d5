/*
 * Exports the chart as a PNG, SVG or PDF picture, the format being chosen by the file name's
 * suffix. ExportChart checks the format and size before it opens anything, then hands ReplaceFile
 * a callback that runs the writer for that format. Each writer prepares its own paint device and
 * draws through PaintOnto, so all three formats share the same drawing code. Failures come back as
 * text for the user, including running out of memory.
 */
#include "ChartExport.h"

#include "AtomicFile.h"
#include "ChartModel.h"
#include "TextFile.h"
#include "TextForms.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <new>

namespace {
QSize DevicePixels(const TChartPictureSize& size)
{
    // The casts drop the fraction: a side of 333 at ratio 1.25 is 416.25 and becomes 416 pixels.
    // The size check, the writers and the memory message all use this function, so they agree on
    // the pixel count.
    return {
        static_cast<int>(size.Size.width() * size.PixelRatio), static_cast<int>(size.Size.height() * size.PixelRatio)};
}

// What one export draws.
struct TPicture {
    // Held by reference, so the model must outlive the picture; the other members are copies.
    const TChartModel& Model;
    QFont Font;
    TChartPictureSize Size;
    TChartPictureOptions Options;
};

// Paints onto the device; false when the painter cannot begin on it.
bool PaintOnto(QPaintDevice& device, const TPicture& picture)
{
    QPainter canvas;
    if (!canvas.begin(&device))
        return false;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    PaintChartPicture(canvas, picture.Model, picture.Font, picture.Size, picture.Options);
    // Some devices complete their output only when painting ends, so the result of end counts as
    // well as that of begin.
    return canvas.end();
}

bool WritePng(QIODevice& file, const TPicture& picture)
{
    const TChartPictureSize& size = picture.Size;
    QImage image(DevicePixels(size), QImage::Format_RGB32);
    // QImage reports a failed allocation by being null; throwing turns it into the same
    // out-of-memory message that ExportChart gives for other allocations.
    if (image.isNull())
        throw std::bad_alloc();
    // The density grows with the pixel ratio, so the picture keeps its physical size: 96 dpi at
    // ratio 2 is stored as 192 dpi.
    image.setDotsPerMeterX(DotsPerMeter(size.ScreenDpi * size.PixelRatio));
    image.setDotsPerMeterY(DotsPerMeter(size.ScreenDpi * size.PixelRatio));
    // A new QImage has uninitialised pixels, so whatever the chart does not paint would otherwise
    // hold random data.
    image.fill(Qt::white);
    if (!PaintOnto(image, picture))
        return false;
    // Encoded in memory first: Qt's PNG writer leaks its rows when the device fails half way.
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && file.write(png) == png.size();
}

// The picture is taken by value because its font family is changed below; the caller's copy stays
// as it was.
bool WriteSvg(QIODevice& file, TPicture picture)
{
    const TChartPictureSize& size = picture.Size;
    // The generator escapes the painted texts' markup but not the characters XML cannot hold at all,
    // which a name may carry: the document is made in memory and those characters taken out.
    QBuffer markup;
    markup.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&markup);
    const QSize pixels = DevicePixels(size);
    svg.setSize(pixels);
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    svg.setResolution(static_cast<int>(size.ScreenDpi * size.PixelRatio + 0.5));
    // The generator puts these into the markup as they are.
    svg.setTitle(XmlEscaped(picture.Model.Person().Name));
    svg.setDescription(XmlEscaped(QStringLiteral("Kelvora")));
    // Every text names its font family in an attribute as it is: escaped here, it reads back as typed.
    picture.Font.setFamily(XmlEscaped(picture.Font.family()));
    if (!PaintOnto(svg, picture))
        return false;
    // Read only after PaintOnto has ended the painter, since the generator writes the finished
    // document to its device at that point.
    const QByteArray document = XmlCharsOnly(QString::fromUtf8(markup.data())).toUtf8();
    return file.write(document) == document.size();
}

bool WritePdf(QIODevice& file, const TPicture& picture)
{
    const TChartPictureSize& size = picture.Size;
    QPdfWriter pdf(&file);
    // Rounded to the nearest whole number, as the writer takes an integer. The page size below
    // divides by this same value, so rounding does not change the page's pixel count.
    const int dpi = static_cast<int>(size.ScreenDpi * size.PixelRatio + 0.5);
    pdf.setResolution(dpi);
    pdf.setTitle(picture.Model.Person().Name);
    pdf.setCreator(QStringLiteral("Kelvora"));
    // One page exactly the picture's size, without margins.
    const QSize pixels = DevicePixels(size);
    // A point is 1/72 inch: 960 pixels at 96 dpi make 720 points, which at that resolution are 960
    // units again. ExactMatch stops Qt from replacing the size with a standard paper size close to
    // it.
    const QSizeF points(pixels.width() * 72.0 / dpi, pixels.height() * 72.0 / dpi);
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return PaintOnto(pdf, picture);
}
}  // namespace

std::optional<TChartFormat> ChartFormatOfFile(const QString& fileName)
{
    // Only the part after the last dot counts, in either case: chart.svg.PNG is a PNG. A name
    // without a suffix matches no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"png")
        return TChartFormat::Png;
    if (suffix == u"svg")
        return TChartFormat::Svg;
    if (suffix == u"pdf")
        return TChartFormat::Pdf;
    return std::nullopt;
}

std::optional<QString> ChartPictureSizeError(const TChartPictureSize& size)
{
    // A NaN side fails both comparisons and so is refused.
    const auto within = [](double side) { return side >= MinChartPictureSide && side <= MaxChartPictureSide; };
    if (!within(size.Size.width()) || !within(size.Size.height()))
        return QCoreApplication::translate(
            "ChartExport", "Размер рисунка должен быть от %1 до %2 точек по каждой стороне.")
            .arg(MinChartPictureSide)
            .arg(MaxChartPictureSide);
    // The scaled sides are checked as doubles before DevicePixels casts them to int, because
    // converting a double that int cannot hold is undefined.
    if (!std::isfinite(size.PixelRatio) || size.PixelRatio <= 0 || !within(size.Size.width() * size.PixelRatio)
        || !within(size.Size.height() * size.PixelRatio))
        return QCoreApplication::translate(
            "ChartExport", "С таким увеличением рисунок был бы больше %1 точек по стороне.")
            .arg(MaxChartPictureSide);
    const QSize pixels = DevicePixels(size);
    // Widened before multiplying, so that the product of two int sides cannot overflow. Each side
    // may be within its limit while the whole area is still too large.
    if (static_cast<qint64>(pixels.width()) * pixels.height() > MaxChartPicturePixels)
        return QCoreApplication::translate(
            "ChartExport", "Рисунок такого размера слишком велик: в нём может быть не больше %1 миллионов точек.")
            .arg(MaxChartPicturePixels / 1'000'000);
    // The resolution is divided by when the PDF page is sized, so zero, negative and non-finite
    // values are refused here.
    if (!std::isfinite(size.ScreenDpi) || size.ScreenDpi <= 0)
        return QCoreApplication::translate("ChartExport", "Неверное разрешение экрана для рисунка.");
    return std::nullopt;
}

std::optional<QString> ExportChart(const QString& path, const TChartModel& model, const QFont& chartFont,
    const TChartPictureSize& size, const std::optional<TChartBands>& bands)
{
    const auto format = ChartFormatOfFile(path);
    if (!format)
        return QCoreApplication::translate(
            "ChartExport", "Неизвестный тип файла: %1\nГрафик можно записать в файл PNG, SVG или PDF.")
            .arg(QFileInfo(path).fileName());
    if (const auto error = ChartPictureSizeError(size))
        return error;
    // The second option is true for SVG and PDF and false for PNG, the one format made of pixels.
    const TPicture picture{model, chartFont, size, {bands, *format != TChartFormat::Png}};
    try {
        // The callback's result tells ReplaceFile whether the content was written in full; a
        // bad_alloc thrown inside it is caught below.
        return ReplaceFile(path, [&](QIODevice& file) {
            switch (*format) {
            case TChartFormat::Png:
                return WritePng(file, picture);
            case TChartFormat::Svg:
                return WriteSvg(file, picture);
            case TChartFormat::Pdf:
                return WritePdf(file, picture);
            }
            // Reached by none of the three formats; it gives the callback a result on every path.
            return false;
        });
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("ChartExport", "Недостаточно памяти для рисунка размером %1 × %2 точек.")
            .arg(DevicePixels(size).width())
            .arg(DevicePixels(size).height());
    }
}
