/*
 * Runs a store of keyed notes against real files in a temporary folder and compares both the bytes
 * on disk and what lookups return. A block is a header "key=count" followed by that many lines,
 * and the tests fix how blocks are found, rewritten, decoded and merged. Tests that need a file at
 * the start write its bytes and load them through one helper; Store then changes the list in
 * memory and the file together. A second helper turns a failed Store into a value that can be
 * compared. Several tests put two stores on one path, where each must take in what the other
 * wrote.
 */
#include "InfoPoints.h"
#include "KelvoraError.h"
#include "TempWorkDir.h"

#include "FileSizeLimit.h"
#include <QDir>
#include <QStringEncoder>

#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using Note = std::optional<QStringList>;
// QtTest tables hold their cells by metatype, so a column of notes needs this. An absent note and
// a note without lines are different values here: a header "13=x" gives the first, "13=0" the
// second.
Q_DECLARE_METATYPE(Note)

namespace QTest {
// A failed comparison shows the note's lines.
template <> char* toString(const Note& note)
{
    // QtTest releases the returned text with delete[], so a literal has to be copied with qstrdup
    // first.
    if (!note)
        return qstrdup("no note");
    // The brackets keep a note without lines, shown as [], apart from "no note"; the lines a and b
    // show as [a|b].
    return toString(QStringLiteral("[%1]").arg(note->join(QStringLiteral("|"))));
}
}  // namespace QTest

namespace {
const QString NotesName = QStringLiteral("infoPoint.lnk");

// The message of the EWriteError the store throws, or nothing when it does not throw.
std::optional<QString> StoreError(TInfoPoints& notes, const QString& key, const QString& text, const QString& path)
{
    // Another type of exception is not caught here, so it cannot pass for a write error.
    try {
        notes.Store(key, text, path);
    } catch (const EWriteError& error) {
        return error.Message;
    }
    return std::nullopt;
}

// Text as a Windows editor saves "Unicode": UTF-16 after its byte-order mark.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    // Without the WriteBom flag the encoder adds no byte-order mark, which is why the mark is put
    // in front by hand below.
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    const QByteArray units = encoder.encode(text);
    return QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + units;
}

// Notes read from a file holding these bytes.
TInfoPoints LoadedFrom(const TempWorkDir& dir, const QByteArray& bytes)
{
    // The bytes go through a real file because Load takes a path. Tests use the same name later
    // for Store, so the loaded file is also the one rewritten.
    dir.Write(NotesName, bytes);
    TInfoPoints notes;
    notes.Load(dir.FilePath(NotesName));
    return notes;
}
}  // namespace

// QtTest runs each private slot as a test, except those ending in _data: they fill the table for
// the slot of the same name, which then runs once per row. Each test makes its own TempWorkDir, so
// no files or notes pass from one to the next.
class TestInfoPoints : public QObject {
    Q_OBJECT
private slots:
    void storeWritesFile_data();
    void storeWritesFile();
    void readLineEnds_data();
    void readLineEnds();
    void missingFileGivesNoNotes();
    void lookup_data();
    void lookup();
    void nonNumericCountGetsNewHeaderOnTop();
    void cp1251ReadAndWrittenBack();
    void utf16ReadAndWrittenBack_data();
    void utf16ReadAndWrittenBack();
    void undecodableNeverWritten_data();
    void undecodableNeverWritten();
    void secondCopyKeepsNotes_data();
    void secondCopyKeepsNotes();
    void copiesStoringAtOnceKeepEveryNote();
    void unwrittenNoteKeptWhenFileChanged();
    void failedWriteKeepsNoteInMemory_data();
    void failedWriteKeepsNoteInMemory();
    void failedWriteLeavesOldFile();
    void noteLines_data();
    void noteLines();
};

// Each row holds the complete file before and after one Store, so it also shows that the lines
// around the stored block keep their bytes and their order.
void TestInfoPoints::storeWritesFile_data()
{
    QTest::addColumn<QByteArray>("before");  // empty: no file
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new note on empty notes") << QByteArray() << "13"
                                             << "first\nsecond" << QByteArray("13=2\r\nfirst\r\nsecond\r\n");
    // Empty text has no lines, so a, b and c go and the count becomes 0. The header itself stays.
    QTest::newRow("empty note keeps header with 0") << QByteArray("13=3\r\na\r\nb\r\nc\r\n124=1\r\nx\r\n") << "13"
                                                    << "" << QByteArray("13=0\r\n124=1\r\nx\r\n");
    // A new block goes to the top of the file, not into key order: 25 lands above 124.
    QTest::newRow("new key above all blocks") << QByteArray("124=1\r\nx\r\n13=1\r\ny\r\n") << "25"
                                              << "z" << QByteArray("25=1\r\nz\r\n124=1\r\nx\r\n13=1\r\ny\r\n");
    // The old count of 2 says that a and b are to be taken out. Three lines take their place and
    // the blocks 124 and 7 stay where they were.
    QTest::newRow("existing block rewritten in place")
        << QByteArray("124=1\r\nx\r\n13=2\r\na\r\nb\r\n7=0\r\n") << "13"
        << "n1\nn2\nn3" << QByteArray("124=1\r\nx\r\n13=3\r\nn1\r\nn2\r\nn3\r\n7=0\r\n");
    QTest::newRow("blank middle line kept and counted") << QByteArray() << "13"
                                                        << "aa\n\nbb" << QByteArray("13=3\r\naa\r\n\r\nbb\r\n");
    // The last break ends "bb" and opens no further line, so the count is 2 and not 3.
    QTest::newRow("text ending in a line break") << QByteArray() << "13"
                                                 << "aa\nbb\n"
                                                 << QByteArray("13=2\r\naa\r\nbb\r\n");
    QTest::newRow("single-character last line kept") << QByteArray() << "13"
                                                     << "aa\nb" << QByteArray("13=2\r\naa\r\nb\r\n");
    // CR LF is one break and a lone CR is one as well, which gives three lines.
    QTest::newRow("CR LF and lone CR in the text") << QByteArray() << "13"
                                                   << "aa\r\nbb\rcc" << QByteArray("13=3\r\naa\r\nbb\r\ncc\r\n");
    // The header promises five lines but two follow. Removal stops at the end of the file and the
    // new count tells the truth again.
    QTest::newRow("count past the end deletes what exists") << QByteArray("7=1\r\nq\r\n13=5\r\na\r\nb\r\n") << "13"
                                                            << "new" << QByteArray("7=1\r\nq\r\n13=1\r\nnew\r\n");
    // -2 is a number, so this header is found and rewritten, yet it takes no lines with it. "keep"
    // ends up below the new note as a line of no block.
    QTest::newRow("negative count deletes nothing") << QByteArray("13=-2\r\nkeep\r\n") << "13"
                                                    << "b" << QByteArray("13=1\r\nb\r\nkeep\r\n");
    // "tail" had no line end before; the rewrite gives it CR LF, as it does every line.
    QTest::newRow("lines of no block kept") << QByteArray("junk\r\n13=1\r\na\r\ntail") << "13"
                                            << "b" << QByteArray("junk\r\n13=1\r\nb\r\ntail\r\n");
    QTest::newRow("leading and trailing blanks kept") << QByteArray() << "13"
                                                      << "  a  \n\tb" << QByteArray("13=2\r\n  a  \r\n\tb\r\n");
}

void TestInfoPoints::storeWritesFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    TempWorkDir dir;
    TInfoPoints notes;
    // Without bytes nothing is loaded, and Store has to create the file by itself from an empty
    // list.
    if (!before.isEmpty())
        notes = LoadedFrom(dir, before);
    notes.Store(key, text, dir.FilePath(NotesName));
    QCOMPARE(dir.Read(NotesName), after);

    // The stored note reads back, in memory and from the file.
    TInfoPoints reread;
    reread.Load(dir.FilePath(NotesName));
    // A fresh object parses the file, so a difference between what Store kept in memory and what
    // it wrote shows up here.
    QCOMPARE(reread.Lines, notes.Lines);
    // The expectation uses the program's own line splitting: "aa\nbb\n" must come back as the two
    // lines aa and bb.
    QCOMPARE(reread.Lookup(key), Note(NoteLines(text)));
}

// The rows spell the same four lines with different line ends, so one expected list serves them
// all.
void TestInfoPoints::readLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray("13=3\r\naa\r\n\r\nbb\r\n");
    QTest::newRow("lone LF") << QByteArray("13=3\naa\n\nbb\n");
    QTest::newRow("lone CR") << QByteArray("13=3\raa\r\rbb\r");
    // Two CRs in a row are two line ends, which leaves a blank line between aa and bb.
    QTest::newRow("mixed") << QByteArray("13=3\naa\r\rbb\r\n");
    QTest::newRow("no end after the last line") << QByteArray("13=3\r\naa\r\n\r\nbb");
}

void TestInfoPoints::readLineEnds()
{
    QFETCH(QByteArray, bytes);
    TempWorkDir dir;
    const TInfoPoints notes = LoadedFrom(dir, bytes);
    // The blank line has to stay in the list, since the count of 3 includes it.
    QCOMPARE(notes.Lines, (QStringList{"13=3", "aa", "", "bb"}));
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note(QStringList{"aa", "", "bb"}));
}

void TestInfoPoints::missingFileGivesNoNotes()
{
    TempWorkDir dir;
    TInfoPoints notes = LoadedFrom(dir, "13=1\r\nold\r\n");
    // A later load of a file that is gone forgets what the earlier one read.
    notes.Load(dir.FilePath(QStringLiteral("absent.lnk")));
    QVERIFY(notes.Lines.isEmpty());
    // The expected value is the absent note, not a note with no lines.
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note());
    // A folder in the file's place reads as no file.
    QVERIFY(QDir(dir.Path()).mkdir(QStringLiteral("folder.lnk")));
    notes.Load(dir.FilePath(QStringLiteral("folder.lnk")));
    QVERIFY(notes.Lines.isEmpty());
    // A pipe would wait for a writer and a device never ends: both read as no file, at once.
    const QString pipe = dir.FilePath(QStringLiteral("pipe.lnk"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The list is filled again before the pipe is loaded, so the empty list below shows that Load
    // cleared it.
    notes = LoadedFrom(dir, "13=1\r\nold\r\n");
    notes.Load(pipe);
    QVERIFY(notes.Lines.isEmpty());
    const QString device = dir.FilePath(QStringLiteral("device.lnk"));
    // A link to the device needs no special rights, unlike making a device node. Load has to judge
    // what the link points to, not the link.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    notes = LoadedFrom(dir, "13=1\r\nold\r\n");
    notes.Load(device);
    QVERIFY(notes.Lines.isEmpty());
}

// The rows cover how a header is matched, which counts are numbers, and how far a note reaches.
// Note() stands for no header found, an empty list for a header whose note has no lines.
void TestInfoPoints::lookup_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Note>("note");

    const QByteArray twoBlocks = "124=2\r\nfirst of 124\r\nsecond of 124\r\n13=1\r\nonly of 13\r\n";
    QTest::newRow("second block") << twoBlocks << "13" << Note(QStringList{"only of 13"});
    QTest::newRow("first block") << twoBlocks << "124" << Note(QStringList{"first of 124", "second of 124"});
    QTest::newRow("no header") << twoBlocks << "12" << Note();
    // The whole text before "=" is compared, so 130 does not match 13.
    QTest::newRow("key is a prefix of a header") << QByteArray("130=1\r\nx\r\n") << "13" << Note();
    QTest::newRow("header is a prefix of the key") << QByteArray("1=1\r\nx\r\n") << "13" << Note();
    QTest::newRow("line without =") << QByteArray("13\r\nx\r\n") << "13" << Note();
    QTest::newRow("first matching header wins")
        << QByteArray("13=1\r\nnew\r\n13=1\r\nold\r\n") << "13" << Note(QStringList{"new"});
    // Lookup does not skip over blocks. The second line belongs to the note of 5, but it is the
    // first to read as a header for 13, so the line after it, "13=1", is returned and "real" is
    // not.
    QTest::newRow("note line above the real header")
        << QByteArray("5=1\r\n13=1\r\n13=1\r\nreal\r\n") << "13" << Note(QStringList{"13=1"});
    QTest::newRow("key compared without case") << QByteArray("1A=1\r\nx\r\n") << "1a" << Note(QStringList{"x"});
    // The line is split at its first "=". The key is 13, and the rest, "1=2", is no number.
    QTest::newRow("text before the first =") << QByteArray("13=1=2\r\nx\r\n") << "13" << Note();
    QTest::newRow("count not a number") << QByteArray("13=two\r\nx\r\n") << "13" << Note();
    QTest::newRow("count with a blank") << QByteArray("13= 1\r\nx\r\n") << "13" << Note();
    QTest::newRow("empty count") << QByteArray("13=\r\nx\r\n") << "13" << Note();
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and return x, so it has to be
    // refused instead.
    QTest::newRow("count past 32 bits") << QByteArray("13=4294967297\r\nx\r\n") << "13" << Note();
    QTest::newRow("count 0") << QByteArray("13=0\r\nx\r\n") << "13" << Note(QStringList{});
    // A negative count is a number, so the header is found, but it covers no lines.
    QTest::newRow("negative count") << QByteArray("13=-3\r\nx\r\n") << "13" << Note(QStringList{});
    QTest::newRow("count with plus sign") << QByteArray("13=+1\r\nx\r\n") << "13" << Note(QStringList{"x"});
    // The note ends with the file: two of the five promised lines exist and both are returned.
    QTest::newRow("count past the end") << QByteArray("13=5\r\na\r\nb") << "13" << Note(QStringList{"a", "b"});
    QTest::newRow("header on the last line") << QByteArray("x\r\n13=2") << "13" << Note(QStringList{});
    // A line inside the counted range is text even when it looks like a header, and its blanks are
    // kept.
    QTest::newRow("note lines taken unchanged")
        << QByteArray("13=2\r\n 124=1 \r\n\t\r\n") << "13" << Note(QStringList{" 124=1 ", "\t"});
}

void TestInfoPoints::lookup()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(Note, note);
    TempWorkDir dir;
    QCOMPARE(LoadedFrom(dir, bytes).Lookup(key), note);
}

// A header whose count is no number is not found, so storing acts as for a new key. The old line
// and the text below it stay in the file.
void TestInfoPoints::nonNumericCountGetsNewHeaderOnTop()
{
    TempWorkDir dir;
    TInfoPoints notes = LoadedFrom(dir, "7=1\r\nq\r\n13=x\r\nold\r\n");
    notes.Store(QStringLiteral("13"), QStringLiteral("first"), dir.FilePath(NotesName));
    QCOMPARE(dir.Read(NotesName), QByteArray("13=1\r\nfirst\r\n7=1\r\nq\r\n13=x\r\nold\r\n"));
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note(QStringList{"first"}));
    // From then on the new header is the one found and rewritten.
    notes.Store(QStringLiteral("13"), QStringLiteral("second\nthird"), dir.FilePath(NotesName));
    QCOMPARE(dir.Read(NotesName), QByteArray("13=2\r\nsecond\r\nthird\r\n7=1\r\nq\r\n13=x\r\nold\r\n"));
}

void TestInfoPoints::cp1251ReadAndWrittenBack()
{
    // "Марс макс." with a no-break space, and "Венера", in Windows-1251.
    const QByteArray mars = "\xCC\xE0\xF0\xF1\xA0\xEC\xE0\xEA\xF1.";
    const QByteArray venus = "\xC2\xE5\xED\xE5\xF0\xE0";
    TempWorkDir dir;
    // CC followed by E0 is not valid UTF-8, so these bytes can only be read in the single-byte
    // encoding.
    TInfoPoints notes = LoadedFrom(dir, "113=1\r\n" + mars + "\r\n");
    QCOMPARE(notes.Encoding, TextEncoding::Cp1251);
    QCOMPARE(notes.Lookup(QStringLiteral("113")), Note(QStringList{QStringLiteral("Марс\u00A0макс.")}));

    // The new block must be written in the encoding the file was read in, one byte to a letter,
    // and the old bytes, A0 among them, must come out as they went in.
    notes.Store(QStringLiteral("30"), QStringLiteral("Венера"), dir.FilePath(NotesName));
    QCOMPARE(dir.Read(NotesName), "30=1\r\n" + venus + "\r\n113=1\r\n" + mars + "\r\n");
}

void TestInfoPoints::utf16ReadAndWrittenBack_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little-endian") << false;
    QTest::newRow("big-endian") << true;
}

void TestInfoPoints::utf16ReadAndWrittenBack()
{
    QFETCH(bool, bigEndian);
    TempWorkDir dir;
    // The file is written back in the byte order it had, so both orders run through the same
    // steps.
    TInfoPoints notes = LoadedFrom(dir, Utf16("13=1\r\nстарая заметка\r\n", bigEndian));
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note(QStringList{"старая заметка"}));

    notes.Store(QStringLiteral("25"), QStringLiteral("новая\nзаметка 😀"), dir.FilePath(NotesName));
    // The mark is expected once, at the start of the whole file. The emoji takes two UTF-16 units,
    // which must stay together.
    QCOMPARE(dir.Read(NotesName), Utf16("25=2\r\nновая\r\nзаметка 😀\r\n13=1\r\nстарая заметка\r\n", bigEndian));
    TInfoPoints reread;
    reread.Load(dir.FilePath(NotesName));
    QCOMPARE(reread.Lines, notes.Lines);
}

void TestInfoPoints::undecodableNeverWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-16 of an odd length") << Utf16("13=1\r\nold\r\n", false) + 'x';
    // 3D D8 is the unit D83D in little-endian order, the first half of a pair. mid(2) drops the
    // second part's own byte-order mark, so the next unit is "o" and not the missing half.
    QTest::newRow("UTF-16 with a lone high surrogate")
        << Utf16("13=1\r\n", false) + QByteArray("\x3D\xD8", 2) + Utf16("old\r\n", false).mid(2);
    // The length is given because the second byte is zero and would otherwise end the string.
    QTest::newRow("UTF-16 ending in a lone low surrogate")
        << Utf16("13=1\r\nold\r\n", true) + QByteArray("\xDC\x00", 2);
}

// A file that cannot be decoded loads as no notes. Storing into it must fail, or the user's text
// would be replaced by the new note alone.
void TestInfoPoints::undecodableNeverWritten()
{
    QFETCH(QByteArray, bytes);
    TempWorkDir dir;
    const QString path = dir.FilePath(NotesName);
    TInfoPoints notes = LoadedFrom(dir, bytes);
    QVERIFY(notes.Lines.isEmpty());
    QCOMPARE(StoreError(notes, QStringLiteral("13"), QStringLiteral("kept"), path),
        std::optional<QString>(QStringLiteral("Невозможно записать в ") + path));
    QCOMPARE(dir.Read(NotesName), bytes);
    // The error does not undo the change in memory.
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note(QStringList{"kept"}));

    // Once the file reads again, the kept note goes into it.
    dir.Write(NotesName, "7=1\r\nq\r\n");
    QCOMPARE(StoreError(notes, QStringLiteral("25"), QStringLiteral("later"), path), std::optional<QString>());
    // The kept 13 goes above the block found in the file, and the new 25 goes above that.
    QCOMPARE(dir.Read(NotesName), QByteArray("25=1\r\nlater\r\n13=1\r\nkept\r\n7=1\r\nq\r\n"));
}

void TestInfoPoints::secondCopyKeepsNotes_data()
{
    QTest::addColumn<QString>("keyA");
    QTest::addColumn<QString>("keyB");
    QTest::addColumn<QByteArray>("after");  // both stored on "7=1 q", A first

    // B loaded the file before A stored, so its own list lacks 10. The note survives only if Store
    // takes in the present file before writing.
    QTest::newRow("two new keys") << "10"
                                  << "23" << QByteArray("23=1\r\nfrom B\r\n10=1\r\nfrom A\r\n7=1\r\nq\r\n");
    // B finds A's new block in the file and rewrites it in place, so 10 appears once.
    QTest::newRow("the same new key: the later store wins") << "10"
                                                            << "10" << QByteArray("10=1\r\nfrom B\r\n7=1\r\nq\r\n");
    QTest::newRow("A rewrites an old block, B adds one") << "7"
                                                         << "23" << QByteArray("23=1\r\nfrom B\r\n7=1\r\nfrom A\r\n");
}

void TestInfoPoints::secondCopyKeepsNotes()
{
    QFETCH(QString, keyA);
    QFETCH(QString, keyB);
    QFETCH(QByteArray, after);
    TempWorkDir dir;
    const QString path = dir.FilePath(NotesName);
    dir.Write(NotesName, "7=1\r\nq\r\n");
    TInfoPoints a;
    TInfoPoints b;
    a.Load(path);
    b.Load(path);

    a.Store(keyA, QStringLiteral("from A"), path);
    b.Store(keyB, QStringLiteral("from B"), path);
    QCOMPARE(dir.Read(NotesName), after);
    // B's list is the file now: its lookups find A's note too.
    TInfoPoints reread;
    reread.Load(path);
    QCOMPARE(b.Lines, reread.Lines);

    // A's list is older than the file: storing again keeps B's note.
    a.Store(QStringLiteral("99"), QStringLiteral("again"), path);
    // 99 is new and goes on top; the rest must be what stood there before, byte for byte.
    QCOMPARE(dir.Read(NotesName), "99=1\r\nagain\r\n" + after);
}

void TestInfoPoints::copiesStoringAtOnceKeepEveryNote()
{
    constexpr int PerCopy = 60;
    TempWorkDir dir;
    const QString path = dir.FilePath(NotesName);
    // Each thread has its own store and its own list of failures, so the file is all the two share
    // and no lock is needed here.
    TInfoPoints copies[2];
    QStringList failures[2];
    // Copy c stores the keys c, c + 2, c + 4 ...; QtTest's checks are made afterwards, in this thread.
    const auto storeAll = [&](int c) {
        copies[c].Load(path);
        for (int key = c; key < 2 * PerCopy; key += 2) {
            try {
                copies[c].Store(QString::number(key), QStringLiteral("note"), path);
            } catch (const EWriteError& error) {
                failures[c] << error.Message;
            }
        }
    };
    std::thread first(storeAll, 0);
    std::thread second(storeAll, 1);
    // Both threads are joined before the first check. A failed check returns from the function,
    // and destroying a thread that is still joinable would end the program.
    first.join();
    second.join();
    QCOMPARE(failures[0] + failures[1], QStringList());
    TInfoPoints reread;
    reread.Load(path);
    // The two copies cover the keys 0 to 119 between them. A store that wrote back an outdated
    // list would lose some of the other copy's.
    for (int key = 0; key < 2 * PerCopy; ++key)
        QVERIFY2(reread.Lookup(QString::number(key)) == Note(QStringList{"note"}), qPrintable(QString::number(key)));
}

void TestInfoPoints::unwrittenNoteKeptWhenFileChanged()
{
    TempWorkDir dir;
    const QString path = dir.FilePath(NotesName);
    dir.Write(NotesName, "7=1\r\nq\r\n");
    TInfoPoints a;
    TInfoPoints b;
    a.Load(path);
    b.Load(path);
    {
        // The new file would need 42 bytes: 8 for the old block, 6 for the new header and 28 for
        // the note's line. The limit ends with this block, before B stores.
        const FileSizeLimit limit(16);
        QVERIFY(StoreError(a, QStringLiteral("13"), QStringLiteral("a note far too long to fit"), path));
    }
    b.Store(QStringLiteral("23"), QStringLiteral("from B"), path);
    // A's next store writes the note that did not fit, among B's.
    a.Store(QStringLiteral("10"), QStringLiteral("from A"), path);
    // 23 was in the file above 7, the kept 13 is put above both, and the note being stored goes on
    // top.
    QCOMPARE(dir.Read(NotesName),
        QByteArray("10=1\r\nfrom A\r\n13=1\r\na note far too long to fit\r\n23=1\r\nfrom B\r\n7=1\r\nq\r\n"));
}

void TestInfoPoints::failedWriteKeepsNoteInMemory_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("folder missing") << "missing";
}

void TestInfoPoints::failedWriteKeepsNoteInMemory()
{
    QFETCH(QString, where);
    TempWorkDir dir;
    TInfoPoints notes = LoadedFrom(dir, "7=1\r\nq\r\n");
    QString bad;
    if (where == QStringLiteral("folder")) {
        // A folder of that name stands where the file should go, so no file can take its place.
        bad = dir.FilePath(QStringLiteral("notes.lnk"));
        QVERIFY(QDir(dir.Path()).mkdir(QStringLiteral("notes.lnk")));
    } else {
        bad = dir.FilePath(QStringLiteral("absent/notes.lnk"));
    }

    QCOMPARE(StoreError(notes, QStringLiteral("13"), QStringLiteral("kept"), bad),
        std::optional<QString>(QStringLiteral("Невозможно записать в ") + bad));
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note(QStringList{"kept"}));
    // The failed store went to another path, so the file the notes came from must be untouched.
    QCOMPARE(dir.Read(NotesName), QByteArray("7=1\r\nq\r\n"));

    // The next store that succeeds writes the kept note too.
    QCOMPARE(StoreError(notes, QStringLiteral("25"), QStringLiteral("later"), dir.FilePath(NotesName)),
        std::optional<QString>());
    QCOMPARE(dir.Read(NotesName), QByteArray("25=1\r\nlater\r\n13=1\r\nkept\r\n7=1\r\nq\r\n"));
}

void TestInfoPoints::failedWriteLeavesOldFile()
{
    TempWorkDir dir;
    const QByteArray old = "7=1\r\nq\r\n";
    TInfoPoints notes = LoadedFrom(dir, old);
    const QString path = dir.FilePath(NotesName);
    {
        // The new file would be longer than a write may make it.
        const FileSizeLimit limit(16);
        // The limit has to be in force only during the store; the checks after the block read the
        // folder without it.
        QCOMPARE(StoreError(notes, QStringLiteral("13"), QStringLiteral("a note far too long to fit"), path),
            std::optional<QString>(QStringLiteral("Невозможно записать в ") + path));
    }
    QCOMPARE(dir.Read(NotesName), old);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{NotesName});
    QCOMPARE(notes.Lookup(QStringLiteral("13")), Note(QStringList{"a note far too long to fit"}));
}

// A break ends a line instead of separating two, which decides the edge cases: a lone break is one
// blank line, while empty text has none.
void TestInfoPoints::noteLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only a line break") << "\n" << QStringList{""};
    QTest::newRow("one character") << "x" << QStringList{"x"};
    // The first break ends "a", the second ends a blank line, and nothing follows it.
    QTest::newRow("two line breaks") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("CR LF is one break") << "a\r\n" << QStringList{"a"};
    // Only CR followed by LF is taken as one break. In the other order each counts, with a blank
    // line between.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
}

void TestInfoPoints::noteLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(NoteLines(text), lines);
}

// The tests need no window system, so main is made without one. The moc output is included below
// because the class with Q_OBJECT stands in this source file.
QTEST_GUILESS_MAIN(TestInfoPoints)
#include "tst_infopoints.moc"
