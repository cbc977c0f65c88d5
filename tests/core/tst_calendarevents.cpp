/*
 * Exports lists of critical points as iCalendar text and reads the result back with libical to
 * check event times, windows and alarms. The path is the same in most tests: Chart builds a model
 * with one line, its List gives the points, CalendarOf writes them into memory, and ParsedCalendar
 * opens the bytes again. Events stand in the calendar in list order, so index i pairs an event
 * with its list entry. Line number 3 ties the parts together, being the line's own number and the
 * key of its period in TCalendarEvents. The remaining tests cover the settings, the duration
 * notation and the names of the alarm choices.
 */
#include "Calendar.h"
#include "CalendarEvents.h"
#include "ChartModel.h"
#include "Coincidences.h"
#include "DateKit.h"
#include "KritPointList.h"
#include "ListExport.h"
#include "ParsedCalendar.h"
#include "PointKinds.h"
#include "TempWorkDir.h"

#include <QBuffer>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

#include <memory>

namespace {
// A fixed stamp keeps two exports of the same list identical byte for byte, which
// windowsOffKeepTheBytes depends on.
const QDateTime Stamp(QDate(2026, 12, 24), QTime(12, 0), QTimeZone::utc());

// One line of the given period from 1 January 2000, showing its 1/8 and 1/16 points.
struct Chart {
    TempWorkDir Dir;
    // Members are built in the order they are declared, so Dir has to stay above Model, which is
    // given its path.
    TChartModel Model{Dir.Path()};
    explicit Chart(double period)
    {
        Model.Person().Birth = DateTime(2000, 1, 1, 0, 0, 0);
        auto line = std::make_unique<TLine>(3);
        line->Data.Name = QStringLiteral("Луна");
        line->Data.Period = period;
        line->Data.flDopLine_16 = true;
        Model.LineList.push_back(std::move(line));
    }
    TKritPointList List(double days) const { return *BuildKritPointList(Model, Model.Person(), 0, days); }
};

QByteArray CalendarOf(const TKritPointList& list, const TCalendarEvents& events)
{
    TICalendarListWriter writer(Stamp, events);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    AddKritPointList(writer, list, nullptr);
    // The buffer counts only after Finish has succeeded. Otherwise the word "failed" is returned,
    // which cannot be parsed as a calendar.
    return writer.Finish() ? buffer.data() : QByteArray("failed");
}

// Seconds of a floating calendar time, and of a Julian day, on one scale.
qint64 Seconds(const icaltimetype& t)
{
    // A floating time has no zone. Reading it as UTC keeps the machine's own zone and its summer
    // time out of the differences.
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), QTimeZone::utc())
        .toSecsSinceEpoch();
}

qint64 Seconds(double jd)
{
    // 2440587.5 is the Julian day of 1 January 1970, 0:00. For 1 January 2000 the result is
    // (2451544.5 - 2440587.5) × 86400 = 946684800. The value is rounded because a Julian day in a
    // double misses whole seconds by some microseconds.
    return std::llround((jd - 2440587.5) * 86400);
}
}  // namespace

class TestCalendarEvents : public QObject {
    Q_OBJECT
private slots:
    void eventsSpanTheWindows_data();
    void eventsSpanTheWindows();
    void windowsOffKeepTheBytes();
    void alarmsRemindBeforeTheStart_data();
    void alarmsRemindBeforeTheStart();
    void coincidenceCarriesTheAlarm();
    void settingsGiveTheWindowsAndPeriods();
    void durations_data();
    void durations();
    void choicesReadAsTheDialogShowsThem();
};

void TestCalendarEvents::eventsSpanTheWindows_data()
{
    QTest::addColumn<double>("period");
    QTest::addColumn<double>("mainDegrees");
    QTest::addColumn<double>("fractionDegrees");
    QTest::addColumn<double>("days");
    // For a maximum 3 degrees of the Moon's period are 3 / 360 × 27.32 = 0.23 days either side,
    // and of Saturn's nearly 90 days, so the rows cover windows of hours as well as of months.
    QTest::newRow("Moon, 3 and 1 degrees") << 27.321661 << 3.0 << 1.0 << 60.0;
    QTest::newRow("Saturn, 3 and 1 degrees") << 10759.22 << 3.0 << 1.0 << 20000.0;
    QTest::newRow("Moon, wide and half") << 27.321661 << 45.0 << 0.5 << 60.0;
}

void TestCalendarEvents::eventsSpanTheWindows()
{
    QFETCH(double, period);
    QFETCH(double, mainDegrees);
    QFETCH(double, fractionDegrees);
    QFETCH(double, days);
    const Chart chart(period);
    const TKritPointList list = chart.List(days);
    QVERIFY(list.size() > 8);
    TCalendarEvents events;
    events.Windows.Shown = true;
    // Degrees is indexed by the numeric value of the kind. A denominator of 0 marks the kinds that
    // are not fractions of the period, and these get the main width.
    for (TPointKind kind : PointKinds)
        events.Windows.Degrees[static_cast<size_t>(kind)] =
            KindRow(kind).Denominator == 0 ? mainDegrees : fractionDegrees;
    // The period is looked up by line number. Without this entry the events would have no window,
    // as windowsOffKeepTheBytes shows.
    events.Periods.insert(3, period);
    const ParsedCalendar calendar(CalendarOf(list, events));
    QVERIFY(calendar.Root);
    QCOMPARE(icalrestriction_check(calendar.Root), 1);
    const std::vector<icalcomponent*> vevents = calendar.All(ICAL_VEVENT_COMPONENT);
    QCOMPARE(vevents.size(), list.size());
    const double birthJD = DateToJD(chart.Model.Person().Birth);
    bool sawFraction = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const TKritPointLabel& label = list.LabelOf(i);
        const TPointKind kind = KindOfPointType(label.PointType);
        sawFraction = sawFraction || KindRow(kind).Denominator != 0;
        // The moment is turned into days since birth because PointWindowSpan works on that scale.
        // Its From and To are therefore added to birthJD again before the comparison.
        const double day = DateToJD(list.MomentOf(i)) - birthJD;
        const TPointWindowSpan span = PointWindowSpan(events.Windows, kind, period, day);
        const icaltimetype start = icalcomponent_get_dtstart(vevents[i]);
        const icaltimetype end = icalcomponent_get_dtend(vevents[i]);
        // A null zone means a floating time, which a calendar program shows as the same clock time
        // wherever it is opened.
        QVERIFY(start.zone == nullptr && end.zone == nullptr);
        // The list's moment is cut to the second, and the event's bounds are whole seconds too.
        QVERIFY2(std::abs(Seconds(start) - Seconds(birthJD + span.From)) <= 1, qPrintable(list.Line(i)));
        QVERIFY2(std::abs(Seconds(end) - Seconds(birthJD + span.To)) <= 1, qPrintable(list.Line(i)));
        QVERIFY(calendar.All(ICAL_VALARM_COMPONENT, vevents[i]).empty());
    }
    // Guards against a list with main points only, in which the fraction width would never have
    // been tried.
    QVERIFY(sawFraction);
}

void TestCalendarEvents::windowsOffKeepTheBytes()
{
    const Chart chart(27.321661);
    const TKritPointList list = chart.List(40);
    TCalendarEvents off;
    // A known period alone must change nothing as long as Shown is off.
    off.Periods.insert(3, 27.321661);
    const QByteArray plain = CalendarOf(list, TCalendarEvents());
    QCOMPARE(CalendarOf(list, off), plain);
    QVERIFY(!plain.contains("DTEND") && !plain.contains("VALARM"));
    // A window of no degrees, or of a line whose period is not known, is no window either.
    TCalendarEvents none = off;
    none.Windows.Shown = true;
    none.Windows.Degrees.fill(0);
    QCOMPARE(CalendarOf(list, none), plain);
    TCalendarEvents unknown;
    // Here the windows are switched on but Periods is empty, so no width in days can be worked
    // out.
    unknown.Windows.Shown = true;
    QCOMPARE(CalendarOf(list, unknown), plain);
}

void TestCalendarEvents::alarmsRemindBeforeTheStart_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("30 minutes") << 30 << false << QStringLiteral("-PT30M");
    QTest::newRow("3 hours, windows") << 180 << true << QStringLiteral("-PT3H");
    QTest::newRow("1 day") << 1440 << false << QStringLiteral("-P1D");
    // 2160 minutes are 1440 + 720, one day and twelve hours. In the standard's notation the T
    // stands only before a time part, hence -P1D without it and -PT3H with it.
    QTest::newRow("a day and a half, windows") << 2160 << true << QStringLiteral("-P1DT12H");
}

void TestCalendarEvents::alarmsRemindBeforeTheStart()
{
    QFETCH(int, minutes);
    QFETCH(bool, windows);
    QFETCH(QString, trigger);
    const Chart chart(27.321661);
    const TKritPointList list = chart.List(40);
    TCalendarEvents events;
    events.Windows.Shown = windows;
    events.Periods.insert(3, 27.321661);
    events.AlarmMinutes = minutes;
    const ParsedCalendar calendar(CalendarOf(list, events));
    QVERIFY(calendar.Root);
    QCOMPARE(icalrestriction_check(calendar.Root), 1);
    const std::vector<icalcomponent*> vevents = calendar.All(ICAL_VEVENT_COMPONENT);
    QCOMPARE(vevents.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::vector<icalcomponent*> alarms = calendar.All(ICAL_VALARM_COMPONENT, vevents[i]);
        QCOMPARE(alarms.size(), size_t(1));
        // An end is written only with windows on. The trigger is the same in both cases, because
        // it counts from the start of the event, whether that is the point itself or the beginning
        // of its window.
        QCOMPARE(icalcomponent_get_first_property(vevents[i], ICAL_DTEND_PROPERTY) != nullptr, windows);
        icalproperty* action = icalcomponent_get_first_property(alarms[0], ICAL_ACTION_PROPERTY);
        QVERIFY(action);
        QCOMPARE(icalproperty_get_action(action), ICAL_ACTION_DISPLAY);
        icalproperty* triggered = icalcomponent_get_first_property(alarms[0], ICAL_TRIGGER_PROPERTY);
        QVERIFY(triggered);
        const icaltriggertype when = icalproperty_get_trigger(triggered);
        // A trigger holds either an absolute time or a duration. The null time shows that it is
        // the duration which counts, negative for before the start: 30 minutes give -1800 seconds.
        QVERIFY(icaltime_is_null_time(when.time));
        QCOMPARE(icaldurationtype_as_int(when.duration), -minutes * 60);
        QCOMPARE(QString::fromUtf8(icaldurationtype_as_ical_string(when.duration)), trigger);
        // Relative to the start, which is the default and so not written.
        QVERIFY(!icalproperty_get_first_parameter(triggered, ICAL_RELATED_PARAMETER));
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(alarms[0])), list.Line(i).trimmed());
    }
}

void TestCalendarEvents::coincidenceCarriesTheAlarm()
{
    TListCluster cluster;
    cluster.Members = {{DateTime(2001, 3, 5, 7, 8, 9), QStringLiteral("Марс"), QStringLiteral("макс."), 12, 3, {}},
        {DateTime(2001, 3, 5, 9, 0, 0), QStringLiteral("Луна"), QStringLiteral("мин."), 3, 2, {}}};
    // Two points within two hours form one cluster, with the first member as its key. It must
    // become a single event with a single alarm, and the alarm's text is the event's own summary.
    cluster.Key = cluster.Members.front();
    TCalendarEvents events;
    events.AlarmMinutes = 60;
    TICalendarListWriter writer(Stamp, events);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Begin(buffer);
    writer.AddCluster(cluster);
    QVERIFY(writer.Finish());
    const ParsedCalendar calendar(buffer.data());
    const std::vector<icalcomponent*> vevents = calendar.All(ICAL_VEVENT_COMPONENT);
    QCOMPARE(vevents.size(), size_t(1));
    const std::vector<icalcomponent*> alarms = calendar.All(ICAL_VALARM_COMPONENT, vevents[0]);
    QCOMPARE(alarms.size(), size_t(1));
    QCOMPARE(QString::fromUtf8(icalcomponent_get_description(alarms[0])),
        QString::fromUtf8(icalcomponent_get_summary(vevents[0])));
}

void TestCalendarEvents::settingsGiveTheWindowsAndPeriods()
{
    const TempWorkDir dir;
    // Only the width for maxima is set, so the minimum has to fall back to its default of 3
    // degrees. The file is written before the model is made.
    dir.Write(QStringLiteral("kelvora.ini"), "[Lines]\r\nflPointWindows=1\r\nWindowMax=7.5\r\n");
    TChartModel model(dir.Path());
    auto line = std::make_unique<TLine>(3);
    line->Data.Period = 29.5;
    model.LineList.push_back(std::move(line));
    const TCalendarEvents events = CalendarEventsOf(model);
    QVERIFY(events.Windows.Shown);
    QCOMPARE(events.Windows.DegreesOf(TPointKind::Max), 7.5);
    QCOMPARE(events.Windows.DegreesOf(TPointKind::Min), 3.0);
    QCOMPARE(events.Periods.value(3), 29.5);
    QCOMPARE(events.AlarmMinutes, 0);
    // A maximum's window is 7.5/360 of the period either side, to the second.
    const TListExportEntry max{
        DateTime(2001, 3, 5, 12, 0, 0), QStringLiteral("Луна"), QStringLiteral("макс."), 3, 3, {}};
    const auto window = EntryWindow(events, max.Moment, max.LineNumber, max.PointType);
    QVERIFY(window);
    // 7.5 / 360 × 29.5 days are 53100 seconds, or 14 h 45 min, so the window runs from 21:15 on 4
    // March to 2:45 on 6 March.
    const qint64 half = std::llround(7.5 / 360 * 29.5 * 86400);
    QCOMPARE(Seconds(DateToJD(max.Moment)) - Seconds(DateToJD(window->first)), half);
    QCOMPARE(Seconds(DateToJD(window->second)) - Seconds(DateToJD(max.Moment)), half);
}

void TestCalendarEvents::durations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");  // -1: refused
    QTest::newRow("days") << QStringLiteral("1d") << 1440;
    QTest::newRow("hours") << QStringLiteral("3h") << 180;
    QTest::newRow("minutes") << QStringLiteral("30m") << 30;
    QTest::newRow("days and hours") << QStringLiteral("1d12h") << 2160;
    // Two days are 2880 minutes, and 3 h 4 min are 184, together 3064.
    QTest::newRow("all three") << QStringLiteral("2d3h4m") << 2 * 1440 + 184;
    QTest::newRow("many minutes") << QStringLiteral("90m") << 90;
    QTest::newRow("a year") << QStringLiteral("365d") << MaxAlarmMinutes;
    // One minute above MaxAlarmMinutes, which the row before shows to be accepted itself.
    QTest::newRow("more than a year") << QStringLiteral("365d1m") << -1;
    QTest::newRow("nothing") << QString() << -1;
    QTest::newRow("zero") << QStringLiteral("0m") << -1;
    QTest::newRow("no unit") << QStringLiteral("30") << -1;
    QTest::newRow("wrong order") << QStringLiteral("3h1d") << -1;
    QTest::newRow("unit twice") << QStringLiteral("1h2h") << -1;
    QTest::newRow("capital") << QStringLiteral("1D") << -1;
    QTest::newRow("negative") << QStringLiteral("-1d") << -1;
    QTest::newRow("blank") << QStringLiteral("1d ") << -1;
    // The number does not fit into an int and must be refused, not wrapped round into some valid
    // duration.
    QTest::newRow("huge") << QStringLiteral("99999999999m") << -1;
}

void TestCalendarEvents::durations()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    const std::optional<int> read = ParseAlarmDuration(text);
    QCOMPARE(read.value_or(-1), minutes);
    if (read)
        QCOMPARE(ParseAlarmDuration(AlarmDurationText(*read)), read);
}

void TestCalendarEvents::choicesReadAsTheDialogShowsThem()
{
    const std::vector<int>& choices = AlarmChoices();
    QCOMPARE(choices.front(), 0);
    QCOMPARE(AlarmChoiceName(0), QStringLiteral("нет"));
    QCOMPARE(AlarmChoiceName(30), QStringLiteral("30 мин"));
    QCOMPARE(AlarmChoiceName(180), QStringLiteral("3 ч"));
    QCOMPARE(AlarmChoiceName(1440), QStringLiteral("1 день"));
    QVERIFY(std::is_sorted(choices.begin(), choices.end()));
    // A day and a half fits no single unit, so its name is in the notation that ParseAlarmDuration
    // reads.
    QCOMPARE(AlarmChoiceName(2160), QStringLiteral("1d12h"));
}

QTEST_GUILESS_MAIN(TestCalendarEvents)
#include "tst_calendarevents.moc"
