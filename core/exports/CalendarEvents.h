#pragma once

#include "DateFields.h"
#include "PointWindows.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

class TChartModel;

// What a calendar export adds to each point's event: its window as the event's span, and a reminder before it.
struct TCalendarEvents {
    TPointWindows Windows;             // not shown: every event lasts no time, as without windows
    QHash<int32_t, double> Periods{};  // each line number's period in days, which sets its points' windows
    int AlarmMinutes = 0;              // how long before the event a calendar reminds of it; 0 for no reminder

    bool operator==(const TCalendarEvents&) const = default;
};

// The windows of the settings file and the periods of the model's lines; no reminder.
TCalendarEvents CalendarEventsOf(const TChartModel& model);

// The first and last second of the window of a point of that line and note type at that moment; nothing when
// windows are not shown, the line's period is not known or the window is narrower than a second.
std::optional<std::pair<TDateDan, TDateDan>> EntryWindow(
    const TCalendarEvents& events, const TDateDan& moment, int32_t lineNumber, int32_t pointType);

// The longest reminder a calendar is asked for.
constexpr int MaxAlarmMinutes = 365 * 24 * 60;

// A lead time as the command line takes it: days, hours and minutes in that order, each at most once, such as
// "1d", "3h", "30m" or "1d12h"; nothing for another text, for no time at all or for more than a year.
std::optional<int> ParseAlarmDuration(const QString& text);
// The lead time in that form again: 90 gives "1h30m".
QString AlarmDurationText(int minutes);

// The reminders the export dialog offers, in minutes, "none" first.
const std::vector<int>& AlarmChoices();
// How a choice reads in the dialog: «нет», «30 мин», «3 ч», «1 день»; another lead time in the command line's form.
QString AlarmChoiceName(int minutes);
