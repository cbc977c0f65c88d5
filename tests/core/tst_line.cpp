/*
 * Checks how one cyclic line is placed on a chart, drawn, and read from and written to an ini
 * file. Days after birth, period, correction and scale go through WaveAfter into a TWavePhase,
 * from which WaveYAt, WavePoints and DrawWave get heights, points and pixels; shortcuts in these
 * are compared with the plain result, column by column or pixel by pixel. The loading tests fill a
 * TempWorkDir, call LoadFromIni or LoadMarkerPicture, and look at the fields or the type of
 * exception. The last tests hold FormatPeriod to fixed texts and to the output of printf.
 */
#include "Calendar.h"
#include "IniFile.h"
#include "KelvoraError.h"
#include "Line.h"
#include "TempWorkDir.h"
#include "WaveSine.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <cmath>
#include <random>
#include <sys/stat.h>

namespace {
TChartGeometry Geometry()
{
    return ComputeGeometry(1000, 532, 30);  // 251, 230, 920, 40, 960
}

// A definition with period and corrections set directly, as a loaded line would have them, and its wave for a
// person of one sex at one scale.
struct TTestLine {
    TLineDef Data;
    TChartGeometry Geometry;
    int Pol = 0;
    int Scale = 50;
    // Stale until PlaceAfter is called: YAt and AngleAt read this phase, so a change to Scale or
    // Data shows only after placing again.
    TWavePhase Wave;

    void PlaceAfter(double days) { Wave = WaveAfter(Data, Pol, days, Scale, Geometry.ChartWidth); }
    int YAt(int x) const { return WaveYAt(Wave, Geometry, x); }
    double AngleAt(int x) const { return WaveAngleAt(Wave, x); }
};

// men goes to Pol_popr[0] and women to Pol_popr[1]; pol is the index that picks one of them when
// the wave is placed.
TTestLine MakeLine(const TChartGeometry& g, double period, int men, int women, int pol, int scale = 50)
{
    TTestLine line{{}, g, pol, scale, {}};
    line.Data.Period = period;
    line.Data.Pol_popr[0] = men;
    line.Data.Pol_popr[1] = women;
    return line;
}

// A Windows bitmap put together byte by byte, for headers and encodings no writer produces.
QByteArray Bitmap(int width, int height, int bits, int compression, const QByteArray& palette, const QByteArray& pixels)
{
    QByteArray info;
    QDataStream out(&info, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while the fields of a bitmap are
    // little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    const int offset = 14 + 40 + int(palette.size());
    out << quint16(0x4D42) << quint32(offset + pixels.size()) << quint32(0) << quint32(offset);
    // Width, height, bits and compression are written as given, without a check against pixels, so
    // a header can claim rows that are not there. A negative height means that the top row comes
    // first.
    out << quint32(40) << qint32(width) << qint32(height) << quint16(1) << quint16(bits) << quint32(compression)
        << quint32(pixels.size()) << qint32(2835) << qint32(2835) << quint32(palette.size() / 4) << quint32(0);
    // Joined as raw bytes, since streaming a QByteArray would put its length in front of the data.
    return info + palette + pixels;
}

// Four entries of four bytes, the greys 0, 80, 160 and 240. Valid pixel indices are therefore 0 to
// 3, and the 9 in some test rows lies past the palette.
QByteArray Grey4()
{
    QByteArray palette;
    for (char i = 0; i < 4; ++i)
        palette += QByteArray(3, char(i * 80)) + '\0';
    return palette;
}

QByteArray Saved(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Colours change with column and row, so that shifted or missing pixels show in a comparison. The
// image is filled as RGB32 and converted afterwards because setPixel takes a palette index, not a
// colour, in an indexed format.
QImage Gradient(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 15 % 256, y * 20 % 256, 99));
    return image.convertToFormat(format);
}
}  // namespace

class TestLine : public QObject {
    Q_OBJECT
private slots:
    void geometryExample();
    void geometryOddHeightRoundsDown();
    void waveAtBirthMoment();
    void womanSeesMirrorOfMan();
    void startAngleAlwaysInOneTurn_data();
    void startAngleAlwaysInOneTurn();
    void maximumAndMinimumHeights();
    void scaleChangesStepAndEnd();
    void timeAxis_data();
    void timeAxis();
    void movedWaveKeepsFreshPoints_data();
    void movedWaveKeepsFreshPoints();
    void sineNearStaysWithinItsError();
    void heightsCutAsTheLibrarySine_data();
    void heightsCutAsTheLibrarySine();
    void wavePointsAreEachColumnsOwn_data();
    void wavePointsAreEachColumnsOwn();
    void waveDrawsEveryColumnsPixels_data();
    void waveDrawsEveryColumnsPixels();
    void loadDefaults();
    void loadRejectsUnusablePeriod_data();
    void loadRejectsUnusablePeriod();
    void loadStyleOutsideRangeIsSolid_data();
    void loadStyleOutsideRangeIsSolid();
    void loadFailsOnBadPicture_data();
    void loadFailsOnBadPicture();
    void markerPictureRefused_data();
    void markerPictureRefused();
    void markerPictureLoads_data();
    void markerPictureLoads();
    void loadQuotedValues();
    void saveAndLoadKeepEachCorrection();
    void periodFormat_data();
    void periodFormat();
    void periodFormatAsPrintf();
};

void TestLine::geometryExample()
{
    const TChartGeometry g = Geometry();
    QCOMPARE(g.ChartMidY, 251);
    QCOMPARE(g.Amplitude, 230);
    QCOMPARE(g.ChartWidth, 920);
    QCOMPARE(g.ChartLeft, 40);
    QCOMPARE(g.ChartRight, 960);
}

// The midline is half of the height less 30, without the fraction: 503 / 2 gives 251. With a
// height of 20 it is -10 / 2 = -5, so a very low window puts the midline above the top edge and
// does not fail.
void TestLine::geometryOddHeightRoundsDown()
{
    QCOMPARE(ComputeGeometry(600, 533, 30).ChartMidY, 251);
    QCOMPARE(ComputeGeometry(600, 20, 30).ChartMidY, -5);
}

// The 180 belongs to index 1 and must not touch this wave of index 0, which starts on the midline
// at angle 0.
void TestLine::waveAtBirthMoment()
{
    const TChartGeometry g = Geometry();
    TTestLine line = MakeLine(g, 27.3217, 0, 180, 0);
    line.PlaceAfter(0);
    QCOMPARE(line.Wave.StartAngle, 0.0);
    QCOMPARE(line.YAt(0), g.ChartMidY);
    // The wave rises right of the birth moment: y grows downwards.
    QVERIFY(line.YAt(10) < g.ChartMidY);
    QCOMPARE(line.Wave.EndAngle, g.ChartWidth * line.Wave.Step);
}

// Half a turn changes the sign of the sine, so corrections of 0 and 180 give waves mirrored about
// the midline.
void TestLine::womanSeesMirrorOfMan()
{
    const TChartGeometry g = Geometry();
    TTestLine man = MakeLine(g, 29.5306, 0, 180, 0);
    TTestLine woman = MakeLine(g, 29.5306, 0, 180, 1);
    man.PlaceAfter(1234.56);
    woman.PlaceAfter(1234.56);
    for (int x = 0; x <= g.ChartWidth; ++x) {
        const int up = g.ChartMidY - man.YAt(x);
        const int down = woman.YAt(x) - g.ChartMidY;
        // Truncation of two sines computed apart may differ by one pixel.
        QVERIFY2(std::abs(up - down) <= 1, qPrintable(QString("x=%1: %2 vs %3").arg(x).arg(up).arg(down)));
    }
}

void TestLine::startAngleAlwaysInOneTurn_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("correction");
    QTest::newRow("before birth") << -1000.3 << 0;
    QTest::newRow("before birth, 180") << -1000.3 << 180;
    QTest::newRow("just before birth") << -1e-9 << 0;
    QTest::newRow("far future") << 3.0e6 << 180;
    QTest::newRow("odd correction") << 10.0 << -725;
}

void TestLine::startAngleAlwaysInOneTurn()
{
    QFETCH(double, days);
    QFETCH(int, correction);
    const TChartGeometry g = Geometry();
    TTestLine line = MakeLine(g, 365.2422, correction, 0, 0);
    line.PlaceAfter(days);
    const double start = line.Wave.StartAngle;
    QVERIFY(start >= 0);
    // 360 itself is allowed: adding 360 to a very small negative angle can round to exactly 360.
    QVERIFY(start <= 360);
    // fmod keeps the sign of its first argument, so days before birth need a turn added. For
    // -1000.3 days the angle is about -985.94 degrees, fmod leaves -265.94, and adding 360 gives
    // 94.06.
    double expected = std::fmod(360.0 * days / 365.2422 + correction, 360.0);
    if (expected < 0)
        expected += 360;
    // 0 and 360 are the same direction, so a difference close to 360 also counts as agreement.
    QVERIFY2(std::abs(start - expected) < 1e-6 || std::abs(std::abs(start - expected) - 360) < 1e-6,
        qPrintable(QString("%1 vs %2").arg(start).arg(expected)));
}

void TestLine::maximumAndMinimumHeights()
{
    const TChartGeometry g = Geometry();
    // One degree per pixel: the maximum at x = 90, the minimum at x = 270.
    TTestLine line = MakeLine(g, 360, 0, 0, 0, 1);
    line.PlaceAfter(0);
    QCOMPARE(line.Wave.Step, 1.0);
    QCOMPARE(line.YAt(90), g.ChartMidY - g.Amplitude);
    QCOMPARE(line.YAt(270), g.ChartMidY + g.Amplitude);
    // Column 450 lies 450 degrees along the wave, and the angle comes back folded into one turn.
    QCOMPARE(line.AngleAt(450), 90.0);
}

// A pixel covers 360 / period / scale degrees, here 360 / 90 / 4 = 1. The start depends on days
// and period alone: 45 of 90 days are 180 degrees at either scale. EndAngle is not folded into one
// turn, so it is 180 + 920 = 1100.
void TestLine::scaleChangesStepAndEnd()
{
    const TChartGeometry g = Geometry();
    TTestLine line = MakeLine(g, 90, 0, 0, 0, 2);
    line.PlaceAfter(45);  // half a cycle
    QCOMPARE(line.Wave.StartAngle, 180.0);
    line.Scale = 4;
    line.PlaceAfter(45);
    QCOMPARE(line.Wave.StartAngle, 180.0);
    QCOMPARE(line.Wave.Step, 1.0);
    QCOMPARE(line.Wave.EndAngle, 180.0 + 920);
}

// The shift is half the chart's width in whole days, rounded down: 920 / 50 = 18.4 days gives 9,
// and 920 / 2000 = 0.46 days gives 0. There is no shift when the current date stands at the start.
void TestLine::timeAxis_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("leftShift");
    QTest::newRow("current date at the start") << true << 1000 << 50 << 0;
    QTest::newRow("middle, 18.4 days") << false << 1000 << 50 << 9;
    QTest::newRow("middle, 600 wide") << false << 600 << 50 << 5;
    QTest::newRow("middle, scale wider than chart") << false << 1000 << 2000 << 0;
}

void TestLine::timeAxis()
{
    QFETCH(bool, atStart);
    QFETCH(int, outerWidth);
    QFETCH(int, scale);
    QFETCH(int, leftShift);
    TChartView state;
    state.Geometry = ComputeGeometry(outerWidth, 532, 30);
    state.CurrentDatePos = atStart;
    state.Mashtab = scale;
    TChartPerson person;
    person.Birth.Year = 1960;
    person.Birth.Month = 3;
    person.Birth.Day = 5;
    person.Birth.FracHours = 7.5;
    state.CurrentDate.Year = 2001;
    state.CurrentDate.Month = 3;
    state.CurrentDate.Day = 1;
    QCOMPARE(LeftShift(state), leftShift);
    const double current = DateToJD(state.CurrentDate);
    // The left edge lies leftShift days before the current date, so the offset from birth shrinks
    // by the same amount. ComputeDayOffset and MomentAt must agree on this, or the wave would be
    // drawn against the wrong dates.
    QCOMPARE(ComputeDayOffset(person, state), current - DateToJD(person.Birth) - leftShift);
    QCOMPARE(MomentAt(state, 0), current - leftShift);
    QCOMPARE(MomentAt(state, scale * leftShift), current);
}

void TestLine::movedWaveKeepsFreshPoints_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("birthYear");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<double>>("moves");  // days added to the current date before each paint
    // At 50 pixels a day a move of 40 days is 2000 pixels, which leaves few columns in common
    // between two paints of a 2087 pixel wide area.
    const QList<double> days{1, 1, 1, -1, -1, 7, -30, 365, 1, -2, 40, 40};
    QTest::newRow("moon, scale 50") << 27.3217 << 1970 << 50 << days;
    QTest::newRow("moon far from birth, scale 1") << 27.3217 << -3000 << 1 << days;
    QTest::newRow("slow line, flat crests") << 90465.0 << 1900 << 50 << days;
    QTest::newRow("slow line, scale 3") << 60189.0 << -4000 << 3 << days;
    QTest::newRow("a period of a pixel and a half") << 0.75 << 1970 << 2 << days;
    // Moves by a fraction of a day: the kept points must follow them too.
    QTest::newRow("half days") << 365.2422 << 1970 << 1 << QList<double>{0.5, 0.5, -0.25, 0.125, 1.5, -0.5};
    QTest::newRow("a move wider than the chart") << 29.5306 << 1970 << 50 << QList<double>{1, 400, 1, -401};
}

// A step changes the date, then calls Place, then Draw. Place sets the wave that ShownWave
// returns, and Draw leaves the points it used in KeptPoints. They are compared with points
// computed afresh after each paint, so an error carried along from an earlier paint shows at the
// step where it arises.
void TestLine::movedWaveKeepsFreshPoints()
{
    QFETCH(double, period);
    QFETCH(int, birthYear);
    QFETCH(int, scale);
    QFETCH(QList<double>, moves);
    TLine line(1);
    line.Data.Period = period;
    line.Data.Pol_popr[0] = 180;
    line.Data.Visible = true;
    TChartPerson person;
    // The last field is the time 7:08:09 in hours: 7 + 8 / 60 + 9 / 3600 = 7.1358333. The cast is
    // needed because braces do not allow an int variable to be narrowed.
    person.Birth = TDateDan{static_cast<int16_t>(birthYear), 5, 5, 7, 8, 9, 7.1358333};
    TChartView view;
    view.Geometry = ComputeGeometry(2087, 1000, 30);
    view.Mashtab = scale;
    double jd = DateToJD(TDateDan{2024, 3, 1});
    QImage image(2100, 1000, QImage::Format_RGB32);
    QPainter canvas(&image);
    // Step -1 paints without a move and gives the first set of kept points.
    for (qsizetype i = -1; i < moves.size(); ++i) {
        if (i >= 0)
            jd += moves[i];
        JDToDate(view.CurrentDate, jd);
        line.Place(person, view);
        line.Draw(canvas, view.Geometry, 1, 1, true);
        const std::vector<QPoint> fresh = WavePoints(line.ShownWave(), view.Geometry, 1, 1);
        QVERIFY2(line.KeptPoints() == fresh, qPrintable(QStringLiteral("after move %1").arg(i)));
    }
    // A scaled paint keeps nothing to move: the next unscaled one starts afresh and is right.
    line.Draw(canvas, view.Geometry, 2, 2, false);
    QVERIFY(line.KeptPoints().empty());
    JDToDate(view.CurrentDate, jd + 1);
    line.Place(person, view);
    line.Draw(canvas, view.Geometry, 1, 1, true);
    QVERIFY(line.KeptPoints() == WavePoints(line.ShownWave(), view.Geometry, 1, 1));
}

void TestLine::sineNearStaysWithinItsError()
{
    // A fixed seed, so that a failure can be repeated. The angles cover one turn either way from
    // 0, in radians.
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> radians(-2 * M_PI, 2 * M_PI);
    std::vector<double> angles{0, M_PI / 4, -M_PI / 4, M_PI / 2, M_PI, 1.5 * M_PI, 2 * M_PI, -2 * M_PI, 1e-300};
    // Takes the multiples of a quarter turn from -2 pi to 2 pi, each followed by the seven next
    // larger doubles. Both near and i are doubles, as one declaration gives them their type.
    for (int k = -4; k <= 4; ++k)
        for (double near = k * M_PI_2, i = 0; i < 8; ++i, near = std::nextafter(near, 10.0))
            angles.push_back(near);
    for (int i = 0; i < 2'000'000; ++i)
        angles.push_back(radians(random));
    double worst = 0;
    for (double r : angles)
        worst = std::max(worst, std::abs(SineNear(r) - std::sin(r)));
    QVERIFY2(worst <= SineNearError, qPrintable(QString::number(worst, 'g', 3)));
}

void TestLine::heightsCutAsTheLibrarySine_data()
{
    QTest::addColumn<int>("amplitude");
    for (int amplitude : {1, 7, 230, 251, 1000, 4999})
        QTest::newRow(qPrintable(QStringLiteral("amplitude %1").arg(amplitude))) << amplitude;
}

// Every column's pixel must be the one the library sine gives, also for heights a hair from a whole pixel.
void TestLine::heightsCutAsTheLibrarySine()
{
    QFETCH(int, amplitude);
    TChartGeometry g = Geometry();
    g.Amplitude = amplitude;
    // Heights are cut towards zero, so beside a whole pixel the smallest error in the sine moves
    // the point: 114.9999 becomes 114 where 115 is right. Random angles alone would seldom come
    // that close.
    std::vector<double> angles;
    // The angles whose heights lie on whole pixels, and a few units in the last place beside them.
    for (int k = -amplitude; k <= amplitude; ++k) {
        double angle = std::asin(static_cast<double>(k) / amplitude) * 180 / M_PI;
        for (double turn : {0.0, 180.0, 360.0}) {
            // 180 - angle has the same sine on the other side of the crest, and angle + 360 brings
            // the negative angles of the lower half into the turn from 0 to 360.
            double near = turn == 180 ? 180 - angle : angle + turn;
            // Around 30 degrees, for example, four steps down followed by nine values going up
            // give the angle itself and four neighbours on either side.
            for (int i = 0; i < 4; ++i)
                near = std::nextafter(near, -1.0);
            for (int i = 0; i < 9; ++i, near = std::nextafter(near, 400.0))
                angles.push_back(near);
        }
    }
    std::mt19937_64 random(amplitude);
    std::uniform_real_distribution<double> degrees(0, 360);
    for (int i = 0; i < 200'000; ++i)
        angles.push_back(degrees(random));
    int differing = 0;
    for (double angle : angles) {
        TWavePhase wave;
        wave.StartAngle = angle;
        // Both sides start from the angle as WaveAngleAt folds it, so a difference can come from
        // the sine and the cut alone, not from the folding.
        const double normed = WaveAngleAt(wave, 0);
        const int library = g.ChartMidY - static_cast<int>(std::sin(normed * 0.017453292519943295769) * amplitude);
        differing += WaveYAt(wave, g, 0) != library;
    }
    QCOMPARE(differing, 0);
}

void TestLine::wavePointsAreEachColumnsOwn_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    // At 2 pixels a day a period of 0.75 days is 1.5 pixels. The wave turns between neighbouring
    // columns, so equal heights at two ends say nothing about the columns between them.
    QTest::newRow("a period of a pixel and a half") << 0.75 << 2 << 230 << 1.0 << 1.0;
    QTest::newRow("moon") << 27.3217 << 50 << 230 << 1.0 << 1.0;
    QTest::newRow("year, scale 1") << 365.2422 << 1 << 230 << 1.0 << 1.0;
    QTest::newRow("slow line, flat crests") << 90465.0 << 50 << 230 << 1.0 << 1.0;
    QTest::newRow("slow line, tall chart") << 3000.0 << 50 << 4999 << 1.0 << 1.0;
    QTest::newRow("slow line, low chart") << 3000.0 << 50 << 3 << 1.0 << 1.0;
    QTest::newRow("slow line, printed") << 12000.0 << 3 << 230 << 2.5 << 1.7;
}

// A run of columns may be taken from its two ends; each column must still hold the pixel of its own height.
void TestLine::wavePointsAreEachColumnsOwn()
{
    QFETCH(double, period);
    QFETCH(int, scale);
    QFETCH(int, amplitude);
    QFETCH(double, sx);
    QFETCH(double, sy);
    TLineDef line;
    line.Period = period;
    TChartGeometry g = Geometry();
    g.Amplitude = amplitude;
    std::mt19937_64 random(static_cast<unsigned>(period * scale));
    std::uniform_real_distribution<double> days(-1e6, 1e6);
    for (int i = 0; i < 300; ++i) {
        const TWavePhase wave = WaveAfter(line, 0, days(random), scale, g.ChartWidth);
        const std::vector<QPoint> points = WavePoints(wave, g, sx, sy);
        // Columns run from 0 to ChartWidth inclusive, hence one point more than the width.
        QCOMPARE(points.size(), static_cast<size_t>(g.ChartWidth) + 1);
        for (int x = 0; x <= g.ChartWidth; ++x) {
            // The height is cut to a whole pixel first, then scaled and cut again, and the order
            // matters for the printed row: the midline 251 at sy = 1.7 is 426.7, so 426.
            const QPoint own(static_cast<int>((g.ChartLeft + x) * sx), static_cast<int>(WaveYAt(wave, g, x) * sy));
            if (points[static_cast<size_t>(x)] != own)
                QFAIL(qPrintable(QStringLiteral("wave %1, column %2").arg(i).arg(x)));
        }
    }
}

void TestLine::waveDrawsEveryColumnsPixels_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<double>("scale");  // the painter's, as a finer screen or a printout sets it
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("short period, solid") << 5.0 << int(StyleSolid) << 0 << 1.0 << false;
    QTest::newRow("slow line, solid, flat crests") << 90465.0 << int(StyleSolid) << 0 << 1.0 << false;
    QTest::newRow("slow line, solid pen of 1") << 3000.0 << int(StyleSolid) << 1 << 1.0 << false;
    QTest::newRow("slow line, wide solid pen") << 3000.0 << int(StyleSolid) << 3 << 1.0 << false;
    QTest::newRow("slow line, dashes") << 3000.0 << int(StyleDash) << 0 << 1.0 << false;
    QTest::newRow("month, dots") << 29.5306 << int(StyleDot) << 0 << 1.0 << false;
    QTest::newRow("year, dash and dot, wide") << 365.2422 << int(StyleDashDot) << 2 << 1.0 << false;
    QTest::newRow("slow line, dash dot dot") << 12000.0 << int(StyleDashDotDot) << 0 << 1.0 << false;
    QTest::newRow("no line, dots only") << 300.0 << int(StyleClear) << 0 << 1.0 << false;
    QTest::newRow("slow line, scaled painter") << 3000.0 << int(StyleDash) << 0 << 1.5 << false;
    QTest::newRow("solid, scaled painter") << 800.0 << int(StyleSolid) << 0 << 1.25 << false;
    QTest::newRow("antialiased, scaled painter") << 3000.0 << int(StyleSolid) << 0 << 1.5 << true;
    QTest::newRow("antialiased dashes") << 9000.0 << int(StyleDash) << 0 << 1.0 << true;
}

// Runs of columns at one height may be drawn as one segment; the pixels must be those of every column's own.
void TestLine::waveDrawsEveryColumnsPixels()
{
    QFETCH(double, period);
    QFETCH(int, style);
    QFETCH(int, penWidth);
    QFETCH(double, scale);
    QFETCH(bool, antialiased);
    TLineDef line;
    line.Period = period;
    line.Style = static_cast<uint8_t>(style);
    line.Color = 0x2040C0;
    line.Visible = true;
    const TChartGeometry g = Geometry();
    // Leaves room for the 1000 by 532 area of Geometry() at the painter's scale.
    const QSize size(static_cast<int>(1010 * scale), static_cast<int>(540 * scale));
    for (double days : {0.0, 0.3, 17.0, 2000.5}) {
        const TWavePhase wave = WaveAfter(line, 0, days, 50, g.ChartWidth);
        // One routine paints both targets, so they differ in the device alone. penWidth reaches
        // DrawWave only through the canvas's own pen, as none of the other arguments carries it.
        const auto paint = [&](QPainter& canvas) {
            canvas.scale(scale, scale);
            canvas.setRenderHint(QPainter::Antialiasing, antialiased);
            canvas.setPen(QPen(Qt::black, penWidth));
            DrawWave(canvas, line, wave, g, 1, 1);
        };
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter onImage(&drawn);
        paint(onImage);
        // A painter has to end before its image is compared or its recording is played.
        onImage.end();
        // A recording keeps every column's point, and playing it draws them one by one.
        QPicture recording;
        QPainter onRecording(&recording);
        paint(onRecording);
        onRecording.end();
        QImage played(size, QImage::Format_RGB32);
        played.fill(Qt::white);
        QPainter player(&played);
        player.drawPicture(0, 0, recording);
        player.end();
        QVERIFY2(drawn == played, qPrintable(QStringLiteral("%1 days after birth").arg(days)));
    }
}

// The section gives just Color and Period, so the other fields show the defaults, with the
// fractions of 8 and 16 on and that of 32 off. The section does not name default.bmp, yet the file
// must be there. Its size of 14 by 10 differs from the 16 by 12 that WritePicture uses when no
// size is given, so the check on Picture shows that this file was read.
void TestLine::loadDefaults()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"), 14, 10);
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_20]\r\nColor=255\r\nPeriod=  45.5 \r\n");
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TLine line(20);
    line.LoadFromIni(ini);
    QCOMPARE(line.SectionName, QStringLiteral("Line_20"));
    QCOMPARE(line.Data.Period, 45.5);
    QCOMPARE(line.Data.Color, 255);
    QCOMPARE(line.Data.Name, QString());
    QCOMPARE(line.Data.Pol_popr[0], 0);
    QCOMPARE(line.Data.Pol_popr[1], 0);
    QCOMPARE(int(line.Data.Style), 0);
    QVERIFY(line.Data.Visible);
    QVERIFY(line.Data.flDopLine_8);
    QVERIFY(line.Data.flDopLine_16);
    QVERIFY(!line.Data.flDopLine_32);
    QCOMPARE(line.Data.Picture, QStringLiteral("default.bmp"));
    QCOMPARE(line.Picture.size(), QSize(14, 10));
    // Placed at 7 pixels a day for a person born on the current date at the chart's left edge.
    TChartView view;
    view.Geometry = Geometry();
    view.Mashtab = 7;
    line.Place(TChartPerson{QString(), view.CurrentDate, 0}, view);
    // 360 / 45.5 are the degrees of one day, spread over the 7 pixels that a day takes.
    QCOMPARE(line.ShownWave().Step, 360 / 45.5 / 7);
    QCOMPARE(line.ShownWave().StartAngle, 0.0);
}

// A day has 86400 seconds, so 0.0000115 days is about 0.99 seconds and just too short. The value
// 30,5 must be refused as a whole and not read as 30.
void TestLine::loadRejectsUnusablePeriod_data()
{
    QTest::addColumn<QByteArray>("period");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("Period=\r\n");
    QTest::newRow("text") << QByteArray("Period=abc\r\n");
    QTest::newRow("comma") << QByteArray("Period=30,5\r\n");
    QTest::newRow("zero") << QByteArray("Period=0\r\n");
    QTest::newRow("negative") << QByteArray("Period=-3.5\r\n");
    QTest::newRow("infinite") << QByteArray("Period=inf\r\n");
    QTest::newRow("overflowing") << QByteArray("Period=1e400\r\n");
    QTest::newRow("nan") << QByteArray("Period=nan\r\n");
    QTest::newRow("below a second") << QByteArray("Period=0.0000115\r\n");
    QTest::newRow("tiny") << QByteArray("Period=1e-300\r\n");
}

// The default picture is in place and Color is valid, so that the period is what makes loading
// fail. The missing row adds no Period line at all.
void TestLine::loadRejectsUnusablePeriod()
{
    QFETCH(QByteArray, period);
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_3]\r\nColor=1\r\n" + period);
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TLine line(3);
    QVERIFY_THROWS_EXCEPTION(EPeriodError, line.LoadFromIni(ini));
}

// 257 cut to a byte would be 1, a valid dash style. The range therefore has to be checked before
// the value is narrowed to the byte that holds the style.
void TestLine::loadStyleOutsideRangeIsSolid_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<int>("expected");
    QTest::newRow("dash") << QByteArray("1") << 1;
    QTest::newRow("inside frame") << QByteArray("6") << 6;
    QTest::newRow("seven") << QByteArray("7") << 0;
    QTest::newRow("negative") << QByteArray("-1") << 0;
    QTest::newRow("byte wrap") << QByteArray("257") << 0;
}

void TestLine::loadStyleOutsideRangeIsSolid()
{
    QFETCH(QByteArray, style);
    QFETCH(int, expected);
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_3]\r\nColor=1\r\nPeriod=10\r\nStyle=" + style + "\r\n");
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TLine line(3);
    line.LoadFromIni(ini);
    QCOMPARE(int(line.Data.Style), expected);
}

// Empty content means that the test writes no file. The explicit length of 12 is needed because
// the zero bytes would otherwise end the text early.
void TestLine::loadFailsOnBadPicture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is text, not a bitmap");
    QTest::newRow("truncated bitmap") << QByteArray("BM\x36\x03\x00\x00\x00\x00\x00\x00\x36\x00", 12);
}

void TestLine::loadFailsOnBadPicture()
{
    QFETCH(QByteArray, content);
    TempWorkDir dir;
    if (!content.isEmpty())
        dir.Write(QStringLiteral("broken.bmp"), content);
    dir.Write(QStringLiteral("kelvora.ini"), "[Line_3]\r\nColor=1\r\nPeriod=10\r\nBitMapName=broken.bmp\r\n");
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TLine line(3);
    QVERIFY_THROWS_EXCEPTION(EPictureError, line.LoadFromIni(ini));
}

void TestLine::markerPictureRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");  // "file", "fifo" or "directory"
    const QByteArray whole = Saved(Gradient(16, 16), "BMP");
    // The decoder leaves the rows a short file lacks as it found the memory.
    QTest::newRow("24-bit rows cut short") << whole.left(100) << "file";
    QTest::newRow("8-bit rows cut short") << Bitmap(4, 4, 8, 0, Grey4(), QByteArray("\0\1\2\3\3\2", 6)) << "file";
    // Run-length data is a count followed by an index, so 04 01 paints four pixels of colour 1,
    // the first of the two rows. After a 0 comes a code: 0 ends the row, 1 ends the bitmap, 2 is
    // followed by a jump right and along the rows, and a larger number announces that many single
    // pixels.
    QTest::newRow("RLE data ending early") << Bitmap(4, 2, 8, 1, Grey4(), QByteArray("\x04\x01", 2)) << "file";
    // A row of two 24-bit pixels takes 8 bytes with its padding, so the 16 bytes given are 2 of
    // the 514 rows claimed.
    QTest::newRow("top-down rows missing") << Bitmap(2, -514, 24, 0, {}, QByteArray(16, '\0')) << "file";
    QTest::newRow("claims 100000 x -100000") << Bitmap(100000, -100000, 24, 0, {}, QByteArray(64, '\0')) << "file";
    // Reserving the claimed size would take 30 GB, 100000 * 100000 * 3 bytes, for a file that
    // holds 64 bytes of pixels.
    QTest::newRow("claims 100000 x 100000") << Bitmap(100000, 100000, 24, 0, {}, QByteArray(64, '\0')) << "file";
    // Refused for its width although its pixels are complete; markerPictureLoads has 4096 as the
    // largest width that passes.
    QTest::newRow("claims 5000 x 1, all there") << Saved(Gradient(5000, 1), "BMP") << "file";
    QTest::newRow("claims 0 x 0") << Bitmap(0, 0, 24, 0, {}, {}) << "file";
    QTest::newRow("8-bit index past the palette")
        << Bitmap(4, 2, 8, 0, Grey4(), QByteArray("\0\1\2\x09\3\2\1\0", 8)) << "file";
    QTest::newRow("RLE index past the palette")
        << Bitmap(4, 2, 8, 1, Grey4(), QByteArray("\x04\x09\0\0\x02\x02\x02\x03\0\x01", 10)) << "file";
    // Run-length rows the runs leave short: what a decoder makes of those pixels is not in the file.
    const auto runs8 = [](const QByteArray& runs, int height = 2) { return Bitmap(4, height, 8, 1, Grey4(), runs); };
    QTest::newRow("RLE run without its colour") << runs8(QByteArray("\x04\x01\0\0\x04", 5)) << "file";
    QTest::newRow("RLE row ended early") << runs8(QByteArray("\x02\x01\0\0\x04\x02\0\x01", 8)) << "file";
    QTest::newRow("RLE bitmap ended after one row") << runs8(QByteArray("\x04\x01\0\x01", 4)) << "file";
    // The first row is full. In the second the jump skips two pixels and the last run fills the
    // other two, so two pixels have no value in the file.
    QTest::newRow("RLE jump over pixels") << runs8(QByteArray("\x04\x01\0\0\0\x02\x02\0\x02\x02\0\x01", 12)) << "file";
    QTest::newRow("RLE jump past the last row") << runs8(QByteArray("\0\x02\0\x05\x04\x01\0\x01", 8)) << "file";
    QTest::newRow("RLE absolute pixels cut short") << runs8(QByteArray("\0\x04\x01\x02", 4), 1) << "file";
    QTest::newRow("RLE run past the row's end") << runs8(QByteArray("\x04\x01\0\0\x06\x02\0\x01", 8)) << "file";
    QTest::newRow("RLE4 run without its colours")
        << Bitmap(4, 2, 4, 2, Grey4(), QByteArray("\x04\x11\0\0\x04", 5)) << "file";
    QTest::newRow("named pipe") << QByteArray() << "fifo";
    QTest::newRow("directory") << QByteArray() << "directory";
}

void TestLine::markerPictureRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    TempWorkDir dir;
    const QString path = dir.FilePath(QStringLiteral("marker.bmp"));
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);  // opening it would wait for a writer
    else if (kind == u"directory")
        QVERIFY(QDir(dir.Path()).mkdir(QStringLiteral("marker.bmp")));
    else
        dir.Write(QStringLiteral("marker.bmp"), content);
    // The limit of 500 ms catches a refusal that comes only after the claimed size has been worked
    // through. It is checked after the call returns, so waiting on the pipe would show as a
    // hanging test.
    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(EPictureError, LoadMarkerPicture(path));
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
}

void TestLine::markerPictureLoads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::newRow("24-bit") << Saved(Gradient(16, 12), "BMP") << QSize(16, 12);
    QTest::newRow("8-bit palette") << Bitmap(4, 2, 8, 0, Grey4(), QByteArray("\0\1\2\3\3\2\1\0", 8)) << QSize(4, 2);
    QTest::newRow("1-bit") << Saved(Gradient(9, 3, QImage::Format_Mono), "BMP") << QSize(9, 3);
    QTest::newRow("RLE, every pixel") << Bitmap(
        4, 2, 8, 1, Grey4(), QByteArray("\x04\x01\0\0\x02\x02\x02\x03\0\x01", 10))
                                      << QSize(4, 2);
    // Three single pixels, a zero byte that makes their number even, and a run of two fill the
    // first row; 05 01 fills the second. The end mark may be missing here because the data sets
    // each pixel of both rows.
    QTest::newRow("RLE, absolute pixels padded, no end of bitmap")
        << Bitmap(5, 2, 8, 1, Grey4(), QByteArray("\0\x03\x01\x02\x03\0\x02\x02\0\0\x05\x01", 12)) << QSize(5, 2);
    // Here an index takes half a byte: 04 12 paints 1, 2, 1, 2, and the bytes 30 21 hold the
    // single pixels 3, 0, 2, 1.
    QTest::newRow("RLE4, every pixel") << Bitmap(
        4, 2, 4, 2, Grey4(), QByteArray("\x04\x12\0\0\0\x04\x30\x21\0\x01", 10))
                                       << QSize(4, 2);
    // The height is -2 in the header, but the loaded size must be positive. Each row has 6 bytes
    // of colour and 2 of padding.
    QTest::newRow("top-down") << Bitmap(2, -2, 24, 0, {}, QByteArray("\xff\0\0\0\xff\0\0\0\0\0\xff\xff\xff\0\0\0", 16))
                              << QSize(2, 2);
    // The test still names the file marker.bmp, so the content decides how it is decoded, not the
    // ending of the name.
    QTest::newRow("PNG") << Saved(Gradient(7, 5), "PNG") << QSize(7, 5);
    QTest::newRow("4096 wide, the largest") << Saved(Gradient(4096, 1), "BMP") << QSize(4096, 1);
}

// The reference is Qt's own decoding of the same bytes. Both images are converted to RGB32, so
// that a different pixel format with the same colours does not fail.
void TestLine::markerPictureLoads()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    TempWorkDir dir;
    dir.Write(QStringLiteral("marker.bmp"), content);
    const QImage image = LoadMarkerPicture(dir.FilePath(QStringLiteral("marker.bmp")));
    QCOMPARE(image.size(), size);
    QCOMPARE(
        image.convertToFormat(QImage::Format_RGB32), QImage::fromData(content).convertToFormat(QImage::Format_RGB32));
}

// Double and single quotes around a value must be gone before it is used as a name, a file name or
// a number; otherwise the picture would not be found and the period would be refused.
void TestLine::loadQuotedValues()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("mars.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Line_11]\r\nName=\"Марс\"\r\nBitMapName=\"mars.bmp\"\r\nPeriod='686.98'\r\nColor=\"255\"\r\n");
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TLine line(11);
    line.LoadFromIni(ini);
    QCOMPARE(line.Data.Picture, QStringLiteral("mars.bmp"));
    QCOMPARE(line.Picture.size(), QSize(16, 12));
    QCOMPARE(line.Data.Name, QStringLiteral("Марс"));
    QCOMPARE(line.Data.Period, 686.98);
    QCOMPARE(line.Data.Color, 255);
}

// The corrections get different values, so that swapping Pol_popr_m and Pol_popr_g, or writing one
// over the other, would show. Saving has to leave alone what it does not own, here the leading
// comment and defName. The file is read back while ini is still open, so SaveToIni must have
// written it to disk by then.
void TestLine::saveAndLoadKeepEachCorrection()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("mars.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "; delivered\r\n[Line_11]\r\nName=Марс\r\nBitMapName=mars.bmp\r\nPeriod=686.98\r\nColor=255\r\n"
        "defName=Марс\r\n");
    IniFile ini(dir.FilePath(QStringLiteral("kelvora.ini")));
    TLine line(11);
    line.LoadFromIni(ini);
    line.Data.Pol_popr[0] = 0;
    line.Data.Pol_popr[1] = 180;
    line.Data.Style = StyleDot;
    line.Data.flDopLine_32 = true;
    line.SetVisible(false);
    line.SaveToIni(ini);

    QCOMPARE(ini.ReadString(QStringLiteral("Line_11"), QStringLiteral("Pol_popr_m"), QString()), QStringLiteral("0"));
    QCOMPARE(ini.ReadString(QStringLiteral("Line_11"), QStringLiteral("Pol_popr_g"), QString()), QStringLiteral("180"));
    QCOMPARE(ini.ReadString(QStringLiteral("Line_11"), QStringLiteral("defName"), QString()), QStringLiteral("Марс"));
    QCOMPARE(
        ini.ReadString(QStringLiteral("Line_11"), QStringLiteral("BitMapName"), QString()), QStringLiteral("mars.bmp"));
    QVERIFY(dir.Read(QStringLiteral("kelvora.ini")).contains("Period=  686.9800\r\n"));
    QVERIFY(dir.Read(QStringLiteral("kelvora.ini")).startsWith("; delivered\r\n"));

    TLine again(11);
    again.LoadFromIni(ini);
    QCOMPARE(again.Data.Pol_popr[0], 0);
    QCOMPARE(again.Data.Pol_popr[1], 180);
    QCOMPARE(again.Data.Name, QStringLiteral("Марс"));
    QCOMPARE(again.Data.Period, 686.98);
    QCOMPARE(int(again.Data.Style), int(StyleDot));
    QVERIFY(!again.Data.Visible);
    QVERIFY(again.Data.flDopLine_32);
}

// The text is ten characters wide, padded on the left. A longer number grows past that, as
// 225360.0000 with its 11 characters does. With four decimals 0.00002 would become 0.0000, a
// period that LoadFromIni refuses, so such a value gets more decimals.
void TestLine::periodFormat_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("text");
    QTest::newRow("45") << 45.0 << "   45.0000";
    QTest::newRow("Moon") << 27.3217 << "   27.3217";
    QTest::newRow("Proserpina") << 225360.0 << "225360.0000";
    QTest::newRow("rounds") << 0.123456 << "    0.1235";
    QTest::newRow("too short for four decimals") << 0.00002 << "   0.00002";
}

void TestLine::periodFormat()
{
    QFETCH(double, period);
    QFETCH(QString, text);
    QCOMPARE(FormatPeriod(period), text);
    const auto back = ParsePeriod(text);
    QVERIFY(back);
    // Rounding to four decimals moves a value by at most 0.00005, which is within this limit.
    QVERIFY(std::abs(*back - period) < 1e-4);
}

// Files written before keep their bytes: four decimals exactly as printf rounds them, ties included.
void TestLine::periodFormatAsPrintf()
{
    std::vector<double> periods{0.00005, 0.00015, 0.03125, 1.03125, 2.5, 27.32165, 1e15 + 0.5, 123456789.00005};
    // For i = 2 the fraction is 2 / 64 = 0.03125, exactly halfway between 0.0312 and 0.0313. Such
    // a tie arises whenever i leaves 2 on division by 4, 1024 times in this loop.
    for (int i = 1; i < 4096; ++i)
        periods.push_back(i / 64.0 + i);  // exact binary fractions, many of them ties at the fifth decimal
    // A fixed seed gives the same values in each run, and the unsigned product is meant to wrap.
    // The top 53 bits divided by 2^53 give a number from 0 up to but not including 1, which the
    // powers of ten then spread from 10^-3 to 10^8.
    quint64 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        periods.push_back(double(seed >> 11) / double(1ULL << 53) * std::pow(10.0, double(i % 12) - 3));
    }
    for (double period : periods) {
        // A period that four decimals cannot hold gets another form, as 0.00002 does in
        // periodFormat_data, so printf is no measure for it.
        if (!FitsFourDecimals(period))
            continue;
        const QString expected = QString::asprintf("%10.4f", period);
        QVERIFY2(FormatPeriod(period) == expected, qPrintable(expected));
    }
}

// A core application is enough for painting on images and recordings. A test that draws text would
// need a GUI application, as Qt's fonts do.
QTEST_GUILESS_MAIN(TestLine)
#include "tst_line.moc"
