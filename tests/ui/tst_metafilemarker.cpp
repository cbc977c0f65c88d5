// A line whose picture is a metafile: its markers show the drawing, transparent where the bottom-left
// pixel's colour is, as for a bitmap.
#include "Grafun15.h"
#include "Markers.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"

#include <QBitmap>
#include <QFile>
#include <QTest>

class TestMetafileMarker : public QObject {
    Q_OBJECT
private slots:
    void metafileMarkerOnTheChart();
};

void TestMetafileMarker::metafileMarkerOnTheChart()
{
    TempWorkDir dir;
    QFile sample(QStringLiteral(KELVORA_FIXTURES "/wmf/marker.wmf"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    dir.Write(QStringLiteral("marker.wmf"), sample.readAll());
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\r\nMashtab=50\r\n[Line_19]\r\nName=Метафайл\r\nPeriod=27.3\r\nColor=255\r\nBitmapName=marker.wmf\r\n");
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    MessageRecorder recorder;
    TForm1 form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(form.Model.LineList.size(), size_t(1));
    TLineMarkers* markers = form.MarkersOf(19);
    QVERIFY(markers);
    QVERIFY(markers->LeftMarker->isVisible());
    QCOMPARE(markers->LeftMarker->size(), QSize(24, 16));
    const QPixmap& pixmap = markers->LeftMarker->Pixmap();
    const QImage mask = pixmap.mask().toImage();
    QVERIFY(!mask.isNull());
    // The white ground is see-through, the ellipse and the bar are not.
    QCOMPARE(mask.pixelIndex(0, 15), 0);
    QCOMPARE(mask.pixelIndex(0, 0), 0);
    QVERIFY(mask.pixelIndex(12, 4) != 0);
    const QImage shown = pixmap.toImage();
    QCOMPARE(QColor(shown.pixel(12, 4)), QColor(0, 0, 255));
    QCOMPARE(QColor(shown.pixel(0, 8)), QColor(200, 0, 0));
    // And it is on the chart: the grabbed window has the bar's red where the left marker stands.
    const QImage chart = form.grab().toImage();
    const QPoint at = markers->LeftMarker->mapTo(&form, QPoint(0, 8));
    QCOMPARE(QColor(chart.pixel(at * chart.devicePixelRatio())), QColor(200, 0, 0));
}

QTEST_MAIN(TestMetafileMarker)
#include "tst_metafilemarker.moc"
