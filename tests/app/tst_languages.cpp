// Guards the language list file and the translation switch: every text in Russian and back.
#include "cont_dial.h"
#include "dictionary.h"
#include "resources_init.h"
#include "settingsdata.h"
#include "settingsmenu.h"
#include "windowfixture.h"

#include "slotrules.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each UTF-16 code unit is written high byte first, behind the byte-order mark FE FF. The letter
// "Р" (U+0420) becomes 04 20. Surrogate pairs need no special care, because their two units pass
// through the loop one after the other.
QByteArray utf16be(const QString &text)
{
    QByteArray bytes("\xfe\xff");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return bytes;
}

// The same code units with the low byte first and the mark FF FE, so "Р" becomes 20 04. Apart from
// the mark, only the order of the two appends differs from the big-endian form.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xff\xfe");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// One row ties a Dictionary member to its text in both languages. The pointer to member lets a
// single test body read whichever field the row names, as in dict.*field. The texts are UTF-8
// bytes, so they must be turned into QString with fromUtf8; fromLatin1 would garble the Cyrillic
// and the "Δ".
struct Text
{
    QString Dictionary::*field;
    const char *english;
    const char *russian;
};

// The shared vocabulary and its Russian, as the catalogue must hold it.
const Text dictionaryTexts[] = {
    {&Dictionary::GAIN_STR, "Gain", "Усиление"},
    {&Dictionary::KU_STR, "KU", "КУ"},
    {&Dictionary::AVERAGE_STR, "Average", "Усреднение"},
    {&Dictionary::V_OFFSET_STR, "Y Shift", "Y Сдвиг"},
    {&Dictionary::PULSE_W_STR, "Pulse Width", "Ширина импульса"},
    {&Dictionary::PULSE_A_STR, "Pulse Amp", "Амплитуда"},
    {&Dictionary::IMPEDANCE_STR, "Impedance", "Импеданс"},
    {&Dictionary::H_OFFSET_STR, "X Shift", "X Сдвиг"},
    {&Dictionary::SCALE_STR, "Scale", "Масштаб"},
    {&Dictionary::CURSOR_A_STR, "Cursor A", "Курсор A"},
    {&Dictionary::CURSOR_B_STR, "Cursor B", "Курсор B"},
    {&Dictionary::DELTA_STR, "Δ", "Δ"},
    {&Dictionary::CUR_STEP_STR, "cursor step", "шаг курсора"},
    {&Dictionary::RANGE_STR, "Range", "Диапазон"},
    {&Dictionary::CURSORS_MOVE_STR, "Wheel moves cursors", "Колесо двигает курсоры"},
    {&Dictionary::SCALE_CHG_STR, "Wheel chahges scale", "Колесо меняет масштаб"},
    {&Dictionary::RFG_STR, "RFG", "РФГ"},
    {&Dictionary::EMPTY_STR, "(not loaded)", "(не загружено)"},
    {&Dictionary::FILES_STR, "Files", "Файлы"},
    {&Dictionary::SETTINGS_STR, "Settings", "Настройки"},
    {&Dictionary::DIFF_MODE_STR, "Difference", "Вычитание"},
    {&Dictionary::DIST_SUFFIX_STR, "m", "м"},
    {&Dictionary::TIME_SUFFIX_STR, "ns", "нс"},
    {&Dictionary::VOLTAGE_SUFFIX_STR, "V", "В"},
    {&Dictionary::LOAD_STR, "Load", "Загрузить"},
    {&Dictionary::RESET_STR, "Reset", "Сбросить"},
    {&Dictionary::CLEAR_STR, "Clear", "Отчистить"},
    {&Dictionary::VISIBLE_STR, "set Visible", "Отобразить"},
    {&Dictionary::MASTER_STR, "Set as Master", "Сделать мастером"},
    {&Dictionary::OK_STR, "OK", "ОК"},
    {&Dictionary::CANCEL_STR, "Cancel", "Отмена"},
    {&Dictionary::APPLY_STR, "Apply", "Применить"},
    {&Dictionary::SAVE_STR, "Save", "Сохранить"},
    {&Dictionary::FOLDERS_STR, "Folders", "Папки"},
    {&Dictionary::LANGUAGE_STR, "Language", "Язык"},
};

// The code has to be stored before setTranslation, which takes no argument and works from
// current_language. Strings already held by a Dictionary are not refreshed here, so the dictionary
// tests call setStrings after each switch.
void switchTo(SettingsData &data, const char *code)
{
    data.current_language = QString::fromLatin1(code);
    data.setTranslation();
}

} // namespace

// Translators are installed on the application, which all the tests share, so a language left
// behind by one test would show in the next. Tests that switch through the member data therefore
// leave its deletion to cleanup, which also runs when a check fails and returns early. The list
// tests use a local store instead.
class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, while cleanup runs after each test function
    // and after each of its data rows.
    void initTestCase();
    void cleanup();

    void builtInList();
    void listFile_data();
    void listFile();
    void missingListFileLeavesList();
    void russianDictionary_data();
    void russianDictionary();
    void englishAgainAfterRussian_data();
    void englishAgainAfterRussian();
    void unknownLanguageShowsEnglish();
    void windowAndDialogTexts_data();
    void windowAndDialogTexts();
    void catalogues();
    void windowInOneLanguage_data();
    void windowInOneLanguage();

private:
    // Null between tests. A test that needs a translation creates the store, and cleanup deletes
    // it.
    SettingsData *data = nullptr;
};

void TestLanguages::initTestCase()
{
    // Has to come before the tests, since builtInList opens its list through a ":/" resource path.
    initVarnelResources();
}

void TestLanguages::cleanup()
{
    // Destroying the store removes its translators from the application.
    delete data;
    // Without this reset, a following test that creates no store, such as listFile, would make
    // cleanup delete the same object again.
    data = nullptr;
}

void TestLanguages::builtInList()
{
    QFile file(QStringLiteral(":/l10n/translation.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The comparison is byte for byte, so it also pins the encoding, the byte-order mark and the
    // CR LF line ends, which a comparison of decoded text would let slip.
    QCOMPARE(bytes, utf16be(QStringLiteral("en_US English\r\nru_RU Русский\r\n")));

    SettingsData list;
    list.parse_translations();
    QCOMPARE(list.languageList[0].id, 0);
    QCOMPARE(list.languageList[0].CODE, QStringLiteral("en_US"));
    QCOMPARE(list.languageList[0].label, QStringLiteral("English"));
    QCOMPARE(list.languageList[1].id, 1);
    QCOMPARE(list.languageList[1].CODE, QStringLiteral("ru_RU"));
    QCOMPARE(list.languageList[1].label, QStringLiteral("Русский"));
    // An id of -1 marks an unused entry. With two languages in the file, entry 2 is the first one
    // that must carry it.
    QCOMPARE(list.languageList[2].id, -1);
}

void TestLanguages::listFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("labels");

    // An empty line ends the list, so de_DE behind it must not appear even though its line is well
    // formed.
    QTest::newRow("third line empty")
        << utf16be("en_US English\r\nru_RU Русский\r\n\r\nde_DE Deutsch\r\n")
        << QStringList {"en_US", "ru_RU"} << QStringList {"English", "Русский"};
    QString many;
    QStringList codes, labels;
    for (int i = 0; i < 25; ++i) {
        // Both %1 markers take the same number, padded to two digits: i = 7 gives "c07 L07". All
        // 25 lines go into the file, but only those below LanguageCount are expected back, so the
        // reader must stop at the end of its array.
        many += QStringLiteral("c%1 L%1\r\n").arg(i, 2, 10, QLatin1Char('0'));
        if (i < SettingsData::LanguageCount) {
            codes << QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
            labels << QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
        }
    }
    QTest::newRow("25 lines offer 20") << utf16be(many) << codes << labels;
    // Fields are split at spaces and the second one is the label, so "(UK)" is dropped.
    QTest::newRow("label with a space keeps its first word")
        << utf16be("en_GB English (UK)\r\n") << QStringList {"en_GB"} << QStringList {"English"};
    // The second space directly follows the first, so the field between them is empty. The entry
    // still counts, because its code is present.
    QTest::newRow("two spaces give an empty label")
        << utf16be("en_US  English\r\n") << QStringList {"en_US"} << QStringList {""};
    // A line without a space names nothing a user could pick, so it is skipped.
    QTest::newRow("line without a space is skipped")
        << utf16be("en_US English\r\nxx_XX\r\nru_RU Русский\r\n") << QStringList {"en_US", "ru_RU"}
        << QStringList {"English", "Русский"};
    // The last line must be taken even when the file stops without CR LF.
    QTest::newRow("no line end at the end")
        << utf16be("en_US English") << QStringList {"en_US"} << QStringList {"English"};
    QTest::newRow("UTF-16 little-endian")
        << utf16le("ru_RU Русский\r\n") << QStringList {"ru_RU"} << QStringList {"Русский"};
    // This row also ends its line with a bare LF, so a CR must not be required.
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xef\xbb\xbf") + QStringLiteral("ru_RU Русский\n").toUtf8()
        << QStringList {"ru_RU"} << QStringList {"Русский"};
    // The list ends before its first entry, so nothing is offered. The file itself was readable,
    // and listFile still expects true from the parser.
    QTest::newRow("first line empty")
        << utf16be("\r\nen_US English\r\n") << QStringList() << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    // The length 10 is passed because the data holds zero bytes, at which the constructor would
    // otherwise stop. After the mark come the units D800, 0020, 000A and 0000: a lone surrogate as
    // the code, a space, a line end, and a second line without a space that gives no entry.
    QTest::newRow("binary") << QByteArray("\xfe\xff\xd8\x00\x00\x20\x00\n\x00\x00", 10)
                            << QStringList {QString(QChar(0xd800))} << QStringList {""};
}

void TestLanguages::listFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, labels);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("translation.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes, so the parser finds the whole content when it opens the
    // path.
    file.close();

    SettingsData list;
    // Entries left over from an earlier list must not survive a shorter one.
    list.parse_translations();
    // The first parse has filled entries 0 and 1, so this one must clear what it does not
    // overwrite. In the little-endian row, which has one language, entry 1 has to go from ru_RU
    // back to unused.
    QVERIFY(list.parse_translations(path));
    QStringList readCodes, readLabels;
    // The loop covers the whole array and not just the expected entries, so a leftover anywhere
    // behind them is found.
    for (int i = 0; i < SettingsData::LanguageCount; ++i) {
        const language &entry = list.languageList[i];
        if (i < codes.size()) {
            QCOMPARE(entry.id, i);
            readCodes << entry.CODE;
            readLabels << entry.label;
        } else {
            QCOMPARE(entry.id, -1);
            QVERIFY(entry.CODE.isEmpty());
        }
    }
    QCOMPARE(readCodes, codes);
    QCOMPARE(readLabels, labels);
}

void TestLanguages::missingListFileLeavesList()
{
    QTemporaryDir dir;
    SettingsData list;
    list.parse_translations();
    QVERIFY(!list.parse_translations(dir.filePath(QStringLiteral("none.ini"))));
    // A folder exists but cannot be read as a list, so it must fail like a missing file. In both
    // cases the earlier list stays, whereas an empty but readable file clears it.
    QVERIFY(!list.parse_translations(dir.path()));
    QCOMPARE(list.languageList[1].CODE, QStringLiteral("ru_RU"));
    QCOMPARE(list.languageList[2].id, -1);
}

void TestLanguages::russianDictionary_data()
{
    QTest::addColumn<int>("text");
    // A row carries only its index in dictionaryTexts. From that the test gets both the member to
    // read and the text to expect, and the English text serves as the row's name.
    for (int i = 0; i < int(std::size(dictionaryTexts)); ++i)
        QTest::newRow(dictionaryTexts[i].english) << i;
}

void TestLanguages::russianDictionary()
{
    QFETCH(int, text);
    data = new SettingsData;
    Dictionary dict;
    // The dictionary is built before the switch, so the Russian text has to come from the
    // setStrings call that follows.
    switchTo(*data, "ru_RU");
    dict.setStrings();
    QCOMPARE(dict.*dictionaryTexts[text].field, QString::fromUtf8(dictionaryTexts[text].russian));
}

void TestLanguages::englishAgainAfterRussian_data()
{
    // The same rows serve both directions, so a text added to the table is checked in Russian and
    // back in English.
    russianDictionary_data();
}

void TestLanguages::englishAgainAfterRussian()
{
    QFETCH(int, text);
    data = new SettingsData;
    Dictionary dict;
    switchTo(*data, "ru_RU");
    dict.setStrings();
    // Going back must remove the Russian translators and not merely add an English one, or the old
    // texts would still be found.
    switchTo(*data, "en_US");
    dict.setStrings();
    QCOMPARE(dict.*dictionaryTexts[text].field, QString::fromUtf8(dictionaryTexts[text].english));
}

void TestLanguages::unknownLanguageShowsEnglish()
{
    data = new SettingsData;
    Dictionary dict;
    switchTo(*data, "ru_RU");
    // The spy is created after the switch to Russian, so the count of 1 belongs to the switch to
    // de_DE alone.
    QSignalSpy spy(data, &SettingsData::translation_changed);
    switchTo(*data, "de_DE");
    QCOMPARE(spy.count(), 1);
    dict.setStrings();
    for (const Text &text : dictionaryTexts)
        QCOMPARE(dict.*text.field, QString::fromUtf8(text.english));
    // Both translators must have dropped their Russian content when no catalogue for de_DE was
    // found; otherwise the texts above would have stayed Russian.
    QVERIFY(data->m_translator.isEmpty());
    QVERIFY(data->qt_translator.isEmpty());
}

void TestLanguages::windowAndDialogTexts_data()
{
    // The context is the name under which the catalogue groups its texts. The same source text in
    // another context is a separate entry, so context and source must both match.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("russian");
    // Each pair holds the source text and its Russian. Placeholders such as %1 belong to the text
    // and must reach the translation unchanged, since the values are filled in afterwards.
    const char *const window[][2] = {
        {"RFG", "РФГ"},
        {"Smooth", "Сглаживание"},
        {"Reset All", "Сбросить всё"},
        {"Date", "Дата"},
        {"Time", "Время"},
        {"rfg (*.tdr)", "рфг файлы (*.tdr)"},
        {"Select RFG files to open", "Выбор файлов рефлектограммы для загрузки"},
        {"Select RFG file to open", "Выбор файла рефлектограммы для загрузки"},
        {"cannot be opened: %1", "не удаётся открыть: %1"},
        {"is a folder", "это папка"},
        {"shorter than a reflectogram: %1 of %2 bytes", "короче рефлектограммы: %1 из %2 байт"},
        {"These files were not loaded:", "Эти файлы не загружены:"},
        {"Only six files can be shown; these were left out:",
            "Показать можно только шесть файлов; эти не вошли:"},
        {"The settings could not be saved to %1.", "Не удалось сохранить настройки в %1."},
        {"Files not loaded", "Файлы не загружены"},
    };
    const char *const dialog[][2] = {
        {"Dials speed", "Скорость энкодеров"},
        {"Defines step number per dial turn", "Определяет количество шагов за оборот энкодера"},
        {"Parameter dial speed", "Скорость энкодера параметров"},
        {"Cursor dial speed", "Скорость энкодера курсоров"},
        {"Colors", "Цвета"},
        {"Window size", "Размер окна"},
        {"Dials", "Энкодеры"},
        {"Load default", "По умолчанию"},
        {"Restore start-up settings", "Вернуть настройки запуска"},
        {"Loads the checked sections as they were when the program started.",
            "Загружает отмеченные разделы такими, какими они были при запуске программы."},
        {"Select settings file to load", "Выбор файла настроек для загрузки"},
        {"Save as", "Сохранить как"},
        {"settings (*.ini)", "файлы настроек (*.ini)"},
        {"Reflectograms are loaded with the Files... button and the channel buttons of the "
         "legend.",
            "Рефлектограммы загружаются кнопкой «Файлы...» и кнопками каналов в легенде."},
    };
    for (const auto &text : window)
        QTest::newRow(text[0]) << "MainWindow" << QString::fromUtf8(text[0])
                               << QString::fromUtf8(text[1]);
    for (const auto &text : dialog)
        QTest::newRow(text[0]) << "SettingsMenu" << QString::fromUtf8(text[0])
                               << QString::fromUtf8(text[1]);
}

void TestLanguages::windowAndDialogTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, russian);
    // translate takes plain char pointers, so the UTF-8 bytes are kept in named arrays that
    // outlive both calls.
    const QByteArray c = context.toUtf8(), s = source.toUtf8();
    data = new SettingsData;
    switchTo(*data, "ru_RU");
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData()), russian);
    switchTo(*data, "en_US");
    // Where no translation is found, translate returns the source text itself, and that is the
    // English wording.
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData()), source);
}

void TestLanguages::catalogues()
{
    data = new SettingsData;
    switchTo(*data, "ru_RU");
    QCOMPARE(data->m_translator.language(), QStringLiteral("ru_RU"));
    // qt_ru only refers to the per-module catalogues; the standard dialogs' texts come from
    // qtbase_ru beside it.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));

    switchTo(*data, "en_US");
    // The English catalogue is there and translates nothing; there is no toolkit one for "en".
    QCOMPARE(data->m_translator.language(), QStringLiteral("en_US"));
    // Being empty does not mean that loading failed: the language check above shows that the en_US
    // catalogue was read, and it simply holds no translations.
    QVERIFY(data->m_translator.isEmpty());
    QVERIFY(data->qt_translator.isEmpty());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_MAIN(TestLanguages)
void TestLanguages::windowInOneLanguage_data()
{
    QTest::addColumn<bool>("atStart"); // Russian from the settings, or switched to later
    QTest::addColumn<int>("files"); // loaded into slots 0 ..
    QTest::newRow("switched, nothing loaded") << false << 0;
    QTest::newRow("switched, one file") << false << 1;
    QTest::newRow("at start, nothing loaded") << true << 0;
    QTest::newRow("at start, three files") << true << 3;
}

// After a language change or a start, every text of the window is in that language: the slot
// names, loaded or not, the dial captions, the chart title and the settings dialog, which is
// built only when first opened.
void TestLanguages::windowInOneLanguage()
{
    QFETCH(bool, atStart);
    QFETCH(int, files);
    WindowFixture f;
    QStringList paths;
    for (int i = 0; i < files; ++i)
        paths << f.writeFile(QStringLiteral("t%1.tdr").arg(i));
    QByteArray ini = files ? settingsWithFiles(paths) : QByteArray("[PrevFiles]\nStateIndex=0\n");
    // The key is put in front because an INI key before the first section header belongs to no
    // section. Behind "[PrevFiles]" it would be read as part of that section.
    if (atStart)
        ini = "language=ru_RU\n" + ini;
    MainWindow *w = f.start(ini);
    // The window is already built here and must refresh its own texts when the language changes;
    // unlike the dictionary tests, this one makes no setStrings call.
    if (!atStart) {
        w->settingsData->current_language = QStringLiteral("ru_RU");
        w->settingsData->setTranslation();
    }
    QCOMPARE(w->d->RFG_STR, QStringLiteral("РФГ"));
    // Names count from 1, so slot 0 is "РФГ 1". Slots without a file are checked too, since their
    // names have to follow the language as well.
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const QString name = QStringLiteral("РФГ %1").arg(i + 1);
        QCOMPARE(w->selected_rfg[i]->name, name);
        if (i < files) {
            QCOMPARE(w->selected_rfg[i]->text().section('\n', 0, 0), name);
            // The record's date, with the month in Russian too.
            const QString date = w->selected_rfg[i]->text().section('\n', 1, 1);
            QVERIFY2(!date.contains(QRegularExpression("[A-Za-z]")), qPrintable(date));
        }
    }
    QCOMPARE(w->cursor_dial->titleText.section('\n', 0, 0), w->d->CURSOR_A_STR);
    QCOMPARE(w->param_dial->titleText.section('\n', 0, 0), w->d->H_OFFSET_STR);
    // The two comparisons above would also hold if dial and dictionary were both still English.
    // These checks rule that out.
    QVERIFY(w->d->CURSOR_A_STR != QStringLiteral("Cursor A"));
    QVERIFY(w->d->H_OFFSET_STR != QStringLiteral("X Shift"));
    // With a file loaded the title is no longer the bare slot name, so it is compared only for the
    // empty window.
    if (files == 0)
        QCOMPARE(w->chart_title.text(), QStringLiteral("РФГ 1"));
    // Proves that the dialog does not exist yet, so the next line builds it after the switch to
    // Russian.
    QVERIFY(!w->findChild<SettingsMenu *>());
    QCOMPARE(w->settingsDialog()->CSS_settings_check->text(), QStringLiteral("Цвета"));
}

#include "tst_languages.moc"
