<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>Dictionary</name>
    <message>
        <source>Gain</source>
        <translation>Усиление</translation>
    </message>
    <message>
        <source>KU</source>
        <translation>КУ</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <source>Y Shift</source>
        <translation>Y Сдвиг</translation>
    </message>
    <message>
        <source>Pulse Width</source>
        <translation>Ширина импульса</translation>
    </message>
    <message>
        <source>Pulse Amp</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Impedance</source>
        <translation>Импеданс</translation>
    </message>
    <message>
        <source>X Shift</source>
        <translation>X Сдвиг</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Cursor A</source>
        <translation>Курсор A</translation>
    </message>
    <message>
        <source>Cursor B</source>
        <translation>Курсор B</translation>
    </message>
    <message>
        <source>Δ</source>
        <translation>Δ</translation>
    </message>
    <message>
        <source>cursor step</source>
        <translation>шаг курсора</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Wheel moves cursors</source>
        <translation>Колесо двигает курсоры</translation>
    </message>
    <message>
        <source>Wheel chahges scale</source>
        <translation>Колесо меняет масштаб</translation>
    </message>
    <message>
        <source>RFG</source>
        <translation>РФГ</translation>
    </message>
    <message>
        <source>(not loaded)</source>
        <translation>(не загружено)</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Вычитание</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>нс</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Отчистить</translation>
    </message>
    <message>
        <source>set Visible</source>
        <translation>Отобразить</translation>
    </message>
    <message>
        <source>Set as Master</source>
        <translation>Сделать мастером</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>фут</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>RFG</source>
        <translation>РФГ</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Сбросить всё</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>rfg (*.tdr)</source>
        <translation>рфг файлы (*.tdr)</translation>
    </message>
    <message>
        <source>Select RFG files to open</source>
        <translation>Выбор файлов рефлектограммы для загрузки</translation>
    </message>
    <message>
        <source>Select RFG file to open</source>
        <translation>Выбор файла рефлектограммы для загрузки</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>не удаётся открыть: %1</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>%1 %2: no file named in the settings</source>
        <translation>%1 %2: в настройках не указан файл</translation>
    </message>
    <message>
        <source>no such file or directory</source>
        <translation>нет такого файла или папки</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>shorter than a reflectogram: %1 of %2 bytes</source>
        <translation>короче рефлектограммы: %1 из %2 байт</translation>
    </message>
    <message>
        <source>These files were not loaded:</source>
        <translation>Эти файлы не загружены:</translation>
    </message>
    <message>
        <source>Only six files can be shown; these were left out:</source>
        <translation>Показать можно только шесть файлов; эти не вошли:</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1.</source>
        <translation>Не удалось сохранить настройки в %1.</translation>
    </message>
    <message>
        <source>Files not loaded</source>
        <translation>Файлы не загружены</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>not a reflectogram: its KU, sampling step and samples are all zero</source>
        <translation>не рефлектограмма: КУ, шаг выборки и все отсчёты нулевые</translation>
    </message>
    <message>
        <source>its KU is not a number (%1): the default %2 is used</source>
        <translation>КУ в файле не число (%1): взят КУ по умолчанию %2</translation>
    </message>
    <message>
        <source>Files loaded with a correction</source>
        <translation>Файлы загружены с поправкой</translation>
    </message>
    <message>
        <source>These files were loaded with a correction:</source>
        <translation>Эти файлы загружены с поправкой:</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Dials speed</source>
        <translation>Скорость энкодеров</translation>
    </message>
    <message>
        <source>Defines step number per dial turn</source>
        <translation>Определяет количество шагов за оборот энкодера</translation>
    </message>
    <message>
        <source>Parameter dial speed</source>
        <translation>Скорость энкодера параметров</translation>
    </message>
    <message>
        <source>Cursor dial speed</source>
        <translation>Скорость энкодера курсоров</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Цвета</translation>
    </message>
    <message>
        <source>Window size</source>
        <translation>Размер окна</translation>
    </message>
    <message>
        <source>Dials</source>
        <translation>Энкодеры</translation>
    </message>
    <message>
        <source>Load default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Select settings file to load</source>
        <translation>Выбор файла настроек для загрузки</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>settings (*.ini)</source>
        <translation>файлы настроек (*.ini)</translation>
    </message>
    <message>
        <source>Reflectograms are loaded with the Files... button and the channel buttons of the legend.</source>
        <translation>Рефлектограммы загружаются кнопкой «Файлы...» и кнопками каналов в легенде.</translation>
    </message>
    <message>
        <source>Distance unit</source>
        <translation>Единица расстояния</translation>
    </message>
    <message>
        <source>Metres</source>
        <translation>Метры</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Футы</translation>
    </message>
    <message>
        <source>Restore start-up settings</source>
        <translation>Вернуть настройки запуска</translation>
    </message>
    <message>
        <source>Loads the checked sections as they were when the program started.</source>
        <translation>Загружает отмеченные разделы такими, какими они были при запуске программы.</translation>
    </message>
    <message>
        <source>Select the archive database</source>
        <translation>Выберите базу данных архива</translation>
    </message>
    <message>
        <source>SQLite database (*.sqlite *.db);;All files (*)</source>
        <translation>База данных SQLite (*.sqlite *.db);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Not usable: %1.</source>
        <translation>Не годится: %1.</translation>
    </message>
    <message>
        <source>PostgreSQL database %1. Its password is never stored: libpq reads it from ~/.pgpass, PGPASSFILE or PGPASSWORD.</source>
        <translation>База данных PostgreSQL %1. Пароль не сохраняется: libpq берёт его из ~/.pgpass, PGPASSFILE или PGPASSWORD.</translation>
    </message>
    <message>
        <source>Empty: the default file %1.</source>
        <translation>Пусто: файл по умолчанию %1.</translation>
    </message>
    <message>
        <source>SQLite file %1.</source>
        <translation>Файл SQLite %1.</translation>
    </message>
    <message>
        <source>It does not exist yet: varnel-batch index builds it.</source>
        <translation>Его ещё нет: его создаёт varnel-batch index.</translation>
    </message>
    <message>
        <source>Archive database</source>
        <translation>База данных архива</translation>
    </message>
    <message>
        <source>SQLite file, or postgresql://user@host/dbname</source>
        <translation>Файл SQLite или postgresql://пользователь@хост/база</translation>
    </message>
    <message>
        <source>SQLite file...</source>
        <translation>Файл SQLite...</translation>
    </message>
</context>
<context>
    <name>VelocityDialog</name>
    <message>
        <source>%1: not a number.</source>
        <translation>%1: не число.</translation>
    </message>
    <message>
        <source>%1 must be greater than 0.</source>
        <translation>%1 должно быть больше 0.</translation>
    </message>
    <message>
        <source>%1 gives a KU below 1: faster than light.</source>
        <translation>%1 даёт КУ меньше 1: быстрее света.</translation>
    </message>
    <message>
        <source>%1 gives a KU above 10.</source>
        <translation>%1 даёт КУ больше 10.</translation>
    </message>
    <message>
        <source>The shown length is 0: put the cursors on the two ends of the known length.</source>
        <translation>Показанная длина равна 0: поставьте курсоры на два конца известной длины.</translation>
    </message>
    <message>
        <source>The real length can be at most %1 (KU 1).</source>
        <translation>Реальная длина может быть не больше %1 (КУ 1).</translation>
    </message>
    <message>
        <source>The real length must be at least %1 (KU 10).</source>
        <translation>Реальная длина должна быть не меньше %1 (КУ 10).</translation>
    </message>
    <message>
        <source>Shown length: %1</source>
        <translation>Показанная длина: %1</translation>
    </message>
    <message>
        <source>After OK the shown length reads %1.</source>
        <translation>После OK показанная длина будет %1.</translation>
    </message>
    <message>
        <source>VF</source>
        <translation>VF</translation>
    </message>
    <message>
        <source>V/2</source>
        <translation>V/2</translation>
    </message>
    <message>
        <source>Real length</source>
        <translation>Реальная длина</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Velocity...</source>
        <translation>Скорость...</translation>
    </message>
    <message>
        <source>Velocity factor</source>
        <translation>Скорость распространения</translation>
    </message>
    <message>
        <source>VF (or %)</source>
        <translation>VF (или %)</translation>
    </message>
    <message>
        <source>V/2, m/µs</source>
        <translation>V/2, м/мкс</translation>
    </message>
    <message>
        <source>Cable type</source>
        <translation>Тип кабеля</translation>
    </message>
    <message>
        <source>(choose a cable type)</source>
        <translation>(выберите тип кабеля)</translation>
    </message>
    <message>
        <source>%1, VF %2</source>
        <translation>%1, VF %2</translation>
    </message>
    <message>
        <source>From a known length</source>
        <translation>По известной длине</translation>
    </message>
    <message>
        <source>Between cursors A and B</source>
        <translation>Между курсорами A и B</translation>
    </message>
    <message>
        <source>From 0 to cursor A</source>
        <translation>От 0 до курсора A</translation>
    </message>
    <message>
        <source>VF %1 (%2 %)
V/2 %3 m/µs</source>
        <translation>VF %1 (%2 %)
V/2 %3 м/мкс</translation>
    </message>
    <message>
        <source>%1: type a number from %2 to %3.</source>
        <translation>%1: введите число от %2 до %3.</translation>
    </message>
    <message>
        <source>%1: type a number from %2 to %3, or a percentage from %4 % to %5 %.</source>
        <translation>%1: введите число от %2 до %3 или процент от %4 % до %5 %.</translation>
    </message>
    <message>
        <source>%1: type a number from %2 to %3 m/µs.</source>
        <translation>%1: введите число от %2 до %3 м/мкс.</translation>
    </message>
</context>
<context>
    <name>CablePreset</name>
    <message>
        <source>RG-58, solid PE</source>
        <translation>RG-58, сплошной ПЭ</translation>
    </message>
    <message>
        <source>RG-58, foam PE</source>
        <translation>RG-58, вспененный ПЭ</translation>
    </message>
    <message>
        <source>RG-59, solid PE</source>
        <translation>RG-59, сплошной ПЭ</translation>
    </message>
    <message>
        <source>RG-59, foam PE</source>
        <translation>RG-59, вспененный ПЭ</translation>
    </message>
    <message>
        <source>RG-6, foam PE</source>
        <translation>RG-6, вспененный ПЭ</translation>
    </message>
    <message>
        <source>RG-213, solid PE</source>
        <translation>RG-213, сплошной ПЭ</translation>
    </message>
    <message>
        <source>RG-8, foam PE</source>
        <translation>RG-8, вспененный ПЭ</translation>
    </message>
    <message>
        <source>Coaxial, PTFE</source>
        <translation>Коаксиальный, фторопласт</translation>
    </message>
    <message>
        <source>Coaxial, semi-solid PE</source>
        <translation>Коаксиальный, полусплошной ПЭ</translation>
    </message>
    <message>
        <source>Telephone pair, PE insulated</source>
        <translation>Телефонная пара, изоляция ПЭ</translation>
    </message>
    <message>
        <source>Telephone pair, jelly filled</source>
        <translation>Телефонная пара, гидрофобное заполнение</translation>
    </message>
    <message>
        <source>Telephone pair, paper (pulp)</source>
        <translation>Телефонная пара, бумажная изоляция</translation>
    </message>
    <message>
        <source>Cat5e U/UTP</source>
        <translation>Cat5e U/UTP</translation>
    </message>
    <message>
        <source>Cat6 U/UTP</source>
        <translation>Cat6 U/UTP</translation>
    </message>
    <message>
        <source>Power cable, PE/XLPE insulated</source>
        <translation>Силовой кабель, изоляция ПЭ/СПЭ</translation>
    </message>
</context>
<context>
    <name>MarkOverlay</name>
    <message>
        <source>Show marks</source>
        <translation>Показывать метки</translation>
    </message>
</context>
<context>
    <name>RecordInfo</name>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>TDR</source>
        <translation>TDR</translation>
    </message>
    <message>
        <source>ARM</source>
        <translation>ARM</translation>
    </message>
    <message>
        <source>wave</source>
        <translation>волна</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>не пройден</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>пройден</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>пропущен</translation>
    </message>
    <message>
        <source>skipped (voltage)</source>
        <translation>пропущен (напряжение)</translation>
    </message>
    <message>
        <source>failed (break)</source>
        <translation>не пройден (обрыв)</translation>
    </message>
    <message>
        <source>(not a date)</source>
        <translation>(не дата)</translation>
    </message>
    <message>
        <source>(not a time)</source>
        <translation>(не время)</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Test date and time</source>
        <translation>Дата и время измерения</translation>
    </message>
    <message>
        <source>Saved cursors and fault</source>
        <translation>Сохранённые курсоры и повреждение</translation>
    </message>
    <message>
        <source>Measured values</source>
        <translation>Измеренные значения</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Метки</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>Instrument type</source>
        <translation>Тип прибора</translation>
    </message>
    <message>
        <source>Samples in the record</source>
        <translation>Отсчётов в записи</translation>
    </message>
    <message>
        <source>Bytes per sample</source>
        <translation>Байт на отсчёт</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <source>FPGA version</source>
        <translation>Версия ПЛИС</translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation>Версия программы прибора</translation>
    </message>
    <message>
        <source>Check byte</source>
        <translation>Контрольный байт</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>External voltage</source>
        <translation>Внешнее напряжение</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Sample selection</source>
        <translation>Выбор отсчётов</translation>
    </message>
    <message>
        <source>Sampling step (ns)</source>
        <translation>Шаг дискретизации (нс)</translation>
    </message>
    <message>
        <source>Delay (samples)</source>
        <translation>Задержка (отсчёты)</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Pulse width</source>
        <translation>Ширина импульса</translation>
    </message>
    <message>
        <source>Pulse amplitude</source>
        <translation>Амплитуда импульса</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>Усреднение</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Усиление</translation>
    </message>
    <message>
        <source>Impedance</source>
        <translation>Импеданс</translation>
    </message>
    <message>
        <source>KU</source>
        <translation>КУ</translation>
    </message>
    <message>
        <source>X shift (samples)</source>
        <translation>X сдвиг (отсчёты)</translation>
    </message>
    <message>
        <source>Y shift (level units)</source>
        <translation>Y сдвиг (единицы уровня)</translation>
    </message>
    <message>
        <source>Difference mode</source>
        <translation>Разностный режим</translation>
    </message>
    <message>
        <source>Low-frequency filter</source>
        <translation>Фильтр низких частот</translation>
    </message>
    <message>
        <source>Wave threshold</source>
        <translation>Порог волны</translation>
    </message>
    <message>
        <source>ARM sync timeout</source>
        <translation>Тайм-аут синхронизации ARM</translation>
    </message>
    <message>
        <source>ARM trigger</source>
        <translation>Запуск ARM</translation>
    </message>
    <message>
        <source>MIM number</source>
        <translation>Номер MIM</translation>
    </message>
    <message>
        <source>Attenuation compensation origin</source>
        <translation>Начало компенсации затухания</translation>
    </message>
    <message>
        <source>Gain compensation origin</source>
        <translation>Начало компенсации усиления</translation>
    </message>
    <message>
        <source>Gain calibration</source>
        <translation>Калибровка усиления</translation>
    </message>
    <message>
        <source>Interval left</source>
        <translation>Левая граница интервала</translation>
    </message>
    <message>
        <source>Interval right</source>
        <translation>Правая граница интервала</translation>
    </message>
    <message>
        <source>Curve Zo</source>
        <translation>Кривая Zo</translation>
    </message>
    <message>
        <source>Curve beta</source>
        <translation>Кривая beta</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Day of the week (BCD)</source>
        <translation>День недели (BCD)</translation>
    </message>
    <message>
        <source>12-hour flag (BCD)</source>
        <translation>Признак 12-часового формата (BCD)</translation>
    </message>
    <message>
        <source>Active cursor</source>
        <translation>Активный курсор</translation>
    </message>
    <message>
        <source>Cursor %1: state</source>
        <translation>Курсор %1: состояние</translation>
    </message>
    <message>
        <source>Cursor %1: pixel</source>
        <translation>Курсор %1: пиксель</translation>
    </message>
    <message>
        <source>Cursor %1: position (ns)</source>
        <translation>Курсор %1: положение (нс)</translation>
    </message>
    <message>
        <source>Cursor %1: distance</source>
        <translation>Курсор %1: расстояние</translation>
    </message>
    <message>
        <source>Fault distance (as stored)</source>
        <translation>Расстояние до повреждения (как записано)</translation>
    </message>
    <message>
        <source>Insulation resistance</source>
        <translation>Сопротивление изоляции</translation>
    </message>
    <message>
        <source>Loop resistance</source>
        <translation>Сопротивление шлейфа</translation>
    </message>
    <message>
        <source>Capacitance</source>
        <translation>Ёмкость</translation>
    </message>
    <message>
        <source>Breakdown voltage</source>
        <translation>Напряжение пробоя</translation>
    </message>
    <message>
        <source>Measured cable length</source>
        <translation>Измеренная длина кабеля</translation>
    </message>
    <message>
        <source>Real cable length</source>
        <translation>Действительная длина кабеля</translation>
    </message>
    <message>
        <source>Node A</source>
        <translation>Узел A</translation>
    </message>
    <message>
        <source>Node B</source>
        <translation>Узел B</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Кабель</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Пара</translation>
    </message>
    <message>
        <source>Mark %1: number</source>
        <translation>Метка %1: номер</translation>
    </message>
    <message>
        <source>Mark %1: distance (samples)</source>
        <translation>Метка %1: расстояние (отсчёты)</translation>
    </message>
    <message>
        <source>Mark %1: KU to the left</source>
        <translation>Метка %1: КУ слева</translation>
    </message>
    <message>
        <source>Mark %1: note</source>
        <translation>Метка %1: примечание</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Примечание</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Load two or more reflectograms to compare them.</source>
        <translation>Загрузите две или больше рефлектограмм, чтобы сравнить их.</translation>
    </message>
    <message>
        <source>Rows whose values differ are highlighted.</source>
        <translation>Строки с различающимися значениями выделены.</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>История...</translation>
    </message>
</context>
<context>
    <name>InfoLauncher</name>
    <message>
        <source>Information...</source>
        <translation>Информация...</translation>
    </message>
</context>
<context>
    <name>ExportActions</name>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Copy chart</source>
        <translation>Копировать график</translation>
    </message>
    <message>
        <source>Report...</source>
        <translation>Отчёт...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>unknown file type</source>
        <translation>неизвестный тип файла</translation>
    </message>
    <message>
        <source>The export could not be written to %1: %2.</source>
        <translation>Не удалось записать экспорт в %1: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <source>Exported %1</source>
        <translation>Экспорт %1</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>Таблица CSV (*.csv)</translation>
    </message>
    <message>
        <source>the picture could not be drawn</source>
        <translation>не удалось нарисовать изображение</translation>
    </message>
</context>
<context>
    <name>exportrows</name>
    <message>
        <source>a folder of that name is in the way</source>
        <translation>на этом месте находится папка с тем же именем</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation>записано только %1 из %2 байт; возможно, диск заполнен</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Версии</translation>
    </message>
    <message>
        <source>logic %1, processor %2</source>
        <translation>логика %1, процессор %2</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sampling step</source>
        <translation>Шаг выборки</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>%1 samples</source>
        <translation>%1 отсч.</translation>
    </message>
    <message>
        <source>Horizontal shift</source>
        <translation>Сдвиг по горизонтали</translation>
    </message>
    <message>
        <source>Vertical shift</source>
        <translation>Сдвиг по вертикали</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Site number</source>
        <translation>Номер объекта</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Узлы</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Кабель</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Пара</translation>
    </message>
    <message>
        <source>Measured values</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>Insulation resistance</source>
        <translation>Сопротивление изоляции</translation>
    </message>
    <message>
        <source>Loop resistance</source>
        <translation>Сопротивление шлейфа</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Ёмкость</translation>
    </message>
    <message>
        <source>Breakdown voltage</source>
        <translation>Напряжение пробоя</translation>
    </message>
    <message>
        <source>Measured cable length</source>
        <translation>Измеренная длина кабеля</translation>
    </message>
    <message>
        <source>Real cable length</source>
        <translation>Действительная длина кабеля</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Метки</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>Report of %1</source>
        <translation>Отчёт от %1</translation>
    </message>
    <message>
        <source>Cursors</source>
        <translation>Курсоры</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отчёт</translation>
    </message>
    <message>
        <source>The report could not be written to %1: %2.</source>
        <translation>Не удалось записать отчёт в %1: %2.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Viewer of TDR reflectograms (.tdr files).</source>
        <translation>Просмотр рефлектограмм (файлы .tdr).</translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and quit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Reflectograms to open in channels 1 to 6, in this order.</source>
        <translation>Рефлектограммы для каналов 1–6, по порядку.</translation>
    </message>
</context>
<context>
    <name>FileDrops</name>
    <message>
        <source>not a file on this computer</source>
        <translation>не файл на этом компьютере</translation>
    </message>
    <message>
        <source>not a reflectogram (.tdr) file</source>
        <translation>не файл рефлектограммы (.tdr)</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>one file at a time goes onto a channel button</source>
        <translation>на кнопку канала перетаскивают только один файл</translation>
    </message>
</context>
<context>
    <name>KeyboardShortcuts</name>
    <message>
        <source>Cursor one step left</source>
        <translation>Курсор на шаг влево</translation>
    </message>
    <message>
        <source>Cursor one step right</source>
        <translation>Курсор на шаг вправо</translation>
    </message>
    <message>
        <source>Cursor ten steps left</source>
        <translation>Курсор на десять шагов влево</translation>
    </message>
    <message>
        <source>Cursor ten steps right</source>
        <translation>Курсор на десять шагов вправо</translation>
    </message>
    <message>
        <source>Switch between cursors A and B</source>
        <translation>Переключить курсоры A и B</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить масштаб</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить масштаб</translation>
    </message>
    <message>
        <source>Cursor to the window&apos;s start</source>
        <translation>Курсор в начало окна</translation>
    </message>
    <message>
        <source>Cursor to the window&apos;s end</source>
        <translation>Курсор в конец окна</translation>
    </message>
    <message>
        <source>Open files...</source>
        <translation>Открыть файлы...</translation>
    </message>
</context>
<context>
    <name>RecentMenu</name>
    <message>
        <source>Recent sessions</source>
        <translation>Недавние сеансы</translation>
    </message>
    <message>
        <source>No recent sessions</source>
        <translation>Нет недавних сеансов</translation>
    </message>
</context>
<context>
    <name>filenames</name>
    <message>
        <source>cannot create the folder %1: %2</source>
        <translation>не удаётся создать папку %1: %2</translation>
    </message>
    <message>
        <source>cannot be listed</source>
        <translation>не удаётся прочитать содержимое папки</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>the name cannot be written</source>
        <translation>файл с таким именем не может быть записан</translation>
    </message>
</context>
<context>
    <name>SettingsData</name>
    <message>
        <source>what was written does not read back; the disk may be full</source>
        <translation>записанное не читается обратно; возможно, диск заполнен</translation>
    </message>
    <message>
        <source>a folder of that name is in the way</source>
        <translation>на этом месте находится папка с тем же именем</translation>
    </message>
    <message>
        <source>the file written could not be renamed to %1</source>
        <translation>записанный файл не удалось переименовать в %1</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation>записано только %1 из %2 байт; возможно, диск заполнен</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>Не удалось сохранить настройки в %1: %2.</translation>
    </message>
</context>
<context>
    <name>EventsWindow</name>
    <message>
        <source>high</source>
        <translation>высокое</translation>
    </message>
    <message>
        <source>low</source>
        <translation>низкое</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Distance, ft</source>
        <translation>Расстояние, фт</translation>
    </message>
    <message>
        <source>Distance, m</source>
        <translation>Расстояние, м</translation>
    </message>
    <message>
        <source>Reflection</source>
        <translation>Отражение</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Threshold above the noise:</source>
        <translation>Порог над шумом:</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> дБ</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Экспорт в CSV...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Two or more reflections too close to tell apart</source>
        <translation>Два или более отражения, слишком близких, чтобы их различить</translation>
    </message>
    <message>
        <source>Events...</source>
        <translation>События...</translation>
    </message>
    <message>
        <source>Show events</source>
        <translation>Показывать события</translation>
    </message>
    <message>
        <source>that file is a loaded record</source>
        <translation>этот файл — загруженная рефлектограмма</translation>
    </message>
    <message>
        <source>Export events</source>
        <translation>Экспорт событий</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>Таблица CSV (*.csv)</translation>
    </message>
    <message>
        <source>The events could not be written to %1: %2.</source>
        <translation>Не удалось записать события в %1: %2.</translation>
    </message>
</context>
<context>
    <name>EventReport</name>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>No events found above %1 dB over the noise.</source>
        <translation>Событий выше %1 дБ над шумом не найдено.</translation>
    </message>
    <message>
        <source>Against the master</source>
        <translation>Относительно мастера</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>Измерено</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Compare checked</source>
        <translation>Сравнить отмеченные</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>%1 holds no record.</source>
        <translation>%1: записи нет.</translation>
    </message>
    <message>
        <source>The site block of this record is empty: it forms no pair, so the archive keeps no history for it.</source>
        <translation>Блок объекта в этой записи пуст: она не относится ни к одной паре, и архив не хранит для неё истории.</translation>
    </message>
    <message>
        <source>Pair %1 (site/cable/pair) in the archive %2</source>
        <translation>Пара %1 (объект/кабель/пара) в архиве %2</translation>
    </message>
    <message>
        <source>The archive database %1 does not exist yet. Build it from the folders of your records with
    varnel-batch index --db &quot;%1&quot; FOLDER...
or name another database in Settings.</source>
        <translation>Базы данных архива %1 ещё нет. Постройте её из папок с записями командой
    varnel-batch index --db &quot;%1&quot; ПАПКА...
или укажите другую базу в настройках.</translation>
    </message>
    <message>
        <source>The archive database could not be read: %1</source>
        <translation>Не удалось прочитать базу данных архива: %1</translation>
    </message>
    <message>
        <source>The archive holds no measurement of this pair. Index the folder of this record with varnel-batch index.</source>
        <translation>В архиве нет измерений этой пары. Проиндексируйте папку этой записи командой varnel-batch index.</translation>
    </message>
    <message>
        <source>The archive holds no other measurement of this pair.</source>
        <translation>Других измерений этой пары в архиве нет.</translation>
    </message>
    <message>
        <source>Check two to %1 measurements to compare them: the oldest is the reference, the others are drawn as their difference from it.</source>
        <translation>Отметьте от двух до %1 измерений, чтобы сравнить их: самое раннее — эталон, остальные рисуются как разность с ним.</translation>
    </message>
    <message>
        <source>Without a valid measurement time, and so not listed: %1 of this pair&apos;s records.</source>
        <translation>Без верного времени измерения и потому не показаны: записей этой пары — %1.</translation>
    </message>
</context>
<context>
    <name>HistoryLauncher</name>
    <message>
        <source>History...</source>
        <translation>История...</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Archive password</source>
        <translation>Пароль архива</translation>
    </message>
    <message>
        <source>The archive database %1 asks for a password.</source>
        <translation>База данных архива %1 запрашивает пароль.</translation>
    </message>
    <message>
        <source>The password was refused.</source>
        <translation>Пароль не принят.</translation>
    </message>
    <message>
        <source>It is kept until the program ends and is not saved.</source>
        <translation>Он хранится до закрытия программы и нигде не сохраняется.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>pngfile</name>
    <message>
        <source>the picture is empty</source>
        <translation>изображение пустое</translation>
    </message>
    <message>
        <source>the picture could not be encoded: %1</source>
        <translation>не удалось закодировать изображение: %1</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>недостаточно памяти</translation>
    </message>
</context>
</TS>
