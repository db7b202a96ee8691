// Guards the distance unit: every distance text of the window in metres and in feet, in both
// languages, the choice in the settings dialog and its key in the settings file.
#include "windowfixture.h"

#include "cont_dial.h"
#include "dialoghelpers.h"
#include "dictionary.h"
#include "settingsmenu.h"

#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QInputDialog>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// Writes a settings file with a language and a distance unit, starts the real window on it and
// compares what its labels, dials and dialogs show. An empty unit leaves the key out, as in a file
// that never had one. Most tests go through measuringWindow(), whose fixed cursor and shift
// positions give the expected numbers. One base step is 0.125 m there, and feet are metres divided
// by 0.3048. Modal dialogs block their caller, so an Answerer is set up before the dialog is
// opened.
QByteArray settingsFor(const QString &path, const QString &language, const QString &unit)
{
    QByteArray ini = settingsWithFiles({path});
    ini += "[General]\nlanguage=" + language.toLatin1() + "\n";
    if (!unit.isEmpty())
        ini += "distanceUnit=" + unit.toLatin1() + "\n";
    return ini;
}

// The window with one trace, cursor A at sample 100 (12.5 m) and B at 40 (5 m), A active,
// and the selected trace shifted right by 16 base steps (2 m).
MainWindow *measuringWindow(WindowFixture &f, const QString &language, const QString &unit)
{
    MainWindow *w = f.start(settingsFor(f.writeFile("a.tdr"), language, unit));
    // cursorSetup_slot moves the cursor whose button is checked, so each button is checked before
    // its value is set. A comes last and stays the active one.
    w->curB_button->setChecked(true);
    w->cursorSetup_slot(40);
    w->curA_button->setChecked(true);
    w->cursorSetup_slot(100);
    // 16 steps of 0.125 m make the 2 m expected of "X Shift".
    w->H_Offset_change(16);
    return w;
}

QString line(const QString &text, int n)
{
    // Lines count from 0, so 1 is the value under a button's caption. A line that doesn't exist
    // gives an empty string, which then fails the comparison.
    return text.section('\n', n, n);
}

// What a value dialog shows when it opens: its label and value, read and then cancelled.
struct DialogSeen
{
    QString label;
    // Stays meaningful for number dialogs only; a dialog with a list, such as that of the scale,
    // is read through items.
    double value = 0;
    QStringList items;
};

DialogSeen peekValueDialog(MainWindow *w, QObject *button)
{
    DialogSeen seen;
    // Declared outside the block because the handler writes to it by reference and it is read
    // after the Answerer has gone.
    bool answered = false;
    {
        const Answerer answerer = answerModal<QInputDialog>([&](QInputDialog *dlg) {
            // Only the first dialog is recorded, so a further call of the handler can't overwrite
            // what was seen.
            if (!answered) {
                answered = true;
                seen.label = dlg->labelText();
                seen.value = dlg->doubleValue();
                seen.items = dlg->comboBoxItems();
            }
            // Runs on every call, since runValueDialog can't return while the dialog is open.
            // Rejecting also leaves the window's value as it was.
            dlg->reject();
        });
        MainWindowProbe::runValueDialog(*w, button);
    }
    // QVERIFY and QFAIL leave by a plain return, which won't compile in a function that returns a
    // value, so a missing dialog ends the program instead.
    if (!answered)
        qFatal("no value dialog opened");
    return seen;
}

} // namespace

class TestDistanceUnits : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void valueDialogs_data();
    void valueDialogs();
    void scaleChosenInFeet();
    void gridLabelsNeverMeet_data();
    void gridLabelsNeverMeet();
    void settingsDialogSwitchesTheUnit();
};

void TestDistanceUnits::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");

    struct Row
    {
        const char *widget;
        const char *en_m, *en_ft, *ru_m, *ru_ft;
    };
    // Conversions: 12.5 / 0.3048 = 41.01, 7.5 / 0.3048 = 24.61, 31.25 / 0.3048 = 102.53. The
    // cursor step of 0.125 m shows as 0.13 with two decimals. Grid labels aren't converted but
    // chosen afresh: the first is 12.5 in feet, while 2.5 m would be 8.2 ft.
    const Row rows[] = {
        {"cursor A", " x = 12.50 m", " x = 41.01 ft", " x = 12.50 м", " x = 41.01 фут"},
        {"cursor B", " x = 5.00 m", " x = 16.40 ft", " x = 5.00 м", " x = 16.40 фут"},
        {"delta", "Δ = 7.50 m", "Δ = 24.61 ft", "Δ = 7.50 м", "Δ = 24.61 фут"},
        {"cursor dial", "12.50 m", "41.01 ft", "12.50 м", "41.01 фут"},
        {"cursor step", "cursor step = 0.13 m", "cursor step = 0.41 ft", "шаг курсора = 0.13 м",
            "шаг курсора = 0.41 фут"},
        {"X Shift", "2.00 m", "6.56 ft", "2.00 м", "6.56 фут"},
        {"X Shift dial", "2.00 m", "6.56 ft", "2.00 м", "6.56 фут"},
        {"Scale", "31.25 m", "102.53 ft", "31.25 м", "102.53 фут"},
        {"Scale dial", "31.25 m", "102.53 ft", "31.25 м", "102.53 фут"},
        {"first grid label", "2.5", "12.5", "2.5", "12.5"},
        {"second grid label", "5.0", "25.0", "5.0", "25.0"},
        {"start marker", "0.0", "0.0", "0.0", "0.0"},
        {"settings unit box", "Metres|Feet", "Metres|Feet", "Метры|Футы", "Метры|Футы"},
    };
    for (const Row &r : rows) {
        // addRow formats the row's name printf-style, where newRow would take the text as it
        // stands. Each widget gets four rows, one for each pair of language and unit.
        QTest::addRow("%s, en, m", r.widget) << "en_US"
                                             << "m" << r.widget << r.en_m;
        QTest::addRow("%s, en, ft", r.widget) << "en_US"
                                              << "ft" << r.widget << r.en_ft;
        QTest::addRow("%s, ru, m", r.widget) << "ru_RU"
                                             << "m" << r.widget << r.ru_m;
        QTest::addRow("%s, ru, ft", r.widget) << "ru_RU"
                                              << "ft" << r.widget << r.ru_ft;
    }
    // A settings file from before the unit existed, and one with a word we do not know.
    QTest::newRow("delta, no unit key") << "en_US"
                                        << ""
                                        << "delta"
                                        << "Δ = 7.50 m";
    // An unknown word must act like a missing key, and both mean metres.
    QTest::newRow("delta, unknown unit") << "en_US"
                                         << "yards"
                                         << "delta"
                                         << "Δ = 7.50 m";
}

void TestDistanceUnits::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, unit);
    QFETCH(QString, widget);
    QFETCH(QString, text);
    WindowFixture f;
    MainWindow *w = measuringWindow(f, language, unit);
    QString actual;
    if (widget == "cursor A")
        actual = line(w->curA_button->text(), 1);
    else if (widget == "cursor B")
        actual = line(w->curB_button->text(), 1);
    else if (widget == "delta")
        actual = w->delta_lbl->text();
    else if (widget == "cursor dial")
        actual = line(w->cursor_dial->titleText, 1);
    else if (widget == "cursor step")
        actual = w->cursor_step_lbl.text();
    else if (widget == "X Shift")
        actual = line(w->H_offset_button->text(), 1);
    else if (widget == "X Shift dial") {
        // param_dial is shared by the parameters, so X Shift has to be selected before its title
        // is read. The Scale branch does the same.
        w->down_buttons->button(H_OFFSET)->setChecked(true);
        actual = line(w->param_dial->titleText, 1);
    } else if (widget == "Scale")
        actual = line(w->scale_button->text(), 1);
    else if (widget == "Scale dial") {
        w->down_buttons->button(SCALE)->setChecked(true);
        actual = line(w->param_dial->titleText, 1);
    } else if (widget == "first grid label")
        actual = w->axis_lbl[0].isVisible() ? w->axis_lbl[0].text() : QString();
    else if (widget == "second grid label")
        actual = w->axis_lbl[1].isVisible() ? w->axis_lbl[1].text() : QString();
    else if (widget == "start marker")
        actual = w->axis_0_lbl[0].isVisible() ? w->axis_0_lbl[0].text() : QString();
    else if (widget == "settings unit box") {
        auto *box = w->settingsDialog()->findChild<QComboBox *>("unit_select");
        QVERIFY(box);
        actual = box->itemText(0) + "|" + box->itemText(1);
        // Brings the box in line with the settings in force before its index is read; index 0 is
        // metres and 1 is feet.
        w->settingsMenu->interfaceUpdate();
        QCOMPARE(box->currentIndex(), unit == "ft" ? 1 : 0);
    } else
        QFAIL("unknown widget");
    QCOMPARE(actual, text);
}

void TestDistanceUnits::valueDialogs_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("range");
    QTest::addColumn<double>("value");
    QTest::newRow("X Shift, m") << "m"
                                << "X Shift"
                                << "[-8000; 8000]" << 2.0;
    // 8000 m is 26246.719 ft. The limit is cut to .71, because 26246.72 ft would already lie just
    // beyond 8000 m.
    QTest::newRow("X Shift, ft") << "ft"
                                 << "X Shift"
                                 << "[-26246.71; 26246.71]" << 6.56;
    QTest::newRow("cursor A, m") << "m"
                                 << "cursor A"
                                 << "[0; 8000]" << 12.5;
    QTest::newRow("cursor A, ft") << "ft"
                                  << "cursor A"
                                  << "[0; 26246.71]" << 41.01;
    QTest::newRow("Scale, m") << "m"
                              << "Scale"
                              << "[31.25; 8000]" << 0.0;
    // The widths of the scale are rounded to the nearest hundredth, hence .72 here and .71 in the
    // rows above. The 0.0 isn't compared.
    QTest::newRow("Scale, ft") << "ft"
                               << "Scale"
                               << "[102.53; 26246.72]" << 0.0;
}

void TestDistanceUnits::valueDialogs()
{
    QFETCH(QString, unit);
    QFETCH(QString, button);
    QFETCH(QString, range);
    QFETCH(double, value);
    WindowFixture f;
    MainWindow *w = measuringWindow(f, "en_US", unit);
    // The casts give the branches one common type, as the buttons needn't share a class.
    QObject *target = button == "X Shift" ? static_cast<QObject *>(w->H_offset_button)
        : button == "Scale"               ? static_cast<QObject *>(w->scale_button)
                                          : static_cast<QObject *>(w->curA_button);
    const DialogSeen seen = peekValueDialog(w, target);
    QCOMPARE(line(seen.label, 1), "Range : " + range);
    // Scale offers a list of texts and has no number to compare. The others are compared as
    // two-decimal strings, so 6.5617 matches 6.56.
    if (button != "Scale")
        QCOMPARE(QString::number(seen.value, 'f', 2), QString::number(value, 'f', 2));
}

// The scale list in feet, and a width chosen from it is the zoom it names.
void TestDistanceUnits::scaleChosenInFeet()
{
    WindowFixture f;
    MainWindow *w = measuringWindow(f, "ru_RU", "ft");
    // This first opening reads the list and cancels; the second one below picks an entry from it.
    const DialogSeen seen = peekValueDialog(w, w->scale_button);
    // Widths double from 31.25 m up to 8000 m, which is 31.25 * 2^8, so there are nine. Entry 4 is
    // 31.25 * 16 = 500 m, or 1640.42 ft.
    QCOMPARE(seen.items.size(), 9);
    QCOMPARE(seen.items.first(), QString("102.53фут"));
    QCOMPARE(seen.items.at(4), QString("1640.42фут"));
    bool answered = false;
    {
        const Answerer answerer = answerModal<QInputDialog>([&](QInputDialog *dlg) {
            answered = true;
            dlg->setTextValue(seen.items.at(4));
            dlg->accept();
        });
        MainWindowProbe::runValueDialog(*w, w->scale_button);
    }
    QVERIFY(answered);
    // The zoom must be the position in the list, though the text picked was rounded to hundredths
    // of a foot.
    QCOMPARE(w->master_scale, 4);
    QCOMPARE(line(w->scale_button->text(), 1), QString("1640.42 фут"));
}

void TestDistanceUnits::gridLabelsNeverMeet_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<float>("ku");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QSize>("size");
    QTest::newRow("feet, KU 1, delay 63900") << "ft" << 1.0f << 63900 << QSize(800, 500);
    QTest::newRow("feet, KU 1, delay 63900, small") << "ft" << 1.0f << 63900 << QSize(640, 400);
    QTest::newRow("metres, KU 1, delay 63900") << "m" << 1.0f << 63900 << QSize(800, 500);
    QTest::newRow("metres, start-up KU") << "m" << 1.49896229f << 0 << QSize(800, 500);
}

// However long the numbers, each distance label under the plot stands clear of the others.
void TestDistanceUnits::gridLabelsNeverMeet()
{
    QFETCH(QString, unit);
    QFETCH(float, ku);
    QFETCH(int, delay);
    QFETCH(QSize, size);
    WindowFixture f;
    tdrgen::Params p;
    p.KU = ku;
    p.delay = std::uint32_t(delay);
    MainWindow *w = f.start(settingsFor(f.writeFile("far.tdr", p), "en_US", unit), size);
    QVector<QRectF> boxes;
    auto take = [&boxes](const QGraphicsSimpleTextItem &label) {
        // Hidden and empty labels take up no room under the plot and are left out.
        if (label.isVisible() && !label.text().isEmpty())
            boxes << label.sceneBoundingRect();
    };
    for (const QGraphicsSimpleTextItem &label : w->axis_lbl)
        take(label);
    for (const QGraphicsSimpleTextItem &label : w->axis_0_lbl)
        take(label);
    // Keeps the loop below from passing on an empty or nearly empty list.
    QVERIFY(boxes.size() >= 3);
    // The part of the scene the view really shows. A label partly outside it fails, even if it
    // stands clear of its neighbours.
    const QRectF seen = w->Plot_View->mapToScene(w->Plot_View->viewport()->rect()).boundingRect();
    // With the boxes sorted by left edge, comparing each one with its predecessor is enough: if
    // every box starts right of the one before, no two can overlap.
    std::sort(boxes.begin(), boxes.end(),
        [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY(seen.contains(boxes[i]));
        if (i > 0)
            QVERIFY2(boxes[i].left() > boxes[i - 1].right(),
                qPrintable(QString("%1 px apart").arg(boxes[i].left() - boxes[i - 1].right())));
    }
}

void TestDistanceUnits::settingsDialogSwitchesTheUnit()
{
    WindowFixture f;
    MainWindow *w = measuringWindow(f, "en_US", "m");
    SettingsMenu *menu = w->settingsDialog();
    // Loads the current settings into the dialog, so that the apply button starts out disabled.
    menu->interfaceUpdate();
    auto *box = menu->findChild<QComboBox *>("unit_select");
    QVERIFY(box);
    QVERIFY(!menu->apply_button->isEnabled());
    box->setCurrentIndex(1);
    QVERIFY(menu->apply_button->isEnabled());
    // Back to the unit in force: nothing pending any more.
    box->setCurrentIndex(0);
    QVERIFY(!menu->apply_button->isEnabled());
    box->setCurrentIndex(1);
    // Choosing a unit changes nothing in the window until it is applied.
    QCOMPARE(w->delta_lbl->text(), QString("Δ = 7.50 m"));
    // A disabled button would ignore the click, so the pending choice made above is needed for
    // this step.
    QTest::mouseClick(menu->apply_button, Qt::LeftButton);
    QVERIFY(!menu->apply_button->isEnabled());
    QCOMPARE(w->delta_lbl->text(), QString("Δ = 24.61 ft"));
    QCOMPARE(line(w->curA_button->text(), 1), QString(" x = 41.01 ft"));
    QCOMPARE(w->axis_lbl[0].text(), QString("12.5"));
    QCOMPARE(w->settingsData->distance_unit, velocity::DistanceUnit::Feet);
    w->close();
    // Read back through a separate QSettings object after the window has closed. Keys of the
    // [General] section are addressed without a group prefix.
    QSettings ini(SettingsData::currentSettingsPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("distanceUnit").toString(), QString("ft"));
}

QTEST_MAIN(TestDistanceUnits)
#include "tst_distanceunits.moc"
