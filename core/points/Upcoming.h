#pragma once

#include "DateFields.h"
#include "ListExport.h"

#include <QString>

#include <optional>
#include <vector>

class TChartModel;
class TInfoPoints;

// What is coming: the critical points of the next days from the present moment, day by day.

constexpr int MinUpcomingDays = 1;
constexpr int MaxUpcomingDays = 365;
constexpr int DefaultUpcomingDays = 7;
// More points than this in the span are refused rather than listed: a line of a period of seconds gives millions.
constexpr qint64 MaxUpcomingEntries = 500000;

// One day's points in time order, under the day's heading.
struct TUpcomingDay {
    TDateDan Day;  // at 00:00
    bool Today = false;
    std::vector<TListExportEntry> Entries;
};

// The points of every person the model shows in [now, now + days days), each person's of those same dates, with
// their note lines when notes are given; several persons' entries carry their names. Only days with points are
// given. Nothing when the span holds more than MaxUpcomingEntries points.
std::optional<std::vector<TUpcomingDay>> UpcomingPoints(
    const TChartModel& model, const TDateDan& now, int days, const TInfoPoints* notes);

// A day's heading: «Понедельник, 04.01.2027».
QString UpcomingDayHeading(const TDateDan& day);
// An entry under its day: «07:08:09  Марс макс.», after «Анна: » for one of several persons.
QString UpcomingEntryText(const TListExportEntry& entry);

// The days as text, each ended by "\n": the heading (with «сегодня» on today's), each entry's line with its
// note's first line below it, an empty line after each day.
QString UpcomingText(const std::vector<TUpcomingDay>& days);

// The entries of all days in order, as the list's exports take them.
void AddUpcoming(TListWriter& writer, const std::vector<TUpcomingDay>& days);

// The desktop notification of today's and tomorrow's points: its summary and its body.
struct TUpcomingNotice {
    QString Summary;
    QString Body;
};
// At most this many points are named per day; the rest are counted.
constexpr int NoticePointsPerDay = 8;
TUpcomingNotice UpcomingNotice(const std::vector<TUpcomingDay>& days, const TDateDan& now);

// The present moment to the second, as the chart's clock reads it.
TDateDan PresentMoment();

// The same day a number of days later, at 00:00.
TDateDan DaysAfter(const TDateDan& day, int days);
