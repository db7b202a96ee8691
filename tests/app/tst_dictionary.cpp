// Guards the shared interface texts: empty until filled, English sources as lookup keys, and
// translations taken from the context "Dictionary" only.
#include "dictionary.h"
#include "resources_init.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>
#include <QtTest>

using Field = QString Dictionary::*;
// Compares the strings a Dictionary holds after setStrings() with the English sources, with a
// small catalogue made here and with the built-in Russian one. Fields are handled as pointers to
// members, so a data row can name one and a loop can visit them all; the metatype declaration lets
// such a pointer be stored in a test column. Installed translators are global to the application,
// so each test that installs one removes it again. setStrings() copies the texts, so it has to be
// called anew after a translator is installed or removed.
Q_DECLARE_METATYPE(Field)

namespace {

// A catalogue built in the test: it answers only the texts it was given, under one context,
// the way a compiled translation file does.
class TableTranslator : public QTranslator
{
public:
    TableTranslator(const char *context, QHash<QString, QString> table)
        : context(context)
        , table(std::move(table))
    { }
    // A null string means "not found" to QCoreApplication::translate, which then asks the next
    // translator and finally returns the source text. Both a foreign context and a text missing
    // from the table end that way.
    QString translate(const char *ctx, const char *sourceText, const char *, int) const override
    {
        if (context != ctx)
            return QString();
        return table.value(QString::fromUtf8(sourceText));
    }
    // The base class reports empty when no file was loaded, and installTranslator returns false
    // for an empty translator.
    bool isEmpty() const override { return false; }

private:
    QByteArray context;
    QHash<QString, QString> table;
};

// Kept by hand: a field added to Dictionary but not here is skipped by the tests that loop over
// this list.
const QVector<Field> allFields = {
    &Dictionary::GAIN_STR,
    &Dictionary::KU_STR,
    &Dictionary::AVERAGE_STR,
    &Dictionary::V_OFFSET_STR,
    &Dictionary::PULSE_W_STR,
    &Dictionary::PULSE_A_STR,
    &Dictionary::IMPEDANCE_STR,
    &Dictionary::H_OFFSET_STR,
    &Dictionary::SCALE_STR,
    &Dictionary::CURSOR_A_STR,
    &Dictionary::CURSOR_B_STR,
    &Dictionary::DELTA_STR,
    &Dictionary::CUR_STEP_STR,
    &Dictionary::RANGE_STR,
    &Dictionary::CURSORS_MOVE_STR,
    &Dictionary::SCALE_CHG_STR,
    &Dictionary::RFG_STR,
    &Dictionary::EMPTY_STR,
    &Dictionary::FILES_STR,
    &Dictionary::SETTINGS_STR,
    &Dictionary::DIFF_MODE_STR,
    &Dictionary::DIST_SUFFIX_STR,
    &Dictionary::TIME_SUFFIX_STR,
    &Dictionary::VOLTAGE_SUFFIX_STR,
    &Dictionary::LOAD_STR,
    &Dictionary::RESET_STR,
    &Dictionary::CLEAR_STR,
    &Dictionary::VISIBLE_STR,
    &Dictionary::MASTER_STR,
    &Dictionary::OK_STR,
    &Dictionary::CANCEL_STR,
    &Dictionary::APPLY_STR,
    &Dictionary::SAVE_STR,
    &Dictionary::FOLDERS_STR,
    &Dictionary::LANGUAGE_STR,
};

} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT

private slots:
    void emptyAfterConstruction();
    void englishSources_data();
    void englishSources();
    void everyFieldFilled();
    void translatedInItsContext();
    void builtInRussian_data();
    void builtInRussian();
};

void TestDictionary::emptyAfterConstruction()
{
    QObject owner;
    Dictionary d(&owner);
    QCOMPARE(d.parent(), &owner);
    for (Field f : allFields)
        QVERIFY((d.*f).isEmpty());
}

void TestDictionary::englishSources_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("gain") << &Dictionary::GAIN_STR << "Gain";
    // The spelling is part of the lookup key. Correcting it in the source alone would lose the
    // translation, and the English text would appear in the Russian interface.
    QTest::newRow("misspelt scale change") << &Dictionary::SCALE_CHG_STR << "Wheel chahges scale";
    QTest::newRow("lower-case cursor step") << &Dictionary::CUR_STEP_STR << "cursor step";
    QTest::newRow("lower-case set Visible") << &Dictionary::VISIBLE_STR << "set Visible";
    // Built from its code point, so the row doesn't depend on how this source file is encoded.
    QTest::newRow("delta is U+0394") << &Dictionary::DELTA_STR << QString(QChar(0x0394));
    QTest::newRow("empty slot") << &Dictionary::EMPTY_STR << "(not loaded)";
    QTest::newRow("master") << &Dictionary::MASTER_STR << "Set as Master";
    QTest::newRow("time unit") << &Dictionary::TIME_SUFFIX_STR << "ns";
    QTest::newRow("last field") << &Dictionary::LANGUAGE_STR << "Language";
}

void TestDictionary::englishSources()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    Dictionary d;
    d.setStrings();
    QCOMPARE(d.*field, text);
}

void TestDictionary::everyFieldFilled()
{
    Dictionary d;
    d.setStrings();
    for (Field f : allFields)
        QVERIFY(!(d.*f).isEmpty());
}

void TestDictionary::translatedInItsContext()
{
    const QString clearRu = QStringLiteral("Отчистить");
    // These are Cyrillic letters that look like the Latin "OK". The comparison still tells a
    // translated text from an untranslated one.
    const QString okRu = QStringLiteral("ОК");
    TableTranslator dictionaryCatalogue("Dictionary", {{"Clear", clearRu}, {"OK", okRu}});
    // The window's own "RFG" lives in another context and must not leak into the dictionary.
    TableTranslator windowCatalogue("MainWindow", {{"RFG", QStringLiteral("РФГ")}});
    QVERIFY(QCoreApplication::installTranslator(&dictionaryCatalogue));
    QVERIFY(QCoreApplication::installTranslator(&windowCatalogue));

    Dictionary d;
    d.setStrings();
    QCOMPARE(d.CLEAR_STR, clearRu);
    QCOMPARE(d.OK_STR, okRu);
    // The "MainWindow" catalogue was installed last and is asked first, but its context doesn't
    // match, so the source text comes back. "Gain" below is in neither table and ends the same
    // way.
    QCOMPARE(d.RFG_STR, QStringLiteral("RFG"));
    QCOMPARE(d.GAIN_STR, QStringLiteral("Gain"));

    // Back to English: no field keeps the translated text.
    QCoreApplication::removeTranslator(&windowCatalogue);
    QCoreApplication::removeTranslator(&dictionaryCatalogue);
    // Without this second call d would still hold the Russian copies.
    d.setStrings();
    QCOMPARE(d.CLEAR_STR, QStringLiteral("Clear"));
    QCOMPARE(d.OK_STR, QStringLiteral("OK"));
}

void TestDictionary::builtInRussian_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("russian");
    QTest::newRow("clear, misspelt on purpose") << &Dictionary::CLEAR_STR << "Отчистить";
    QTest::newRow("OK in Cyrillic letters") << &Dictionary::OK_STR << "ОК";
    QTest::newRow("delta stays delta") << &Dictionary::DELTA_STR << QString(QChar(0x0394));
    QTest::newRow("scale change") << &Dictionary::SCALE_CHG_STR << "Колесо меняет масштаб";
    QTest::newRow("unit") << &Dictionary::DIST_SUFFIX_STR << "м";
    QTest::newRow("RFG") << &Dictionary::RFG_STR << "РФГ";
}

void TestDictionary::builtInRussian()
{
    QFETCH(Field, field);
    QFETCH(QString, russian);
    // The catalogue is loaded from the resource path :/l10n, so the resources are set up before
    // load().
    initVarnelResources();
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral("Varnel_ru_RU"), QStringLiteral(":/l10n")));
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    Dictionary d;
    d.setStrings();
    // d keeps the texts it has already copied, so the catalogue can go before the comparison. The
    // English dictionary below needs it gone.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(d.*field, russian);

    Dictionary english;
    english.setStrings();
    d.setStrings();
    // Filling the same object again must leave no Russian text behind, so it has to equal one that
    // never saw the catalogue.
    QCOMPARE(d.*field, english.*field);
}

// Translation needs no more than a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
