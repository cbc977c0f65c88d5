/*
 * Checks the settings store, a text file of name=value lines, and the window places, list filter
 * and export file name kept in it. Each test writes raw bytes, opens a Registry on them, and
 * compares the values read or the bytes left behind. OpenKey loads the file and must succeed
 * before reads or writes have effect; the store does not create its file. A write goes to the disk
 * at once unless BeginUpdate holds it back until the matching EndUpdate. Later tests use helpers
 * that put several keys through the same calls.
 */
#include "KelvoraError.h"
#include "KritPointFilterStore.h"
#include "Registry.h"
#include "WindowPlaces.h"

#include "FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QTest>

#include <climits>
#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Also used to change the file behind an open Registry. A failed check here returns from this
// helper only: the test is marked as failed, but the caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so no row sees
    // another row's file.
    void init();
    void cleanup();

    void defaultPathFollowsXdgConfigHome();
    void missingFileIsNeverCreated_data();
    void missingFileIsNeverCreated();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void roundTrip();
    void writeKeepsOtherLines();
    void unchangedValueNotRewritten();
    void reReadAtOpenKey();
    void batchWritesOnce();
    void fileRemovedAfterOpenIsNotCreated();
    void failedWrite();
    void closeKey();
    void usableWindowPlaces_data();
    void usableWindowPlaces();
    void storedPlace_data();
    void storedPlace();
    void placeWrittenInItsOrder();
    void writeToNameOfTwoLinesChangesTheFirst();
    void everyStoreNameHasItsOwnLine();
    void manyFilterKeys_data();
    void manyFilterKeys();
    void stringValueOfOneLine();
    void listExportFileRoundTrip_data();
    void listExportFileRoundTrip();
    void storedListExportFile_data();
    void storedListExportFile();

private:
    // The path is valid only between init and cleanup. The folder starts out empty, so a test that
    // needs the file writes it first, even if with no bytes.
    QString StorePath() const { return Dir->filePath("2.0"); }
    std::unique_ptr<QTemporaryDir> Dir;
};

void TestRegistry::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
}

void TestRegistry::cleanup()
{
    // Destroying the QTemporaryDir removes the folder with its contents.
    Dir.reset();
}

void TestRegistry::defaultPathFollowsXdgConfigHome()
{
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives empty bytes both for an unset variable and for one set to nothing, so being
    // set is noted separately.
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QString config = Dir->filePath("config");
    QVERIFY(QDir().mkpath(config));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString path = Registry::DefaultPath();
    // The environment is put back before the comparisons, because a failing QCOMPARE leaves the
    // function and later tests would keep the changed variable.
    if (had)
        qputenv("XDG_CONFIG_HOME", old);
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(path, config + "/Tevrin/Kelvora/2.0");
    // The default path is now the one the process started with. Whether a store exists there
    // depends on the machine, so OpenKey is compared with the file's presence instead of a fixed
    // answer.
    QCOMPARE(Registry().OpenKey(), QFileInfo(Registry::DefaultPath()).isFile());
}

void TestRegistry::missingFileIsNeverCreated_data()
{
    QTest::addColumn<QString>("relative");

    QTest::newRow("file missing") << "2.0";
    QTest::newRow("folders missing") << "Tevrin/Kelvora/2.0";
    QTest::newRow("path is a folder") << "folder";
}

void TestRegistry::missingFileIsNeverCreated()
{
    QFETCH(QString, relative);

    const QString path = Dir->filePath(relative);
    if (relative == "folder")
        QVERIFY(QDir().mkdir(path));
    // The listing covers the top level, which is enough to show a new file or the first of the
    // missing folders.
    const QStringList before = QDir(Dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Registry registry(path);
    QVERIFY(!registry.OpenKey());
    QVERIFY(!registry.IsOpen());
    int value = 7;
    QVERIFY(!registry.ReadInteger("FormLeft", value));
    // A failed read leaves the caller's variable as it was, so callers can put a default in it
    // beforehand.
    QCOMPARE(value, 7);
    bool flag = true;
    QVERIFY(!registry.ReadBool("KritPointShow", flag));

    // Writes to a store that is not open do nothing and raise no error, alone or inside an update.
    registry.WriteInteger("FormLeft", 10);
    registry.BeginUpdate();
    registry.WriteBool("KritPointShow", true);
    registry.EndUpdate();
    QCOMPARE(QDir(Dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QFileInfo(path).isFile(), false);
}

void TestRegistry::readInteger_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");

    QTest::newRow("value") << QByteArray("FormLeft=100\n") << "FormLeft" << true << 100;
    QTest::newRow("negative") << QByteArray("FormLeft=-8\n") << "FormLeft" << true << -8;
    QTest::newRow("name without case") << QByteArray("formleft=5\n") << "FormLeft" << true << 5;
    // Case is ignored for Cyrillic as well, so folding ASCII letters alone would not do.
    QTest::newRow("non-Latin name without case") << QByteArray("Окно=5\n") << "ОКНО" << true << 5;
    QTest::newRow("blanks around") << QByteArray(" FormTop = 7 \n") << "FormTop" << true << 7;
    QTest::newRow("CR LF") << QByteArray("FormTop=7\r\nFormLeft=9\r\n") << "FormLeft" << true << 9;
    QTest::newRow("no final line end") << QByteArray("FormTop=7\nFormLeft=9") << "FormLeft" << true << 9;
    // The first of two equal names counts, which agrees with writing: see
    // writeToNameOfTwoLinesChangesTheFirst.
    QTest::newRow("first of two wins") << QByteArray("FormLeft=1\nFormLeft=2\n") << "FormLeft" << true << 1;
    QTest::newRow("int max") << QByteArray("FormLeft=2147483647\n") << "FormLeft" << true << INT_MAX;
    QTest::newRow("int min") << QByteArray("FormLeft=-2147483648\n") << "FormLeft" << true << INT_MIN;
    // In rows with ok false the expected number is not used; the test compares with its own
    // starting value instead.
    QTest::newRow("missing value") << QByteArray("FormTop=7\n") << "FormLeft" << false << 0;
    QTest::newRow("empty file") << QByteArray("") << "FormLeft" << false << 0;
    QTest::newRow("empty value") << QByteArray("FormLeft=\n") << "FormLeft" << false << 0;
    QTest::newRow("trailing letter") << QByteArray("FormLeft=12x\n") << "FormLeft" << false << 0;
    QTest::newRow("letters") << QByteArray("FormLeft=abc\n") << "FormLeft" << false << 0;
    QTest::newRow("hexadecimal") << QByteArray("FormLeft=0x10\n") << "FormLeft" << false << 0;
    QTest::newRow("plus sign") << QByteArray("FormLeft=+5\n") << "FormLeft" << true << 5;
    // One more than INT_MAX is refused, neither wrapped nor cut to the limit.
    QTest::newRow("overflow") << QByteArray("FormLeft=2147483648\n") << "FormLeft" << false << 0;
    QTest::newRow("fraction") << QByteArray("FormLeft=1.5\n") << "FormLeft" << false << 0;
    QTest::newRow("line without =") << QByteArray("FormLeft\n") << "FormLeft" << false << 0;
}

void TestRegistry::readInteger()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(int, expected);

    WriteBytes(StorePath(), file);
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    // 12345 occurs in no row, so it shows whether a refused read touched the variable.
    int value = 12345;
    QCOMPARE(registry.ReadInteger(name, value), ok);
    QCOMPARE(value, ok ? expected : 12345);
}

void TestRegistry::readBool_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("expected");

    QTest::newRow("one") << QByteArray("KritPointShow=1\n") << true << true;
    QTest::newRow("zero") << QByteArray("KritPointShow=0\n") << true << false;
    // Any number other than zero counts as true, negative ones included.
    QTest::newRow("other non-zero") << QByteArray("KritPointShow=-2\n") << true << true;
    QTest::newRow("missing") << QByteArray("FormLeft=1\n") << false << false;
    // Flags are stored as numbers, so even the word true is refused.
    QTest::newRow("not an integer") << QByteArray("KritPointShow=true\n") << false << false;
}

void TestRegistry::readBool()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    QFETCH(bool, expected);

    WriteBytes(StorePath(), file);
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    bool value = false;
    QCOMPARE(registry.ReadBool("KritPointShow", value), ok);
    QCOMPARE(value, expected);
}

void TestRegistry::roundTrip()
{
    // An empty file is enough for OpenKey, while a missing one would make it fail.
    WriteBytes(StorePath(), "");
    {
        Registry registry(StorePath());
        QVERIFY(registry.OpenKey());
        registry.WriteInteger("FormLeft", 10);
        registry.WriteInteger("FormWidth", 800);
        registry.WriteInteger("FormTop", -20);
        registry.WriteInteger("FormHeight", 600);
        registry.WriteBool("KritPointShow", true);
        // The second write of the same name replaces the line made by the first, so the file ends
        // with a single KritPointShow=0.
        registry.WriteBool("KritPointShow", false);
    }
    QCOMPARE(ReadBytes(StorePath()),
        QByteArray("FormLeft=10\nFormWidth=800\nFormTop=-20\nFormHeight=600\nKritPointShow=0\n"));

    // The first Registry is gone with its block, so these values come from the file.
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    int left = 0, width = 0, top = 0, height = 0;
    bool show = true;
    QVERIFY(registry.ReadInteger("formleft", left));
    QVERIFY(registry.ReadInteger("FormWidth", width));
    QVERIFY(registry.ReadInteger("FormTop", top));
    QVERIFY(registry.ReadInteger("FormHeight", height));
    QVERIFY(registry.ReadBool("KritPointShow", show));
    QCOMPARE(left, 10);
    QCOMPARE(width, 800);
    QCOMPARE(top, -20);
    QCOMPARE(height, 600);
    QCOMPARE(show, false);
}

void TestRegistry::writeKeepsOtherLines()
{
    WriteBytes(StorePath(), "# placed by the installer\r\nformleft=1\r\nsomething else\r\n\r\nFormTop=x\r\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.WriteInteger("FormLeft", 2);
    registry.WriteInteger("FormTop", 3);
    registry.WriteInteger("KritPointFont", 9);
    // A write puts the whole file out again: lines it does not understand, the comment and the
    // blank line keep their places, and CR LF becomes LF. The changed line takes the writer's
    // spelling, formleft becoming FormLeft, and a new name goes to the end.
    QCOMPARE(ReadBytes(StorePath()),
        QByteArray("# placed by the installer\nFormLeft=2\nsomething else\n\nFormTop=3\nKritPointFont=9\n"));
}

void TestRegistry::unchangedValueNotRewritten()
{
    WriteBytes(StorePath(), "FormLeft=2\r\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.WriteInteger("FormLeft", 2);
    // The CR LF is the evidence: a rewrite would have turned it into LF, as writeKeepsOtherLines
    // shows.
    QCOMPARE(ReadBytes(StorePath()), QByteArray("FormLeft=2\r\n"));
}

void TestRegistry::reReadAtOpenKey()
{
    WriteBytes(StorePath(), "FormLeft=1\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    WriteBytes(StorePath(), "FormLeft=2\n");
    // Opening again loads the file anew; without that the store would still answer 1.
    QVERIFY(registry.OpenKey());
    int value = 0;
    QVERIFY(registry.ReadInteger("FormLeft", value));
    QCOMPARE(value, 2);

    QVERIFY(QFile::remove(StorePath()));
    QVERIFY(!registry.OpenKey());
    // A failed OpenKey also drops the values read earlier.
    QVERIFY(!registry.ReadInteger("FormLeft", value));
}

void TestRegistry::batchWritesOnce()
{
    WriteBytes(StorePath(), "FormLeft=1\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.BeginUpdate();
    registry.WriteInteger("FormLeft", 5);
    registry.BeginUpdate();
    registry.WriteInteger("FormWidth", 6);
    // Updates nest. This closes only the inner one, so the file must still hold its old bytes; the
    // outer EndUpdate writes both changes together.
    registry.EndUpdate();
    QCOMPARE(ReadBytes(StorePath()), QByteArray("FormLeft=1\n"));
    int value = 0;
    QVERIFY(registry.ReadInteger("FormWidth", value));  // reads see the pending changes
    QCOMPARE(value, 6);
    registry.EndUpdate();
    QCOMPARE(ReadBytes(StorePath()), QByteArray("FormLeft=5\nFormWidth=6\n"));
}

void TestRegistry::fileRemovedAfterOpenIsNotCreated()
{
    WriteBytes(StorePath(), "FormLeft=1\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    QVERIFY(QFile::remove(StorePath()));
    // The write finds its file gone, so it gives up the change and closes the store instead of
    // making a new file.
    registry.WriteInteger("FormLeft", 2);
    QVERIFY(!QFile::exists(StorePath()));
    QVERIFY(!registry.IsOpen());
}

void TestRegistry::failedWrite()
{
    const QByteArray old = "FormLeft=1\n";
    WriteBytes(StorePath(), old);
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());

    QString failure;
    {
        // The new text, FormLeft=1000 and FormWidth=2000 with their line ends, is 29 bytes and
        // cannot fit in 4. The limit has its own block because the checks below need to write
        // normally again.
        const FileSizeLimit limit(4);
        try {
            registry.BeginUpdate();
            registry.WriteInteger("FormLeft", 1000);
            registry.WriteInteger("FormWidth", 2000);
            registry.EndUpdate();
        } catch (const EWriteError& error) {
            // If nothing is thrown, failure stays empty and the message comparison below fails.
            failure = error.Message;
        }
    }
    QCOMPARE(failure, QString("Невозможно записать в %1").arg(StorePath()));
    QCOMPARE(ReadBytes(StorePath()), old);
    // Hidden files are listed too, so a temporary file left by the failed write would be noticed.
    QCOMPARE(QDir(Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"2.0"}));
    int value = 0;
    QVERIFY(registry.ReadInteger("FormLeft", value));  // what the file holds, not the failed change
    QCOMPARE(value, 1);
    QVERIFY(!registry.ReadInteger("FormWidth", value));

    // This goes to the disk at once, which shows that the failed update is no longer pending.
    // FormWidth is not in the result, so the lost change does not come back with a later write.
    registry.WriteInteger("FormLeft", 3);
    QCOMPARE(ReadBytes(StorePath()), QByteArray("FormLeft=3\n"));
}

void TestRegistry::closeKey()
{
    WriteBytes(StorePath(), "FormLeft=1\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.CloseKey();
    QVERIFY(!registry.IsOpen());
    int value = 0;
    QVERIFY(!registry.ReadInteger("FormLeft", value));
    // After CloseKey a write is dropped without an error, as on a store that was never opened.
    registry.WriteInteger("FormLeft", 2);
    QCOMPARE(ReadBytes(StorePath()), QByteArray("FormLeft=1\n"));
}

void TestRegistry::usableWindowPlaces_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("side");
    QTest::addColumn<bool>("corner");
    // A desktop of 1920 pixels starting at -1920: a second screen left of the first.
    QTest::newRow("ordinary") << 700 << true << true;
    // A side must be at least 1, while a corner may be zero or negative.
    QTest::newRow("zero") << 0 << false << true;
    QTest::newRow("negative") << -700 << false << true;
    // A side may reach 2 * 1920 = 3840. A corner may lie up to 3840 beyond either end of the
    // desktop: here that runs from -1920 - 3840 = -5760 to -1920 + 1920 + 3840 = 3840.
    QTest::newRow("twice the desktop") << 3840 << true << true;
    QTest::newRow("past twice the desktop") << 3841 << false << false;
    QTest::newRow("far left") << -1920 - 3840 << false << true;
    QTest::newRow("past far left") << -1920 - 3841 << false << false;
    QTest::newRow("32-bit top") << 2147483647 << false << false;
    // Written as a difference because 2147483648 does not fit in an int, so the minus sign would
    // come too late.
    QTest::newRow("32-bit bottom") << -2147483647 - 1 << false << false;
}

void TestRegistry::usableWindowPlaces()
{
    QFETCH(int, value);
    QFETCH(bool, side);
    QFETCH(bool, corner);
    QCOMPARE(UsableWindowSide(value, 1920), side);
    QCOMPARE(UsableWindowCorner(value, -1920, 1920), corner);
}

void TestRegistry::storedPlace_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QRect>("place");  // null: refused
    // A desktop of 1920 × 1080 pixels: twice its height is far less than twice its width.
    QTest::newRow("whole") << QByteArray("FormLeft=-100\nFormTop=50\nFormWidth=3000\nFormHeight=900\n")
                           << QRect(-100, 50, 3000, 900);
    // Each number sits on its limit: left 1920 + 3840 = 5760, top 1080 + 2160 = 3240, height 2 *
    // 1080 = 2160, and the smallest width, 1.
    QTest::newRow("lines in another order, others between")
        << QByteArray("FormHeight=2160\nKritPointFont=9\nFormWidth=1\nFormTop=3240\nFormLeft=5760\n")
        << QRect(5760, 3240, 1, 2160);
    // All four numbers are needed; one that is missing or bad refuses the whole place, with no
    // partial result.
    QTest::newRow("one missing") << QByteArray("FormLeft=0\nFormTop=0\nFormWidth=800\n") << QRect();
    QTest::newRow("one no number") << QByteArray("FormLeft=0\nFormTop=x\nFormWidth=800\nFormHeight=600\n") << QRect();
    QTest::newRow("a width of 0") << QByteArray("FormLeft=0\nFormTop=0\nFormWidth=0\nFormHeight=600\n") << QRect();
    // 3000 would pass as a width, where the limit is 3840, but a height may only reach 2160. This
    // catches a check that uses the wrong side of the desktop.
    QTest::newRow("a height only a width could have")
        << QByteArray("FormLeft=0\nFormTop=0\nFormWidth=800\nFormHeight=3000\n") << QRect();
    // 5000 is under the 5760 allowed for a left but over the 3240 allowed for a top.
    QTest::newRow("a top only a left could have")
        << QByteArray("FormLeft=0\nFormTop=5000\nFormWidth=800\nFormHeight=600\n") << QRect();
    // One pixel past the limit of 0 - 3840.
    QTest::newRow("a left far off") << QByteArray("FormLeft=-3841\nFormTop=0\nFormWidth=800\nFormHeight=600\n")
                                    << QRect();
}

void TestRegistry::storedPlace()
{
    QFETCH(QByteArray, store);
    QFETCH(QRect, place);
    WriteBytes(StorePath(), store);
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    const auto read = ReadWindowPlace(registry, MainWindowPlaceKeys, QRect(0, 0, 1920, 1080));
    // A null QRect stands for a refusal, since its width and height are both 0 and no accepted
    // place has such sides.
    QCOMPARE(read.has_value(), !place.isNull());
    if (read)
        QCOMPARE(*read, place);
}

void TestRegistry::placeWrittenInItsOrder()
{
    WriteBytes(StorePath(), "KritPointFont=9\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.BeginUpdate();
    WriteWindowPlace(registry, MainWindowPlaceKeys, QRect(-8, 20, 1024, 700));
    WriteWindowPlace(registry, KritPointPlaceKeys, QRect(301, 138, 249, 480));
    registry.EndUpdate();
    // The order of new lines comes from each key table: left, width, top, height for the first
    // window, but width, left, top, height for the second. Reordering a table would change the
    // file.
    QCOMPARE(ReadBytes(StorePath()),
        QByteArray("KritPointFont=9\nFormLeft=-8\nFormWidth=1024\nFormTop=20\nFormHeight=700\n"
                   "KritPointWidth=249\nKritPointLeft=301\nKritPointTop=138\nKritPointHeight=480\n"));
    QVERIFY(registry.OpenKey());
    QCOMPARE(ReadWindowPlace(registry, KritPointPlaceKeys, QRect(0, 0, 1024, 768)), QRect(301, 138, 249, 480));
}

// The store matches names without regard to case: each of the program's names must still keep its own value.
void TestRegistry::everyStoreNameHasItsOwnLine()
{
    // Gathers the names from the tables the program itself uses, so a name added to one of them is
    // covered without a change here. The numbered filter keys are made at run time and are
    // represented by three samples.
    QStringList names;
    for (const TPlaceKeys* keys : {&MainWindowPlaceKeys, &KritPointPlaceKeys})
        for (const TPlaceKey& key : *keys)
            names << key.Name;
    for (QLatin1StringView key : StoreKeys)
        names << key;
    for (int i = 1; i <= 3; ++i)
        names << QString(ListUnchosenKey) + QString::number(i);
    WriteBytes(StorePath(), "");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.BeginUpdate();
    for (int i = 0; i < names.size(); ++i)
        registry.WriteInteger(names[i], i);
    registry.EndUpdate();
    QVERIFY(registry.OpenKey());
    for (int i = 0; i < names.size(); ++i) {
        int value = -1;
        QVERIFY2(registry.ReadInteger(names[i], value) && value == i, qPrintable(names[i]));
    }
}

void TestRegistry::writeToNameOfTwoLinesChangesTheFirst()
{
    WriteBytes(StorePath(), "FormLeft=1\nFORMLEFT=2\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.WriteInteger("formLeft", 3);
    // Only the line that reads use is changed; the second one stays in the file without effect.
    QCOMPARE(ReadBytes(StorePath()), QByteArray("formLeft=3\nFORMLEFT=2\n"));
    int value = 0;
    QVERIFY(registry.ReadInteger("FORMLEFT", value));
    QCOMPARE(value, 3);
}

void TestRegistry::manyFilterKeys_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("10,000 left-out lines") << 10'000;
    QTest::newRow("100,000 left-out lines") << 100'000;
}

// The list filter keeps one key per left-out line: every one of them reads back and is rewritten in place
// (bench_store times it).
void TestRegistry::manyFilterKeys()
{
    QFETCH(int, count);
    WriteBytes(StorePath(), "# kept\nFormLeft=4\n");
    TListFilterSettings settings;
    settings.Filter.Lines = TLineChoice::Chosen;
    // The numbers run 19, 22, 25 and so on, so a line's number cannot be mistaken for its place in
    // the list.
    for (int n = 0; n < count; ++n)
        settings.Filter.Unchosen.insert(19 + 3 * n);

    {
        Registry store(StorePath());
        QVERIFY(store.OpenKey());
        WriteListFilterSettings(store, settings);
    }
    TListFilterSettings read;
    {
        Registry store(StorePath());
        QVERIFY(store.OpenKey());
        read = ReadListFilterSettings(store);
    }
    // Dropping the smallest number moves the others up by one key: KritPointUnchosen1 goes from 19
    // to 22. The second write thus has to change every numbered key still in use.
    settings.Filter.Unchosen.erase(19);  // one line fewer: every key after it changes
    {
        Registry store(StorePath());
        QVERIFY(store.OpenKey());
        WriteListFilterSettings(store, settings);
    }

    // Puts the settings back to what the first write stored, which is what read was loaded from.
    settings.Filter.Unchosen.insert(19);
    QCOMPARE(read, settings);
    const QByteArray bytes = ReadBytes(StorePath());
    QVERIFY(bytes.startsWith("# kept\nFormLeft=4\nKritPointLines=2\n"));
    QVERIFY(bytes.contains(QStringLiteral("\nKritPointUnchosen=%1\nKritPointUnchosen1=22\n").arg(count - 1).toUtf8()));
    // The 8 other lines are the two from the start and six of the filter's own. The leftover key
    // has a number above the stored count of count - 1.
    QCOMPARE(bytes.count('\n'), qsizetype(count) + 8);  // the last left-out key stays where it stood
}

void TestRegistry::stringValueOfOneLine()
{
    WriteBytes(StorePath(), "FormLeft=1\n");
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    registry.WriteString("Text", "  x = y  ");
    // A value has to fit on one line, so text with a line feed or a carriage return is not stored
    // at all, and no error is raised.
    registry.WriteString("Broken", "a\nb");
    registry.WriteString("Broken", "a\rb");
    QCOMPARE(ReadBytes(StorePath()), QByteArray("FormLeft=1\nText=  x = y  \n"));
    QString value;
    QVERIFY(registry.ReadString("text", value));
    // The file keeps the blanks at the ends but reading trims them, so text that needs them must
    // be encoded first. Only the first equals sign parts name from value; the one inside the text
    // survives.
    QCOMPARE(value, QStringLiteral("x = y"));
    QVERIFY(!registry.ReadString("Broken", value));
    // A value has no type in the file, so a number can be read as text too.
    QVERIFY(registry.ReadString("FormLeft", value));
    QCOMPARE(value, QStringLiteral("1"));
}

void TestRegistry::listExportFileRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/home/user/list.txt";
    QTest::newRow("cyrillic and spaces") << "/home/user/мои списки/критические точки.csv";
    // Stored as they are, these blanks would be trimmed on reading; the path is kept as a file
    // URL, where they are escaped.
    QTest::newRow("spaces at the ends") << "/tmp/ name .ics ";
    // A bare line break would make WriteString drop the value.
    QTest::newRow("a line break") << "/tmp/two\nlines.txt";
    // The percent sign must itself be escaped, or the %20 in this name would come back as a blank.
    QTest::newRow("signs of the store and of URLs") << "/tmp/a=b%20#c?d.txt";
}

void TestRegistry::listExportFileRoundTrip()
{
    QFETCH(QString, path);
    WriteBytes(StorePath(), "KritPointFont=9\n");
    {
        Registry registry(StorePath());
        QVERIFY(registry.OpenKey());
        WriteListExportFile(registry, path);
    }
    const QByteArray bytes = ReadBytes(StorePath());
    QCOMPARE(bytes.count('\n'), 2);  // one line of its own, whatever the name holds
    QVERIFY(bytes.startsWith("KritPointFont=9\n"));
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    QCOMPARE(ReadListExportFile(registry), std::optional<QString>(path));
}

void TestRegistry::storedListExportFile_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("path");  // empty: none
    QTest::newRow("none") << QByteArray("KritPointFont=9\n") << QString();
    QTest::newRow("empty") << QByteArray("KritPointExportFile=\n") << QString();
    QTest::newRow("not a URL") << QByteArray("KritPointExportFile=::list\n") << QString();
    // Only a URL is taken; a path on its own is treated as if nothing were stored.
    QTest::newRow("a plain path") << QByteArray("KritPointExportFile=/tmp/list.txt\n") << QString();
    QTest::newRow("not a local file") << QByteArray("KritPointExportFile=http://host/list.txt\n") << QString();
    QTest::newRow("relative") << QByteArray("KritPointExportFile=file:list.txt\n") << QString();
    // The final slash marks a folder, which cannot be an export file.
    QTest::newRow("a folder") << QByteArray("KritPointExportFile=file:///tmp/\n") << QString();
    QTest::newRow("bad escapes") << QByteArray("KritPointExportFile=file:///tmp/%zz.txt\n") << QString();
    // %D1%81 and %D0%BF are the UTF-8 bytes of the two Cyrillic letters. The name matches without
    // case, and the blanks around the value are trimmed before it is decoded.
    QTest::newRow("other case, spaces around")
        << QByteArray("kritpointexportfile =  file:///tmp/%D1%81%D0%BF.txt \n") << QStringLiteral("/tmp/сп.txt");
    // The path comes back in its resolved form, with a/.. taken out.
    QTest::newRow("steps up") << QByteArray("KritPointExportFile=file:///tmp/a/../b.txt\n") << "/tmp/b.txt";
}

void TestRegistry::storedListExportFile()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, path);
    WriteBytes(StorePath(), store);
    Registry registry(StorePath());
    QVERIFY(registry.OpenKey());
    const auto read = ReadListExportFile(registry);
    // An empty path in the table means that nothing may be returned, which value_or turns into the
    // same empty text.
    QCOMPARE(read.value_or(QString()), path);
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
