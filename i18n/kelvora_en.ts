<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TLineCommands</name>
    <message>
        <source>&amp;Прорисовка базовых планет</source>
        <translation>&amp;Base Planets</translation>
    </message>
    <message>
        <source>Управление появлением основных графиков на экране</source>
        <translation>Choose which base planets are drawn on the chart</translation>
    </message>
    <message>
        <source>Прорисовка дополнительных &amp;объектов</source>
        <translation>Added &amp;Objects</translation>
    </message>
    <message>
        <source>Управление появлением дополнительных графиков на экране</source>
        <translation>Choose which added objects are drawn on the chart</translation>
    </message>
    <message>
        <source>Добавить &amp;линию</source>
        <translation>Add &amp;Line</translation>
    </message>
    <message>
        <source>Подключить дополнительный график к уже существующим</source>
        <translation>Add another wave to the existing ones</translation>
    </message>
    <message>
        <source>Удалить линию</source>
        <translation>Delete Line</translation>
    </message>
    <message>
        <source>Удалить линию из программы</source>
        <translation>Remove a line from the program</translation>
    </message>
    <message>
        <source>Параметры линии</source>
        <translation>Line Properties</translation>
    </message>
    <message>
        <source>Параметры линии </source>
        <translation>Change the properties of a line</translation>
    </message>
    <message>
        <source>После удаления график для объекта %1 станет недоступен! Вы действительно хотите его удалить?</source>
        <translation>Once deleted, the wave of %1 can no longer be shown! Do you really want to delete it?</translation>
    </message>
    <message>
        <source>Объект %1 не подлежит удалению!!!</source>
        <translation>%1 cannot be deleted!</translation>
    </message>
</context>
<context>
    <name>TLineEditor</name>
    <message>
        <source>Графические файлы (*.bmp, *.wmf) (*.bmp *.wmf)</source>
        <translation>Pictures (*.bmp, *.wmf) (*.bmp *.wmf)</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Имя файла</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Выбор существующего имени файла</source>
        <translation>Choose an existing file</translation>
    </message>
    <message>
        <source>Период</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Цвет линии </source>
        <translation>Line color </translation>
    </message>
    <message>
        <source>Для изменения цвета дважды &quot;щелкните&quot; указателем мыши</source>
        <translation>Double-click to change the color</translation>
    </message>
    <message>
        <source>Вид линии для мужчин </source>
        <translation>Wave for men </translation>
    </message>
    <message>
        <source>Вид линии для женщин </source>
        <translation>Wave for women </translation>
    </message>
    <message>
        <source>Точки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Выбор точек, которые будут отображаться на графике</source>
        <translation>Choose the points shown on the chart</translation>
    </message>
    <message>
        <source>Первоначальное значение</source>
        <translation>Restore Initial Values</translation>
    </message>
    <message>
        <source>Новая линия</source>
        <translation>New Line</translation>
    </message>
    <message>
        <source>Изменение параметров - %1</source>
        <translation>Line Properties - %1</translation>
    </message>
    <message>
        <source>Не правильно введено значение периода</source>
        <translation>The period is not entered correctly.</translation>
    </message>
    <message>
        <source>Не правильно задано имя файла</source>
        <translation>The file name is not given correctly.</translation>
    </message>
</context>
<context>
    <name>TListExportCommand</name>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Календарь iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Запись списка в файл: текст, CSV или iCalendar</source>
        <translation>Write the list to a file: text, CSV or iCalendar</translation>
    </message>
    <message>
        <source>Тип файла задается расширением: .txt, .csv или .ics.</source>
        <translation>The file type is given by its extension: .txt, .csv or .ics.</translation>
    </message>
    <message>
        <source>критические точки.txt</source>
        <translation>critical points.txt</translation>
    </message>
    <message>
        <source>Экспорт списка критических точек</source>
        <translation>Export Critical Points List</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>Ксантира</source>
        <translation>Kelvora</translation>
    </message>
    <message>
        <source>&amp;Ввод</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>Ввод и изменение данных</source>
        <translation>Enter and change the data</translation>
    </message>
    <message>
        <source>&amp;Начальные данные</source>
        <translation>&amp;Initial Data</translation>
    </message>
    <message>
        <source>Ввод начальной и текущей даты, расположения текущей точки на экране</source>
        <translation>Enter the birth and current dates and where the current date stands on the chart</translation>
    </message>
    <message>
        <source>&amp;Масштаб</source>
        <translation>&amp;Scale</translation>
    </message>
    <message>
        <source>Задание масштаба изображения</source>
        <translation>Set the scale of the chart</translation>
    </message>
    <message>
        <source>&amp;Печать</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Печать графиков</source>
        <translation>Print the chart</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>&amp;Редактирование</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Редактирование данных</source>
        <translation>Edit the data</translation>
    </message>
    <message>
        <source>&amp;Дата событий</source>
        <translation>Event &amp;Dates</translation>
    </message>
    <message>
        <source>Прорисовка даты возле критических точек</source>
        <translation>Draw the date beside the critical points</translation>
    </message>
    <message>
        <source>&amp;Шрифт</source>
        <translation>&amp;Font</translation>
    </message>
    <message>
        <source>Шрифт для русского текста</source>
        <translation>The font of the chart&apos;s text</translation>
    </message>
    <message>
        <source>&amp;Сохранить настройки</source>
        <translation>&amp;Save Settings</translation>
    </message>
    <message>
        <source>Сохранение всех изменений, произведенных в программе</source>
        <translation>Save every change made in the program</translation>
    </message>
    <message>
        <source>&amp;Информация</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Список критических точек</source>
        <translation>&amp;Critical Points List</translation>
    </message>
    <message>
        <source>Вызов окна, в котором можно просмотреть список критических точек</source>
        <translation>Open the window that lists the critical points</translation>
    </message>
    <message>
        <source>&amp;Изменение информации по  точкам</source>
        <translation>Point &amp;Notes</translation>
    </message>
    <message>
        <source>Изменение информации по критическим точкам</source>
        <translation>Edit the notes on the critical points</translation>
    </message>
    <message>
        <source>?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Помощь в работе</source>
        <translation>Help with the program</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>&amp;Ксантира</source>
        <translation>&amp;Kelvora</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Получение справки о работе программы</source>
        <translation>Get help on working with the program</translation>
    </message>
    <message>
        <source>Начальные данные</source>
        <translation>Initial Data</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Прорисовка</source>
        <translation>Base Planets</translation>
    </message>
    <message>
        <source> Дата:</source>
        <translation> Date:</translation>
    </message>
    <message>
        <source> Время:</source>
        <translation> Time:</translation>
    </message>
    <message>
        <source> Дата: 29.12.2000_</source>
        <translation> Date: 12/29/2000_</translation>
    </message>
    <message>
        <source> Время: 24.60_</source>
        <translation> Time: 24.60_</translation>
    </message>
    <message>
        <source>Ксантира - %1</source>
        <translation>Kelvora - %1</translation>
    </message>
    <message>
        <source>Изменение масштаба</source>
        <translation>Change Scale</translation>
    </message>
    <message>
        <source>Новый масштаб</source>
        <translation>New scale</translation>
    </message>
    <message>
        <source>Введено неверное значение</source>
        <translation>The value entered is not valid.</translation>
    </message>
    <message>
        <source>Ошибка!!!</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>В программе произведены изменения. Вы желаете их сохранить?</source>
        <translation>Changes have been made in the program. Do you want to save them?</translation>
    </message>
</context>
<context>
    <name>TNavigationBar</name>
    <message>
        <source>На ширину графика раньше (Page Up; Shift + колесо мыши от себя)</source>
        <translation>One chart width earlier (Page Up; Shift + mouse wheel away)</translation>
    </message>
    <message>
        <source>◀ день</source>
        <translation>◀ Day</translation>
    </message>
    <message>
        <source>На день раньше (←; колесо мыши от себя)</source>
        <translation>One day earlier (←; mouse wheel away)</translation>
    </message>
    <message>
        <source>Сегодня</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Сегодняшний день (Home)</source>
        <translation>Today (Home)</translation>
    </message>
    <message>
        <source>▶ день</source>
        <translation>▶ Day</translation>
    </message>
    <message>
        <source>На день позже (→; колесо мыши к себе)</source>
        <translation>One day later (→; mouse wheel toward you)</translation>
    </message>
    <message>
        <source>На ширину графика позже (Page Down; Shift + колесо мыши к себе)</source>
        <translation>One chart width later (Page Down; Shift + mouse wheel toward you)</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Масштаб крупнее (Ctrl+«+»; Ctrl + колесо мыши от себя)</source>
        <translation>Zoom in (Ctrl+“+”; Ctrl + mouse wheel away)</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Масштаб мельче (Ctrl+«−»; Ctrl + колесо мыши к себе)</source>
        <translation>Zoom out (Ctrl+“−”; Ctrl + mouse wheel toward you)</translation>
    </message>
    <message>
        <source>%1 · %2 т/д</source>
        <translation>%1 · %2 px/d</translation>
    </message>
    <message>
        <source>Панель навигации</source>
        <translation>Navigation Bar</translation>
    </message>
    <message>
        <source>Текущая дата графика и масштаб (точек на день)</source>
        <translation>The chart&apos;s current date and scale (pixels per day)</translation>
    </message>
    <message>
        <source>Панель &amp;навигации</source>
        <translation>&amp;Navigation Bar</translation>
    </message>
    <message>
        <source>Кнопки движения по времени и масштаба над графиком</source>
        <translation>Buttons above the chart that move through time and zoom</translation>
    </message>
</context>
<context>
    <name>TNoteEditor</name>
    <message>
        <source>Информация по точкам</source>
        <translation>Point Notes</translation>
    </message>
    <message>
        <source>Объект: </source>
        <translation>Object: </translation>
    </message>
    <message>
        <source>Выбор названия планеты</source>
        <translation>Choose the planet</translation>
    </message>
    <message>
        <source> Тип точки </source>
        <translation> Point Type </translation>
    </message>
    <message>
        <source>Указание типа точки</source>
        <translation>Choose the type of point</translation>
    </message>
    <message>
        <source>Информация по выбранной точке:</source>
        <translation>Note on the chosen point:</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>TObjectsDialog</name>
    <message>
        <source>Прорисовка доп. объектов</source>
        <translation>Show Added Objects</translation>
    </message>
</context>
<context>
    <name>TPersonBookCommands</name>
    <message>
        <source>&amp;Картотека</source>
        <translation>Person &amp;Book</translation>
    </message>
    <message>
        <source>Картотека людей: открыть, добавить, изменить, удалить</source>
        <translation>The book of persons: open, add, edit, delete</translation>
    </message>
    <message>
        <source>После --person нужно ФИО человека из картотеки.</source>
        <translation>--person must be followed by the name of a person in the book.</translation>
    </message>
    <message>
        <source>В картотеке нет человека «%1».</source>
        <translation>There is no “%1” in the person book.</translation>
    </message>
    <message>
        <source>Открыть: %1</source>
        <translation>Open: %1</translation>
    </message>
</context>
<context>
    <name>TPersonBookWindow</name>
    <message>
        <source>Картотека</source>
        <translation>Person Book</translation>
    </message>
    <message>
        <source>&amp;Поиск:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>часть ФИО</source>
        <translation>part of the name</translation>
    </message>
    <message>
        <source>ФИО</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Добавить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Изменить</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Открывать пос&amp;леднего при запуске</source>
        <translation>Open the &amp;last person at start-up</translation>
    </message>
    <message>
        <source>Удалить «%1» из картотеки?</source>
        <translation>Delete “%1” from the person book?</translation>
    </message>
</context>
<context>
    <name>TPersonCard</name>
    <message>
        <source>ФИО</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>День</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Час</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Минуты</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Секунды</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Пол</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Муж</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Жен</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Новый человек</source>
        <translation>New Person</translation>
    </message>
    <message>
        <source>Изменение данных - %1</source>
        <translation>Edit Person - %1</translation>
    </message>
</context>
<context>
    <name>TPlanetsDialog</name>
    <message>
        <source>Очистить реальные планеты</source>
        <translation>Clear Real Planets</translation>
    </message>
    <message>
        <source>Установить реальные планеты</source>
        <translation>Check Real Planets</translation>
    </message>
    <message>
        <source>Очистить фиктивные планеты</source>
        <translation>Clear Fictitious Planets</translation>
    </message>
    <message>
        <source>Установить фиктивные планеты</source>
        <translation>Check Fictitious Planets</translation>
    </message>
    <message>
        <source>Прорисовка базовых планет</source>
        <translation>Show Base Planets</translation>
    </message>
    <message>
        <source>Реальные планеты</source>
        <translation>Real Planets</translation>
    </message>
    <message>
        <source>Фиктивные планеты</source>
        <translation>Fictitious Planets</translation>
    </message>
    <message>
        <source>Солнце</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Луна (муж)</source>
        <translation>Moon (male)</translation>
    </message>
    <message>
        <source>Луна (жен)</source>
        <translation>Moon (female)</translation>
    </message>
    <message>
        <source>Меркурий</source>
        <translation>Mercury</translation>
    </message>
    <message>
        <source>Венера</source>
        <translation>Venus</translation>
    </message>
    <message>
        <source>Марс</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Юпитер</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Сатурн</source>
        <translation>Saturn</translation>
    </message>
    <message>
        <source>Уран</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Нептун</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Плутон</source>
        <translation>Pluto</translation>
    </message>
    <message>
        <source>Прозерпина</source>
        <translation>Proserpina</translation>
    </message>
    <message>
        <source>Хирон</source>
        <translation>Chiron</translation>
    </message>
    <message>
        <source>Арта</source>
        <translation>Arta</translation>
    </message>
    <message>
        <source>Друдж</source>
        <translation>Drug</translation>
    </message>
    <message>
        <source>Аза</source>
        <translation>Aza</translation>
    </message>
    <message>
        <source>Люцефер</source>
        <translation>Ljucefer</translation>
    </message>
    <message>
        <source>Узлы</source>
        <translation>Nodes</translation>
    </message>
    <message>
        <source>Рапитвина</source>
        <translation>Rapitvina</translation>
    </message>
</context>
<context>
    <name>TTimeMoves</name>
    <message>
        <source>Отмечать текущий момент</source>
        <translation>Mark the Present Moment</translation>
    </message>
    <message>
        <source>Пунктирная линия на графике в месте текущего момента</source>
        <translation>A dashed line on the chart at the present moment</translation>
    </message>
</context>
<context>
    <name>TValuesPanel</name>
    <message>
        <source>Значения</source>
        <translation>Values</translation>
    </message>
</context>
<context>
    <name>TValuesSide</name>
    <message>
        <source>Значения линий</source>
        <translation>Line Values</translation>
    </message>
    <message>
        <source>Панель со значениями всех видимых линий в точке под указателем</source>
        <translation>A panel with the values of every visible line at the moment under the pointer</translation>
    </message>
</context>
</TS>
