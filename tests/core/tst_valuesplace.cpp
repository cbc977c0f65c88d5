/*
 * Checks that the shown state and width of a values panel survive in a key=value store file, and
 * that unusable widths fall back to a default. Each test writes a store into its own temporary
 * folder, opens a Registry on it, and reads the place through ReadValuesPlace with a desktop width
 * of 1920. The key is opened before a read or a write; when opening fails, the read gives the
 * default width and the write leaves the disk alone.
 */
#include "Registry.h"
#include "TempWorkDir.h"
#include "WindowPlaces.h"

#include <QTest>

class TestValuesPlace : public QObject {
    Q_OBJECT
private slots:
    void readBack_data();
    void readBack();
    void writtenBesideTheOtherPlaces();
};

void TestValuesPlace::readBack_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("stored");
    QTest::newRow("both there") << QByteArray("ValuesShow=1\nValuesWidth=520\n") << true << 520 << true;
    QTest::newRow("the default width, stored") << QByteArray("ValuesWidth=460\n") << false << 460 << true;
    QTest::newRow("hidden") << QByteArray("ValuesShow=0\nValuesWidth=300\n") << false << 300 << true;
    QTest::newRow("neither: hidden at the default width")
        << QByteArray("FormLeft=3\n") << false << DefaultValuesWidth << false;
    QTest::newRow("narrowest") << QByteArray("ValuesShow=1\nValuesWidth=120\n") << true << MinValuesWidth << true;
    // 119 is one below the minimum, so the width is dropped for the default, not raised to 120;
    // the shown flag is judged on its own and stays.
    QTest::newRow("too narrow") << QByteArray("ValuesShow=1\nValuesWidth=119\n") << true << DefaultValuesWidth << false;
    QTest::newRow("the desktop's width") << QByteArray("ValuesWidth=1920\n") << false << 1920 << true;
    // 1921 is one above the 1920 that readBack passes in as the desktop's width.
    QTest::newRow("wider than the desktop") << QByteArray("ValuesWidth=1921\n") << false << DefaultValuesWidth << false;
    QTest::newRow("negative") << QByteArray("ValuesWidth=-460\n") << false << DefaultValuesWidth << false;
    QTest::newRow("not numbers") << QByteArray("ValuesShow=ja\nValuesWidth=4x0\n") << false << DefaultValuesWidth
                                 << false;
    QTest::newRow("any other number is shown") << QByteArray("ValuesShow=-7\n") << true << DefaultValuesWidth << false;
}

void TestValuesPlace::readBack()
{
    QFETCH(QByteArray, store);
    TempWorkDir dir;
    dir.Write(QStringLiteral("store"), store);
    Registry registry(dir.FilePath(QStringLiteral("store")));
    QVERIFY(registry.OpenKey());
    const TValuesPlace place = ReadValuesPlace(registry, 1920);
    QTEST(place.Shown, "shown");
    QTEST(place.Width, "width");
    QTEST(place.WidthStored, "stored");
}

void TestValuesPlace::writtenBesideTheOtherPlaces()
{
    TempWorkDir dir;
    dir.Write(QStringLiteral("store"), "KritPointShow=0\nValuesWidth=300\n");
    Registry registry(dir.FilePath(QStringLiteral("store")));
    QVERIFY(registry.OpenKey());
    WriteValuesPlace(registry, {true, 333});
    // ValuesWidth is replaced where it stands, the absent ValuesShow goes to the end, and the
    // foreign key keeps its place and value.
    QCOMPARE(dir.Read(QStringLiteral("store")), QByteArray("KritPointShow=0\nValuesWidth=333\nValuesShow=1\n"));
    Registry again(dir.FilePath(QStringLiteral("store")));
    QVERIFY(again.OpenKey());
    const TValuesPlace place = ReadValuesPlace(again, 1920);
    QVERIFY(place.Shown);
    QCOMPARE(place.Width, 333);
    // A store that is not there is not made.
    Registry missing(dir.FilePath(QStringLiteral("none")));
    QVERIFY(!missing.OpenKey());
    WriteValuesPlace(missing, {true, 333});
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("none"))));
    QCOMPARE(ReadValuesPlace(missing, 1920).Width, DefaultValuesWidth);
}

QTEST_GUILESS_MAIN(TestValuesPlace)
#include "tst_valuesplace.moc"
