<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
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
<context>
    <name>TComparisonDialog</name>
    <message>
        <source>Люди картотеки</source>
        <translation>People in the book</translation>
    </message>
</context>
<context>
    <name>TCritPointsWindow</name>
    <message>
        <source>Список критических точек</source>
        <translation>List of critical points</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>Текст раздела справки</source>
        <translation>Help topic text</translation>
    </message>
</context>
<context>
    <name>TIntervalDialog</name>
    <message>
        <source>Год начала</source>
        <translation>Start year</translation>
    </message>
    <message>
        <source>Месяц начала</source>
        <translation>Start month</translation>
    </message>
    <message>
        <source>День начала</source>
        <translation>Start day</translation>
    </message>
    <message>
        <source>Год конца</source>
        <translation>End year</translation>
    </message>
    <message>
        <source>Месяц конца</source>
        <translation>End month</translation>
    </message>
    <message>
        <source>День конца</source>
        <translation>End day</translation>
    </message>
</context>
<context>
    <name>TLineEditor</name>
    <message>
        <source>Мужчины: фаза без поправки</source>
        <translation>Men: phase without correction</translation>
    </message>
    <message>
        <source>Мужчины: фаза с поправкой 180°</source>
        <translation>Men: phase corrected by 180°</translation>
    </message>
    <message>
        <source>Женщины: фаза без поправки</source>
        <translation>Women: phase without correction</translation>
    </message>
    <message>
        <source>Женщины: фаза с поправкой 180°</source>
        <translation>Women: phase corrected by 180°</translation>
    </message>
</context>
<context>
    <name>TObjectsDialog</name>
    <message>
        <source>Добавленные объекты</source>
        <translation>Added objects</translation>
    </message>
</context>
<context>
    <name>TPersonBookWindow</name>
    <message>
        <source>Люди картотеки</source>
        <translation>People in the book</translation>
    </message>
</context>
<context>
    <name>TValuesPanel</name>
    <message>
        <source>Значения линий</source>
        <translation>Line Values</translation>
    </message>
</context>
</TS>
