/*
 * Makes a write through ReplaceFile fail halfway and checks that the target keeps its old bytes
 * and that nothing else is left in its folder. The data rows pair two ways of giving up, a false
 * return and an exception, with an open folder and one closed to new files. The test writes the
 * old file, closes the folder if the row asks for it, runs the failing writer, then opens the
 * folder again before it looks at the result.
 */
#include "AtomicFile.h"
#include "FilePermissionsForRoot.h"
#include "TempWorkDir.h"

#include <QTest>

#include <optional>
#include <stdexcept>

namespace {
enum class Failure { Refused, Thrown };
}  // namespace
Q_DECLARE_METATYPE(Failure)

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
};

void TestAtomicFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("writer says no") << Failure::Refused << false;
    QTest::newRow("writer throws") << Failure::Thrown << false;
    QTest::newRow("writer says no, in place") << Failure::Refused << true;
    QTest::newRow("writer throws, in place") << Failure::Thrown << true;
}

// Half the new content is out when the writer gives up; the old file must come through whole either way.
void TestAtomicFile::failedWriteKeepsTheOldFile()
{
    QFETCH(Failure, failure);
    QFETCH(bool, inPlace);
    TempWorkDir dir;
    const QString folder = dir.FilePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("file.txt"));
    const QByteArray old = QByteArray("old content\n").repeated(100);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    std::optional<FilePermissionsForRoot> obeyPermissions;
    if (inPlace) {
        // Without write permission on the folder no new file can be made in it, while file.txt
        // itself stays writable, so the replacement has to go through the existing file.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        obeyPermissions.emplace();
        if (QFile(QDir(folder).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly))
            QSKIP("this process may create files in a closed folder and cannot give that power up");
    }

    // The old content is 12 × 100 = 1200 bytes, so 600 reach the device before the writer fails.
    const auto write = [&](QIODevice& device) {
        device.write(QByteArray(old.size() / 2, 'n'));
        if (failure == Failure::Thrown)
            throw std::runtime_error("gave up");
        return false;
    };
    if (failure == Failure::Thrown)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ReplaceFile(path, write));
    else
        QCOMPARE(ReplaceFile(path, write), std::optional<QString>(WriteErrorText(path)));
    obeyPermissions.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(dir.Read(QStringLiteral("folder/file.txt")), old);
    // Hidden entries are listed too, so a temporary file left behind would fail the comparison.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("file.txt")});
}

QTEST_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
