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
</TS>
