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
</TS>
