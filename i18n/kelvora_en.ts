<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ChartMove</name>
    <message>
        <source>Дальше точек нет</source>
        <translation>No later points</translation>
    </message>
    <message>
        <source>Раньше точек нет</source>
        <translation>No earlier points</translation>
    </message>
    <message>
        <source>Следующая точка: %1</source>
        <translation>Next point: %1</translation>
    </message>
    <message>
        <source>Предыдущая точка: %1</source>
        <translation>Previous point: %1</translation>
    </message>
</context>
<context>
    <name>TChartAccessible</name>
    <message>
        <source>фаза %1, высота %2, %3</source>
        <translation>phase %1, height %2, %3</translation>
    </message>
    <message>
        <source>Следующая точка: %1</source>
        <translation>Next point: %1</translation>
    </message>
    <message>
        <source>График: %1, текущая дата %2, масштаб %3 пикс. на день</source>
        <translation>Chart: %1, current date %2, scale %3 px per day</translation>
    </message>
    <message>
        <source>Значения линий на %1; стрелки двигают дату, Ctrl со стрелками ведёт от точки к точке</source>
        <translation>Line values at %1; the arrows move the date, Ctrl with the arrows goes from point to point</translation>
    </message>
</context>
</TS>
