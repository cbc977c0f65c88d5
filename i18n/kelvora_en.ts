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
    <name>AtomicFile</name>
    <message>
        <source>Невозможно записать в %1</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>Невозможно записать в %1: это не обычный файл.</source>
        <translation>Cannot write to %1: it is not an ordinary file.</translation>
    </message>
</context>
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
    <name>ChartExport</name>
    <message>
        <source>Размер рисунка должен быть от %1 до %2 точек по каждой стороне.</source>
        <translation>The picture must be %1 to %2 pixels on each side.</translation>
    </message>
    <message>
        <source>С таким увеличением рисунок был бы больше %1 точек по стороне.</source>
        <translation>At this magnification the picture would be more than %1 pixels on a side.</translation>
    </message>
    <message>
        <source>Рисунок такого размера слишком велик: в нём может быть не больше %1 миллионов точек.</source>
        <translation>A picture of this size is too large: it may hold at most %1 million pixels.</translation>
    </message>
    <message>
        <source>Неверное разрешение экрана для рисунка.</source>
        <translation>The screen resolution for the picture is not valid.</translation>
    </message>
    <message>
        <source>Неизвестный тип файла: %1
График можно записать в файл PNG, SVG или PDF.</source>
        <translation>Unknown file type: %1
The chart can be saved as a PNG, SVG or PDF file.</translation>
    </message>
    <message>
        <source>Недостаточно памяти для рисунка размером %1 × %2 точек.</source>
        <translation>Not enough memory for a picture of %1 × %2 pixels.</translation>
    </message>
</context>
<context>
    <name>ChartModel</name>
    <message>
        <source>Линии под номером %1 не существует в файле описания!</source>
        <translation>Line number %1 does not exist in the settings file!</translation>
    </message>
    <message>
        <source>Линия под номером %1 имеет неверный период в файле описания!</source>
        <translation>Line number %1 has an invalid period in the settings file!</translation>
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
    <name>Coincidences</name>
    <message>
        <source>Совпадение: %1 – %2, линий: %3</source>
        <translation>Coincidence: %1 – %2, lines: %3</translation>
    </message>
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
    <name>CommandLine</name>
    <message>
        <source>год-месяц-день, например 2024-1-31 или -500-3-1 (год от %1 до %2, месяц от 1 до 12, день от 1 до 31)</source>
        <translation>year-month-day, e.g. 2024-1-31 or -500-3-1 (year from %1 to %2, month from 1 to 12, day from 1 to 31)</translation>
    </message>
    <message>
        <source>год-месяц-день[Tчас:минуты:секунды], например 1990-3-15T8:30:0 или -500-3-1 (год от %1 до %2, месяц от 1 до 12, день от 1 до 31, час от 0 до 23, минуты и секунды от 0 до 59)</source>
        <translation>year-month-day[Thour:minutes:seconds], e.g. 1990-3-15T8:30:0 or -500-3-1 (year from %1 to %2, month from 1 to 12, day from 1 to 31, hour from 0 to 23, minutes and seconds from 0 to 59)</translation>
    </message>
    <message>
        <source>год</source>
        <translation>year</translation>
    </message>
    <message>
        <source>месяц</source>
        <translation>month</translation>
    </message>
    <message>
        <source>день</source>
        <translation>day</translation>
    </message>
    <message>
        <source>час</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>минуты</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>секунды</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>%1 «%2» — не целое число</source>
        <translation>%1 &quot;%2&quot; is not a whole number</translation>
    </message>
    <message>
        <source>%1 %2 вне пределов от %3 до %4</source>
        <translation>%1 %2 is outside %3 to %4</translation>
    </message>
    <message>
        <source>время здесь не задаётся</source>
        <translation>no time is given here</translation>
    </message>
    <message>
        <source>нужны три числа через «-»: год, месяц и день</source>
        <translation>three numbers separated by &quot;-&quot; are needed: year, month and day</translation>
    </message>
    <message>
        <source>после «T» нужны три числа через «:»: час, минуты и секунды</source>
        <translation>after &quot;T&quot; three numbers separated by &quot;:&quot; are needed: hour, minutes and seconds</translation>
    </message>
    <message>
        <source>слишком большое число</source>
        <translation>number too large</translation>
    </message>
    <message>
        <source>не целое число</source>
        <translation>not a whole number</translation>
    </message>
    <message>
        <source>%1 вне пределов от %2 до %3</source>
        <translation>%1 is outside %2 to %3</translation>
    </message>
    <message>
        <source>%1 меньше %2</source>
        <translation>%1 is less than %2</translation>
    </message>
    <message>
        <source>список видов точек через запятую, например %1</source>
        <translation>a comma-separated list of point kinds, e.g. %1</translation>
    </message>
    <message>
        <source>путь к рабочему каталогу</source>
        <translation>the path of the working directory</translation>
    </message>
    <message>
        <source>пустой путь</source>
        <translation>empty path</translation>
    </message>
    <message>
        <source>имя человека из картотеки persons.ini, до %1 раз</source>
        <translation>the name of a person in the person book persons.ini, up to %1 times</translation>
    </message>
    <message>
        <source>пустое имя</source>
        <translation>empty name</translation>
    </message>
    <message>
        <source>m (мужской) или f (женский)</source>
        <translation>m (male) or f (female)</translation>
    </message>
    <message>
        <source>неизвестный пол</source>
        <translation>unknown sex</translation>
    </message>
    <message>
        <source>--notes без значения</source>
        <translation>--notes without a value</translation>
    </message>
    <message>
        <source>неизвестный формат</source>
        <translation>unknown format</translation>
    </message>
    <message>
        <source>start (текущая дата в начале графика) или middle (в середине)</source>
        <translation>start (the current date at the start of the chart) or middle (in its middle)</translation>
    </message>
    <message>
        <source>неизвестное расположение</source>
        <translation>unknown position</translation>
    </message>
    <message>
        <source>ШИРИНАxВЫСОТА в пикселях, например 1200x800 (каждая от %1 до %2, всего не больше %3 точек)</source>
        <translation>WIDTHxHEIGHT in pixels, e.g. 1200x800 (each from %1 to %2, at most %3 pixels in all)</translation>
    </message>
    <message>
        <source>нужны два числа через «x»</source>
        <translation>two numbers separated by &quot;x&quot; are needed</translation>
    </message>
    <message>
        <source>ширина %1</source>
        <translation>width %1</translation>
    </message>
    <message>
        <source>высота %1</source>
        <translation>height %1</translation>
    </message>
    <message>
        <source>%1 точек больше предела</source>
        <translation>%1 pixels exceed the limit</translation>
    </message>
    <message>
        <source>целое число пикселей на день, не меньше %1</source>
        <translation>a whole number of pixels per day, at least %1</translation>
    </message>
    <message>
        <source>ФАЙЛ.png, ФАЙЛ.svg или ФАЙЛ.pdf</source>
        <translation>FILE.png, FILE.svg or FILE.pdf</translation>
    </message>
    <message>
        <source>неизвестный вид файла</source>
        <translation>unknown file type</translation>
    </message>
    <message>
        <source>имя человека для заголовка графика</source>
        <translation>the person&apos;s name for the chart&apos;s title</translation>
    </message>
    <message>
        <source>--coincidences без значения</source>
        <translation>--coincidences without a value</translation>
    </message>
    <message>
        <source>date (по датам) или age (по возрасту)</source>
        <translation>date (by date) or age (by age)</translation>
    </message>
    <message>
        <source>неизвестная ось</source>
        <translation>unknown axis</translation>
    </message>
    <message>
        <source>bands (полосы) или overlay (наложение)</source>
        <translation>bands or overlay</translation>
    </message>
    <message>
        <source>неизвестное расположение людей</source>
        <translation>unknown layout of the persons</translation>
    </message>
    <message>
        <source>целое число людей в совпадении, от %1 до числа аргументов --person</source>
        <translation>a whole number of persons in a coincidence, from %1 to the number of --person arguments</translation>
    </message>
    <message>
        <source>целое число часов, от %1 до %2</source>
        <translation>a whole number of hours, from %1 to %2</translation>
    </message>
    <message>
        <source>Справка: kelvora --help</source>
        <translation>Help: kelvora --help</translation>
    </message>
    <message>
        <source>неизвестный аргумент «%1»</source>
        <translation>unknown argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>неизвестная команда «%1»</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>аргумент %1 задаёт полосы совпадений и действует только вместе с --coincidences</source>
        <translation>argument %1 sets the coincidence bands and works only together with --coincidences</translation>
    </message>
    <message>
        <source>аргументы --person и %1 не сочетаются: человек берётся из картотеки или задаётся аргументами --birth и --sex</source>
        <translation>arguments --person and %1 do not go together: a person is taken from the person book or given by the arguments --birth and --sex</translation>
    </message>
    <message>
        <source>аргумент --persons действует только для нескольких людей: задайте от %1 до %2 аргументов --person</source>
        <translation>argument --persons works only for several persons: give %1 to %2 --person arguments</translation>
    </message>
    <message>
        <source>--persons «%1»: людей в совпадении больше, чем задано аргументами --person (%2)</source>
        <translation>--persons &quot;%1&quot;: more persons in a coincidence than the --person arguments give (%2)</translation>
    </message>
    <message>
        <source>--from «%1» позже --to «%2»; ожидается начало интервала не позже его конца</source>
        <translation>--from &quot;%1&quot; is later than --to &quot;%2&quot;; the interval&apos;s start must not be after its end</translation>
    </message>
    <message>
        <source>целое число линий в совпадении, от %1 до числа линий в kelvora.ini</source>
        <translation>a whole number of lines in a coincidence, from %1 to the number of lines in kelvora.ini</translation>
    </message>
    <message>
        <source>аргумент %1 не относится к этой команде</source>
        <translation>argument %1 does not belong to this command</translation>
    </message>
    <message>
        <source>аргумент %1 задан дважды</source>
        <translation>argument %1 is given twice</translation>
    </message>
    <message>
        <source>аргумент %1 не принимает значения</source>
        <translation>argument %1 takes no value</translation>
    </message>
    <message>
        <source>у аргумента %1 нет значения; ожидается %2</source>
        <translation>argument %1 has no value; expected %2</translation>
    </message>
    <message>
        <source>%1 «%2»: %3; ожидается %4</source>
        <translation>%1 &quot;%2&quot;: %3; expected %4</translation>
    </message>
    <message>
        <source>не задан аргумент %1; ожидается %2</source>
        <translation>argument %1 is missing; expected %2</translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод</source>
        <translation>could not write to standard output</translation>
    </message>
    <message>
        <source>--person «%1»: в картотеке %2 нет человека с таким именем
Справка: kelvora --help</source>
        <translation>--person &quot;%1&quot;: the person book %2 holds no person of that name
Help: kelvora --help</translation>
    </message>
    <message>
        <source>--person «%1»: человек «%2» уже задан
Справка: kelvora --help</source>
        <translation>--person &quot;%1&quot;: person &quot;%2&quot; is given already
Help: kelvora --help</translation>
    </message>
    <message>
        <source>%1: --lines «%2»: %2 вне пределов от %3 до %4; ожидается %5 (%4)
Справка: kelvora --help</source>
        <translation>%1: --lines &quot;%2&quot;: %2 is outside %3 to %4; expected %5 (%4)
Help: kelvora --help</translation>
    </message>
    <message>
        <source>в интервале %1 критических точек всех людей; для них нужно около %2 МБ памяти, а свободно не более %3 МБ. Сократите интервал.</source>
        <translation>the interval holds %1 critical points of all persons; they need about %2 MB of memory, and no more than %3 MB are free. Shorten the interval.</translation>
    </message>
    <message>
        <source>--workdir «%1»: нет такого каталога; ожидается путь к рабочему каталогу
Справка: kelvora --help</source>
        <translation>--workdir &quot;%1&quot;: no such directory; expected the path of the working directory
Help: kelvora --help</translation>
    </message>
    <message>
        <source>в каталоге «%1» нет файла %2</source>
        <translation>directory &quot;%1&quot; holds no file %2</translation>
    </message>
    <message numerus="yes">
        <source>аргумент --person задан %n раз; сравнивается не больше %1 людей</source>
        <translation>
            <numerusform>argument --person is given %n time; at most %1 persons are compared</numerusform>
            <numerusform>argument --person is given %n times; at most %1 persons are compared</numerusform>
        </translation>
    </message>
    <message>
        <source>text, csv или ics (ics только у команд points и upcoming)</source>
        <translation>text, csv or ics (ics for the points and upcoming commands only)</translation>
    </message>
    <message>
        <source>целое число дней от %1 до %2</source>
        <translation>a whole number of days from %1 to %2</translation>
    </message>
    <message>
        <source>срок напоминания: дни, часы и минуты, например 1d, 3h, 30m или 1d12h, не больше 365d</source>
        <translation>a reminder&apos;s lead time in days, hours and minutes, such as 1d, 3h, 30m or 1d12h, at most 365d</translation>
    </message>
    <message>
        <source>неверный срок</source>
        <translation>not a lead time</translation>
    </message>
    <message>
        <source>--notify без значения</source>
        <translation>--notify without a value</translation>
    </message>
    <message>
        <source>; команды:
  points        критические точки интервала
  values        значения линий в момент
  chart         график в файл
  coincidences  совпадения критических точек
  upcoming      ближайшие точки по дням
без команды, с --person, --desktop или --workdir открывается окно программы</source>
        <translation>; commands:
  points        the critical points of an interval
  values        the lines&apos; values at a moment
  chart         the chart into a file
  coincidences  coincidences of critical points
  upcoming      the coming points, day by day
without a command, with --person, --desktop or --workdir the program&apos;s window opens</translation>
    </message>
    <message>
        <source>аргумент --alarm действует только вместе с --format ics</source>
        <translation>--alarm works only together with --format ics</translation>
    </message>
    <message>
        <source>аргументы --birth и --sex задаются вместе</source>
        <translation>--birth and --sex go together</translation>
    </message>
    <message>
        <source>Использование:
  kelvora [--person ИМЯ] [--desktop] [--workdir КАТАЛОГ]
                  окно программы «Ксантира»
  kelvora points  --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА [--notes] [--format text|csv|ics]
  kelvora values  --birth МОМЕНТ --sex m|f --at МОМЕНТ [--format text|csv]
  kelvora chart   --birth МОМЕНТ --sex m|f --date ДАТА [--position start|middle] [--size ШxВ]
                  [--scale N] [--name ИМЯ] [--coincidences [--lines N] [--window ЧАСЫ]
                  [--kinds СПИСОК]] --output ФАЙЛ.png|ФАЙЛ.svg|ФАЙЛ.pdf
  kelvora coincidences --birth МОМЕНТ --sex m|f --from ДАТА --to ДАТА [--lines N] [--window ЧАСЫ]
                  [--by-windows] [--kinds СПИСОК] [--notes]
  kelvora КОМАНДА --person ИМЯ [--person ИМЯ ...] ...
                  те же команды для людей из картотеки вместо --birth и --sex, [--by date|age];
                  у chart ещё [--layout bands|overlay], у coincidences ещё [--persons P]
  kelvora --help, -h       эта справка
  kelvora --version, -V    имя и версия программы
  --lang ru|en             язык окна и команд: ru русский (по умолчанию) или en английский;
                           данные (виды точек, CSV, iCalendar, аргументы) от языка не зависят

Окно:
  --person ИМЯ       начать с человека этого имени из картотеки (persons.ini)
  --desktop          работать в папке пользователя ~/.local/share/kelvora, при первом запуске
                     заполнив её поставляемыми файлами (так окно запускается из меню)
  --workdir КАТАЛОГ  работать в этом каталоге, а не в том, из которого запущена программа

Команды работают без окна и без дисплея, в каталоге, из которого запущена программа (или в
--workdir КАТАЛОГ): читают там kelvora.ini и infoPoint.lnk и ничего там не пишут.

  points        критические точки всех линий с начала дня --from до начала дня --to, как их
                показывает окно «Критические точки»
  values        таблица значений видимых линий в момент --at: фаза, высота, ход и следующая
                критическая точка
  chart         график вокруг текущей даты --date в файл --output, как его записывает экспорт
                графика
  coincidences  совпадения критических точек, как их показывает окно в режиме «Совпадения»

С --person ИМЯ (до четырёх раз) команды берут людей из картотеки persons.ini рабочего каталога:
первый показан, остальные сравниваются с ним. points и coincidences перечисляют точки всех
людей вместе, с именем человека перед именем линии; values печатает таблицу каждого человека;
chart рисует всех, как окно при сравнении. Один --person ИМЯ — то же, что --birth, --sex и
--name этого человека.

  --workdir КАТАЛОГ  рабочий каталог с kelvora.ini
  --person ИМЯ       человек из картотеки; не сочетается с --birth, --sex и --name
  --birth МОМЕНТ     момент рождения
  --sex m|f          пол: m мужской, f женский
  --from ДАТА        начало интервала (points, coincidences), не позже --to
  --to ДАТА          конец интервала, сам день не входит
  --notes            заметки под точками
  --format ФОРМАТ    text (по умолчанию), csv или ics (ics только у points): как экспорт списка
  --at МОМЕНТ        момент таблицы значений (values)
  --date ДАТА        текущая дата графика (chart)
  --position start|middle
                     текущая дата в начале или в середине графика; по умолчанию из kelvora.ini
  --size ШxВ         ШИРИНАxВЫСОТА (x латинская), каждая от %3 до %4 точек, всего не больше
                     %5 точек; по умолчанию 1200x800
  --scale N          масштаб в точках на день, не меньше 1; по умолчанию из kelvora.ini
  --output ФАЙЛ      файл графика, вид по расширению: .png, .svg или .pdf
  --name ИМЯ         имя человека для заголовка графика
  --by date|age      несколько людей по датам (по умолчанию) или по возрасту: по возрасту
                     их точки и значения берутся в те дни, когда каждый так же стар, как первый
  --layout bands|overlay
                     несколько людей на графике: полосы (по умолчанию) или наложение
  --coincidences     полосы совпадений критических точек на графике (chart), как при
                     «Отмечать совпадения»; их правило задают --lines, --window и --kinds
  --lines N          линий в совпадении не меньше N, от 2 до числа линий; по умолчанию 3
  --window ЧАСЫ      точки совпадения отстоят друг от друга не больше чем на ЧАСЫ, от 1 до 240;
                     по умолчанию 24
  --by-windows       в совпадение собираются точки, окна которых заходят друг на друга
                     (окна точек из kelvora.ini), а не по --window; первая строка совпадения
                     называет и общее окно всех его точек
  --kinds СПИСОК     виды точек совпадений
  --persons P        в совпадении точки не меньше P разных людей, от 2 до числа --person;
                     по умолчанию 2

МОМЕНТ  год-месяц-день[Tчас:минуты:секунды], например 1990-3-15T8:30:0; без времени 0:00:00
ДАТА    год-месяц-день, например 2024-1-31 или -500-3-1; нули впереди не нужны
        год от %1 до %2, месяц от 1 до 12, день от 1 до 31 (лишние дни переходят в следующий
        месяц), час от 0 до 23, минуты и секунды от 0 до 59
СПИСОК  виды точек через запятую: %6 (по умолчанию все);
        вместо первых четырёх можно писать %7

Коды завершения: 0 готово; 1 не удалось прочитать данные или записать результат; 2 неверные
аргументы (тогда ничего не записано). Читатель, закрывший канал раньше времени (| head),
завершает программу сигналом SIGPIPE.
</source>
        <translation>Usage:
  kelvora [--person NAME] [--desktop] [--workdir DIR]
                  the Kelvora window
  kelvora points  --birth MOMENT --sex m|f --from DATE --to DATE [--notes] [--format text|csv|ics]
  kelvora values  --birth MOMENT --sex m|f --at MOMENT [--format text|csv]
  kelvora chart   --birth MOMENT --sex m|f --date DATE [--position start|middle] [--size WxH]
                  [--scale N] [--name NAME] [--coincidences [--lines N] [--window HOURS]
                  [--kinds LIST]] --output FILE.png|FILE.svg|FILE.pdf
  kelvora coincidences --birth MOMENT --sex m|f --from DATE --to DATE [--lines N] [--window HOURS]
                  [--by-windows] [--kinds LIST] [--notes]
  kelvora COMMAND --person NAME [--person NAME ...] ...
                  the same commands for persons of the person book instead of --birth and --sex,
                  [--by date|age]; chart also [--layout bands|overlay], coincidences also [--persons P]
  kelvora --help, -h       this help
  kelvora --version, -V    the program&apos;s name and version
  --lang ru|en             the language of the window and the commands: ru Russian (the default) or
                           en English; the data (point kinds, CSV, iCalendar, arguments) stay the same

Window:
  --person NAME      start with the person of this name from the person book (persons.ini)
  --desktop          work in the user&apos;s folder ~/.local/share/kelvora, filling it with the
                     delivered files on the first start (so the window starts from the menu)
  --workdir DIR      work in this directory instead of the one the program was started in

The commands work without a window and without a display, in the directory the program was started
in (or in --workdir DIR): they read kelvora.ini and infoPoint.lnk there and write nothing there.

  points        the critical points of all lines from the start of day --from to the start of day
                --to, as the critical points window shows them
  values        the table of the visible lines&apos; values at moment --at: phase, height, direction and
                the next critical point
  chart         the chart around the current date --date into file --output, as the chart export
                writes it
  coincidences  the coincidences of critical points, as the window shows them in coincidence mode

With --person NAME (up to four times) the commands take persons from the person book persons.ini of
the working directory: the first is shown, the others are compared with it. points and coincidences
list the points of all persons together, with the person&apos;s name before the line&apos;s; values prints
each person&apos;s table; chart draws everyone, as the window does in a comparison. One --person NAME is
the same as --birth, --sex and --name of that person.

  --workdir DIR      the working directory with kelvora.ini
  --person NAME      a person from the person book; does not go with --birth, --sex and --name
  --birth MOMENT     the birth moment
  --sex m|f          sex: m male, f female
  --from DATE        the interval&apos;s start (points, coincidences), not after --to
  --to DATE          the interval&apos;s end, the day itself not included
  --notes            the notes below the points
  --format FORMAT    text (the default), csv or ics (ics for points only): as the list export
  --at MOMENT        the moment of the values table (values)
  --date DATE        the chart&apos;s current date (chart)
  --position start|middle
                     the current date at the start or in the middle of the chart; by default from
                     kelvora.ini
  --size WxH         WIDTHxHEIGHT (a Latin x), each from %3 to %4 pixels, at most %5 pixels in
                     all; 1200x800 by default
  --scale N          the scale in pixels per day, at least 1; by default from kelvora.ini
  --output FILE      the chart&apos;s file, its type by the extension: .png, .svg or .pdf
  --name NAME        the person&apos;s name for the chart&apos;s title
  --by date|age      several persons by date (the default) or by age: by age their points and values
                     are taken on the days when each is as old as the first
  --layout bands|overlay
                     several persons on the chart: bands (the default) or overlay
  --coincidences     bands of coincidences of critical points on the chart (chart), as with &quot;Mark
                     Coincidences&quot;; --lines, --window and --kinds set their rule
  --lines N          at least N lines in a coincidence, from 2 to the number of lines; 3 by default
  --window HOURS     a coincidence&apos;s points lie at most HOURS apart, from 1 to 240; 24 by default
  --by-windows       a coincidence gathers the points whose windows overlap (the points&apos; windows
                     from kelvora.ini) instead of --window; a coincidence&apos;s first line also names
                     the window all its points share
  --kinds LIST       the kinds of point of the coincidences
  --persons P        a coincidence holds points of at least P different persons, from 2 to the
                     number of --person arguments; 2 by default

MOMENT  year-month-day[Thour:minutes:seconds], e.g. 1990-3-15T8:30:0; without a time 0:00:00
DATE    year-month-day, e.g. 2024-1-31 or -500-3-1; no leading zeros are needed
        year from %1 to %2, month from 1 to 12, day from 1 to 31 (extra days run on into the next
        month), hour from 0 to 23, minutes and seconds from 0 to 59
LIST    comma-separated kinds of point: %6 (all by default);
        instead of the first four you may write %7

Exit statuses: 0 done; 1 the data could not be read or the result could not be written; 2 invalid
arguments (nothing is written then). A reader that closes the pipe early (| head) ends the
program with the signal SIGPIPE.
</translation>
    </message>
    <message>
        <source>--by-windows без значения</source>
        <translation>--by-windows without a value</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>день %1</source>
        <translation>day %1</translation>
    </message>
</context>
<context>
    <name>DesktopNotice</name>
    <message>
        <source>нет сеанса D-Bus (DBUS_SESSION_BUS_ADDRESS не задан)</source>
        <translation>no D-Bus session (DBUS_SESSION_BUS_ADDRESS is not set)</translation>
    </message>
    <message>
        <source>нет связи с сеансовой шиной D-Bus: %1</source>
        <translation>cannot connect to the D-Bus session bus: %1</translation>
    </message>
    <message>
        <source>служба уведомлений не ответила: %1</source>
        <translation>the notification service did not answer: %1</translation>
    </message>
</context>
<context>
    <name>DesktopStart</name>
    <message>
        <source>нет папки с данными программы %1</source>
        <translation>the program&apos;s data folder %1 does not exist</translation>
    </message>
    <message>
        <source>не удалось создать папку %1</source>
        <translation>could not create the folder %1</translation>
    </message>
    <message>
        <source>не удалось скопировать %1 в %2</source>
        <translation>could not copy %1 to %2</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Раздел № %1</source>
        <translation>Topic No. %1</translation>
    </message>
</context>
<context>
    <name>KelvoraApplication</name>
    <message>
        <source>Непредвиденная ошибка: %1</source>
        <translation>Unexpected error: %1</translation>
    </message>
</context>
<context>
    <name>KritPointFilter</name>
    <message>
        <source>Не задан ни один вид точек. Допустимы: %1.</source>
        <translation>No kind of point is given. Accepted: %1.</translation>
    </message>
    <message>
        <source>Неизвестный вид точек: «%1». Допустимы: %2.</source>
        <translation>Unknown kind of point: &quot;%1&quot;. Accepted: %2.</translation>
    </message>
</context>
<context>
    <name>KritPointList</name>
    <message>
        <source>Человек %1</source>
        <translation>Person %1</translation>
    </message>
</context>
<context>
    <name>Line</name>
    <message>
        <source>Не удалось загрузить рисунок маркера %1</source>
        <translation>Could not load the marker picture %1</translation>
    </message>
    <message>
        <source> - Первая нулевая точка</source>
        <translation> - First zero point</translation>
    </message>
    <message>
        <source> - Вторая нулевая точка</source>
        <translation> - Second zero point</translation>
    </message>
    <message>
        <source> - Точка максимума</source>
        <translation> - Maximum point</translation>
    </message>
    <message>
        <source> - Точка минимума</source>
        <translation> - Minimum point</translation>
    </message>
</context>
<context>
    <name>LineValues</name>
    <message>
        <source>Прожито дней: %1</source>
        <translation>Days lived: %1</translation>
    </message>
    <message>
        <source>растёт</source>
        <translation>rising</translation>
    </message>
    <message>
        <source>падает</source>
        <translation>falling</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Фаза</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Следующая точка</source>
        <translation>Next point</translation>
    </message>
    <message>
        <source>Момент: %1</source>
        <translation>Moment: %1</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <source>Точек с годом вне 1–9999 по григорианскому календарю: %1. Формат iCalendar не может их записать, и в файл они не вошли.</source>
        <translation>Points with a Gregorian year outside 1–9999: %1. The iCalendar format cannot hold them, and they were left out of the file.</translation>
    </message>
    <message>
        <source>В списке нет ни одной точки: записывать нечего, файл не записан.</source>
        <translation>The list holds no points: there is nothing to write, and no file was written.</translation>
    </message>
    <message>
        <source>Точек в списке: %1, и у всех год по григорианскому календарю вне 1–9999. Формат iCalendar не может их записать: файл не записан.</source>
        <translation>Points in the list: %1, all with a Gregorian year outside 1–9999. The iCalendar format cannot hold them: no file was written.</translation>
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
    <name>Messages</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Ксантира</source>
        <translation>Kelvora</translation>
    </message>
</context>
<context>
    <name>PersonBook</name>
    <message>
        <source>Муж</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Жен</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Для записи в картотеку нужно ФИО!</source>
        <translation>A full name is needed to store the person in the person book!</translation>
    </message>
    <message>
        <source>ФИО длиннее %1 знаков в картотеку не записывается!</source>
        <translation>A full name longer than %1 characters cannot be stored in the person book!</translation>
    </message>
    <message>
        <source>В картотеке уже есть «%1». Записать ещё одного человека с таким ФИО?</source>
        <translation>The person book already holds &quot;%1&quot;. Store another person with this full name?</translation>
    </message>
</context>
<context>
    <name>PointKinds</name>
    <message>
        <source>%1 (верх)</source>
        <translation>%1 (upper)</translation>
    </message>
    <message>
        <source>%1 (низ)</source>
        <translation>%1 (lower)</translation>
    </message>
    <message>
        <source>начало</source>
        <translation>start</translation>
    </message>
    <message>
        <source>середина</source>
        <translation>middle</translation>
    </message>
    <message>
        <source>макс.</source>
        <translation>max</translation>
    </message>
    <message>
        <source>мак.</source>
        <translation>max</translation>
    </message>
    <message>
        <source>мин.</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>PointerTrack</name>
    <message>
        <source> Дата: %1</source>
        <translation> Date: %1</translation>
    </message>
    <message>
        <source> Время: %1:%2</source>
        <translation> Time: %1:%2</translation>
    </message>
    <message>
        <source> День: %1</source>
        <translation> Day: %1</translation>
    </message>
</context>
<context>
    <name>ReadIntEdit</name>
    <message>
        <source>Введены неверные данные! Будьте внимание!!!</source>
        <translation>Invalid data entered! Please be careful!!!</translation>
    </message>
</context>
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
        <translation>Window settings: Tevrin/Kelvora/2.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <message>
        <source>Люди картотеки</source>
        <translation>People in the book</translation>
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
    <message>
        <source>Список критических точек</source>
        <translation>List of critical points</translation>
    </message>
</context>
<context>
    <name>TDateLabelsDialog</name>
    <message>
        <source>Дата события</source>
        <translation>Event Dates</translation>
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
    <message>
        <source>Текст раздела справки</source>
        <translation>Help topic text</translation>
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
        <translation>Name</translation>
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
    <name>TLineMenu</name>
    <message>
        <source>Поиск линии по имени</source>
        <translation>Find a line by name</translation>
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
        <translation>&amp;Contents</translation>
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
    <name>TMarkerLayer</name>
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
        <translation>Added Objects</translation>
    </message>
    <message>
        <source>Добавленные объекты</source>
        <translation>Added objects</translation>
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
        <translation>The person book: open, add, edit and delete people</translation>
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
    <message>
        <source>Люди картотеки</source>
        <translation>People in the book</translation>
    </message>
</context>
<context>
    <name>TPersonCard</name>
    <message>
        <source>ФИО</source>
        <translation>Name</translation>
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
        <translation>Base Planets</translation>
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
        <translation>Drudzh</translation>
    </message>
    <message>
        <source>Аза</source>
        <translation>Aza</translation>
    </message>
    <message>
        <source>Люцефер</source>
        <translation>Lucifer</translation>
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
    <name>TPointWindowsCommand</name>
    <message>
        <source>Окна то&amp;чек…</source>
        <translation>Point &amp;Windows…</translation>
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
    <name>TUpcomingCommands</name>
    <message>
        <source>&amp;Ближайшие точки</source>
        <translation>&amp;Upcoming Points</translation>
    </message>
    <message>
        <source>Точки ближайших дней по дням, от текущего момента</source>
        <translation>The points of the coming days, day by day, from the present moment</translation>
    </message>
</context>
<context>
    <name>TUpcomingWindow</name>
    <message>
        <source>Ближайшие точки</source>
        <translation>Upcoming Points</translation>
    </message>
    <message>
        <source>&amp;Дней вперёд:</source>
        <translation>&amp;Days ahead:</translation>
    </message>
    <message>
        <source>&amp;Показывать при запуске</source>
        <translation>&amp;Show at start-up</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Двойной щелчок делает день текущей датой графика</source>
        <translation>Double-click to make the day the chart&apos;s current date</translation>
    </message>
    <message>
        <source>В эти дни точек нет</source>
        <translation>No points in these days</translation>
    </message>
    <message>
        <source>Точек слишком много: уменьшите число дней (не больше %1 точек)</source>
        <translation>Too many points: choose fewer days (at most %1 points)</translation>
    </message>
</context>
<context>
    <name>TValuesPanel</name>
    <message>
        <source>Значения</source>
        <translation>Line Values</translation>
    </message>
    <message>
        <source>Значения линий</source>
        <translation>Line Values</translation>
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
<context>
    <name>TextFile</name>
    <message>
        <source>нет прав на его чтение</source>
        <translation>there is no permission to read it</translation>
    </message>
    <message>
        <source>ошибка при открытии (код %1)</source>
        <translation>error while opening (code %1)</translation>
    </message>
    <message>
        <source>его текст в кодировке UTF-16 повреждён</source>
        <translation>its UTF-16 text is damaged</translation>
    </message>
    <message>
        <source>часть его строк в кодировке UTF-8, а часть в другой (Windows-1251)</source>
        <translation>some of its lines are in UTF-8 and some in another encoding (Windows-1251)</translation>
    </message>
    <message>
        <source>нет преобразователя кодировки Windows-1251</source>
        <translation>there is no converter for the Windows-1251 encoding</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>ошибка при открытии</source>
        <translation>error while opening</translation>
    </message>
    <message>
        <source>ошибка при чтении</source>
        <translation>error while reading</translation>
    </message>
    <message>
        <source>Файл %1 не удаётся прочитать: %2. Программа работает без него и не записывает в него, чтобы не потерять его содержимое.</source>
        <translation>File %1 cannot be read: %2. The program works without it and does not write to it, so as not to lose its contents.</translation>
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
<context>
    <name>UpcomingCommand</name>
    <message>
        <source>upcoming: в ближайшие дни больше %1 критических точек; сократите --days или уберите линии с очень коротким периодом</source>
        <translation>upcoming: more than %1 critical points in the coming days; give fewer --days or remove lines of a very short period</translation>
    </message>
    <message>
        <source>уведомление не отправлено: %1</source>
        <translation>notification not sent: %1</translation>
    </message>
    <message>
        <source>
Ближайшие точки:
  kelvora upcoming [--days N] [--person ИМЯ ... | --birth МОМЕНТ --sex m|f] [--at МОМЕНТ]
                  [--format text|csv|ics [--alarm СРОК]] [--notify]

  upcoming      критические точки от текущего момента на N дней вперёд по дням, как их
                показывает окно «Ближайшие точки»; без --person и --birth — человек, которого
                окно открывает при запуске (последний из картотеки, если так задано), иначе
                человек, родившийся в момент запуска

  --days N           сколько дней вперёд, от %1 до %2; по умолчанию %3
  --at МОМЕНТ        считать от этого момента, а не от текущего
  --format ФОРМАТ    text (по дням), csv (как экспорт списка) или ics (как экспорт в календарь)
  --alarm СРОК       с --format ics (и у points): напоминание в каждом событии за СРОК до него:
                     дни, часы и минуты по порядку, например 1d, 3h, 30m или 1d12h
  --notify           ещё и одно уведомление на рабочем столе о точках сегодня и завтра; без
                     сеанса D-Bus об этом говорится в стандартный поток ошибок, а код
                     завершения остаётся 0
</source>
        <translation>
Upcoming points:
  kelvora upcoming [--days N] [--person NAME ... | --birth MOMENT --sex m|f] [--at MOMENT]
                  [--format text|csv|ics [--alarm LEAD]] [--notify]

  upcoming      the critical points of the next N days from the present moment, by day, as the
                Upcoming Points window shows them; without --person and --birth, the person the
                window opens at start-up (the book&apos;s last one, when it is set to), otherwise a
                person born at the moment of the start

  --days N           how many days ahead, from %1 to %2; %3 by default
  --at MOMENT        count from this moment instead of the present one
  --format FORMAT    text (by day), csv (as the list export) or ics (as the calendar export)
  --alarm LEAD       with --format ics (points too): a reminder in every event LEAD before it:
                     days, hours and minutes in that order, such as 1d, 3h, 30m or 1d12h
  --notify           also one desktop notification of today&apos;s and tomorrow&apos;s points; without a
                     D-Bus session, standard error says so and the exit status stays 0
</translation>
    </message>
</context>
</TS>
