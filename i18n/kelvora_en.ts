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
</TS>
