#include "Calendar.h"
#include "CalendarEvents.h"
#include "ChartExport.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "CommandLine.h"
#include "Comparison.h"
#include "Constants.h"
#include "KritInterval.h"
#include "KritPointRows.h"
#include "KritPointStream.h"
#include "KritPoints.h"
#include "LineValues.h"
#include "ListExport.h"
#include "Messages.h"
#include "PersonBook.h"
#include "ShownLanguage.h"
#include "TextForms.h"
#include "UpcomingCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

using namespace Kelvora;

namespace {
void Say(QIODevice& err, const QString& text)
{
    err.write((QStringLiteral("kelvora: ") + text + u'\n').toUtf8());
}

void SayOutputFailed(QIODevice& err)
{
    Say(err, QCoreApplication::translate("CommandLine", "не удалось записать в стандартный вывод"));
}

// The messages model loading would show in a box (a broken line section) go to standard error instead.
class TErrorMessages {
public:
    explicit TErrorMessages(QIODevice& err)
    {
        Previous = SetMessageHandler([&err](const MessageRequest& request) {
            Say(err, request.Text);
            return CautiousAnswer(request.Buttons);
        });
    }
    ~TErrorMessages() { SetMessageHandler(Previous); }
    TErrorMessages(const TErrorMessages&) = delete;
    TErrorMessages& operator=(const TErrorMessages&) = delete;

private:
    MessageHandler Previous;
};

// The chart of the working directory for the person of the request, loaded as the window loads it at start-up,
// reading only.
std::unique_ptr<TChartModel> LoadModel(const TCliRequest& request, const QString& dir)
{
    auto model = std::make_unique<TChartModel>(dir);
    model->ReadScaleSettings();
    model->LoadLines();
    model->ReadDisplaySettings();
    // Only a run that shows notes reads them, and only then does a notes file that cannot be read stop it.
    if (request.Notes)
        model->LoadInfoPoints();
    TInitialData person;
    person.Birth = request.Birth;
    person.Current = request.Command == TCliCommand::Chart ? request.Date : request.Birth;
    person.Pol = request.Pol;
    person.AtStart = request.AtStart.value_or(model->View.CurrentDatePos);
    model->SetInitialData(person);
    model->Modified = false;
    return model;
}

// The persons of --person in the working directory's book, in the order given; nothing, with the message told
// and the status set, when the book cannot be read, a name is not in it or one person is named twice.
std::optional<std::vector<TBookEntry>> BookPersons(
    const TCliRequest& request, const QString& dir, QIODevice& err, int& status)
{
    const TPersonBook book(QDir(dir).filePath(PersonsFileName));
    if (const QString problem = book.Ini.Problem(); !problem.isEmpty()) {
        Say(err, problem);
        status = CliFailed;
        return std::nullopt;
    }
    std::vector<TBookEntry> persons;
    status = CliBadArguments;
    for (const QString& name : request.PersonNames) {
        const auto entry = book.FindByName(name);
        if (!entry) {
            Say(err,
                QCoreApplication::translate(
                    "CommandLine", "--person «%1»: в картотеке %2 нет человека с таким именем\nСправка: kelvora --help")
                    .arg(name, QDir(dir).filePath(PersonsFileName)));
            return std::nullopt;
        }
        const bool twice = std::any_of(
            persons.begin(), persons.end(), [&entry](const TBookEntry& e) { return e.Number == entry->Number; });
        if (twice) {
            Say(err,
                QCoreApplication::translate(
                    "CommandLine", "--person «%1»: человек «%2» уже задан\nСправка: kelvora --help")
                    .arg(name, entry->Person.Name));
            return std::nullopt;
        }
        persons.push_back(*entry);
    }
    status = CliOk;
    return persons;
}

// Upcoming without a person: the book's last person when the book opens it at start-up, as the window would,
// else a person born at the present moment, as the window starts without one. A book that cannot be read
// gives the latter.
TCliRequest StartUpPerson(const TCliRequest& request, const QString& dir, std::vector<TBookEntry>& persons)
{
    const TPersonBook book(QDir(dir).filePath(PersonsFileName));
    if (book.Ini.Problem().isEmpty() && book.OpenLastAtStart())
        if (const std::vector<TBookEntry> recent = book.Recent(); !recent.empty()) {
            persons = {recent.front()};
            return request;
        }
    TCliRequest now = request;
    now.Birth = PresentMoment();
    now.Pol = 0;
    return now;
}

// The request with the first person of the book in place of --birth, --sex and --name, so that one person from
// the book runs exactly as the same person typed in.
TCliRequest WithFirstPerson(TCliRequest request, const TPerson& first)
{
    request.Birth = ParseBirthFields(first.Birth).value_or(request.Birth);
    request.BirthTyped = first.Birth;
    request.Pol = first.Pol == 0 ? 0 : 1;
    request.Name = first.Name;
    return request;
}

// The other persons compared with the first, as the comparison dialog shows them: each with the pen of its place.
void Compare(TChartModel& model, const TCliRequest& request, const std::vector<TBookEntry>& persons)
{
    TChartPerson& first = model.Person();
    first.Name = BirthTitle(request.Name, request.BirthTyped);
    first.BookNumber = persons.front().Number;
    first.Pen = DefaultComparePen(0);
    std::vector<TChartPerson> others;
    for (size_t i = 1; i < persons.size(); ++i)
        others.push_back(ChartPersonOf(persons[i], DefaultComparePen(static_cast<int>(i))));
    model.SetComparedPersons(others);
    model.View.Axis = request.Axis;
    model.View.Layout = request.Layout;
}

bool WriteText(QIODevice& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

// Lines each ended by "\n".
QString Joined(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

int Written(bool written, QIODevice& err)
{
    if (written)
        return CliOk;
    SayOutputFailed(err);
    return CliFailed;
}

// Nothing when the format can hold some point of the interval, otherwise what standard error is told
// instead of writing; counted without a search.
std::optional<QString> NothingToExport(
    const TChartModel& model, const TChartPerson& person, const TDayInterval& days, TListFormat format)
{
    const qint64 all = CountKritPointList(model, person, days.S, days.E);
    if (all == 0)
        return NothingToExportText();
    if (format != TListFormat::ICalendar)
        return std::nullopt;
    // Julian days of 1 January of the Gregorian years 1 and 10000: what iCalendar holds lies between.
    const double birthJD = DateToJD(person.Birth);
    const double from = std::max(days.S, 1721425.5 - birthJD);
    const double to = std::min(days.E, 5373484.5 - birthJD);
    if (from < to && CountKritPointList(model, person, from, to) > 0)
        return std::nullopt;
    return NothingToExportText(all);
}

// The settings' windows and the request's reminder, for a calendar.
TCalendarEvents CalendarEventsFor(const TCliRequest& request, const TChartModel& model)
{
    TCalendarEvents events = CalendarEventsOf(model);
    events.AlarmMinutes = request.AlarmMinutes;
    return events;
}

int RunPoints(
    const TCliRequest& request, const TChartModel& model, const TChartPerson& person, QIODevice& out, QIODevice& err)
{
    const TDayInterval days = DayOffsetsOf(request.Birth, request.From, request.To);
    const TListFormat format = request.Format == TCliFormat::Csv ? TListFormat::Csv
        : request.Format == TCliFormat::Ics                      ? TListFormat::ICalendar
                                                                 : TListFormat::Text;
    if (const auto nothing = NothingToExport(model, person, days, format)) {
        Say(err, *nothing);
        return CliOk;
    }
    TKritPointStream stream(model, person, days.S, days.E);
    const TInfoPoints* notes = request.Notes ? &model.InfoPoints : nullptr;
    if (request.Format == TCliFormat::Text)
        return Written(WriteKritPointText(stream, notes, out), err);
    const std::unique_ptr<TListWriter> writer = MakeListWriter(format, CalendarEventsFor(request, model));
    writer->Begin(out);
    AddKritPointStream(*writer, stream, notes);
    const bool written = writer->Finish();
    if (written && writer->Skipped() > 0)
        Say(err, SkippedEntriesText(writer->Skipped()));
    return Written(written, err);
}

// Only now is the number of lines known that bounds --lines: false, with the message told, when it is out of them.
bool CoincidenceLinesFit(const TCliRequest& request, const TChartModel& model, QIODevice& err)
{
    // Each compared person's line counts as a line of its own, as in the list window.
    const int lines = static_cast<int>(model.LineList.size() * model.Persons.size());
    if (request.Rule.MinLines >= MinCoincidenceLines && request.Rule.MinLines <= lines)
        return true;
    const QString typed = request.LinesTyped.isEmpty() ? QString::number(request.Rule.MinLines) : request.LinesTyped;
    Say(err,
        QCoreApplication::translate(
            "CommandLine", "%1: --lines «%2»: %2 вне пределов от %3 до %4; ожидается %5 (%4)\nСправка: kelvora --help")
            .arg(request.Command == TCliCommand::Chart ? QStringLiteral("chart") : QStringLiteral("coincidences"))
            .arg(typed)
            .arg(MinCoincidenceLines)
            .arg(lines)
            .arg(CoincidenceLinesForm()));
    return false;
}

int RunChart(const TCliRequest& request, TChartModel& model, const QString& currentDir, QIODevice& err)
{
    std::optional<TChartBands> bands;
    if (request.Bands) {
        if (!CoincidenceLinesFit(request, model, err))
            return CliBadArguments;
        bands = TChartBands{{}, request.Rule};
        bands->Filter.Kinds = request.Kinds;
    }
    if (request.Scale)
        model.SetMashtab(*request.Scale);
    model.Person().Name = BirthTitle(request.Name, request.BirthTyped);
    TChartPictureSize size;
    size.Size = request.Size;
    const QString path = QDir(currentDir).absoluteFilePath(request.Output);
    if (const auto error = ExportChart(path, model, ChartFontOf(model), size, bands)) {
        Say(err, *error);
        return CliFailed;
    }
    return CliOk;
}

int RunValues(
    const TCliRequest& request, const TChartModel& model, const TChartPerson& person, QIODevice& out, QIODevice& err)
{
    const TValuesTable table = ComputeLineValues(model, person, request.At);
    const QString text = request.Format == TCliFormat::Csv ? LineValuesCsv(table) : Joined(LineValuesTextLines(table));
    return Written(WriteText(out, text), err);
}

int RunShownCoincidences(const TCliRequest& request, const TChartModel& model, QIODevice& out, QIODevice& err);

int RunCoincidences(
    const TCliRequest& request, const TChartModel& model, const TChartPerson& person, QIODevice& out, QIODevice& err)
{
    // Windows chain out of time order, which the two streams cannot follow: the list is built whole.
    if (request.Rule.ByWindows)
        return RunShownCoincidences(request, model, out, err);
    const TDayInterval days = DayOffsetsOf(request.Birth, request.From, request.To);
    TKritPointFilter filter;
    filter.Kinds = request.Kinds;
    return Written(WriteCoincidenceText(model, person, days.S, days.E, filter, request.Rule,
                       request.Notes ? &model.InfoPoints : nullptr, out),
        err);
}
// Rows each ended by "\n", written a piece at a time.
template <typename TRowText> bool WriteRows(qint64 count, const TRowText& rowText, QIODevice& out)
{
    constexpr qsizetype PieceChars = 64 * 1024;
    QString text;
    for (qint64 row = 0; row < count; ++row) {
        text += rowText(row);
        text += u'\n';
        if (text.size() >= PieceChars) {
            if (!WriteText(out, text))
                return false;
            text.clear();
        }
    }
    return WriteText(out, text);
}

// Every shown person's points of the interval, which is the first person's dates, in the list window's order;
// nothing, with the message told, when the list would not fit in memory, since it is held whole to be merged.
std::optional<TKritPointList> ShownPoints(const TCliRequest& request, const TChartModel& model, QIODevice& err)
{
    const TDayInterval days = DayOffsetsOf(request.Birth, request.From, request.To);
    const TKritPointCount count = CountShownKritPointRows(model, days.S, days.E, request.Notes);
    const qint64 needed = KritPointListBytes(count, request.Notes);
    const qint64 budget = KritPointMemoryBudget();
    constexpr qint64 Megabyte = 1024 * 1024;
    if (needed > budget) {
        Say(err,
            QCoreApplication::translate("CommandLine",
                "в интервале %1 критических точек всех людей; для них нужно около %2 МБ памяти, а "
                "свободно не более %3 МБ. Сократите интервал.")
                .arg(GroupedNumber(count.Entries), GroupedNumber(needed / Megabyte + 1),
                    GroupedNumber(budget / Megabyte)));
        return std::nullopt;
    }
    // Nothing cancels a search without a window.
    return BuildShownKritPointList(model, days.S, days.E).value_or(TKritPointList());
}

int RunShownPoints(const TCliRequest& request, const TChartModel& model, QIODevice& out, QIODevice& err)
{
    std::optional<TKritPointList> shown = ShownPoints(request, model, err);
    if (!shown)
        return CliFailed;
    TKritPointList& list = *shown;
    const TListFormat format = request.Format == TCliFormat::Csv ? TListFormat::Csv
        : request.Format == TCliFormat::Ics                      ? TListFormat::ICalendar
                                                                 : TListFormat::Text;
    const bool holds = std::any_of(list.Points.begin(), list.Points.end(),
        [format](const TKritPoint& point) { return ListFormatHolds(format, UnpackMoment(point.Moment)); });
    if (!holds) {
        Say(err, NothingToExportText(static_cast<qint64>(list.size())));
        return CliOk;
    }
    const TInfoPoints* notes = request.Notes ? &model.InfoPoints : nullptr;
    if (format == TListFormat::Text) {
        TKritPointRows rows;
        rows.Assign(std::move(list), notes);
        return Written(WriteRows(
                           rows.Count(), [&rows](qint64 row) { return rows.Text(row); }, out),
            err);
    }
    const std::unique_ptr<TListWriter> writer = MakeListWriter(format, CalendarEventsFor(request, model));
    writer->Begin(out);
    AddKritPointList(*writer, list, notes);
    const bool written = writer->Finish();
    if (written && writer->Skipped() > 0)
        Say(err, SkippedEntriesText(writer->Skipped()));
    return Written(written, err);
}

int RunShownCoincidences(const TCliRequest& request, const TChartModel& model, QIODevice& out, QIODevice& err)
{
    std::optional<TKritPointList> shown = ShownPoints(request, model, err);
    if (!shown)
        return CliFailed;
    TKritPointList& list = *shown;
    TKritPointFilter filter;
    filter.Kinds = request.Kinds;
    TKritPointRows entries;
    const TInfoPoints* notes = request.Notes ? &model.InfoPoints : nullptr;
    if (filter.KeepsAll())
        entries.Assign(std::move(list), notes);
    else
        entries.Assign(NarrowList(list, KeptLabels(list, filter, model)), notes);
    TCoincidenceRows rows;
    rows.Assign(entries, request.Rule);
    return Written(WriteRows(
                       rows.Count(), [&rows](qint64 row) { return rows.Text(row); }, out),
        err);
}

// A CSV text's records, each with one more field in front; a record ends at a line end outside quotes.
QString WithFirstField(const QString& csv, const QString& field)
{
    QString result;
    bool quoted = false;
    bool atStart = true;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        if (atStart)
            result += CsvField(field) + u',';
        atStart = false;
        const QChar c = csv[i];
        result += c;
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\n' && !quoted)
            atStart = true;
    }
    return result;
}

// The values panel's rows by person: each person's name, then the person's table; as CSV one table with a
// column of persons in front.
int RunShownValues(const TCliRequest& request, const TChartModel& model, QIODevice& out, QIODevice& err)
{
    const std::vector<TPersonValues> shown = ComputeShownValues(model, DateToJD(request.At));
    QString text;
    for (size_t i = 0; i < shown.size(); ++i) {
        const TPersonValues& person = shown[i];
        if (request.Format == TCliFormat::Csv) {
            QString csv = LineValuesCsv(person.Table);
            const qsizetype header = csv.indexOf(u'\n') + 1;
            // untranslated: a CSV header is data that scripts read in either language.
            if (i == 0)
                text += WithFirstField(csv.left(header), QStringLiteral("Человек"));
            text += WithFirstField(csv.mid(header), person.Name);
        } else {
            text += (i == 0 ? QString() : QStringLiteral("\n")) + person.Name + u'\n'
                + Joined(LineValuesTextLines(person.Table));
        }
    }
    return Written(WriteText(out, text), err);
}
}  // namespace

int RunCommandLine(const TCliRequest& request, const QString& currentDir, QIODevice& out, QIODevice& err)
{
    if (request.Command == TCliCommand::Help)
        return Written(WriteText(out, CommandLineUsage()), err);
    if (request.Command == TCliCommand::Version)
        return Written(WriteText(out, CommandLineVersion()), err);
    // Clean, as the messages that name its files show it.
    const QString dir = QDir::cleanPath(
        QDir(currentDir).absoluteFilePath(request.WorkDir.isEmpty() ? QStringLiteral(".") : request.WorkDir));
    if (!QFileInfo(dir).isDir()) {
        Say(err,
            QCoreApplication::translate("CommandLine",
                "--workdir «%1»: нет такого каталога; ожидается путь к рабочему каталогу\nСправка: kelvora --help")
                .arg(request.WorkDir));
        return CliBadArguments;
    }
    if (!QFileInfo(QDir(dir).filePath(IniFileName)).isFile()) {
        Say(err,
            QCoreApplication::translate("CommandLine", "в каталоге «%1» нет файла %2")
                .arg(QDir::cleanPath(dir), IniFileName));
        return CliFailed;
    }
    std::vector<TBookEntry> persons;
    const bool typedIn = !request.BirthTyped.front().isEmpty() || !request.PersonNames.isEmpty();
    TCliRequest startUp = request;
    if (request.Command == TCliCommand::Upcoming && !typedIn)
        startUp = StartUpPerson(request, dir, persons);
    if (!request.PersonNames.isEmpty()) {
        int status = CliOk;
        auto found = BookPersons(request, dir, err, status);
        if (!found)
            return status;
        persons = std::move(*found);
    }
    const TCliRequest asked = persons.empty() ? startUp : WithFirstPerson(startUp, persons.front().Person);
    const TErrorMessages messages(err);
    const std::unique_ptr<TChartModel> model = LoadModel(asked, dir);
    // A file that cannot be read would otherwise pass for an empty one and give an empty result.
    if (const QStringList problems = model->UnreadableFiles(); !problems.isEmpty()) {
        for (const QString& problem : problems)
            Say(err, problem);
        return CliFailed;
    }
    if (persons.size() > 1)
        Compare(*model, asked, persons);
    // The request's person is the one the chart shows.
    const TChartPerson& person = model->Person();
    const bool comparing = model->Comparing();
    switch (request.Command) {
    case TCliCommand::Points:
        return comparing ? RunShownPoints(asked, *model, out, err) : RunPoints(asked, *model, person, out, err);
    case TCliCommand::Values:
        return comparing ? RunShownValues(asked, *model, out, err) : RunValues(asked, *model, person, out, err);
    case TCliCommand::Coincidences:
        if (!CoincidenceLinesFit(asked, *model, err))
            return CliBadArguments;
        return comparing ? RunShownCoincidences(asked, *model, out, err)
                         : RunCoincidences(asked, *model, person, out, err);
    case TCliCommand::Chart:
        return RunChart(asked, *model, currentDir, err);
    case TCliCommand::Upcoming:
        return RunUpcoming(asked.Upcoming, *model, out, err) ? CliOk : CliFailed;
    case TCliCommand::Help:
    case TCliCommand::Version:
        break;
    }
    return CliFailed;
}

int RunCommandLine(const QStringList& args, const QString& currentDir, QIODevice& out, QIODevice& err)
{
    const TCliParse parsed = ParseCommandLine(args);
    if (!parsed.Request) {
        err.write(parsed.Error.toUtf8());
        return CliBadArguments;
    }
    return RunCommandLine(*parsed.Request, currentDir, out, err);
}

QStringList CommandLineArgs(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

namespace {
// A closed descriptor is held by one that refuses writes, so that no file opened later takes its number.
void HoldClosed(int fd)
{
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return;
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held >= 0 && held != fd) {
        ::dup2(held, fd);
        ::close(held);
    }
}

// Standard output in pieces of 64 KB, so that a writer's many small writes are few system calls; once a piece
// was refused, every later write is refused too, so the writer stops where the output did.
class TStandardOutput : public QIODevice {
public:
    bool Open() { return File.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered) && open(WriteOnly); }
    // Writes what is still held; false when any write failed.
    bool Finish() { return Drain(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (Failed)
            return -1;
        Pending.append(data, length);
        return Pending.size() < PieceBytes || Drain() ? length : -1;
    }

private:
    static constexpr qsizetype PieceBytes = 64 * 1024;

    bool Drain()
    {
        if (!Failed && !Pending.isEmpty())
            Failed = File.write(Pending) != Pending.size();
        Pending.clear();
        return !Failed;
    }

    QFile File;
    QByteArray Pending;
    bool Failed = false;
};
}  // namespace

int CommandLineMain(int argc, char** argv)
{
    // A reader that stops early ends the program as it ends any filter, whatever its parent ignored.
    std::signal(SIGPIPE, SIG_DFL);
    HoldClosed(STDOUT_FILENO);
    HoldClosed(STDERR_FILENO);
    QFile err;
    if (!err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return CliFailed;
    TStandardOutput out;
    if (!out.Open()) {
        SayOutputFailed(err);
        return CliFailed;
    }
    // The usage and the argument errors speak the shown language, which needs an application object for its
    // translators; a plain one given no arguments takes none of them for itself.
    int wordsArgc = 1;
    char* wordsArgv[] = {argv[0], nullptr};
    auto words = std::make_unique<QCoreApplication>(wordsArgc, wordsArgv);
    InstallTranslations(*words, ShownLanguage());
    // Read before the window-less application, which would take the arguments it knows for itself; bad arguments
    // and the usage need no more than the words.
    const TCliParse parsed = ParseCommandLine(CommandLineArgs(argc, argv));
    if (!parsed.Request) {
        err.write(parsed.Error.toUtf8());
        return CliBadArguments;
    }
    // Fonts and painting need an application, a display does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes about its environment are no business of a script reading standard error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    std::unique_ptr<QGuiApplication> app;
    if (parsed.Request->Command != TCliCommand::Help && parsed.Request->Command != TCliCommand::Version) {
        words.reset();
        app = std::make_unique<QGuiApplication>(argc, argv);
        InstallTranslations(*app, ShownLanguage());
    }
    const int status = RunCommandLine(*parsed.Request, QDir::currentPath(), out, err);
    // A failure the run met is told already; what was still held may fail only now.
    if (status == CliOk && !out.Finish()) {
        SayOutputFailed(err);
        return CliFailed;
    }
    return status;
}
