/*
 * Tests an INI file class by comparing the exact bytes it leaves on disk, what it reads back, and
 * whether the file was touched at all. Each test gets a fresh temporary folder, usually writes a
 * file there as another program would, and then reads or changes it through an IniFile object. A
 * second object on the same path often serves as the witness for what the file holds. Inode and
 * time stamp together tell a rewritten file from one left alone. The tests of updates rely on a
 * fixed order: changes gather in memory after the update begins and reach the disk when its
 * outermost level ends.
 */
#include "IniFile.h"
#include "KelvoraError.h"

#include "FilePermissionsForRoot.h"
#include "FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <QTest>

#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Tests that care about the difference ask QFile::exists.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes in place, as another program would.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed check here returns from this helper only. The test is marked as failed, but its
    // caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Which version of the file stands on disk: a replacement gets a new inode.
struct FileVersion {
    // Changes when a new file takes the name; stays when the old one is written in place.
    ino_t Inode = 0;
    // Catches a write in place, which leaves the inode alone.
    qint64 MTimeNs = 0;
    // Both fields must match for the file to count as untouched.
    bool operator==(const FileVersion&) const = default;
};

// A path that cannot be examined gives a version of zeros, so two looks at a missing file compare
// equal.
FileVersion VersionOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // The seconds are widened before the multiplication, so the product is formed in 64 bits.
    return {st.st_ino, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// The path appears in the message just as it was given to the IniFile, so tests pass the same
// string here.
QString ExpectedWriteError(const QString& path)
{
    return QString("Невозможно записать в %1").arg(path);
}

// The message of the EWriteError the action throws, or an empty string when it throws none.
QString FailureOf(const std::function<void()>& action)
{
    // Exceptions of other types are let through and cannot be mistaken for a failed write.
    try {
        action();
    } catch (const EWriteError& error) {
        return error.Message;
    }
    return QString();
}

// Text as a Windows editor saves "Unicode": UTF-16 after its byte-order mark.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    // The encoder writes no byte-order mark by default. The mark is added once below, so joining
    // two results would need the second mark cut off.
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    const QByteArray units = encoder.encode(text);
    return QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + units;
}

}  // namespace

// Besides the tests and their _data tables, init and cleanup are slots that QtTest calls around
// every test function, and around every row when there is a table. Each row therefore starts in an
// empty folder.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parseInteger_data();
    void parseInteger();
    void readBool_data();
    void readBool();
    void quotedValues_data();
    void quotedValues();
    void caseInsensitive_data();
    void caseInsensitive();
    void readSectionsInFileOrder();
    void readSectionsHasNoSizeCap();
    void sectionExists();
    void lineEndings_data();
    void lineEndings();
    void valueCutAt1023();
    void write_data();
    void write();
    void writeForms_data();
    void writeForms();
    void writtenValueReadBack_data();
    void writtenValueReadBack();
    void keptLinesOnRewrite();
    void erase_data();
    void erase();
    void eraseMissingWritesNothing();
    void missingFileReadsDefaults();
    void unchangedValueNotRewritten();
    void replacementIsAtomic();
    void externalChangeSeen_data();
    void externalChangeSeen();
    void failedWriteWhenPathIsDirectory();
    void failedWriteWhenFolderMissing();
    void failedWriteOnFullDisk();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void cp1251Read();
    void cp1251UnchangedStaysByteIdentical();
    void cp1251StaysCp1251AfterChange();
    void cp1251UnrepresentableBecomesQuestionMark();
    void cp1251UndefinedByteKept();
    void cp1251NeverReadBackAsOtherText_data();
    void cp1251NeverReadBackAsOtherText();
    void utf8StaysUtf8();
    void utf8BomKept();
    void utf16KeptOnWrite_data();
    void utf16KeptOnWrite();
    void undecodableNeverWritten_data();
    void undecodableNeverWritten();
    void newFileIsUtf8();
    void batchWritesOnce();
    void cancelUpdateDropsChanges();
    void batchLeftByExceptionDropsChanges();
    void batchFailedCommit();
    void batchWritesOnceAtCommit();

private:
    // Names the file without creating it, so a test that writes nothing first works on a missing
    // file. Valid between init and cleanup, while Dir is set.
    QString IniPath() const { return Dir->filePath("kelvora.ini"); }
    // Owns the folder; destroying it deletes the folder with everything in it.
    std::unique_ptr<QTemporaryDir> Dir;
};

void TestIniFile::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    // A failure here keeps the test function from running, so no test has to check Dir.
    QVERIFY(Dir->isValid());
}

void TestIniFile::cleanup()
{
    // Deletes the folder now instead of leaving it until the next init replaces it.
    Dir.reset();
}

// Where ok is false, the 0 in the last column is a filler that is not compared.
void TestIniFile::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << "50" << true << 50;
    QTest::newRow("negative") << "-5" << true << -5;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("leading zeros") << "007" << true << 7;
    // Blanks around a number are skipped, but a blank inside one, as in "1 2" below, makes it
    // invalid.
    QTest::newRow("blanks around") << "  42 " << true << 42;
    QTest::newRow("hex 0x20") << "0x20" << true << 32;
    QTest::newRow("hex 0XFF") << "0XFF" << true << 255;
    QTest::newRow("hex lower digits") << "0xff" << true << 255;
    // Hexadecimal is read as 32 unsigned bits and then taken as a signed int, so all bits set give
    // -1.
    QTest::newRow("hex largest") << "0xFFFFFFFF" << true << -1;
    // Only the top bit is set, which is the smallest int. The same value in decimal needs its
    // minus sign.
    QTest::newRow("hex wraps") << "0x80000000" << true << INT_MIN;
    // The limit is on the value, not on the number of digits: nine digits are accepted here and
    // give 16.
    QTest::newRow("hex leading zeros") << "0x000000010" << true << 16;
    QTest::newRow("int max") << "2147483647" << true << INT_MAX;
    QTest::newRow("int min") << "-2147483648" << true << INT_MIN;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letters") << "12abc" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    // One past the largest int is refused and not wrapped, unlike hexadecimal with its top bit
    // set.
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("underflow") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
    QTest::newRow("hex without digits") << "0x" << false << 0;
    QTest::newRow("hex bad digit") << "0x1G" << false << 0;
    // This is 2^32, the first value that needs a 33rd bit.
    QTest::newRow("hex overflow") << "0x100000000" << false << 0;
    // A sign goes with decimal numbers only.
    QTest::newRow("hex with sign") << "-0x10" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    // Unicode counts U+0663 as the digit 3, but it must not be accepted in a number.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0;
}

// Checks each text twice: through the parser directly, and through a file, where a text that is no
// number must give the default of 50.
void TestIniFile::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);

    // No row expects 12345, so a parser that reported success without setting the value would be
    // noticed.
    int value = 12345;
    QCOMPARE(ParseIniInteger(text, value), ok);
    // On failure nothing is required of the value, and nothing is checked.
    if (ok)
        QCOMPARE(value, expected);

    WriteBytes(IniPath(), "[Lines]\r\nMashtab=" + text.toUtf8() + "\r\n");
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadInteger("Lines", "Mashtab", 50), ok ? expected : 50);
}

void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");

    // In the rows with a number the default is the opposite of the expected result, so falling
    // back to it would fail the test.
    QTest::newRow("one") << QByteArray("[S]\r\nflData=1\r\n") << false << true;
    QTest::newRow("zero") << QByteArray("[S]\r\nflData=0\r\n") << true << false;
    // Any number other than zero is true, negative ones included.
    QTest::newRow("other non-zero") << QByteArray("[S]\r\nflData=-3\r\n") << false << true;
    QTest::newRow("hex zero") << QByteArray("[S]\r\nflData=0x0\r\n") << true << false;
    // A word is no number, so the result follows the default, which is why this text appears with
    // both defaults.
    QTest::newRow("text, default true") << QByteArray("[S]\r\nflData=yes\r\n") << true << true;
    QTest::newRow("text, default false") << QByteArray("[S]\r\nflData=yes\r\n") << false << false;
    QTest::newRow("missing, default true") << QByteArray("[S]\r\n") << true << true;
    QTest::newRow("missing, default false") << QByteArray("[S]\r\n") << false << false;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, def);
    QFETCH(bool, expected);

    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadBool("S", "flData", def), expected);
}

// One pair of equal quotes around the whole value is dropped on reading. In the last two columns,
// 50 and true mostly mean that the rest was no number and the default was used.
void TestIniFile::quotedValues_data()
{
    QTest::addColumn<QByteArray>("value");  // as it stands after "k=" in the file
    QTest::addColumn<QString>("asString");
    QTest::addColumn<int>("asInteger");  // read with the default 50
    QTest::addColumn<bool>("asBool");    // read with the default true

    QTest::newRow("double quotes") << QByteArray("\"Sun\"") << "Sun" << 50 << true;
    QTest::newRow("single quotes") << QByteArray("'Sun'") << "Sun" << 50 << true;
    QTest::newRow("blanks outside the quotes") << QByteArray("  \"Sun\"  ") << "Sun" << 50 << true;
    // Blanks are trimmed before the quotes are dropped, not after, so quotes are the way to keep
    // them.
    QTest::newRow("blanks inside the quotes kept") << QByteArray("\" Sun \"") << " Sun " << 50 << true;
    // The quotes go before the number is parsed, so this reads as 40 and not as the default.
    QTest::newRow("quoted number") << QByteArray("\"40\"") << "40" << 40 << true;
    QTest::newRow("quoted hexadecimal") << QByteArray("'0x20'") << "0x20" << 32 << true;
    // Gives false against a default of true, which shows that the quoted zero is really read.
    QTest::newRow("quoted zero") << QByteArray("\"0\"") << "0" << 0 << false;
    QTest::newRow("empty quotes") << QByteArray("\"\"") << "" << 50 << true;
    // The outer pair goes and "40" remains with its inner quotes, which is no number, so the
    // integer is the default.
    QTest::newRow("only one pair dropped") << QByteArray("\"\"40\"\"") << "\"40\"" << 50 << true;
    // One character cannot be both the opening and the closing quote.
    QTest::newRow("lone quote") << QByteArray("\"") << "\"" << 50 << true;
    QTest::newRow("opening quote only") << QByteArray("\"abc") << "\"abc" << 50 << true;
    QTest::newRow("closing quote only") << QByteArray("40'") << "40'" << 50 << true;
    // The two ends differ, so nothing is dropped, and the number inside is not seen either.
    QTest::newRow("mismatched quotes") << QByteArray("\"40'") << "\"40'" << 50 << true;
    QTest::newRow("quotes inside") << QByteArray("a\"b\"c") << "a\"b\"c" << 50 << true;
}

// Reads the same line as string, integer and boolean, because all three have to treat quotes
// alike.
void TestIniFile::quotedValues()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, asString);
    QFETCH(int, asInteger);
    QFETCH(bool, asBool);

    WriteBytes(IniPath(), "[Lines]\r\nk=" + value + "\r\n");
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadString("Lines", "k", "default"), asString);
    QCOMPARE(ini.ReadInteger("Lines", "k", 50), asInteger);
    QCOMPARE(ini.ReadBool("Lines", "k", true), asBool);
}

void TestIniFile::caseInsensitive_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The same key is spelled in two ways, and each spelling has to find the other.
    QTest::newRow("delivered FormatData read as formatData") << QByteArray("[Lines]\r\nFormatData=12\r\n") << "Lines"
                                                             << "formatData"
                                                             << "12";
    QTest::newRow("saved formatData read as FormatData") << QByteArray("[Lines]\r\nformatData=4\r\n") << "Lines"
                                                         << "FormatData"
                                                         << "4";
    QTest::newRow("section in capitals") << QByteArray("[LINES]\r\nMashtab=30\r\n") << "Lines"
                                         << "Mashtab"
                                         << "30";
    QTest::newRow("BitMapName read as BitmapName") << QByteArray("[line_7]\r\nBitMapName=mars.bmp\r\n") << "Line_7"
                                                   << "BitmapName"
                                                   << "mars.bmp";
    // Letters beyond ASCII must match without regard to case too, in both section and key names.
    QTest::newRow("Cyrillic names") << QByteArray("[Линии]\r\nИмя=x\r\n") << "ЛИНИИ"
                                    << "имЯ"
                                    << "x";
    // Sections of the same name are not merged with the later one taking over: the value comes
    // from the first.
    QTest::newRow("first section of a name wins") << QByteArray("[A]\r\nk=first\r\n[a]\r\nk=second\r\n") << "A"
                                                  << "k"
                                                  << "first";
    QTest::newRow("first key of a name wins") << QByteArray("[A]\r\nk=first\r\nK=second\r\n") << "a"
                                              << "K"
                                              << "first";
    // Blanks are trimmed inside the brackets, around the key and around the value, but the one
    // within "v w" stays.
    QTest::newRow("blanks around key, value and header") << QByteArray("  [ A ]\r\n  k  =  v w  \r\n") << "A"
                                                         << "k"
                                                         << "v w";
    // Asks for the key by the exact text in front of "=", semicolon included. A comment line must
    // not match even then.
    QTest::newRow("comment is no key") << QByteArray("[A]\r\n;k=comment\r\n") << "A"
                                       << ";k"
                                       << "default";
    QTest::newRow("key before the first header belongs to no section") << QByteArray("k=early\r\n[A]\r\n") << "A"
                                                                       << "k"
                                                                       << "default";
}

void TestIniFile::caseInsensitive()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadString(section, key, "default"), expected);
}

// The list gives the headers as they stand: a repeated name appears twice, spellings are kept, and
// "[]" gives an empty name.
void TestIniFile::readSectionsInFileOrder()
{
    WriteBytes(IniPath(),
        "; comment\r\n[Lines]\r\nMashtab=50\r\n[Line_7]\r\n[line_07]\r\n[Notes]\r\n"
        "[Line_x]\r\n[Line_7]\r\n[]\r\n");
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadSections(), QStringList({"Lines", "Line_7", "line_07", "Notes", "Line_x", "Line_7", ""}));
}

void TestIniFile::readSectionsHasNoSizeCap()
{
    QByteArray file;
    QStringList expected;
    // The names have at least 43 characters, so 2000 of them come to more than 86000. A reader
    // with a fixed buffer of 8192 would cut the list short.
    for (int i = 1; i <= 2000; ++i) {
        const QString name = QString("Line_%1_named_long_enough_to_pass_8192_bytes").arg(i);
        expected << name;
        file += "[" + name.toUtf8() + "]\r\nColor=1\r\n";
    }
    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadSections(), expected);
}

void TestIniFile::sectionExists()
{
    // "Lines" has a header and no keys. The header alone makes a section exist.
    WriteBytes(IniPath(), "[Lines]\r\n[Line_3]\r\nName=x\r\n");
    IniFile ini(IniPath());
    QVERIFY(ini.SectionExists("lines"));
    QVERIFY(ini.SectionExists("LINE_3"));
    QVERIFY(!ini.SectionExists("Line_4"));
}

// Every row holds the same two sections and keys, so they share the expectations for reading and
// for the rewritten file.
void TestIniFile::lineEndings_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("LF") << QByteArray("[A]\na=1\n[B]\nb=2\n");
    QTest::newRow("CR LF") << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n");
    QTest::newRow("CR") << QByteArray("[A]\ra=1\r[B]\rb=2\r");
    // Uses all three kinds of line end in one file and leaves the last line without any.
    QTest::newRow("mixed") << QByteArray("[A]\ra=1\n[B]\r\nb=2");
    QTest::newRow("no final line end") << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2");
}

void TestIniFile::lineEndings()
{
    QFETCH(QByteArray, file);

    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadSections(), QStringList({"A", "B"}));
    QCOMPARE(ini.ReadInteger("A", "a", 0), 1);
    QCOMPARE(ini.ReadInteger("B", "b", 0), 2);

    ini.WriteInteger("B", "c", 3);
    // A write puts CR LF after every line, whatever the file used before, and also ends a last
    // line that was left open.
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\nc=3\r\n"));
}

void TestIniFile::valueCutAt1023()
{
    const QString longValue(2000, u'x');
    // Three values around the limit of 1023 UTF-16 units: one far past it, one exactly on it, and
    // one of 1022 letters followed by an emoji. The emoji takes two units, so the limit would fall
    // between its halves.
    WriteBytes(IniPath(),
        "[A]\r\nlong=" + longValue.toUtf8() + "\r\nexact=" + QByteArray(1023, 'y') + "\r\npair=" + QByteArray(1022, 'a')
            + "\xF0\x9F\x98\x80\r\n");
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadString("A", "long", ""), QString(1023, u'x'));
    QCOMPARE(ini.ReadString("A", "exact", ""), QString(1023, u'y'));
    QCOMPARE(ini.ReadString("A", "pair", ""), QString(1022, u'a'));  // no half of a surrogate pair
    // A default returned for a missing key is cut to the same length as a value from the file.
    QCOMPARE(ini.ReadString("A", "missing", longValue).size(), IniFile::MaxValueLength);

    ini.WriteString("A", "written", longValue);
    // The limit applies to reading. All 2000 characters are written to the file, and the next read
    // returns 1023 of them.
    QVERIFY(ReadBytes(IniPath()).contains("written=" + longValue.toUtf8() + "\r\n"));
    QCOMPARE(ini.ReadString("A", "written", ""), QString(1023, u'x'));
}

// Each row is one WriteString with the complete file before and after it. Together they settle
// where a new key or section goes and which spelling and blank lines survive.
void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("existing key keeps its place") << QByteArray("[A]\r\na=1\r\nb=2\r\n") << "A"
                                                  << "a"
                                                  << "9" << QByteArray("[A]\r\na=9\r\nb=2\r\n");
    // The line is replaced as a whole, so the caller's spelling of the key takes the place of the
    // old one.
    QTest::newRow("key written as the caller spells it") << QByteArray("[Lines]\r\nFormatData=3\r\n") << "Lines"
                                                         << "formatData"
                                                         << "5" << QByteArray("[Lines]\r\nformatData=5\r\n");
    // A section header is matched without regard to case but is not rewritten.
    QTest::newRow("section header kept as it stands") << QByteArray("[LINES]\r\nx=1\r\n") << "lines"
                                                      << "y"
                                                      << "2" << QByteArray("[LINES]\r\nx=1\r\ny=2\r\n");
    // The key goes directly below a=1, so the two blank lines still separate A from B.
    QTest::newRow("new key after the last key, before trailing blanks")
        << QByteArray("[A]\r\na=1\r\n\r\n\r\n[B]\r\nb=2\r\n") << "A"
        << "c"
        << "3" << QByteArray("[A]\r\na=1\r\nc=3\r\n\r\n\r\n[B]\r\nb=2\r\n");
    // A comment above the next header stays next to that header; the new key goes in front of it.
    QTest::newRow("new key after the last key, before a trailing comment")
        << QByteArray("[A]\r\na=1\r\n; about B\r\n[B]\r\n") << "A"
        << "c"
        << "3" << QByteArray("[A]\r\na=1\r\nc=3\r\n; about B\r\n[B]\r\n");
    // With no key to follow, the new line goes below the section's comment and above its blank
    // line.
    QTest::newRow("new key in a section without keys, after its comment")
        << QByteArray("[A]\r\n; notes\r\n\r\n[B]\r\n") << "A"
        << "c"
        << "3" << QByteArray("[A]\r\n; notes\r\nc=3\r\n\r\n[B]\r\n");
    QTest::newRow("new key in an empty last section") << QByteArray("[A]\r\n") << "A"
                                                      << "c"
                                                      << "3" << QByteArray("[A]\r\nc=3\r\n");
    // Only the first of the two sections changes, which is also the one reads look at.
    QTest::newRow("new key in the first of two sections of a name")
        << QByteArray("[A]\r\na=1\r\n[a]\r\na=2\r\n") << "a"
        << "a"
        << "3" << QByteArray("[A]\r\na=3\r\n[a]\r\na=2\r\n");
    // The blank line at the end already separates the sections, so no second one is added.
    QTest::newRow("new section after a blank line") << QByteArray("[A]\r\na=1\r\n\r\n") << "Line_19"
                                                    << "Name"
                                                    << "x" << QByteArray("[A]\r\na=1\r\n\r\n[Line_19]\r\nName=x\r\n");
    // The open last line is ended first, then a blank line is added, then the new header.
    QTest::newRow("new section gets a blank line before it")
        << QByteArray("[A]\r\na=1") << "Line_19"
        << "Name"
        << "x" << QByteArray("[A]\r\na=1\r\n\r\n[Line_19]\r\nName=x\r\n");
    QTest::newRow("new section after an empty section") << QByteArray("[A]\r\n") << "B"
                                                        << "b"
                                                        << "2" << QByteArray("[A]\r\n\r\n[B]\r\nb=2\r\n");
    QTest::newRow("new section after a preamble") << QByteArray("; only a comment\r\n") << "N"
                                                  << "c"
                                                  << "3" << QByteArray("; only a comment\r\n\r\n[N]\r\nc=3\r\n");
    // There is nothing to separate from, so the file starts with the header and not with a blank
    // line.
    QTest::newRow("new section in an empty file") << QByteArray("") << "N"
                                                  << "c"
                                                  << "3" << QByteArray("[N]\r\nc=3\r\n");
    // The line above the first header belongs to no section. It is left alone and a second a= is
    // added under A.
    QTest::newRow("key before the first header is not the section's") << QByteArray("a=1\r\n[A]\r\n") << "A"
                                                                      << "a"
                                                                      << "2" << QByteArray("a=1\r\n[A]\r\na=2\r\n");
    // CR and LF are replaced one by one, so CR LF becomes two blanks. Left in, they would split
    // the value into lines of their own.
    QTest::newRow("line ends in a value become blanks") << QByteArray("[A]\r\n") << "A"
                                                        << "a"
                                                        << "x\r\ny\nz\r" << QByteArray("[A]\r\na=x  y z \r\n");
    // Leading blanks are written as given; it is reading that trims them.
    QTest::newRow("period written right-aligned") << QByteArray("[A]\r\n") << "A"
                                                  << "Period"
                                                  << "   45.0000" << QByteArray("[A]\r\nPeriod=   45.0000\r\n");
    QTest::newRow("LF file rewritten with CR LF") << QByteArray("[A]\nx=1\n") << "A"
                                                  << "a"
                                                  << "2" << QByteArray("[A]\r\nx=1\r\na=2\r\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);

    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    ini.WriteString(section, key, value);
    QCOMPARE(ReadBytes(IniPath()), expected);
    // Reading back gives the value with its line ends turned into blanks and its outer blanks
    // trimmed: "   45.0000" returns as "45.0000".
    QCOMPARE(ini.ReadString(section, key, "default"), QString(value).replace('\r', ' ').replace('\n', ' ').trimmed());
}

void TestIniFile::writeForms_data()
{
    QTest::addColumn<int>("kind");  // 0 integer, 1 boolean
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("positive") << 0 << 50 << QByteArray("k=50");
    QTest::newRow("negative") << 0 << -5 << QByteArray("k=-5");
    QTest::newRow("zero") << 0 << 0 << QByteArray("k=0");
    QTest::newRow("int min") << 0 << INT_MIN << QByteArray("k=-2147483648");
    QTest::newRow("true") << 1 << 1 << QByteArray("k=1");
    QTest::newRow("false") << 1 << 0 << QByteArray("k=0");
}

// Starts without a file, so the first write has to create the file and the section as well.
void TestIniFile::writeForms()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);

    IniFile ini(IniPath());
    // The columns hold an int for both kinds; the boolean rows use 1 and 0.
    if (kind == 0)
        ini.WriteInteger("S", "k", value);
    else
        ini.WriteBool("S", "k", value != 0);
    QCOMPARE(ReadBytes(IniPath()), "[S]\r\n" + expected + "\r\n");
    // No row writes 77, so a key that was not found would show. Booleans are read as integers
    // here, since they are stored as 1 and 0.
    QCOMPARE(ini.ReadInteger("S", "k", 77), value);
}

// Each row is looked up twice: while the change is pending in memory, and by another object from
// the file. The two answers agree except in the last row.
void TestIniFile::writtenValueReadBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("inBatch");   // read before the file is read again
    QTest::addColumn<QString>("fromDisk");  // read by another copy from the file
    const auto row = [](const char* name, const char* key, const char* value, const char* readKey, const char* inBatch,
                         const char* fromDisk) {
        QTest::newRow(name) << QString::fromUtf8(key) << QString::fromUtf8(value) << QString::fromUtf8(readKey)
                            << QString::fromUtf8(inBatch) << QString::fromUtf8(fromDisk);
    };
    row("plain", "Name", "Марс", "name", "Марс", "Марс");
    row("blanks around the value", "Name", "  a b  ", "Name", "a b", "a b");
    // Blanks around a key do not count, so the plain name finds it in memory as well as after a
    // new parse.
    row("blanks around the key", "  Name ", "x", "Name", "x", "x");
    // The quotes are written to the file and dropped on each read, also when the value has not
    // left memory yet.
    row("quoted", "Name", "\" q \"", "Name", " q ", " q ");
    row("empty value", "Name", "", "Name", "", "");
    // The file reads the key up to its first "=", but the program's own copy keeps the key it was given.
    row("= in the key", "a=b", "v", "a=b", "v", "none");
}

void TestIniFile::writtenValueReadBack()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, readKey);
    QFETCH(QString, inBatch);
    QFETCH(QString, fromDisk);
    IniFile ini(IniPath());
    // Until Commit the writes stay in memory, so the first read below cannot come from the file.
    IniFile::Batch batch(ini);
    // This key and Color are written before and after the tested one, to show that an odd key or
    // value does not disturb its neighbours.
    ini.WriteString("Line_1", "Period", "10");
    ini.WriteString("Line_1", key, value);
    ini.WriteString("Line_1", "Color", "255");
    QCOMPARE(ini.ReadString("Line_1", readKey, "none"), inBatch);
    batch.Commit();
    QCOMPARE(ini.ReadString("Line_1", "Period", "none"), QString("10"));
    QCOMPARE(ini.ReadString("Line_1", "Color", "none"), QString("255"));
    // A separate object has no memory of the writes, so its answer comes from the file alone.
    const IniFile other(IniPath());
    QCOMPARE(other.ReadString("Line_1", readKey, "none"), fromDisk);
}

void TestIniFile::keptLinesOnRewrite()
{
    const QByteArray before = "; delivered with Kelvora\r\n"
                              "\r\n"
                              "[Lines]\r\n"
                              "Mashtab=50\r\n"
                              "; the scale\r\n"
                              "an unknown line\r\n"
                              "  FontName = Times New Roman \r\n"
                              "\r\n"
                              "[Line_1]\r\n"
                              "Name=Sun\r\n";
    WriteBytes(IniPath(), before);
    IniFile ini(IniPath());
    // Reading trims the blanks around key and value, yet the line itself must keep them through
    // the rewrite below.
    QCOMPARE(ini.ReadString("Lines", "FontName", ""), QString("Times New Roman"));

    ini.WriteInteger("Lines", "Mashtab", 40);
    // A new key goes after FontName, the last key of the section, and so above the blank line. The
    // line without "=" and the comment do not count as keys and stay in place.
    ini.WriteBool("Lines", "flData", true);
    QCOMPARE(ReadBytes(IniPath()),
        QByteArray("; delivered with Kelvora\r\n"
                   "\r\n"
                   "[Lines]\r\n"
                   "Mashtab=40\r\n"
                   "; the scale\r\n"
                   "an unknown line\r\n"
                   "  FontName = Times New Roman \r\n"
                   "flData=1\r\n"
                   "\r\n"
                   "[Line_1]\r\n"
                   "Name=Sun\r\n"));
}

void TestIniFile::erase_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QByteArray>("expected");

    // A section reaches from its header to the next one, so B's comment and the blank line after
    // it go as well. The blank line above B belongs to A and stays.
    QTest::newRow("middle section with its lines")
        << QByteArray("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n; b's comment\r\n\r\n[C]\r\nc=3\r\n") << "b"
        << QByteArray("[A]\r\na=1\r\n\r\n[C]\r\nc=3\r\n");
    QTest::newRow("last section") << QByteArray("; top\r\n[A]\r\na=1\r\n[B]\r\nb=2") << "B"
                                  << QByteArray("; top\r\n[A]\r\na=1\r\n");
    // The second section has the same name in another case. It must survive and is then the first
    // one found.
    QTest::newRow("only the first of two")
        << QByteArray("[X]\r\nk=1\r\n[x]\r\nk=2\r\n") << "X" << QByteArray("[x]\r\nk=2\r\n");
    QTest::newRow("the only section") << QByteArray("[X]\r\nk=1\r\n") << "X" << QByteArray("");
}

void TestIniFile::erase()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QByteArray, expected);

    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    ini.EraseSection(section);
    QCOMPARE(ReadBytes(IniPath()), expected);

    // A new object parses the file from scratch. What the first object still holds in memory must
    // agree with it.
    IniFile fresh(IniPath());
    QCOMPARE(ini.ReadSections(), fresh.ReadSections());
    // In the row with two sections named X this now reads 2 from the one that is left; in the
    // other rows both objects return "none".
    QCOMPARE(ini.ReadString("x", "k", "none"), fresh.ReadString("x", "k", "none"));
}

void TestIniFile::eraseMissingWritesNothing()
{
    IniFile missing(IniPath());
    missing.EraseSection("Line_1");
    // Erasing from a missing file has nothing to do, so it must not create an empty file.
    QVERIFY(!QFile::exists(IniPath()));

    // The bare LF line ends make a rewrite visible, since every rewrite turns them into CR LF.
    WriteBytes(IniPath(), "[Line_1]\nName=x\n");
    const FileVersion before = VersionOf(IniPath());
    IniFile ini(IniPath());
    ini.EraseSection("Line_2");
    QCOMPARE(VersionOf(IniPath()), before);
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Line_1]\nName=x\n"));
}

void TestIniFile::missingFileReadsDefaults()
{
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadString("Lines", "FontName", "Times New Roman"), QString("Times New Roman"));
    QCOMPARE(ini.ReadInteger("Lines", "Mashtab", 50), 50);
    QCOMPARE(ini.ReadBool("Lines", "CurrentDatePos", true), true);
    QVERIFY(ini.ReadSections().isEmpty());
    QVERIFY(!ini.SectionExists("Lines"));
    // Reading alone must leave no file behind.
    QVERIFY(!QFile::exists(IniPath()));

    // The same object goes on after its file comes into being: it creates the file, then reads the
    // new value and not the default.
    ini.WriteInteger("Lines", "Mashtab", 40);
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Lines]\r\nMashtab=40\r\n"));
    QCOMPARE(ini.ReadInteger("Lines", "Mashtab", 50), 40);
}

// Every step here leaves the stored values as they are, so the file has to keep its inode, its
// time stamp and its bytes.
void TestIniFile::unchangedValueNotRewritten()
{
    // "Spaced = y" has blanks around the "=" that a rewritten line would lose. Writing the same
    // value must therefore compare values, not lines.
    const QByteArray file = "[A]\r\nName=x\r\nSpaced = y\r\nPeriod=   45.0000\r\nflData=1\r\n";
    WriteBytes(IniPath(), file);
    const FileVersion before = VersionOf(IniPath());
    IniFile ini(IniPath());
    ini.WriteString("A", "Spaced", "y");
    ini.WriteString("A", "Period", "   45.0000");
    ini.WriteBool("A", "flData", true);
    ini.EraseSection("B");
    ini.BeginUpdate();
    // Within an update the two writes cancel each other out. At its end the result equals the
    // file, and nothing is written.
    ini.WriteString("A", "Name", "changed");
    ini.WriteString("A", "Name", "x");  // back to the bytes on disk
    ini.EndUpdate();
    QCOMPARE(VersionOf(IniPath()), before);
    QCOMPARE(ReadBytes(IniPath()), file);
}

void TestIniFile::replacementIsAtomic()
{
    WriteBytes(IniPath(), "[A]\r\na=1\r\n");
    // Owner may read and write, group may only read. A replacement is a new file and gets these
    // rights only if they are carried over.
    QVERIFY(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const FileVersion before = VersionOf(IniPath());
    IniFile ini(IniPath());
    ini.WriteInteger("A", "a", 2);
    QVERIFY(VersionOf(IniPath()).Inode != before.Inode);  // a new file took the old one's name
    // The new content is first written under another name; that name must be gone afterwards,
    // hidden files included.
    QCOMPARE(QDir(Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kelvora.ini"}));
    // Qt also reports what the current user may do, in separate flags. The mask leaves only owner,
    // group and others to compare.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(IniPath()) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// An object that has already read the file must notice a later change by someone else. The rows
// make this harder step by step, from another size down to the same size and the same time.
void TestIniFile::externalChangeSeen_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");

    QTest::newRow("same size, in place") << "same size" << 2;
    QTest::newRow("other size, in place") << "other size" << 12345;
    QTest::newRow("same size, right after our own write") << "after own write" << 6;
    QTest::newRow("same size and time stamp") << "same stamp" << 7;
    QTest::newRow("replaced by rename") << "rename" << 3;
    // Without a file the read returns the default, -1.
    QTest::newRow("deleted") << "delete" << -1;
}

void TestIniFile::externalChangeSeen()
{
    QFETCH(QString, how);
    QFETCH(int, expected);

    WriteBytes(IniPath(), "[A]\r\nk=1\r\n");
    IniFile ini(IniPath());
    // This read makes the object take in the old content; without it there would be nothing
    // outdated to notice.
    QCOMPARE(ini.ReadInteger("A", "k", -1), 1);

    if (how == "same size") {
        WriteBytes(IniPath(), "[A]\r\nk=2\r\n");
    } else if (how == "other size") {
        WriteBytes(IniPath(), "[A]\r\nk=12345\r\n");
    } else if (how == "after own write") {
        // The object has just written the file itself and knows its content. The change that
        // follows has the same length and comes at once after it.
        ini.WriteInteger("A", "k", 5);
        QCOMPARE(ini.ReadInteger("A", "k", -1), 5);
        WriteBytes(IniPath(), "[A]\r\nk=6\r\n");
    } else if (how == "same stamp") {
        // A file system with a coarse clock gives two quick writes the same time: only the content differs.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(IniPath()).constData(), &st), 0);
        WriteBytes(IniPath(), "[A]\r\nk=7\r\n");
        // UTIME_OMIT leaves the access time alone; the modification time is set back to the one
        // from before the write. Inode, size and time stamp now match the old file.
        const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(IniPath()).constData(), times, 0), 0);
    } else if (how == "rename") {
        // The other file lies in the same folder, so the rename replaces the old file in one step.
        // Size is the same, the inode is not.
        const QString other = Dir->filePath("other.ini");
        WriteBytes(other, "[A]\r\nk=3\r\n");
        QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(IniPath()).constData()), 0);
    } else {
        QVERIFY(QFile::remove(IniPath()));
    }
    QCOMPARE(ini.ReadInteger("A", "k", -1), expected);
    QCOMPARE(ini.ReadSections().isEmpty(), how == "delete");
}

void TestIniFile::failedWriteWhenPathIsDirectory()
{
    const QString path = Dir->filePath("kelvora.ini");
    QVERIFY(QDir().mkdir(path));
    IniFile ini(path);
    // A folder in the file's place reads as an empty file without an error. The error comes with
    // the first write.
    QVERIFY(ini.ReadSections().isEmpty());
    QCOMPARE(FailureOf([&] { ini.WriteString("A", "k", "v"); }), ExpectedWriteError(path));
    QVERIFY(QFileInfo(path).isDir());
    // The value that could not be written is dropped from memory too, so reads go on showing what
    // the disk holds.
    QCOMPARE(ini.ReadString("A", "k", "default"), QString("default"));
}

void TestIniFile::failedWriteWhenFolderMissing()
{
    const QString path = Dir->filePath("missing/kelvora.ini");
    IniFile ini(path);
    QCOMPARE(FailureOf([&] { ini.WriteInteger("Lines", "Mashtab", 40); }), ExpectedWriteError(path));
    // A write does not create the missing folder on its way.
    QVERIFY(!QFileInfo::exists(Dir->filePath("missing")));
    QCOMPARE(ini.ReadInteger("Lines", "Mashtab", 50), 50);
}

// Stands in for a full disk by limiting how large a file may grow. The old file has to survive
// whole, and the object must be usable once there is room.
void TestIniFile::failedWriteOnFullDisk()
{
    const QByteArray old = "[A]\r\nk=1\r\n";
    WriteBytes(IniPath(), old);
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadInteger("A", "k", 0), 1);

    QString failure;
    {
        // Covers only the failing write. It is gone before the checks and before the second write,
        // which needs 10 bytes.
        const FileSizeLimit limit(4);
        failure = FailureOf([&] { ini.WriteString("A", "Name", QString(100, u'n')); });
    }
    QCOMPARE(failure, ExpectedWriteError(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), old);
    // The partly written replacement must not stay behind.
    QCOMPARE(QDir(Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kelvora.ini"}));
    QCOMPARE(ini.ReadString("A", "Name", "default"), QString("default"));  // the failed change is gone
    QCOMPARE(ini.ReadInteger("A", "k", 0), 1);

    ini.WriteInteger("A", "k", 2);  // and the next write works again
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\nk=2\r\n"));
}

// The folder allows no new files in either row. A file that may be written is then changed in
// place; one that may not is left as it was and the write fails.
void TestIniFile::readOnlyFolder_data()
{
    QTest::addColumn<bool>("fileWritable");
    QTest::newRow("writable file written in place") << true;
    QTest::newRow("read-only file kept") << false;
}

void TestIniFile::readOnlyFolder()
{
    QFETCH(bool, fileWritable);
    const QString folder = Dir->filePath("ro");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/kelvora.ini";
    // The old content is much longer than the new one, so writing over it without cutting the file
    // would leave a tail behind.
    const QByteArray old = "[A]\r\nk=1\r\n\r\n[B]\r\nName=a line longer than the whole new file\r\n";
    WriteBytes(path, old);
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (!fileWritable)
        QVERIFY(QFile::setPermissions(path, readable));
    // Without the write permission nobody bound by it can create a replacement file here or rename
    // one into place.
    QVERIFY(QFile::setPermissions(folder, readable | searchable));
    // Gives the folder its write permission back however the test ends, by a failed check or a
    // skip too. Otherwise the temporary folder could not be emptied.
    const auto restore =
        qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    // Declared after the guard, so it is destroyed first and the folder's permissions are restored
    // after that.
    const FilePermissionsForRoot obeyPermissions;
    QFile probe(folder + "/probe");
    // Permission bits do not stop a privileged process. If a file can be created here, the case
    // under test does not exist and the row is skipped.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("this process may create files in a read-only folder and cannot give that power up");
    }
    const FileVersion before = VersionOf(path);

    IniFile ini(path);
    QCOMPARE(ini.ReadInteger("A", "k", 0), 1);
    // Both changes go out in one write. An error from Commit leaves the lambda as an exception,
    // the batch is destroyed on the way, and the message is returned.
    const QString failure = FailureOf([&] {
        IniFile::Batch batch(ini);
        ini.WriteInteger("A", "k", 2);
        ini.EraseSection("B");
        batch.Commit();
    });
    // Holds for both rows: no attempt at a replacement file may leave anything in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"kelvora.ini"}));
    if (!fileWritable) {
        QCOMPARE(failure, ExpectedWriteError(path));
        QCOMPARE(ReadBytes(path), old);
        // The pending 2 was dropped, so the object agrees with the file again.
        QCOMPARE(ini.ReadInteger("A", "k", 0), 1);
        return;
    }
    QCOMPARE(failure, QString());
    QCOMPARE(ReadBytes(path), QByteArray("[A]\r\nk=2\r\n\r\n"));  // the longer old content is cut off
    // The same inode shows that the old file was written in place and not replaced.
    QCOMPARE(VersionOf(path).Inode, before.Inode);
    // A new object reads the file itself, independent of what the first one remembers.
    QCOMPARE(IniFile(path).ReadInteger("A", "k", 0), 2);
    ini.WriteInteger("A", "k", 3);  // what it wrote in place is what it knows the file to hold
    QCOMPARE(ReadBytes(path), QByteArray("[A]\r\nk=3\r\n\r\n"));
}

// "Марс" and "Юпитер" in Windows-1251.
static const QByteArray MarsCp1251 = "\xCC\xE0\xF0\xF1";
static const QByteArray JupiterCp1251 = "\xDE\xEF\xE8\xF2\xE5\xF0";

void TestIniFile::cp1251Read()
{
    // CC followed by E0 is not valid UTF-8, so the whole file is read as Windows-1251, section
    // names included.
    WriteBytes(IniPath(), "[Line_4]\r\nName=" + MarsCp1251 + "\r\n[" + MarsCp1251 + "]\r\nk=1\r\n");
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadString("Line_4", "Name", ""), QString("Марс"));
    // Names are compared after decoding, so capitals match Cyrillic letters from a single-byte
    // file too.
    QCOMPARE(ini.ReadInteger("МАРС", "k", 0), 1);
    QCOMPARE(ini.ReadSections(), QStringList({"Line_4", "Марс"}));
}

void TestIniFile::cp1251UnchangedStaysByteIdentical()
{
    // Holds Cyrillic bytes in a comment and bare LF line ends, so a change of encoding or of line
    // ends would both show.
    const QByteArray file = "; \xEF\xEB\xE0\xED\xE5\xF2\xFB\n[Line_4]\nName=" + MarsCp1251 + "\n";
    WriteBytes(IniPath(), file);
    const FileVersion before = VersionOf(IniPath());
    IniFile ini(IniPath());
    // The decoded name equals the one in the file, so there is nothing to write.
    ini.WriteString("Line_4", "Name", "Марс");
    ini.EraseSection("Line_5");
    QCOMPARE(VersionOf(IniPath()), before);
    QCOMPARE(ReadBytes(IniPath()), file);
}

void TestIniFile::cp1251StaysCp1251AfterChange()
{
    WriteBytes(IniPath(), "[Line_4]\r\nName=" + MarsCp1251 + "\r\nColor=255\r\n");
    IniFile ini(IniPath());
    ini.WriteString("Line_5", "Name", "Юпитер");
    // The new name is written with one byte to a letter like the old one. Mixing in UTF-8 would
    // leave a file that no single encoding reads correctly.
    QCOMPARE(ReadBytes(IniPath()),
        "[Line_4]\r\nName=" + MarsCp1251 + "\r\nColor=255\r\n\r\n[Line_5]\r\nName=" + JupiterCp1251 + "\r\n");
    QCOMPARE(IniFile(IniPath()).ReadString("Line_5", "Name", ""), QString("Юпитер"));
}

void TestIniFile::cp1251UnrepresentableBecomesQuestionMark()
{
    WriteBytes(IniPath(), "[A]\r\nName=" + MarsCp1251 + "\r\n");
    IniFile ini(IniPath());
    ini.WriteString("A", "Name", "日本 € Ё 😀");
    // The euro sign and Ё have the codes 88 and A8 in Windows-1251. The two Japanese characters
    // become a question mark each, and so does the emoji, although it takes two UTF-16 units.
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\nName=?? \x88 \xA8 ?\r\n"));
}

void TestIniFile::cp1251UndefinedByteKept()
{
    // Windows-1251 gives the byte 98 no character. It must still come out of the rewrite as it
    // went in and not as a question mark.
    WriteBytes(IniPath(), "; \x98\r\n[A]\r\nName=" + MarsCp1251 + "\r\n");
    IniFile ini(IniPath());
    ini.WriteInteger("A", "k", 1);
    QCOMPARE(ReadBytes(IniPath()), "; \x98\r\n[A]\r\nName=" + MarsCp1251 + "\r\nk=1\r\n");
}

void TestIniFile::cp1251NeverReadBackAsOtherText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // "ЖЁ" in Windows-1251 is C6 A8, a valid UTF-8 sequence once the name that kept the file from UTF-8 goes.
    QTest::newRow("letters forming UTF-8") << "[A]\r\nName=" + MarsCp1251 + "\r\ndefName=\xC6\xA8\r\n"
                                           << "A"
                                           << "defName"
                                           << "ЖЁ";
    // The bytes of a byte-order mark read as "п»ї" in Windows-1251: that line is no section header.
    QTest::newRow("BOM bytes as letters") << "\xEF\xBB\xBF[B]\r\nk=1\r\n[A]\r\nName=" + MarsCp1251 + "\r\n"
                                          << "B"
                                          << "k"
                                          << "-";
}

// The encoding is worked out from the bytes each time, so a change in one place can alter how the
// rest is read. Sections and values from before the write are therefore compared with what a new
// object finds.
void TestIniFile::cp1251NeverReadBackAsOtherText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    WriteBytes(IniPath(), bytes);
    IniFile ini(IniPath());
    const QStringList sections = ini.ReadSections();
    QCOMPARE(ini.ReadString(section, key, "-"), value);
    // Replaces the name whose bytes ruled out UTF-8. Left as they are, C6 A8 would now decode as
    // the single letter U+01A8.
    ini.WriteString("A", "Name", "Mars");
    // Has only the bytes on disk to go by, as the program would on its next start.
    const IniFile again(IniPath());
    QCOMPARE(again.ReadSections(), sections);
    QCOMPARE(again.ReadString(section, key, "-"), value);
    QCOMPARE(again.ReadString("A", "Name", ""), QString("Mars"));
}

void TestIniFile::utf8StaysUtf8()
{
    WriteBytes(IniPath(), QString("[Line_4]\r\nName=Марс\r\n").toUtf8());
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadString("Line_4", "Name", ""), QString("Марс"));
    ini.WriteString("Line_4", "Name", "Юпитер");
    // The new name has to be in UTF-8 as well; the file has no mark, and none is added.
    QCOMPARE(ReadBytes(IniPath()), QString("[Line_4]\r\nName=Юпитер\r\n").toUtf8());
}

void TestIniFile::utf8BomKept()
{
    WriteBytes(IniPath(), "\xEF\xBB\xBF" + QString("[A]\r\nName=Марс\r\n").toUtf8());
    IniFile ini(IniPath());
    // The mark must not become part of the first line, or "[A]" would not be seen as a header.
    QCOMPARE(ini.ReadSections(), QStringList({"A"}));
    ini.WriteString("A", "Name", "Юпитер");
    // The mark is expected once, in front of everything.
    QCOMPARE(ReadBytes(IniPath()), "\xEF\xBB\xBF" + QString("[A]\r\nName=Юпитер\r\n").toUtf8());
}

void TestIniFile::utf16KeptOnWrite_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little-endian") << false;
    QTest::newRow("big-endian") << true;
}

void TestIniFile::utf16KeptOnWrite()
{
    QFETCH(bool, bigEndian);
    const QString user = "; заметки пользователя\r\n";
    const QString mine = "\r\n[Мои]\r\nИмя=Марс\r\n";
    // Everything is in UTF-16: the user's comment above the changed line and a Cyrillic section
    // below it, both of which have to survive.
    WriteBytes(IniPath(), Utf16(user + "[Lines]\r\nMashtab=40\r\n" + mine, bigEndian));
    IniFile ini(IniPath());
    QCOMPARE(ini.ReadSections(), QStringList({"Lines", "Мои"}));
    QCOMPARE(ini.ReadInteger("Lines", "Mashtab", 50), 40);
    QCOMPARE(ini.ReadString("мои", "имя", ""), QString("Марс"));

    // This write changes an existing line and the next adds a section. Each rewrites the file, so
    // byte order and mark must survive more than one round.
    ini.WriteInteger("Lines", "Mashtab", 41);
    ini.WriteString("Line_19", "Name", "Юпитер 😀");
    QCOMPARE(ReadBytes(IniPath()),
        Utf16(user + "[Lines]\r\nMashtab=41\r\n" + mine + "\r\n[Line_19]\r\nName=Юпитер 😀\r\n", bigEndian));
    // The emoji is a pair of UTF-16 units, which must come through writing and reading whole.
    QCOMPARE(IniFile(IniPath()).ReadString("Line_19", "Name", ""), QString("Юпитер 😀"));
}

void TestIniFile::undecodableNeverWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    // One extra byte leaves half a unit at the end.
    QTest::newRow("UTF-16 of an odd length") << Utf16("[A]\r\nk=1\r\n", false) + 'x';
    // D83D is the first half of a pair, here followed by "1". mid(2) removes the second part's
    // mark, which would otherwise stand between them.
    QTest::newRow("UTF-16 with a lone high surrogate")
        << Utf16("[A]\r\nk=", false) + QByteArray("\x3D\xD8", 2) + Utf16("1\r\n", false).mid(2);
    // DC00 is a second half without a first. Its length is given because the low byte is zero.
    QTest::newRow("UTF-16 ending in a lone low surrogate") << Utf16("[A]\r\nk=1\r\n", true) + QByteArray("\xDC\x00", 2);
}

// Such a file reads as empty, so a write based on that view would wipe out the user's text. The
// write has to fail and leave every byte in place.
void TestIniFile::undecodableNeverWritten()
{
    QFETCH(QByteArray, file);
    WriteBytes(IniPath(), file);
    IniFile ini(IniPath());
    QVERIFY(ini.ReadSections().isEmpty());
    QCOMPARE(ini.ReadInteger("A", "k", 0), 0);
    QCOMPARE(FailureOf([&] { ini.WriteInteger("Lines", "Mashtab", 40); }), ExpectedWriteError(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), file);
}

void TestIniFile::newFileIsUtf8()
{
    IniFile ini(IniPath());
    ini.WriteString("Line_19", "Name", "Марс");
    // With no old file to follow, the encoding is UTF-8 without a mark.
    QCOMPARE(ReadBytes(IniPath()), QString("[Line_19]\r\nName=Марс\r\n").toUtf8());
}

void TestIniFile::batchWritesOnce()
{
    const QByteArray old = "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n";
    WriteBytes(IniPath(), old);
    const FileVersion before = VersionOf(IniPath());
    IniFile ini(IniPath());

    ini.BeginUpdate();
    ini.WriteInteger("A", "a", 10);
    ini.WriteString("C", "c", "new");
    // Updates nest. Only the end of the outer one writes, so code that opens its own update can be
    // called inside another.
    ini.BeginUpdate();
    ini.EraseSection("B");
    ini.EndUpdate();
    QCOMPARE(VersionOf(IniPath()), before);  // the inner EndUpdate writes nothing
    QCOMPARE(ReadBytes(IniPath()), old);
    QCOMPARE(ini.ReadInteger("A", "a", 0), 10);  // reads see the pending changes
    QCOMPARE(ini.ReadString("C", "c", ""), QString("new"));
    QCOMPARE(ini.ReadSections(), QStringList({"A", "C"}));
    ini.EndUpdate();

    // C was added below B with a blank line before it. Erasing B took that line along, and the one
    // after a=10 now separates A from C.
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\na=10\r\n\r\n[C]\r\nc=new\r\n"));
}

void TestIniFile::cancelUpdateDropsChanges()
{
    const QByteArray old = "[A]\r\na=1\r\n";
    WriteBytes(IniPath(), old);
    const FileVersion before = VersionOf(IniPath());
    IniFile ini(IniPath());

    ini.BeginUpdate();
    ini.WriteInteger("A", "a", 10);
    // Erases the section just written to, so cancelling has to undo a removal as well as a changed
    // value.
    ini.EraseSection("A");
    ini.CancelUpdate();
    QCOMPARE(VersionOf(IniPath()), before);
    // The old value is back although the pending state had no section A at all.
    QCOMPARE(ini.ReadInteger("A", "a", 0), 1);

    ini.WriteInteger("A", "a", 3);  // the update is over: writes go to the file again
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\na=3\r\n"));
}

void TestIniFile::batchLeftByExceptionDropsChanges()
{
    const QByteArray old = "[A]\r\na=1\r\n";
    WriteBytes(IniPath(), old);
    IniFile ini(IniPath());

    try {
        // A batch that is destroyed without Commit drops its changes. That is what keeps half a
        // set of changes from the file when an exception passes through.
        IniFile::Batch batch(ini);
        ini.WriteInteger("A", "a", 10);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(ReadBytes(IniPath()), old);
    QCOMPARE(ini.ReadInteger("A", "a", 0), 1);

    {
        // A second batch on the same object shows that the first one really ended its update.
        IniFile::Batch batch(ini);
        ini.WriteInteger("A", "a", 20);
        ini.WriteInteger("A", "b", 30);
        QCOMPARE(ReadBytes(IniPath()), old);
        batch.Commit();
    }
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\na=20\r\nb=30\r\n"));
}

// The error comes from Commit and not from the writes, which stay in memory. Afterwards the
// pending change must be gone and the update over, even though the commit failed.
void TestIniFile::batchFailedCommit()
{
    const QByteArray old = "[A]\r\na=1\r\n";
    WriteBytes(IniPath(), old);
    IniFile ini(IniPath());

    QString failure;
    {
        IniFile::Batch batch(ini);
        ini.WriteString("A", "Name", QString(100, u'n'));
        // Declared after the batch and so destroyed before it. The limit covers the commit but is
        // lifted by the time the batch is destroyed.
        const FileSizeLimit limit(4);
        failure = FailureOf([&] { batch.Commit(); });
    }
    QCOMPARE(failure, ExpectedWriteError(IniPath()));
    QCOMPARE(ReadBytes(IniPath()), old);
    QCOMPARE(ini.ReadString("A", "Name", "default"), QString("default"));

    ini.WriteInteger("A", "a", 2);  // not in an update any more
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[A]\r\na=2\r\n"));
}

void TestIniFile::batchWritesOnceAtCommit()
{
    IniFile ini(IniPath());
    const QStringList keys = {"Period", "Color", "Pol_popr_g", "Pol_popr_m", "Visible", "flDopLine_8", "flDopLine_16",
        "flDopLine_32", "Name", "Style"};
    QStringList sections;
    // 1000 sections with ten keys each make the ten thousand writes of a round.
    for (int n = 1; n <= 1000; ++n)
        sections << QString("Line_%1").arg(n);

    // A batch of ten thousand writes touches the disk once, at its commit: until then the file stays as it was.
    const auto saveAll = [&](int round) {
        const QByteArray before = ReadBytes(IniPath());
        IniFile::Batch batch(ini);
        // as_const keeps the loop from detaching the shared list, which is not declared const.
        for (const QString& section : std::as_const(sections)) {
            for (const QString& key : keys)
                ini.WriteInteger(section, key, round);
        }
        // The result is returned instead of checked here, because QVERIFY returns without a value
        // and cannot be used in a function returning bool. In the first round there is no file
        // yet, so both reads give an empty array.
        const bool untouched = ReadBytes(IniPath()) == before;
        batch.Commit();
        return untouched;
    };

    QVERIFY(saveAll(1));
    // The first round adds every section and key; the second finds them all and replaces their
    // values.
    QVERIFY(saveAll(2));

    IniFile fresh(IniPath());
    // Each section must appear once and in the order of writing, so the second round added none.
    QCOMPARE(fresh.ReadSections(), sections);
    QCOMPARE(fresh.ReadInteger("Line_1000", "Style", 0), 2);
    // Another case in both names, in the middle of a large file, must find the same value.
    QCOMPARE(fresh.ReadInteger("line_500", "name", 0), 2);
}

// Runs without a window system. The moc output below is needed because the class with Q_OBJECT is
// declared in this source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
