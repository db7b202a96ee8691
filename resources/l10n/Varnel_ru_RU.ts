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
        <source>Reload starting</source>
        <translation>Загрузить стартовые</translation>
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
</TS>
