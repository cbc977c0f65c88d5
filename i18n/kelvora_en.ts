<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>KelvoraApplication</name>
    <message>
        <source>Непредвиденная ошибка: %1</source>
        <translation>Unexpected error: %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ксантира</source>
        <translation>Kelvora</translation>
    </message>
    <message>
        <source>Расчёт циклов реальных и фиктивных планет по их периодам обращения</source>
        <translation>Cycles of real and fictitious planets from their orbital periods</translation>
    </message>
    <message>
        <source>Версия 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>Kelvora для Linux на Qt 6</source>
        <translation>Kelvora for Linux on Qt 6</translation>
    </message>
    <message>
        <source>Места окон: Tevrin/Kelvora/2.0</source>
        <translation>Window places: Tevrin/Kelvora/2.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TChartExportCommand</name>
    <message>
        <source>&amp;Экспорт графика…</source>
        <translation>&amp;Export Chart…</translation>
    </message>
    <message>
        <source>Запись графика в файл PNG, SVG или PDF</source>
        <translation>Write the chart to a PNG, SVG or PDF file</translation>
    </message>
    <message>
        <source>график.png</source>
        <translation>chart.png</translation>
    </message>
</context>
<context>
    <name>TChartExportDialog</name>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Экспорт графика</source>
        <translation>Export Chart</translation>
    </message>
    <message>
        <source>&amp;Файл:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>Файл, в который будет записан график</source>
        <translation>The file the chart is written to</translation>
    </message>
    <message>
        <source>&amp;Обзор…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>Тип файла задается расширением: .png, .svg или .pdf</source>
        <translation>The extension sets the file type: .png, .svg or .pdf</translation>
    </message>
    <message>
        <source> Размер рисунка </source>
        <translation> Picture Size </translation>
    </message>
    <message>
        <source>&amp;Как окно</source>
        <translation>&amp;Window size</translation>
    </message>
    <message>
        <source>&amp;Заданный, точек:</source>
        <translation>&amp;Custom, pixels:</translation>
    </message>
    <message>
        <source>Ширина рисунка</source>
        <translation>Picture width</translation>
    </message>
    <message>
        <source>Высота рисунка</source>
        <translation>Picture height</translation>
    </message>
    <message>
        <source>от %1 до %2 по каждой стороне</source>
        <translation>from %1 to %2 on each side</translation>
    </message>
    <message>
        <source>&amp;Как окно: %1 × %2</source>
        <translation>&amp;Window size: %1 × %2</translation>
    </message>
    <message>
        <source>Не указан файл, в который записать график.</source>
        <translation>No file is given to write the chart to.</translation>
    </message>
    <message>
        <source>Тип файла задается расширением: .png, .svg или .pdf.</source>
        <translation>The extension sets the file type: .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>Ширина и высота рисунка задаются целыми числами.</source>
        <translation>The picture&apos;s width and height must be whole numbers.</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>TChartPrintCommand</name>
    <message>
        <source>Невозможно начать печать на выбранном принтере</source>
        <translation>Cannot start printing on the chosen printer</translation>
    </message>
</context>
<context>
    <name>TCoincidenceMarks</name>
    <message>
        <source>О&amp;тмечать совпадения</source>
        <translation>Mar&amp;k Coincidences</translation>
    </message>
    <message>
        <source>Отмечать на графике совпадения критических точек нескольких линий</source>
        <translation>Mark on the chart where critical points of several lines coincide</translation>
    </message>
</context>
<context>
    <name>TComparisonCommands</name>
    <message>
        <source>&amp;Сравнение…</source>
        <translation>&amp;Compare…</translation>
    </message>
    <message>
        <source>Несколько человек из картотеки на одном графике</source>
        <translation>Several people from the book on one chart</translation>
    </message>
    <message>
        <source>&amp;Один человек</source>
        <translation>&amp;One Person</translation>
    </message>
    <message>
        <source>Вернуться к графику одного человека</source>
        <translation>Back to the chart of one person</translation>
    </message>
</context>
<context>
    <name>TComparisonDialog</name>
    <message>
        <source>сплошная</source>
        <translation>solid</translation>
    </message>
    <message>
        <source>штрихи</source>
        <translation>dashes</translation>
    </message>
    <message>
        <source>точки</source>
        <translation>dots</translation>
    </message>
    <message>
        <source>штрих-пунктир</source>
        <translation>dash-dot</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>По&amp;иск:</source>
        <translation>Fi&amp;nd:</translation>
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
        <source>Сравниваются:</source>
        <translation>Compared:</translation>
    </message>
    <message>
        <source>Перо</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Пер&amp;о:</source>
        <translation>&amp;Pen:</translation>
    </message>
    <message>
        <source>Вв&amp;ерх</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Вниз</source>
        <translation>Do&amp;wn</translation>
    </message>
    <message>
        <source>Расположение</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>По&amp;лосы</source>
        <translation>&amp;Bands</translation>
    </message>
    <message>
        <source>&amp;Наложение</source>
        <translation>&amp;Overlay</translation>
    </message>
    <message>
        <source>Ось времени</source>
        <translation>Time Axis</translation>
    </message>
    <message>
        <source>По &amp;датам</source>
        <translation>By &amp;date</translation>
    </message>
    <message>
        <source>По воз&amp;расту</source>
        <translation>By &amp;age</translation>
    </message>
    <message>
        <source>&amp;Показать</source>
        <translation>&amp;Show</translation>
    </message>
    <message numerus="yes">
        <source>Сравнивать можно не больше %n человек: снимите отметку с кого-нибудь из них.</source>
        <translation>
            <numerusform>You can compare at most %n person: uncheck one of them.</numerusform>
            <numerusform>You can compare at most %n people: uncheck one of them.</numerusform>
        </translation>
    </message>
    <message>
        <source>Отметьте в списке хотя бы одного человека для сравнения.</source>
        <translation>Check at least one person in the list to compare.</translation>
    </message>
</context>
<context>
    <name>TCritPointsFilterRow</name>
    <message>
        <source>все линии</source>
        <translation>all lines</translation>
    </message>
    <message>
        <source>только видимые</source>
        <translation>visible only</translation>
    </message>
    <message>
        <source>выбранные</source>
        <translation>chosen</translation>
    </message>
    <message>
        <source>Какие линии показывать в списке</source>
        <translation>Which lines the list shows</translation>
    </message>
    <message>
        <source>Выбор линий для списка</source>
        <translation>Choose the lines for the list</translation>
    </message>
    <message>
        <source>Чьи точки показывать в списке</source>
        <translation>Whose points the list shows</translation>
    </message>
    <message>
        <source>Показывать точки «%1»</source>
        <translation>Show the “%1” points</translation>
    </message>
    <message>
        <source>Список</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Совпадения</source>
        <translation>Coincidences</translation>
    </message>
    <message>
        <source>Список точек или их совпадения</source>
        <translation>The list of points or their coincidences</translation>
    </message>
    <message>
        <source>окно </source>
        <translation>window </translation>
    </message>
    <message>
        <source> ч</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Наибольший промежуток между соседними точками совпадения, в часах</source>
        <translation>The longest gap between neighboring points of a coincidence, in hours</translation>
    </message>
    <message>
        <source>линий от </source>
        <translation>min. lines </translation>
    </message>
    <message>
        <source>Наименьшее число разных линий в совпадении</source>
        <translation>The fewest different lines a coincidence holds</translation>
    </message>
    <message>
        <source>людей от </source>
        <translation>min. people </translation>
    </message>
    <message>
        <source>Наименьшее число разных людей в совпадении</source>
        <translation>The fewest different people a coincidence holds</translation>
    </message>
    <message>
        <source>все люди</source>
        <translation>all people</translation>
    </message>
    <message>
        <source>Совпадений: %1</source>
        <translation>Coincidences: %1</translation>
    </message>
    <message>
        <source>Показано: %1</source>
        <translation>Shown: %1</translation>
    </message>
</context>
<context>
    <name>TCritPointsWindow</name>
    <message>
        <source>Критические точки</source>
        <translation>Critical Points</translation>
    </message>
    <message>
        <source>Печать </source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Задание интервала просмотра</source>
        <translation>Set the viewing interval</translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Поиск критических точек…</source>
        <translation>Searching for critical points…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>В заданном интервале %1 критических точек, вместе с заметками %2.</source>
        <translation>
            <numerusform>The interval holds %1 critical point, %2 with the notes.</numerusform>
            <numerusform>The interval holds %1 critical points, %2 with the notes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 строк</source>
        <translation>
            <numerusform>%1 line</numerusform>
            <numerusform>%1 lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>В заданном интервале %1 критических точек.</source>
        <translation>
            <numerusform>The interval holds %1 critical point.</numerusform>
            <numerusform>The interval holds %1 critical points.</numerusform>
        </translation>
    </message>
    <message>
        <source>Сократите интервал просмотра или выключите «Информация по точкам».</source>
        <translation>Shorten the viewing interval or turn off “Point notes”.</translation>
    </message>
    <message>
        <source>Сократите интервал просмотра.</source>
        <translation>Shorten the viewing interval.</translation>
    </message>
    <message>
        <source>Для такого списка нужно около %1 МБ памяти, а свободно не более %2 МБ.</source>
        <translation>Such a list needs about %1 MB of memory, and no more than %2 MB is free.</translation>
    </message>
    <message>
        <source>Слишком много строк в списке критических точек.
%1
%2
%3</source>
        <translation>Too many lines in the critical points list.
%1
%2
%3</translation>
    </message>
    <message>
        <source>%1
Построение такого списка может занять много времени и памяти. Построить список?</source>
        <translation>%1
Building such a list may take a long time and much memory. Build the list?</translation>
    </message>
    <message>
        <source>Не удалось начать печать.</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>Критические точки - %1</source>
        <translation>Critical Points - %1</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Фильтры и совпадения</source>
        <translation>Filters and coincidences</translation>
    </message>
</context>
<context>
    <name>TDateLabelsDialog</name>
    <message>
        <source>Дата события</source>
        <translation>Event Date</translation>
    </message>
    <message>
        <source>Отображать дату события</source>
        <translation>Show the event date</translation>
    </message>
    <message>
        <source> Формат надписи </source>
        <translation> Label Format </translation>
    </message>
    <message>
        <source>Задает информацию, которая будет входить в надпись</source>
        <translation>What the label shows</translation>
    </message>
    <message>
        <source>Название объекта</source>
        <translation>Object name</translation>
    </message>
    <message>
        <source>Название точки</source>
        <translation>Point kind</translation>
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
        <source> Цвет надписи </source>
        <translation> Label Color </translation>
    </message>
    <message>
        <source>Задает цвет, которым рисуется надпись</source>
        <translation>The color the label is drawn in</translation>
    </message>
    <message>
        <source>Черный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Цвет линии</source>
        <translation>Line color</translation>
    </message>
    <message>
        <source>Размер шрифта для даты события</source>
        <translation>Event date font size</translation>
    </message>
    <message>
        <source>Не правильно введено значение шрифта</source>
        <translation>The font size is not a valid number.</translation>
    </message>
    <message>
        <source>Слишком маленький размер шрифта</source>
        <translation>The font size is too small.</translation>
    </message>
    <message>
        <source>Слишком большой размер шрифта</source>
        <translation>The font size is too large.</translation>
    </message>
</context>
<context>
    <name>TDialogBase</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>&lt;p&gt;В справке нет раздела № %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Help has no topic %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Справка - Ксантира</source>
        <translation>Help - Kelvora</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Предыдущий просмотренный раздел (Alt+←)</source>
        <translation>The previous topic viewed (Alt+←)</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Следующий просмотренный раздел (Alt+→)</source>
        <translation>The next topic viewed (Alt+→)</translation>
    </message>
    <message>
        <source>Обзор</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Общий обзор программы</source>
        <translation>An overview of the program</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Не удаётся прочитать файл справки %1.</source>
        <translation>Cannot read the help file %1.</translation>
    </message>
    <message>
        <source>Файл справки %1 не найден.
Искали в папках:
%2</source>
        <translation>The help file %1 was not found.
Searched in the folders:
%2</translation>
    </message>
    <message>
        <source>В справке нет раздела № %1.</source>
        <translation>Help has no topic %1.</translation>
    </message>
</context>
<context>
    <name>TInitialDataDialog</name>
    <message>
        <source>Ввод начальных данных</source>
        <translation>Initial Data</translation>
    </message>
    <message>
        <source> Начальные данные </source>
        <translation> Person </translation>
    </message>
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
        <source>Записать в &amp;картотеку</source>
        <translation>Save to the &amp;book</translation>
    </message>
    <message>
        <source>Текущие данные</source>
        <translation>Current Date</translation>
    </message>
    <message>
        <source>Расположение на графике</source>
        <translation>Position on the chart</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Середина</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Где на графиках будет отображаться текущая дата</source>
        <translation>Where the charts show the current date</translation>
    </message>
</context>
<context>
    <name>TIntervalDialog</name>
    <message>
        <source>Просмотр критических точек</source>
        <translation>View Critical Points</translation>
    </message>
    <message>
        <source> Интревал просмотра </source>
        <translation> Viewing Interval </translation>
    </message>
    <message>
        <source>Задание интервала, на котором будут выбраны все критические точки</source>
        <translation>The interval whose critical points are all listed</translation>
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
        <source>&amp;Начало</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Конец</source>
        <translation>&amp;End</translation>
    </message>
    <message>
        <source>Информация по точкам</source>
        <translation>Point notes</translation>
    </message>
    <message>
        <source>Отображение информации по критическим точкам</source>
        <translation>Show the notes of the critical points</translation>
    </message>
</context>
<context>
    <name>TLineMarkers</name>
    <message>
        <source>Параметры линии</source>
        <translation>Line Properties</translation>
    </message>
    <message>
        <source>Сделать невидимой</source>
        <translation>Hide</translation>
    </message>
</context>
<context>
    <name>TLineMenu</name>
    <message>
        <source>Поиск линии по имени</source>
        <translation>Find a line by name</translation>
    </message>
</context>
</TS>
