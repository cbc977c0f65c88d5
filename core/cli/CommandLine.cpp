/*
 * Decides whether the arguments ask for a command or for the window, and turns a command's
 * arguments into a request or a message saying what is wrong. ParseCommandLine finds the command
 * in one table and its options in another, whose entries say which commands accept an option,
 * which require it and how its value goes into the request. What can be judged alone is checked as
 * it is read; rules that join several options wait for the end of the line, because options may
 * come in any order. The first problem ends the reading, and the commands themselves are not
 * carried out here.
 */
#include "CommandLine.h"

#include "BirthData.h"
#include "Calendar.h"
#include "CalendarEvents.h"
#include "ChartExport.h"
#include "ChartMove.h"
#include "Comparison.h"
#include "Constants.h"
#include "KritInterval.h"
#include "QtText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <functional>
#include <limits>
#include <map>
#include <vector>

using namespace Kelvora;

namespace {
// One bit for each command, so that an option can name several commands in a single mask.
// PointsBit | CoincidencesBit is 9, and 9 & ValuesBit is 0, which is how an option is found not to
// belong to values.
enum CommandBit : unsigned {
    PointsBit = 1,
    ValuesBit = 2,
    ChartBit = 4,
    CoincidencesBit = 8,
    UpcomingBit = 16,
    PersonBits = PointsBit | ValuesBit | ChartBit | CoincidencesBit,
    AnyPersonBits = PersonBits | UpcomingBit,  // upcoming takes a person but can do without one
};

// A command's word as typed, the value that goes into the request and the bit its options are
// tested with. Command and Bit are both taken from the row that was found, so they must mean the
// same command.
struct TCommandName {
    const char16_t* Name;
    TCliCommand Command;
    unsigned Bit;
};
// The typed word has to match exactly, case included. A command added here also needs its bit in
// the options it should accept, or each of them is answered as not belonging to the command.
const TCommandName Commands[] = {
    {u"points", TCliCommand::Points, PointsBit},
    {u"values", TCliCommand::Values, ValuesBit},
    {u"chart", TCliCommand::Chart, ChartBit},
    {u"coincidences", TCliCommand::Coincidences, CoincidencesBit},
    {u"upcoming", TCliCommand::Upcoming, UpcomingBit},
};

bool IsHelp(const QString& arg)
{
    return arg == u"--help" || arg == u"-h";
}

bool IsVersion(const QString& arg)
{
    return arg == u"--version" || arg == u"-V";
}

// The window's own options, and those Qt's application object takes for itself.
bool IsWindowOption(const QString& arg)
{
    // These two also count when their value is joined on, as in --workdir=data. The names in the
    // next list match only as a whole argument.
    static const char16_t* const joined[] = {u"--person", u"--workdir"};
    static const char16_t* const alone[] = {u"--desktop", u"-platform", u"-platformpluginpath", u"-platformtheme",
        u"-plugin", u"-qwindowgeometry", u"-qwindowicon", u"-qwindowtitle", u"-reverse", u"-session", u"-display",
        u"-geometry", u"-style", u"-stylesheet", u"-widgetcount"};
    const auto is = [&arg](const char16_t* name) { return arg == QStringView(name); };
    const auto joins = [&arg](const char16_t* name) {
        return arg == QStringView(name) || arg.startsWith(QString::fromUtf16(name) + u'=');
    };
    return std::any_of(std::begin(joined), std::end(joined), joins)
        || std::any_of(std::begin(alone), std::end(alone), is);
}

// Completes a message after the word «ожидается», so it starts in lower case and has no full stop.
// The same holds for the other texts used as an option's Form.
QString DateForm()
{
    return QCoreApplication::translate("CommandLine",
        "год-месяц-день, например 2024-1-31 или -500-3-1 (год от %1 до %2, "
        "месяц от 1 до 12, день от 1 до 31)")
        .arg(MinYear)
        .arg(MaxYear);
}

QString MomentForm()
{
    return QCoreApplication::translate("CommandLine",
        "год-месяц-день[Tчас:минуты:секунды], например 1990-3-15T8:30:0 или -500-3-1 (год от %1 до "
        "%2, месяц от 1 до 12, день от 1 до 31, час от 0 до 23, минуты и секунды от 0 до 59)")
        .arg(MinYear)
        .arg(MaxYear);
}

// Digits with an optional sign, however many: a whole number even where an int cannot hold it.
bool IsWholeNumber(const QString& text)
{
    // The sign is skipped before the digits are tested, and at least one digit must remain: -12
    // passes, while an empty text, a lone minus and 1.5 do not. Only 0 to 9 count, not the digits
    // of other scripts.
    const qsizetype sign = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    return text.size() > sign
        && std::all_of(text.begin() + sign, text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The birth fields' names for the messages, in the order of BirthField; their bounds are the dialogs'.
const char* const FieldNames[BirthFieldCount] = {QT_TRANSLATE_NOOP("CommandLine", "год"),
    QT_TRANSLATE_NOOP("CommandLine", "месяц"), QT_TRANSLATE_NOOP("CommandLine", "день"),
    QT_TRANSLATE_NOOP("CommandLine", "час"), QT_TRANSLATE_NOOP("CommandLine", "минуты"),
    QT_TRANSLATE_NOOP("CommandLine", "секунды")};

// Reads the fields from first on into values; the problem with the first bad one, or nothing.
QString ReadFields(const QStringList& texts, int first, int* values)
{
    // first shifts only the lookup of names and bounds, while values is filled from 0. With first
    // at BirthHour, texts[0] is checked as an hour and stored in values[0]. values must have room
    // for as many numbers as there are texts; ReadDate makes sure there are three before it calls.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto value = ParseDecimalInt(View(texts[i]));
        const QString name = QCoreApplication::translate("CommandLine", FieldNames[first + i]);
        const TFieldBounds& bounds = BirthBounds()[static_cast<size_t>(first + i)];
        // ParseDecimalInt gives nothing both for text that is no number and for a number too long
        // for an int, and IsWholeNumber tells the two apart. A month of 99999999999 is therefore
        // reported as out of bounds, and a month of 1x as not a whole number.
        if (!value && !IsWholeNumber(texts[i]))
            return QCoreApplication::translate("CommandLine", "%1 «%2» — не целое число").arg(name, texts[i]);
        if (!value || *value < bounds.Lo || *value > bounds.Hi)
            return QCoreApplication::translate("CommandLine", "%1 %2 вне пределов от %3 до %4")
                .arg(name, texts[i])
                .arg(bounds.Lo)
                .arg(bounds.Hi);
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
    const qsizetype t = text.indexOf(u'T');
    if (t >= 0) {
        // An option that takes a whole day refuses any time, even midnight written out, rather
        // than dropping it silently.
        if (!withTime)
            return QCoreApplication::translate("CommandLine", "время здесь не задаётся");
        datePart = text.left(t);
        timePart = text.mid(t + 1);
    }
    // The year's own sign is not a separator.
    const qsizetype signLength = datePart.startsWith(u'-') || datePart.startsWith(u'+') ? 1 : 0;
    // In -500-3-1 the minus is set aside, 500-3-1 is split into three parts, and the minus is then
    // put back on the first, which gives -500, 3 and 1. Split with its sign in place, the text
    // would yield four parts, the first of them empty.
    QStringList parts = datePart.mid(signLength).split(u'-');
    if (parts.size() != 3)
        return QCoreApplication::translate("CommandLine", "нужны три числа через «-»: год, месяц и день");
    parts[0].prepend(datePart.left(signLength));
    int d[3] = {};
    // Each field is held to its own bounds only, so a day that its month does not have, such as
    // 2024-2-31, still passes here.
    if (QString problem = ReadFields(parts, BirthYear, d); !problem.isEmpty())
        return problem;
    int h[3] = {};
    // These zeros stand when no T was written. Once there is a T, all three clock numbers are
    // demanded: T8:30 is refused, not completed with zero seconds.
    QStringList clock{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    if (t >= 0) {
        clock = timePart.split(u':');
        if (clock.size() != 3)
            return QCoreApplication::translate(
                "CommandLine", "после «T» нужны три числа через «:»: час, минуты и секунды");
        if (QString problem = ReadFields(clock, BirthHour, h); !problem.isEmpty())
            return problem;
    }
    // Reached only after every field has been accepted, so on a problem both typed and date keep
    // what they held before. The year already has its sign back here.
    if (typed)
        *typed = {parts[0], parts[1], parts[2], clock[0], clock[1], clock[2]};
    // The clock fields are written over the midnight date before SetFracHours is called, so that
    // the call finds the hour, minute and second that were typed.
    date = MidnightOf(d[0], d[1], d[2]);
    date.Hour = static_cast<uint16_t>(h[0]);
    date.Min = static_cast<uint16_t>(h[1]);
    date.Sec = static_cast<uint16_t>(h[2]);
    SetFracHours(date);
    return QString();
}

// Returns the problem as text, with an empty string for success, as the other readers here do;
// value is written only on success. Digits that no int can hold are called too large a number, and
// anything else that fails is called not a whole number.
QString ReadInt(const QString& text, int& value)
{
    const auto read = ParseDecimalInt(View(text));
    if (!read)
        return IsWholeNumber(text) ? QCoreApplication::translate("CommandLine", "слишком большое число")
                                   : QCoreApplication::translate("CommandLine", "не целое число");
    value = *read;
    return QString();
}

// Both limits are included, and value changes only when the number lies between them. With limits
// of 1 and 240, for example, 240 is stored while 0 and 241 are refused.
QString ReadBounded(const QString& text, int lo, int hi, int& value)
{
    int read = 0;
    if (QString problem = ReadInt(text, read); !problem.isEmpty())
        return problem;
    if (read < lo || read > hi)
        return QCoreApplication::translate("CommandLine", "%1 вне пределов от %2 до %3").arg(read).arg(lo).arg(hi);
    value = read;
    return QString();
}

// A bound below only, as the scale command has.
QString ReadAtLeast(const QString& text, int lo, int& value)
{
    int read = 0;
    if (QString problem = ReadInt(text, read); !problem.isEmpty())
        return problem;
    if (read < lo)
        return QCoreApplication::translate("CommandLine", "%1 меньше %2").arg(read).arg(lo);
    value = read;
    return QString();
}

// The example lists all the kinds, taken from KindListText, so the message follows the kinds the
// core knows without a list of its own.
QString KindsForm()
{
    return QCoreApplication::translate("CommandLine", "список видов точек через запятую, например %1")
        .arg(KindListText(AllKinds));
}

// The core's sentence as the middle of a command line message: "неизвестный вид точек: «пик». Допустимы: ...".
QString AsClause(QString sentence)
{
    if (sentence.endsWith(u'.'))
        sentence.chop(1);
    // A sentence that was nothing but a full stop is empty by now, and it has no first character
    // to change.
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    return sentence;
}

// One argument: the commands it belongs to, those that cannot do without it, its accepted form and how its
// value goes into the request (the problem with it, or nothing). A flag takes no value.
struct TOption {
    QString Name;
    // Bits of the commands that accept the option. With another command it is reported as known
    // but out of place, which is a different message from the one for an unknown option.
    unsigned Commands;
    // Bits of the commands that cannot run without the option, looked at only after the whole line
    // is read. They must also be in Commands, or a command would demand an option that it refuses.
    // Persons from the book excuse the options that TypesPerson names.
    unsigned RequiredBy;
    // Shown both when the value is missing or bad and when a required option is absent.
    QString Form;
    // Runs as soon as the option is met, while later ones are still unread, so it can rely on
    // command but not on the rest of the request. It may write into the request before it finds a
    // problem, because the caller then returns no request at all.
    std::function<QString(const QString& value, TCliCommand command, TCliRequest& request)> Apply;
    // For a flag, Apply receives an empty value. A value joined on with an equals sign is refused
    // before Apply is called.
    bool Flag = false;
};

// Made for each reading, in the shown language.
std::vector<TOption> Options()
{
    // The order shows in one message: when several required options are missing, the first of them
    // in this list is named. A bare chart command is asked for --birth first, and only once that
    // is given for --sex, then --date, then --output.
    return {
        {QStringLiteral("--workdir"), AnyPersonBits, 0,
            QCoreApplication::translate("CommandLine", "путь к рабочему каталогу"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                r.WorkDir = v;
                return v.isEmpty() ? QCoreApplication::translate("CommandLine", "пустой путь") : QString();
            }},
        {QStringLiteral("--person"), AnyPersonBits, 0,
            QCoreApplication::translate("CommandLine", "имя человека из картотеки persons.ini, до %1 раз")
                .arg(MaxComparedPersons),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // Repeats add up here in the order typed, so the first name stays first. The name
                // is kept with any spaces around it; trimming serves only the test for an empty
                // one. How many names are allowed is checked later, in PersonsProblem.
                r.PersonNames << v;
                return v.trimmed().isEmpty() ? QCoreApplication::translate("CommandLine", "пустое имя") : QString();
            }},
        {QStringLiteral("--birth"), AnyPersonBits, PersonBits, MomentForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, true, r.Birth, &r.BirthTyped); }},
        {QStringLiteral("--sex"), AnyPersonBits, PersonBits,
            QCoreApplication::translate("CommandLine", "m (мужской) или f (женский)"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                if (v != u"m" && v != u"f")
                    return QCoreApplication::translate("CommandLine", "неизвестный пол");
                // m gives 0 and f gives 1; the test above has already turned away anything else.
                r.Pol = v == u"m" ? 0 : 1;
                return QString();
            }},
        {QStringLiteral("--from"), PointsBit | CoincidencesBit, PointsBit | CoincidencesBit, DateForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, false, r.From); }},
        {QStringLiteral("--to"), PointsBit | CoincidencesBit, PointsBit | CoincidencesBit, DateForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, false, r.To); }},
        {QStringLiteral("--notes"), PointsBit | CoincidencesBit, 0,
            QCoreApplication::translate("CommandLine", "--notes без значения"),
            [](const QString&, TCliCommand, TCliRequest& r) {
                r.Notes = true;
                return QString();
            },
            true},
        {QStringLiteral("--format"), PointsBit | ValuesBit | UpcomingBit, 0,
            QCoreApplication::translate("CommandLine", "text, csv или ics (ics только у команд points и upcoming)"),
            [](const QString& v, TCliCommand command, TCliRequest& r) {
                // The command comes first on the line, so it is known here whatever the order of
                // the options. That lets ics be refused for values at once, with the same message
                // as a format that does not exist.
                if (v == u"text")
                    r.Format = TCliFormat::Text;
                else if (v == u"csv")
                    r.Format = TCliFormat::Csv;
                else if (v == u"ics" && (command == TCliCommand::Points || command == TCliCommand::Upcoming))
                    r.Format = TCliFormat::Ics;
                else
                    return QCoreApplication::translate("CommandLine", "неизвестный формат");
                return QString();
            }},
        {QStringLiteral("--at"), ValuesBit | UpcomingBit, ValuesBit, MomentForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                const QString problem = ReadDate(v, true, r.At);
                // The option is shared by values and upcoming, so the moment goes into both
                // places. If ReadDate found a problem, the copy does no harm, since the request is
                // then dropped.
                r.Upcoming.From = r.At;
                return problem;
            }},
        {QStringLiteral("--days"), UpcomingBit, 0,
            QCoreApplication::translate("CommandLine", "целое число дней от %1 до %2")
                .arg(MinUpcomingDays)
                .arg(MaxUpcomingDays),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                return ReadBounded(v, MinUpcomingDays, MaxUpcomingDays, r.Upcoming.Days);
            }},
        {QStringLiteral("--alarm"), PointsBit | UpcomingBit, 0,
            QCoreApplication::translate(
                "CommandLine", "срок напоминания: дни, часы и минуты, например 1d, 3h, 30m или 1d12h, не больше 365d"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                const auto minutes = ParseAlarmDuration(v);
                // The 0 only fills the field when the text could not be read, and that request is
                // not returned. Whether an alarm suits the chosen format is left to
                // UpcomingProblem, because --format may come later on the line.
                r.AlarmMinutes = minutes.value_or(0);
                return minutes ? QString() : QCoreApplication::translate("CommandLine", "неверный срок");
            }},
        {QStringLiteral("--notify"), UpcomingBit, 0,
            QCoreApplication::translate("CommandLine", "--notify без значения"),
            [](const QString&, TCliCommand, TCliRequest& r) {
                r.Upcoming.Notify = true;
                return QString();
            },
            true},
        {QStringLiteral("--date"), ChartBit, ChartBit, DateForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) { return ReadDate(v, false, r.Date); }},
        {QStringLiteral("--position"), ChartBit, 0,
            QCoreApplication::translate("CommandLine", "start (текущая дата в начале графика) или middle (в середине)"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                if (v != u"start" && v != u"middle")
                    return QCoreApplication::translate("CommandLine", "неизвестное расположение");
                r.AtStart = v == u"start";
                return QString();
            }},
        {QStringLiteral("--size"), ChartBit, 0,
            QCoreApplication::translate("CommandLine",
                "ШИРИНАxВЫСОТА в пикселях, например 1200x800 (каждая от %1 до %2, всего не больше %3 точек)")
                .arg(MinChartPictureSide)
                .arg(MaxChartPictureSide)
                .arg(MaxChartPicturePixels),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // The separator is the Latin x. With the Cyrillic letter that looks like it the
                // text stays in one piece, and the message about two numbers is given. 1200x800x2
                // fails in the same way, with three pieces.
                const QStringList sides = v.split(u'x');
                if (sides.size() != 2)
                    return QCoreApplication::translate("CommandLine", "нужны два числа через «x»");
                int w = 0;
                int h = 0;
                if (QString problem = ReadBounded(sides[0], MinChartPictureSide, MaxChartPictureSide, w);
                    !problem.isEmpty())
                    return QCoreApplication::translate("CommandLine", "ширина %1").arg(problem);
                if (QString problem = ReadBounded(sides[1], MinChartPictureSide, MaxChartPictureSide, h);
                    !problem.isEmpty())
                    return QCoreApplication::translate("CommandLine", "высота %1").arg(problem);
                // The product is taken in 64 bits because two sides that each fit an int can
                // multiply past it: 50000 by 50000 is 2500000000, more than a 32-bit int holds.
                // The sides may both be within their limits and the picture still be refused here
                // for its total.
                if (const qint64 pixels = qint64(w) * h; pixels > MaxChartPicturePixels)
                    return QCoreApplication::translate("CommandLine", "%1 точек больше предела").arg(pixels);
                r.Size = QSize(w, h);
                return QString();
            }},
        {QStringLiteral("--scale"), ChartBit, 0,
            QCoreApplication::translate("CommandLine", "целое число пикселей на день, не меньше %1").arg(MinMashtab),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                int scale = 0;
                // There is no upper limit, unlike the other numbers here. On a problem scale stays
                // 0, which goes no further because the request is dropped.
                QString problem = ReadAtLeast(v, MinMashtab, scale);
                r.Scale = scale;
                return problem;
            }},
        {QStringLiteral("--output"), ChartBit, ChartBit,
            QCoreApplication::translate("CommandLine", "ФАЙЛ.png, ФАЙЛ.svg или ФАЙЛ.pdf"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // A name that is only an extension, such as .png, has an empty base name and is
                // refused although its format is known. Only the name is looked at here, not
                // whether the file can be written.
                if (QFileInfo(v).completeBaseName().isEmpty() || !ChartFormatOfFile(v))
                    return QCoreApplication::translate("CommandLine", "неизвестный вид файла");
                r.Output = v;
                return QString();
            }},
        {QStringLiteral("--name"), ChartBit, 0,
            QCoreApplication::translate("CommandLine", "имя человека для заголовка графика"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                r.Name = v;
                return QString();
            }},
        {QStringLiteral("--coincidences"), ChartBit, 0,
            QCoreApplication::translate("CommandLine", "--coincidences без значения"),
            [](const QString&, TCliCommand, TCliRequest& r) {
                // Read again by BandsProblem when all options are in, so --lines, --window and
                // --kinds may stand before --coincidences as well as after it.
                r.Bands = true;
                return QString();
            },
            true},
        {QStringLiteral("--by"), PersonBits, 0,
            QCoreApplication::translate("CommandLine", "date (по датам) или age (по возрасту)"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                if (v != u"date" && v != u"age")
                    return QCoreApplication::translate("CommandLine", "неизвестная ось");
                r.Axis = v == u"age" ? TCompareAxis::ByAge : TCompareAxis::ByDate;
                return QString();
            }},
        {QStringLiteral("--layout"), ChartBit, 0,
            QCoreApplication::translate("CommandLine", "bands (полосы) или overlay (наложение)"),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                if (v != u"bands" && v != u"overlay")
                    return QCoreApplication::translate("CommandLine", "неизвестное расположение людей");
                r.Layout = v == u"overlay" ? TCompareLayout::Overlay : TCompareLayout::Bands;
                return QString();
            }},
        {QStringLiteral("--persons"), CoincidencesBit, 0,
            QCoreApplication::translate(
                "CommandLine", "целое число людей в совпадении, от %1 до числа аргументов --person")
                .arg(MinCoincidencePersons),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                // The upper limit here is the most persons that can be compared. The tighter one,
                // the number of --person arguments, is applied in PersonsProblem, since more of
                // them may still follow.
                return ReadBounded(v, MinCoincidencePersons, MaxComparedPersons, r.Rule.MinPersons);
            }},
        // Its bounds need the chart's lines: the run checks them.
        {QStringLiteral("--lines"), CoincidencesBit | ChartBit, 0, CoincidenceLinesForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                r.LinesTyped = v;
                if (!IsWholeNumber(v))
                    return QCoreApplication::translate("CommandLine", "не целое число");
                // A whole number too long for an int becomes the largest int instead of an error,
                // so it stays beyond any real number of lines. LinesTyped keeps the text as it was
                // written, which this replacement would otherwise lose.
                r.Rule.MinLines = ParseDecimalInt(View(v)).value_or(std::numeric_limits<int>::max());
                return QString();
            }},
        {QStringLiteral("--window"), CoincidencesBit | ChartBit, 0,
            QCoreApplication::translate("CommandLine", "целое число часов, от %1 до %2")
                .arg(MinWindowHours)
                .arg(MaxWindowHours),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                return ReadBounded(v, MinWindowHours, MaxWindowHours, r.Rule.WindowHours);
            }},
        {QStringLiteral("--by-windows"), CoincidencesBit, 0,
            QCoreApplication::translate("CommandLine", "--by-windows без значения"),
            [](const QString&, TCliCommand, TCliRequest& r) {
                r.Rule.ByWindows = true;
                return QString();
            },
            true},
        {QStringLiteral("--kinds"), CoincidencesBit | ChartBit, 0, KindsForm(),
            [](const QString& v, TCliCommand, TCliRequest& r) {
                QString error;
                const auto kinds = ParseKindList(v, &error);
                // AllKinds only fills the field when the list could not be read. The reason then
                // comes from ParseKindList, reshaped by AsClause to fit inside the message.
                r.Kinds = kinds.value_or(AllKinds);
                return kinds ? QString() : AsClause(error);
            }},
    };
}

// Gives the message its final shape: the program's name in front, the hint about --help on a line
// of its own, and a line break at the end, so it can be written out as it is.
QString Failure(const QString& text)
{
    return QStringLiteral("kelvora: ") + text + u'\n'
        + QCoreApplication::translate("CommandLine", "Справка: kelvora --help") + u'\n';
}

// For a first argument that is no command. A leading minus decides the wording: --birth in first
// place is called an unknown argument although it exists as an option, because no command precedes
// it, while a mistyped word is called an unknown command.
QString UnknownFirst(const QString& arg)
{
    return Failure((arg.startsWith(u'-') ? QCoreApplication::translate("CommandLine", "неизвестный аргумент «%1»")
                                         : QCoreApplication::translate("CommandLine", "неизвестная команда «%1»"))
                       .arg(arg)
        + QCoreApplication::translate("CommandLine",
            "; команды:\n"
            "  points        критические точки интервала\n"
            "  values        значения линий в момент\n"
            "  chart         график в файл\n"
            "  coincidences  совпадения критических точек\n"
            "  upcoming      ближайшие точки по дням\n"
            "без команды, с --person, --desktop или --workdir открывается окно программы"));
}

// The chart's coincidence options without --coincidences would be quietly passed over: the message, or nothing.
QString BandsProblem(const TCliRequest& request, const std::map<QString, QString>& typed)
{
    if (request.Command != TCliCommand::Chart || request.Bands)
        return QString();
    // Presence among the typed options is tested, not the values in the request, so an option
    // given with its default value is reported too. If several were given, the first in this order
    // is named.
    for (const char16_t* name : {u"--lines", u"--window", u"--kinds"})
        if (typed.count(QString::fromUtf16(name)) != 0)
            return QCoreApplication::translate(
                "CommandLine", "аргумент %1 задаёт полосы совпадений и действует только вместе с --coincidences")
                .arg(QString::fromUtf16(name));
    return QString();
}

// The options that type the one person in, which the persons of the book replace.
bool TypesPerson(const QString& name)
{
    // Asked in two places that must agree: PersonsProblem refuses these options beside --person,
    // and ParseCommandLine does not miss them when --person is given.
    return name == u"--birth" || name == u"--sex" || name == u"--name";
}

// Persons from the book and a person typed in do not mix, nor more persons than a chart compares, nor a
// coincidence of more persons than are listed: the message, or nothing.
QString PersonsProblem(const TCliRequest& request, const std::map<QString, QString>& typed)
{
    const auto persons = request.PersonNames.size();
    if (persons > MaxComparedPersons) {
        // The count is also passed as the number for %n, which lets a translation choose the right
        // plural form; that parameter is an int.
        const int given = static_cast<int>(persons);
        return QCoreApplication::translate(
            "CommandLine", "аргумент --person задан %n раз; сравнивается не больше %1 людей", nullptr, given)
            .arg(MaxComparedPersons);
    }
    // The map is sorted by name, so when several of these options were typed, --birth is reported
    // before --name, and --name before --sex, whatever their order on the line.
    if (persons > 0)
        for (const auto& [name, value] : typed)
            if (TypesPerson(name))
                return QCoreApplication::translate("CommandLine",
                    "аргументы --person и %1 не сочетаются: человек берётся из картотеки или "
                    "задаётся аргументами --birth и --sex")
                    .arg(name);
    // Only a typed --persons is checked, so the default does not trouble a command for a single
    // person. With three --person arguments, --persons 4 gets the message that compares the two
    // numbers; with one or none, any number above 1 gets the message that several people are
    // needed.
    if (typed.count(QStringLiteral("--persons")) != 0 && request.Rule.MinPersons > std::max<qsizetype>(persons, 1))
        return persons < 2 ? QCoreApplication::translate("CommandLine",
                   "аргумент --persons действует только для нескольких людей: задайте "
                   "от %1 до %2 аргументов --person")
                                 .arg(MinCoincidencePersons)
                                 .arg(MaxComparedPersons)
                           : QCoreApplication::translate("CommandLine",
                               "--persons «%1»: людей в совпадении больше, чем задано аргументами "
                               "--person (%2)")
                                 .arg(typed.at(QStringLiteral("--persons")))
                                 .arg(persons);
    return QString();
}

// What --alarm and upcoming's own person need beside them: the message, or nothing.
QString UpcomingProblem(const TCliRequest& request, const std::map<QString, QString>& typed)
{
    // Checked when the line is complete, because --format may stand after --alarm. Without
    // --format the request's default format is compared, and that is refused as well unless it is
    // Ics.
    if (typed.count(QStringLiteral("--alarm")) != 0 && request.Format != TCliFormat::Ics)
        return QCoreApplication::translate("CommandLine", "аргумент --alarm действует только вместе с --format ics");
    // True when exactly one of the two was typed. The other commands need no such test, since they
    // require both options unless the persons come from the book; upcoming requires neither, so
    // half a person could otherwise slip through.
    if (request.Command == TCliCommand::Upcoming
        && (typed.count(QStringLiteral("--birth")) != 0) != (typed.count(QStringLiteral("--sex")) != 0))
        return QCoreApplication::translate("CommandLine", "аргументы --birth и --sex задаются вместе");
    return QString();
}

// Where an interval's start lies after its end: the message, or nothing.
QString IntervalProblem(const TCliRequest& request, const std::map<QString, QString>& typed)
{
    // Equal dates pass, so an interval that begins and ends on the same day is not an error.
    if (DateToJD(request.From) <= DateToJD(request.To))
        return QString();
    // at() throws when the key is missing, so both options must have been typed. The caller sees
    // to that: it comes here only when --from was given, and only after the check for required
    // options, which demands --to of the same commands.
    return QCoreApplication::translate(
        "CommandLine", "--from «%1» позже --to «%2»; ожидается начало интервала не позже его конца")
        .arg(typed.at(QStringLiteral("--from")), typed.at(QStringLiteral("--to")));
}
}  // namespace

// The upper limit is given in words because it depends on the lines in the settings file and is
// not known while the arguments are read.
QString CoincidenceLinesForm()
{
    return QCoreApplication::translate(
        "CommandLine", "целое число линий в совпадении, от %1 до числа линий в kelvora.ini")
        .arg(MinCoincidenceLines);
}

// Only the first argument decides. No arguments, or --person in front, mean the window; points
// followed by --person means a command. Any other first word counts as a command too, so a
// mistyped one is answered with a message instead of opening the window.
bool IsCommandLine(const QStringList& args)
{
    return !args.isEmpty() && !IsWindowOption(args.front());
}

// Tells three cases apart: nothing when the option is absent, an empty string when it is there
// without a value, and otherwise the value as typed. The first occurrence wins, in either form,
// --workdir DIR or --workdir=DIR.
std::optional<QString> WindowWorkDir(const QStringList& args)
{
    static const QString option = QStringLiteral("--workdir");
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == option)
            return i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i].startsWith(option + u'='))
            return args[i].mid(option.size() + 1);
    }
    return std::nullopt;
}

// Expects the arguments without the program's name, so that the command is the first of them. The
// result holds either a request and an empty message, or no request and the text to show. The
// stages are help and version, the command, its options one after another, then the checks that
// need the whole line.
TCliParse ParseCommandLine(const QStringList& args)
{
    TCliRequest request;
    // --help anywhere wins over whatever else is wrong.
    if (args.isEmpty() || std::any_of(args.begin(), args.end(), IsHelp))
        return {request, QString()};
    // Comes after the test for help and before the command is looked up, so points --version is
    // answered with the version although points lacks its required options.
    if (std::any_of(args.begin(), args.end(), IsVersion)) {
        request.Command = TCliCommand::Version;
        return {request, QString()};
    }
    const auto command = std::find_if(
        std::begin(Commands), std::end(Commands), [&args](const TCommandName& c) { return args.front() == c.Name; });
    if (command == std::end(Commands))
        return {std::nullopt, UnknownFirst(args.front())};
    request.Command = command->Command;
    // Puts the command's name at the head of its later messages, after the program's own name that
    // Failure adds.
    const QString prefix = QString::fromUtf16(command->Name) + QStringLiteral(": ");
    const std::vector<TOption> options = Options();
    std::map<QString, QString> seen;  // each option given, with its value as typed
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The first equals sign ends the name, so --name=a=b gives the name --name and the value
        // a=b. An argument without two leading minuses is never split, and a -1 in equals means
        // that no value was joined on.
        const qsizetype equals = arg.startsWith(u"--") ? arg.indexOf(u'=') : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const auto option = std::find_if(options.begin(), options.end(),
            [&name, command](const TOption& o) { return o.Name == name && (o.Commands & command->Bit) != 0; });
        if (option == options.end()) {
            // The option was looked for together with the command's bit, so a miss can have two
            // causes. This second search by name alone separates --size given to points, which
            // exists elsewhere, from a name that no command has.
            const bool known =
                std::any_of(options.begin(), options.end(), [&name](const TOption& o) { return o.Name == name; });
            return {std::nullopt,
                Failure(prefix
                    + (known ? QCoreApplication::translate("CommandLine", "аргумент %1 не относится к этой команде")
                                   .arg(name)
                             : QCoreApplication::translate("CommandLine", "неизвестный аргумент «%1»").arg(arg)))};
        }
        // A second value would silently replace the first, so a repeat is an error for all options
        // but --person, whose values are collected.
        if (seen.count(name) != 0 && name != u"--person")
            return {std::nullopt,
                Failure(prefix + QCoreApplication::translate("CommandLine", "аргумент %1 задан дважды").arg(name))};
        QString value;
        if (option->Flag) {
            if (equals >= 0)
                return {std::nullopt,
                    Failure(prefix
                        + QCoreApplication::translate("CommandLine", "аргумент %1 не принимает значения").arg(name))};
        } else if (equals >= 0) {
            // May be empty, as in --workdir=; whether that is allowed is up to the option's Apply.
            value = arg.mid(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whole and i moves past it, so it is not read again as an
            // option. It may start with a minus, which a date before year 0 such as -500-3-1
            // needs.
            value = args[++i];
        } else {
            return {std::nullopt,
                Failure(prefix
                    + QCoreApplication::translate("CommandLine", "у аргумента %1 нет значения; ожидается %2")
                          .arg(name, option->Form))};
        }
        // Flags are recorded with an empty value, so later checks must ask whether the key exists,
        // not what it holds. For --person only the last name remains here; the full list is in
        // PersonNames.
        seen[name] = value;
        const QString problem = option->Apply(value, request.Command, request);
        if (!problem.isEmpty())
            return {std::nullopt,
                Failure(prefix
                    + QCoreApplication::translate("CommandLine", "%1 «%2»: %3; ожидается %4")
                          .arg(name, value, problem, option->Form))};
    }
    // Runs before the search for missing options, so that --person together with --birth is
    // reported as a clash.
    if (QString problem = PersonsProblem(request, seen); !problem.isEmpty())
        return {std::nullopt, Failure(prefix + problem)};
    // Persons from the book bring their own birth and sex, so --birth and --sex are no longer
    // demanded of any command. Options such as --from or --output are still required.
    const bool fromBook = !request.PersonNames.isEmpty();
    for (const TOption& option : options)
        if ((option.RequiredBy & command->Bit) != 0 && seen.count(option.Name) == 0
            && !(fromBook && TypesPerson(option.Name)))
            return {std::nullopt,
                Failure(prefix
                    + QCoreApplication::translate("CommandLine", "не задан аргумент %1; ожидается %2")
                          .arg(option.Name, option.Form))};
    // Has to follow the check for required options: by now a line with --from is known to have
    // --to as well, and IntervalProblem reads both texts.
    if (seen.count(QStringLiteral("--from")) != 0)
        if (QString problem = IntervalProblem(request, seen); !problem.isEmpty())
            return {std::nullopt, Failure(prefix + problem)};
    if (QString problem = BandsProblem(request, seen); !problem.isEmpty())
        return {std::nullopt, Failure(prefix + problem)};
    if (QString problem = UpcomingProblem(request, seen); !problem.isEmpty())
        return {std::nullopt, Failure(prefix + problem)};
    // upcoming has settings of its own with a separate type for the format, so the choice is
    // translated into it. Text also covers a line without --format that left the default Text in
    // place.
    request.Upcoming.Format = request.Format == TCliFormat::Csv ? TListFormat::Csv
        : request.Format == TCliFormat::Ics                     ? TListFormat::ICalendar
                                                                : TListFormat::Text;
    // Copied here and not in --alarm's own Apply, so the value reaches both places only after
    // UpcomingProblem has accepted it beside the format.
    request.Upcoming.AlarmMinutes = request.AlarmMinutes;
    // The days ahead show each point's note, as the window does.
    request.Notes = request.Notes || request.Command == TCliCommand::Upcoming;
    return {request, QString()};
}

QString CommandLineUsage()
{
    // Each arg() call fills the lowest numbered place still open, so the calls must follow the
    // numbers and not the order in the text, where %3 appears before %1. The last call fills %6
    // and %7 together, which keeps a percent sign in the first text from being taken for a place
    // of the second.
    const QString usage = QCoreApplication::translate("CommandLine",
        "Использование:\n"
        "  kelvora [--person ИМЯ] [--desktop] [--workdir КАТАЛОГ]\n"
        "                  окно программы «Ксантира»\n"
        "  kelvora points  --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА [--notes] [--format text|csv|ics]\n"
        "  kelvora values  --birth МОМЕНТ --sex m|f --at МОМЕНТ [--format text|csv]\n"
        "  kelvora chart   --birth МОМЕНТ --sex m|f --date ДАТА [--position start|middle] [--size ШxВ]\n"
        "                  [--scale N] [--name ИМЯ] [--coincidences [--lines N] [--window ЧАСЫ]\n"
        "                  [--kinds СПИСОК]] --output ФАЙЛ.png|ФАЙЛ.svg|ФАЙЛ.pdf\n"
        "  kelvora coincidences --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА [--lines N] [--window ЧАСЫ]\n"
        "                  [--by-windows] [--kinds СПИСОК] [--notes]\n"
        "  kelvora КОМАНДА --person ИМЯ [--person ИМЯ ...] ...\n"
        "                  те же команды для людей из картотеки вместо --birth и --sex, [--by date|age];\n"
        "                  у chart ещё [--layout bands|overlay], у coincidences ещё [--persons P]\n"
        "  kelvora --help, -h       эта справка\n"
        "  kelvora --version, -V    имя и версия программы\n"
        "  --lang ru|en             язык окна и команд: ru русский (по умолчанию) или en английский;\n"
        "                           данные (виды точек, CSV, iCalendar, аргументы) от языка не зависят\n"
        "\n"
        "Окно:\n"
        "  --person ИМЯ       начать с человека этого имени из картотеки (persons.ini)\n"
        "  --desktop          работать в папке пользователя ~/.local/share/kelvora, при первом запуске\n"
        "                     заполнив её поставляемыми файлами (так окно запускается из меню)\n"
        "  --workdir КАТАЛОГ  работать в этом каталоге, а не в том, из которого запущена программа\n"
        "\n"
        "Команды работают без окна и без дисплея, в каталоге, из которого запущена программа (или в\n"
        "--workdir КАТАЛОГ): читают там kelvora.ini и infoPoint.lnk и ничего там не пишут.\n"
        "\n"
        "  points        критические точки всех линий с начала дня --from до начала дня --to, как их\n"
        "                показывает окно «Критические точки»\n"
        "  values        таблица значений видимых линий в момент --at: фаза, высота, ход и следующая\n"
        "                критическая точка\n"
        "  chart         график вокруг текущей даты --date в файл --output, как его записывает экспорт\n"
        "                графика\n"
        "  coincidences  совпадения критических точек, как их показывает окно в режиме «Совпадения»\n"
        "\n"
        "С --person ИМЯ (до четырёх раз) команды берут людей из картотеки persons.ini рабочего каталога:\n"
        "первый показан, остальные сравниваются с ним. points и coincidences перечисляют точки всех\n"
        "людей вместе, с именем человека перед именем линии; values печатает таблицу каждого человека;\n"
        "chart рисует всех, как окно при сравнении. Один --person ИМЯ — то же, что --birth, --sex и\n"
        "--name этого человека.\n"
        "\n"
        "  --workdir КАТАЛОГ  рабочий каталог с kelvora.ini\n"
        "  --person ИМЯ       человек из картотеки; не сочетается с --birth, --sex и --name\n"
        "  --birth МОМЕНТ     момент рождения\n"
        "  --sex m|f          пол: m мужской, f женский\n"
        "  --from ДАТА        начало интервала (points, coincidences), не позже --to\n"
        "  --to ДАТА          конец интервала, сам день не входит\n"
        "  --notes            заметки под точками\n"
        "  --format ФОРМАТ    text (по умолчанию), csv или ics (ics только у points): как экспорт списка\n"
        "  --at МОМЕНТ        момент таблицы значений (values)\n"
        "  --date ДАТА        текущая дата графика (chart)\n"
        "  --position start|middle\n"
        "                     текущая дата в начале или в середине графика; по умолчанию из kelvora.ini\n"
        "  --size ШxВ         ШИРИНАxВЫСОТА (x латинская), каждая от %3 до %4 точек, всего не больше\n"
        "                     %5 точек; по умолчанию 1200x800\n"
        "  --scale N          масштаб в точках на день, не меньше 1; по умолчанию из kelvora.ini\n"
        "  --output ФАЙЛ      файл графика, вид по расширению: .png, .svg или .pdf\n"
        "  --name ИМЯ         имя человека для заголовка графика\n"
        "  --by date|age      несколько людей по датам (по умолчанию) или по возрасту: по возрасту\n"
        "                     их точки и значения берутся в те дни, когда каждый так же стар, как первый\n"
        "  --layout bands|overlay\n"
        "                     несколько людей на графике: полосы (по умолчанию) или наложение\n"
        "  --coincidences     полосы совпадений критических точек на графике (chart), как при\n"
        "                     «Отмечать совпадения»; их правило задают --lines, --window и --kinds\n"
        "  --lines N          линий в совпадении не меньше N, от 2 до числа линий; по умолчанию 3\n"
        "  --window ЧАСЫ      точки совпадения отстоят друг от друга не больше чем на ЧАСЫ, от 1 до 240;\n"
        "                     по умолчанию 24\n"
        "  --by-windows       в совпадение собираются точки, окна которых заходят друг на друга\n"
        "                     (окна точек из kelvora.ini), а не по --window; первая строка совпадения\n"
        "                     называет и общее окно всех его точек\n"
        "  --kinds СПИСОК     виды точек совпадений\n"
        "  --persons P        в совпадении точки не меньше P разных людей, от 2 до числа --person;\n"
        "                     по умолчанию 2\n"
        "\n"
        "МОМЕНТ  год-месяц-день[Tчас:минуты:секунды], например 1990-3-15T8:30:0; без времени 0:00:00\n"
        "ДАТА    год-месяц-день, например 2024-1-31 или -500-3-1; нули впереди не нужны\n"
        "        год от %1 до %2, месяц от 1 до 12, день от 1 до 31 (лишние дни переходят в следующий\n"
        "        месяц), час от 0 до 23, минуты и секунды от 0 до 59\n"
        "СПИСОК  виды точек через запятую: %6 (по умолчанию все);\n"
        "        вместо первых четырёх можно писать %7\n"
        "\n"
        "Коды завершения: 0 готово; 1 не удалось прочитать данные или записать результат; 2 неверные\n"
        "аргументы (тогда ничего не записано). Читатель, закрывший канал раньше времени (| head),\n"
        "завершает программу сигналом SIGPIPE.\n")
                              .arg(MinYear)
                              .arg(MaxYear)
                              .arg(MinChartPictureSide)
                              .arg(MaxChartPictureSide)
                              .arg(MaxChartPicturePixels)
                              .arg(KindListText(AllKinds), LatinKindWords());
    // Joined on after the numbers have been filled in, so those arg() calls do not touch any
    // numbered places in this text.
    return usage + UpcomingUsage();
}

// KELVORA_VERSION must be defined as a string literal, because it is joined with its neighbours at
// compile time. The line is not translated and reads the same in every language.
QString CommandLineVersion()
{
    return QStringLiteral("kelvora " KELVORA_VERSION "\n");
}
