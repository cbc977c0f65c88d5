/*
 * Tests how the chart painter draws waves, dots, axis texts, frame and halos, on screen and at
 * printer scales. Single waves go through TPlacedLine and Record, whose RecordingDevice keeps the
 * drawing calls, so points, pens and dots are compared as data. Where coverage counts, the tests
 * paint into a white QImage and look for pixels that changed. Whole charts come from a TChartModel
 * over a temporary directory: its geometry, lines, scale and dates are set first, then PaintChart
 * reads them. Expected coordinates are scaled and then truncated to int, with a print target's
 * left edge added afterwards.
 */
#include "ChartModel.h"
#include "ChartPaint.h"
#include "ChartPrint.h"
#include "DateKit.h"
#include "PointWindows.h"
#include "RecordingDevice.h"
#include "TempWorkDir.h"

#include <QPainter>
#include <QTest>

#include <memory>
#include <tuple>
#include <vector>

namespace {
// The initializer follows the order of the struct's fields: zero line, amplitude, left edge,
// width, right edge. The right edge is always left + width, so it is the first column past the
// chart: a width of 920 from 40 gives 960.
TChartGeometry Geometry(int chartWidth, int left = 40, int midY = 251, int amplitude = 230)
{
    return {midY, amplitude, left, chartWidth, left + chartWidth};
}

// A line's definition with its wave placed days after the birth moment at one pixel a day, as the chart draws it.
struct TPlacedLine {
    TLineDef Data;
    TChartGeometry Geometry;
    // Computed by Place from Data and Geometry as they are at that moment. A later change of
    // period or chart width needs another Place, while the tests change color, style, visibility
    // and point flags freely afterwards.
    TWavePhase Wave;

    void SetVisible(bool visible) { Data.Visible = visible; }
    void Place(double days) { Wave = WaveAfter(Data, 0, days, 1, Geometry.ChartWidth); }
    // Here x is an offset from the chart's left edge, not a device column: callers pass 0 to
    // ChartWidth and add ChartLeft themselves.
    int YAt(int x) const { return WaveYAt(Wave, Geometry, x); }
    void Draw(QPainter& canvas, double sx, double sy) const { DrawWave(canvas, Data, Wave, Geometry, sx, sy); }
};

TPlacedLine PlacedLine(const TChartGeometry& g, double period, double days)
{
    // The period must be set before Place, which derives the phase per pixel from it. At one pixel
    // a day the wave advances 360 / period degrees per pixel.
    TPlacedLine line{{}, g, {}};
    line.Data.Period = period;
    line.SetVisible(true);
    line.Place(days);
    return line;
}

// A visible line with one degree of phase per pixel and the given phase at the left edge.
TPlacedLine OneDegreeLine(const TChartGeometry& g, double startAngle)
{
    // With a period of 360 days one day is one degree, so the number of days since birth is also
    // the phase at the left edge. A startAngle of 90 puts the maximum on the first column.
    TPlacedLine line = PlacedLine(g, 360, startAngle);
    line.Data.Color = 0x0000FF;  // red
    return line;
}

// Draws one wave into a fresh device and hands back what was recorded. The result is returned by
// value because the device lives only inside this function, and the painter is ended before the
// record is read.
RecordingDevice::Drawing Record(const TPlacedLine& line, double sx = 1, double sy = 1)
{
    RecordingDevice device;
    QPainter painter(&device);
    line.Draw(painter, sx, sy);
    painter.end();
    return device.Drawn;
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Painted(const QImage& image, int x, int y)
{
    // Anything but pure white counts, so a faint blended pixel is painted too. This works only on
    // images that were filled with white beforehand.
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

struct AxisTexts {
    QStringList Days;
    QStringList Months;
};

// The day numbers above and the month numbers below the zero line, left to right.
AxisTexts PaintAxis(const TChartModel& model, const QRect& target = QRect())
{
    RecordingDevice device;
    QPainter painter(&device);
    // Painted at scale 1 with an empty target, so the recorded text positions can be compared
    // directly with the unscaled ChartMidY.
    PaintChart(painter, model, QFont(QStringLiteral("Liberation Serif"), 8), 15, target, 1, 1);
    painter.end();
    AxisTexts texts;
    for (const auto& text : device.Drawn.Texts)
        (text.At.y() < model.View.Geometry.ChartMidY ? texts.Days : texts.Months) << text.Content;
    return texts;
}
}  // namespace

// A chart of a few lines with a person and a current date, its phases up to date.
struct SmallChart {
    // Declared before Model because the model's initializer takes the directory's path, and so
    // that the directory is destroyed after the model.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    SmallChart()
    {
        Model.View.Geometry = Geometry(700);
        for (const auto& [number, period, color] : std::vector<std::tuple<int, double, int>>{
                 {6, 365.2422, 0x0000FF}, {7, 27.3217, 0x00FF00}, {12, 686.98, 0xFF0000}}) {
            auto line = std::make_unique<TLine>(number);
            line->Data.Period = period;
            line->Data.Color = color;
            line->Data.flDopLine_8 = line->Data.flDopLine_16 = true;
            line->SetVisible(true);
            Model.LineList.push_back(std::move(line));
        }
        // The lines are already in LineList when the scale and the dates are set, and no separate
        // UpdatePhases call follows. A line added later would miss these two steps.
        Model.SetMashtab(10);
        Model.SetInitialData({QString(), DateTime(1970, 5, 5, 7, 8, 9), Date(2024, 3, 1), 0, true});
    }
    QImage Paint() const
    {
        // The image is larger than the chart, which spans columns 40 to 740 and rows 21 to 481, so
        // axis texts and dots at the edges also take part in comparisons.
        QImage image = WhiteImage(800, 520);
        QPainter painter(&image);
        PaintChart(painter, Model, QFont(QStringLiteral("Liberation Serif"), 8), 15, QRect(), 1, 1);
        return image;
    }
};

class TestChartPaint : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once per
    // row. The QFETCH names and types must match the columns added there.
    void repaintFollowsEveryChange_data();
    void repaintFollowsEveryChange();
    void polylinesShareEnds_data();
    void polylinesShareEnds();
    void dotPens_data();
    void dotPens();
    void dotAtStartNotAtEnd();
    void dashedWaveKeepsRoundDots();
    void nothingForHiddenOrClearLine_data();
    void nothingForHiddenOrClearLine();
    void pointKindsIndependent_data();
    void pointKindsIndependent();
    void longPeriodShowsNoDot();
    void shortPeriodDotsOncePerColumn_data();
    void shortPeriodDotsOncePerColumn();
    void penLeftAsFound();
    void stepDaysAndTicks_data();
    void stepDaysAndTicks();
    void monthOnlyAtChange();
    void middleModeStartsBeforeCurrentDate();
    void printShiftsWavesWithTheFrame();
    void printedCrossingLiesOnItsTick_data();
    void printedCrossingLiesOnItsTick();
    void frameCoversItsCoordinates_data();
    void frameCoversItsCoordinates();
    void waveStopsShortOfItsFinalPoint_data();
    void waveStopsShortOfItsFinalPoint();
    void dotCentredOnItsPoint_data();
    void dotCentredOnItsPoint();
    void windowColumns_data();
    void windowColumns();
    void haloLiesAroundItsPointsOnly();
    void windowsOffChangeNoPixel();
};

void TestChartPaint::polylinesShareEnds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("counts");
    // A polyline holds at most 100 segments, thus 101 points, and the next one begins at its last
    // point. For a width of 920, nine polylines cover offsets 0 to 900 and the last takes 900 to
    // 920 with 21 points. A width of 900 leaves no one-point remainder, and 101 leaves one segment
    // with 2 points.
    QTest::newRow("920") << 920 << QList<int>{101, 101, 101, 101, 101, 101, 101, 101, 101, 21};
    QTest::newRow("900") << 900 << QList<int>{101, 101, 101, 101, 101, 101, 101, 101, 101};
    QTest::newRow("50") << 50 << QList<int>{51};
    QTest::newRow("101") << 101 << QList<int>{101, 2};
}

void TestChartPaint::polylinesShareEnds()
{
    QFETCH(int, width);
    QFETCH(QList<int>, counts);
    const TChartGeometry g = Geometry(width);
    const RecordingDevice::Drawing device = Record(OneDegreeLine(g, 0));
    QList<int> got;
    // The sizes are gathered first and compared as a list, so a failure in the number of polylines
    // is caught before front() and back() are used below.
    for (const auto& polyline : device.Polylines)
        got << int(polyline.Points.size());
    QCOMPARE(got, counts);
    // Every pixel offset from 0 to the chart width has exactly one point.
    QCOMPARE(device.Polylines.front().Points.first().x(), g.ChartLeft);
    // The last point sits on ChartRight although that column is not painted; it is there to close
    // the final segment.
    QCOMPARE(device.Polylines.back().Points.last().x(), g.ChartRight);
    for (size_t i = 1; i < device.Polylines.size(); ++i)
        QCOMPARE(device.Polylines[i].Points.first(), device.Polylines[i - 1].Points.last());
    // Color holds red in its lowest byte, the reverse of QColor's usual 0xRRGGBB notation, so
    // 0x0000FF has to arrive at the pen as pure red.
    QCOMPARE(device.Polylines.front().Pen.color(), QColor(255, 0, 0));
}

void TestChartPaint::dotPens_data()
{
    QTest::addColumn<double>("sy");
    QTest::addColumn<int>("diameter");
    QTest::newRow("screen") << 1.0 << 5;
    // The diameter grows with the vertical scale: 5 * 6.25 = 31.25, truncated to 31.
    QTest::newRow("600 dpi printer") << 6.25 << 31;
}

void TestChartPaint::dotPens()
{
    QFETCH(double, sy);
    QFETCH(int, diameter);
    // The horizontal scale differs on purpose from both vertical ones. A diameter taken from it
    // would be 5 * 5.8 = 29 and match neither row.
    const RecordingDevice::Drawing device = Record(OneDegreeLine(Geometry(920), 0), 5.8, sy);
    // Without this check a wave that recorded no dots would pass the loop below unexamined.
    QVERIFY(!device.Dots.empty());
    for (const auto& dot : device.Dots) {
        QCOMPARE(dot.Across, diameter);
        QCOMPARE(dot.Brush.style(), Qt::SolidPattern);
        QCOMPARE(dot.Brush.color(), QColor(255, 0, 0));
    }
    // The wave stays one device pixel wide.
    QCOMPARE(device.Polylines.front().Pen.width(), 1);
}

void TestChartPaint::dotAtStartNotAtEnd()
{
    // At one degree per pixel a width of 180 runs exactly half a cycle, from 90 to 270 degrees,
    // which puts one extreme on each edge of the chart.
    const TChartGeometry g = Geometry(180);
    // From the maximum at the left edge to the minimum exactly at the right edge.
    const RecordingDevice::Drawing device = Record(OneDegreeLine(g, 90));
    TPlacedLine line = OneDegreeLine(g, 90);
    // These two checks confirm the premise: both angles must be exact, because the test is about a
    // point that equals EndAngle and not one just short of it.
    QCOMPARE(line.Wave.StartAngle, 90.0);
    QCOMPARE(line.Wave.EndAngle, 270.0);
    QCOMPARE(device.Dots.size(), size_t(1));  // the maximum; the minimum at EndAngle is not drawn
    QCOMPARE(device.Dots.front().At, QPoint(g.ChartLeft, g.ChartMidY - g.Amplitude));
    for (const auto& dot : device.Dots)
        QVERIFY(dot.At.x() < g.ChartRight);
}

void TestChartPaint::dashedWaveKeepsRoundDots()
{
    const TChartGeometry g = Geometry(920);
    TPlacedLine line = OneDegreeLine(g, 0);
    line.Data.Style = StyleDashDot;
    // The dash pattern belongs to the wave's pen alone. The dots are filled shapes, so their brush
    // has to stay solid whatever the line's style.
    const RecordingDevice::Drawing device = Record(line);
    QCOMPARE(device.Polylines.front().Pen.style(), Qt::DashDotLine);
    QVERIFY(!device.Dots.empty());
    for (const auto& dot : device.Dots)
        QCOMPARE(dot.Brush.style(), Qt::SolidPattern);
}

void TestChartPaint::nothingForHiddenOrClearLine_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("hidden") << false << int(StyleSolid) << false;
    QTest::newRow("no line style") << true << int(StyleClear) << false;
    QTest::newRow("hidden, smooth") << false << int(StyleSolid) << true;
    QTest::newRow("no line style, smooth") << true << int(StyleClear) << true;
}

void TestChartPaint::nothingForHiddenOrClearLine()
{
    QFETCH(bool, visible);
    QFETCH(int, style);
    QFETCH(bool, smooth);
    const TChartGeometry g = Geometry(920);
    TPlacedLine line = OneDegreeLine(g, 0);
    line.SetVisible(visible);
    // The style travels through the data table as an int and is narrowed back here to the byte
    // that the line definition stores.
    line.Data.Style = static_cast<uint8_t>(style);
    QImage image(1100, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // There are two separate drawing routines, and each must honour visibility and the clear style
    // by itself. The phase given to the smooth one is written out as step, start and end: one
    // degree per pixel from 0 to 920.
    if (smooth)
        DrawSmoothWave(painter, line.Data, TWavePhase{1, 0, 920}, g, 1, 1);
    else
        line.Draw(painter, 1, 1);
    painter.end();
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    // Comparing whole images catches a stray pixel anywhere, including dots, which a check of the
    // wave's own columns could miss.
    QCOMPARE(image, blank);
}

void TestChartPaint::pointKindsIndependent_data()
{
    QTest::addColumn<bool>("eighths");
    QTest::addColumn<bool>("sixteenths");
    QTest::addColumn<bool>("thirtySeconds");
    QTest::addColumn<int>("perCycle");
    // Each flag adds its own points to the 2 extremes and does not bring in the coarser ones: 1/8
    // adds 4 per cycle, 1/16 adds 8 and 1/32 adds 16. So 1/16 alone gives 2 + 8 = 10, and all
    // together give 2 + 4 + 8 + 16 = 30.
    QTest::newRow("extremes only") << false << false << false << 2;
    QTest::newRow("1/8") << true << false << false << 6;
    QTest::newRow("1/16 without 1/8") << false << true << false << 10;
    QTest::newRow("1/32 alone") << false << false << true << 18;
    QTest::newRow("all") << true << true << true << 30;
}

void TestChartPaint::pointKindsIndependent()
{
    QFETCH(bool, eighths);
    QFETCH(bool, sixteenths);
    QFETCH(bool, thirtySeconds);
    QFETCH(int, perCycle);
    const TChartGeometry g = Geometry(720);  // exactly two cycles
    TPlacedLine line = OneDegreeLine(g, 0);
    line.Data.flDopLine_8 = eighths;
    line.Data.flDopLine_16 = sixteenths;
    line.Data.flDopLine_32 = thirtySeconds;
    // The wave runs from 0 to 720 degrees. Both ends are zero crossings, which get no dot, so no
    // edge point blurs the count of two full cycles.
    QCOMPARE(Record(line).Dots.size(), size_t(2 * perCycle));
}

void TestChartPaint::longPeriodShowsNoDot()
{
    const TChartGeometry g = Geometry(920);
    TPlacedLine line = PlacedLine(g, 225360, 1000);  // about 1.6 degrees: the next point, 11.25, lies beyond the chart
    // The finest points are switched on to make the case as strict as possible. The 920 pixels add
    // only about 1.5 degrees, so the phase ends near 3.1, still well short of 11.25.
    line.Data.flDopLine_32 = true;
    const RecordingDevice::Drawing device = Record(line);
    QVERIFY(device.Dots.empty());
    QVERIFY(!device.Polylines.empty());
}

void TestChartPaint::shortPeriodDotsOncePerColumn_data()
{
    QTest::addColumn<double>("period");
    // A period of 0.4 days at one day per pixel is 900 degrees a pixel, so the same angle recurs
    // more than once within one column.
    QTest::newRow("two and a half turns a pixel") << 360.0 / 900;
    QTest::newRow("the shortest period") << MinPeriod;
}

void TestChartPaint::shortPeriodDotsOncePerColumn()
{
    QFETCH(double, period);
    const TChartGeometry g = Geometry(920);
    // Starting at 0.3 of a period puts the left edge at 108 degrees, which is none of the marked
    // angles, so no point falls exactly on the edge.
    TPlacedLine line = PlacedLine(g, period, 0.3 * period);
    line.Data.flDopLine_8 = line.Data.flDopLine_16 = line.Data.flDopLine_32 = true;
    const RecordingDevice::Drawing device = Record(line);
    // Every kind of point falls on every column: one dot of each per column is all there is to see.
    const int angles = 2 + 4 + 8 + 16;
    // The count covers offsets 0 to ChartWidth inclusive: 30 angles times 921 columns is 27630
    // dots. The number of dots is thus bounded by the chart's width and not by the number of
    // turns.
    QCOMPARE(device.Dots.size(), size_t(angles * (g.ChartWidth + 1)));
    int restarts = 0;
    // The dots come one angle at a time, each series running left to right, so x falls back only
    // where a new angle begins: 29 times for 30 angles. The comparison is <= so that two dots in a
    // row on the same column also count as a restart and fail the test.
    for (size_t i = 1; i < device.Dots.size(); ++i)
        restarts += device.Dots[i].At.x() <= device.Dots[i - 1].At.x() ? 1 : 0;
    QCOMPARE(restarts, angles - 1);
}

void TestChartPaint::penLeftAsFound()
{
    QImage image(1100, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    // Color, width, style and cap all differ from a default pen, as the brush below differs from a
    // default brush, so a painter merely reset to defaults would not pass.
    QPen pen(QColor(1, 2, 3), 3, Qt::DashLine, Qt::RoundCap);
    painter.setPen(pen);
    const QBrush brush(QColor(4, 5, 6), Qt::CrossPattern);
    painter.setBrush(brush);
    const TChartGeometry g = Geometry(920);
    TPlacedLine line = OneDegreeLine(g, 0);
    line.Draw(painter, 1, 1);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    // Drawing a dot or a wave may need other render hints for a while; the caller's painter must
    // come back with antialiasing off, as it was.
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
}

void TestChartPaint::stepDaysAndTicks_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<int>("stepDays");
    QTest::addColumn<int>("ticks");
    // The expected steps equal textWidth / mashtab in whole numbers plus one, so a label always
    // has room: 15 / 5 + 1 = 4 and 15 / 1 + 1 = 16. The ticks are the whole steps that fit plus
    // the one at the left edge: 920 / (5 * 4) = 46 gives 47, and 920 / 16 = 57 gives 58.
    QTest::newRow("a tick a day") << 15 << 50 << 1 << 19;
    QTest::newRow("every third day") << 15 << 5 << 4 << 47;
    QTest::newRow("scale wider than chart") << 15 << 2000 << 1 << 1;
    QTest::newRow("one pixel a day") << 15 << 1 << 16 << 58;
}

void TestChartPaint::stepDaysAndTicks()
{
    QFETCH(int, textWidth);
    QFETCH(int, mashtab);
    QFETCH(int, stepDays);
    QFETCH(int, ticks);
    QCOMPARE(StepDays(textWidth, mashtab), stepDays);
    QCOMPARE(TickCount(920, mashtab, stepDays), ticks);
}

void TestChartPaint::monthOnlyAtChange()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.View.Geometry = Geometry(920);
    model.View.CurrentDate = Date(2001, 2, 25);
    const AxisTexts texts = PaintAxis(model);
    // 2001 is not a leap year, so the day after the 28th is 1 March. The first label is the
    // current date itself, which stands at the left edge in the default mode.
    QCOMPARE(texts.Days.mid(0, 7), (QStringList{"25", "26", "27", "28", "1", "2", "3"}));
    QCOMPARE(texts.Days.size(), 19);
    // The first tick carries its month although nothing precedes it, and after that a month
    // appears only where it changes: 19 days give just two month numbers.
    QCOMPARE(texts.Months, (QStringList{"2", "3"}));
}

void TestChartPaint::middleModeStartsBeforeCurrentDate()
{
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.View.Geometry = Geometry(920);  // 18.4 days at scale 50
    model.View.CurrentDatePos = false;
    model.View.CurrentDate = Date(2001, 3, 10);
    const AxisTexts texts = PaintAxis(model);
    // Half of 18.4 days is 9.2, of which 9 whole days go before the current date: 10 March minus 9
    // is 1 March. That puts the current date at index 9.
    QCOMPARE(texts.Days.first(), QStringLiteral("1"));
    QCOMPARE(texts.Days.at(9), QStringLiteral("10"));
    QCOMPARE(texts.Months, QStringList{"3"});
}

void TestChartPaint::printShiftsWavesWithTheFrame()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_6]\r\nPeriod=365.2422\r\nColor=255\r\n");
    TChartModel model(dir.Path());
    model.View.Geometry = Geometry(920);
    model.LoadLines();
    model.View.CurrentDate = Date(2001, 3, 1);
    // The geometry and the current date were assigned straight to the view, so the phases have to
    // be brought up to date by hand before painting.
    model.UpdatePhases();
    RecordingDevice device(12000, 8000, 600);
    QPainter painter(&device);
    PaintChart(painter, model, QFont(QStringLiteral("Liberation Serif"), 8), 15, QRect(31, 0, 4000, 3000), 5.5, 6.25);
    painter.end();
    // The zero line comes first: shifted by the target's left edge, and the wave and its dots with it.
    QCOMPARE(device.Drawn.Lines.front().At.x1(), int(40 * 5.5) + 31);
    QCOMPARE(device.Drawn.Lines.front().At.y1(), int(251 * 6.25));
    QCOMPARE(device.Drawn.Polylines.front().Points.first().x(), int(40 * 5.5) + 31);
    QVERIFY(!device.Drawn.Dots.empty());
    for (const auto& dot : device.Drawn.Dots)
        QVERIFY(dot.At.x() >= int(40 * 5.5) + 31);
}

void TestChartPaint::printedCrossingLiesOnItsTick_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("falling, portrait") << 2 << false;
    QTest::newRow("rising, portrait") << 4 << false;
    QTest::newRow("falling, landscape") << 2 << true;
}

void TestChartPaint::printedCrossingLiesOnItsTick()
{
    QFETCH(int, day);
    QFETCH(bool, landscape);
    // A wave of four days born at the chart's first day crosses its zero line on the ticks of days 2 and 4.
    TempWorkDir dir;
    TChartModel model(dir.Path());
    model.flTekMoment = false;
    auto line = std::make_unique<TLine>(6);
    // With the birth at the left edge the wave starts upward from zero, falls through it after
    // half a period on day 2 and rises through it again on day 4.
    line->Data.Period = 4;
    line->Data.Color = 0x0000FF;
    line->SetVisible(true);
    model.LineList.push_back(std::move(line));
    const QSize client(400, 300);
    const int statusBar = 20;
    model.SetGeometry(ComputeGeometry(client.width(), client.height(), statusBar));
    model.SetMashtab(50);
    model.SetInitialData({QString(), Date(2001, 3, 1), Date(2001, 3, 1), 0, true});
    // The page of a 600 dpi printer for a window on a 96 dpi screen.
    const TPrintPage paper{600, 600, 2400, 1800, landscape};
    // Screen dpi and client size go in along with the page, so the scales and the left offset are
    // the ones a real print would use rather than numbers picked for the test.
    const TPrintScale scale = ChartPrintScale(paper, 96, client.width(), client.height(), statusBar);
    QCOMPARE(scale.L, 31);
    QImage page = WhiteImage(paper.Width, paper.Height);
    QPainter painter(&page);
    PaintChart(painter, model, QFont(QStringLiteral("Liberation Serif"), 8), 15, scale.Target, scale.KX, scale.KY);
    painter.end();
    const int midY = static_cast<int>(model.View.Geometry.ChartMidY * scale.KY);
    // Only an estimate of where tick and crossing should be. Both are then searched for in the
    // picture within 60 pixels either side, so the test compares what was painted and not two
    // formulas.
    const int near = static_cast<int>((model.View.Geometry.ChartLeft + day * 50) * scale.KX) + scale.L;
    // The tick: the column of most black dots just above the zero line, under the day numbers.
    int tick = -1;
    int tickDots = 0;
    for (int x = near - 60; x <= near + 60; ++x) {
        int dots = 0;
        // Eight rows are counted, from midY - 10 to midY - 3. They stop short of the zero line,
        // whose own black pixels would otherwise count in every column.
        for (int y = midY - 10; y < midY - 2; ++y)
            dots += page.pixel(x, y) == qRgb(0, 0, 0);
        if (dots > tickDots) {
            tick = x;
            tickDots = dots;
        }
    }
    // At least half of the eight rows must be black, so a stray dark pixel cannot pass for the
    // tick.
    QVERIFY(tickDots >= 4);
    // The wave's red dots on the zero line's row, where it crosses.
    int sum = 0;
    int count = 0;
    for (int x = near - 60; x <= near + 60; ++x)
        if (page.pixel(x, midY) == qRgb(255, 0, 0)) {
            sum += x;
            ++count;
        }
    QVERIFY(count > 0);
    // The wave may cover several columns of this row, so their mean is taken as the crossing. It
    // is divided as a double to keep the half pixels.
    const double crossing = static_cast<double>(sum) / count;
    QVERIFY2(std::abs(crossing - tick) <= 2, qPrintable(QStringLiteral("%1 %2").arg(crossing).arg(tick)));
}

void TestChartPaint::frameCoversItsCoordinates_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<int>("left");
    QTest::newRow("screen") << 1.0 << 1.0 << 0;
    QTest::newRow("600 dpi portrait") << 5.80405 << 6.25 << 31;
    QTest::newRow("landscape") << 5.5 << 8.0 << 31;
    QTest::newRow("fractional") << 1.37 << 1.61 << 3;
}

void TestChartPaint::frameCoversItsCoordinates()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(int, left);
    TempWorkDir dir;
    TChartModel model(dir.Path());  // no lines: only the frame is painted
    const TChartGeometry g = Geometry(220, 10, 261, 240);
    model.View.Geometry = g;
    model.View.CurrentDate = Date(2001, 3, 1);
    // The half height of a tick is a sixtieth of the amplitude, here 240 / 60 = 4 unscaled pixels.
    const int tickHalf = g.Amplitude / 60;
    // Scale, truncate, then add the offset, in that order. With the fractional row, 10 * 1.37 =
    // 13.7 becomes 13 and then 16; adding before truncating could give another column at other
    // offsets or scales.
    const auto toX = [&](double v) { return static_cast<int>(v * sx) + left; };
    const auto toY = [&](double v) { return static_cast<int>(v * sy); };
    // The margins to the right and below leave room for an overrun to show up as painted pixels
    // instead of being clipped away.
    QImage image = WhiteImage(toX(g.ChartRight) + 20, toY(g.ChartMidY + tickHalf) + 60);
    QPainter painter(&image);
    PaintChart(painter, model, QFont(QStringLiteral("Liberation Serif"), 8), 15, QRect(left, 0, 4000, 3000), sx, sy);
    painter.end();

    // The third tick carries a day number above it and no month number below.
    const int tickX = toX(g.ChartLeft + 2 * model.View.Mashtab);
    const int top = toY(g.ChartMidY - tickHalf);
    const int bottom = toY(g.ChartMidY + tickHalf);
    for (int y = top; y <= bottom; ++y)
        QVERIFY2(Painted(image, tickX, y), qPrintable(QString::number(y)));
    QVERIFY(!Painted(image, tickX, top - 1));
    QVERIFY2(!Painted(image, tickX, bottom + 1), "the tick reaches further below the zero line than above");
    // Equal halves hold only unscaled. At 1.61 the rows 257, 261 and 265 become 413, 420 and 426,
    // which is 7 above and 6 below, because each coordinate is truncated separately.
    if (sy == 1) {
        QCOMPARE(toY(g.ChartMidY) - top, tickHalf);
        QCOMPARE(bottom - toY(g.ChartMidY), tickHalf);
    }

    // The zero line covers the chart's columns, ChartRight being the first one past it.
    const int midY = toY(g.ChartMidY);
    QVERIFY(!Painted(image, toX(g.ChartLeft) - 1, midY));
    for (int x = toX(g.ChartLeft); x < toX(g.ChartRight); ++x)
        QVERIFY2(Painted(image, x, midY), qPrintable(QString::number(x)));
    QVERIFY2(!Painted(image, toX(g.ChartRight), midY), "the zero line runs one pixel past the chart");
}

void TestChartPaint::waveStopsShortOfItsFinalPoint_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    // The widths choose the phase at the end: 450 degrees is a maximum, where the wave arrives
    // flat, and 360 is a zero crossing, where it arrives steep. A dot drawn at that last maximum
    // would also reach past the edge. A width of 37 stays below the 100 segments of one polyline.
    QTest::newRow("flat end at a maximum, screen") << 450 << 1.0 << 1.0;
    QTest::newRow("steep end at a zero crossing, screen") << 360 << 1.0 << 1.0;
    QTest::newRow("flat end at a maximum, printer") << 450 << 5.5 << 6.25;
    QTest::newRow("steep end at a zero crossing, printer") << 360 << 5.5 << 6.25;
    QTest::newRow("a single short polyline") << 37 << 2.3 << 1.7;
}

void TestChartPaint::waveStopsShortOfItsFinalPoint()
{
    QFETCH(int, width);
    QFETCH(double, sx);
    QFETCH(double, sy);
    const TChartGeometry g = Geometry(width, 10, 60, 50);
    const TPlacedLine line = OneDegreeLine(g, 0);
    const auto at = [&](int offset) {
        // YAt already returns a whole pixel row, which is then scaled and truncated like the
        // column. Scaling the exact height instead would give other rows at printer scales.
        return QPoint(static_cast<int>((g.ChartLeft + offset) * sx), static_cast<int>(line.YAt(offset) * sy));
    };
    QImage image = WhiteImage(at(width).x() + 40, static_cast<int>((g.ChartMidY + g.Amplitude) * sy) + 40);
    QPainter painter(&image);
    line.Draw(painter, sx, sy);
    painter.end();
    // Looks through the full height of a column, so neither the slope of the wave nor the size of
    // a dot matters.
    const auto columnPainted = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (Painted(image, x, y))
                return true;
        return false;
    };
    QVERIFY(Painted(image, at(0).x(), at(0).y()));
    // The final point only closes the last segment: the wave's last column is the one before it.
    QVERIFY(columnPainted(at(width).x() - 1));
    // All columns to the image's right border are searched, not just the next one, so a wide
    // overrun is found as well.
    for (int x = at(width).x(); x < image.width(); ++x)
        QVERIFY2(!columnPainted(x), qPrintable(QStringLiteral("the wave paints column %1").arg(x)));
}

void TestChartPaint::dotCentredOnItsPoint_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<int>("across");
    QTest::newRow("screen") << 1.0 << 1.0 << 5;
    QTest::newRow("600 dpi printer") << 5.8 << 6.25 << 31;
    // 5 * 12.5 = 62.5 and 5 * 1.3 = 6.5 would truncate to the even widths 62 and 6, which have no
    // middle pixel. The expected widths are the odd 63 and 7, with the same number of columns on
    // each side of the centre.
    QTest::newRow("1200 dpi printer, even diameter") << 11.6 << 12.5 << 63;
    QTest::newRow("small even diameter") << 1.3 << 1.3 << 7;
}

void TestChartPaint::dotCentredOnItsPoint()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(int, across);
    // With no amplitude the wave lies along the dots' centre row, so any lopsidedness is the dot's own.
    const TChartGeometry g = Geometry(100, 10, 60, 0);
    const TPlacedLine line = OneDegreeLine(g, 0);  // the maximum alone, at offset 90
    QImage image = WhiteImage(static_cast<int>(g.ChartRight * sx) + 80, static_cast<int>(g.ChartMidY * sy) * 2);
    QPainter painter(&image);
    line.Draw(painter, sx, sy);
    painter.end();
    const int cx = static_cast<int>((g.ChartLeft + 90) * sx);
    const int cy = static_cast<int>(g.ChartMidY * sy);
    // The window reaches three pixels past the dot on every side, so a dot shifted or grown by a
    // pixel is still counted in full. The wave adds the same number of pixels left and right.
    const int reach = across / 2 + 3;
    int left = 0, right = 0, above = 0, below = 0, column = 0;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (!Painted(image, x, y))
                continue;
            left += x < cx ? 1 : 0;
            right += x > cx ? 1 : 0;
            above += y < cy ? 1 : 0;
            below += y > cy ? 1 : 0;
            column += x == cx ? 1 : 0;
        }
    QCOMPARE(left, right);
    QCOMPARE(above, below);
    // The centre column must be painted over exactly the diameter. The balance checks above would
    // also accept a symmetric dot of the wrong size.
    QCOMPARE(column, across);
    QVERIFY(above > 0);
}

void TestChartPaint::repaintFollowsEveryChange_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("nothing") << 0;
    QTest::newRow("the scale") << 1;
    QTest::newRow("the current date") << 2;
    QTest::newRow("the window's size") << 3;
}

// Lines keep their waves' points between paints: a repaint after any change is the picture of a chart
// painted afresh, and a repaint after none is the same picture again.
void TestChartPaint::repaintFollowsEveryChange()
{
    QFETCH(int, change);
    // The same change is applied to both charts: to one after it has been painted, to the other
    // before its first paint.
    const auto apply = [change](TChartModel& model) {
        if (change == 1)
            model.SetMashtab(23);
        if (change == 2)
            model.SetInitialData({QString(), DateTime(1970, 5, 5, 7, 8, 9), Date(2024, 7, 19), 0, true});
        if (change == 3)
            model.SetGeometry(Geometry(640, 40, 200, 180));
    };
    SmallChart painted;
    // This first paint matters beyond its picture: it lets the lines store their points, which the
    // change must then make stale.
    const QImage before = painted.Paint();
    apply(painted.Model);
    SmallChart fresh;
    apply(fresh.Model);
    const QImage expected = fresh.Paint();
    QCOMPARE(painted.Paint(), expected);
    // Makes sure that each change really alters the picture. Otherwise a chart that ignored the
    // change could still match the fresh one.
    QCOMPARE(before == expected, change == 0);
}

// The generated moc code needs the full class declaration, so it is included after the class. The
// slots defined below still belong to the same translation unit and run like the others.
QTEST_MAIN(TestChartPaint)
#include "tst_chartpaint.moc"

void TestChartPaint::windowColumns_data()
{
    QTest::addColumn<int>("correction");
    QTest::addColumn<bool>("eighths");
    QTest::addColumn<double>("maxDegrees");
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<double>("period");
    QTest::addColumn<std::vector<TColumnSpan>>("spans");
    using S = std::vector<TColumnSpan>;
    // One degree of phase per column from the start of a cycle, 400 columns: start, max, middle, min, start again.
    QTest::newRow("main kinds") << 0 << false << 5.0 << 0.0 << 360.0
                                << S{{0, 3}, {85, 95}, {177, 183}, {267, 273}, {357, 363}};
    // Upside down, the crest stands at the same place and keeps the maximum's window.
    QTest::newRow("upside down") << 180 << false << 5.0 << 0.0 << 360.0
                                 << S{{0, 3}, {85, 95}, {177, 183}, {267, 273}, {357, 363}};
    // Each point's column is its angle minus 88. The maximum lies at column 2, so its window of -3
    // to 7 is cut to start at 0, and its next turn lies at 450 - 88 = 362, giving 357 to 367.
    QTest::newRow("a window crossing the left edge")
        << 0 << false << 5.0 << 88.0 << 360.0 << S{{0, 7}, {89, 95}, {179, 185}, {269, 275}, {357, 367}};
    // An eighth reaches one degree either way, so 45 gives 44 to 46, clear of the maximum's 87 to
    // 93. Nothing merges and each point keeps its own span.
    QTest::newRow("eighths touch nothing at 1 degree")
        << 0 << true << 3.0 << 0.0 << 360.0
        << S{{0, 3}, {44, 46}, {87, 93}, {134, 136}, {177, 183}, {224, 226}, {267, 273}, {314, 316}, {357, 363}};
    // The maximum now covers 45 to 135 and overlaps the eighths at 44 to 46 and 134 to 136, so the
    // three become one span from 44 to 136. The other points keep their own widths.
    QTest::newRow("wide windows merge") << 0 << true << 45.0 << 0.0 << 360.0
                                        << S{{0, 3}, {44, 136}, {177, 183}, {224, 226}, {267, 273}, {314, 316},
                                               {357, 363}};
    // A turn in every column: every column holds every point.
    QTest::newRow("a turn per column") << 0 << false << 3.0 << 0.0 << 0.5 << S{{0, 400}};
}

void TestChartPaint::windowColumns()
{
    QFETCH(int, correction);
    QFETCH(bool, eighths);
    QFETCH(double, maxDegrees);
    QFETCH(double, startAngle);
    QFETCH(double, period);
    QFETCH(std::vector<TColumnSpan>, spans);
    TLineDef line;
    line.Period = period;
    line.Pol_popr[0] = correction;
    line.flDopLine_8 = eighths;
    TPointWindows windows;
    // Only the maximum's window is set; the other kinds keep the defaults that the expected spans
    // rely on: 3 degrees for the other main points and 1 for the eighths.
    windows.Degrees[size_t(TPointKind::Max)] = maxDegrees;
    const double step = 360 / period;
    // Built by hand as step, start and end, with the end matching the 400 columns passed below. A
    // period of 0.5 gives 720 degrees per column.
    const TWavePhase wave{step, startAngle, startAngle + 400 * step};
    const std::vector<TColumnSpan> found = WindowColumns(line, 0, wave, 400, windows);
    // The sizes must be compared first: a mismatch leaves the function here, which keeps the index
    // into found within range in the loop.
    QCOMPARE(found.size(), spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        QVERIFY2(std::abs(found[i].From - spans[i].From) < 1e-9 && std::abs(found[i].To - spans[i].To) < 1e-9,
            qPrintable(QStringLiteral("%1: %2..%3").arg(i).arg(found[i].From).arg(found[i].To)));
    }
}

namespace {
// One red line of period 360 days at one pixel a day: a maximum every 360 columns.
struct HaloChart {
    // As in SmallChart, the directory has to come before the model that is built from its path.
    TempWorkDir Dir;
    TChartModel Model{Dir.Path()};
    HaloChart()
    {
        Model.View.Geometry = Geometry(700);
        auto line = std::make_unique<TLine>(6);
        line->Data.Period = 360;
        line->Data.Color = 0x0000FF;
        line->SetVisible(true);
        Model.LineList.push_back(std::move(line));
        Model.SetMashtab(1);
        // Birth and current date are the same day, so the left edge has phase 0 and each column's
        // offset equals its phase in degrees.
        Model.SetInitialData({QString(), Date(2000, 1, 1), Date(2000, 1, 1), 0, true});
        Model.flTekMoment = false;
    }
    QImage Paint() const
    {
        QImage image = WhiteImage(800, 520);
        QPainter painter(&image);
        PaintChart(painter, Model, QFont(QStringLiteral("Liberation Serif"), 8), 15, QRect(), 1, 1);
        return image;
    }
};
}  // namespace

void TestChartPaint::haloLiesAroundItsPointsOnly()
{
    HaloChart chart;
    const QImage plain = chart.Paint();
    TPointWindows windows;
    windows.Shown = true;
    windows.Degrees[size_t(TPointKind::Max)] = 6;
    QVERIFY(chart.Model.SetPointWindows(windows));
    const QImage haloed = chart.Paint();
    const TChartGeometry& g = chart.Model.View.Geometry;
    // The first maximum: a quarter turn, 90 columns from the left edge, on the crest.
    const int crest = g.ChartMidY - g.Amplitude;
    // Column + 4 is outside the dot, which reaches 2 columns from its centre, yet inside the
    // window of 6. At that distance the wave has dropped by only about half a pixel, so the row
    // two below the crest is free of its pen.
    const int maxX = g.ChartLeft + 90;
    // Beside the maximum's dot, just under the wave's pen.
    QVERIFY(!Painted(plain, maxX + 4, crest + 2));
    const QRgb halo = haloed.pixel(maxX + 4, crest + 2);
    // The halo must be a lighter red, neither the line's own color nor white: full red has a green
    // of 0 and white has 255, so the green has to lie in between.
    QVERIFY2(qRed(halo) > 150 && qGreen(halo) < 240 && qGreen(halo) > 100, qPrintable(QString::number(halo, 16)));
    // Between the maximum's window (±6 columns) and the middle's, the picture is as without windows.
    for (int x = g.ChartLeft + 100; x < g.ChartLeft + 170; ++x)
        for (int y = crest - 5; y < g.ChartMidY + g.Amplitude + 5; ++y)
            QVERIFY2(plain.pixel(x, y) == haloed.pixel(x, y), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    // The ordinary pen stays on top: the wave's own pixel at the maximum is the line's full red.
    QCOMPARE(haloed.pixel(maxX, WaveYAt(chart.Model.LineList[0]->ShownWave(), g, 90)), plain.pixel(maxX, crest));
}

void TestChartPaint::windowsOffChangeNoPixel()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TChartModel model(dir.Path());
    model.LoadLines();
    model.ReadDisplaySettings();
    model.flTekMoment = false;
    model.View.Geometry = Geometry(700);
    model.SetInitialData({QString(), DateTime(1970, 5, 5, 7, 8, 9), Date(2024, 3, 1), 0, true});
    // Captures the model by reference, so each call paints the state left by the latest
    // SetPointWindows.
    const auto paint = [&model] {
        QImage image = WhiteImage(800, 520);
        QPainter painter(&image);
        PaintChart(painter, model, QFont(QStringLiteral("Liberation Serif"), 8), 15, QRect(), 1, 1);
        return image;
    };
    QVERIFY(!model.PointWindows.Shown);
    const QImage before = paint();
    TPointWindows wide;
    // Windows of 45 degrees around points 90 degrees apart cover the whole wave, the strongest
    // case for showing that widths alone change nothing while Shown is off.
    wide.Degrees.fill(45);
    model.SetPointWindows(wide);
    QCOMPARE(paint(), before);
    wide.Shown = true;
    model.SetPointWindows(wide);
    // The counterpart of the check above: the same widths do change the picture once shown, so the
    // earlier equality was not due to windows that had no effect.
    QVERIFY(paint() != before);
}
