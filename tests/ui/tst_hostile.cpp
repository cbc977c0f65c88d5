// Hostile files in the working directory and the window-place store: the program starts on each,
// shows and paints its window, and ends in the outcome the table gives.
#include "Constants.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "FilePermissionsForRoot.h"
#include "MainWindow.h"
#include "MenuKit.h"
#include "MessageRecorder.h"
#include "TempWorkDir.h"
#include "TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWidgetAction>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts the real main window on damaged, oversized or unreadable files and compares what comes
// out with a table. Each Case becomes one QTest row through AddRow. The test then lets Install
// fill a fresh temporary directory, builds the window on that directory, paints it and reads back
// the messages, lines, menu, fonts, window place and notes. The files have to be in place and the
// message recorder alive before the window is constructed, because start-up is what is being
// observed. A second, smaller test covers files the process has no right to read.
const QString Ini = QStringLiteral("kelvora.ini");
const QString Notes = QStringLiteral("infoPoint.lnk");
const QString Store = QStringLiteral("store");
const QString Marker = QStringLiteral("marker.bmp");
// These numbers pair with the defaults of Case: Place is 0, 0, 1000, 600 and KritPointShown is
// false. Change one side and each row that relies on the plain store fails.
const QByteArray PlainStore = "FormLeft=0\nFormTop=0\nFormWidth=1000\nFormHeight=600\nKritPointShow=0\n";

// The expected texts are compared whole with what the program shows, so wording and punctuation
// must match it exactly.
QString Missing(int n)
{
    return QStringLiteral("Линии под номером %1 не существует в файле описания!").arg(n);
}

QString BadPeriod(int n)
{
    return QStringLiteral("Линия под номером %1 имеет неверный период в файле описания!").arg(n);
}

// The start-up message of a file of the working directory that cannot be read; "<dir>" stands for the directory.
QString Unreadable(const QString& name, const QString& reason)
{
    return UnreadableFileText(QStringLiteral("<dir>/") + name, reason);
}

const QString MixedEncodings = QStringLiteral("часть его строк в кодировке UTF-8, а часть в другой (Windows-1251)");
const QString NotAFile = QStringLiteral("это не обычный файл");

// A file that cannot be opened and a file of zero bytes both give an empty array; Install tells
// them apart by the fixture's name.
QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(KELVORA_FIXTURES "/hostile/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The big fixtures are made here rather than kept in the repository.
QByteArray Generated(const QString& name)
{
    if (name == u"@ten_mb_line") {
        // One name of 10,485,760 characters on a single line. Its row expects only the first 1023
        // of them to reach the loaded line.
        return "[Lines]\r\nMashtab=30\r\n[Line_1]\r\nPeriod=10\r\nColor=1\r\nName=" + QByteArray(10 * 1024 * 1024, 'x')
            + "\r\n";
    }
    if (name == u"@thousand_line_sections") {
        QByteArray text = "[Lines]\r\nMashtab=30\r\n";
        // Periods run from 10 to 709: n = 1 gives 11, n = 699 gives 709, and n = 700 wraps to 10.
        // All are thus positive, and no section is meant to be refused.
        for (int n = 1; n <= 1000; ++n)
            text += "[Line_" + QByteArray::number(n) + "]\r\nPeriod=" + QByteArray::number(10 + n % 700)
                + "\r\nColor=" + QByteArray::number(n * 97) + "\r\n";
        return text;
    }
    if (name == u"@ten_thousand_sections") {
        QByteArray text;
        // Odd numbers give "[Section 1]", even ones "[Line_x2]". The second kind begins like a
        // line section but has no plain number after the underscore, so neither kind should load
        // as a line.
        for (int n = 1; n <= 10000; ++n)
            text += (n % 2 ? "[Section " : "[Line_x") + QByteArray::number(n) + "]\r\nColor=" + QByteArray::number(n)
                + "\r\n";
        // The single real line comes last, so it is loaded only if the reader gets through all
        // 10,000 sections before it. There is no Mashtab here, which is why the row keeps the
        // default of 50.
        return text + "[Line_1]\r\nPeriod=10\r\nColor=1\r\n";
    }
    if (name == u"@wide_picture") {
        QImage wide(5000, 1, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before being saved.
        wide.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "BMP");
        return bytes;
    }
    // An unknown "@" name ends here with no bytes, which Install reports as a failed check.
    return QByteArray();
}

// One row of the table: what goes where, and what the program must make of it.
struct Case {
    // The rows use designated initialisers, which C++ accepts only in declaration order, so moving
    // a field here means reordering the rows that name it.
    const char* Row;
    QString Fixture;  // a file of tests/fixtures/hostile, "@..." for a generated one, "@dir" or "@fifo" for those
    QString Target;   // where it goes in the working directory: kelvora.ini, infoPoint.lnk, store, marker.bmp
    QString IniFixture = QString();  // a settings file that goes with a picture or notes fixture
    QList<int> Lines = {};           // the numbers of the lines loaded, in order
    QStringList Messages = {};       // the texts shown at start-up, in order
    // 50 is also what the rows expect when the file's own value is refused, as with -5 or
    // 99999999999.
    int Mashtab = 50;
    QString FirstName = QString();         // the first line's name, when the row checks it
    int ChartFontSize = 8;                 // the point size the chart font gets
    QRect Place = QRect(0, 0, 1000, 600);  // the window's outer place; an empty one: the whole screen
    QString NoteKey = QString();           // a note looked up after start-up
    // Without a value the lookup must find nothing; an empty list means the note is found but has
    // no lines. It is checked only when NoteKey is set.
    std::optional<QStringList> Note = std::nullopt;
    bool KritPointShown = false;  // the critical points window opens at start-up
    bool Labels = false;          // event date labels stand on the chart
};

// The values must be streamed in the order of the addColumn calls. QTest catches a wrong type, but
// two neighbours of one type, such as Fixture and Target or the last two flags, could be swapped
// unnoticed. The optional note is split into a flag and a list so that "not found" and "found but
// empty" stay distinct.
void AddRow(const Case& c)
{
    QTest::newRow(c.Row) << c.Fixture << c.Target << c.IniFixture << c.Lines << c.Messages << c.Mashtab << c.FirstName
                         << c.ChartFontSize << c.Place << c.NoteKey << c.Note.has_value()
                         << c.Note.value_or(QStringList()) << c.KritPointShown << c.Labels;
}

// Puts the fixture in its place; the others get a plain store and the delivered default picture.
void Install(const TempWorkDir& dir, const QString& fixture, const QString& target, const QString& iniFixture)
{
    // A row aimed at the store must find its place free: mkfifo and mkdir both fail on a path that
    // already exists.
    if (target != Store)
        dir.Write(Store, PlainStore);
    // A failed QVERIFY returns from this helper only, not from the test that called it, so the
    // caller has to ask QTest whether the test has failed.
    QVERIFY(QFile::copy(QStringLiteral(KELVORA_DATA "/default.bmp"), dir.FilePath(QStringLiteral("default.bmp"))));
    if (!iniFixture.isEmpty())
        dir.Write(Ini, Fixture(iniFixture));
    if (fixture == u"@dir") {
        QVERIFY(QDir(dir.Path()).mkdir(target));
        return;
    }
    if (fixture == u"@fifo") {
        // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody
        // does here, so a program that opened it like an ordinary file would hang instead of
        // failing a comparison.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.FilePath(target)).constData(), 0600), 0);
        return;
    }
    const QByteArray bytes = fixture.startsWith(u'@') ? Generated(fixture) : Fixture(fixture);
    // Stops a misspelt or missing fixture from passing as an empty file. Only a fixture with
    // "empty" in its name may have no bytes.
    QVERIFY2(!bytes.isEmpty() || fixture.contains(QStringLiteral("empty")), qPrintable(fixture));
    dir.Write(target, bytes);
}
}  // namespace

// QTest runs each slot ending in _data first and then calls the slot of the same name once per
// row.
class TestHostile : public QObject {
    Q_OBJECT
private slots:
    void startsOnHostileFile_data();
    void startsOnHostileFile();
    void unreadableFileToldOnceAtStart_data();
    void unreadableFileToldOnceAtStart();
};

void TestHostile::startsOnHostileFile_data()
{
    // QFETCH finds a column by the name of its variable, so these names and types must agree with
    // the fetches in startsOnHostileFile.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("iniFixture");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("mashtab");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<int>("chartFontSize");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("noteKey");
    QTest::addColumn<bool>("hasNote");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<bool>("kritPointShown");
    QTest::addColumn<bool>("labels");

    // The settings file.
    AddRow({.Row = "binary garbage", .Fixture = "ini_binary.ini", .Target = Ini});
    // Here the name is cut to 1023 characters, while the row with a name of 1,000 characters
    // expects it whole.
    AddRow({.Row = "10 MB single line",
        .Fixture = "@ten_mb_line",
        .Target = Ini,
        .Lines = {1},
        .Mashtab = 30,
        .FirstName = QString(1023, u'x')});
    AddRow({.Row = "10,000 sections", .Fixture = "@ten_thousand_sections", .Target = Ini, .Lines = {1}});
    // Lines stays empty because the test checks only the count, 1000, for this fixture.
    AddRow({.Row = "1,000 line sections", .Fixture = "@thousand_line_sections", .Target = Ini, .Mashtab = 30});
    AddRow({.Row = "names of 1,000 characters",
        .Fixture = "ini_long_names.ini",
        .Target = Ini,
        .Lines = {1},
        .Messages = {Missing(0)},
        .FirstName = QString(1000, u'Ж')});
    AddRow({.Row = "Mashtab 99999999999", .Fixture = "ini_mashtab_huge.ini", .Target = Ini, .Lines = {1}});
    AddRow({.Row = "Mashtab -5", .Fixture = "ini_mashtab_negative.ini", .Target = Ini, .Lines = {1}});
    // The largest 32-bit signed integer is still taken as it stands, while 99999999999, which does
    // not fit, falls back to 50.
    AddRow({.Row = "Mashtab 2147483647",
        .Fixture = "ini_mashtab_max.ini",
        .Target = Ini,
        .Lines = {1},
        .Mashtab = 2147483647,
        .Labels = true});
    // 1e308 is still a finite double, whose limit is about 1.8e308, so the line loads. 1e309
    // overflows to infinity and is refused in a later row.
    AddRow({.Row = "Period 1e308", .Fixture = "ini_period_huge.ini", .Target = Ini, .Lines = {1}, .Labels = true});
    // Each refused line gives its own message, in the order of the line numbers, and none of them
    // is loaded.
    AddRow({.Row = "Period -1 and 0",
        .Fixture = "ini_period_negative.ini",
        .Target = Ini,
        .Messages = {BadPeriod(1), BadPeriod(2)}});
    AddRow({.Row = "Period nan, inf, 1e309, comma",
        .Fixture = "ini_period_not_finite.ini",
        .Target = Ini,
        .Messages = {BadPeriod(1), BadPeriod(2), BadPeriod(3), BadPeriod(4)}});
    // Being positive is not enough: this period is refused, while the one of a second in the next
    // row loads.
    AddRow({.Row = "Period 1e-9", .Fixture = "ini_period_tiny.ini", .Target = Ini, .Messages = {BadPeriod(1)}});
    AddRow({.Row = "Period of one second",
        .Fixture = "ini_period_one_second.ini",
        .Target = Ini,
        .Lines = {1, 2},
        .Labels = true});
    AddRow({.Row = "Color -1", .Fixture = "ini_color_negative.ini", .Target = Ini, .Lines = {1}});
    AddRow({.Row = "Style 999 and -1", .Fixture = "ini_style_out_of_range.ini", .Target = Ini, .Lines = {1, 2}});
    // Together with the next row this fixes the range of the chart font: 0 is raised to 1 point
    // and 100000 is lowered to 1000.
    AddRow({.Row = "FontSize 0", .Fixture = "ini_fontsize_zero.ini", .Target = Ini, .Lines = {1}, .ChartFontSize = 1});
    AddRow({.Row = "FontSize 100000",
        .Fixture = "ini_fontsize_huge.ini",
        .Target = Ini,
        .Lines = {1},
        .ChartFontSize = 1000,
        .Labels = true});
    // A bad FontDataSize must leave the chart font alone, so ChartFontSize keeps its default of 8.
    AddRow({.Row = "FontDataSize -3",
        .Fixture = "ini_fontdatasize_negative.ini",
        .Target = Ini,
        .Lines = {1},
        .Labels = true});
    AddRow({.Row = "FontDataSize 100000",
        .Fixture = "ini_fontdatasize_huge.ini",
        .Target = Ini,
        .Lines = {1},
        .Labels = true});
    AddRow({.Row = "corrections at the 32-bit ends",
        .Fixture = "ini_correction_huge.ini",
        .Target = Ini,
        .Lines = {1},
        .Labels = true});
    AddRow({.Row = "values that are no numbers",
        .Fixture = "ini_values_garbage.ini",
        .Target = Ini,
        .Lines = {1},
        .FirstName = "Мусор",
        .Labels = true});
    // A stray byte among UTF-8 lines: neither encoding reads the file right.
    AddRow({.Row = "invalid UTF-8",
        .Fixture = "ini_invalid_utf8.ini",
        .Target = Ini,
        .Messages = {Unreadable(Ini, MixedEncodings)}});
    // A file with mixed encodings is refused as a whole: one message and no lines, even from
    // sections that could be read on their own.
    AddRow({.Row = "sections in UTF-8 and Windows-1251",
        .Fixture = "ini_mixed_encodings.ini",
        .Target = Ini,
        .Messages = {Unreadable(Ini, MixedEncodings)}});
    AddRow({.Row = "Windows-1251",
        .Fixture = "ini_cp1251.ini",
        .Target = Ini,
        .Lines = {1},
        .Mashtab = 30,
        .FirstName = "Марс"});
    AddRow({.Row = "BOM", .Fixture = "ini_bom.ini", .Target = Ini, .Lines = {1}, .Mashtab = 30, .FirstName = "Марс"});
    // The expected name has three characters with the NUL in the middle. It is joined from pieces
    // because a plain C string would end at the NUL.
    AddRow({.Row = "NUL bytes",
        .Fixture = "ini_nul_bytes.ini",
        .Target = Ini,
        .Lines = {1},
        .FirstName = QStringLiteral("М") + QChar(0) + QStringLiteral("а")});
    AddRow({.Row = "CR-only line ends",
        .Fixture = "ini_cr_only.ini",
        .Target = Ini,
        .Lines = {1, 2},
        .Mashtab = 30,
        .FirstName = "Марс"});
    AddRow({.Row = "mixed line ends",
        .Fixture = "ini_mixed_ends.ini",
        .Target = Ini,
        .Lines = {1, 2},
        .Mashtab = 30,
        .FirstName = "Марс"});
    // No bytes at all is not an error: no lines, no message, default values.
    AddRow({.Row = "empty file", .Fixture = "ini_empty.ini", .Target = Ini});
    AddRow({.Row = "only [", .Fixture = "ini_only_bracket.ini", .Target = Ini});
    AddRow({.Row = "only =", .Fixture = "ini_only_equals.ini", .Target = Ini});
    AddRow({.Row = "section name without ]",
        .Fixture = "ini_bracket_missing.ini",
        .Target = Ini,
        .Lines = {2},
        .Mashtab = 30});
    // A negative number is a valid line number here, so line -3 is expected among the loaded ones.
    AddRow({.Row = "odd section names",
        .Fixture = "ini_odd_headers.ini",
        .Target = Ini,
        .Lines = {-3},
        .Messages = {Missing(1), Missing(4)},
        .FirstName = "Минус"});
    AddRow({.Row = "pictures that are devices, folders, text",
        .Fixture = "ini_picture_dev_zero.ini",
        .Target = Ini,
        .Lines = {4}});
    AddRow({.Row = "settings file is a directory",
        .Fixture = "@dir",
        .Target = Ini,
        .Messages = {Unreadable(Ini, NotAFile)}});
    AddRow({.Row = "settings file is a named pipe",
        .Fixture = "@fifo",
        .Target = Ini,
        .Messages = {Unreadable(Ini, NotAFile)}});

    // The marker picture a line section names.
    const QString pictureIni = QStringLiteral("picture_line.ini");
    // All the picture rows leave Lines and Messages at their defaults: no line is loaded and
    // nothing is told to the user. Install writes the settings fixture as kelvora.ini beside the
    // picture.
    AddRow({.Row = "truncated bitmap", .Fixture = "pic_truncated.bmp", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "run-length bitmap cut inside a run",
        .Fixture = "pic_rle8_cut.bmp",
        .Target = Marker,
        .IniFixture = pictureIni});
    AddRow({.Row = "empty picture file", .Fixture = "pic_empty.bmp", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "picture of 0 x 0", .Fixture = "pic_zero_size.bmp", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "picture claiming 100000 x 100000",
        .Fixture = "pic_huge_claim.bmp",
        .Target = Marker,
        .IniFixture = pictureIni});
    AddRow({.Row = "picture of negative width",
        .Fixture = "pic_negative_width.bmp",
        .Target = Marker,
        .IniFixture = pictureIni});
    // Unlike its neighbours this is a well-formed image, yet the expected outcome is the same.
    AddRow({.Row = "picture 5000 pixels wide", .Fixture = "@wide_picture", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "text as a picture", .Fixture = "pic_text.bmp", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "picture is a directory", .Fixture = "@dir", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "picture is a named pipe", .Fixture = "@fifo", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "metafile whose sizes lie",
        .Fixture = "pic_sizes_lie.wmf",
        .Target = Marker,
        .IniFixture = pictureIni});
    AddRow({.Row = "truncated metafile", .Fixture = "pic_truncated.wmf", .Target = Marker, .IniFixture = pictureIni});
    AddRow({.Row = "metafile record that loops",
        .Fixture = "pic_record_loops.wmf",
        .Target = Marker,
        .IniFixture = pictureIni});

    // The notes file.
    const QString key = QStringLiteral("13");
    // A count larger than what is left in the file gives the lines that are there, here one.
    AddRow({.Row = "note count past the end",
        .Fixture = "notes_count_too_big.lnk",
        .Target = Notes,
        .NoteKey = key,
        .Note = QStringList{"одна"}});
    // A negative count still yields a note, with no lines; a count that is no number, in the next
    // row, yields no note at all.
    AddRow({.Row = "note count negative",
        .Fixture = "notes_count_negative.lnk",
        .Target = Notes,
        .NoteKey = key,
        .Note = QStringList{}});
    AddRow(
        {.Row = "note count not a number", .Fixture = "notes_count_not_number.lnk", .Target = Notes, .NoteKey = key});
    // The count fits in 32 bits, so the two lines present are returned. The next row's count does
    // not fit, and its note is not found.
    AddRow({.Row = "note count 2147483647",
        .Fixture = "notes_count_huge.lnk",
        .Target = Notes,
        .NoteKey = key,
        .Note = QStringList{"первая", "вторая"}});
    AddRow({.Row = "note count past 32 bits", .Fixture = "notes_count_overflow.lnk", .Target = Notes, .NoteKey = key});
    AddRow({.Row = "notes of binary garbage", .Fixture = "notes_binary.lnk", .Target = Notes, .NoteKey = key});
    // The empty second string matters: a blank line within the count belongs to the note.
    AddRow({.Row = "notes in Windows-1251",
        .Fixture = "notes_cp1251.lnk",
        .Target = Notes,
        .NoteKey = key,
        .Note = QStringList{"Марс в силе", ""}});
    AddRow({.Row = "notes with CR-only line ends",
        .Fixture = "notes_cr_only.lnk",
        .Target = Notes,
        .NoteKey = key,
        .Note = QStringList{"первая", "вторая"}});
    AddRow({.Row = "notes in UTF-8 and Windows-1251",
        .Fixture = "notes_mixed_encodings.lnk",
        .Target = Notes,
        .Messages = {Unreadable(Notes, MixedEncodings)},
        .NoteKey = key});
    AddRow({.Row = "notes file is a directory",
        .Fixture = "@dir",
        .Target = Notes,
        .Messages = {Unreadable(Notes, NotAFile)},
        .NoteKey = key});
    AddRow({.Row = "notes file is a named pipe",
        .Fixture = "@fifo",
        .Target = Notes,
        .Messages = {Unreadable(Notes, NotAFile)},
        .NoteKey = key});

    // The window-place store.
    AddRow({.Row = "store of garbage", .Fixture = "store_garbage", .Target = Store, .Place = QRect()});
    // An empty Place stands for the whole primary screen, the fallback when the stored place
    // cannot be used.
    AddRow({.Row = "store with negative sizes", .Fixture = "store_negative", .Target = Store, .Place = QRect()});
    AddRow({.Row = "store past 32 bits", .Fixture = "store_overflow", .Target = Store, .Place = QRect()});
    AddRow({.Row = "store with huge values", .Fixture = "store_huge", .Target = Store, .Place = QRect()});
    // Unlike a pipe in place of the settings or notes file, this one is expected to give no
    // message.
    AddRow({.Row = "store is a named pipe", .Fixture = "@fifo", .Target = Store, .Place = QRect()});
    // Place keeps its default here, so the store fixture must also hold a normal 1000 x 600 place
    // for the main window.
    AddRow({.Row = "critical points window placed huge",
        .Fixture = "store_kritpoint_huge",
        .Target = Store,
        .KritPointShown = true});
    AddRow({.Row = "critical points window, negative font",
        .Fixture = "store_kritpoint_plain",
        .Target = Store,
        .IniFixture = "ini_period_one_second.ini",
        .Lines = {1, 2},
        .KritPointShown = true,
        .Labels = true});
}

void TestHostile::startsOnHostileFile()
{
    QFETCH(QString, fixture);
    QFETCH(QString, target);
    QFETCH(QString, iniFixture);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, messages);
    QFETCH(int, mashtab);
    QFETCH(QString, firstName);
    QFETCH(int, chartFontSize);
    QFETCH(QRect, place);
    QFETCH(QString, noteKey);
    QFETCH(bool, hasNote);
    QFETCH(QStringList, note);
    QFETCH(bool, kritPointShown);
    QFETCH(bool, labels);

    // Locals are destroyed in reverse order, so the window goes first, then the recorder, and the
    // directory outlives both.
    TempWorkDir dir;
    Install(dir, fixture, target, iniFixture);
    // Install may have stopped halfway; going on would test the wrong set of files.
    if (QTest::currentTestFailed())
        return;
    MessageRecorder recorder;
    TMainWindow form(dir.Path(), dir.FilePath(Store));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Grabbing renders the window into an image, so the painting code really runs on the loaded
    // values.
    const QImage shot = form.grab().toImage();
    QVERIFY(!shot.isNull());

    QStringList shown;
    for (const MessageRequest& m : recorder.Messages)
        shown << m.Text;
    messages.replaceInStrings(QStringLiteral("<dir>"), dir.Path());
    // The whole lists are compared, so an extra, missing or reordered message fails the row.
    QCOMPARE(shown, messages);
    QList<int> loaded;
    for (const auto& line : form.Model().LineList)
        loaded << line->Number;
    if (fixture != u"@thousand_line_sections")
        QCOMPARE(loaded, lines);
    else
        QCOMPARE(loaded.size(), 1000);
    // Above 50 lines the per-line menu has a search field first, then one item per line.
    const QList<QAction*> items = Opened(Control<QMenu>(form, "mnParameterLine")).actions();
    // With 1000 lines the menu must hold 1001 items; with 2 lines it holds just 2.
    const bool searched = loaded.size() > 50;
    QCOMPARE(items.size(), loaded.size() + (searched ? 1 : 0));
    // On an empty menu value(0) gives a null pointer, which counts as no search field.
    QCOMPARE(qobject_cast<QWidgetAction*>(items.value(0)) != nullptr, searched);
    // Each line's item carries its number as data, so the first one after any search field must
    // match the first loaded line. With no lines both sides are 0.
    QCOMPARE(items.value(searched ? 1 : 0) ? items.value(searched ? 1 : 0)->data().toInt() : 0,
        loaded.isEmpty() ? 0 : loaded.first());
    QCOMPARE(form.Model().View.Mashtab, mashtab);
    // A row that sets FirstName must also list its lines: front() may not be called on an empty
    // list, and the comparison of the numbers above returns first if nothing was loaded.
    if (!firstName.isEmpty())
        QCOMPARE(form.Model().LineList.front()->Data.Name, firstName);
    QCOMPARE(form.ChartFont().pointSize(), chartFontSize);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect() has zero width and height and so is null, which selects the screen's size placed at
    // 0, 0.
    QCOMPARE(form.OuterPlace(), place.isNull() ? QRect(QPoint(0, 0), screen.size()) : place);
    QCOMPARE(!form.DateLabels().Items().empty(), labels);
    // The window pointer may be null when the critical points window was not opened, so it is
    // tested before use.
    const bool kritPointVisible = form.CritPointsWindow() && form.CritPointsWindow()->isVisible();
    QCOMPARE(kritPointVisible, kritPointShown);
    if (kritPointVisible) {
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        const QSize size = form.CritPointsWindow()->size();
        // Huge stored sizes must be limited, to at most twice the whole virtual desktop in each
        // direction.
        QVERIFY2(size.width() <= 2 * desktop.width() && size.height() <= 2 * desktop.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        QVERIFY(!form.CritPointsWindow()->grab().isNull());
    }
    if (!noteKey.isEmpty()) {
        const auto found = form.Model().InfoPoints.Lookup(noteKey);
        // Comparing presence first keeps "no such note" apart from a note with no lines.
        QCOMPARE(found.has_value(), hasNote);
        if (found)
            QCOMPARE(*found, note);
    }
}

void TestHostile::unreadableFileToldOnceAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("helpContext");
    // The contents are well formed on purpose, so that the lack of access is the only reason for a
    // message. The enum is cast because the column holds an int.
    QTest::newRow("settings") << Ini << QByteArray("[Line_1]\r\nPeriod=10\r\nColor=1\r\n") << int(Kelvora::Help::None);
    QTest::newRow("notes") << Notes << QByteArray("13=1\r\nnote\r\n") << int(Kelvora::Help::None);
    QTest::newRow("person book") << QStringLiteral("persons.ini") << QByteArray("[Book]\r\nflOpenLast=1\r\n")
                                 << int(Kelvora::Help::PersonBook);
}

void TestHostile::unreadableFileToldOnceAtStart()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, helpContext);
    TempWorkDir dir;
    // Lays down an empty settings file, the store and the default picture; the write that follows
    // replaces the settings file in the "settings" row and adds a file in the others.
    Install(dir, QStringLiteral("ini_empty.ini"), Ini, QString());
    dir.Write(name, bytes);
    const QString path = dir.FilePath(name);
    // Another user's file that only its owner may read.
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    // Root gives the file to another user and leaves it readable by that owner only. An ordinary
    // user owns the file itself, so every permission has to be removed to shut it out.
    QVERIFY(
        QFile::setPermissions(path, ::geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner : QFile::Permissions()));
    // Must come after the change of owner and permissions, and stays alive to the end of the test
    // so that it covers the probe and the window's start-up.
    const FilePermissionsForRoot asUser;
    // Tries the read directly; if it succeeds the test has nothing to observe and is skipped
    // rather than failed.
    if (QFile probe(path); probe.open(QIODevice::ReadOnly))
        QSKIP("this process reads files it has no right to and cannot give that power up");

    MessageRecorder recorder;
    TMainWindow form(dir.Path(), dir.FilePath(Store));
    // Called in every row so that the person book's file is involved too; in the other rows this
    // must not add a second message.
    form.StartPersonBook(TPersonOption());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(recorder.Messages.size(), 1);
    QCOMPARE(recorder.Messages.front().Text, UnreadableFileText(path, QStringLiteral("нет прав на его чтение")));
    QCOMPARE(recorder.Messages.front().HelpContext, helpContext);
    QVERIFY(form.Model().LineList.empty());
}

// Supplies main() with the application object the windows need. The moc output is included below
// because the Q_OBJECT class is declared in this source file rather than in a header.
QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
