/*
 * Exports charts as PNG, SVG and PDF and compares the result with what the window's model says
 * should be there. DeliveredChart supplies a loaded model. Some tests go through ExportChart, read
 * the file back and examine pixels, XML elements or PDF entries, while others paint on a
 * RecordingDevice and check the recorded lines and texts. Sizes are given in window pixels and
 * multiplied by a ratio, so positions taken from a TChartGeometry need the same factor before they
 * are compared. Further tests cover refused requests, hostile names and the legend of a
 * comparison.
 */
#include "ChartExport.h"
#include "ChartModel.h"
#include "ChartPaint.h"
#include "Comparison.h"
#include "CritPhases.h"
#include "DateKit.h"
#include "DateLabels.h"
#include "MessageRecorder.h"
#include "RecordingDevice.h"
#include "TempWorkDir.h"
#include "TextForms.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// The delivered chart of a person born 5 March 1960, around 1 June 2001, with date labels on.
struct DeliveredChart {
    TempWorkDir Dir;
    // Declared after Dir, so the model is destroyed first, while its folder still exists.
    std::unique_ptr<TChartModel> Model;
    DeliveredChart()
    {
        // The files have to be in the folder before the model reads its settings and lines from
        // there.
        Dir.CopyDeliveredData();
        Model = std::make_unique<TChartModel>(Dir.Path());
        Model->ReadScaleSettings();
        Model->LoadLines();
        Model->ReadDisplaySettings();
        // 30 pixels of the height are kept for the status bar. A picture of 808 × 570 with nothing
        // kept back therefore matches this window, and the tests that compare pictures with window
        // positions use that size.
        Model->SetGeometry(ComputeGeometry(808, 600, 30));
        Model->SetInitialData(
            {QStringLiteral("Иванов  05.3.1960  7:30:0"), DateTime(1960, 3, 5, 7, 30, 0), Date(2001, 6, 1), 0, true});
        Model->flData = true;
        Model->FormatData = LabelName | LabelPoint | LabelDate;
    }
    QFont Font() const { return ChartFontOf(*Model); }
};

// How many colours the picture shows; a blank one shows one.
int Colours(const QImage& image)
{
    // Each second pixel in both directions is enough for a rough count. The mask drops the alpha
    // byte, so equal colours count once whatever their opacity.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y) & 0xFFFFFF);
    return static_cast<int>(seen.size());
}

int NonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}

// The coincidence bands' colour.
constexpr QRgb BandColour = qRgb(255, 236, 179);

// Per pixel column, how many of its pixels have the bands' colour.
std::vector<int> BandColumns(const QImage& image)
{
    // The vector starts with zeros, and the comparison adds 1 for each matching pixel.
    std::vector<int> columns(static_cast<size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            columns[static_cast<size_t>(x)] += (image.pixel(x, y) & 0xFFFFFF) == (BandColour & 0xFFFFFF);
    return columns;
}

// The picture file as an image: a PNG read, an SVG rendered at its own size.
QImage Shown(const QByteArray& bytes, TChartFormat format, QSize pixels)
{
    if (format == TChartFormat::Png)
        return QImage::fromData(bytes, "PNG");
    // A new QImage holds undefined pixels, so it is filled with white before the SVG, which may
    // leave its background open, is drawn over it. Formats other than PNG are taken for SVG here.
    QImage shown(pixels, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QSvgRenderer renderer(bytes);
    QPainter painter(&shown);
    renderer.render(&painter);
    return shown;
}

QRect Extent(const QImage& image, QRgb colour)
{
    // Uniting a null rectangle with another gives the other one, so the first hit starts the
    // extent. If the colour does not occur, the result stays null, which extrasScaleAsOnPaper uses
    // as proof of absence.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                found |= QRect(x, y, 1, 1);
    return found;
}
}  // namespace

class TestChartExport : public QObject {
    Q_OBJECT
private slots:
    void formatsByExtension();
    void picturesShowTheChart_data();
    void picturesShowTheChart();
    void layoutFollowsThePictureSize_data();
    void layoutFollowsThePictureSize();
    void markersOfVisibleLinesOnly();
    void labelsOnlyWhenSwitchedOn();
    void windowsHaloedAsOnScreen_data();
    void windowsHaloedAsOnScreen();
    void bandsWhereTheChartMarksThem_data();
    void bandsWhereTheChartMarksThem();
    void extrasScaleAsOnPaper();
    void svgWavesAreSmooth_data();
    void svgWavesAreSmooth();
    void vectorTitleClearOfTheMarkers_data();
    void vectorTitleClearOfTheMarkers();
    void badRequestsAreRefused_data();
    void badRequestsAreRefused();
    void unwritableFileSaysSo();
    void svgOfHostileNamesIsXml_data();
    void svgOfHostileNamesIsXml();
    void comparisonCarriesItsLegend_data();
    void comparisonCarriesItsLegend();
};

void TestChartExport::formatsByExtension()
{
    // The type follows from the ending alone, in upper or lower case. An ending that is unknown or
    // absent gives no format.
    QCOMPARE(ChartFormatOfFile(QStringLiteral("a.PNG")), TChartFormat::Png);
    QCOMPARE(ChartFormatOfFile(QStringLiteral("/x/chart.svg")), TChartFormat::Svg);
    QCOMPARE(ChartFormatOfFile(QStringLiteral("chart.Pdf")), TChartFormat::Pdf);
    QCOMPARE(ChartFormatOfFile(QStringLiteral("chart.jpg")), std::nullopt);
    QCOMPARE(ChartFormatOfFile(QStringLiteral("chart")), std::nullopt);
}

void TestChartExport::picturesShowTheChart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("png at a window's size") << "chart.png" << QSize(800, 570) << 1.0;
    QTest::newRow("png twice as fine") << "chart.png" << QSize(640, 400) << 2.0;
    QTest::newRow("svg") << "chart.svg" << QSize(800, 570) << 1.0;
    QTest::newRow("pdf") << "chart.pdf" << QSize(1200, 600) << 1.0;
}

void TestChartExport::picturesShowTheChart()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    DeliveredChart chart;
    // Geometry, day offset and wave phase are noted before the export, since it lays the chart out
    // for another size and must leave the model the window draws from unchanged.
    const TChartGeometry before = chart.Model->View.Geometry;
    const double dayOffset = chart.Model->DayOffset;
    const TWavePhase wave = chart.Model->LineList.front()->ShownWave();
    const QString path = chart.Dir.FilePath(name);
    // An empty result means success. Otherwise ExportChart returns the text of the error.
    QCOMPARE(ExportChart(path, *chart.Model, chart.Font(), {size, ratio, 96}), std::nullopt);
    // The window's chart is as it was.
    QCOMPARE(chart.Model->View.Geometry.ChartWidth, before.ChartWidth);
    QCOMPARE(chart.Model->View.Geometry.ChartMidY, before.ChartMidY);
    QCOMPARE(chart.Model->DayOffset, dayOffset);
    QCOMPARE(chart.Model->LineList.front()->ShownWave().EndAngle, wave.EndAngle);
    QCOMPARE(chart.Model->LineList.front()->ShownWave().StartAngle, wave.StartAngle);
    // The file has size × ratio pixels: 640 × 400 at ratio 2 becomes 1280 × 800, while the layout
    // is still that of 640 × 400.
    const QSize pixels = size * ratio;
    const QByteArray bytes = chart.Dir.Read(name);
    QImage shown;
    switch (*ChartFormatOfFile(name)) {
    case TChartFormat::Png:
        QVERIFY(shown.loadFromData(bytes, "PNG"));
        break;
    case TChartFormat::Svg: {
        QSvgRenderer renderer(bytes);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), pixels));
        shown = QImage(pixels, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        renderer.render(&painter);
        break;
    }
    case TChartFormat::Pdf: {
        QVERIFY(bytes.startsWith("%PDF-"));
        // One page, of the picture's size in points at 96 pixels per inch.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        // The pattern refuses an s or another word character after /Page, so the /Pages node of
        // the document's page tree is not counted as a page.
        QCOMPARE(QString::fromLatin1(bytes).count(page), 1);
        static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"));
        const QRegularExpressionMatch match = box.match(QString::fromLatin1(bytes));
        QVERIFY(match.hasMatch());
        // A point is 1/72 inch, so at 96 pixels per inch the factor is 72 / 96 = 0.75, and 1200 ×
        // 600 pixels give 900 × 450 points.
        QCOMPARE(qRound(match.captured(1).toDouble()), qRound(size.width() * 0.75));
        QCOMPARE(qRound(match.captured(2).toDouble()), qRound(size.height() * 0.75));
        QVERIFY(bytes.size() > 5000);  // waves and text, not an empty page
        // A PDF is not turned into an image here, so the pixel checks after the switch do not
        // apply to it.
        return;
    }
    }
    QCOMPARE(shown.size(), pixels);
    // Waves in the lines' colours, the axis and the texts: far from blank.
    QVERIFY2(Colours(shown) > 10, qPrintable(QString::number(Colours(shown))));
    // One hundredth of the area has to be painted: for 800 × 570 that is 4560 pixels.
    QVERIFY(NonWhite(shown) > pixels.width() * pixels.height() / 100);
    // The zero line runs across the chart's middle.
    const TChartGeometry g = ComputeGeometry(size.width(), size.height(), 0);
    // The position is worked out in window pixels first and cut to a whole pixel only after
    // scaling, in the same way as the other tests here do it.
    const int midY = static_cast<int>(g.ChartMidY * ratio);
    const int midX = static_cast<int>((g.ChartLeft + g.ChartWidth / 2) * ratio);
    QVERIFY((shown.pixel(midX, midY) & 0xFFFFFF) != 0xFFFFFF);
}

void TestChartExport::layoutFollowsThePictureSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("as wide as a window") << QSize(800, 500) << 1.0;
    QTest::newRow("wider: more days") << QSize(1600, 500) << 1.0;
    QTest::newRow("finer: the same days") << QSize(800, 500) << 3.0;
}

void TestChartExport::layoutFollowsThePictureSize()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    DeliveredChart chart;
    // The device's resolution grows with the ratio, as its size does, so that fonts given in
    // points keep their proportion to the rest of the picture.
    RecordingDevice device(qRound(size.width() * ratio), qRound(size.height() * ratio), qRound(96 * ratio));
    QPainter painter(&device);
    PaintChartPicture(painter, *chart.Model, chart.Font(), {size, ratio, 96});
    painter.end();
    const TChartGeometry g = ComputeGeometry(size.width(), size.height(), 0);
    // The zero line first: from the chart's left edge to its right one, in device pixels.
    QVERIFY(!device.Drawn.Lines.empty());
    // Relies on the zero line being the first line painted. Anything drawn with a line before it
    // would be taken for it here.
    const QLine zero = device.Drawn.Lines.front().At;
    QCOMPARE(zero.x1(), static_cast<int>(g.ChartLeft * ratio));
    // The right edge itself is outside the line, whose last pixel is one to the left of it.
    QCOMPARE(zero.x2(), static_cast<int>(g.ChartRight * ratio) - 1);
    QCOMPARE(zero.y1(), static_cast<int>(g.ChartMidY * ratio));
    // The waves span this size's chart, not the window's.
    int waveRight = 0;
    for (const auto& polyline : device.Drawn.Polylines)
        for (const QPoint& p : polyline.Points) {
            // One device pixel of play on either side allows for the rounding of the scaled edges.
            QVERIFY(p.x() >= static_cast<int>(g.ChartLeft * ratio) - 1);
            QVERIFY(p.x() <= static_cast<int>(g.ChartRight * ratio) + 1);
            waveRight = std::max(waveRight, p.x());
        }
    // Together with the bounds above this shows that the waves fill the picture's full width and
    // do not end where the window's chart would.
    QVERIFY(waveRight >= static_cast<int>((g.ChartRight - 2) * ratio));
    // The title at the top left, then labels placed across this size's span of days.
    const auto title = std::find_if(device.Drawn.Texts.begin(), device.Drawn.Texts.end(),
        [&](const RecordingDevice::Text& t) { return t.Content == chart.Model->Person().Name; });
    QVERIFY(title != device.Drawn.Texts.end());
    QCOMPARE(title->At.x(), 0);
    int labelRight = 0;
    for (const auto& text : device.Drawn.Texts)
        if (text.Content.contains(u'-') && text.Content.contains(u'.'))
            labelRight = std::max(labelRight, text.At.x());
    // The last label must lie in the right quarter of the chart, which fails if the labels are
    // still placed over the window's shorter span of days.
    QVERIFY(labelRight > (g.ChartRight - g.ChartWidth / 4) * ratio);
    QVERIFY(labelRight < g.ChartRight * ratio);
}

void TestChartExport::markersOfVisibleLinesOnly()
{
    DeliveredChart chart;
    const std::vector<TChartMarker> all = ChartMarkers(*chart.Model);
    // Each of the 19 delivered lines has one marker at the left and one at the right, which makes
    // 38.
    QCOMPARE(all.size(), size_t(2 * 19));
    const TChartGeometry& g = chart.Model->View.Geometry;
    int left = 0;
    for (const TChartMarker& marker : all) {
        QVERIFY(!marker.Picture.isNull());
        QCOMPARE(marker.Rect.size(), marker.Picture.size());
        // Left markers end just left of the chart, right ones begin just right of it, unless lined up below.
        if (marker.Rect.right() < g.ChartLeft)
            ++left;
        else
            QVERIFY(marker.Rect.left() > g.ChartLeft + g.ChartWidth / 2);
    }
    QCOMPARE(left, 19);
    // Two hidden lines take four markers away, leaving 34.
    chart.Model->FindLine(6)->SetVisible(false);
    chart.Model->FindLine(7)->SetVisible(false);
    QCOMPARE(ChartMarkers(*chart.Model).size(), size_t(2 * 17));
}

void TestChartExport::labelsOnlyWhenSwitchedOn()
{
    DeliveredChart chart;
    const QFont font = ChartLabelFont(*chart.Model, chart.Font());
    QCOMPARE(font.pointSize(), chart.Model->FontDataSize);
    const QFontMetrics metrics(font);
    const std::vector<TChartLabel> labels = ChartLabels(*chart.Model, metrics);
    QVERIFY(!labels.empty());
    for (const TChartLabel& label : labels) {
        // The rectangle is exactly as wide as the text in the given metrics, so the metrics must
        // belong to the font that paints the labels.
        QCOMPARE(label.Rect.width(), metrics.horizontalAdvance(label.Text));
        // Hint holds the line's name, with which a label's text begins. A label may also have no
        // text at all.
        QVERIFY(label.Text.isEmpty() || label.Text.startsWith(label.Hint + u'-'));
    }
    chart.Model->flData = false;
    QVERIFY(ChartLabels(*chart.Model, metrics).empty());
}

void TestChartExport::windowsHaloedAsOnScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "chart.png";
    QTest::newRow("svg") << "chart.svg";
}

void TestChartExport::windowsHaloedAsOnScreen()
{
    QFETCH(QString, name);
    DeliveredChart chart;
    // Labels are switched off so that a difference in painted pixels can come only from the halos.
    chart.Model->flData = false;
    const auto picture = [&chart, &name] {
        const QString path = chart.Dir.FilePath(name);
        // Any error text from the export gives a null image, which the callers check for.
        if (ExportChart(path, *chart.Model, chart.Font(), {QSize(800, 500), 1, 96}))
            return QImage();
        const QByteArray bytes = chart.Dir.Read(name);
        if (name.endsWith(u".png"))
            return QImage::fromData(bytes, "PNG");
        QSvgRenderer renderer(bytes);
        QImage shown(QSize(800, 500), QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        renderer.render(&painter);
        return shown;
    };
    const QImage off = picture();
    QVERIFY(!off.isNull());
    TPointWindows windows;
    // The widths are set while Shown is still off, so the picture has to stay pixel for pixel the
    // same. Only switching Shown on may change it.
    windows.Degrees.fill(10);
    chart.Model->SetPointWindows(windows);
    QCOMPARE(picture(), off);
    windows.Shown = true;
    chart.Model->SetPointWindows(windows);
    const QImage on = picture();
    QVERIFY(!on.isNull());
    // The halos cover many more pixels than the thin waves did.
    QVERIFY2(
        NonWhite(on) > NonWhite(off) + 2000, qPrintable(QStringLiteral("%1 %2").arg(NonWhite(on)).arg(NonWhite(off))));
}

void TestChartExport::bandsWhereTheChartMarksThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("ratio");
    QTest::newRow("png") << "chart.png" << 1.0;
    QTest::newRow("png twice as fine") << "chart.png" << 2.0;
    QTest::newRow("svg") << "chart.svg" << 1.0;
}

// A picture of the window's size marks the coincidences the window marks, each over its own days.
void TestChartExport::bandsWhereTheChartMarksThem()
{
    QFETCH(QString, name);
    QFETCH(double, ratio);
    DeliveredChart chart;
    const TChartBands bands{{}, {48, 2}};
    // The expected bands come from the model itself, with the same filter and rule that are handed
    // to the export, so the test does not depend on particular dates.
    const std::vector<TChartCoincidence> marked =
        ChartCoincidences(*chart.Model, chart.Model->Person(), bands.Filter, bands.Rule);
    QVERIFY(marked.size() >= 2);
    const QSize size(808, 570);  // the model's window, without its status bar
    const TChartGeometry& g = chart.Model->View.Geometry;
    // The band edges are in the window's pixels. They can be compared with the picture only
    // because both have the same chart width, so that is made sure of first.
    QCOMPARE(ComputeGeometry(size.width(), size.height(), 0).ChartWidth, g.ChartWidth);
    const TChartFormat format = *ChartFormatOfFile(name);
    const QString path = chart.Dir.FilePath(name);
    QCOMPARE(ExportChart(path, *chart.Model, chart.Font(), {size, ratio, 96}, bands), std::nullopt);
    const std::vector<int> columns = BandColumns(Shown(chart.Dir.Read(name), format, size * ratio));
    // Every column within a band is mostly band, every column away from them has none of it.
    std::vector<char> inBand(columns.size());
    for (const TChartCoincidence& band : marked) {
        const auto [first, last] = CoincidenceBandEdges(band);
        // A band may reach beyond the chart and is cut to its edges. One pixel is then taken off
        // at each side, where rounding decides whether the column is coloured.
        const int from = static_cast<int>(std::max<double>(first, g.ChartLeft) * ratio) + 1;
        const int to = static_cast<int>(std::min<double>(last, g.ChartRight) * ratio) - 1;
        // The waves reach one amplitude above and one below the zero line, so more than
        // g.Amplitude × ratio coloured pixels means over half of the chart's height, even where
        // waves and texts cover the band.
        for (int x = from; x <= to; ++x)
            QVERIFY2(columns[static_cast<size_t>(x)] > g.Amplitude * ratio,
                qPrintable(QStringLiteral("%1: %2").arg(x).arg(columns[static_cast<size_t>(x)])));
        // Marks the columns up to three pixels outside the checked range as undecided. The strict
        // check for zero below leaves them out, so a rounded edge fails neither of the two checks.
        for (int x = std::max(0, from - 3); x <= std::min<int>(to + 3, static_cast<int>(columns.size()) - 1); ++x)
            inBand[static_cast<size_t>(x)] = 1;
    }
    for (size_t x = 0; x < columns.size(); ++x)
        if (!inBand[x])
            QCOMPARE(columns[x], 0);
    // Without bands asked for, the picture has none.
    QCOMPARE(ExportChart(path, *chart.Model, chart.Font(), {size, ratio, 96}), std::nullopt);
    // The second export overwrites the same file, so the columns read now cannot come from the
    // picture with bands.
    const std::vector<int> none = BandColumns(Shown(chart.Dir.Read(name), format, size * ratio));
    QCOMPARE(std::count(none.begin(), none.end(), 0), static_cast<long>(none.size()));
}

void TestChartExport::extrasScaleAsOnPaper()
{
    // A marker of 30 × 15 pixels at window position 10, 100 prints, at KX = 5.5 and KY = 6.25, into the
    // rectangle from (55, 625) of size 187 × 93 dots.
    QImage red(30, 15, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.setPixel(0, 14, qRgb(0, 0, 255));  // the bottom-left colour is the transparent one
    TChartExtras extras;
    // Position and size scale differently: the position gives 10 × 5.5 = 55 and 100 × 6.25 = 625,
    // but both sides take KY, 30 × 6.25 = 187.5 and 15 × 6.25 = 93.75, each cut to whole dots.
    // With KX the width would be 165.
    extras.Markers.push_back({QRect(10, 100, 30, 15), TransparentPicture(red)});
    QImage page(400, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PaintChartExtras(painter, extras, QRect(31, 0, 300, 800), 5.5, 6.25);
    painter.end();
    // The marker stands at 55 and not at 86: the target's left edge of 31 shifts the title and the
    // labels, but not the markers.
    QCOMPARE(Extent(page, qRgb(255, 0, 0)), QRect(55, 625, 187, 93));
    // The blue corner marks the transparent colour, so no blue may reach the page.
    QVERIFY(Extent(page, qRgb(0, 0, 255)).isNull());
    // The title at the target's left edge, a label shifted by it too.
    RecordingDevice device;
    QPainter recorder(&device);
    recorder.setFont(QFont(QStringLiteral("Liberation Serif"), 8));
    extras.Title = QStringLiteral("Иванов");
    // The same font as the one set on the painter for the title, so one ascent serves for both
    // texts.
    extras.LabelFont = QFont(QStringLiteral("Liberation Serif"), 8);
    extras.Labels.push_back({QStringLiteral("Марс-макс."), QRect(20, 40, 50, 10), Qt::black, QStringLiteral("Марс")});
    PaintChartExtras(recorder, extras, QRect(31, 0, 300, 800), 2, 3);
    // Texts are recorded at their baseline, which is one ascent below the top of their rectangle.
    // The metrics are read before end, because a painter that has ended has no font metrics to
    // give.
    const int ascent = recorder.fontMetrics().ascent();
    recorder.end();
    QCOMPARE(device.Drawn.Texts.size(), size_t(2));
    QCOMPARE(device.Drawn.Texts[0].Content, QStringLiteral("Иванов"));
    QCOMPARE(device.Drawn.Texts[0].At, QPoint(31, ascent));
    // The label's 20, 40 become 20 × 2 + 31 = 71 across and 40 × 3 = 120 down, plus the ascent.
    QCOMPARE(device.Drawn.Texts[1].At, QPoint(40 + 31, 120 + ascent));
}

void TestChartExport::svgWavesAreSmooth_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("at the window's pixels") << 1.0;
    QTest::newRow("twice as fine") << 2.0;
    QTest::newRow("a ratio between") << 1.5;
}

// Each wave of an SVG is a path with a point per device pixel on the wave itself, not on whole pixels, and its
// dots are circles, as many as the chart's.
void TestChartExport::svgWavesAreSmooth()
{
    QFETCH(double, ratio);
    DeliveredChart chart;
    const QSize size(808, 570);
    TLine& moon = *chart.Model->FindLine(7);
    // The model keeps red in the lowest byte, so 0x123456 appears in the SVG as #563412, which is
    // what the loop below searches for.
    moon.Data.Color = 0x123456;  // a colour no other line has
    moon.Data.flDopLine_8 = true;
    const QString path = chart.Dir.FilePath(QStringLiteral("chart.svg"));
    QCOMPARE(ExportChart(path, *chart.Model, chart.Font(), {size, ratio, 96}), std::nullopt);
    const TChartGeometry& g = chart.Model->View.Geometry;
    // The phase is taken from the window's view. It holds for the file as well, because 808 × 570
    // gives the same chart.
    const TWavePhase wave = WavePhase(moon.Data, chart.Model->Person(), chart.Model->View);
    QXmlStreamReader xml(chart.Dir.Read(QStringLiteral("chart.svg")));
    QString colour;  // the stroke or fill of the group an element is in
    QList<QPointF> points;
    int circles = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // Colours stand on the groups and not on the shapes, so the colour of the last opened
        // group is remembered for the elements that follow. Stroke and fill are joined because a
        // wave has its colour in the one and a dot may have it in the other.
        if (xml.name() == u"g")
            colour = a.value(QStringLiteral("stroke")).toString() + a.value(QStringLiteral("fill")).toString();
        if (!colour.contains(QStringLiteral("#563412")))
            continue;
        if (xml.name() == u"polyline")
            for (const QString& pair : a.value(QStringLiteral("points")).toString().split(u' ', Qt::SkipEmptyParts))
                points << QPointF(pair.section(u',', 0, 0).toDouble(), pair.section(u',', 1, 1).toDouble());
        if (xml.name() == u"circle") {
            ++circles;
            // A dot has a radius of 2.5 window pixels and grows with the ratio like the rest of
            // the picture.
            QCOMPARE(a.value(QStringLiteral("r")).toDouble(), 2.5 * ratio);
        }
    }
    QVERIFY(!xml.hasError());
    // One point per device pixel plus the one that closes the last step. The Moon's wave must be
    // complete, with no part lost or drawn twice.
    QCOMPARE(points.size(), static_cast<int>(g.ChartWidth * ratio) + 1);
    int between = 0;  // points off whole pixels
    for (const QPointF& p : points) {
        // Takes the point back to window pixels from the chart's left edge, the unit in which
        // wave.Step gives the degrees per column.
        const double x = p.x() / ratio - g.ChartLeft;
        const double y =
            g.ChartMidY - std::sin((wave.StartAngle + x * wave.Step) * 0.017453292519943295769) * g.Amplitude;
        QVERIFY2(std::abs(p.y() - y * ratio) < 0.01, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // Counts points whose height has a fraction. Heights rounded to pixels would give none,
        // and would also miss the tolerance of 0.01 above.
        between += p.y() != std::floor(p.y());
    }
    QVERIFY(between > points.size() / 2);
    // The dots the window draws for this line: maxima, minima and the 1/8 points.
    int dots = 0;
    // ForEachColumn calls back for the columns where the wave reaches the given phase, so the sum
    // over all parts of the three kinds is the number of dots expected.
    for (TPointKind kind : {TPointKind::Max, TPointKind::Min, TPointKind::Eighth})
        for (int part : PartsOf(kind))
            ForEachColumn(wave, PhaseAngle(part), [&](int, double) { ++dots; });
    QVERIFY(dots > 0);
    QCOMPARE(circles, dots);
}

void TestChartExport::vectorTitleClearOfTheMarkers_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("at the window's pixels") << 1.0;
    QTest::newRow("three times as fine") << 3.0;
}

// In the vector files the title stands inside a margin at the chart's left edge, clear of every marker; the
// PNG keeps it at the top left.
void TestChartExport::vectorTitleClearOfTheMarkers()
{
    QFETCH(double, ratio);
    DeliveredChart chart;
    const QSize size(808, 570);
    const TChartGeometry& g = chart.Model->View.Geometry;
    RecordingDevice device(qRound(size.width() * ratio), qRound(size.height() * ratio), qRound(96 * ratio));
    QPainter painter(&device);
    TChartPictureOptions options;
    // Chooses the layout of the vector files although the painter works on a recording device, so
    // the title's position can be read directly and not searched for in a file.
    options.Vector = true;
    PaintChartPicture(painter, *chart.Model, chart.Font(), {size, ratio, 96}, options);
    // The font is set again to measure the title as it was painted, at the device's resolution,
    // and this must come before the painter ends.
    painter.setFont(chart.Font());
    const QFontMetrics metrics = painter.fontMetrics();
    painter.end();
    const auto title = std::find_if(device.Drawn.Texts.begin(), device.Drawn.Texts.end(),
        [&](const RecordingDevice::Text& t) { return t.Content == chart.Model->Person().Name; });
    QVERIFY(title != device.Drawn.Texts.end());
    QCOMPARE(title->At.x(), static_cast<int>(g.ChartLeft * ratio));
    QCOMPARE(title->At.y(), static_cast<int>(PictureTitleMargin * ratio) + metrics.ascent());
    // Rebuilds the title's box from its recorded baseline: the top is one ascent higher, and width
    // and height come from the same metrics.
    const QRect titleBox(
        title->At.x(), title->At.y() - metrics.ascent(), metrics.horizontalAdvance(title->Content), metrics.height());
    for (const TChartMarker& marker : ChartMarkers(*chart.Model)) {
        // Markers are reported in window pixels, so each is scaled to the device before it is
        // compared with the title's box.
        const QRect placed(static_cast<int>(marker.Rect.x() * ratio), static_cast<int>(marker.Rect.y() * ratio),
            static_cast<int>(marker.Rect.width() * ratio), static_cast<int>(marker.Rect.height() * ratio));
        QVERIFY2(!placed.intersects(titleBox), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
    }
}

void TestChartExport::badRequestsAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << "chart.jpg" << QSize(800, 600) << 1.0
                                  << "Неизвестный тип файла: chart.jpg\nГрафик можно записать в файл PNG, SVG или PDF.";
    // 49 and 20001 lie one step outside the permitted sides of 50 to 20000 pixels.
    QTest::newRow("too small") << "chart.png" << QSize(49, 600) << 1.0
                               << "Размер рисунка должен быть от 50 до 20000 точек по каждой стороне.";
    QTest::newRow("too large") << "chart.svg" << QSize(800, 20001) << 1.0
                               << "Размер рисунка должен быть от 50 до 20000 точек по каждой стороне.";
    // The size alone is allowed, but 8000 × 3 = 24000 pixels is beyond the limit for a side.
    QTest::newRow("ratio too large") << "chart.png" << QSize(8000, 600) << 3.0
                                     << "С таким увеличением рисунок был бы больше 20000 точек по стороне.";
    // Both sides are within the limit here, and only their product, 108 million pixels, is too
    // large.
    QTest::newRow("too many pixels")
        << "chart.png" << QSize(12000, 9000) << 1.0
        << "Рисунок такого размера слишком велик: в нём может быть не больше 100 миллионов точек.";
    // A ratio of zero gets the same message as one that is too large.
    QTest::newRow("ratio zero") << "chart.pdf" << QSize(800, 600) << 0.0
                                << "С таким увеличением рисунок был бы больше 20000 точек по стороне.";
}

void TestChartExport::badRequestsAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(QString, message);
    DeliveredChart chart;
    // The file exists beforehand with known content, which shows that a refused request leaves it
    // alone and does not empty it first.
    chart.Dir.Write(name, "old");
    QCOMPARE(ExportChart(chart.Dir.FilePath(name), *chart.Model, chart.Font(), {size, ratio, 96}), message);
    QCOMPARE(chart.Dir.Read(name), QByteArray("old"));
}

void TestChartExport::unwritableFileSaysSo()
{
    DeliveredChart chart;
    // The folder "missing" is not there, and the export must report this and not create it.
    const QString path = chart.Dir.FilePath(QStringLiteral("missing/chart.png"));
    QCOMPARE(ExportChart(path, *chart.Model, chart.Font(), {QSize(800, 600), 1, 96}),
        QStringLiteral("Невозможно записать в ") + path);
}

void TestChartExport::svgOfHostileNamesIsXml_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ampersand") << QStringLiteral("Анна & Борис");
    QTest::newRow("markup") << QStringLiteral("<b>Анна</b> </title><svg> Борис");
    QTest::newRow("quotes and CDATA end") << QStringLiteral("\"Анна\" 'Борис' ]]> &amp;");
    // XML 1.0 has no way to write most control characters, not even as an entity, so they have to
    // be left out. The same goes for the lone surrogate and for U+FFFE and U+FFFF in the rows
    // below.
    QTest::newRow("control characters") << QStringLiteral("Анна\u0001\u001B\u007FБорис\u0008");
    QTest::newRow("lone surrogate") << (QStringLiteral("Анна ") + QChar(0xD800) + QStringLiteral(" Борис"));
    QTest::newRow("not a character") << QStringLiteral("Анна \uFFFE\uFFFF Борис");
}

// The person's name goes into the title element and the painted title line, the lines' names into the labels,
// the settings' font name into every text's attributes.
void TestChartExport::svgOfHostileNamesIsXml()
{
    QFETCH(QString, name);
    DeliveredChart chart;
    // The same name is put in three places, since each is written to the file in a different way:
    // as element text, as painted text and as an attribute's value.
    chart.Model->Person().Name = name;
    chart.Model->LineList.front()->Data.Name = name;
    chart.Model->FontName = name;
    const QString path = chart.Dir.FilePath(QStringLiteral("chart.svg"));
    QCOMPARE(ExportChart(path, *chart.Model, chart.Font(), {QSize(800, 600), 1, 96}), std::nullopt);
    QXmlStreamReader xml(chart.Dir.Read(QStringLiteral("chart.svg")));
    QString title;
    QSet<QString> families;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"title")
            title = xml.readElementText();
        else if (xml.isStartElement() && xml.attributes().hasAttribute(QStringLiteral("font-family")))
            families.insert(xml.attributes().value(QStringLiteral("font-family")).toString());
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber())));
    // What XML can hold of the name comes through as it was typed.
    QVERIFY2(title.contains(u"Анна") && title.contains(u"Борис"), qPrintable(title));
    if (name.contains(u'&'))
        QVERIFY(title.contains(u'&'));
    if (name.contains(u'<'))
        QVERIFY(title.contains(u"</title><svg>"));
    // Characters are filtered out for the file only. The model must keep the name as it was given.
    QCOMPARE(chart.Model->Person().Name, name);
    QVERIFY2(families.contains(XmlCharsOnly(name)), qPrintable(families.values().join(u'|')));
}

void TestChartExport::comparisonCarriesItsLegend_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << QStringLiteral("chart.png");
    QTest::newRow("svg") << QStringLiteral("chart.svg");
}

void TestChartExport::comparisonCarriesItsLegend()
{
    QFETCH(QString, name);
    const QSize size(800, 600);
    const TChartGeometry g = ComputeGeometry(size.width(), size.height(), 0);
    DeliveredChart chart;
    // What the margin above the chart's right half holds: the legend's strokes and names.
    const auto margin = [&] {
        // A failed export gives -1, which can be neither a pixel count nor pass for the larger
        // count expected later.
        if (ExportChart(chart.Dir.FilePath(name), *chart.Model, chart.Font(), {size, 1, 96}))
            return -1;
        const QImage shown = Shown(chart.Dir.Read(name), *ChartFormatOfFile(name), size);
        // The strip reaches from the picture's top down to the highest point a wave can have,
        // g.ChartMidY - g.Amplitude, so the waves themselves add nothing to the count.
        return NonWhite(shown.copy(g.ChartLeft + g.ChartWidth / 2, 0, g.ChartWidth / 2, g.ChartMidY - g.Amplitude));
    };
    // The chart of one person may already have something in this strip, so its count is the base
    // from which the legend is measured.
    const int single = margin();
    QVERIFY(single >= 0);
    TChartPerson other = chart.Model->Person();
    other.Name = QStringLiteral("Борис  1.1.1990");
    other.Birth = Date(1990, 1, 1);
    other.Pen = StyleDot;
    chart.Model->SetComparedPersons({other});
    chart.Model->View.Layout = TCompareLayout::Overlay;
    // The picture is exported again with the second person laid over the first. The surplus of 50
    // pixels keeps a stray dot from passing as a legend.
    QVERIFY(margin() > single + 50);
    // In an SVG the legend's name is stored as text and can be searched for, which a PNG does not
    // allow.
    if (name.endsWith(QStringLiteral(".svg")))
        QVERIFY(QString::fromUtf8(chart.Dir.Read(name)).contains(QStringLiteral("Борис")));
}

// Fonts and text painting need a GUI application object, so a main without one would not do for
// these tests.
QTEST_MAIN(TestChartExport)
#include "tst_chartexport.moc"
