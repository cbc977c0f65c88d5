// Metafile markers: what the check lets through to libwmf, and how the picture comes out.
#include "KelvoraError.h"
#include "Line.h"
#include "Metafile.h"
#include "TempWorkDir.h"
#include "tools/WmfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <cmath>

namespace {
// A frame of 24 x 16 pixels with one record of the given function and parameters before the end.
QByteArray WithRecord(uint16_t function, std::initializer_list<int> params)
{
    // 1440 units an inch at 96 pixels an inch are 15 units a pixel, hence 360 x 240 units for 24 x
    // 16 pixels.
    Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
    w.Window();
    w.Record(function, params);
    return w.Bytes();
}

// The marker picture a file of these bytes gives; a null image when the line would refuse it.
QImage LoadedOrNull(const QByteArray& bytes)
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("marker.wmf"), bytes);
    // Only a picture error counts as a refusal. Any other exception passes through and fails the
    // test instead of looking like a null image.
    try {
        return LoadMarkerPicture(dir.FilePath(QStringLiteral("marker.wmf")));
    } catch (const EPictureError&) {
        return QImage();
    }
}

// The load of a marker picture and how long it took: refusals and limits must come quickly.
struct TTimedLoad {
    QImage Image;
    qint64 Ms;
};
TTimedLoad LoadTimed(const QByteArray& bytes)
{
    QElapsedTimer clock;
    clock.start();
    // Loaded in a statement of its own, so the clock is read only after the load has ended;
    // writing the temporary file is counted too.
    QImage image = LoadedOrNull(bytes);
    return {std::move(image), clock.elapsed()};
}

const QRgb White = qRgb(255, 255, 255);
}  // namespace

// Qt Test runs the slots in the order declared here, all in one process. They share the drawer's
// path, so a test that changes it must put it back.
class TestMetafile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sampleDrawnAtItsOwnSize();
    void drawnAtTheScreensResolution_data();
    void drawnAtTheScreensResolution();
    void drawnSizeWithinLimits_data();
    void drawnSizeWithinLimits();
    void drawnAsUsersMakeThem_data();
    void drawnAsUsersMakeThem();
    void frameNotDrawingFillsThePicture();
    void chordFilledAlongItsOutline();
    void sizeFromFrameAndUnits_data();
    void sizeFromFrameAndUnits();
    void refused_data();
    void refused();
    void hostileEndsInTime_data();
    void hostileEndsInTime();
    void endlessDrawingCutOff();
    void drawerFailures_data();
    void drawerFailures();
    void markerPictureByContent();
};

void TestMetafile::initTestCase()
{
    // Qt Test calls this once before all tests. The drawer is the program itself, started as a
    // separate process.
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
}

void TestMetafile::sampleDrawnAtItsOwnSize()
{
    const QImage image = RenderMetafile(Wmf::SampleMarker());
    QCOMPARE(image.size(), QSize(24, 16));
    // This format has no alpha, so the ground is white as a colour and not as transparency.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The white ground, the ellipse filled (not only its outline), the red bar across it, exact colours.
    QCOMPARE(image.pixel(0, 15), White);
    QCOMPARE(image.pixel(0, 0), White);
    QCOMPARE(image.pixel(12, 4), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(12, 12), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(12, 7), qRgb(200, 0, 0));
    QCOMPARE(image.pixel(0, 8), qRgb(200, 0, 0));
}

void TestMetafile::drawnAtTheScreensResolution_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1.5") << 1.5 << QSize(36, 24);
    QTest::newRow("2") << 2.0 << QSize(48, 32);
    QTest::newRow("3") << 3.0 << QSize(72, 48);
}

// The picture grows in pixels while its size on screen stays: 36 x 24 at a ratio of 1.5 is still
// 24 x 16.
void TestMetafile::drawnAtTheScreensResolution()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    const QImage image = RenderMetafile(Wmf::SampleMarker(), scale);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.devicePixelRatio(), scale);
    QCOMPARE(image.deviceIndependentSize().toSize(), QSize(24, 16));
    // The red bar, 7 to 9 own pixels down, is as sharp at the finer resolution: drawn anew, not enlarged, its
    // edge rows either white or red and as many red rows as the scale gives.
    int red = 0;
    // Collects the colours of the leftmost column, so that a failure shows the whole run of rows
    // and not just one pixel.
    QString column;
    // Column 0 is crossed by the bar but not by the ellipse, so blue never enters the count.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb c = image.pixel(0, y);
        column += QStringLiteral(" %1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
        QVERIFY2(c == White || c == qRgb(200, 0, 0) || c == qRgb(255, 0, 0), qPrintable(column));
        red += c != White;
    }
    // A bar two own pixels high gives 3 rows at 1.5 and 6 at 3; up to two more are allowed for its
    // edges.
    QVERIFY2(red >= int(2 * scale) && red <= int(2 * scale) + 2, qPrintable(column));
    QCOMPARE(image.pixel(int(12 * scale), int(4 * scale)), qRgb(0, 0, 255));
}

void TestMetafile::drawnSizeWithinLimits_data()
{
    QTest::addColumn<QSize>("own");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("own size") << QSize(24, 16) << 1.0 << QSize(24, 16);
    // 25 x 1.25 = 31.25 goes down to 31 and 15 x 1.25 = 18.75 up to 19.
    QTest::newRow("1.25 rounds") << QSize(25, 15) << 1.25 << QSize(31, 19);
    QTest::newRow("below 1 is 1") << QSize(24, 16) << 0.5 << QSize(24, 16);
    QTest::newRow("no number is 1") << QSize(24, 16) << std::nan("") << QSize(24, 16);
    // The scale stops at 4: 24 x 4 = 96 and 16 x 4 = 64.
    QTest::newRow("at most the finest") << QSize(24, 16) << 10.0 << QSize(96, 64);
    // The longer side stops at 1024, which leaves a scale of 1.024 for both sides, so the height
    // is 10.24, rounded to 10.
    QTest::newRow("largest side kept") << QSize(1000, 10) << 2.0 << QSize(1024, 10);
    QTest::newRow("already the largest") << QSize(1024, 1024) << 2.0 << QSize(1024, 1024);
}

void TestMetafile::drawnSizeWithinLimits()
{
    QFETCH(QSize, own);
    QFETCH(double, scale);
    QFETCH(QSize, drawn);
    QCOMPARE(MetafileDrawnSize(own, scale), drawn);
}

// The two lists run in parallel: the colour at an index belongs to the point at the same index.
void TestMetafile::drawnAsUsersMakeThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QRgb>>("colours");
    const QRgb green = qRgb(0, 160, 0);
    const QRgb red = qRgb(255, 0, 0);
    QTest::newRow("as a drawing program writes it")
        << Wmf::AsDrawingProgramWrites() << QSize(48, 32) << QList<QPoint>{{12, 16}, {44, 4}, {30, 28}, {42, 24}}
        << QList<QRgb>{green, green, White, qRgb(0, 0, 255)};
    QTest::newRow("as an office suite writes it")
        << Wmf::AsOfficeSuiteWrites() << QSize(48, 32) << QList<QPoint>{{12, 16}, {36, 8}, {40, 28}, {30, 20}}
        << QList<QRgb>{qRgb(255, 128, 0), qRgb(128, 0, 128), qRgb(0, 0, 0), White};
    QFile exported(QStringLiteral(KELVORA_FIXTURES "/wmf/inkscape_export.wmf"));
    // A failure here returns from the data function, so neither this row nor those after it would
    // be added.
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // Inkscape counts the placeable header in the file's length; its frame is 599 x 399 of 1200 an inch.
    QTest::newRow("exported by Inkscape")
        << exported.readAll() << QSize(47, 31) << QList<QPoint>{{12, 16}, {36, 16}, {36, 5}, {46, 30}}
        << QList<QRgb>{qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(200, 0, 0), White};
    QTest::newRow("by hand, anisotropic from the start")
        << Wmf::HandMadeAnisotropic(false) << QSize(96, 48) << QList<QPoint>{{72, 10}, {72, 40}, {24, 24}}
        << QList<QRgb>{red, red, White};
    QTest::newRow("by hand, the y axis up")
        << Wmf::HandMadeAnisotropic(true) << QSize(96, 48) << QList<QPoint>{{72, 40}, {72, 8}, {24, 40}}
        << QList<QRgb>{red, White, White};
}

void TestMetafile::drawnAsUsersMakeThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QRgb>, colours);
    const QImage image = LoadedOrNull(bytes);
    // Ends the test before the loop reads pixels from a null image.
    QVERIFY2(!image.isNull(), "refused");
    QCOMPARE(image.size(), size);
    // QColor takes no alpha from such a value, so only red, green and blue are compared.
    for (qsizetype i = 0; i < points.size(); ++i)
        QCOMPARE(QColor(image.pixel(points[i])), QColor(colours[i]));
}

void TestMetafile::frameNotDrawingFillsThePicture()
{
    // Only the bottom-right quarter is drawn; it must stay there, not be stretched over the picture.
    Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
    w.Window();
    w.Pen(Wmf::Colour(0, 128, 0));
    w.Brush(Wmf::Colour(0, 128, 0));
    // At 15 units a pixel this covers columns 12 to 24 and rows 8 to 16. Pixel (18, 12) lies
    // within it; (5, 4) would turn green only if the drawing were stretched.
    w.FillRect(QRect(180, 120, 180, 120));
    const QImage image = RenderMetafile(w.Bytes());
    QCOMPARE(image.size(), QSize(24, 16));
    QCOMPARE(image.pixel(5, 4), White);
    QCOMPARE(image.pixel(18, 12), qRgb(0, 128, 0));
}

void TestMetafile::chordFilledAlongItsOutline()
{
    // A chord of a circle from its rightmost to its leftmost point: one half filled, the other not.
    Wmf::Writer w(QRect(0, 0, 320, 320), 960);
    w.Window();
    w.Pen(Wmf::Colour(0, 0, 0));
    w.Brush(Wmf::Colour(0, 200, 0));
    // Metafile parameters stand last first, y before x: the end point (0, 160), the start point
    // (320, 160), then the box's bottom right and top left corners.
    w.Record(Wmf::Chord, {160, 0, 160, 320, 320, 320, 0, 0});
    const QImage image = RenderMetafile(w.Bytes());
    QCOMPARE(image.size(), QSize(32, 32));
    // 320 units at 960 an inch are 32 pixels, so the cut runs along row 16 and the two probes lie
    // 8 rows to either side of it.
    const QRgb below = image.pixel(16, 24);
    const QRgb above = image.pixel(16, 8);
    // Which half is filled is left open; comparing the two results for inequality demands that it
    // is one and not both.
    QVERIFY2((below == qRgb(0, 200, 0)) != (above == qRgb(0, 200, 0)), "exactly one half is filled");
    // The unfilled half must be ground, neither the black outline nor a stray colour.
    QVERIFY(below == White || above == White);
}

// A side is its length x 96 / units per inch, truncated: 100 x 96 / 1000 = 9.6 gives 9. The
// frame's position plays no part, even when it is negative.
void TestMetafile::sizeFromFrameAndUnits_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("inch");
    QTest::addColumn<QSize>("size");
    QTest::newRow("twips") << QRect(0, 0, 360, 240) << 1440 << QSize(24, 16);
    QTest::newRow("pixels, away from the origin") << QRect(-50, 100, 20, 30) << 96 << QSize(20, 30);
    QTest::newRow("fractions truncated") << QRect(0, 0, 100, 100) << 1000 << QSize(9, 9);
    QTest::newRow("the largest side") << QRect(0, 0, 1024, 1) << 96 << QSize(1024, 1);
}

void TestMetafile::sizeFromFrameAndUnits()
{
    QFETCH(QRect, frame);
    QFETCH(int, inch);
    QFETCH(QSize, size);
    Wmf::Writer w(frame, inch);
    w.Window();
    const auto facts = CheckMetafile(w.Bytes());
    // The facts are optional, so this must hold before they are read.
    QVERIFY(facts);
    QCOMPARE(facts->Pixels, size);
    // The size the check foretells and the size really drawn must agree, even for a metafile that
    // draws nothing.
    QCOMPARE(RenderMetafile(w.Bytes()).size(), size);
}

void TestMetafile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("byCheck");  // refused before any drawer starts
    const QByteArray sample = Wmf::SampleMarker();
    QTest::newRow("sizes that lie") << Wmf::SizesThatLie() << true;
    QTest::newRow("truncated") << Wmf::Truncated() << true;
    QTest::newRow("a record of size 0") << Wmf::RecordThatLoops() << true;
    // Each damaged file starts again from the intact sample, so that it has one fault only and is
    // refused for that one.
    QByteArray bytes = sample;
    // Record sizes count 16-bit words, and the size and function alone take 3. This pokes the
    // first record after both headers.
    Wmf::Writer::Poke32(bytes, Wmf::PlaceableBytes + Wmf::HeaderBytes, 2);
    QTest::newRow("a record under 3 words") << bytes << true;
    bytes = sample;
    // Doubled into bytes, this size no longer fits into 32 bits, so a sum that wrapped around
    // could seem to lie within the file.
    Wmf::Writer::Poke32(bytes, Wmf::PlaceableBytes + Wmf::HeaderBytes, 0xFFFFFFF0u);
    QTest::newRow("a record past the end") << bytes << true;
    bytes = sample;
    // At offset 12 the header holds the size of its largest record; here it is made smaller than
    // records that follow.
    Wmf::Writer::Poke32(bytes, Wmf::PlaceableBytes + 12, 4);
    QTest::newRow("records larger than the header's largest") << bytes << true;
    // The end record is 3 words long, so dropping 6 bytes removes just that.
    QTest::newRow("no end record") << sample.left(sample.size() - 6) << true;
    // The placeable header carries the frame and the units per inch, without which the picture has
    // no size.
    QTest::newRow("no placeable header") << sample.mid(Wmf::PlaceableBytes) << true;
    bytes = sample;
    // Offset 14 holds the units per inch, by which the frame is divided to get pixels.
    Wmf::Writer::Poke16(bytes, 14, 0);
    QTest::newRow("0 units per inch") << bytes << true;
    QTest::newRow("frame 0 wide") << Wmf::Writer(QRect(0, 0, 0, 10), 96).Bytes() << true;
    // One pixel over the largest side allowed; sizeFromFrameAndUnits has the row with exactly
    // 1024.
    QTest::newRow("frame 1025 pixels wide") << Wmf::Writer(QRect(0, 0, 1025, 10), 96).Bytes() << true;
    QTest::newRow("frame 20000 x 20000") << Wmf::Writer(QRect(0, 0, 20000, 20000), 96).Bytes() << true;
    bytes = sample;
    // The padding alone is as long as the limit, so together with the sample the file is over it.
    bytes.append(QByteArray(int(MaxMetafileBytes), '\0'));
    QTest::newRow("over a megabyte") << bytes << true;
    QTest::newRow("an anisotropic window 0 wide") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.Record(Wmf::SetMapMode, {Wmf::MmAnisotropic});
        // Height comes before width here, so the window is 10 high and 0 wide.
        w.Record(Wmf::SetWindowExt, {10, 0});
        return w.Bytes();
    }() << true;
    QTest::newRow("a viewport that flattens the frame") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.Record(Wmf::SetMapMode, {Wmf::MmAnisotropic});
        w.Record(Wmf::SetWindowExt, {240, 360});
        w.Record(0x0412, {1, 0, 1, 1});  // the viewport's height scaled by 0
        w.FillRect(QRect(0, 0, 10, 10));
        return w.Bytes();
    }() << true;
    // -1 means the state saved last, and this file saves none.
    QTest::newRow("restoring what was never saved") << WithRecord(Wmf::RestoreDc, {-1}) << true;
    QTest::newRow("more saved states than the renderer keeps") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        // One more than the 1024 that hostileEndsInTime lets through.
        for (int i = 0; i < 1025; ++i)
            w.Record(Wmf::SaveDc, {});
        return w.Bytes();
    }() << true;
    // What the check lets through but the renderer refuses.
    QTest::newRow("a polygon longer than its record") << WithRecord(Wmf::Polygon, {100, 0, 0, 10, 10}) << false;
}

void TestMetafile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, byCheck);
    // Separates a refusal by the check from one that only the drawer can give; the load below must
    // end in a refusal either way.
    QCOMPARE(CheckMetafile(bytes).has_value(), !byCheck);
    QVERIFY(LoadedOrNull(bytes).isNull());
}

void TestMetafile::hostileEndsInTime_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("an embedded bitmap of nothing") << WithRecord(Wmf::StretchDib, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Only the two size fields are changed, so a small file claims 900 million pixels.
    QTest::newRow("a bitmap claiming 30000 x 30000") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.Picture(Wmf::StretchDib, QRect(0, 0, 360, 240), 0, 1, 1);
        QByteArray bytes = w.Bytes();
        // The bitmap's width and height, after the record's 3 words and 11 parameters.
        const int dib = Wmf::PlaceableBytes + Wmf::HeaderBytes + 6 + 22;
        // The bitmap's header begins with its own size in 4 bytes, so the width follows at 4 and
        // the height at 8.
        Wmf::Writer::Poke32(bytes, dib + 4, 30000);
        Wmf::Writer::Poke32(bytes, dib + 8, 30000);
        return bytes;
    }();
    QTest::newRow("text without a font") << WithRecord(Wmf::TextOut, {2, 0x4141, 0, 0});
    // Claims 30000 characters but brings a single word of text, room for two.
    QTest::newRow("text longer than its record") << WithRecord(Wmf::TextOut, {30000, 0x4141, 0, 0});
    QTest::newRow("a font 30000 units high") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        // 30000 units at 15 a pixel make letters 2000 pixels high for a picture of 24 x 16.
        w.Font("Arial", 30000);
        w.Text(0, 0, "WWWW");
        return w.Bytes();
    }();
    // Nothing has been created before this, so index 0 names an empty place.
    QTest::newRow("an object never made") << WithRecord(Wmf::SelectObject, {0});
    QTest::newRow("a polygon without its count") << WithRecord(Wmf::Polygon, {});
    QTest::newRow("a polygon set without its count") << WithRecord(Wmf::PolyPolygon, {});
    QTest::newRow("a window 0 wide") << WithRecord(Wmf::SetWindowExt, {10, 0});
    QTest::newRow("a pen 66 pixels wide") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        // 1000 units at 15 a pixel.
        w.Pen(0, 1000);
        w.Record(Wmf::Polyline, {2, 0, 0, 360, 240});
        return w.Bytes();
    }();
    // The width -256 reads as 65280 units to the renderer: a pen of 4352 pixels.
    QTest::newRow("a pen of negative width") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.Pen(0, -256);
        w.Record(Wmf::Polyline, {3, 0, 0, 360, 240, 0, 240});
        return w.Bytes();
    }();
    QByteArray bytes = [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.Pen(0);
        return w.Bytes();
    }();
    // Offset 10 of the header holds the number of objects, set to 0 although the file creates a
    // pen.
    Wmf::Writer::Poke16(bytes, Wmf::PlaceableBytes + 10, 0);
    QTest::newRow("more objects than the table holds") << bytes;
    QTest::newRow("a hundred thousand records") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        // A record with one parameter is 4 words, so these come to 800000 bytes: many records, yet
        // under the size limit.
        for (int i = 0; i < 100000; ++i)
            w.Record(Wmf::SetBkMode, {1});
        return w.Bytes();
    }();
    QTest::newRow("a shape far outside its frame") << [] {
        Wmf::Writer w(QRect(0, 0, 10, 10), 96);
        // The corners at -32000 and 32000 still fit the signed 16-bit coordinates of a metafile,
        // while the frame is only 10 x 10.
        w.FillRect(QRect(-32000, -32000, 64000, 64000));
        return w.Bytes();
    }();
    QTest::newRow("the window moved after drawing") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.FillRect(QRect(0, 0, 10, 10));
        w.Window();
        return w.Bytes();
    }();
    QTest::newRow("as many saved states as the renderer keeps") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        // Exactly at the limit; refused_data has the row with one more.
        for (int i = 0; i < 1024; ++i)
            w.Record(Wmf::SaveDc, {});
        return w.Bytes();
    }();
}

void TestMetafile::hostileEndsInTime()
{
    // Whatever the renderer makes of these, the program gets a picture of the frame's size or a refusal,
    // within the drawer's time-out, and goes on drawing.
    QFETCH(QByteArray, bytes);
    const TTimedLoad load = LoadTimed(bytes);
    // The extra second covers starting and ending the drawer and writing the file.
    QVERIFY2(load.Ms < MetafileTimeoutMs + 1000, qPrintable(QString::number(load.Ms)));
    // A picture comes only from a file the check accepts, so its facts can be read here without
    // another test.
    if (!load.Image.isNull())
        QCOMPARE(load.Image.size(), CheckMetafile(bytes)->Pixels);
    // An ordinary marker must still come out after each hostile one, which shows that nothing of
    // it lingers.
    QCOMPARE(LoadedOrNull(Wmf::SampleMarker()).size(), QSize(24, 16));
}

void TestMetafile::markerPictureByContent()
{
    // The file's content decides, as for bitmaps: a metafile under a bitmap's name is still drawn.
    TempWorkDir dir;
    dir.Write(QStringLiteral("marker.bmp"), Wmf::SampleMarker());
    const QImage image = LoadMarkerPicture(dir.FilePath(QStringLiteral("marker.bmp")));
    // Compares size and all pixels with the same bytes drawn directly, so the detour through the
    // file's name changes nothing.
    QCOMPARE(image, RenderMetafile(Wmf::SampleMarker()));
    QVERIFY(LooksLikeMetafile(Wmf::SampleMarker()));
    QVERIFY(!LooksLikeMetafile("BM\x36\0"));
}

void TestMetafile::endlessDrawingCutOff()
{
    // Rectangles far over the frame, outlined with a wide pen, keep the renderer busy for minutes: its CPU
    // limit ends the drawer.
    Wmf::Writer w(QRect(0, 0, 1024, 1024), 96);
    // At 96 units an inch a unit is a pixel, so the outline is 100 pixels wide in a picture of the
    // largest size.
    w.Pen(0, 100);
    for (int i = 0; i < 64; ++i)
        w.FillRect(QRect(-32000, -32000, 64000, 64000));
    // The check must accept the file; otherwise the refusal below would come from it and the
    // drawer's limit would go untested.
    QVERIFY(CheckMetafile(w.Bytes()));
    const TTimedLoad load = LoadTimed(w.Bytes());
    QVERIFY(load.Image.isNull());
    QVERIFY2(load.Ms < MetafileTimeoutMs + 1000, qPrintable(QString::number(load.Ms)));
}

void TestMetafile::drawerFailures_data()
{
    QTest::addColumn<QString>("drawer");  // a program, or a shell script's body
    QTest::newRow("none set") << QString();
    QTest::newRow("a program that is not there") << QStringLiteral("/nonexistent/kelvora");
    QTest::newRow("a program that fails") << QStringLiteral("/bin/false");
    QTest::newRow("a program that answers with something else") << QStringLiteral("/bin/cat");
    // With exec the shell becomes the command itself, so ending the process ends the command and
    // leaves no child behind.
    QTest::newRow("a program that never answers") << QStringLiteral("exec sleep 60");
    QTest::newRow("a program that answers without end") << QStringLiteral("exec yes");
    // Uses up processor time without writing anything, where the rows above sleep or flood the
    // output.
    QTest::newRow("a program that spins") << QStringLiteral("while :; do :; done");
}

void TestMetafile::drawerFailures()
{
    QFETCH(QString, drawer);
    // Declared outside the if, so that the directory with the script outlives the load that runs
    // it.
    TempWorkDir dir;
    // Only rows that begin like this are script bodies; the others are passed on as paths, or as
    // no drawer at all.
    if (drawer.startsWith(u"exec") || drawer.startsWith(u"while")) {
        dir.Write(QStringLiteral("drawer"), "#!/bin/sh\n" + drawer.toUtf8() + "\n");
        // The owner needs the right to read as well as to execute, because the shell opens the
        // script to interpret it.
        QFile::setPermissions(dir.FilePath(QStringLiteral("drawer")), QFile::ReadOwner | QFile::ExeOwner);
        drawer = dir.FilePath(QStringLiteral("drawer"));
    }
    SetMetafileDrawer(drawer);
    const TTimedLoad load = LoadTimed(Wmf::SampleMarker());
    // Put back before the checks: a failing check returns at once, and the following tests would
    // then run with the broken drawer.
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
    QVERIFY(load.Image.isNull());
    QVERIFY2(load.Ms < MetafileTimeoutMs + 1000, qPrintable(QString::number(load.Ms)));
}

QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
