<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message numerus="yes">
        <source>аргумент --person задан %n раз; сравнивается не больше %1 людей</source>
        <translation>
            <numerusform>аргумент --person задан %n раз; сравнивается не больше %1 людей</numerusform>
            <numerusform>аргумент --person задан %n раза; сравнивается не больше %1 людей</numerusform>
            <numerusform>аргумент --person задан %n раз; сравнивается не больше %1 людей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TComparisonDialog</name>
    <message numerus="yes">
        <source>Сравнивать можно не больше %n человек: снимите отметку с кого-нибудь из них.</source>
        <translation>
            <numerusform>Сравнивать можно не больше %n человека: снимите отметку с кого-нибудь из них.</numerusform>
            <numerusform>Сравнивать можно не больше %n человек: снимите отметку с кого-нибудь из них.</numerusform>
            <numerusform>Сравнивать можно не больше %n человек: снимите отметку с кого-нибудь из них.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCritPointsWindow</name>
    <message numerus="yes">
        <source>В заданном интервале %1 критических точек, вместе с заметками %2.</source>
        <translation>
            <numerusform>В заданном интервале %1 критическая точка, вместе с заметками %2.</numerusform>
            <numerusform>В заданном интервале %1 критические точки, вместе с заметками %2.</numerusform>
            <numerusform>В заданном интервале %1 критических точек, вместе с заметками %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 строк</source>
        <translation>
            <numerusform>%1 строка</numerusform>
            <numerusform>%1 строки</numerusform>
            <numerusform>%1 строк</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>В заданном интервале %1 критических точек.</source>
        <translation>
            <numerusform>В заданном интервале %1 критическая точка.</numerusform>
            <numerusform>В заданном интервале %1 критические точки.</numerusform>
            <numerusform>В заданном интервале %1 критических точек.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Upcoming</name>
    <message numerus="yes">
        <source>и ещё %n</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
</context>
</TS>
