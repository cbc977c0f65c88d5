/*
 * Checks that a write which fails leaves everything as it was. Each data row names a Writer, which
 * selects a file name, a way of writing and the exact message expected. Exports go through one
 * object holding a loaded chart, kept files through a function that is called twice, first to make
 * the old file and then to fail. Both ways end in the same pair of status and text, so one set of
 * comparisons serves every writer. The tests then look at the disk itself: the old bytes or the
 * kind of node must be unchanged, and the folder must hold no new entry.
 */
#include "ChartExport.h"
#include "ChartExportCommand.h"
#include "ChartExportDialog.h"
#include "ChartModel.h"
#include "CommandLineKit.h"
#include "ControlKit.h"
#include "CritPointsWindow.h"
#include "DateKit.h"
#include "FilePermissionsForRoot.h"
#include "InfoPoints.h"
#include "IniFile.h"
#include "IntervalDialog.h"
#include "KelvoraError.h"
#include "ListExport.h"
#include "ListExportCommand.h"
#include "MainWindow.h"
#include "MessageRecorder.h"
#include "PersonBook.h"
#include "Registry.h"
#include "SmallDisk.h"
#include "TempWorkDir.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Every writer of a file the program has: the exports of core, of the command line and of the windows, and
// the files the program keeps.
enum class Writer {
    ChartPng,
    ChartSvg,
    ChartPdf,
    ListText,
    ListCsv,
    ListCalendar,
    CommandLine,
    WindowChart,
    WindowList,
    // From here on come the files the program keeps, with the exports above. Kept() tells them
    // apart by this order alone, so a new export has to go before this line and a new kept file
    // after it.
    Settings,
    Notes,
    Persons,
    Store,
    Comparison
};
Q_DECLARE_METATYPE(Writer)

// What stands where the file goes.
enum class Target { Fifo, LinkToFifo, LinkToDevice, Folder };
Q_DECLARE_METATYPE(Target)

namespace {
// What a write came to: the exit status (0 or 1) and what the user was told.
struct Outcome {
    // The defaults mean success: status 0 and nothing told.
    int Status = 0;
    QString Told;
};

// The suffix matters, because the list export takes its format from the path. Writers that share a
// name never meet, as each row has a folder of its own.
QString FileNameFor(Writer writer)
{
    switch (writer) {
    case Writer::ChartPng:
        return QStringLiteral("x.png");
    case Writer::ChartSvg:
    case Writer::CommandLine:
    case Writer::WindowChart:
        return QStringLiteral("x.svg");
    case Writer::ChartPdf:
        return QStringLiteral("x.pdf");
    case Writer::ListText:
        return QStringLiteral("x.txt");
    case Writer::ListCsv:
    case Writer::WindowList:
        return QStringLiteral("x.csv");
    case Writer::ListCalendar:
        return QStringLiteral("x.ics");
    case Writer::Settings:
        return QStringLiteral("kelvora.ini");
    case Writer::Notes:
        return QStringLiteral("infoPoint.lnk");
    case Writer::Persons:
    case Writer::Comparison:
        return Kelvora::PersonsFileName;
    case Writer::Store:
        return QStringLiteral("2.0");
    }
    return QString();
}

// The message a failed write of the file shows, as the command line or a window tells it.
QString Told(Writer writer, const QString& text)
{
    // The command line's text is its whole error output, so the program's prefix and the line end
    // belong to the comparison. A window hands over the bare message.
    return writer == Writer::CommandLine ? QStringLiteral("kelvora: %1\n").arg(text) : text;
}

// No message means the write succeeded; a message gives status 1 with that text.
Outcome FromMessage(const std::optional<QString>& message)
{
    return message ? Outcome{1, *message} : Outcome{};
}

Outcome FromRecorder(bool ok, const MessageRecorder& recorder)
{
    // All messages are joined, so a second one beside the expected failure would make the
    // comparison of texts fail.
    QStringList texts;
    for (const MessageRequest& m : recorder.Messages)
        texts << m.Text;
    return {ok ? 0 : 1, texts.join(u'\n')};
}

// Only EWriteError counts as a failed write. Any other exception passes through and is not taken
// for the expected outcome.
template <typename Write> Outcome Caught(Write write)
{
    try {
        write();
        return {};
    } catch (const EWriteError& error) {
        return {1, error.Message};
    }
}

TPerson Person(const QString& name)
{
    return {name, {"1985", "6", "15", "14", "05", "30"}, 1};
}

// The delivered data with a person, for every export to draw or list from.
class Exports {
public:
    // The delivered data must be copied before the model reads its settings and lines from that
    // folder. The person comes last, when the lines are loaded.
    Exports()
    {
        Data.CopyDeliveredData();
        Model.ReadScaleSettings();
        Model.LoadLines();
        Model.ReadDisplaySettings();
        TInitialData person;
        person.Birth = DateTime(1961, 4, 12, 9, 7, 0);
        person.Current = Date(2024, 6, 1);
        person.AtStart = true;
        Model.SetInitialData(person);
    }

    Outcome Write(Writer writer, const QString& path)
    {
        switch (writer) {
        case Writer::ChartPng:
        case Writer::ChartSvg:
        case Writer::ChartPdf:
            return FromMessage(ExportChart(path, Model, ChartFontOf(Model), {QSize(1200, 800)}));
        case Writer::ListText:
        case Writer::ListCsv:
        case Writer::ListCalendar: {
            // The format is dereferenced unchecked, so the path must end in a suffix that
            // ListFormatOfFile knows.
            const TExportResult result = ExportListFile(path, *ListFormatOfFile(path), [](TListWriter& list) {
                // Months stay within 1 to 12 and days within 1 to 28, so every date is valid. Day
                // 11 gives 12 December 2000, day 12 gives 13 January 2000, and day 150 gives 11
                // July 2000. The list has to come out larger than 4 KB, or the rows with that much
                // room would not fail.
                for (int day = 1; day <= 150; ++day)
                    list.Add({DateTime(2000 + day / 300, 1 + day % 12, 1 + day % 28, 7, 8, 9), QStringLiteral("Марс"),
                        QStringLiteral("макс."), 12, 2, {QStringLiteral("заметка")}});
            });
            return {result.Ok ? 0 : 1, result.Error};
        }
        case Writer::CommandLine: {
            // The path is appended after the split, so a space in it could not break it into two
            // arguments.
            const CliRun run = RunCommandLineIn(Data.Path(),
                QString("chart --birth 1961-4-12T9:07:00 --sex f --date 2024-6-1 --output").split(u' ') << path);
            return {run.Status, run.Err};
        }
        case Writer::WindowChart:
            return WindowChart(path);
        case Writer::WindowList:
            return WindowList(path);
        // A kept file sent here by mistake gets a text that matches no expected message, so its
        // row fails.
        default:
            return {1, QStringLiteral("no export")};
        }
    }

private:
    Outcome WindowChart(const QString& path)
    {
        // The window's store lies in the folder of the data, apart from the folder whose entries
        // the tests compare.
        TMainWindow form(Data.Path(), Data.FilePath(QStringLiteral("store")));
        form.resize(900, 640);
        TChartExportDialog& dialog = form.ChartExport().Dialog();
        // Fill comes before the fields are set, so that the path and the 1200 by 800 size below
        // are what the OK handler finds.
        dialog.Fill(form.ChartWindowSize(), path);
        Control<QLineEdit>(dialog, "edFileName").setText(path);
        Control<QRadioButton>(dialog, "rbOwnSize").setChecked(true);
        Control<QLineEdit>(dialog, "edWidth").setText(QStringLiteral("1200"));
        Control<QLineEdit>(dialog, "edHeight").setText(QStringLiteral("800"));
        // The user agrees to replace the file there; what the write tells then is the outcome.
        MessageRecorder recorder(MsgAnswer::Yes);
        // The handler is called directly, without running the dialog. Its result, whether the
        // dialog may close, stands for success.
        const bool closes = dialog.btnOkClick();
        recorder.Messages.removeIf([](const MessageRequest& m) { return m.Icon == MsgIcon::Question; });
        return FromRecorder(closes, recorder);
    }

    Outcome WindowList(const QString& path)
    {
        TIntervalDialog interval;
        TCritPointsWindow window(Model, QFont(QStringLiteral("DejaVu Sans"), 11), interval, Data.FilePath("store"));
        const double birth = DateToJD(Model.Person().Birth);
        // The bounds are days counted from the birth, hence the subtraction of its Julian date.
        // The two dates lie 366 days apart, 2020 being a leap year. The window needs this list
        // before it can export.
        window.ShowKritPoints(DateToJD(Date(2020, 1, 1)) - birth, DateToJD(Date(2021, 1, 1)) - birth, false);
        MessageRecorder recorder;
        const bool ok = window.ListExport().ExportTo(path);
        return FromRecorder(ok, recorder);
    }

    // Data must stay above Model: members are initialised in the order of declaration, and Model
    // takes its path from Data.
    TempWorkDir Data;
    TChartModel Model{Data.Path()};
};

// The files the program keeps: the first write makes the old file, the second is the one that must fail.
Outcome WriteKept(Writer writer, const QString& path, bool first)
{
    switch (writer) {
    case Writer::Settings:
        return Caught([&] {
            IniFile(path).WriteString(QStringLiteral("Lines"), QStringLiteral("Mashtab"), first ? "40" : "77");
        });
    case Writer::Notes:
        return Caught([&] {
            TInfoPoints notes;
            notes.Load(path);
            // The second note has 20000 letters, far more than the first. Written in place on a
            // full disk it needs new space, whereas a short text might fit into the space the old
            // file already has.
            notes.Store(QStringLiteral("13"), first ? QStringLiteral("старая заметка") : QString(20000, u'ж'), path);
        });
    case Writer::Persons:
        return Caught([&] { TPersonBook(path).Add(Person(first ? "Ксения Орлова" : "Иван Петров")); });
    case Writer::Store:
        return Caught([&] {
            // The first call makes an empty file before the store is opened on it; the temporary
            // QFile closes at the end of its statement. The second call must not do this, as
            // opening for writing alone would empty the old file.
            if (first)
                QFile(path).open(QIODevice::WriteOnly);
            Registry store(path);
            store.OpenKey();
            store.WriteInteger(QStringLiteral("FormLeft"), first ? 10 : 20);
        });
    case Writer::Comparison:
        return Caught([&] {
            // The first call puts two persons in the book. The second changes only the comparison,
            // so a failure there must leave both persons in the file.
            TPersonBook book(path);
            if (first) {
                book.Add(Person("Ксения Орлова"));
                book.Add(Person("Иван Петров"));
            } else {
                book.SetComparison({{{1, 0}, {2, 1}}, TCompareLayout::Overlay, TCompareAxis::ByAge});
            }
        });
    default:
        return {1, QStringLiteral("no kept file")};
    }
}

bool Kept(Writer writer)
{
    // Relies on the order of the enumerators in Writer.
    return writer >= Writer::Settings;
}

// A file that is missing or cannot be opened reads as empty, just as an empty one does. A caller
// that compares two readings must first make sure that the earlier one is not empty.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& dir)
{
    // Hidden takes in temporary files whose names begin with a dot, and System takes in pipes,
    // devices and broken links. Sorting by name makes two listings comparable.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// stat follows links, so a link to a pipe gives S_IFIFO. The result is 0 when nothing can be
// reached at the path.
mode_t KindOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}
}  // namespace

class TestWriteFaults : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
};

// Gives 27 rows: all 14 writers on a full disk, the 9 exports again with 4 KB free, and 4 writers
// in a folder closed to writing.
void TestWriteFaults::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("freeKilobytes");
    QTest::addColumn<bool>("closedFolder");
    const std::pair<const char*, Writer> writers[] = {{"chart PNG", Writer::ChartPng}, {"chart SVG", Writer::ChartSvg},
        {"chart PDF", Writer::ChartPdf}, {"list text", Writer::ListText}, {"list CSV", Writer::ListCsv},
        {"list iCalendar", Writer::ListCalendar}, {"command line --output", Writer::CommandLine},
        {"window's chart export", Writer::WindowChart}, {"window's list export", Writer::WindowList},
        {"settings", Writer::Settings}, {"notes", Writer::Notes}, {"persons", Writer::Persons},
        {"window-place store", Writer::Store}, {"comparison in the person book", Writer::Comparison}};
    for (const auto& [name, writer] : writers)
        QTest::addRow("%s, full disk", name) << writer << 0 << false;
    // Room for part of the file: the writes begin well and fail on the way.
    for (const auto& [name, writer] : writers)
        if (!Kept(writer))
            QTest::addRow("%s, 4 KB free", name) << writer << 4 << false;
    // No temporary file may be made there, so the file is written in place: a file bigger than the old one.
    for (const auto& [name, writer] : writers)
        if (writer == Writer::ChartSvg || writer == Writer::ChartPng || writer == Writer::CommandLine
            || writer == Writer::Notes)
            QTest::addRow("%s, full disk, folder closed to writing", name) << writer << 0 << true;
}

// The order is essential: the old file is made while there is room, then the disk is filled, then
// the folder is closed, and only then comes the write that must fail.
void TestWriteFaults::fullDiskKeepsTheOldFile()
{
    QFETCH(Writer, writer);
    QFETCH(int, freeKilobytes);
    QFETCH(bool, closedFolder);
    TempWorkDir dir;
    // Declared after dir because it lies inside that folder: it is destroyed first, while the
    // folder still exists.
    SmallDisk disk(dir.FilePath(QStringLiteral("disk")), 512);
    if (!disk.Mounted)
        QSKIP("a small file system of its own needs root");
    const QString& where = disk.Where;
    const QString path = QDir(where).filePath(FileNameFor(writer));
    // Made before the disk is filled and any rights are given up. Its data lie in another folder,
    // so preparing the export takes none of the small disk's room.
    Exports exports;
    if (Kept(writer))
        QCOMPARE(WriteKept(writer, path, true).Told, QString());
    else
        dir.Write(QStringLiteral("disk/") + FileNameFor(writer), QByteArray("старый файл\n").repeated(200));
    const QByteArray before = Read(path);
    // Without this check a file that was never made would equal itself after the write, and the
    // test would pass for nothing.
    QVERIFY(!before.isEmpty());
    disk.Fill(freeKilobytes);
    // Root may create files whatever the folder's permissions say, so the closed folder means
    // something only while this object holds. It is optional because the other rows do not need
    // it.
    std::optional<FilePermissionsForRoot> obeyPermissions;
    if (closedFolder) {
        // Read and execute rights still let the test list the folder and open the old file; what
        // is gone is the right to create or rename entries.
        QVERIFY(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
        obeyPermissions.emplace();
        if (QFile(QDir(where).filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly))
            QSKIP("this process may create files in a closed folder and cannot give that power up");
    }

    const Outcome outcome = Kept(writer) ? WriteKept(writer, path, false) : exports.Write(writer, path);
    QCOMPARE(outcome.Told, Told(writer, QStringLiteral("Невозможно записать в ") + path));
    QCOMPARE(outcome.Status, 1);
    QCOMPARE(Read(path), before);
    // The filler that takes up the disk is expected beside the file. A temporary file left behind
    // would be a third entry.
    QStringList left{FileNameFor(writer), QStringLiteral("filler")};
    left.sort();
    QCOMPARE(Entries(where), left);
}

// Five exports onto four kinds of target give 20 rows. The kept files are not among them.
void TestWriteFaults::refusesWhatIsNoFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Target>("target");
    const std::pair<const char*, Writer> writers[] = {{"chart export", Writer::ChartPng},
        {"list export", Writer::ListCsv}, {"command line --output", Writer::CommandLine},
        {"window's chart export", Writer::WindowChart}, {"window's list export", Writer::WindowList}};
    const std::pair<const char*, Target> targets[] = {{"pipe", Target::Fifo}, {"link to a pipe", Target::LinkToFifo},
        {"link to a device", Target::LinkToDevice}, {"folder", Target::Folder}};
    for (const auto& [writerName, writer] : writers)
        for (const auto& [targetName, target] : targets)
            QTest::addRow("%s onto a %s", writerName, targetName) << writer << target;
}

void TestWriteFaults::refusesWhatIsNoFile()
{
    QFETCH(Writer, writer);
    QFETCH(Target, target);
    TempWorkDir dir;
    const QString path = dir.FilePath(FileNameFor(writer));
    const QByteArray node = QFile::encodeName(dir.FilePath(QStringLiteral("node")));
    // Holds for the first two targets, the pipe and the link to one; the other two set their own
    // kind.
    mode_t kind = S_IFIFO;
    switch (target) {
    case Target::Fifo:
        // Opening a pipe for writing normally waits for a reader, and there is none here. A writer
        // therefore has to notice the pipe before such an open, or the test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Target::LinkToFifo:
        QCOMPARE(mkfifo(node.constData(), 0600), 0);
        // The link's target is relative and is resolved from the link's own folder, where node
        // lies.
        QVERIFY(QFile::link(QStringLiteral("node"), path));
        break;
    case Target::LinkToDevice:
        // The numbers of the null device, so that nothing written there goes anywhere.
        if (mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device needs root");
        QVERIFY(QFile::link(QStringLiteral("node"), path));
        kind = S_IFCHR;
        break;
    case Target::Folder:
        QVERIFY(QDir().mkdir(path));
        kind = S_IFDIR;
        break;
    }
    // Taken after the target is set up, so the pipe or device and the link to it count as present
    // from the start.
    const QStringList entries = Entries(dir.Path());

    Exports exports;
    const Outcome outcome = exports.Write(writer, path);
    QCOMPARE(outcome.Told, Told(writer, QStringLiteral("Невозможно записать в %1: это не обычный файл.").arg(path)));
    QCOMPARE(outcome.Status, 1);
    // Had the writer replaced the target with a file of its own, the kind would now be that of a
    // regular file.
    QCOMPARE(KindOf(path), kind);
    // KindOf looks through links, so a separate check is needed that the link itself is still
    // there.
    QCOMPARE(QFileInfo(path).isSymLink(), target == Target::LinkToFifo || target == Target::LinkToDevice);
    QCOMPARE(Entries(dir.Path()), entries);
}

QTEST_MAIN(TestWriteFaults)
#include "tst_writefaults.moc"
