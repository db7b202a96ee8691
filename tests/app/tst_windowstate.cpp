// Start-up state, captions after a language change, dial speeds, style sheets and what
// closing writes (the old copy is made once and never overwritten).
#include "windowfixture.h"

#include "cont_dial.h"
#include "darklook.h"
#include "legendbutton.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QPushButton>

// Each test slot builds its own WindowFixture, which points SettingsData at a temporary folder,
// shows a real MainWindow and, on destruction, deletes the window before it resets that folder.
// The tests change fields of the window's settingsData and then call the method that applies them,
// such as setDialSettings(), setTranslation() or parse_CSS(), or close the window to have them
// written. Results are read back from the widgets or from the files on disk. A slot ending in
// _data supplies rows for the slot of the same name, which runs once for each row with a fresh
// window.
class TestWindowState : public QObject
{
    Q_OBJECT

private slots:
    void startWithoutFiles();
    void closeKeepsFirstOldCopy();
    void dialSpeeds_data();
    void dialSpeeds();
    void retranslateCaptions();
    void styleSheets();
    void styleFiles_data();
    void styleFiles();
    void garbageGeometryIgnored();
};

// start() gets no INI text and so writes no settings file: the values compared here are the
// window's defaults in an empty folder.
void TestWindowState::startWithoutFiles()
{
    WindowFixture f;
    MainWindow *w = f.start();
    QCOMPARE(w->KU_button->text(), QString("KU\n1.499"));
    QCOMPARE(w->scale_button->text(), QString("Scale\n31.25 m"));
    QCOMPARE(w->delta_lbl->text(), QString("Δ = 0.00 m"));
    QCOMPARE(w->curA_button->text(), QString("Cursor A\n x = 0.00 m\n y = "));
    QCOMPARE(w->legend_button->text(), QString("Files..."));
    QCOMPARE(w->selected_rfg[0]->text(), QString("RFG 1\n(not loaded)"));
    QCOMPARE(w->down_buttons->checkedId(), 7);
    QCOMPARE(w->up_buttons->checkedId(), 1);
    QCOMPARE(w->rfg_buttons->checkedId(), 0);
    // The two lists together name the ids 0 to 9 once each. QButtonGroup::button() returns null
    // for an id it does not have, so a renumbered mode would crash here instead of failing a
    // comparison.
    for (int id : {0, 2, 4, 5, 6, 9})
        QVERIFY(!w->down_buttons->button(id)->isEnabled());
    for (int id : {1, 3, 7, 8})
        QVERIFY(w->down_buttons->button(id)->isEnabled());
    // Button group ids are the mode values.
    QCOMPARE(w->down_buttons->id(w->scale_button), 8);
    QCOMPARE(w->up_buttons->id(w->curB_button), 2);
    QCOMPARE(w->cur_nav_group->id(w->curB_nav_button), 2);
    QCOMPARE(w->scale_nav_group->id(w->scale_up_button), 1);
    QCOMPARE(w->scroll_nav_group->id(w->scroll_left_button), 0);
    QCOMPARE(w->rfg_buttons->id(w->selected_rfg[5]), 5);
    QCOMPARE(w->param_dial->titleText, QString("X Shift\n"));
}

// Three closes of one window: the first writes only the current file, the second also leaves an
// old copy, and the third has to leave that copy byte for byte as it was.
void TestWindowState::closeKeepsFirstOldCopy()
{
    WindowFixture f;
    MainWindow *w = f.start();
    const QString current = SettingsData::currentSettingsPath();
    const QString old = SettingsData::oldSettingsPath();
    QVERIFY(!QFile::exists(current));
    w->close();
    QVERIFY(QFile::exists(current));
    QVERIFY(!QFile::exists(old));

    // The same window object is shown again, so closing must not delete it; the fixture's
    // unique_ptr owns it.
    w->show();
    w->close();
    QVERIFY(QFile::exists(old));
    QFile first(old);
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray kept = first.readAll();
    first.close();

    // The new language shows that the third close really wrote the current file. Without it, an
    // unchanged old copy could also come from a close that saved nothing.
    w->settingsData->current_language = "ru_RU";
    w->show();
    w->close();
    QFile again(old);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), kept);
    QSettings written(current, QSettings::IniFormat);
    QCOMPARE(written.value("language").toString(), QString("ru_RU"));
}

// The rows hold the speed as set and the dial maximum expected from it, which stays between 10 and
// 1000: -7 and 0 become 10, 2147483647 becomes 1000, and 110 passes unchanged.
void TestWindowState::dialSpeeds_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("applied");
    QTest::newRow("110") << 110 << 110;
    QTest::newRow("-7") << -7 << 10;
    QTest::newRow("0") << 0 << 10;
    QTest::newRow("2147483647") << 2147483647 << 1000;
}

void TestWindowState::dialSpeeds()
{
    QFETCH(int, speed);
    QFETCH(int, applied);
    WindowFixture f;
    MainWindow *w = f.start();
    w->settingsData->cursor_dial_speed = speed;
    w->settingsData->param_dial_speed = speed;
    w->setDialSettings();
    QCOMPARE(w->cursor_dial->maximum(), applied);
    QCOMPARE(w->param_dial->maximum(), applied);
    // While the scale is selected the parameter dial keeps its eight steps per turn.
    w->scale_button->setChecked(true);
    QCOMPARE(w->param_dial->maximum(), 8);
    w->settingsData->param_dial_speed = 300;
    // Both speeds get the same new value, so the one call below has to tell the dials apart: the
    // cursor dial goes to 300 while the other stays at 8.
    w->settingsData->cursor_dial_speed = 300;
    w->setDialSettings();
    QCOMPARE(w->param_dial->maximum(), 8);
    QCOMPARE(w->cursor_dial->maximum(), 300);
}

// The language is switched to Russian and back in one running window, so captions have to be
// rebuilt each time, including those that carry a slot number or a value. Slots count from 0 and
// captions from 1: selected_rfg[2] reads "RFG 3".
void TestWindowState::retranslateCaptions()
{
    WindowFixture f;
    MainWindow *w = f.start();
    w->settingsData->current_language = "ru_RU";
    w->settingsData->setTranslation();
    QCOMPARE(w->legend_button->text(), QString("Файлы..."));
    QCOMPARE(w->selected_rfg[2]->text(), QString("РФГ 3\n(не загружено)"));
    QCOMPARE(w->smooth_button->text(), QString("Сглаживание"));
    QCOMPARE(w->scale_wheel_action->text(), QString("Колесо меняет масштаб"));
    QCOMPARE(w->KU_button->text(), QString("КУ\n1.499"));
    w->settingsData->current_language = "en_US";
    w->settingsData->setTranslation();
    QCOMPARE(w->legend_button->text(), QString("Files..."));
    QCOMPARE(w->reset_all_button->text(), QString("Reset All"));
    QCOMPARE(w->selected_rfg[2]->text(), QString("RFG 3\n(not loaded)"));
}

void TestWindowState::styleSheets()
{
    WindowFixture f;
    MainWindow *w = f.start();
    // The built-in look: the panel colours, and each trace button framed in its trace colour.
    QVERIFY(DarkLook::shows(w));
    QCOMPARE(w->centralWidget->palette().color(QPalette::Window), QColor(64, 65, 66));
    LegendButton *second = w->selected_rfg[1];
    second->setVis(true); // a slot without a trace has no frame
    const QImage framed = second->grab().toImage();
    // The sample is the middle of the lowest pixel row, so the frame has to reach the button's
    // bottom edge. The check below allows a range of colours, not one exact value.
    const QRgb rim = framed.pixel(framed.width() / 2, framed.height() - 1);
    QVERIFY2(
        qGreen(rim) > 200 && qBlue(rim) > 200 && qRed(rim) < 100, qPrintable(QColor(rim).name()));
    // No such file is made in the fixture folder. The window must then end up with neither a sheet
    // nor the built-in look.
    w->settingsData->current_CSS_path = f.dir.filePath("missing.qss");
    w->settingsData->parse_CSS();
    QCOMPARE(w->styleSheet(), QString());
    QVERIFY(!DarkLook::shows(w));
    QVERIFY(w->centralWidget->palette().color(QPalette::Window) != QColor(64, 65, 66));
    QVERIFY(second->grab().toImage() != framed);
    QCOMPARE(w->Plot_Scene->backgroundBrush().color(), QColor(11, 12, 13));
}

void TestWindowState::styleFiles_data()
{
    QTest::addColumn<QString>("text"); // the style file's text; empty: the built-in one's
    QTest::addColumn<bool>("builtInLook");
    QTest::newRow("copy of the built-in sheet") << QString() << true;
    QTest::newRow("edited sheet") << QStringLiteral("QWidget { background: rgb(10, 20, 30); }")
                                  << false;
}

// A style file is applied as the window's sheet unless it says what the built-in look says;
// then the window keeps its look without parsing the text again.
void TestWindowState::styleFiles()
{
    QFETCH(QString, text);
    QFETCH(bool, builtInLook);
    WindowFixture f;
    MainWindow *w = f.start();
    const QString sheet = text.isEmpty() ? DarkLook::builtInSheet() : text;
    // An empty built-in sheet would turn the first row into a test of an empty file, so it is
    // ruled out first.
    QVERIFY(!sheet.isEmpty());
    // Row texts should stay within ASCII: toLatin1() replaces characters it cannot hold, and the
    // sheet comparison below would then fail.
    const QString path = f.writeBytes("mine.qss", sheet.toLatin1());
    w->settingsData->current_CSS_path = path;
    w->settingsData->parse_CSS();
    QCOMPARE(DarkLook::shows(w), builtInLook);
    QCOMPARE(w->styleSheet(), builtInLook ? QString() : sheet);
    // The value dialog is a window of its own: it gets an edited sheet as well.
    if (!builtInLook)
        QCOMPARE(w->input_dialog->styleSheet(), sheet);
    // The second colour repeats the background in the edited row's text, so another row with an
    // edited sheet needs that same background.
    const QColor panel = builtInLook ? QColor(64, 65, 66) : QColor(10, 20, 30);
    QCOMPARE(w->reset_all_button->palette().color(QPalette::Button), panel);
    // Back to the built-in file.
    w->settingsData->current_CSS_path = QStringLiteral(":/style/style_2.qss");
    w->settingsData->parse_CSS();
    QVERIFY(DarkLook::shows(w));
    QCOMPARE(w->styleSheet(), QString());
    QCOMPARE(w->reset_all_button->palette().color(QPalette::Button), QColor(64, 65, 66));
}

void TestWindowState::garbageGeometryIgnored()
{
    WindowFixture f;
    // The text is on disk before the window is constructed. The expected size is the default that
    // start() passes to resize() afterwards.
    MainWindow *w = f.start("[WindowState]\ngeometry=@ByteArray(garbage)\nwindowState=xyz\n");
    QCOMPARE(w->size(), QSize(800, 500));
}

QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
