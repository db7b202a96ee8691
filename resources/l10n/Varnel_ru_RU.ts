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
</TS>
