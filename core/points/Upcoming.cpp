/*
 * Gathers the critical points of the coming days for the chart's persons, groups them by calendar
 * day and words them as text, list output or a short notice. UpcomingPoints does the search: it
 * counts first, builds each person's list, merges them by moment and splits the result at day
 * changes. The other functions only read the grouped days, and rely on their entries being in time
 * order.
 */
#include "Upcoming.h"

#include "Calendar.h"
#include "ChartModel.h"
#include "KritPointStream.h"
#include "KritPoints.h"
#include "PointKinds.h"
#include "PresentMoment.h"
#include "ShownLanguage.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {
bool SameDay(const TDateDan& a, const TDateDan& b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

TDateDan MidnightOfDay(const TDateDan& moment)
{
    TDateDan day = moment;
    // The fraction of an hour is cleared along with the clock fields, so no part of the time of
    // day is left in the result.
    day.Hour = day.Min = day.Sec = 0;
    day.FracHours = 0;
    return day;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Sunday stands at index 0, as the arithmetic in UpcomingDayHeading expects. The macro only marks
// the names for translation; the lookup happens when a heading is made.
const char* const WeekdayNames[] = {QT_TRANSLATE_NOOP("Upcoming", "Воскресенье"),
    QT_TRANSLATE_NOOP("Upcoming", "Понедельник"), QT_TRANSLATE_NOOP("Upcoming", "Вторник"),
    QT_TRANSLATE_NOOP("Upcoming", "Среда"), QT_TRANSLATE_NOOP("Upcoming", "Четверг"),
    QT_TRANSLATE_NOOP("Upcoming", "Пятница"), QT_TRANSLATE_NOOP("Upcoming", "Суббота")};
}  // namespace

TDateDan PresentMoment()
{
    TDateDan moment;
    JDToDate(moment, MomentJD(QDateTime::currentDateTime()));
    return moment;
}

TDateDan DaysAfter(const TDateDan& day, int days)
{
    TDateDan later;
    // Going through the Julian day lets the calendar conversion carry over month and year ends: 31
    // January plus 1 gives 1 February.
    JDToDate(later, DateToJD(MidnightOfDay(day)) + days);
    return MidnightOfDay(later);
}

std::optional<std::vector<TUpcomingDay>> UpcomingPoints(
    const TChartModel& model, const TDateDan& now, int days, const TInfoPoints* notes)
{
    const double nowJD = DateToJD(now);
    const bool named = model.Comparing();
    qint64 total = 0;
    for (const TChartPerson& person : model.Persons) {
        // The present as a day offset from this person's birth, so each person gets a different S
        // for the same real interval. It starts at the present moment, not at midnight: points
        // earlier today are left out, and one day ahead usually touches two dates.
        const double S = nowJD - DateToJD(person.Birth);
        total += CountKritPointList(model, person, S, S + days);
        // The limit holds for all persons together and is tested before any list is built, so too
        // large a request costs only the counting.
        if (total > MaxUpcomingEntries)
            return std::nullopt;
    }
    // Each person's points of the same dates, then one time order; a moment's entries go by person.
    std::vector<std::pair<quint64, TListExportEntry>> all;
    all.reserve(static_cast<size_t>(total));
    for (size_t i = 0; i < model.Persons.size(); ++i) {
        const TChartPerson& person = model.Persons[i];
        const double S = nowJD - DateToJD(person.Birth);
        const std::optional<TKritPointList> list = BuildKritPointList(model, person, S, S + days);
        if (!list)
            continue;
        // Runs parallel to list->Labels, so a point's Label indexes both.
        const std::vector<QStringList> labelNotes = KritPointLabelNotes(list->Labels, notes);
        // Stays empty when persons are not compared, and AppendPersonPrefix then writes nothing.
        const QString name = named ? ListedPersonName(person, static_cast<int>(i)) : QString();
        for (const TKritPoint& point : list->Points) {
            TListExportEntry entry;
            FillListEntry(entry, point, list->Labels[point.Label], labelNotes[point.Label]);
            entry.PersonName = name;
            all.emplace_back(point.Moment, std::move(entry));
        }
    }
    // Compares moments only. Entries were added person by person, so stability puts simultaneous
    // points in the order of model.Persons and, within one person, in that person's list order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TUpcomingDay> grouped;
    for (auto& [moment, entry] : all) {
        // The entries are in time order, so a change of date is enough to open a new group. A day
        // without points gets no group.
        if (grouped.empty() || !SameDay(grouped.back().Day, entry.Moment)) {
            grouped.emplace_back();
            grouped.back().Day = MidnightOfDay(entry.Moment);
            grouped.back().Today = SameDay(entry.Moment, now);
        }
        // The entry is moved out, so this must come after the last use of its moment above.
        grouped.back().Entries.push_back(std::move(entry));
    }
    return grouped;
}

QString UpcomingDayHeading(const TDateDan& day)
{
    // Julian days begin at noon, so midnight falls on a half and adding 0.5 gives the whole number
    // of the day. 1 January 2000 is 2451544.5, hence 2451545.
    const auto number = static_cast<long long>(std::floor(DateToJD(MidnightOfDay(day)) + 0.5));
    // 2451545 + 1 leaves 6 when divided by 7, which is Saturday. The second remainder is for
    // negative day numbers, where % gives a result below zero: -3 becomes 4.
    const auto weekday = static_cast<size_t>(((number + 1) % 7 + 7) % 7);
    return QCoreApplication::translate("Upcoming", "%1, %2")
        .arg(QCoreApplication::translate("Upcoming", WeekdayNames[weekday]), ShownDateText(day));
}

QString UpcomingEntryText(const TListExportEntry& entry)
{
    QString text = TwoDigits(entry.Moment.Hour) + u':' + TwoDigits(entry.Moment.Min) + u':'
        + TwoDigits(entry.Moment.Sec) + QStringLiteral("  ");
    AppendPersonPrefix(text, entry.PersonName);
    return text + entry.LineName + u' ' + ShownPointName(entry.PointName);
}

QString UpcomingText(const std::vector<TUpcomingDay>& days)
{
    QString text;
    for (const TUpcomingDay& day : days) {
        text += day.Today ? QCoreApplication::translate("Upcoming", "%1 — сегодня").arg(UpcomingDayHeading(day.Day))
                          : UpcomingDayHeading(day.Day);
        text += u'\n';
        for (const TListExportEntry& entry : day.Entries) {
            text += QStringLiteral("  ") + UpcomingEntryText(entry) + u'\n';
            // Only the first note line is shown here, unlike the full list, which gives them all.
            if (!entry.Notes.isEmpty())
                text += QStringLiteral("            ") + entry.Notes.front() + u'\n';
        }
        text += u'\n';
    }
    return text;
}

void AddUpcoming(TListWriter& writer, const std::vector<TUpcomingDay>& days)
{
    // The writer receives one flat sequence in time order; the day headings are not passed on.
    for (const TUpcomingDay& day : days)
        for (const TListExportEntry& entry : day.Entries)
            writer.Add(entry);
}

TUpcomingNotice UpcomingNotice(const std::vector<TUpcomingDay>& days, const TDateDan& now)
{
    TUpcomingNotice notice;
    notice.Summary = QCoreApplication::translate("Upcoming", "Точки сегодня и завтра");
    const TDateDan tomorrow = DaysAfter(now, 1);
    QStringList lines;
    for (const TUpcomingDay& day : days) {
        // Judged against the moment given here and not the stored Today flag, so days gathered
        // earlier are still named correctly after midnight.
        const bool today = SameDay(day.Day, now);
        // Days other than today and tomorrow are skipped, however many the caller gathered.
        if (!today && !SameDay(day.Day, tomorrow))
            continue;
        QStringList named;
        // The entries are in time order, so the limit keeps the earliest points of the day.
        for (size_t i = 0; i < day.Entries.size() && i < NoticePointsPerDay; ++i) {
            const TListExportEntry& entry = day.Entries[i];
            QString text = TwoDigits(entry.Moment.Hour) + u':' + TwoDigits(entry.Moment.Min) + u' ';
            AppendPersonPrefix(text, entry.PersonName);
            named << text + entry.LineName + u' ' + ShownPointName(entry.PointName);
        }
        // The points left unnamed: 9 entries with 4 named leave 5, which %n puts into the text in
        // the plural form of the language.
        const int rest = static_cast<int>(day.Entries.size()) - static_cast<int>(named.size());
        if (rest > 0)
            named << QCoreApplication::translate("Upcoming", "и ещё %n", nullptr, rest);
        lines << (today ? QCoreApplication::translate("Upcoming", "Сегодня: %1")
                        : QCoreApplication::translate("Upcoming", "Завтра: %1"))
                     .arg(named.join(QStringLiteral("; ")));
    }
    // Without a point on either day the body says so, so the notice is not empty.
    notice.Body =
        lines.isEmpty() ? QCoreApplication::translate("Upcoming", "Сегодня и завтра точек нет") : lines.join(u'\n');
    return notice;
}
