// Guards the settings dialog: edits wait for OK or Apply, the file buttons act at once.
#include "dialoghelpers.h"
#include "dictionary.h"
#include "resources_init.h"
#include "settingsdata.h"
#include "settingsmenu.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// QVERIFY in a void helper returns from the helper only, so after a failed open the calling test
// is marked failed but keeps running. The QFile closes when the helper ends, so the bytes are on
// disk before a load button reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every signal of the live store, counted.
struct LiveSpies
{
    // Construct it after openDialog(), so that signals sent while the store and the dialog are set
    // up are not counted. The spies start at zero and only add up.
    explicit LiveSpies(SettingsData *data)
        : files(data, &SettingsData::files_to_load)
        , css(data, &SettingsData::CSS_changed)
        , translation(data, &SettingsData::translation_changed)
        , geometry(data, &SettingsData::window_geometry_loaded)
        , dials(data, &SettingsData::dial_settings_changed)
    { }
    // Zero means that no section was announced at all. This catches a stray signal that a check of
    // one spy would miss.
    int total() const
    {
        return files.count() + css.count() + translation.count() + geometry.count() + dials.count();
    }
    QSignalSpy files, css, translation, geometry, dials;
};

} // namespace

// Qt Test runs init() and cleanup() around every test function and around every row of a _data
// function. Each row therefore gets its own store, dictionary and dialog, and no edit carries over
// to the next. The tests read the dialog's controls, its working copy data_in and its mask of
// pending sections update_index, and compare them with the live store.
class TestSettingsMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okWithoutChangesAppliesNothing();
    void applyCursorSpeed();
    void cancelLeavesLiveStore();
    void nothingPendingAfterApplying_data();
    void nothingPendingAfterApplying();
    void currentLanguageAgain_data();
    void currentLanguageAgain();
    void okAppliesOnlyPendingSections();
    void speedsShownClamped();
    void loadDefault_data();
    void loadDefault();
    void loadButtons_data();
    void loadButtons();
    void saveAsOnlyColors();
    void russianActive();
    void fitsSmallScreen_data();
    void fitsSmallScreen();
    void opensShowingEverything_data();
    void opensShowingEverything();

private:
    // The dialog as the window sets it up: live store with the defaults and the languages.
    void openDialog();

    // The dialog gets plain pointers to the other two objects, so it is declared last: members are
    // destroyed in reverse order, and the dialog goes first.
    std::unique_ptr<SettingsData> live;
    std::unique_ptr<Dictionary> dict;
    std::unique_ptr<SettingsMenu> menu;
};

void TestSettingsMenu::initTestCase()
{
    // Runs once, before the first init(). The tests depend on paths that start with ":/", such as
    // the default style sheet, which opensShowingEverything() opens itself.
    initVarnelResources();
}

void TestSettingsMenu::init()
{
    // The expected values in the tests rest on these defaults: both dial speeds are 100 and the
    // language is en_US. The dictionary is filled after the load, so its strings follow the
    // language that was loaded.
    live = std::make_unique<SettingsData>();
    live->parse_translations();
    live->loadSettings(SettingsData::defaultSettingsPath(), SettingsData::AllSections);
    dict = std::make_unique<Dictionary>();
    dict->setStrings();
}

void TestSettingsMenu::cleanup()
{
    // The dialog goes before the dictionary and the store it points to. Qt Test calls cleanup()
    // after a failed test too, so the order holds there as well.
    menu.reset();
    dict.reset();
    live.reset();
    // The folder is set through a static function, so it would outlast the store and reach the
    // next test. loadButtons() points it at a temporary directory that is gone by now.
    SettingsData::setSettingsFolderForTests(QString());
}

// A test that needs other starting values must change the live store before this call, because
// interfaceUpdate() takes them from there. A change made afterwards reaches the store but not the
// controls, which some tests use on purpose. The settings page is brought to the front so that its
// buttons can take real mouse clicks.
void TestSettingsMenu::openDialog()
{
    menu = std::make_unique<SettingsMenu>(dict.get(), live.get(), nullptr);
    menu->interfaceUpdate();
    menu->tabs->setCurrentWidget(menu->settings_widget);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
}

void TestSettingsMenu::okWithoutChangesAppliesNothing()
{
    openDialog();
    LiveSpies spies(live.get());
    QVERIFY(!menu->apply_button->isEnabled());
    QTest::mouseClick(menu->ok_button, Qt::LeftButton);
    QCOMPARE(spies.total(), 0);
    QCOMPARE(menu->result(), int(QDialog::Accepted));
    QVERIFY(!menu->isVisible());
}

void TestSettingsMenu::applyCursorSpeed()
{
    openDialog();
    LiveSpies spies(live.get());
    QCOMPARE(menu->cursor_accur->value(), 100);
    menu->cursor_accur->setValue(110);
    QVERIFY(menu->apply_button->isEnabled());
    // The edit has enabled Apply, but the live store still holds the old speed: the new one waits
    // in the dialog.
    QCOMPARE(live->cursor_dial_speed, 100);

    int speedSeen = 0;
    // The speed is read inside the signal handler, not after the click. A store that signalled
    // first and copied the value second would leave 100 here, although it would hold 110 by the
    // time the click returned.
    connect(live.get(), &SettingsData::dial_settings_changed, this,
        [&] { speedSeen = live->cursor_dial_speed; });
    QTest::mouseClick(menu->apply_button, Qt::LeftButton);
    QCOMPARE(spies.dials.count(), 1);
    // The window reads the store when the signal arrives, so the value is there by then.
    QCOMPARE(speedSeen, 110);
    QCOMPARE(spies.translation.count(), 0);
    QVERIFY(!menu->apply_button->isEnabled());
    QVERIFY(menu->isVisible());
    // Applied already: OK has nothing left to apply.
    QTest::mouseClick(menu->ok_button, Qt::LeftButton);
    // The spy counts from the start of the test, so 1 is still the signal from Apply. A second one
    // from OK would make it 2.
    QCOMPARE(spies.dials.count(), 1);
}

void TestSettingsMenu::cancelLeavesLiveStore()
{
    openDialog();
    LiveSpies spies(live.get());
    // Two sections are edited, a dial speed and the language, so a Cancel that dropped only one of
    // them would show.
    menu->cursor_accur->setValue(110);
    menu->language_select->setCurrentText(QStringLiteral("Русский"));
    QTest::mouseClick(menu->cancel_button, Qt::LeftButton);
    QCOMPARE(menu->result(), int(QDialog::Rejected));
    QCOMPARE(live->cursor_dial_speed, 100);
    QCOMPARE(live->current_language, QStringLiteral("en_US"));
    QCOMPARE(spies.total(), 0);

    // The next opening starts from the live store again.
    menu->interfaceUpdate();
    QCOMPARE(menu->cursor_accur->value(), 100);
    QCOMPARE(menu->language_select->currentText(), QStringLiteral("English"));
    // The working copy is checked besides the controls. A 110 left in it would not be visible, but
    // a later OK or Apply could carry it into the live store.
    QCOMPARE(menu->data_in->cursor_dial_speed, 100);
    QVERIFY(!menu->apply_button->isEnabled());
}

void TestSettingsMenu::nothingPendingAfterApplying_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Apply") << "apply";
    QTest::newRow("OK, then opened again") << "ok";
    QTest::newRow("Cancel, then opened again") << "cancel";
}

// Once applied (or dropped), a speed change is not pending any more: choosing another
// language and the current one again leaves Apply disabled.
void TestSettingsMenu::nothingPendingAfterApplying()
{
    QFETCH(QString, how);
    openDialog();
    menu->cursor_accur->setValue(120);
    QVERIFY(menu->apply_button->isEnabled());
    QPushButton *button = how == "apply" ? menu->apply_button
        : how == "ok"                    ? menu->ok_button
                                         : menu->cancel_button;
    QTest::mouseClick(button, Qt::LeftButton);
    // After Cancel the button is checked only once the dialog has been opened again; its state in
    // the closed dialog is left open.
    if (how != "cancel")
        QVERIFY(!menu->apply_button->isEnabled());
    if (how != "apply") {
        // OK and Cancel have closed the dialog, so it is refreshed and shown again, as the window
        // would do. After Apply it is still open and must be free of pending edits without a
        // refresh.
        menu->interfaceUpdate();
        menu->show();
    }
    QVERIFY(!menu->apply_button->isEnabled());
    QCOMPARE(menu->update_index, 0);
    // Created only now, so the dial signal from the first Apply or OK is not counted and the total
    // at the end must be 0.
    LiveSpies spies(live.get());
    menu->language_select->setCurrentText(QStringLiteral("Русский"));
    QVERIFY(menu->apply_button->isEnabled());
    menu->language_select->setCurrentText(QStringLiteral("English"));
    QVERIFY(!menu->apply_button->isEnabled());
    QTest::mouseClick(menu->ok_button, Qt::LeftButton);
    QCOMPARE(spies.total(), 0);
}

void TestSettingsMenu::currentLanguageAgain_data()
{
    QTest::addColumn<bool>("dialChanged");
    QTest::addColumn<bool>("applyEnabled");
    QTest::newRow("nothing else pending") << false << false;
    QTest::newRow("a dial speed pending") << true << true;
}

void TestSettingsMenu::currentLanguageAgain()
{
    QFETCH(bool, dialChanged);
    QFETCH(bool, applyEnabled);
    openDialog();
    if (dialChanged)
        menu->param_accur->setValue(200);
    menu->language_select->setCurrentText(QStringLiteral("Русский"));
    QVERIFY(menu->apply_button->isEnabled());
    QCOMPARE(menu->data_in->current_language, QStringLiteral("ru_RU"));
    menu->language_select->setCurrentText(QStringLiteral("English"));
    QCOMPARE(menu->apply_button->isEnabled(), applyEnabled);
    // update_index is a bit mask of the pending sections, with 32 for the dial speeds. In the
    // second row param_accur sets 32, Russian adds the language's bit and English takes it away
    // again, which leaves 32. Clearing the whole mask on the way back would lose the speed change.
    QCOMPARE(menu->update_index, dialChanged ? 32 : 0);
}

void TestSettingsMenu::okAppliesOnlyPendingSections()
{
    openDialog();
    // Set after the dialog has taken its copy, so the copy still holds the older path. An OK that
    // copied every section would overwrite this value.
    live->current_CSS_path = QStringLiteral("/live/style.qss");
    LiveSpies spies(live.get());
    menu->language_select->setCurrentText(QStringLiteral("Русский"));
    QTest::mouseClick(menu->ok_button, Qt::LeftButton);
    QCOMPARE(live->current_language, QStringLiteral("ru_RU"));
    QCOMPARE(spies.translation.count(), 1);
    QCOMPARE(spies.dials.count(), 0);
    QCOMPARE(spies.css.count(), 0);
    // Only the language was copied: a value the live store changed meanwhile stays.
    QCOMPARE(live->current_CSS_path, QStringLiteral("/live/style.qss"));
    // The dictionary holds strings already looked up, so it is filled again after the language
    // change. The expected text is in Cyrillic letters, which compare unequal to the Latin "OK".
    dict->setStrings();
    QCOMPARE(dict->OK_STR, QStringLiteral("ОК"));
}

// The spin boxes run from 10 to 1000, so 5 is shown as 10 and 5000 as 1000. Filling them is not an
// edit: if the corrected number counted as one, Apply would be enabled at once and OK would write
// 10 over the stored 5.
void TestSettingsMenu::speedsShownClamped()
{
    live->cursor_dial_speed = 5;
    live->param_dial_speed = 5000;
    openDialog();
    QCOMPARE(menu->cursor_accur->value(), 10);
    QCOMPARE(menu->param_accur->value(), 1000);
    // The store keeps what the file said; the window clamps where it applies the speeds.
    QCOMPARE(live->cursor_dial_speed, 5);
    QVERIFY(!menu->apply_button->isEnabled());
}

void TestSettingsMenu::loadDefault_data()
{
    QTest::addColumn<bool>("filesChecked");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("readIndex");
    QTest::addColumn<int>("filesSignals");
    // The mask adds up the ticked sections. 58 is 2 + 8 + 16 + 32, without the files; ticking the
    // files adds 1 and gives 59. Without that bit read_index stays 5 and no files signal is sent.
    QTest::newRow("default checks keep the files") << false << 58 << 5 << 0;
    QTest::newRow("files checked empties the slots") << true << 59 << 0 << 1;
}

void TestSettingsMenu::loadDefault()
{
    QFETCH(bool, filesChecked);
    QFETCH(int, mask);
    QFETCH(int, readIndex);
    QFETCH(int, filesSignals);
    // Every value differs from its default, so each comparison after the click proves that the
    // load replaced it. They are set before openDialog(), so the dialog shows them first and has
    // to change its controls as well.
    live->read_index = 5;
    live->current_language = QStringLiteral("ru_RU");
    live->current_CSS_path = QStringLiteral("/other/style.qss");
    live->cursor_dial_speed = 300;
    live->param_dial_speed = 400;
    live->window_geometry = "elsewhere";
    openDialog();
    menu->files_settings_check->setChecked(filesChecked);
    QCOMPARE(menu->save_load_index, mask);

    LiveSpies spies(live.get());
    QTest::mouseClick(menu->load_default_button, Qt::LeftButton);
    QCOMPARE(live->read_index, readIndex);
    QCOMPARE(spies.files.count(), filesSignals);
    // Only the row that loads the files has a recorded signal. Reading the first entry of an empty
    // spy would be out of range.
    if (filesSignals)
        QCOMPARE(spies.files.at(0).at(0).toInt(), 0);
    QCOMPARE(live->current_language, QStringLiteral("en_US"));
    QCOMPARE(live->current_CSS_path, QStringLiteral(":/style/style_2.qss"));
    QCOMPARE(live->cursor_dial_speed, 100);
    QCOMPARE(live->param_dial_speed, 100);
    // Only the length is compared: "elsewhere" has 9 bytes, so 66 shows that the stored geometry
    // was replaced.
    QCOMPARE(live->window_geometry.size(), 66);
    QCOMPARE(spies.css.count(), 1);
    QCOMPARE(spies.translation.count(), 1);
    QCOMPARE(spies.geometry.count(), 1);
    QCOMPARE(spies.dials.count(), 1);
    // The dialog shows what was loaded, with nothing pending.
    QCOMPARE(menu->cursor_accur->value(), 100);
    QCOMPARE(menu->language_select->currentText(), QStringLiteral("English"));
    QVERIFY(!menu->apply_button->isEnabled());
}

void TestSettingsMenu::loadButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("speed");
    // Each source has its own speed, so the result tells which one was read: 250 from the settings
    // folder, 260 from the chosen file, and 100 if nothing was loaded.
    QTest::newRow("reload starting reads the settings folder") << "last" << false << 250;
    QTest::newRow("load a chosen file") << "chosen" << false << 260;
    QTest::newRow("cancelled file dialog") << "chosen" << true << 100;
}

void TestSettingsMenu::loadButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, cancel);
    QFETCH(int, speed);
    QTemporaryDir dir;
    SettingsData::setSettingsFolderForTests(dir.path());
    writeFile(dir.filePath(QStringLiteral("settings_current.ini")),
        "[Dials]\ncursorSpeed=250\nparamSpeed=250\n");
    const QString chosen = dir.filePath(QStringLiteral("chosen.ini"));
    writeFile(chosen, "[Dials]\ncursorSpeed=260\nparamSpeed=260\n");
    openDialog();
    LiveSpies spies(live.get());

    if (button == "last") {
        QTest::mouseClick(menu->load_last_button, Qt::LeftButton);
    } else {
        // Prepared before the click, because the file dialog is answered while the click is still
        // being handled: answered() is checked as soon as mouseClick() returns. The object is kept
        // in a local so that it lives until then.
        const Answerer answer = answerFileDialog(cancel ? QString() : chosen);
        QTest::mouseClick(menu->load_settings_button, Qt::LeftButton);
        QVERIFY(answer->answered());
    }
    QCOMPARE(live->cursor_dial_speed, speed);
    QCOMPARE(menu->cursor_accur->value(), speed);
    QCOMPARE(spies.dials.count(), cancel ? 0 : 1);
    // Four sections are ticked by default, and each load sends four signals although the file
    // holds dial speeds only. The signals follow the ticked sections, not the keys found. A
    // cancelled dialog sends none.
    QCOMPARE(spies.total(), cancel ? 0 : 4);
}

void TestSettingsMenu::saveAsOnlyColors()
{
    QTemporaryDir dir;
    openDialog();
    QCOMPARE(menu->save_load_index, 58);
    menu->lang_settings_check->setChecked(false);
    menu->geometry_settings_check->setChecked(false);
    menu->dial_settings_check->setChecked(false);
    // The three cleared boxes stand for 8 + 16 + 32 = 56, so 58 drops to 2, the bit of the
    // colours.
    QCOMPARE(menu->save_load_index, 2);
    // Changed in the live store while the dialog is open. Finding this path in the file shows that
    // saving writes the live values, not the dialog's working copy.
    live->current_CSS_path = QStringLiteral("/styles/mine.qss");

    const QString path = dir.filePath(QStringLiteral("colours.ini"));
    QSignalSpy failed(menu.get(), &SettingsMenu::save_failed);
    const Answerer answer = answerFileDialog(path);
    QTest::mouseClick(menu->save_settings_button, Qt::LeftButton);
    QVERIFY(answer->answered());
    QCOMPARE(failed.count(), 0);
    QSettings saved(path, QSettings::IniFormat);
    // The whole key list is compared, so a key written for a section that is not ticked fails the
    // test even if its value is right.
    QCOMPARE(saved.allKeys(), QStringList {"CSS"});
    QCOMPARE(saved.value("CSS").toString(), QStringLiteral("/styles/mine.qss"));
}

void TestSettingsMenu::fitsSmallScreen_data()
{
    QTest::addColumn<int>("points"); // the interface font the window sets at that size
    QTest::newRow("800 x 500, 9 pt") << 9;
    QTest::newRow("larger font, 12 pt") << 12;
}

// On an 800 x 500 screen the dialog shrinks to fit, OK / Apply / Cancel inside and reachable.
void TestSettingsMenu::fitsSmallScreen()
{
    QFETCH(int, points);
    openDialog();
    QFont font = menu->font();
    font.setPointSize(points);
    // The font is set on each child as well, because a widget with a font of its own does not
    // follow its parent's.
    for (QWidget *widget : menu->findChildren<QWidget *>())
        widget->setFont(font);
    menu->setFont(font);
    // Less than an 800 x 500 screen leaves after the window manager's frame and title bar.
    const QSize room(800 - 16, 500 - 48);
    // A window cannot be made smaller than its layout's minimum, so this is checked against 784 x
    // 452 before resizing. The message gives the size that was needed.
    const QSize least = menu->minimumSizeHint();
    QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    menu->resize(room);
    // The window system may carry out a resize later, so the size is polled rather than read once.
    QTRY_COMPARE(menu->size(), room);
    for (QPushButton *button : {menu->ok_button, menu->apply_button, menu->cancel_button}) {
        QVERIFY(button->isVisible());
        // The button's rectangle is mapped to the dialog's coordinates, and contains() asks for
        // all of it, so a button cut off at the edge fails too.
        const QRect at(button->mapTo(menu.get(), QPoint(0, 0)), button->size());
        QVERIFY2(menu->rect().contains(at), qPrintable(button->text()));
    }
}

void TestSettingsMenu::opensShowingEverything_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("points");
    // Whether the pages fit whole on the tests' screen (800 x 600 for Qt 5, 800 x 800 for
    // Qt 6) at that font for certain; elsewhere they either fit or the dialog takes the
    // screen's height.
    QTest::addColumn<bool>("mustFit");
    QTest::newRow("English, 7 pt") << "en_US" << 7 << true;
    QTest::newRow("Russian, 7 pt") << "ru_RU" << 7 << true;
    QTest::newRow("English, 9 pt") << "en_US" << 9 << false;
    QTest::newRow("Russian, 9 pt") << "ru_RU" << 9 << false;
}

// The dialog opens showing both pages whole (no scroll bar, the file buttons at the bottom of
// the settings page in view) wherever the screen has the room, and as tall as the screen
// allows where it has not.
void TestSettingsMenu::opensShowingEverything()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    QFETCH(bool, mustFit);
    // The order matters: the language is chosen, its translation installed and the dictionary
    // filled before the dialog is built from it. openDialog() is not used, because it would show
    // the dialog, and so size it, before the style and the font are set.
    live->current_language = language;
    live->setTranslation();
    dict->setStrings();
    menu = std::make_unique<SettingsMenu>(dict.get(), live.get(), nullptr);
    // Styled as the window styles it: the style sheet's paddings make the pages taller.
    QFile style(QStringLiteral(":/style/style_2.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    menu->setStyleSheet(QString::fromUtf8(style.readAll()));
    QFont font = menu->font();
    font.setPointSize(points);
    for (QWidget *widget : menu->findChildren<QWidget *>())
        widget->setFont(font);
    menu->setFont(font);
    menu->retranslateUI();
    menu->interfaceUpdate(); // as each opening does; showing it sizes it
    menu->tabs->setCurrentWidget(menu->settings_widget);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    auto *pages = menu->findChild<QScrollArea *>();
    QVERIFY(pages);
    // Leaves 16 pixels of width and 48 of height for the window frame. An available area of 800 x
    // 600 gives 784 x 552.
    const QSize room = menu->screen()->availableGeometry().size() - QSize(16, 48);
    const QString sizes = QStringLiteral("%1 x %2 in %3 x %4")
                              .arg(menu->width())
                              .arg(menu->height())
                              .arg(room.width())
                              .arg(room.height());
    // Allowed only in the rows where the pages may be too tall. With mustFit set, a dialog that
    // takes the full height fails the next check.
    if (!mustFit && menu->height() == room.height())
        return; // as tall as it can be; the pages scroll
    QVERIFY2(menu->height() < room.height(), qPrintable(sizes));
    // A maximum of 0 means there is nothing to scroll, so the page fits its viewport. It is polled
    // because the layout may settle after the window is exposed.
    QTRY_COMPARE(pages->verticalScrollBar()->maximum(), 0);
    // The buttons are compared with the visible part of the scroll area, not with the dialog. A
    // button scrolled out of view still has a position, which could lie inside the dialog's
    // rectangle.
    const QRect view(pages->viewport()->mapTo(menu.get(), QPoint(0, 0)), pages->viewport()->size());
    for (QPushButton *button : {menu->load_settings_button, menu->load_last_button,
             menu->load_default_button, menu->save_settings_button}) {
        const QRect at(button->mapTo(menu.get(), QPoint(0, 0)), button->size());
        QVERIFY2(view.contains(at), qPrintable(button->text()));
    }
}

void TestSettingsMenu::russianActive()
{
    live->current_language = QStringLiteral("ru_RU");
    live->setTranslation();
    dict->setStrings();
    openDialog();
    QCOMPARE(menu->language_select->currentText(), QStringLiteral("Русский"));
    // Filling the language box with Russian changes its selection, but that must not count as an
    // edit: the live store already has this language.
    QCOMPARE(menu->update_index, 0);
    QVERIFY(!menu->apply_button->isEnabled());

    menu->retranslateUI();
    QCOMPARE(menu->ok_button->text(), QStringLiteral("ОК"));
    QCOMPARE(menu->dial_accur_box->title(), QStringLiteral("Скорость энкодеров"));
    QCOMPARE(menu->load_settings_button->text(), QStringLiteral("Загрузить..."));
    QCOMPARE(menu->CSS_settings_check->text(), QStringLiteral("Цвета"));
    QCOMPARE(menu->tabs->tabText(0), QStringLiteral("Файлы"));
}

// The test class is declared in a .cpp file, so the moc output has to be included after it to
// supply its meta-object, through which Qt Test finds the slots.
QTEST_MAIN(TestSettingsMenu)
#include "tst_settingsmenu.moc"
