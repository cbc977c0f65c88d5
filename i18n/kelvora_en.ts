<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Coincidences</name>
    <message>
        <source>Совпадение по окнам: %1 – %2, линий: %3, общего окна нет</source>
        <translation>Coincidence by windows: %1 – %2, lines: %3, no common window</translation>
    </message>
    <message>
        <source>Совпадение по окнам: %1 – %2, линий: %3, общее окно: %4 – %5</source>
        <translation>Coincidence by windows: %1 – %2, lines: %3, common window: %4 – %5</translation>
    </message>
</context>
<context>
    <name>TCritPointsFilterRow</name>
    <message>
        <source>по окнам</source>
        <translation>by windows</translation>
    </message>
    <message>
        <source>Совпадение — точки, окна которых заходят друг на друга (Редактирование → Окна точек)</source>
        <translation>A coincidence is points whose windows overlap (Edit → Point Windows)</translation>
    </message>
</context>
<context>
    <name>TPointWindowsCommand</name>
    <message>
        <source>Окна то&amp;чек…</source>
        <translation>Point &amp;Windows...</translation>
    </message>
    <message>
        <source>Окна времени вокруг критических точек на графике и в списке</source>
        <translation>Windows of time around the critical points on the chart and in the list</translation>
    </message>
</context>
<context>
    <name>TPointWindowsDialog</name>
    <message>
        <source>Окна точек</source>
        <translation>Point Windows</translation>
    </message>
    <message>
        <source>Показывать окна</source>
        <translation>Show windows</translation>
    </message>
    <message>
        <source>Отмечать на графике и в списке время вокруг каждой точки</source>
        <translation>Mark the time around each point on the chart and in the list</translation>
    </message>
    <message>
        <source>Окно точки задается от 0 до 45 градусов с шагом 0,5.</source>
        <translation>A point&apos;s window is 0 to 45 degrees in steps of 0.5.</translation>
    </message>
</context>
</TS>
