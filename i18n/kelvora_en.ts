<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CalendarEvents</name>
    <message>
        <source>нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>15 мин</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>30 мин</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 ч</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>3 ч</source>
        <translation>3 hours</translation>
    </message>
    <message>
        <source>12 ч</source>
        <translation>12 hours</translation>
    </message>
    <message>
        <source>1 день</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>2 дня</source>
        <translation>2 days</translation>
    </message>
    <message>
        <source>1 неделю</source>
        <translation>1 week</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>целое число дней от %1 до %2</source>
        <translation>a whole number of days from %1 to %2</translation>
    </message>
    <message>
        <source>срок напоминания: дни, часы и минуты, например 1d, 3h, 30m или 1d12h, не больше 365d</source>
        <translation>a reminder's lead time in days, hours and minutes, such as 1d, 3h, 30m or 1d12h, at most 365d</translation>
    </message>
    <message>
        <source>неверный срок</source>
        <translation>not a lead time</translation>
    </message>
    <message>
        <source>--notify без значения</source>
        <translation>--notify without a value</translation>
    </message>
    <message>
        <source>аргумент --alarm действует только вместе с --format ics</source>
        <translation>--alarm works only together with --format ics</translation>
    </message>
    <message>
        <source>аргументы --birth и --sex задаются вместе</source>
        <translation>--birth and --sex go together</translation>
    </message>
</context>
<context>
    <name>DesktopNotice</name>
    <message>
        <source>нет сеанса D-Bus (DBUS_SESSION_BUS_ADDRESS не задан)</source>
        <translation>no D-Bus session (DBUS_SESSION_BUS_ADDRESS is not set)</translation>
    </message>
    <message>
        <source>нет связи с сеансовой шиной D-Bus: %1</source>
        <translation>cannot connect to the D-Bus session bus: %1</translation>
    </message>
    <message>
        <source>служба уведомлений не ответила: %1</source>
        <translation>the notification service did not answer: %1</translation>
    </message>
</context>
<context>
    <name>ListExportCommand</name>
    <message>
        <source>Напоминание в календаре</source>
        <translation>Calendar Reminder</translation>
    </message>
    <message>
        <source>Напоминание за:</source>
        <translation>Remind before:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TUpcomingCommands</name>
    <message>
        <source>&amp;Ближайшие точки</source>
        <translation>&amp;Upcoming Points</translation>
    </message>
    <message>
        <source>Точки ближайших дней по дням, от текущего момента</source>
        <translation>The points of the coming days, day by day, from the present moment</translation>
    </message>
</context>
<context>
    <name>TUpcomingWindow</name>
    <message>
        <source>Ближайшие точки</source>
        <translation>Upcoming Points</translation>
    </message>
    <message>
        <source>&amp;Дней вперёд:</source>
        <translation>&amp;Days ahead:</translation>
    </message>
    <message>
        <source>&amp;Показывать при запуске</source>
        <translation>&amp;Show at start-up</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Двойной щелчок делает день текущей датой графика</source>
        <translation>Double-click to make the day the chart's current date</translation>
    </message>
    <message>
        <source>В эти дни точек нет</source>
        <translation>No points in these days</translation>
    </message>
    <message>
        <source>Точек слишком много: уменьшите число дней (не больше %1 точек)</source>
        <translation>Too many points: choose fewer days (at most %1 points)</translation>
    </message>
</context>
<context>
    <name>Upcoming</name>
    <message>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 — сегодня</source>
        <translation>%1 — today</translation>
    </message>
    <message>
        <source>Точки сегодня и завтра</source>
        <translation>Points today and tomorrow</translation>
    </message>
    <message numerus="yes">
        <source>и ещё %n</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>Сегодня: %1</source>
        <translation>Today: %1</translation>
    </message>
    <message>
        <source>Завтра: %1</source>
        <translation>Tomorrow: %1</translation>
    </message>
    <message>
        <source>Сегодня и завтра точек нет</source>
        <translation>No points today or tomorrow</translation>
    </message>
</context>
<context>
    <name>UpcomingCommand</name>
    <message>
        <source>upcoming: в ближайшие дни больше %1 критических точек; сократите --days или уберите линии с очень коротким периодом</source>
        <translation>upcoming: more than %1 critical points in the coming days; give fewer --days or remove lines of a very short period</translation>
    </message>
    <message>
        <source>уведомление не отправлено: %1</source>
        <translation>notification not sent: %1</translation>
    </message>
    <message>
        <source>
Ближайшие точки:
  kelvora upcoming [--days N] [--person ИМЯ ... | --birth МОМЕНТ --sex m|f] [--at МОМЕНТ]
                  [--format text|csv|ics [--alarm СРОК]] [--notify]

  upcoming      критические точки от текущего момента на N дней вперёд по дням, как их
                показывает окно «Ближайшие точки»; без --person и --birth — человек, которого
                окно открывает при запуске (последний из картотеки, если так задано), иначе
                человек, родившийся в момент запуска

  --days N           сколько дней вперёд, от %1 до %2; по умолчанию %3
  --at МОМЕНТ        считать от этого момента, а не от текущего
  --format ФОРМАТ    text (по дням), csv (как экспорт списка) или ics (как экспорт в календарь)
  --alarm СРОК       с --format ics (и у points): напоминание в каждом событии за СРОК до него:
                     дни, часы и минуты по порядку, например 1d, 3h, 30m или 1d12h
  --notify           ещё и одно уведомление на рабочем столе о точках сегодня и завтра; без
                     сеанса D-Bus об этом говорится в стандартный поток ошибок, а код
                     завершения остаётся 0
</source>
        <translation>
Upcoming points:
  kelvora upcoming [--days N] [--person NAME ... | --birth MOMENT --sex m|f] [--at MOMENT]
                  [--format text|csv|ics [--alarm LEAD]] [--notify]

  upcoming      the critical points of the next N days from the present moment, by day, as the
                Upcoming Points window shows them; without --person and --birth, the person the
                window opens at start-up (the book's last one, when it is set to), otherwise a
                person born at the moment of the start

  --days N           how many days ahead, from %1 to %2; %3 by default
  --at MOMENT        count from this moment instead of the present one
  --format FORMAT    text (by day), csv (as the list export) or ics (as the calendar export)
  --alarm LEAD       with --format ics (points too): a reminder in every event LEAD before it:
                     days, hours and minutes in that order, such as 1d, 3h, 30m or 1d12h
  --notify           also one desktop notification of today's and tomorrow's points; without a
                     D-Bus session, standard error says so and the exit status stays 0
</translation>
    </message>
</context>
</TS>
