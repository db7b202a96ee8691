// Getting files into the channel slots: the multi-file dialog, refusing unusable files with a
// message, more than six files, re-reading a slot and "Reset All".
#include "dialoghelpers.h"
#include "unprivileged.h"
#include "windowfixture.h"

#include "legendbutton.h"
#include "settingsmenu.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "limitsandmarks.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <unistd.h>

class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    void chooseSetThroughDialog();
    void moreThanSixFiles();
    void noticeOverItsWindow_data();
    void noticeOverItsWindow();
    void refusedFileKeepsSlot_data();
    void refusedFileKeepsSlot();
    void refusedStoredFileEmptiesSlot();
    void refusalsAtStartSpeakTheStoredLanguage();
    void kuNotANumberIsTold_data();
    void kuNotANumberIsTold();
    void zerosAreNoRecord();
    void hostileRecordsLoad_data();
    void hostileRecordsLoad();
    void resetAllEndsDifferenceMode();
    void resetOneSlot();
};

void TestLoading::chooseSetThroughDialog()
{
    WindowFixture f;
    QStringList names;
    for (int i = 0; i < 5; ++i)
        names << f.writeFile(QString("t%1.tdr").arg(i)).section('/', -1);
    MainWindow *w = f.start();
    const QString folder = f.dir.path();

    {
        const Answerer chosen = answerFileDialog(folder, names);
        w->files_slot();
        QVERIFY(chosen->answered());
    }
    QCOMPARE(int(w->rfg_read_index), 31);

    {
        const Answerer chosen = answerFileDialog(folder, {"t2.tdr", "t0.tdr", "t4.tdr"});
        w->files_slot();
        QVERIFY(chosen->answered());
    }
    QCOMPARE(int(w->rfg_read_index), 7);
    QCOMPARE(w->settingsData->read_index, 7);
    QCOMPARE(w->rfg_DATA[0].file_name, QString("t2"));
    QCOMPARE(w->rfg_DATA[1].file_name, QString("t0"));
    QCOMPARE(w->rfg_DATA[2].file_name, QString("t4"));
    QCOMPARE(w->settingsData->last_folder, folder);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w->rfg_series[i]->count(), 499);
        QVERIFY(w->rfg_series[i]->isVisible());
    }
    QVERIFY(!w->rfg_series[3]->isVisible());
    QVERIFY(!w->selected_rfg[4]->vis());

    {
        const Answerer chosen = answerFileDialog(folder, {"t1.tdr", "t3.tdr"});
        w->files_slot();
        QVERIFY(chosen->answered());
    }
    QCOMPARE(int(w->rfg_read_index), 3);
    QVERIFY(!w->rfg_series[2]->isVisible());
    QVERIFY(!w->selected_rfg[2]->vis());

    // Cancelling changes nothing, the folder included.
    w->settingsData->last_folder = "/somewhere/else";
    {
        const Answerer chosen = answerFileDialog(folder, {});
        w->files_slot();
        QVERIFY(chosen->answered());
    }
    QCOMPARE(int(w->rfg_read_index), 3);
    QCOMPARE(w->settingsData->last_folder, QString("/somewhere/else"));
    QVERIFY(!MainWindowProbe::noticeBox(*w) || !MainWindowProbe::noticeBox(*w)->isVisible());
}

void TestLoading::moreThanSixFiles()
{
    WindowFixture f;
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << f.writeFile(QString("m%1.tdr").arg(i)).section('/', -1);
    MainWindow *w = f.start();
    {
        const Answerer chosen = answerFileDialog(f.dir.path(), names);
        w->files_slot();
        QVERIFY(chosen->answered());
    }
    QCOMPARE(int(w->rfg_read_index), 63);
    QCOMPARE(w->rfg_DATA[5].file_name, QString("m5"));
    const QString text = shownReport(w);
    QVERIFY2(text.contains("m6.tdr") && text.contains("m7.tdr"), qPrintable(text));
    QVERIFY(!text.contains("m5.tdr"));
    QVERIFY(!MainWindowProbe::noticeBox(*w)->isModal());
}

void TestLoading::noticeOverItsWindow_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("start-up: a file of the settings is missing") << "start-up";
    QTest::newRow("the settings dialog could not save") << "settings dialog";
    QTest::newRow("a file refused while the settings dialog is up") << "modal dialog";
}

// A message opens in front of the window that caused it, centred over that window.
void TestLoading::noticeOverItsWindow()
{
    QFETCH(QString, cause);
    WindowFixture f;
    QDir().mkpath(f.dir.filePath("settings"));
    SettingsData::setSettingsFolderForTests(f.dir.filePath("settings"));
    if (cause == "start-up")
        f.writeBytes(
            "settings/settings_current.ini", settingsWithFiles({f.dir.filePath("gone.tdr")}));
    f.w.reset(new MainWindow);
    MainWindow *w = f.w.get();
    w->setGeometry(300, 200, 800, 500);
    w->show();
    QWidget *owner = w;
    if (cause == "settings dialog") {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->settingsDialog()->setGeometry(500, 150, 420, 540);
        w->settingsMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->settingsMenu));
        emit w->settingsMenu->save_failed(f.dir.filePath("settings/x.ini"));
        owner = w->settingsMenu;
    }
    if (cause == "modal dialog") {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->settingsDialog()->setGeometry(500, 150, 420, 540);
        w->settingsMenu->setWindowModality(Qt::ApplicationModal);
        w->settingsMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->settingsMenu));
        QVERIFY(!w->read_rfg_DATA(f.dir.filePath("gone.tdr"), 2));
        MainWindowProbe::reportRefusedFiles(*w);
        owner = w->settingsMenu;
    }
    QVERIFY(!shownReport(w).isEmpty());
    QMessageBox *box = MainWindowProbe::noticeBox(*w);
    QCOMPARE(box->parentWidget(), owner);
    const auto offset = [box, owner] {
        return (box->geometry().center() - owner->geometry().center()).manhattanLength();
    };
    const auto where = [box, owner] {
        return QStringLiteral("box %1,%2 %3x%4 over %5,%6 %7x%8")
            .arg(box->x())
            .arg(box->y())
            .arg(box->width())
            .arg(box->height())
            .arg(owner->x())
            .arg(owner->y())
            .arg(owner->width())
            .arg(owner->height());
    };
    QVERIFY2(offset() <= 4, qPrintable(where()));
    // The window manager may still put the window elsewhere (or the user moves it, or it is
    // resized) while the box is up: the box goes along, centred.
    owner->move(owner->pos() + QPoint(120, 90));
    QTRY_VERIFY2(offset() <= 4, qPrintable(where()));
    owner->resize(owner->size() + QSize(60, 40));
    QTRY_VERIFY2(offset() <= 4, qPrintable(where()));
}

void TestLoading::refusedFileKeepsSlot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("100 bytes") << "short"
                               << "shorter than a reflectogram: 100 of 37775 bytes";
    QTest::newRow("empty") << "empty"
                           << "shorter than a reflectogram: 0 of 37775 bytes";
    QTest::newRow("folder") << "folder"
                            << "is a folder";
    QTest::newRow("missing") << "missing"
                             << "cannot be opened: no such file or directory";
    QTest::newRow("unreadable") << "unreadable"
                                << "cannot be opened: permission denied";
}

void TestLoading::refusedFileKeepsSlot()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == "unreadable" && unprivileged::needed())
        VARNEL_RUN_UNPRIVILEGED();
    WindowFixture f;
    const QString good = f.writeFile("good.tdr");
    QString bad = f.dir.filePath("bad.tdr");
    if (kind == "short")
        f.writeBytes("bad.tdr", QByteArray(100, 'x'));
    else if (kind == "empty")
        f.writeBytes("bad.tdr", QByteArray());
    else if (kind == "folder")
        QDir().mkpath(bad);
    else if (kind == "unreadable") {
        f.writeFile("bad.tdr");
        QFile::setPermissions(bad, QFileDevice::WriteOwner);
    }
    MainWindow *w = f.start(settingsWithFiles({good}));
    QCOMPARE(int(w->rfg_read_index), 1);

    // A loaded slot keeps its file; an empty slot stays empty.
    w->add_Selected_RFG(bad, 0);
    w->add_Selected_RFG(bad, 3);
    QCOMPARE(int(w->rfg_read_index), 1);
    QCOMPARE(w->rfg_DATA[0].file_name, QString("good"));
    QCOMPARE(w->settingsData->current_files[0], good);
    QVERIFY(!w->selected_rfg[3]->vis());
    const QString text = shownReport(w);
    QVERIFY2(text.contains(QDir::toNativeSeparators(bad) + ": " + reason), qPrintable(text));
    // Both refusals of the action are in one message.
    QCOMPARE(text.count(QDir::toNativeSeparators(bad)), 2);
}

void TestLoading::refusedStoredFileEmptiesSlot()
{
    WindowFixture f;
    const QString good = f.writeFile("good.tdr");
    const QString shorter = f.writeBytes("short.tdr", QByteArray(100, 'x'));
    MainWindow *w = f.start(settingsWithFiles({shorter, good}, 0));
    // The refused slot 0 is empty, so the loaded slot 1 becomes the master and is selected.
    QCOMPARE(int(w->rfg_read_index), 2);
    QCOMPARE(w->rfg_master_ID, 1);
    QCOMPARE(w->rfg_ID, 1);
    QVERIFY(shownReport(w).contains("short.tdr"));
}

void TestLoading::refusalsAtStartSpeakTheStoredLanguage()
{
    WindowFixture f;
    const QString shorter = f.writeBytes("short.tdr", QByteArray(100, 'x'));
    // Slot 2 is marked without a file of its own.
    MainWindow *w = f.start(
        "[General]\nlanguage=ru_RU\n[PrevFiles]\nStateIndex=5\nfile1=" + shorter.toUtf8() + "\n");
    const QString text = shownReport(w);
    QVERIFY2(text.contains(
                 QDir::toNativeSeparators(shorter) + ": короче рефлектограммы: 100 из 37775 байт"),
        qPrintable(text));
    QVERIFY2(text.contains("РФГ 3: в настройках не указан файл"), qPrintable(text));
    QCOMPARE(MainWindowProbe::noticeBox(*w)->windowTitle(), QString("Файлы не загружены"));
    QCOMPARE(int(w->rfg_read_index), 0);
}

void TestLoading::kuNotANumberIsTold_data()
{
    QTest::addColumn<float>("ku");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("title");
    QTest::newRow("+inf") << std::numeric_limits<float>::infinity() << "en_US"
                          << ": its KU is not a number (inf): the default 1.499 is used"
                          << "Files loaded with a correction";
    QTest::newRow("NaN, Russian") << std::numeric_limits<float>::quiet_NaN() << "ru_RU"
                                  << QString::fromUtf8(
                                         ": КУ в файле не число (NaN): взят КУ по умолчанию 1.499")
                                  << QString::fromUtf8("Файлы загружены с поправкой");
}

// A master whose KU is not a number is shown with the default KU, and the notice says so in
// the words it uses for a refused file.
void TestLoading::kuNotANumberIsTold()
{
    QFETCH(float, ku);
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(QString, title);
    WindowFixture f;
    tdrgen::Params p;
    p.KU = ku;
    const QString path = f.writeFile("odd.tdr", p);
    MainWindow *w
        = f.start(settingsWithFiles({path}) + "[General]\nlanguage=" + language.toLatin1() + "\n");
    const QString text = shownReport(w);
    QVERIFY2(text.contains(QDir::toNativeSeparators(path) + line), qPrintable(text));
    QCOMPARE(MainWindowProbe::noticeBox(*w)->windowTitle(), title);
    QCOMPARE(int(w->rfg_read_index), 1);
    QCOMPARE(float(w->master_params.KU), float(units::kDefaultKU));
    const float kept = w->rfg_DATA[0].f_p_tarn.ch.params.KU;
    QVERIFY(!std::isfinite(kept)); // the record as stored

    // Loaded into a slot later, the same is told again.
    MainWindowProbe::noticeBox(*w)->hide();
    w->add_Selected_RFG(path, 2);
    QVERIFY2(shownReport(w).contains(QDir::toNativeSeparators(path) + line), qPrintable(text));
}

// A file of zeros (a sparse one of 10 GiB) is no record: refused with that reason, as the
// master and beside one, so the other trace keeps its own KU and master.
void TestLoading::zerosAreNoRecord()
{
    WindowFixture f;
    const QString zeros = f.writeBytes("zeros.tdr", QByteArray());
    QVERIFY(QFile(zeros).resize(qint64(10) << 30));
    tdrgen::Params p;
    p.KU = 2.0f;
    const QString good = f.writeFile("good.tdr", p);
    MainWindow *w = f.start(settingsWithFiles({zeros, good}, 0));
    const QString text = shownReport(w);
    QVERIFY2(text.contains(QDir::toNativeSeparators(zeros)
                 + ": not a reflectogram: its KU, sampling step and samples are all zero"),
        qPrintable(text));
    QCOMPARE(int(w->rfg_read_index), 2);
    QCOMPARE(w->rfg_master_ID, 1);
    QCOMPARE(float(w->master_params.KU), 2.0f);
    MainWindowProbe::noticeBox(*w)->hide();
    w->add_Selected_RFG(zeros, 3);
    QCOMPARE(int(w->rfg_read_index), 2);
    QVERIFY(shownReport(w).contains(QDir::toNativeSeparators(zeros)));
}

void TestLoading::hostileRecordsLoad_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<quint32>("delay");
    QTest::addColumn<quint32>("shiftX");
    QTest::addColumn<float>("ku");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("NaN") << nan << 0u << 0u << nan;
    QTest::newRow("infinite") << inf << 0u << 0u << -inf;
    QTest::newRow("negative") << -5.0f << 10u << 3u << 0.0f;
    QTest::newRow("huge step") << 1e30f << 0xFFFFFFFFu << 0x7FFFFFFFu << 1e30f;
    QTest::newRow("far delay") << 2.5f << 0xFFFFFFFFu << 0xFFFFFFFFu << 1.5f;
}

void TestLoading::hostileRecordsLoad()
{
    QFETCH(float, minstep);
    QFETCH(quint32, delay);
    QFETCH(quint32, shiftX);
    QFETCH(float, ku);
    WindowFixture f;
    tdrgen::Params p;
    p.sample_minstep = minstep;
    p.delay = delay;
    p.shiftX = shiftX;
    p.KU = ku;
    const QString path = f.writeFile("hostile.tdr", p);
    MainWindow *w = f.start(settingsWithFiles({path, f.writeFile("good.tdr")}));
    QCOMPARE(int(w->rfg_read_index), 3);
    QVERIFY(w->rfg_DATA[0].coef_from_min >= 1);
    QVERIFY(std::isfinite(w->master_params.KU));
    QVERIFY(w->master_params.KU >= 1.0f && w->master_params.KU <= 10.0f);
    QVERIFY(!w->KU_button->text().contains("nan") && !w->KU_button->text().contains("inf"));
    QVERIFY(w->cust_axisX->min() >= 0 && w->cust_axisX->max() <= w->x_length);
    // Both modes draw it without trouble.
    w->difference_button->setChecked(true);
    w->cursorSetup_slot(300);
    w->rfg_buttons->button(1)->setChecked(true);
    w->cursorSetup_slot(1000);
    w->smooth_button->setChecked(true);
    w->difference_button->setChecked(false);
    QCOMPARE(int(w->rfg_read_index), 3);
}

void TestLoading::resetAllEndsDifferenceMode()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr"), f.writeFile("b.tdr")}));
    w->difference_button->setChecked(true);
    QCOMPARE(w->diff_flag, DIFF);
    w->scale_change(2);
    w->plotScroll(40);
    QCOMPARE(w->cust_axisX->min(), 40.0);
    w->reset_all_button->click();
    QCOMPARE(w->diff_flag, NORMAL);
    QVERIFY(!w->difference_button->isChecked());
    QCOMPARE(w->cust_axisX->min(), 0.0);
    QCOMPARE(int(w->rfg_read_index), 3);
}

void TestLoading::resetOneSlot()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr"), f.writeFile("b.tdr")}));
    w->rfg_buttons->button(1)->setChecked(true);
    w->V_Offset_change(40);
    w->rfg_buttons->button(0)->setChecked(true);
    w->V_Offset_change(30);
    // Slot 1 is not the master: only it is read again.
    w->resetCurrent_slot(1);
    QCOMPARE(w->rfg_DATA[1].offset, 0);
    QCOMPARE(w->rfg_DATA[0].offset, 30);
    // The master's reset resets everything.
    w->rfg_buttons->button(1)->setChecked(true);
    w->V_Offset_change(20);
    w->resetCurrent_slot(0);
    QCOMPARE(w->rfg_DATA[0].offset, 0);
    QCOMPARE(w->rfg_DATA[1].offset, 0);
}

QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
