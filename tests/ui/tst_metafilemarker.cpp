// A line whose picture is a metafile: its markers show the drawing, transparent where the bottom-left
// pixel's colour is, as for a bitmap.
#include "LineCommands.h"
#include "LineMarkerKit.h"
#include "MainWindow.h"
#include "MarkerLayer.h"
#include "MessageRecorder.h"
#include "Metafile.h"
#include "TempWorkDir.h"

#include <QBitmap>
#include <QFile>
#include <QTest>

// Each test writes its own small kelvora.ini with a single line, number 19, whose picture is a
// metafile copied in beside it, so the delivered data isn't needed.
class TestMetafileMarker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void metafileMarkerOnTheChart();
    void metafilesAsUsersMakeThem_data();
    void metafilesAsUsersMakeThem();
};

namespace {
// A failed QVERIFY leaves only this function: the failure is recorded, but the calling test goes
// on.
void CopyFixture(const TempWorkDir& dir, const QString& name)
{
    QFile fixture(QStringLiteral(KELVORA_FIXTURES "/wmf/") + name);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    dir.Write(name, fixture.readAll());
}
}  // namespace

void TestMetafileMarker::initTestCase()
{
    // Runs once before the other tests, so the program that draws metafiles is known before a form
    // loads one.
    SetMetafileDrawer(QStringLiteral(KELVORA_BINARY));
}

void TestMetafileMarker::metafileMarkerOnTheChart()
{
    TempWorkDir dir;
    CopyFixture(dir, QStringLiteral("marker.wmf"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\r\nMashtab=50\r\n[Line_19]\r\nName=Метафайл\r\nPeriod=27.3\r\nColor=255\r\nBitmapName=marker.wmf\r\n");
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    // Created before the form so that messages raised while the data loads are caught too; an
    // empty list means the metafile was read without complaint.
    MessageRecorder recorder;
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(recorder.Messages.isEmpty());
    QCOMPARE(form.Model().LineList.size(), size_t(1));
    QVERIFY(form.Lines().Markers().Has(19));
    QVERIFY(LeftMarkerOf(form, 19).Visible);
    QCOMPARE(LeftMarkerOf(form, 19).Rect.size(), QSize(24, 16));
    const QPixmap pixmap = LeftMarkerOf(form, 19).Picture;
    // In the mask, index 0 marks a transparent pixel and any other an opaque one. A picture
    // without transparency would give a null mask, which the next check rules out.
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
    const QWidget* surface = form.findChild<QWidget*>(QStringLiteral("ChartSurface"));
    QVERIFY(surface);
    // Eight pixels down the marker's left edge lies the bar. The point is moved from surface to
    // window coordinates because the whole form was grabbed.
    const QPoint at = surface->mapTo(&form, LeftMarkerOf(form, 19).Rect.topLeft() + QPoint(0, 8));
    // The grabbed image is in device pixels: at a ratio of 2 the window point (10, 58) is found at
    // (20, 116).
    QCOMPARE(QColor(chart.pixel(at * chart.devicePixelRatio())), QColor(200, 0, 0));
}

// Each row pairs a metafile with the size in pixels that its markers must have.
void TestMetafileMarker::metafilesAsUsersMakeThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("drawing program") << QStringLiteral("drawing_program.wmf") << QSize(48, 32);
    QTest::newRow("office suite") << QStringLiteral("office_suite.wmf") << QSize(48, 32);
    QTest::newRow("exported by Inkscape") << QStringLiteral("inkscape_export.wmf") << QSize(47, 31);
    QTest::newRow("by hand, anisotropic") << QStringLiteral("anisotropic.wmf") << QSize(96, 48);
}

void TestMetafileMarker::metafilesAsUsersMakeThem()
{
    // The line comes up with its markers at the picture's size, with nothing said.
    QFETCH(QString, file);
    QFETCH(QSize, size);
    TempWorkDir dir;
    CopyFixture(dir, file);
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\r\nMashtab=50\r\n[Line_19]\r\nName=Метафайл\r\nPeriod=27.3\r\nColor=255\r\nBitmapName=" + file.toUtf8()
            + "\r\n");
    dir.Write(QStringLiteral("store"), "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n");
    MessageRecorder recorder;
    // The form is never shown here: the markers already have their size once it is built.
    TMainWindow form(dir.Path(), dir.FilePath(QStringLiteral("store")));
    QVERIFY(recorder.Messages.isEmpty());
    QVERIFY(form.Lines().Markers().Has(19));
    QCOMPARE(LeftMarkerOf(form, 19).Rect.size(), size);
    QCOMPARE(RightMarkerOf(form, 19).Rect.size(), size);
}

QTEST_MAIN(TestMetafileMarker)
#include "tst_metafilemarker.moc"
