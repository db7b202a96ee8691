// Guards the velocity dialog: its ways in, the three linked fields, the cable types and the
// remembered choice, the KU from a known length, and every refusal leaving the KU in force.
#include "windowfixture.h"

#include "cont_dial.h"
#include "dialoghelpers.h"
#include "dictionary.h"
#include "velocitydialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Searches the dialog's children recursively for one with this type and object name. A miss ends
// the whole test program through qFatal, naming the widget, so callers use the result without a
// null check.
template<typename T> T *part(VelocityDialog *dlg, const char *name)
{
    T *widget = dlg->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("velocity dialog without %s", name);
    return widget;
}

// Reaches the button through the dialog's button box, so it needs no object name of its own. The
// dialog must hold a QDialogButtonBox with a standard Ok button.
QPushButton *okButton(VelocityDialog *dlg)
{
    return dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Types `text` into `edit` as a user would, replacing what it held.
void typeInto(QLineEdit *edit, const QString &text)
{
    // The field is emptied by key first, because keyClicks() with an empty text sends nothing: the
    // row that leaves the KU empty rests on this Backspace. The characters then arrive one at a
    // time, so the dialog also sees the prefixes, such as "1" on the way to "12".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Runs `fill` on the velocity dialog once it is up, then accepts it (when OK is enabled) or
// rejects it, until that dialog has closed.
Answerer answerVelocity(bool &answered, std::function<void(VelocityDialog *)> fill, bool accept)
{
    // The lambda keeps `answered` by reference, so the caller's flag has to outlive the returned
    // Answerer; `fill` and `accept` are copied in.
    return answerModal<VelocityDialog>([&answered, fill, accept](VelocityDialog *dlg) {
        // The handler may be called again while the dialog is still up. Setting the flag before
        // calling `fill` keeps it to a single run, even if `fill` itself lets events through.
        if (!answered) {
            answered = true;
            fill(dlg);
        }
        // With OK disabled an accepting run falls back to reject(), so a refused entry still lets
        // the dialog close. The refusal tests rely on this and leave `accept` at its default.
        if (accept && okButton(dlg)->isEnabled())
            dlg->accept();
        else
            dlg->reject();
    });
}

// Opens the dialog through its menu entry and answers it.
void runDialog(MainWindow *w, std::function<void(VelocityDialog *)> fill, bool accept = true)
{
    bool answered = false;
    {
        // The Answerer has to exist before trigger(), because the dialog is answered while that
        // call is running; the check after the block depends on it. The block ends the Answerer
        // before `answered`, which it refers to, goes away.
        const Answerer answerer = answerVelocity(answered, std::move(fill), accept);
        MainWindowProbe::velocityAction(*w)->trigger();
    }
    // A failure here returns from this helper, not from the test that called it.
    QVERIFY(answered);
}

} // namespace

// QTest runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot it is named after. Each test body builds its own WindowFixture and window,
// so a row must not count on what an earlier one set.
class TestVelocityDialog : public QObject
{
    Q_OBJECT

private slots:
    void waysIn_data();
    void waysIn();
    void shortcutOpensIt();
    void linkedFields_data();
    void linkedFields();
    void refusals_data();
    void refusals();
    void presetFillsAndIsRemembered();
    void calibration();
    void calibrationRefusals_data();
    void calibrationRefusals();
    void realLengthFromTheMasterRecord_data();
    void realLengthFromTheMasterRecord();
};

void TestVelocityDialog::waysIn_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("preset");
    // At the start-up KU of 1.49896, VF is 1 / 1.49896 = 0.667 and V/2 is 149.896 / 1.49896 =
    // 100.000, where 149.896 m/µs is half the speed of light. Both rows expect the same numbers;
    // the words and the unit follow the language.
    QTest::newRow("English") << QByteArray("[General]\nlanguage=en_US\n") << "Velocity..."
                             << "Velocity"
                             << "VF 0.667 (66.7 %)\nV/2 100.000 m/µs"
                             << "RG-58, solid PE, VF 0.66";
    QTest::newRow("Russian") << QByteArray("[General]\nlanguage=ru_RU\n") << "Скорость..."
                             << "Скорость"
                             << "VF 0.667 (66.7 %)\nV/2 100.000 м/мкс"
                             << "RG-58, сплошной ПЭ, VF 0.66";
}

void TestVelocityDialog::waysIn()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(QString, toolTip);
    QFETCH(QString, preset);
    WindowFixture f;
    MainWindow *w = f.start(settings);
    // Its ways in are there from the start; the dialog is built when first needed.
    QVERIFY(!w->findChild<VelocityDialog *>());
    QAction *action = MainWindowProbe::velocityAction(*w);
    QVERIFY(w->chartMenu->actions().contains(action));
    QCOMPARE(action->text(), entry);
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    // This hands out a dialog although nothing has opened one, so the check that none exists yet
    // has to stay ahead of it.
    QCOMPARE(MainWindowProbe::velocityDialog(*w)->windowTitle(), title);
    QCOMPARE(w->KU_button->toolTip(), toolTip);
    auto *presets = MainWindowProbe::velocityDialog(*w)->findChild<QComboBox *>("preset_select");
    QVERIFY(presets);
    // One entry stands ahead of the cable types, so the type at index i of cablePresets() is item
    // i + 1 of the list. The other tests apply the same shift.
    QCOMPARE(presets->count(), int(velocity::cablePresets().size()) + 1);
    QCOMPARE(presets->itemText(velocity::presetIndex("rg58-pe") + 1), preset);
    // The button itself keeps its specified text.
    QCOMPARE(w->KU_button->text(), w->d->KU_STR + "\n1.499");
    // The tooltip follows the state, not the KU call.
    w->KU_change(2.0);
    // The tooltip may still be the old one when KU_change() returns, so pending updates have to
    // run first. KU 2 then gives VF 1 / 2 = 0.500 and V/2 149.896 / 2 = 74.948; the comparison
    // stops before the unit, which differs between the rows.
    settle(w);
    QVERIFY(w->KU_button->toolTip().startsWith("VF 0.500 (50.0 %)\nV/2 74.948 "));
}

void TestVelocityDialog::shortcutOpensIt()
{
    WindowFixture f;
    MainWindow *w = f.start();
    w->activateWindow();
    // A window shortcut fires in the active window, so the key must not be sent before activation
    // has arrived.
    QVERIFY(QTest::qWaitForWindowActive(w));
    bool answered = false;
    {
        const Answerer answerer = answerVelocity(
            answered, [](VelocityDialog *) {}, false);
        QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);
        // The flag turns true before the dialog is rejected, so it does not yet mean that the
        // dialog has closed. The second wait keeps the Answerer alive until it has.
        QTRY_VERIFY(answered);
        QTRY_VERIFY(!MainWindowProbe::velocityDialog(*w)->isVisible());
    }
}

// The edited field is expected back exactly as typed, and the other two are derived from it: the
// KU with four decimals, VF and V/2 with three.
void TestVelocityDialog::linkedFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ku");
    QTest::addColumn<QString>("vf");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("button");
    QTest::newRow("KU 2") << "ku_edit"
                          << "2"
                          << "2"
                          << "0.500"
                          << "74.948"
                          << "2.000";
    // The comma counts as a decimal sign and stays in the edited field, while the derived fields
    // use a point: 1 / 2.25 = 0.444 and 149.896229 / 2.25 = 66.621.
    QTest::newRow("KU with a comma") << "ku_edit"
                                     << "2,25"
                                     << "2,25"
                                     << "0.444"
                                     << "66.621"
                                     << "2.250";
    // 1 / 0.66 = 1.5152, and 149.896229 × 0.66 = 98.9315, shown as 98.932. The percentage row
    // below must reach the same KU.
    QTest::newRow("VF 0.66") << "vf_edit"
                             << "0.66"
                             << "1.5152"
                             << "0.66"
                             << "98.932"
                             << "1.515";
    QTest::newRow("VF as 66 %") << "vf_edit"
                                << "66 %"
                                << "1.5152"
                                << "66 %"
                                << "98.932"
                                << "1.515";
    QTest::newRow("V/2 100") << "half_edit"
                             << "100"
                             << "1.4990"
                             << "0.667"
                             << "100"
                             << "1.499";
}

void TestVelocityDialog::linkedFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, ku);
    QFETCH(QString, vf);
    QFETCH(QString, half);
    QFETCH(QString, button);
    WindowFixture f;
    MainWindow *w = f.start();
    // The dial follows a KU applied from the dialog, as it follows a typed one.
    w->down_buttons->button(KU)->setChecked(true);
    // The texts are copied out while the dialog is up and compared once it has closed. A QCOMPARE
    // that fails inside the lambda leaves just the lambda, while one that fails here ends the
    // test.
    QString seen[3];
    runDialog(w, [&](VelocityDialog *dlg) {
        QCOMPARE(part<QLineEdit>(dlg, "ku_edit")->text(), QString("1.4990"));
        typeInto(part<QLineEdit>(dlg, qPrintable(field)), text);
        seen[0] = part<QLineEdit>(dlg, "ku_edit")->text();
        seen[1] = part<QLineEdit>(dlg, "vf_edit")->text();
        seen[2] = part<QLineEdit>(dlg, "half_edit")->text();
        QVERIFY(okButton(dlg)->isEnabled());
        // isVisible() is false for a child of a hidden dialog, so this check has meaning just
        // while the dialog is up.
        QVERIFY(!part<QLabel>(dlg, "message_lbl")->isVisible());
    });
    QCOMPARE(seen[0], ku);
    QCOMPARE(seen[1], vf);
    QCOMPARE(seen[2], half);
    // The button rounds the KU to three decimals where the field has four, so 1.5152 reads 1.515
    // here.
    QCOMPARE(w->KU_button->text(), w->d->KU_STR + "\n" + button);
    QCOMPARE(w->param_dial->trueValue, MainWindowProbe::kuDialValue(*w));
}

void TestVelocityDialog::refusals_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QByteArray en("en_US");
    // The three messages state one range, KU 1 to 10, in different forms: VF = 1 / KU runs from 1
    // down to 0.1, and V/2 = 149.896 / KU from 149.896 down to 14.99.
    const QString vf("VF: type a number from 0.1 to 1, or a percentage from 10 % to 100 %.");
    const QString ku("KU: type a number from 1 to 10.");
    const QString half("V/2: type a number from 14.99 to 149.896 m/µs.");
    QTest::newRow("VF 0") << en << "vf_edit"
                          << "0" << vf;
    QTest::newRow("VF negative") << en << "vf_edit"
                                 << "-0.66" << vf;
    // A NaN compares false with both limits, so a check for "below or above the range" would let
    // it through.
    QTest::newRow("VF NaN") << en << "vf_edit"
                            << "nan" << vf;
    QTest::newRow("VF text") << en << "vf_edit"
                             << "fast" << vf;
    QTest::newRow("VF above 1") << en << "vf_edit"
                                << "1.5" << vf;
    // The limits apply to the fraction: 5 % is VF 0.05, under 0.1.
    QTest::newRow("VF 5 %") << en << "vf_edit"
                            << "5 %" << vf;
    QTest::newRow("KU text") << en << "ku_edit"
                             << "abc" << ku;
    // "1" on the way is a usable KU: nothing of it may stay in the other fields.
    QTest::newRow("KU 12") << en << "ku_edit"
                           << "12" << ku;
    QTest::newRow("KU empty") << en << "ku_edit"
                              << "" << ku;
    // 149.896 / 200 is KU 0.749, below 1, although "20" on the way is usable and gives KU 7.495.
    QTest::newRow("V/2 faster than light") << en << "half_edit"
                                           << "200" << half;
    // "15" on the way gives KU 9.9931.
    QTest::newRow("V/2 150") << en << "half_edit"
                             << "150" << half;
    QTest::newRow("V/2 0") << en << "half_edit"
                           << "0" << half;
    QTest::newRow("KU 12, Russian") << QByteArray("ru_RU") << "ku_edit"
                                    << "12"
                                    << "КУ: введите число от 1 до 10.";
    QTest::newRow("V/2 150, Russian") << QByteArray("ru_RU") << "half_edit"
                                      << "150"
                                      << "V/2: введите число от 14.99 до 149.896 м/мкс.";
}

void TestVelocityDialog::refusals()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    WindowFixture f;
    MainWindow *w = f.start("[General]\nlanguage=" + language + "\n");
    // Differs from the start-up KU, so a refusal that fell back to 1.499 instead of leaving the KU
    // alone would show.
    w->KU_change(1.5);
    QString shown;
    QStringList others;
    QString typed;
    // Starts as true so that the later check fails if the lambda did not get as far as reading the
    // button.
    bool okEnabled = true;
    runDialog(w, [&](VelocityDialog *dlg) {
        typeInto(part<QLineEdit>(dlg, qPrintable(field)), text);
        shown = part<QLabel>(dlg, "message_lbl")->text();
        okEnabled = okButton(dlg)->isEnabled();
        for (const char *name : {"ku_edit", "vf_edit", "half_edit"}) {
            const QString value = part<QLineEdit>(dlg, name)->text();
            if (field == QLatin1String(name))
                typed = value;
            else
                others << value;
        }
        // Pressing the disabled OK does nothing.
        QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    });
    QCOMPARE(shown, message);
    QVERIFY(!okEnabled);
    // The typed text stays as typed; the forms derived from it stand empty.
    QCOMPARE(typed, text);
    QCOMPARE(others, QStringList({QString(), QString()}));
    QCOMPARE(float(w->master_params.KU), 1.5f);
    QCOMPARE(w->KU_button->text(), w->d->KU_STR + "\n1.500");
}

void TestVelocityDialog::presetFillsAndIsRemembered()
{
    WindowFixture f;
    MainWindow *w = f.start();
    const int foam = velocity::presetIndex("rg59-foam");
    QVERIFY(foam >= 0);
    QString ku;
    // Cancelled: nothing applied, nothing remembered.
    runDialog(
        w,
        [&](VelocityDialog *dlg) {
            // Sending `activated` stands for the user's pick, since setCurrentIndex() called from
            // code does not emit it.
            QMetaObject::invokeMethod(
                part<QComboBox>(dlg, "preset_select"), "activated", Q_ARG(int, foam + 1));
        },
        false);
    QCOMPARE(float(w->master_params.KU), float(1.49896229));
    QVERIFY(w->settingsData->velocity_preset.isEmpty());

    runDialog(w, [&](VelocityDialog *dlg) {
        QComboBox *presets = part<QComboBox>(dlg, "preset_select");
        // After the cancelled pick the list must still stand on its first entry, which is not a
        // cable type.
        QCOMPARE(presets->currentIndex(), 0);
        QMetaObject::invokeMethod(presets, "activated", Q_ARG(int, foam + 1));
        ku = part<QLineEdit>(dlg, "ku_edit")->text();
    });
    // 1.2821 is 1 / 0.78 to four decimals; the button shows it to three.
    QCOMPARE(ku, QString("1.2821"));
    QCOMPARE(w->KU_button->text(), w->d->KU_STR + "\n1.282");
    QCOMPARE(w->settingsData->velocity_preset, QString("rg59-foam"));

    // The next opening shows the remembered type, and the fields the KU in force.
    w->KU_change(2.0);
    int shownPreset = -1;
    runDialog(
        w,
        [&](VelocityDialog *dlg) {
            shownPreset = part<QComboBox>(dlg, "preset_select")->currentIndex();
            ku = part<QLineEdit>(dlg, "ku_edit")->text();
        },
        false);
    QCOMPARE(shownPreset, foam + 1);
    QCOMPARE(ku, QString("2.0000"));

    // It is kept in the settings file at exit.
    w->close();
    // A QSettings object of the test's own reads what is in the file rather than what the window
    // holds, so close() has to come first.
    QSettings ini(SettingsData::currentSettingsPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("velocityPreset").toString(), QString("rg59-foam"));
}

// A step at sample 200 reads 25.00 m at the start-up KU; the cable is 20 m long.
void TestVelocityDialog::calibration()
{
    // 25.00 m over 200 samples is 0.125 m a sample. The shown length goes with 1 / KU, so the KU
    // that makes it read 20 m is 1.49896 × 25 / 20 = 1.8737.
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    w->cursorSetup_slot(200);
    QCOMPARE(w->cursor_A_pos, 200);
    QCOMPARE(w->cursor_B_pos, 0);
    QString shown, ku, result;
    runDialog(w, [&](VelocityDialog *dlg) {
        part<QGroupBox>(dlg, "calibration_box")->setChecked(true);
        shown = part<QLabel>(dlg, "shown_lbl")->text();
        // The first digit alone, "2", would need KU 1.49896 × 25 / 2 = 18.74, above the limit of
        // 10, so the dialog has to recover once the zero is typed.
        typeInto(part<QLineEdit>(dlg, "real_edit"), "20");
        ku = part<QLineEdit>(dlg, "ku_edit")->text();
        result = part<QLabel>(dlg, "result_lbl")->text();
        // Measuring from 0 to A gives the same length here: B is at 0.
        part<QRadioButton>(dlg, "span_0a")->setChecked(true);
        QCOMPARE(part<QLineEdit>(dlg, "ku_edit")->text(), ku);
    });
    QCOMPARE(shown, QString("Shown length: 25.00 m"));
    QCOMPARE(ku, QString("1.8737"));
    QCOMPARE(result, QString("After OK the shown length reads 20.00 m."));
    QCOMPARE(w->KU_button->text(), w->d->KU_STR + "\n1.874");
    // The button text has several lines; section() picks the second, which holds the distance,
    // with its leading space.
    QCOMPARE(w->curA_button->text().section('\n', 1, 1), QString(" x = 20.00 m"));
}

void TestVelocityDialog::calibrationRefusals_data()
{
    QTest::addColumn<int>("cursorA");
    QTest::addColumn<QString>("real");
    QTest::addColumn<QString>("message");
    QTest::newRow("0") << 200 << "0"
                       << "Real length must be greater than 0.";
    QTest::newRow("negative") << 200 << "-20"
                              << "Real length must be greater than 0.";
    QTest::newRow("text") << 200 << "twenty"
                          << "Real length: not a number.";
    // Shown length times KU is fixed for a given span: 25 × 1.49896 = 37.474. That gives at most
    // 37.47 m at KU 1 and at least 3.75 m at KU 10. A length of 37.5 m would need KU 0.9993, and 3
    // m would need 12.49.
    QTest::newRow("longer than KU 1 allows") << 200 << "37.5"
                                             << "The real length can be at most 37.47 m (KU 1).";
    QTest::newRow("shorter than KU 10 allows")
        << 200 << "3"
        << "The real length must be at least 3.75 m (KU 10).";
    // With both cursors at 0 the shown length is 0 at whatever KU, so no KU can be derived from
    // it.
    QTest::newRow("cursors at one place")
        << 0 << "20"
        << "The shown length is 0: put the cursors on the two ends of the known length.";
}

void TestVelocityDialog::calibrationRefusals()
{
    QFETCH(int, cursorA);
    QFETCH(QString, real);
    QFETCH(QString, message);
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    w->cursorSetup_slot(cursorA);
    const float before = w->master_params.KU;
    QString shown, kuShown;
    bool okEnabled = true;
    runDialog(w, [&](VelocityDialog *dlg) {
        part<QGroupBox>(dlg, "calibration_box")->setChecked(true);
        // On the way to "37.5" the prefix "37" is within the limits and gives KU 1.0128. The last
        // digit is then refused, and that value has to leave the KU field again.
        typeInto(part<QLineEdit>(dlg, "real_edit"), real);
        shown = part<QLabel>(dlg, "message_lbl")->text();
        okEnabled = okButton(dlg)->isEnabled();
        kuShown = part<QLineEdit>(dlg, "ku_edit")->text();
    });
    QCOMPARE(shown, message);
    QVERIFY(!okEnabled);
    // The fields show the KU that stays, not one from a half-typed length.
    QCOMPARE(kuShown, QString("1.4990"));
    QCOMPARE(float(w->master_params.KU), before);
}

void TestVelocityDialog::realLengthFromTheMasterRecord_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("20 m") << 20.0f << "m"
                          << "20.00";
    // The record holds metres and the field shows the chosen unit: 20 / 0.3048 = 65.62 ft.
    QTest::newRow("20 m in feet") << 20.0f << "ft"
                                  << "65.62";
    QTest::newRow("none typed") << 0.0f << "m"
                                << "";
    // NaN and a negative length count as no length, like 0, and leave the field empty instead of
    // showing a number that the dialog would refuse.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "m"
                         << "";
    QTest::newRow("negative") << -4.0f << "m"
                              << "";
}

void TestVelocityDialog::realLengthFromTheMasterRecord()
{
    QFETCH(float, stored);
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    WindowFixture f;
    auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeRecord({}));
    record->ext_params.real_cable_length = stored;
    const QString path = f.dir.filePath("known.tdr");
    QVERIFY(tdrgen::writeRecord(path, *record));
    MainWindow *w
        = f.start(settingsWithFiles({path}) + "[General]\ndistanceUnit=" + unit.toLatin1() + "\n");
    // The field is filled from the master record. Without a master, the rows that expect an empty
    // text could pass for the wrong reason.
    QVERIFY(w->master_is_set);
    QString text;
    runDialog(
        w, [&](VelocityDialog *dlg) { text = part<QLineEdit>(dlg, "real_edit")->text(); }, false);
    QCOMPARE(text, shown);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestVelocityDialog)
#include "tst_velocitydialog.moc"
