/*
 * Prepares what a calendar export adds to points, namely window spans and reminders, and converts
 * reminder times between minutes and text. The settings and line periods are first gathered into
 * one value, from which EntryWindow later works out each span without needing the model. One table
 * of reminder choices supplies both the offered minutes and their names, so the two cannot drift
 * apart.
 */
#include "CalendarEvents.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "PointKinds.h"

#include <QRegularExpression>

#include <cmath>

TCalendarEvents CalendarEventsOf(const TChartModel& model)
{
    TCalendarEvents events;
    events.Windows = ReadPointWindows(model.Ini);
    for (const auto& line : model.LineList)
        events.Periods.insert(line->Number, line->Data.Period);
    return events;
}

namespace {
constexpr double SecondsPerDay = 86400;

// The moment a whole number of seconds from the entry's, to the second.
TDateDan SecondsFrom(double jd, double seconds)
{
    TDateDan moment;
    // Rounding the entry to a whole second before adding the offset keeps floating-point residue
    // in the Julian date from moving the result to a neighbouring second.
    JDToDate(moment, (std::round(jd * SecondsPerDay) + seconds) / SecondsPerDay);
    return moment;
}
}  // namespace

std::optional<std::pair<TDateDan, TDateDan>> EntryWindow(
    const TCalendarEvents& events, const TDateDan& moment, int32_t lineNumber, int32_t pointType)
{
    const auto period = events.Periods.constFind(lineNumber);
    if (!events.Windows.Shown || period == events.Periods.constEnd())
        return std::nullopt;
    const double half = std::round(events.Windows.HalfWidthDays(KindOfPointType(pointType), *period) * SecondsPerDay);
    // Written as a negation so that a NaN width is refused too. A half width of 0.4 seconds has
    // already been rounded to 0 and gives no window.
    if (!(half >= 1))
        return std::nullopt;
    const double jd = DateToJD(moment);
    return std::pair{SecondsFrom(jd, -half), SecondsFrom(jd, half)};
}

std::optional<int> ParseAlarmDuration(const QString& text)
{
    // The digit limits keep the sum within int: even 999d9999h999999m is only 3038499 minutes.
    static const QRegularExpression form(QStringLiteral(R"(^(?:(\d{1,3})d)?(?:(\d{1,4})h)?(?:(\d{1,6})m)?$)"));
    const QRegularExpressionMatch match = form.match(text);
    // Every part of the pattern is optional, so it would match an empty text; that case is refused
    // separately.
    if (text.isEmpty() || !match.hasMatch())
        return std::nullopt;
    // A part left out is captured as an empty string and counts as 0: 1d12h gives 1440 + 720 + 0 =
    // 2160.
    const int minutes =
        match.captured(1).toInt() * 24 * 60 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
    // Refuses 0m, which fits the pattern, and anything above 525600 minutes, while 365d itself is
    // accepted.
    if (minutes < 1 || minutes > MaxAlarmMinutes)
        return std::nullopt;
    return minutes;
}

QString AlarmDurationText(int minutes)
{
    QString text;
    if (const int days = minutes / (24 * 60); days > 0)
        text += QString::number(days) + u'd';
    // Whole days are taken off by the remainder: 2160 minutes are 36 hours, of which 12 remain
    // after the day, giving 1d12h.
    if (const int hours = minutes / 60 % 24; hours > 0)
        text += QString::number(hours) + u'h';
    // Zero minutes are written only when nothing else was, so 0 gives 0m rather than an empty
    // text.
    if (const int rest = minutes % 60; rest > 0 || text.isEmpty())
        text += QString::number(rest) + u'm';
    return text;
}

namespace {
struct TAlarmChoice {
    int Minutes;
    const char* Name;
};
// The names are only marked for translation here and translated at each lookup, so they follow the
// translator installed at that time.
const TAlarmChoice AlarmChoiceRows[] = {
    {0, QT_TRANSLATE_NOOP("CalendarEvents", "нет")},
    {15, QT_TRANSLATE_NOOP("CalendarEvents", "15 мин")},
    {30, QT_TRANSLATE_NOOP("CalendarEvents", "30 мин")},
    {60, QT_TRANSLATE_NOOP("CalendarEvents", "1 ч")},
    {3 * 60, QT_TRANSLATE_NOOP("CalendarEvents", "3 ч")},
    {12 * 60, QT_TRANSLATE_NOOP("CalendarEvents", "12 ч")},
    {24 * 60, QT_TRANSLATE_NOOP("CalendarEvents", "1 день")},
    {2 * 24 * 60, QT_TRANSLATE_NOOP("CalendarEvents", "2 дня")},
    {7 * 24 * 60, QT_TRANSLATE_NOOP("CalendarEvents", "1 неделю")},
};
}  // namespace

const std::vector<int>& AlarmChoices()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<int> choices = [] {
        std::vector<int> minutes;
        for (const TAlarmChoice& row : AlarmChoiceRows)
            minutes.push_back(row.Minutes);
        return minutes;
    }();
    return choices;
}

QString AlarmChoiceName(int minutes)
{
    for (const TAlarmChoice& row : AlarmChoiceRows)
        if (row.Minutes == minutes)
            return QCoreApplication::translate("CalendarEvents", row.Name);
    return AlarmDurationText(minutes);
}
