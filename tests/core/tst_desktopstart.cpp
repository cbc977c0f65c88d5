// The working directory a start from the desktop menu prepares from the installed data.
#include "DesktopStart.h"
#include "FilePermissionsForRoot.h"
#include "TempWorkDir.h"

#include <QFile>
#include <QTest>

#include <optional>

// Checks the two preparation steps, `PrepareWorkDir` for the data files and
// `PrepareWindowPlaceStore` for the settings file. Both share one rule: a name that is already
// taken, by whatever it may be, stays as it is.
class TestDesktopStart : public QObject {
    Q_OBJECT
private slots:
    void copiesWhatIsMissingOnly();
    void makesTheFolder();
    void refused_data();
    void refused();
    void userFolderFromXdg();
    void windowPlaceStore_data();
    void windowPlaceStore();
};

// The data folder offers four names and each meets another case: `kelvora.ini` is already there
// with other content, `sun.bmp` is held by a dangling link, `Kelvora.hlp` is missing, and
// `desktop` is a folder. Only the third is copied.
void TestDesktopStart::copiesWhatIsMissingOnly()
{
    TempWorkDir data;
    data.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\nMashtab=50\r\n");
    data.Write(QStringLiteral("sun.bmp"), "BMsun");
    data.Write(QStringLiteral("Kelvora.hlp"), "<html>");
    QVERIFY(QDir(data.Path()).mkdir(QStringLiteral("desktop")));
    TempWorkDir work;
    work.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\nMashtab=7\r\n");
    // A name the user holds with a link to nowhere stays the user's too.
    QVERIFY(QFile::link(work.FilePath(QStringLiteral("gone")), work.FilePath(QStringLiteral("sun.bmp"))));

    const TWorkDirPrepared first = PrepareWorkDir(data.Path(), work.Path());
    QVERIFY2(first.Ok, qPrintable(first.Error));
    QCOMPARE(first.Copied, QStringList{"Kelvora.hlp"});
    QCOMPARE(work.Read(QStringLiteral("kelvora.ini")), QByteArray("[Lines]\r\nMashtab=7\r\n"));
    QCOMPARE(work.Read(QStringLiteral("Kelvora.hlp")), QByteArray("<html>"));
    // `isSymLink` looks at the link itself, while `exists` follows it and would say false for a
    // link to nowhere. An existence check alone would therefore take the name for free.
    QVERIFY(QFileInfo(work.FilePath(QStringLiteral("sun.bmp"))).isSymLink());
    // Folders inside the data folder are not carried over, only its files.
    QVERIFY(!QFileInfo::exists(work.FilePath(QStringLiteral("desktop"))));

    // The next start finds everything there and copies nothing, even over a file the user emptied.
    work.Write(QStringLiteral("Kelvora.hlp"), QByteArray());
    const TWorkDirPrepared second = PrepareWorkDir(data.Path(), work.Path());
    QVERIFY(second.Ok);
    QVERIFY(second.Copied.isEmpty());
    QCOMPARE(work.Read(QStringLiteral("Kelvora.hlp")), QByteArray());
}

void TestDesktopStart::makesTheFolder()
{
    TempWorkDir data;
    data.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\n");
    data.Write(QStringLiteral("default.bmp"), "BM");
    TempWorkDir home;
    // Neither the last folder nor `.local/share` above it is made by the test, so the whole chain
    // has to come from `PrepareWorkDir`.
    const QString work = home.FilePath(QStringLiteral(".local/share/kelvora"));
    const TWorkDirPrepared prepared = PrepareWorkDir(data.Path(), work);
    QVERIFY2(prepared.Ok, qPrintable(prepared.Error));
    // `Copied` is in name order, not in the order of writing: `kelvora.ini` was written first but
    // is expected last.
    QCOMPARE(prepared.Copied, (QStringList{"default.bmp", "kelvora.ini"}));
    QCOMPARE(QDir(work).entryList(QDir::Files, QDir::Name), prepared.Copied);
}

void TestDesktopStart::refused_data()
{
    // The kind picks the obstacle built in `refused`; the error is only the beginning of the
    // message, which may go on with details.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("no data folder") << "no data"
                                    << "нет папки с данными программы";
    QTest::newRow("a file where the folder goes") << "file"
                                                  << "не удалось создать папку";
    QTest::newRow("a folder that takes no files") << "read-only"
                                                  << "не удалось скопировать kelvora.ini";
}

void TestDesktopStart::refused()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    TempWorkDir data;
    data.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\n");
    TempWorkDir home;
    QString work = home.FilePath(QStringLiteral("kelvora"));
    QString dataDir = data.Path();
    if (kind == u"no data")
        dataDir = home.FilePath(QStringLiteral("nowhere"));
    // A plain file takes the very name the working folder needs, so the folder cannot be made.
    if (kind == u"file")
        home.Write(QStringLiteral("kelvora"), "x");
    // Optional, so that the guard exists only for the read-only kind and its life can be ended
    // right after the call under test.
    std::optional<FilePermissionsForRoot> asUser;
    if (kind == u"read-only") {
        QVERIFY(QDir(home.Path()).mkdir(QStringLiteral("kelvora")));
        // Without the write bit the folder can still be entered and listed, but no file can be
        // created in it. The folder is made and restricted before the guard starts.
        QVERIFY(QFile::setPermissions(work, QFile::ReadOwner | QFile::ExeOwner));
        asUser.emplace();
    }
    const TWorkDirPrepared prepared = PrepareWorkDir(dataDir, work);
    asUser.reset();
    // The write bit is given back before the checks, because a failed check returns from the
    // function at once and would leave the folder locked.
    if (kind == u"read-only")
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!prepared.Ok);
    QVERIFY2(prepared.Error.startsWith(error), qPrintable(prepared.Error));
    QVERIFY(prepared.Copied.isEmpty());
}

void TestDesktopStart::userFolderFromXdg()
{
    TempWorkDir home;
    // The variable has to be set before the call, whose result is then that folder plus `kelvora`.
    // It belongs to the whole process, so it is removed again for the tests that follow.
    qputenv("XDG_DATA_HOME", home.Path().toLocal8Bit());
    QCOMPARE(DesktopWorkDir(), home.FilePath(QStringLiteral("kelvora")));
    qunsetenv("XDG_DATA_HOME");
}

void TestDesktopStart::windowPlaceStore_data()
{
    // `ready` is the expected return value: true when a regular store stands there afterwards, new
    // or old, and false when something else blocks its name or its folder.
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("ready");
    QTest::newRow("nothing yet, nor its folders") << "nothing" << true;
    QTest::newRow("a store with places") << "places" << true;
    QTest::newRow("a link to nowhere") << "link" << false;
    QTest::newRow("a folder under its name") << "folder" << false;
    QTest::newRow("a file where its folder goes") << "file for folder" << false;
    QTest::newRow("a folder that takes no files") << "read-only" << false;
}

// The store is made once, empty; whatever already stands under its name is never replaced.
void TestDesktopStart::windowPlaceStore()
{
    QFETCH(QString, found);
    QFETCH(bool, ready);
    TempWorkDir home;
    const QString folder = home.FilePath(QStringLiteral(".config/Tevrin/Kelvora"));
    const QString store = folder + QStringLiteral("/2.0");
    const QString linkTarget = home.FilePath(QStringLiteral("gone"));
    const QByteArray places = "FormLeft=5\nMine=1\n";
    // Two kinds go without the folder: "nothing" shows that the call makes the missing folders
    // itself, and "file for folder" needs the name `Tevrin` free for a plain file.
    if (found != u"nothing" && found != u"file for folder")
        QVERIFY(QDir().mkpath(folder));
    if (found == u"places")
        home.Write(QStringLiteral(".config/Tevrin/Kelvora/2.0"), places);
    // Opening the store for writing through this link would create the file `gone`, which is why
    // the target is checked afterwards too.
    if (found == u"link")
        QVERIFY(QFile::link(linkTarget, store));
    if (found == u"folder")
        QVERIFY(QDir().mkpath(store));
    if (found == u"file for folder") {
        QVERIFY(QDir().mkpath(home.FilePath(QStringLiteral(".config"))));
        home.Write(QStringLiteral(".config/Tevrin"), "x");
    }
    std::optional<FilePermissionsForRoot> asUser;
    if (found == u"read-only") {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        asUser.emplace();
    }
    const bool prepared = PrepareWindowPlaceStore(store);
    asUser.reset();
    // Done for every kind, with the result ignored: where a file stands in place of `Tevrin` this
    // path does not exist and the call merely fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(prepared, ready);
    if (found == u"nothing")
        QCOMPARE(home.Read(QStringLiteral(".config/Tevrin/Kelvora/2.0")), QByteArray());
    if (found == u"places")
        QCOMPARE(home.Read(QStringLiteral(".config/Tevrin/Kelvora/2.0")), places);
    if (found == u"link") {
        QVERIFY(QFileInfo(store).isSymLink());
        QVERIFY(!QFileInfo::exists(linkTarget));
    }
    if (found == u"folder")
        QVERIFY(QFileInfo(store).isDir());
    if (found == u"file for folder")
        QCOMPARE(home.Read(QStringLiteral(".config/Tevrin")), QByteArray("x"));
    // Looked up after the permissions are back, so the answer shows that no store was made and not
    // that it could not be seen.
    if (found == u"read-only")
        QVERIFY(!QFileInfo::exists(store));

    // A second start finds the store and leaves it as the first start and the user left it.
    if (ready) {
        // Fills the store as a run of the program would, so that the second call has content to
        // lose if it made the store anew.
        home.Write(QStringLiteral(".config/Tevrin/Kelvora/2.0"), places);
        QVERIFY(PrepareWindowPlaceStore(store));
        QCOMPARE(home.Read(QStringLiteral(".config/Tevrin/Kelvora/2.0")), places);
    }
}

QTEST_MAIN(TestDesktopStart)
#include "tst_desktopstart.moc"
