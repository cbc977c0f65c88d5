/*
 * Checks how a chart model's settings travel to kelvora.ini and back, and how screen sizes are
 * scaled for print. Apart from printScale, each test works in its own TempWorkDir, so no file
 * passes from one test to the next. A model is loaded with ReadScaleSettings, then LoadLines and,
 * where display values matter, ReadDisplaySettings, before it is changed and saved. The result is
 * judged by the bytes of the file or through a second model that reads the same folder.
 */
#include "ChartModel.h"
#include "ChartPrint.h"
#include "IniFile.h"
#include "KelvoraError.h"
#include "TempWorkDir.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestSaveSettings : public QObject {
    Q_OBJECT
private slots:
    void printScale_data();
    void printScale();
    void writesInOrder();
    void roundTrip();
    void failedSaveKeepsOldFile();
    void secondSaveWritesWhatChanged_data();
    void secondSaveWritesWhatChanged();
};

void TestSaveSettings::printScale_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("sx");
    QTest::addColumn<int>("L");
    QTest::addColumn<double>("KX");
    QTest::addColumn<double>("KY");
    // At 600 dpi against a 96 dpi screen the scale is 600 / 96 = 6.25, and L is 5 * 6.25 = 31.25,
    // cut to 31. Two such margins take 62 dots, so KX spreads 98% of the remaining 4738 over 800
    // pixels, about 5.80.
    QTest::newRow("600 dpi portrait") << false << 600 << 6.25 << 31 << (4800 - 62) * 0.98 / 800 << 6.25;
    // Landscape changes KY alone: the height of 600 is stretched over all 4800 dots, 4800 / 600 =
    // 8, where portrait keeps SY.
    QTest::newRow("600 dpi landscape") << true << 600 << 6.25 << 31 << (4800 - 62) * 0.98 / 800 << 8.0;
    QTest::newRow("resolution 0 counts as the screen's") << false << 0 << 1.0 << 5 << (4800 - 10) * 0.98 / 800 << 1.0;
}

void TestSaveSettings::printScale()
{
    QFETCH(bool, landscape);
    QFETCH(int, dpi);
    QFETCH(double, sx);
    QFETCH(int, L);
    QFETCH(double, KX);
    QFETCH(double, KY);
    const TPrintScale s = ChartPrintScale({dpi, dpi, 4800, 4800, landscape}, 96, 800, 600, 30);
    QCOMPARE(s.SX, sx);
    QCOMPARE(s.SY, sx);
    QCOMPARE(s.L, L);
    // QCOMPARE allows doubles a small relative difference, so rounding in the last digits does not
    // fail the row.
    QCOMPARE(s.KX, KX);
    QCOMPARE(s.KY, KY);
    QCOMPARE(s.Target.left(), L);
    QCOMPARE(s.Target.top(), 0);
    QCOMPARE(s.Target.right(), 4800 - L);
}

// Compares the whole file byte for byte, so line ends, blank lines, key order and padding all
// count. Keys absent from the input, such as CurrentDatePos and FontName, come out with the
// model's fallback values.
void TestSaveSettings::writesInOrder()
{
    TempWorkDir dir;
    dir.WritePicture(QStringLiteral("default.bmp"));
    dir.Write(QStringLiteral("kelvora.ini"),
        "[Lines]\r\nFormatData=3\r\n\r\n[Line_7]\r\nColor=5\r\nPeriod=27.3217\r\ndefName=Луна\r\n");
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    model.View.Mashtab = 80;
    model.FindLine(7)->Data.Name = QStringLiteral("Луна");
    model.Modified = true;
    model.SaveSettings();
    QVERIFY(model.Modified);  // saving does not clear it
    // Existing keys are rewritten in place (the delivered spelling of formatData too), new ones follow
    // in the order they are written.
    const QByteArray expected = "[Lines]\r\nformatData=3\r\nMashtab=80\r\nCurrentDatePos=1\r\nFontDataSize=8\r\n"
                                "flData=0\r\nFontName=Times New Roman\r\nFontSize=8\r\nFontCharset=204\r\n\r\n"
                                "[Line_7]\r\nColor=5\r\nPeriod=   27.3217\r\ndefName=Луна\r\nPol_popr_g=0\r\n"
                                "Pol_popr_m=0\r\nVisible=1\r\nflDopLine_8=1\r\nflDopLine_16=1\r\nflDopLine_32=0\r\n"
                                "Name=Луна\r\nStyle=0\r\n";
    // Period is padded on the left to ten characters: 27.3217 has seven, so three spaces go before
    // it.
    QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")), expected);
}

void TestSaveSettings::roundTrip()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    // The display values set here differ from the fallbacks seen in writesInOrder (CurrentDatePos
    // 1, flData 0, both sizes 8), so a key lost in saving cannot pass by falling back.
    model.View.Mashtab = 33;
    model.View.CurrentDatePos = false;
    model.flData = true;
    model.FormatData = 21;
    model.FontDataSize = 12;
    model.FontName = QStringLiteral("Liberation Sans");
    model.FontSize = 11;
    model.FindLine(11)->SetVisible(false);
    model.FindLine(11)->Data.Pol_popr[1] = 180;
    model.SaveSettings();

    // A new model shares no memory with the first, so what it holds must have come from the file.
    TChartModel again(dir.Path());
    again.ReadScaleSettings();
    again.LoadLines();
    again.ReadDisplaySettings();
    QCOMPARE(again.View.Mashtab, 33);
    QVERIFY(!again.View.CurrentDatePos);
    QVERIFY(again.flData);
    QCOMPARE(again.FormatData, 21);
    QCOMPARE(again.FontDataSize, 12);
    QCOMPARE(again.FontName, QStringLiteral("Liberation Sans"));
    QCOMPARE(again.FontSize, 11);
    QVERIFY(!again.FindLine(11)->Data.Visible);
    QCOMPARE(again.FindLine(11)->Data.Pol_popr[1], 180);
    QCOMPARE(again.LineList.size(), size_t(19));
}

void TestSaveSettings::failedSaveKeepsOldFile()
{
    TempWorkDir dir;
    dir.CopyDeliveredData();
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.LoadLines();
    const QByteArray before = dir.Read(QStringLiteral("kelvora.ini"));
    // Saving into a folder that has gone fails, as root too; nothing half-written appears.
    TChartModel elsewhere(dir.FilePath(QStringLiteral("gone")));
    elsewhere.View.Mashtab = 70;
    try {
        elsewhere.SaveSettings();
        // QFAIL leaves the test at once, so a save that wrongly succeeds never reaches the checks
        // below.
        QFAIL("the save should have failed");
    } catch (const EWriteError& error) {
        QCOMPARE(error.Message,
            QStringLiteral("Невозможно записать в %1").arg(dir.FilePath(QStringLiteral("gone/kelvora.ini"))));
    }
    // The save must not create the missing folder either.
    QVERIFY(!QFileInfo::exists(dir.FilePath(QStringLiteral("gone"))));
    QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")), before);
}

void TestSaveSettings::secondSaveWritesWhatChanged_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("nothing") << 0;
    QTest::newRow("the line's colour in the model") << 1;
    QTest::newRow("the line's colour in the file, by another copy") << 2;
    QTest::newRow("the line's section erased by another copy") << 3;
    QTest::newRow("a failed save in between") << 4;
}

// A save after a save writes a line again only when it or its section changed; the file then says
// what a first save of the same model would.
void TestSaveSettings::secondSaveWritesWhatChanged()
{
    QFETCH(int, change);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    const QString path = dir.FilePath(QStringLiteral("kelvora.ini"));
    TChartModel model(dir.Path());
    model.ReadScaleSettings();
    model.LoadLines();
    model.ReadDisplaySettings();
    model.SaveSettings();
    const QByteArray savedOnce = dir.Read(QStringLiteral("kelvora.ini"));
    if (change == 1)
        model.FindLine(12)->Data.Color = 0x123456;
    if (change == 2) {
        // The block ends this IniFile before the model saves. The model's own line has not
        // changed, so a save that looked only at the model would skip it and leave 7 in the file.
        IniFile other(path);
        other.WriteInteger(QStringLiteral("Line_12"), QStringLiteral("Color"), 7);
    }
    if (change == 3) {
        IniFile other(path);
        // The save has to put the whole section back, or the reread model comes up one line short.
        other.EraseSection(QStringLiteral("Line_12"));
    }
    if (change == 4) {
        QFile::remove(path);
        QVERIFY(QDir(dir.Path()).mkdir(QStringLiteral("kelvora.ini")));  // no file can replace a folder
        model.FindLine(12)->Data.Color = 0x654321;
        QVERIFY_THROWS_EXCEPTION(EWriteError, model.SaveSettings());
        QVERIFY(QDir(dir.Path()).rmdir(QStringLiteral("kelvora.ini")));
        dir.Write(QStringLiteral("kelvora.ini"), savedOnce);
    }
    model.SaveSettings();
    // The file reads back as the model, whatever happened between the saves.
    TChartModel reread(dir.Path());
    reread.ReadScaleSettings();
    reread.LoadLines();
    QCOMPARE(reread.LineList.size(), model.LineList.size());
    for (const auto& line : model.LineList) {
        const TLine* back = reread.FindLine(line->Number);
        // The null test comes first because a line missing from the file would have no Data to
        // compare.
        QVERIFY2(back && back->Data == line->Data, qPrintable(line->SectionName));
    }
    // Only the unchanged case can expect the same bytes; the others are judged by content.
    if (change == 0)
        QCOMPARE(dir.Read(QStringLiteral("kelvora.ini")), savedOnce);
}

QTEST_GUILESS_MAIN(TestSaveSettings)
#include "tst_savesettings.moc"
