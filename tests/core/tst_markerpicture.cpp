// A marker's picture for a screen's resolution: bitmaps scaled smoothly, metafiles drawn anew, transparency kept.
#include "ChartPicture.h"
#include "MarkerPicture.h"
#include "Metafile.h"
#include "tools/WmfWriter.h"

#include <QBitmap>
#include <QPainter>
#include <QTest>

namespace {
// An 8 x 8 bitmap on white (the transparent colour, bottom-left) with a red left and a blue right block.
QImage Blocks()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(1, 1, 3, 6), Qt::red);
    p.fillRect(QRect(4, 1, 3, 6), Qt::blue);
    return image;
}
}  // namespace

class TestMarkerPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ownSizeIsThePictureAsBefore();
    void bitmapScaledSmoothly_data();
    void bitmapScaledSmoothly();
    void metafileDrawnAnew();
    void pictureWithAlphaKeepsIt();
};

void TestMarkerPicture::initTestCase()
{
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
}

void TestMarkerPicture::ownSizeIsThePictureAsBefore()
{
    const QImage picture = Blocks();
    const QPixmap made = MarkerPixmap(picture, {}, picture.size(), 1);
    const QPixmap before = TransparentPicture(picture);
    QCOMPARE(made.devicePixelRatio(), 1.0);
    QCOMPARE(made.toImage(), before.toImage());
    QCOMPARE(made.mask().toImage(), before.mask().toImage());
}

void TestMarkerPicture::bitmapScaledSmoothly_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("1.5") << 1.5 << QSize(12, 12);
    QTest::newRow("2") << 2.0 << QSize(16, 16);
}

void TestMarkerPicture::bitmapScaledSmoothly()
{
    QFETCH(double, ratio);
    QFETCH(QSize, pixels);
    const QPixmap made = MarkerPixmap(Blocks(), {}, QSize(8, 8), ratio);
    QCOMPARE(made.size(), pixels);
    QCOMPARE(made.devicePixelRatio(), ratio);
    QCOMPARE(made.deviceIndependentSize().toSize(), QSize(8, 8));
    const QImage image = made.toImage().convertToFormat(QImage::Format_ARGB32);
    // The white ground is transparent, the blocks' middles opaque in their own colours.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(pixels.width() - 1, pixels.height() - 1)), 0);
    const int middle = pixels.height() / 2;
    QCOMPARE(image.pixel(int(2 * ratio), middle), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(int(5.5 * ratio), middle), qRgb(0, 0, 255));
    // Smoothly: some pixel where red meets blue is neither, as a nearest-pixel enlargement would leave it.
    bool blended = false;
    for (int x = 0; x < pixels.width(); ++x) {
        const QRgb c = image.pixel(x, middle);
        blended = blended || (qAlpha(c) == 255 && qRed(c) > 0 && qBlue(c) > 0);
    }
    QVERIFY(blended);
    // No white fringe survives where the transparent ground meets a block: it fades out instead.
    for (int x = 0; x < pixels.width(); ++x) {
        const QRgb c = image.pixel(x, middle);
        QVERIFY2(qAlpha(c) == 0 || qGreen(c) < 30, qPrintable(QString::number(c, 16)));
    }
}

void TestMarkerPicture::metafileDrawnAnew()
{
    const QByteArray bytes = Wmf::SampleMarker();
    const QImage own = RenderMetafile(bytes);
    QCOMPARE(own.size(), QSize(24, 16));
    const QPixmap made = MarkerPixmap(own, bytes, own.size(), 2);
    QCOMPARE(made.size(), QSize(48, 32));
    QCOMPARE(made.devicePixelRatio(), 2.0);
    const QImage image = made.toImage().convertToFormat(QImage::Format_ARGB32);
    // The red bar's edge at the device's resolution, sharp; the white ground transparent.
    QCOMPARE(qAlpha(image.pixel(0, 13)), 0);
    QCOMPARE(image.pixel(0, 14), qRgb(200, 0, 0));
    QCOMPARE(image.pixel(24, 8), qRgb(0, 0, 255));
    // Without the drawer the picture it has is enlarged instead: a marker all the same.
    SetMetafileDrawer(QString());
    const QPixmap enlarged = MarkerPixmap(own, bytes, own.size(), 2);
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
    QCOMPARE(enlarged.size(), QSize(48, 32));
    QCOMPARE(enlarged.toImage().convertToFormat(QImage::Format_ARGB32).pixel(24, 8), qRgb(0, 0, 255));
}

void TestMarkerPicture::pictureWithAlphaKeepsIt()
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 128, 0, 255));
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QImage image = MarkerPixmap(picture, {}, QSize(4, 4), 2).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(8, 8));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // Its own bottom-left colour is no transparent colour when the picture has alpha.
    QCOMPARE(image.pixel(0, 7), qRgb(0, 128, 0));
}

QTEST_MAIN(TestMarkerPicture)
#include "tst_markerpicture.moc"
