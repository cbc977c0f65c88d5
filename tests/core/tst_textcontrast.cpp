/*
 * Tests the contrast arithmetic and the colour change that keeps coloured text readable.
 * ContrastRatio is held against fixed figures first; the other tests then use it, with
 * RelativeLuminance and HueDistance, to judge what ReadableOn returns. A colour that already meets
 * the ratio must come back unchanged, and one that does not must move away from the background in
 * lightness while its hue stays within two degrees. One test takes its colours from the delivered
 * settings, the others use fixed ones.
 */
#include "Line.h"
#include "TextContrast.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// Every line colour of the delivered settings file, once each.
QList<int> DeliveredColors()
{
    QFile file(QStringLiteral(KELVORA_DATA "/kelvora.ini"));
    // A missing file gives an empty list, which the size check in deliveredColoursReadableOnWhite
    // turns into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<int> colors;
    // MultilineOption lets ^ and $ match at each line, and \s* takes the carriage return that a
    // Windows line end leaves before $.
    const QRegularExpression key(QStringLiteral("^Color=(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    for (auto match = key.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();) {
        const int color = match.next().captured(1).toInt();
        if (!colors.contains(color))
            colors.push_back(color);
    }
    return colors;
}

double HueDistance(const QColor& a, const QColor& b)
{
    // Hue is a fraction of a circle, so the shorter way round counts: 0.98 and 0.02 differ by 0.96
    // directly but by 0.04 across zero, which is 14.4 degrees.
    const double d = std::abs(a.hslHueF() - b.hslHueF());
    return std::min(d, 1.0 - d) * 360;
}
}  // namespace

class TestTextContrast : public QObject {
    Q_OBJECT
private slots:
    void ratioAsPublished_data();
    void ratioAsPublished();
    void deliveredColoursReadableOnWhite_data();
    void deliveredColoursReadableOnWhite();
    void readableColourStaysAsItIs_data();
    void readableColourStaysAsItIs();
    void darkBackgroundLightens();
    void unreachableRatioEndsAtBlack();
};

void TestTextContrast::ratioAsPublished_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x33, 0x99, 0xcc) << QColor(0x33, 0x99, 0xcc) << 1.0;
    QTest::newRow("#767676, the lightest grey at 4.5") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777, just below 4.5") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("#949494, just above 3") << QColor(0x94, 0x94, 0x94) << QColor(Qt::white) << 3.03;
    // The ratio is about 2.996: rounded it reads 3.00, though the colour misses the threshold.
    QTest::newRow("#959595, just below 3") << QColor(0x95, 0x95, 0x95) << QColor(Qt::white) << 3.00;
    QTest::newRow("pure red") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
    QTest::newRow("pure blue") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("pure yellow") << QColor(Qt::yellow) << QColor(Qt::white) << 1.07;
}

void TestTextContrast::ratioAsPublished()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The table's figures are rounded to two decimals, so an exact comparison would fail.
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
}

void TestTextContrast::deliveredColoursReadableOnWhite_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("someChanged");
    // The delivered colours all stand out 3:1 from white already; against 4.5:1 some light ones must darken.
    QTest::newRow("3:1, kept") << 3.0 << false;
    QTest::newRow("4.5:1, the light ones darkened") << 4.5 << true;
}

void TestTextContrast::deliveredColoursReadableOnWhite()
{
    QFETCH(double, ratio);
    QFETCH(bool, someChanged);
    const QList<int> colors = DeliveredColors();
    // Without enough colours the loop would check nothing, and the 3:1 row, which expects no
    // change, would pass on an empty list.
    QVERIFY(colors.size() >= 10);
    int changed = 0;
    for (const int value : colors) {
        const QColor color = WinColor(value);
        const QColor readable = ReadableOn(color, Qt::white, ratio);
        const QByteArray what = color.name().toLatin1() + " -> " + readable.name().toLatin1();
        QVERIFY2(ContrastRatio(readable, Qt::white) >= ratio, what.constData());
        if (readable != color) {
            ++changed;
            // Only a colour that missed the ratio may be changed.
            QVERIFY2(ContrastRatio(color, Qt::white) < ratio, what.constData());
            QVERIFY2(RelativeLuminance(readable) < RelativeLuminance(color), what.constData());
            QVERIFY2(HueDistance(readable, color) < 2.0, what.constData());
            // Small steps: no darker than the ratio needs.
            QVERIFY2(ContrastRatio(readable, Qt::white) < ratio * 1.1, what.constData());
        }
    }
    QCOMPARE(changed > 0, someChanged);
}

void TestTextContrast::readableColourStaysAsItIs_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("background");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(Qt::white);
    // Red has 4.00 on white, so its staying as it is shows that the ratio used when none is given
    // is not above that.
    QTest::newRow("red on white, 4:1") << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black);
    // QColor compares alpha too, so a result made opaque would fail here.
    QTest::newRow("half transparent, alpha kept") << QColor(0, 0, 128, 128) << QColor(Qt::white);
}

void TestTextContrast::readableColourStaysAsItIs()
{
    QFETCH(QColor, color);
    QFETCH(QColor, background);
    const QColor readable = ReadableOn(color, background);
    QCOMPARE(readable, color);
}

// Navy and #202020 are almost equally dark, with a ratio of about 1.02. Going down to black would
// reach only about 1.29, so 3:1 can be had only by lightening.
void TestTextContrast::darkBackgroundLightens()
{
    const QColor navy(0, 0, 128);
    const QColor dark(0x20, 0x20, 0x20);
    const QColor readable = ReadableOn(navy, dark);
    QVERIFY(ContrastRatio(readable, dark) >= 3.0);
    QVERIFY(RelativeLuminance(readable) > RelativeLuminance(navy));
    QVERIFY(HueDistance(readable, navy) < 2.0);
    // A yellow on a light grey panel darkens instead.
    const QColor grey(0xf0, 0xf0, 0xf0);
    // White itself has only about 1.14 on this grey, so the way up is closed and the yellow must
    // go down.
    const QColor yellow = ReadableOn(Qt::yellow, grey);
    QVERIFY(ContrastRatio(yellow, grey) >= 3.0);
    QVERIFY(RelativeLuminance(yellow) < RelativeLuminance(QColor(Qt::yellow)));
}

void TestTextContrast::unreachableRatioEndsAtBlack()
{
    // Nothing but black has 21:1 on white; nothing reaches more.
    QCOMPARE(ReadableOn(QColor(Qt::red), Qt::white, 25.0), QColor(Qt::black));
    const QColor mid(0x80, 0x80, 0x80);
    // On this grey black reaches about 5.3 and white about 3.9. Neither comes near 30, and the end
    // expected is black, the better of the two.
    QCOMPARE(ReadableOn(QColor(Qt::blue), mid, 30.0), QColor(Qt::black));
}

QTEST_GUILESS_MAIN(TestTextContrast)
#include "tst_textcontrast.moc"
