// Every test runs with a home and XDG folders of its own, made fresh, so no test reads or writes the
// user's files (Qt's file dialogs, for one, keep their history in the configuration folder).
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

class TestTestHome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void foldersAreTheTestsOwn_data();
    void foldersAreTheTestsOwn();
    void madeFreshForEachRun();
    void runtimeFolderIsPrivate();

private:
    bool IsOwn(const QString& folder) const
    {
        return !folder.isEmpty() && QDir::cleanPath(folder).startsWith(Own + u'/');
    }

    QString Own;  // the folder this test's home and XDG folders lie in
};

void TestTestHome::initTestCase()
{
    Own = QDir::cleanPath(QStringLiteral(KELVORA_TEST_HOMES "/tst_testhome"));
}

void TestTestHome::foldersAreTheTestsOwn_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("home") << QDir::homePath();
    QTest::newRow("configuration") << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QTest::newRow("data") << QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QTest::newRow("cache") << QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QTest::newRow("runtime") << QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

void TestTestHome::foldersAreTheTestsOwn()
{
    QFETCH(QString, folder);
    QVERIFY2(IsOwn(folder), qPrintable(folder));
}

// A file left by the run before would show here; this run leaves one for the next to miss.
void TestTestHome::madeFreshForEachRun()
{
    QVERIFY(QFileInfo(Own).isDir());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(IsOwn(config), qPrintable(config));  // never writes into a folder that is not the test's
    QStringList found;
    QDirIterator it(
        Own, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isDir() || it.fileInfo().isSymLink())
            found << it.filePath();
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u' ')));
    QFile left(QDir(config).filePath(QStringLiteral("QtProject.conf")));
    QVERIFY(left.open(QIODevice::WriteOnly));
    QCOMPARE(left.write("[FileDialog]\n"), 13);
}

// Qt refuses a runtime folder that others may enter, and tests would then warn or fall back to /tmp.
void TestTestHome::runtimeFolderIsPrivate()
{
    const QFileInfo runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QVERIFY(runtime.isDir());
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QVERIFY(!(runtime.permissions() & others));
    QVERIFY(runtime.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QTEST_GUILESS_MAIN(TestTestHome)
#include "tst_testhome.moc"
