/*
 * Runs the upcoming command: it finds the points from one starting moment, writes them to the
 * output and, when asked, sends a desktop notice afterwards. Plain text is built whole and written
 * at once, while the other formats go through a list writer. Messages for the user go to the error
 * device, so the output holds nothing but the listing. A failed search or write ends the run
 * before the notice, but a failed notice leaves the result true.
 */
#include "UpcomingCommand.h"

#include "Calendar.h"
#include "CalendarEvents.h"
#include "ChartModel.h"
#include "DesktopNotice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>

#include <memory>

namespace {
void Say(QIODevice& err, const QString& text)
{
    err.write((QStringLiteral("kelvora: ") + text + u'\n').toUtf8());
}

bool WriteDays(
    const TUpcomingRequest& request, const TChartModel& model, const std::vector<TUpcomingDay>& days, QIODevice& out)
{
    if (request.Format == TListFormat::Text) {
        // Encoded before the write so that the comparison is in bytes: a Cyrillic letter is one
        // QChar but two bytes in UTF-8.
        const QByteArray bytes = UpcomingText(days).toUtf8();
        return out.write(bytes) == bytes.size();
    }
    TCalendarEvents events = CalendarEventsOf(model);
    // CalendarEventsOf leaves the reminder at 0, so the request's value has to be put in before
    // the writer is made from these events.
    events.AlarmMinutes = request.AlarmMinutes;
    const std::unique_ptr<TListWriter> writer = MakeListWriter(request.Format, events);
    // The writer is opened on the device first, then filled; the result of Finish is what tells
    // the caller whether the listing was written.
    writer->Begin(out);
    AddUpcoming(*writer, days);
    return writer->Finish();
}
}  // namespace

bool RunUpcoming(const TUpcomingRequest& request, const TChartModel& model, QIODevice& out, QIODevice& err)
{
    // Taken once, so that the listing and the notice count from the same moment even if the clock
    // passes midnight between them.
    const TDateDan now = request.From.value_or(PresentMoment());
    const auto days = UpcomingPoints(model, now, request.Days, &model.InfoPoints);
    // An empty optional means too many points, not none: a span without points still gives a list
    // and goes on to be written.
    if (!days) {
        Say(err,
            QCoreApplication::translate("UpcomingCommand",
                "upcoming: в ближайшие дни больше %1 критических точек; сократите --days или уберите линии с очень "
                "коротким периодом")
                .arg(MaxUpcomingEntries));
        return false;
    }
    if (!WriteDays(request, model, *days, out))
        return false;
    if (request.Notify) {
        // Today's and tomorrow's points, whatever span was printed.
        const auto soon = request.Days >= 2 ? days : UpcomingPoints(model, now, 2, &model.InfoPoints);
        // A one-day request searches again over two days, and that wider search may pass the limit
        // though the first did not; the notice is then made from an empty list.
        const TUpcomingNotice notice = UpcomingNotice(soon.value_or(std::vector<TUpcomingDay>()), now);
        if (const auto failed = SendDesktopNotice(notice.Summary, notice.Body))
            Say(err, QCoreApplication::translate("UpcomingCommand", "уведомление не отправлено: %1").arg(*failed));
    }
    return true;
}

QString UpcomingUsage()
{
    // The numbered places are filled in the order of the arg calls: least, greatest, then default
    // number of days.
    return QCoreApplication::translate("UpcomingCommand",
        "\n"
        "Ближайшие точки:\n"
        "  kelvora upcoming [--days N] [--person ИМЯ ... | --birth МОМЕНТ --sex m|f] [--at МОМЕНТ]\n"
        "                  [--format text|csv|ics [--alarm СРОК]] [--notify]\n"
        "\n"
        "  upcoming      критические точки от текущего момента на N дней вперёд по дням, как их\n"
        "                показывает окно «Ближайшие точки»; без --person и --birth — человек, которого\n"
        "                окно открывает при запуске (последний из картотеки, если так задано), иначе\n"
        "                человек, родившийся в момент запуска\n"
        "\n"
        "  --days N           сколько дней вперёд, от %1 до %2; по умолчанию %3\n"
        "  --at МОМЕНТ        считать от этого момента, а не от текущего\n"
        "  --format ФОРМАТ    text (по дням), csv (как экспорт списка) или ics (как экспорт в календарь)\n"
        "  --alarm СРОК       с --format ics (и у points): напоминание в каждом событии за СРОК до него:\n"
        "                     дни, часы и минуты по порядку, например 1d, 3h, 30m или 1d12h\n"
        "  --notify           ещё и одно уведомление на рабочем столе о точках сегодня и завтра; без\n"
        "                     сеанса D-Bus об этом говорится в стандартный поток ошибок, а код\n"
        "                     завершения остаётся 0\n")
        .arg(MinUpcomingDays)
        .arg(MaxUpcomingDays)
        .arg(DefaultUpcomingDays);
}
