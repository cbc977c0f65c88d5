<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Start</name>
    <message>
        <source>не удалось перейти в папку %1</source>
        <translation>could not change to folder %1</translation>
    </message>
    <message>
        <source>Не удалось подготовить рабочую папку: %1</source>
        <translation>Could not prepare the working folder: %1</translation>
    </message>
    <message>
        <source>Не удалось перейти в папку %1</source>
        <translation>Could not change to folder %1</translation>
    </message>
</context>
<context>
    <name>TLanguageCommands</name>
    <message>
        <source>Как в системе</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>Не удалось сохранить выбор языка: хранилище положений окон недоступно.</source>
        <translation>Could not save the language choice: the window settings store is not available.</translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
</context>
</TS>
