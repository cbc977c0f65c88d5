/*
 * Turns the program's arguments into a request, or into a message saying what is wrong and what
 * was expected. ParseCommandLine finds the command, then walks the other arguments through the
 * table that Options builds: an entry knows which commands it belongs to, and its Apply function
 * reads the value into the request. The command's required arguments are checked after the walk.
 * The readers and Apply return an empty string for success, and the first problem ends the
 * parsing.
 */
#include "CommandLine.h"

#include "BirthData.h"
#include "ChartExport.h"
#include "ChartMove.h"
#include "KritInterval.h"
#include "QtText.h"
#include "UtilGraph.h"
#include "constmy.h"

#include <QFileInfo>

#include <functional>
#include <limits>
#include <vector>

using namespace Kelvora;

namespace {
// A bit for each command, so that an option can name several: PointsBit | CoincidencesBit is 9,
// and testing that against ChartBit, 4, gives 0.
enum CommandBit : unsigned {
    PointsBit = 1,
    ValuesBit = 2,
    ChartBit = 4,
    CoincidencesBit = 8,
    PersonBits = PointsBit | ValuesBit | ChartBit | CoincidencesBit,
};

struct TCommandName {
    const char16_t* Name;
    TCliCommand Command;
    unsigned Bit;
};
// IsCommandLine and ParseCommandLine both search this table. The message for an unknown command
// and the usage text spell the names out themselves, so a new command has to be added there as
// well.
const TCommandName Commands[] = {
    {u"points", TCliCommand::Points, PointsBit},
    {u"values", TCliCommand::Values, ValuesBit},
    {u"chart", TCliCommand::Chart, ChartBit},
    {u"coincidences", TCliCommand::Coincidences, CoincidencesBit},
};

bool IsHelp(const QString& arg)
{
    // Whole arguments only: --help=points is not taken for help.
    return arg == u"--help" || arg == u"-h";
}

const QString& DateForm()
{
    // Built once, on the first call. The years come from the constants, while the ranges of month
    // and day are written out.
    static const QString form = QStringLiteral("год-месяц-день, например 2024-1-31 или -500-3-1 (год от %1 до %2, "
                                               "месяц от 1 до 12, день от 1 до 31)")
                                    .arg(MinYear)
                                    .arg(MaxYear);
    return form;
}

const QString& MomentForm()
{
    static const QString form =
        QStringLiteral("год-месяц-день[Tчас:минуты:секунды], например 1990-3-15T8:30:0 или -500-3-1 (год от %1 до "
                       "%2, месяц от 1 до 12, день от 1 до 31, час от 0 до 23, минуты и секунды от 0 до 59)")
            .arg(MinYear)
            .arg(MaxYear);
    return form;
}

// The birth fields' names for the messages, in the order of BirthField; their bounds are the dialogs'.
const char16_t* const FieldNames[BirthFieldCount] = {u"год", u"месяц", u"день", u"час", u"минуты", u"секунды"};

// Reads the fields from first on into values; the problem with the first bad one, or nothing.
QString ReadFields(const QStringList& texts, int first, int* values)
{
    // values needs room for as many numbers as there are texts. first shifts the names and bounds:
    // with BirthHour, texts[0] is checked as an hour. The fields before a bad one have already
    // been written when the problem is returned.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto value = ParseDecimalInt(View(texts[i]));
        const QString name = QString::fromUtf16(FieldNames[first + i]);
        const TFieldBounds& bounds = BirthBounds()[static_cast<size_t>(first + i)];
        if (!value)
            return QStringLiteral("%1 «%2» — не целое число").arg(name, texts[i]);
        // Both bounds are allowed values. The day's bounds do not depend on the month, so
        // 2024-2-31 passes; the usage text says that surplus days move into the next month.
        if (*value < bounds.Lo || *value > bounds.Hi)
            return QStringLiteral("%1 %2 вне пределов от %3 до %4").arg(name).arg(*value).arg(bounds.Lo).arg(bounds.Hi);
        values[i] = *value;
    }
    return QString();
}

// "Y-M-D" or, with withTime, "Y-M-DTh:m:s"; the year may carry a sign. The problem, or nothing. typed, when
// given, receives the six fields as they were written, a time left out as zeros.
QString ReadDate(const QString& text, bool withTime, TDateDan& date, TBirthTexts* typed = nullptr)
{
    QString datePart = text;
    QString timePart;
    // Only a capital T separates date and time.
    const qsizetype t = text.indexOf(u'T');
    if (t >= 0) {
        // Where only a date is accepted, a time is refused rather than ignored, so nobody takes it
        // to have had an effect.
        if (!withTime)
            return QStringLiteral("время здесь не задаётся");
        datePart = text.left(t);
        timePart = text.mid(t + 1);
    }
    // The year's own sign is not a separator.
    const qsizetype signLength = datePart.startsWith(u'-') || datePart.startsWith(u'+') ? 1 : 0;
    // The sign is set aside while splitting: "-500-3-1" split as it stands would give four parts,
    // the first of them empty. A minus before the month, as in "2024--1-5", still gives four parts
    // and is refused.
    QStringList parts = datePart.mid(signLength).split(u'-');
    if (parts.size() != 3)
        return QStringLiteral("нужны три числа через «-»: год, месяц и день");
    // The sign goes back before the number is read: "500" becomes "-500".
    parts[0].prepend(datePart.left(signLength));
    int d[3] = {};
    if (QString problem = ReadFields(parts, BirthYear, d); !problem.isEmpty())
        return problem;
    int h[3] = {};
    // These texts are for typed, the zeros in h for the date; both mean midnight when no time is
    // given.
    QStringList clock{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    if (t >= 0) {
        clock = timePart.split(u':');
        if (clock.size() != 3)
            return QStringLiteral("после «T» нужны три числа через «:»: час, минуты и секунды");
        if (QString problem = ReadFields(clock, BirthHour, h); !problem.isEmpty())
            return problem;
    }
    // Output starts only here, after all fields have passed, so a problem leaves both typed and
    // date as they were.
    if (typed)
        *typed = {parts[0], parts[1], parts[2], clock[0], clock[1], clock[2]};
    date = MidnightOf(d[0], d[1], d[2]);
    // The fields have been checked against their bounds, so the casts to 16 bits lose nothing.
    date.Hour = static_cast<uint16_t>(h[0]);
    date.Min = static_cast<uint16_t>(h[1]);
    date.Sec = static_cast<uint16_t>(h[2]);
    // After the three time fields, so that the fraction agrees with them.
    SetFracHours(date);
    return QString();
}

QString ReadBounded(const QString& text, int lo, int hi, int& value)
{
    // value is written on success only. The problem is worded without a subject, so that a caller
    // can put one in front, as --size does with the width and the height.
    const auto read = ParseDecimalInt(View(text));
    if (!read)
        return QStringLiteral("не целое число");
    if (*read < lo || *read > hi)
        return QStringLiteral("%1 вне пределов от %2 до %3").arg(*read).arg(lo).arg(hi);
    value = *read;
    return QString();
}

QString LinesForm()
{
    // The upper limit is given in words, since no chart is at hand here to count lines; the option
    // itself takes any int from MinCoincidenceLines up.
    return QStringLiteral("целое число линий в совпадении, от %1 до числа линий").arg(MinCoincidenceLines);
}

QString KindsForm()
{
    return QStringLiteral("список видов точек через запятую, например ") + KindListText(AllKinds);
}

// The core's sentence as the middle of a command line message: "неизвестный вид точек: «пик». Допустимы: ...".
QString AsClause(QString sentence)
{
    // The full stop has to go because the caller's message continues after the clause with ";
    // ожидается".
    if (sentence.endsWith(u'.'))
        sentence.chop(1);
    // A lone full stop is empty by now, and indexing needs a character.
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    return sentence;
}

// One argument: the commands it belongs to, those that cannot do without it, its accepted form and how its
// value goes into the request (the problem with it, or nothing). A flag takes no value.
struct TOption {
    QString Name;
    // A command whose bit is absent refuses the option, with another message than for an unknown
    // name.
    unsigned Commands;
    // These bits have to be among Commands as well: an option that a command both demands and
    // refuses would make the command impossible to call.
    unsigned RequiredBy;
    // Completes the messages after "ожидается", so it is worded as a noun phrase without a full
    // stop.
    QString Form;
    // May change the request even when it returns a problem, because ParseCommandLine then gives
    // back no request at all.
    std::function<QString(const QString& value, TCliCommand command, TCliRequest& request)> Apply;
    bool Flag = false;
};

const std::vector<TOption>& Options()
{
    // Made on the first call and kept. The order of the entries decides which missing argument is
    // reported when several are missing.
    static const std::vector<TOption> options{
        {QStringLiteral("--workdir"), PersonBits, 0, QStringLiteral("путь к рабочему каталогу"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                r.WorkDir = v;
                return v.isEmpty() ? QStringLiteral("пустой путь") : QString();
            }},
        {QStringLiteral("--birth"), PersonBits, PersonBits, MomentForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, true, r.Birth, &r.BirthTyped); }},
        {QStringLiteral("--sex"), PersonBits, PersonBits, QStringLiteral("m (мужской) или f (женский)"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // One lower-case letter exactly; "M" or "male" is refused.
                if (v != u"m" && v != u"f")
                    return QStringLiteral("неизвестный пол");
                // The coding of TChartState: 0 man, 1 woman.
                r.Pol = v == u"m" ? 0 : 1;
                return QString();
            }},
        {QStringLiteral("--from"), PointsBit | CoincidencesBit, PointsBit | CoincidencesBit, DateForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, false, r.From); }},
        {QStringLiteral("--to"), PointsBit | CoincidencesBit, PointsBit | CoincidencesBit, DateForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, false, r.To); }},
        {QStringLiteral("--notes"), PointsBit | CoincidencesBit, 0, QStringLiteral("--notes без значения"),
            [](const QString&, TCliCommand, TCliRequest& r) {
                // The value is not looked at: for a flag the parser passes an empty string.
                r.Notes = true;
                return QString();
            },
            true},
        {QStringLiteral("--format"), PointsBit | ValuesBit, 0,
            QStringLiteral("text, csv или ics (ics только у команды points)"),
            [](const QString& v, TCliCommand command, TCliRequest& r) {
                // The one option whose accepted values depend on the command: ics given to values
                // ends in the same refusal as an unknown word. This works because the command is
                // settled before the first option is read.
                if (v == u"text")
                    r.Format = TCliFormat::Text;
                else if (v == u"csv")
                    r.Format = TCliFormat::Csv;
                else if (v == u"ics" && command == TCliCommand::Points)
                    r.Format = TCliFormat::Ics;
                else
                    return QStringLiteral("неизвестный формат");
                return QString();
            }},
        {QStringLiteral("--at"), ValuesBit, ValuesBit, MomentForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, true, r.At); }},
        {QStringLiteral("--date"), ChartBit, ChartBit, DateForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, false, r.Date); }},
        {QStringLiteral("--position"), ChartBit, 0,
            QStringLiteral("start (текущая дата в начале графика) или middle (в середине)"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // Checked first, so that in the assignment below anything other than start can
                // only be middle.
                if (v != u"start" && v != u"middle")
                    return QStringLiteral("неизвестное расположение");
                r.AtStart = v == u"start";
                return QString();
            }},
        {QStringLiteral("--size"), ChartBit, 0,
            QStringLiteral("ШИРИНАxВЫСОТА в пикселях, например 1200x800 (каждая от %1 до %2)")
                .arg(MinChartPictureSide)
                .arg(MaxChartPictureSide),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // Only a lower-case Latin x separates the sides. "1200X800", or the similar
                // Cyrillic letter, leaves one part and fails the count.
                const QStringList sides = v.split(u'x');
                if (sides.size() != 2)
                    return QStringLiteral("нужны два числа через «x»");
                int w = 0;
                int h = 0;
                // The width is checked before the height, so with both wrong only the width is
                // reported.
                if (QString problem = ReadBounded(sides[0], MinChartPictureSide, MaxChartPictureSide, w);
                    !problem.isEmpty())
                    return QStringLiteral("ширина ") + problem;
                if (QString problem = ReadBounded(sides[1], MinChartPictureSide, MaxChartPictureSide, h);
                    !problem.isEmpty())
                    return QStringLiteral("высота ") + problem;
                // Both sides are set together, once both have passed.
                r.Size = QSize(w, h);
                return QString();
            }},
        {QStringLiteral("--scale"), ChartBit, 0,
            QStringLiteral("целое число пикселей на день, от %1 до %2").arg(MinMashtab).arg(MaxMashtab),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                int scale = 0;
                QString problem = ReadBounded(v, MinMashtab, MaxMashtab, scale);
                // On a problem this stores 0, but the returned text makes the parser drop the
                // request.
                r.Scale = scale;
                return problem;
            }},
        {QStringLiteral("--output"), ChartBit, ChartBit, QStringLiteral("ФАЙЛ.png, ФАЙЛ.svg или ФАЙЛ.pdf"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // ".png" has a known extension but no name before it, so it is refused as well.
                if (QFileInfo(v).completeBaseName().isEmpty() || !ChartFormatOfFile(v))
                    return QStringLiteral("неизвестный вид файла");
                r.Output = v;
                return QString();
            }},
        {QStringLiteral("--name"), ChartBit, 0, QStringLiteral("имя человека для заголовка графика"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // Any text is accepted, an empty one included.
                r.Name = v;
                return QString();
            }},
        {QStringLiteral("--lines"), CoincidencesBit, 0, LinesForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // Reads straight into the rule, so without a valid number its default of 3 lines
                // stays.
                return ReadBounded(v, MinCoincidenceLines, std::numeric_limits<int>::max(), r.Rule.MinLines);
            }},
        {QStringLiteral("--window"), CoincidencesBit, 0,
            QStringLiteral("целое число часов, от %1 до %2").arg(MinWindowHours).arg(MaxWindowHours),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                return ReadBounded(v, MinWindowHours, MaxWindowHours, r.Rule.WindowHours);
            }},
        {QStringLiteral("--kinds"), CoincidencesBit, 0, KindsForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                QString error;
                const auto kinds = ParseKindList(v, &error);
                // On a bad list this falls back to all kinds just to fill the field; the clause
                // returned next makes the parse fail.
                r.Kinds = kinds.value_or(AllKinds);
                return kinds ? QString() : AsClause(error);
            }},
    };
    return options;
}

QString Failure(const QString& text)
{
    // The problem comes first, then the pointer to the help, each on a line of its own and ending
    // in a newline, so the text can be printed as it is.
    return QStringLiteral("kelvora: ") + text + QStringLiteral("\nСправка: kelvora --help\n");
}
}  // namespace

bool IsCommandLine(const QStringList& args)
{
    if (args.isEmpty())
        return false;
    // The first argument alone decides: a --help further on does not make a command line out of
    // arguments that start with something else.
    const QString& first = args.front();
    return IsHelp(first) || std::any_of(std::begin(Commands), std::end(Commands), [&first](const TCommandName& c) {
        return first == c.Name;
    });
}

TCliParse ParseCommandLine(const QStringList& args)
{
    // args starts with the command, without the program's name. The result is either a request
    // with an empty message or no request with a message. For help the request goes back with its
    // defaults, and even "points --help" does not set Command.
    TCliRequest request;
    // --help anywhere wins over whatever else is wrong.
    if (args.isEmpty() || std::any_of(args.begin(), args.end(), IsHelp))
        return {request, QString()};
    const auto command = std::find_if(
        std::begin(Commands), std::end(Commands), [&args](const TCommandName& c) { return args.front() == c.Name; });
    if (command == std::end(Commands))
        return {std::nullopt,
            Failure(QStringLiteral("неизвестная команда «%1»; ожидается points, values, chart или coincidences")
                        .arg(args.front()))};
    // Set before any option is read, as Apply receives it.
    request.Command = command->Command;
    const QString prefix = QString::fromUtf16(command->Name) + QStringLiteral(": ");
    const std::vector<TOption>& options = Options();
    // Names without their values: used to refuse repeats during the walk and to find missing
    // arguments after it.
    std::set<QString> seen;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The first equals sign splits, so --name=a=b gives the value "a=b". An argument without
        // the leading dashes is taken whole as a name and, matching no option, is refused as
        // unknown.
        const qsizetype equals = arg.startsWith(u"--") ? arg.indexOf(u'=') : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const auto option = std::find_if(options.begin(), options.end(),
            [&name, command](const TOption& o) { return o.Name == name && (o.Commands & command->Bit) != 0; });
        if (option == options.end()) {
            // A second search, by name alone, only chooses the message: for points, --size belongs
            // to another command, while --foo is unknown everywhere.
            const bool known =
                std::any_of(options.begin(), options.end(), [&name](const TOption& o) { return o.Name == name; });
            return {std::nullopt,
                Failure(prefix
                    + (known ? QStringLiteral("аргумент %1 не относится к этой команде").arg(name)
                             : QStringLiteral("неизвестный аргумент «%1»").arg(arg)))};
        }
        // Both spellings count as one, so "--from 2024-1-1 --from=2024-1-1" is a repeat, even with
        // equal values.
        if (!seen.insert(name).second)
            return {std::nullopt, Failure(prefix + QStringLiteral("аргумент %1 задан дважды").arg(name))};
        QString value;
        if (option->Flag) {
            // An equals sign with nothing after it is refused too, as in "--notes=".
            if (equals >= 0)
                return {std::nullopt, Failure(prefix + QStringLiteral("аргумент %1 не принимает значения").arg(name))};
        } else if (equals >= 0) {
            // This may be empty: "--name=" counts as a value given, and Apply decides whether to
            // accept it.
            value = arg.mid(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it begins with, as a year like -500 needs. So
            // "--name --notes" makes "--notes" the name. Advancing i keeps the value from being
            // read as an option in the next round.
            value = args[++i];
        } else {
            return {std::nullopt,
                Failure(prefix + QStringLiteral("у аргумента %1 нет значения; ожидается %2").arg(name, option->Form))};
        }
        const QString problem = option->Apply(value, request.Command, request);
        // All four texts go into one arg call, so a percent sign followed by a digit in the user's
        // value is not filled in as a placeholder.
        if (!problem.isEmpty())
            return {std::nullopt,
                Failure(prefix + QStringLiteral("%1 «%2»: %3; ожидается %4").arg(name, value, problem, option->Form))};
    }
    // Checked after the walk because options may come in any order. A bad value is therefore
    // reported ahead of a missing argument, even one that comes earlier in the table.
    for (const TOption& option : options)
        if ((option.RequiredBy & command->Bit) != 0 && seen.count(option.Name) == 0)
            return {std::nullopt,
                Failure(prefix + QStringLiteral("не задан аргумент %1; ожидается %2").arg(option.Name, option.Form))};
    return {request, QString()};
}

QString CommandLineUsage()
{
    // The placeholders are numbered by the arg calls at the end, not by their place in the text:
    // %3 and %4, the picture's sides, appear before the years in %1 and %2. The default size, the
    // default of 3 lines and the window's 1, 240 and 24 hours are written out, so a change of
    // those constants has to be repeated here by hand.
    return QStringLiteral(
        "Использование:\n"
        "  kelvora                  окно программы\n"
        "  kelvora points  --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА [--notes] [--format text|csv|ics]\n"
        "  kelvora values  --birth МОМЕНТ --sex m|f --at МОМЕНТ [--format text|csv]\n"
        "  kelvora chart   --birth МОМЕНТ --sex m|f --date ДАТА [--position start|middle] [--size ШxВ]\n"
        "                  [--scale N] [--name ИМЯ] --output ФАЙЛ.png|ФАЙЛ.svg|ФАЙЛ.pdf\n"
        "  kelvora coincidences --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА [--lines N] [--window ЧАСЫ]\n"
        "                  [--kinds СПИСОК] [--notes]\n"
        "  kelvora --help           эта справка\n"
        "\n"
        "Команды работают без окна и без дисплея, в каталоге, из которого запущена программа (или в\n"
        "--workdir КАТАЛОГ): читают там kelvora.ini и infoPoint.lnk и ничего там не пишут.\n"
        "\n"
        "  points        критические точки всех линий с начала дня --from до начала дня --to, как их\n"
        "                показывает окно «Критические точки»; --notes добавляет заметки под точками;\n"
        "                --format csv или ics даёт файл CSV или iCalendar, как экспорт списка\n"
        "  values        таблица значений видимых линий в момент --at: фаза, высота, ход и следующая\n"
        "                критическая точка\n"
        "  chart         график вокруг текущей даты --date в файл --output (вид файла по расширению), как\n"
        "                его записывает экспорт графика; размер по умолчанию 1200x800, масштаб и\n"
        "                расположение текущей даты из kelvora.ini; --position start ставит текущую дату\n"
        "                в начало графика, middle в середину; --size ШИРИНАxВЫСОТА (x латинская) от %3\n"
        "                до %4 точек; --name даёт имя для заголовка\n"
        "  coincidences  совпадения критических точек: не меньше --lines линий (по умолчанию 3) в окне\n"
        "                --window часов (от 1 до 240, по умолчанию 24), как их показывает окно в режиме\n"
        "                «Совпадения»; --kinds выбирает виды точек, --notes добавляет заметки\n"
        "\n"
        "МОМЕНТ  год-месяц-день[Tчас:минуты:секунды], например 1990-3-15T8:30:0; без времени 0:00:00\n"
        "ДАТА    год-месяц-день, например 2024-1-31 или -500-3-1; нули впереди не нужны\n"
        "        год от %1 до %2, месяц от 1 до 12, день от 1 до 31 (лишние дни переходят в следующий\n"
        "        месяц), час от 0 до 23, минуты и секунды от 0 до 59\n"
        "--sex   m мужской, f женский\n"
        "СПИСОК  виды точек через запятую: начало,макс.,середина,мин.,1/8,1/16,1/32 (по умолчанию все);\n"
        "        вместо первых четырёх можно писать start,max,middle,min\n"
        "\n"
        "Коды завершения: 0 готово; 1 не удалось прочитать данные или записать результат; 2 неверные\n"
        "аргументы (тогда ничего не записано).\n")
        .arg(MinYear)
        .arg(MaxYear)
        .arg(MinChartPictureSide)
        .arg(MaxChartPictureSide);
}
