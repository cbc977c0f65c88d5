/*
 * Checks, table by table, how a line's ini section is read, vetted and written: the key spellings,
 * the period as typed and as stored, the picture's file name and the section text itself. Qt Test
 * runs a _data slot first, then the slot of the same name once per row, with the columns fetched
 * by name. The value tests feed a text to one function and compare its answer. The section test
 * goes through the disk: it writes a starting file into a temporary folder, lets WriteLineSection
 * change it through an IniFile, and compares the whole result.
 */
#include "IniFile.h"
#include "LineSection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum travel in a QVariant, which is how addColumn and QFETCH carry the "how" column of
// writeSection. It has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(TSectionWrite)

class TestLineSection : public QObject {
    Q_OBJECT
private slots:
    void keySpellings_data();
    void keySpellings();
    void periodText_data();
    void periodText();
    void readPeriod_data();
    void readPeriod();
    void pictureFileName_data();
    void pictureFileName();
    void writeSection_data();
    void writeSection();
};

// Rows are named by the written key, so a failure tells which key it was. Only the index goes into
// the table; the test takes the key itself from LineKey::All.
void TestLineSection::keySpellings_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(LineKey::All.size()); ++i)
        QTest::newRow(qPrintable(LineKey::All[i].Written)) << i;
}

// The loader must find what the writers wrote, and the restore button what the delivered file holds.
void TestLineSection::keySpellings()
{
    QFETCH(int, index);
    const TLineKey& key = LineKey::All[index];
    QVERIFY(!key.Written.isEmpty());
    QCOMPARE(QString(key.Read).compare(QString(key.Written), Qt::CaseInsensitive), 0);
    // An empty Initial is let through, for a key without an initial value. In the delivered
    // section below, Name has its defName, while Visible and Style have no such twin.
    if (!key.Initial.isEmpty())
        QCOMPARE(QString(key.Initial), QStringLiteral("def") + key.Written);
    // Case is ignored here as it is between Read and Written: two keys that differ only in case
    // could be taken for one another.
    for (int other = 0; other < int(LineKey::All.size()); ++other)
        if (other != index)
            QVERIFY(QString(LineKey::All[other].Written).compare(QString(key.Written), Qt::CaseInsensitive) != 0);
}

// The "after" column matters for refused texts too. The comma becomes a point whether or not the
// text passes, so "1,2,3" is refused yet comes back as "1.2.3"; blanks and signs stay as typed.
void TestLineSection::periodText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("after");  // the text the field then holds
    QTest::newRow("decimal comma") << "30,5" << true << "30.5";
    QTest::newRow("decimal point") << "30.5" << true << "30.5";
    QTest::newRow("three decimals") << "30,000" << true << "30.000";
    QTest::newRow("exponent") << "1e3" << true << "1e3";
    QTest::newRow("signed exponent") << "2.5E-1" << true << "2.5E-1";
    QTest::newRow("comma and exponent") << "1,5e2" << true << "1.5e2";
    // Blanks are accepted in front only, and are kept: " 12" passes unchanged, while "12 " and a
    // leading tab are refused.
    QTest::newRow("leading blanks") << " 12" << true << " 12";
    QTest::newRow("blank and sign") << "  +7" << true << "  +7";
    QTest::newRow("no integer digits") << "+.5" << true << "+.5";
    QTest::newRow("no fraction digits") << "5." << true << "5.";
    QTest::newRow("trailing blank") << "12 " << false << "12 ";
    QTest::newRow("letters") << "abc" << false << "abc";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("point alone") << "." << false << ".";
    QTest::newRow("two points") << "1.2.3" << false << "1.2.3";
    QTest::newRow("two commas") << "1,2,3" << false << "1.2.3";
    QTest::newRow("comma then point") << "1,2.3" << false << "1.2.3";
    QTest::newRow("exponent without digits") << "1e" << false << "1e";
    QTest::newRow("exponent sign only") << "1e+" << false << "1e+";
    QTest::newRow("exponent alone") << "e3" << false << "e3";
    QTest::newRow("two signs") << "+-1" << false << "+-1";
    QTest::newRow("inner blank") << "1 2" << false << "1 2";
    QTest::newRow("hexadecimal") << "0x10" << false << "0x10";
    // Unicode counts these as digits, so a check by character class alone would let them in.
    QTest::newRow("other script digits") << "١٢" << false << "١٢";
    QTest::newRow("tab before") << "\t12" << false << "\t12";
    // Well formed, but the wave divides by it.
    QTest::newRow("zero") << "0" << false << "0";
    QTest::newRow("zero with decimals") << "0,000" << false << "0.000";
    QTest::newRow("negative") << "-3" << false << "-3";
    // Both exponents are well formed but do not fit a double: 1e400 is above its largest value,
    // about 1.8e308, and 1e-400 is so small that it becomes 0.
    QTest::newRow("overflow") << "1e400" << false << "1e400";
    QTest::newRow("underflow to zero") << "1e-400" << false << "1e-400";
    // What the editor enters keeps to the settings' usual four decimals.
    QTest::newRow("saved as zero") << "0.00004" << false << "0.00004";
    // The limit is half of the fourth decimal. 0.0000499 rounds to 0.0000 and is refused; 0.00005
    // rounds up to 0.0001 and passes. 4e-5 and 5E-5 lie on either side of the same limit.
    QTest::newRow("saved as zero, just below half") << "0,0000499" << false << "0.0000499";
    QTest::newRow("saved as zero, exponent") << "4e-5" << false << "4e-5";
    QTest::newRow("shortest saved") << "0.00005" << true << "0.00005";
    QTest::newRow("shortest saved, exponent") << "5E-5" << true << "5E-5";
}

void TestLineSection::periodText()
{
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    QFETCH(QString, after);
    const TPeriodCheck check = CheckPeriodText(typed);
    QCOMPARE(check.Valid, passes);
    QCOMPARE(check.Text, after);
}

// Reading differs from the check of typed text: "1,5" gives nothing here, since a comma is not
// turned into a point, while blanks and a tab around the number are passed over.
void TestLineSection::readPeriod_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("period");
    QTest::newRow("as the file writes it") << "29.5306" << true << 29.5306;
    QTest::newRow("whole days") << "10" << true << 10.0;
    QTest::newRow("blanks around") << " 365.2564\t" << true << 365.2564;
    QTest::newRow("leading zeros") << "0012.5000" << true << 12.5;
    // The long text spells out the double nearest to 0.1, so it must read back as that same
    // double.
    QTest::newRow("closest double of many digits") << "0.1000000000000000055511151231257827" << true << 0.1;
    QTest::newRow("sign") << "+3.5" << true << 3.5;
    QTest::newRow("exponent") << "1.5e2" << true << 150.0;
    QTest::newRow("no digit after the point") << "7." << true << 7.0;
    QTest::newRow("no digit before the point") << ".25" << true << 0.25;
    // Refused rows carry 0.0 only to fill the column; the test does not compare the period when
    // "valid" is false.
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // 0.00001 of a day is 0.864 seconds.
    QTest::newRow("below a second") << "0.00001" << false << 0.0;
    // Four hundred nines are about 1e400, so the reading must report failure and not hand on an
    // infinity.
    QTest::newRow("beyond a double") << QString(400, u'9') << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("negative") << "-29.5306" << false << 0.0;
}

void TestLineSection::readPeriod()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, period);
    const std::optional<double> read = ParsePeriod(text);
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, period);  // exactly: both ways of reading round to the nearest double
}

// The name is what follows the last separator, be it slash or backslash: "a/b\mars.bmp" and
// "a\b/mars.bmp" both give mars.bmp.
void TestLineSection::pictureFileName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("bare name") << "mars.bmp"
                               << "mars.bmp";
    QTest::newRow("folder part") << "pictures/mars.bmp"
                                 << "mars.bmp";
    QTest::newRow("absolute path") << "/home/user/mars.bmp"
                                   << "mars.bmp";
    QTest::newRow("parent part") << "../mars.bmp"
                                 << "mars.bmp";
    QTest::newRow("backslashes") << "C:\\Pictures\\mars.bmp"
                                 << "mars.bmp";
    QTest::newRow("mixed, backslash last") << "a/b\\mars.bmp"
                                           << "mars.bmp";
    QTest::newRow("mixed, slash last") << "a\\b/mars.bmp"
                                       << "mars.bmp";
    // Dots matter only when they are the whole name. "..mars.bmp" is an ordinary file name, while
    // "." and ".." stand for folders and give an empty text.
    QTest::newRow("dots inside a name") << "..mars.bmp"
                                        << "..mars.bmp";
    QTest::newRow("blanks kept") << " mars .bmp"
                                 << " mars .bmp";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("folder only") << "sub/"
                                 << "";
    QTest::newRow("this folder") << "."
                                 << "";
    QTest::newRow("parent folder") << ".."
                                   << "";
    QTest::newRow("parent folder after a path") << "a/.."
                                                << "";
    QTest::newRow("parent folder after a backslash") << "a\\.."
                                                     << "";
}

void TestLineSection::pictureFileName()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(PictureFileName(typed), name);
}

// A key already in the section is overwritten where it stands; a missing one is added at the
// section's end, in the order of the writer. The kinds of write differ in which keys they touch,
// so the expected text is the whole file.
void TestLineSection::writeSection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<TSectionWrite>("how");
    // In the edited row the old keys stand out of the writer's order, flDopLine_32 first, and a
    // [Line_20] follows. A write that moved keys or ran on into the next section would show.
    QTest::addColumn<QByteArray>("after");
    // The new line comes out with Visible=1 although the record does not set it; the same record
    // gives Visible=0 in the saved and delivered rows.
    QTest::newRow("new line") << QByteArray("[Lines]\r\nCount=0\r\n") << TSectionWrite::NewLine
                              << QByteArray(
                                     "[Lines]\r\nCount=0\r\n\r\n[Line_19]\r\nName=Новый\r\nBitMapName=new.bmp\r\n"
                                     "Period=29.5306\r\nColor=16711935\r\nVisible=1\r\nPol_popr_g=180\r\n"
                                     "Pol_popr_m=0\r\nflDopLine_8=1\r\nflDopLine_16=0\r\nflDopLine_32=1\r\n");
    // An edited line keeps its visibility, style, initial values and the places of its keys.
    QTest::newRow("edited line")
        << QByteArray("[Line_19]\r\nflDopLine_32=0\r\nName=Старый\r\nVisible=0\r\nStyle=2\r\nBitMapName=old.bmp\r\n"
                      "Period=10\r\nColor=1\r\nPol_popr_m=180\r\nPol_popr_g=0\r\nflDopLine_8=0\r\nflDopLine_16=1\r\n"
                      "defName=Старый\r\n[Line_20]\r\nName=Другой\r\n")
        << TSectionWrite::EditedLine
        << QByteArray("[Line_19]\r\nflDopLine_32=1\r\nName=Новый\r\nVisible=0\r\nStyle=2\r\nBitMapName=new.bmp\r\n"
                      "Period=29.5306\r\nColor=16711935\r\nPol_popr_m=0\r\nPol_popr_g=180\r\nflDopLine_8=1\r\n"
                      "flDopLine_16=0\r\ndefName=Старый\r\n[Line_20]\r\nName=Другой\r\n");
    // A save keeps the picture key as the section has it, and writes the style.
    QTest::newRow("saved line") << QByteArray("[Line_19]\r\nBitMapName=old.bmp\r\nStyle=2\r\n") << TSectionWrite::Save
                                << QByteArray("[Line_19]\r\nBitMapName=old.bmp\r\nStyle=0\r\nPeriod=29.5306\r\n"
                                              "Color=16711935\r\nPol_popr_g=180\r\nPol_popr_m=0\r\nVisible=0\r\n"
                                              "flDopLine_8=1\r\nflDopLine_16=0\r\nflDopLine_32=1\r\nName=Новый\r\n");
    // A section another copy erased comes back whole, picture included.
    QTest::newRow("saved line, section gone")
        << QByteArray("[Lines]\r\nCount=0\r\n") << TSectionWrite::Save
        << QByteArray("[Lines]\r\nCount=0\r\n\r\n[Line_19]\r\nPeriod=29.5306\r\nColor=16711935\r\nPol_popr_g=180\r\n"
                      "Pol_popr_m=0\r\nVisible=0\r\nflDopLine_8=1\r\nflDopLine_16=0\r\nflDopLine_32=1\r\n"
                      "Name=Новый\r\nStyle=0\r\nBitMapName=new.bmp\r\n");
    // The delivered file: every key in file order, its visibility as given, then the initial values.
    QTest::newRow("delivered line")
        << QByteArray("[Lines]\r\nCount=0\r\n") << TSectionWrite::Delivered
        << QByteArray("[Lines]\r\nCount=0\r\n\r\n[Line_19]\r\nName=Новый\r\nBitMapName=new.bmp\r\nPeriod=29.5306\r\n"
                      "Color=16711935\r\nVisible=0\r\nStyle=0\r\nPol_popr_m=0\r\nPol_popr_g=180\r\nflDopLine_8=1\r\n"
                      "flDopLine_16=0\r\nflDopLine_32=1\r\ndefName=Новый\r\ndefBitMapName=new.bmp\r\n"
                      "defPeriod=29.5306\r\ndefColor=16711935\r\ndefPol_popr_m=0\r\ndefPol_popr_g=180\r\n"
                      "defflDopLine_8=1\r\ndefflDopLine_16=0\r\ndefflDopLine_32=1\r\n");
}

// Each field of the record lands under its own key, in the writer's order; the two corrections are not swapped.
void TestLineSection::writeSection()
{
    QFETCH(QByteArray, before);
    QFETCH(TSectionWrite, how);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kelvora.ini"));
    {
        // The braces close this file before the IniFile opens the path. QFile buffers its writes,
        // so until then the bytes need not be on disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    IniFile ini(path);
    // Index 0 of the corrections is written as Pol_popr_m and index 1 as Pol_popr_g. They differ,
    // and flDopLine_16 stays off between two that are on, so a swapped key shows. The colour
    // 0xFF00FF is 16711935 in the file's decimal form.
    const TLineDef line{.Period = 29.5306,
        .Pol_popr = {0, 180},
        .Name = QStringLiteral("Новый"),
        .Color = 0xFF00FF,
        .flDopLine_8 = true,
        .flDopLine_32 = true,
        .Picture = QStringLiteral("new.bmp")};
    WriteLineSection(ini, QStringLiteral("Line_19"), line, QStringLiteral("29.5306"), how);
    // The IniFile is still alive here, so WriteLineSection must have put its changes on disk by
    // the time it returned.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file was opened without QIODevice::Text, so the \r\n line ends are compared as well.
    QCOMPARE(QString::fromUtf8(file.readAll()), QString::fromUtf8(after));
}

// Runs the tests under a QCoreApplication, without a GUI. The moc include below is needed because
// the class with Q_OBJECT is defined in a .cpp and not in a header.
QTEST_GUILESS_MAIN(TestLineSection)
#include "tst_linesection.moc"
