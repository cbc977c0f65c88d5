// The program's own text files (settings, person book, notes): how their bytes are decoded, and that one
// which cannot be read or decoded is told of by name and never written over.
#include "ChartModel.h"
#include "CommandLineKit.h"
#include "FilePermissionsForRoot.h"
#include "InfoPoints.h"
#include "KelvoraError.h"
#include "PersonBook.h"
#include "TempWorkDir.h"
#include "TextFile.h"

#include <QDir>
#include <QStringEncoder>
#include <QTest>

#include <optional>
#include <unistd.h>

namespace {
// GoodContent and LoadAndChange tell the kind of file by these names; whatever is neither Settings
// nor Persons is handled as notes.
const QString Settings = QStringLiteral("kelvora.ini");
const QString Persons = QStringLiteral("persons.ini");
const QString Notes = QStringLiteral("infoPoint.lnk");

// The two reasons as the program words them. The tests compare whole messages built with them, so
// a changed wording in the program must be repeated here.
const QString MixedEncodings = QStringLiteral("часть его строк в кодировке UTF-8, а часть в другой (Windows-1251)");
const QString NoRight = QStringLiteral("нет прав на его чтение");

// Encodes with Qt's converter and not with EncodeText, so the bytes given to the tests do not come
// from the code they check.
QByteArray Cp1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(KELVORA_FIXTURES "/hostile/") + name);
    // A fixture that cannot be opened gives empty bytes; fileOfTwoEncodingsLeftAsItWas checks for
    // that before it uses them.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A readable file of each kind, with something a change can act on.
QByteArray GoodContent(const QString& name)
{
    if (name == Settings)
        return "[Lines]\r\nMashtab=30\r\n[Line_1]\r\nName=Mars\r\nPeriod=686.98\r\nColor=255\r\n";
    if (name == Persons)
        return "[Person1]\r\nName=Anna\r\nYear=1990\r\nMonth=1\r\nDay=2\r\nHour=3\r\nMin=4\r\nSec=5\r\nPol=1\r\n";
    // The number after the equals sign counts the lines of the note that follow, here one.
    return "13=1\r\nnote\r\n";
}

// What the program made of a file of the working directory: what it tells the user of it, and whether
// the change it then tried was refused.
struct Outcome {
    QString Problem;
    // Set only by EWriteError; an exception of another type leaves LoadAndChange and fails the
    // test.
    bool Refused = false;
};

// Loads the file as the program does and tries the change a user would make: saving the settings,
// deleting a person, storing a note.
Outcome LoadAndChange(const TempWorkDir& dir, const QString& name)
{
    Outcome outcome;
    try {
        if (name == Settings) {
            TChartModel model(dir.Path());
            model.ReadScaleSettings();
            model.LoadLines();
            model.ReadDisplaySettings();
            // Taken before the change, because a refused SaveSettings throws and would skip an
            // assignment after it. The other two branches keep the same order. The directory holds
            // only the one file, so a single message is expected here.
            outcome.Problem = model.UnreadableFiles().join(u'\n');
            model.SaveSettings();
        } else if (name == Persons) {
            TPersonBook book(dir.FilePath(name));
            outcome.Problem = book.Ini.Problem();
            // GoodContent has a Person1, so on a readable book this removal alters the file.
            book.Remove(1);
        } else {
            TInfoPoints notes;
            notes.Load(dir.FilePath(name));
            outcome.Problem = notes.Problem();
            // GoodContent has a note under 13 only, so a note under 124 must alter a readable
            // file.
            notes.Store(QStringLiteral("124"), QStringLiteral("новая"), dir.FilePath(name));
        }
    } catch (const EWriteError&) {
        outcome.Refused = true;
    }
    return outcome;
}

// The file belongs to another user and only that user may read it.
void MakeUnreadable(const QString& path)
{
    // An ordinary user is shut out of an own file by taking all its permission bits away. Root may
    // change owners, so for root the file is given to another user instead.
    if (::geteuid() != 0) {
        QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
        return;
    }
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    // Group and others get no bits, so after the change of owner only user 65534 is admitted by
    // the file's mode.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// Whether this thread may read a file it has no right to read, as root keeping its powers does.
bool ReadsAnyway(const QString& path)
{
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly);
}
}  // namespace

// Goes from the inside out: decode checks bytes alone, the next tests go through the objects that
// load and save the files, and the last one through the command line. The file tests share one
// rule: a file that cannot be understood is named in the message and keeps its bytes.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void ownWriteNeverMakesTwoEncodings();
    void fileOfTwoEncodingsLeftAsItWas_data();
    void fileOfTwoEncodingsLeftAsItWas();
    void unreadableFileLeftAsItWas_data();
    void unreadableFileLeftAsItWas();
    void commandLineFailsOnUnreadableFile_data();
    void commandLineFailsOnUnreadableFile();
};

void TestTextFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Tells how to read the text column: the decoded text when true, the reason of the failure
    // when false.
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");  // the text, or what the failure says
    // In Windows-1251 this name is CC E0 F0 F1. CC would need a continuation byte after it in
    // UTF-8 and E0 is none, so the line cannot pass for UTF-8 and settles the encoding of the rows
    // that hold it.
    const QString mars = QStringLiteral("Name=Марс\r\n");
    const QString jupiter = QStringLiteral("Name=Юпитер\r\n");

    QTest::newRow("UTF-8") << mars.toUtf8() << true << int(TextEncoding::Utf8) << mars;
    QTest::newRow("Windows-1251") << Cp1251(mars + jupiter) << true << int(TextEncoding::Cp1251) << mars + jupiter;
    // "ЖЁ" is C6 A8 in Windows-1251, a valid UTF-8 sequence of no Russian letter.
    QTest::newRow("Windows-1251 letters forming UTF-8")
        << Cp1251(mars + QStringLiteral("defName=ЖЁ\r\n")) << true << int(TextEncoding::Cp1251)
        << mars + QStringLiteral("defName=ЖЁ\r\n");
    // EF BB BF are the letters "п»ї" in Windows-1251. As the rest is not UTF-8 they stay in the
    // text, otherwise writing it back would lose three bytes.
    QTest::newRow("Windows-1251 after the bytes of a mark")
        << QByteArray("\xEF\xBB\xBF[B]\r\n") + Cp1251(mars) << true << int(TextEncoding::Cp1251)
        << QStringLiteral("п»ї[B]\r\n") + mars;
    // The encoding column matters for failures too: the one tried last, Windows-1251, is reported
    // even though no text comes back.
    QTest::newRow("sections in both") << mars.toUtf8() + Cp1251(jupiter) << false << int(TextEncoding::Cp1251)
                                      << MixedEncodings;
    QTest::newRow("Windows-1251 first") << Cp1251(jupiter) + mars.toUtf8() << false << int(TextEncoding::Cp1251)
                                        << MixedEncodings;
    // FF never occurs in UTF-8. Reading the whole as Windows-1251 would succeed but spoil the
    // Russian name: "М" is D0 9C in UTF-8 and would turn into "Рњ". So the text is refused.
    QTest::newRow("UTF-8 with a stray byte")
        << QByteArray("; \xFF\r\n") + mars.toUtf8() << false << int(TextEncoding::Cp1251) << MixedEncodings;
    QTest::newRow("UTF-8 after its mark, then Windows-1251")
        << QByteArray("\xEF\xBB\xBF") + mars.toUtf8() + Cp1251(jupiter) << false << int(TextEncoding::Cp1251)
        << MixedEncodings;
    // The length is given because the literal holds a zero byte, which would otherwise end it.
    // After the two bytes of the mark come three more, one and a half UTF-16 units.
    QTest::newRow("UTF-16 of an odd length") << QByteArray("\xFF\xFE[\0x", 5) << false << int(TextEncoding::Utf16Le)
                                             << QStringLiteral("его текст в кодировке UTF-16 повреждён");
}

void TestTextFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    // No row expects this value, so a DecodeText that left the encoding unset would be noticed.
    TextEncoding found = TextEncoding::Utf8Bom;
    QString failure;
    const std::optional<QString> result = DecodeText(bytes, found, &failure);
    QCOMPARE(result.has_value(), decoded);
    QCOMPARE(int(found), encoding);
    // The result may be read only when it holds a text, hence the choice between it and the
    // failure.
    QCOMPARE(decoded ? *result : failure, text);
    if (!decoded)
        return;
    // What decodes is written back byte for byte.
    QCOMPARE(EncodeText(*result, found), std::optional<QByteArray>(bytes));
}

void TestTextFile::ownWriteNeverMakesTwoEncodings()
{
    TempWorkDir dir;
    dir.Write(Persons, Cp1251(QStringLiteral("[Person1]\r\nName=Марс\r\n")));
    IniFile ini(dir.FilePath(Persons));
    // "Р»" in Windows-1251 is D0 BB, which is "л" in UTF-8: that line would make the file one of both.
    ini.WriteString(QStringLiteral("Person2"), QStringLiteral("Name"), QStringLiteral("Р»"));
    // A second object reads the file from disk, so the checks see what was written and not what
    // the first one holds. Which encoding the file now has is left open; both names must come back
    // whole.
    const IniFile again(dir.FilePath(Persons));
    QCOMPARE(again.Problem(), QString());
    QCOMPARE(again.ReadString(QStringLiteral("Person1"), QStringLiteral("Name"), QString()), QStringLiteral("Марс"));
    QCOMPARE(again.ReadString(QStringLiteral("Person2"), QStringLiteral("Name"), QString()), QStringLiteral("Р»"));
}

void TestTextFile::fileOfTwoEncodingsLeftAsItWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("settings") << Settings << "ini_mixed_encodings.ini";
    QTest::newRow("person book") << Persons << "persons_mixed_encodings.ini";
    QTest::newRow("notes") << Notes << "notes_mixed_encodings.lnk";
}

void TestTextFile::fileOfTwoEncodingsLeftAsItWas()
{
    QFETCH(QString, name);
    QFETCH(QString, fixture);
    TempWorkDir dir;
    const QByteArray bytes = Fixture(fixture);
    // A missing fixture would put an empty file in the directory, and that has no two encodings to
    // refuse.
    QVERIFY(!bytes.isEmpty());
    dir.Write(name, bytes);
    const Outcome outcome = LoadAndChange(dir, name);
    QCOMPARE(outcome.Problem, UnreadableFileText(dir.FilePath(name), MixedEncodings));
    QVERIFY(outcome.Refused);
    QCOMPARE(dir.Read(name), bytes);
    // Nothing else may be left behind by the refused write, such as a temporary or backup copy;
    // Hidden covers names that begin with a dot.
    QCOMPARE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestTextFile::unreadableFileLeftAsItWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("settings") << Settings;
    QTest::newRow("person book") << Persons;
    QTest::newRow("notes") << Notes;
}

void TestTextFile::unreadableFileLeftAsItWas()
{
    QFETCH(QString, name);
    TempWorkDir dir;
    dir.Write(name, GoodContent(name));
    // Readable, the same file is changed.
    QCOMPARE(LoadAndChange(dir, name).Problem, QString());
    // The bytes after the successful change are what the refused one must leave. That they differ
    // from GoodContent shows the same change does reach the disk when the file is readable, so the
    // later refusal comes from the rights.
    const QByteArray bytes = dir.Read(name);
    QVERIFY(bytes != GoodContent(name));
    MakeUnreadable(dir.FilePath(name));
    // Declared outside the block, as it is checked after the guard is gone. The change of owner
    // comes before the block and the reading back after it, since both need the rights the guard
    // takes from root.
    Outcome outcome;
    {
        const FilePermissionsForRoot asUser;
        if (ReadsAnyway(dir.FilePath(name)))
            QSKIP("this process reads files it has no right to and cannot give that power up");
        outcome = LoadAndChange(dir, name);
    }
    // The message must carry the full path and the reason, not just any error.
    QCOMPARE(outcome.Problem, UnreadableFileText(dir.FilePath(name), NoRight));
    QVERIFY(outcome.Refused);
    QCOMPARE(dir.Read(name), bytes);
}

void TestTextFile::commandLineFailsOnUnreadableFile_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("name");     // the file spoilt
    QTest::addColumn<QString>("fixture");  // what it holds instead, or nothing: it is made unreadable
    QTest::addColumn<int>("status");
    // The arguments are later split at single spaces, so no value in these rows may contain one.
    const QString points = QStringLiteral("points --birth 1990-3-15T8:30:0 --sex m --from 2024-1-1 --to 2024-3-1");
    QTest::newRow("points") << points << Settings << QString() << int(CliFailed);
    QTest::newRow("values") << "values --birth 2000-1-1 --sex m --at 2024-1-1" << Settings << QString()
                            << int(CliFailed);
    QTest::newRow("chart") << "chart --birth 2000-1-1 --sex m --date 2024-1-1 --output chart.png" << Settings
                           << QString() << int(CliFailed);
    QTest::newRow("coincidences") << "coincidences --birth 2000-1-1 --sex m --from 2024-1-1 --to 2024-2-1" << Settings
                                  << QString() << int(CliFailed);
    QTest::newRow("settings in two encodings") << points << Settings << "ini_mixed_encodings.ini" << int(CliFailed);
    // The notes are read only when asked for. With --notes an unreadable file is an error, while
    // the last row, without it, must succeed on the same file.
    QTest::newRow("points with notes") << points + " --notes" << Notes << QString() << int(CliFailed);
    QTest::newRow("notes in two encodings")
        << points + " --notes" << Notes << "notes_mixed_encodings.lnk" << int(CliFailed);
    QTest::newRow("points without the notes") << points << Notes << QString() << int(CliOk);
}

void TestTextFile::commandLineFailsOnUnreadableFile()
{
    QFETCH(QString, args);
    QFETCH(QString, name);
    QFETCH(QString, fixture);
    QFETCH(int, status);
    TempWorkDir dir;
    dir.CopyDeliveredData();
    // Gives every row a good notes file first; after that exactly one file, the one in the name
    // column, is spoilt.
    dir.Write(Notes, "13=1\r\nnote\r\n");
    if (!fixture.isEmpty())
        dir.Write(name, Fixture(fixture));
    else
        MakeUnreadable(dir.FilePath(name));
    // Outlives the guard, so that the result is compared with the process's full rights back.
    CliRun run;
    {
        const FilePermissionsForRoot asUser;
        if (fixture.isEmpty() && ReadsAnyway(dir.FilePath(name)))
            QSKIP("this process reads files it has no right to and cannot give that power up");
        run = RunCommandLineIn(dir.Path(), args.split(u' '));
    }
    QCOMPARE(run.Status, status);
    // The one row that succeeds needs only some output; the checks of the message below are for
    // failures.
    if (status == CliOk) {
        QVERIFY(!run.Out.isEmpty());
        return;
    }
    const QString reason = fixture.isEmpty() ? NoRight : MixedEncodings;
    // Compared whole: the program's name, one message and a line end, with nothing before or
    // after.
    QCOMPARE(run.Err, QStringLiteral("kelvora: ") + UnreadableFileText(dir.FilePath(name), reason) + u'\n');
    // A failed command prints no part of a result, so a script cannot take half a list for a whole
    // one.
    QCOMPARE(run.Out, QString());
    // Matters for the chart row, which names this picture as its output: the failure must come
    // before the file is created.
    QVERIFY(!QFile::exists(dir.FilePath(QStringLiteral("chart.png"))));
}

QTEST_MAIN(TestTextFile)
#include "tst_textfile.moc"
