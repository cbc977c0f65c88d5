#pragma once

#include "DateFields.h"
#include "ListExport.h"
#include "Upcoming.h"

#include <QString>

#include <optional>

class QIODevice;
class TChartModel;

// kelvora upcoming: what is coming, for scripts, mail or a status bar.
struct TUpcomingRequest {
    int Days = DefaultUpcomingDays;
    TListFormat Format = TListFormat::Text;
    int AlarmMinutes = 0;            // ics: the reminder before each event
    bool Notify = false;             // one desktop notification of today's and tomorrow's points as well
    std::optional<TDateDan> From{};  // --at: from this moment instead of the present one
};

// Prints the points of the model's shown persons from the request's moment on, in its format, then, when asked,
// sends the notification (whose failure is told on err and changes nothing else). False when the output could
// not be written; a span of too many points is told on err and is a failure too.
bool RunUpcoming(const TUpcomingRequest& request, const TChartModel& model, QIODevice& out, QIODevice& err);

// The usage's paragraph of the command.
QString UpcomingUsage();
