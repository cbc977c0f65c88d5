// Metafile markers: what the check lets through to libwmf, and how the picture comes out.
#include "KelvoraError.h"
#include "Line12.h"
#include "Metafile.h"
#include "TempWorkDir.h"
#include "tools/WmfWriter.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
// A frame of 24 x 16 pixels with one record of the given function and parameters before the end.
QByteArray WithRecord(uint16_t function, std::initializer_list<int> params)
{
    // At 1440 units per inch and 96 pixels per inch a pixel is 15 units, so 360 x 240 gives 24 x
    // 16.
    Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
    w.Window();
    w.Record(function, params);
    return w.Bytes();
}

const QRgb White = qRgb(255, 255, 255);
}  // namespace

// Qt Test runs each _data method first, then its partner once per row. Accepted files are judged
// by size and by single pixels, refused ones by all three entry points: the check, the renderer
// and the loader.
class TestMetafile : public QObject {
    Q_OBJECT
private slots:
    void sampleDrawnAtItsOwnSize();
    void frameNotDrawingFillsThePicture();
    void chordFilledAlongItsOutline();
    void sizeFromFrameAndUnits_data();
    void sizeFromFrameAndUnits();
    void refused_data();
    void refused();
    void markerPictureByContent();
    void costliestAcceptedStaysQuick();
};

void TestMetafile::sampleDrawnAtItsOwnSize()
{
    const QImage image = RenderMetafile(Wmf::SampleMarker());
    QCOMPARE(image.size(), QSize(24, 16));
    // This format has no transparency, so pixels read back fully opaque and compare directly with
    // qRgb values.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The white ground, the ellipse filled (not only its outline), the red bar across it, exact colours.
    QCOMPARE(image.pixel(0, 15), White);
    QCOMPARE(image.pixel(0, 0), White);
    QCOMPARE(image.pixel(12, 4), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(12, 12), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(12, 7), qRgb(200, 0, 0));
    QCOMPARE(image.pixel(0, 8), qRgb(200, 0, 0));
}

void TestMetafile::frameNotDrawingFillsThePicture()
{
    // Only the bottom-right quarter is drawn; it must stay there, not be stretched over the picture.
    Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
    w.Window();
    w.Pen(Wmf::Colour(0, 128, 0));
    w.Brush(Wmf::Colour(0, 128, 0));
    // Starts at pixel (12, 8) and runs to the corner. If the drawing were stretched to fit, the
    // pixel at (5, 4) would turn green.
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
    // Metafile records store parameters in reverse call order, y before x: end point (0, 160),
    // start point (320, 160), then bottom, right, top and left of the circle's box.
    w.Record(Wmf::Chord, {160, 0, 160, 320, 320, 320, 0, 0});
    const QImage image = RenderMetafile(w.Bytes());
    QCOMPARE(image.size(), QSize(32, 32));
    const QRgb below = image.pixel(16, 24);
    const QRgb above = image.pixel(16, 8);
    // The two pixels lie in the middle of each half. Which half is filled is left open; filling
    // both or neither fails.
    QVERIFY2((below == qRgb(0, 200, 0)) != (above == qRgb(0, 200, 0)), "exactly one half is filled");
    QVERIFY(below == White || above == White);
}

void TestMetafile::sizeFromFrameAndUnits_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("inch");
    QTest::addColumn<QSize>("size");
    QTest::newRow("twips") << QRect(0, 0, 360, 240) << 1440 << QSize(24, 16);
    QTest::newRow("pixels, away from the origin") << QRect(-50, 100, 20, 30) << 96 << QSize(20, 30);
    // 100 × 96 / 1000 = 9.6, which becomes 9 rather than 10.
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
    QVERIFY(facts);
    QCOMPARE(facts->Pixels, size);
    // The size the check promises must be the size the renderer delivers.
    QCOMPARE(RenderMetafile(w.Bytes()).size(), size);
}

void TestMetafile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray sample = Wmf::SampleMarker();
    QTest::newRow("sizes that lie") << Wmf::SizesThatLie();
    QTest::newRow("truncated") << Wmf::Truncated();
    QTest::newRow("a record of size 0") << Wmf::RecordThatLoops();
    QByteArray bytes = sample;
    // The first record starts right after both headers with its size in 16-bit words. Size and
    // function alone take 3 words, so 2 cannot be a record.
    Wmf::Writer::Poke32(bytes, Wmf::PlaceableBytes + Wmf::HeaderBytes, 2);
    QTest::newRow("a record under 3 words") << bytes;
    bytes = sample;
    // Doubled to bytes and added to an offset, this count would wrap around in 32-bit arithmetic.
    Wmf::Writer::Poke32(bytes, Wmf::PlaceableBytes + Wmf::HeaderBytes, 0xFFFFFFF0u);
    QTest::newRow("a record past the end") << bytes;
    bytes = sample;
    // Offset 12 of the standard header holds the size of the largest record, in words.
    Wmf::Writer::Poke32(bytes, Wmf::PlaceableBytes + 12, 4);
    QTest::newRow("records larger than the header's largest") << bytes;
    // The end record is 3 words long, so cutting 6 bytes removes exactly that.
    QTest::newRow("no end record") << sample.left(sample.size() - 6);
    QTest::newRow("no placeable header") << sample.mid(Wmf::PlaceableBytes);
    bytes = sample;
    // Offset 14 of the placeable header is the units per inch, by which the frame's size is
    // divided.
    Wmf::Writer::Poke16(bytes, 14, 0);
    QTest::newRow("0 units per inch") << bytes;
    QTest::newRow("frame 0 wide") << Wmf::Writer(QRect(0, 0, 0, 10), 96).Bytes();
    // One pixel more than the largest side accepted in sizeFromFrameAndUnits_data.
    QTest::newRow("frame 1025 pixels wide") << Wmf::Writer(QRect(0, 0, 1025, 10), 96).Bytes();
    QTest::newRow("frame 20000 x 20000") << Wmf::Writer(QRect(0, 0, 20000, 20000), 96).Bytes();
    QTest::newRow("an embedded bitmap") << WithRecord(Wmf::StretchDib, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("text") << WithRecord(Wmf::TextOut, {2, 0x4141, 0, 0});
    QTest::newRow("an object never made") << WithRecord(Wmf::SelectObject, {0});
    // The count promises 100 points, but only two follow.
    QTest::newRow("a polygon longer than its record") << WithRecord(Wmf::Polygon, {100, 0, 0, 10, 10});
    QTest::newRow("a polygon without its count") << WithRecord(Wmf::Polygon, {});
    QTest::newRow("a polygon set without its count") << WithRecord(0x0538, {});
    // 0xFFFF is -1, meaning the most recently saved state, and nothing was saved before it.
    QTest::newRow("restoring what was never saved") << WithRecord(0x0127, {0xFFFF});
    // Height comes first, so this is 10 high and 0 wide.
    QTest::newRow("a window 0 wide") << WithRecord(Wmf::SetWindowExt, {10, 0});
    bytes = sample;
    bytes.append(QByteArray(int(MaxMetafileBytes), '\0'));
    QTest::newRow("over a megabyte") << bytes;
    Wmf::Writer wide(QRect(0, 0, 360, 240), 1440);
    // 1000 units / 15 = 66 whole pixels.
    wide.Pen(0, 1000);
    QTest::newRow("a pen 66 pixels wide") << wide.Bytes();
    // The width -256 reads as 65280 units to the renderer: a pen of 4352 pixels.
    QTest::newRow("a pen of negative width") << WithRecord(Wmf::CreatePenIndirect, {0, -256, 0, 0, 0});
    // The second width field is checked too: here the first is only 1 unit.
    QTest::newRow("a pen 66 pixels high") << WithRecord(Wmf::CreatePenIndirect, {0, 1, 1000, 0, 0});
    Wmf::Writer full(QRect(0, 0, 360, 240), 1440);
    full.Pen(0);
    bytes = full.Bytes();
    // Offset 10 of the standard header is the number of objects; 0 leaves no room for the one pen
    // created.
    Wmf::Writer::Poke16(bytes, Wmf::PlaceableBytes + 10, 0);
    QTest::newRow("more objects than the table holds") << bytes;
    Wmf::Writer many(QRect(0, 0, 360, 240), 1440);
    // These records draw nothing, so it is their number that counts here, with the end record
    // still to come on top.
    for (int i = 0; i < MaxMetafileRecords; ++i)
        many.Record(Wmf::SetBkMode, {1});
    QTest::newRow("more records than a marker needs") << many.Bytes();
    QTest::newRow("a shape far outside its frame") << [] {
        Wmf::Writer w(QRect(0, 0, 10, 10), 96);
        // The corners still fit signed 16-bit coordinates, so the values are valid in themselves
        // but lie thousands of pixels outside a 10-pixel frame.
        w.FillRect(QRect(-32000, -32000, 64000, 64000));
        return w.Bytes();
    }();
    QTest::newRow("more drawing than a marker takes") << [] {
        Wmf::Writer w(QRect(0, 0, 1024, 1024), 96);
        // Each rectangle covers 3072 × 3072, about 9.4 million pixels, so eight add up to some 75
        // million.
        for (int i = 0; i < 8; ++i)
            w.FillRect(QRect(-1024, -1024, 3072, 3072));
        return w.Bytes();
    }();
    QTest::newRow("the window moved after drawing") << [] {
        Wmf::Writer w(QRect(0, 0, 360, 240), 1440);
        w.FillRect(QRect(0, 0, 10, 10));
        // Shapes already measured against the earlier window would no longer match the scale, so
        // the order alone is enough for refusal.
        w.Window();
        return w.Bytes();
    }();
    QTest::newRow("a map mode of its own") << WithRecord(0x0103, {8});
}

void TestMetafile::refused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!CheckMetafile(bytes));
    QVERIFY(RenderMetafile(bytes).isNull());
    TempWorkDir dir;
    dir.Write(QStringLiteral("marker.wmf"), bytes);
    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(EPictureError, LoadMarkerPicture(dir.FilePath(QStringLiteral("marker.wmf"))));
    // Only loading is timed, as the file is written before the clock starts. A refused file must
    // fail fast, not after a long attempt at drawing.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
}

void TestMetafile::markerPictureByContent()
{
    // The file's content decides, as for bitmaps: a metafile under a bitmap's name is still drawn.
    TempWorkDir dir;
    dir.Write(QStringLiteral("marker.bmp"), Wmf::SampleMarker());
    const QImage image = LoadMarkerPicture(dir.FilePath(QStringLiteral("marker.bmp")));
    // Loading from disk must give the same picture as rendering the bytes directly.
    QCOMPARE(image, RenderMetafile(Wmf::SampleMarker()));
    QVERIFY(LooksLikeMetafile(Wmf::SampleMarker()));
    QVERIFY(!LooksLikeMetafile("BM\x36\0"));
}

void TestMetafile::costliestAcceptedStaysQuick()
{
    // Ellipses over the frame and the frame's size around it, as many as the check takes.
    Wmf::Writer w(QRect(0, 0, 1024, 1024), 96);
    w.Window();
    w.Pen(0);
    w.Brush(Wmf::Colour(0, 255, 0));
    QByteArray accepted;
    for (int i = 0; i < MaxMetafileRecords; ++i) {
        // Reaches one frame's size beyond every side, so each ellipse's box has nine times the
        // frame's area.
        w.FillEllipse(QRect(-1024, -1024, 3072, 3072));
        if (!CheckMetafile(w.Bytes()))
            break;
        // Keeps the last version that passed; the one that breaks the loop is one ellipse too
        // many. The result therefore follows the check's limits if they change.
        accepted = w.Bytes();
    }
    // Without at least one accepted ellipse there would be nothing to time.
    QVERIFY(!accepted.isEmpty());
    QElapsedTimer clock;
    clock.start();
    const QImage image = RenderMetafile(accepted);
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixel(512, 512), qRgb(0, 255, 0));
#if defined(__SANITIZE_ADDRESS__)
    // Address checking slows the drawing, so this build gets three times the time.
    constexpr qint64 BudgetMs = 6000;
#else
    constexpr qint64 BudgetMs = 2000;
#endif
    QVERIFY2(clock.elapsed() < BudgetMs, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
