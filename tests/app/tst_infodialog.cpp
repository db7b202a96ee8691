// Guards the information dialog: opened from a legend menu and by Ctrl+I, one per window,
// following the selected slot, listing the decoded record, and a comparison page that
// highlights exactly the rows whose values differ.
#include "windowfixture.h"

#include "batchsummary.h"
#include "infodialog.h"
#include "markoverlay.h"
#include "report.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

using Change = std::function<void(MainWindow *, const QString &other)>;
Q_DECLARE_METATYPE(Change)

namespace {

InfoLauncher *launcherOf(MainWindow *w)
{
    return w->findChild<InfoLauncher *>(QString(), Qt::FindDirectChildrenOnly);
}

// Value shown for `key` on the record page.
QString shownValue(InfoDialog *dialog, const QString &key)
{
    QTreeWidget *tree = dialog->fields();
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            if (group->child(i)->data(0, Qt::UserRole).toString() == key)
                return group->child(i)->text(1);
        }
    }
    return QStringLiteral("<missing %1>").arg(key);
}

// Sorted, so a failure prints both lists.
QStringList highlightedKeys(InfoDialog *dialog)
{
    QStringList keys;
    QTableWidget *table = dialog->comparison();
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString key = table->item(r, 0)->data(InfoDialog::KeyRole).toString();
        bool all = true, any = false;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *item = table->item(r, c); // none beside a group title
            const bool lit = item && item->background().style() != Qt::NoBrush;
            all = all && lit;
            any = any || lit;
        }
        if (any) {
            // A row is highlighted whole, and never a group title.
            if (!all || key.isEmpty())
                keys.append(QStringLiteral("<partly %1>").arg(r));
            keys.append(key);
        }
    }
    keys.sort();
    return keys;
}

tdrgen::Params withMarks()
{
    tdrgen::Params p;
    p.sample_minstep = 5.0f;
    p.sn = 230117;
    p.status = Protocol_Ostrel::CH_FAILED_BREAK;
    p.marks = {{90, 1.5f, tdrgen::toCp1251(QString::fromUtf8("Муфта 3"))}};
    p.note = tdrgen::toCp1251(QString::fromUtf8("Пара 5"));
    return p;
}

// The field `key` of the summary line varnel-batch writes for `record` (fields before the notes
// hold no comma).
QString summaryField(const Protocol_Ostrel::TDR_FILE_t &record, const QString &key)
{
    const QStringList fields = batchsummary::row("r.tdr", &record).split(',');
    const int at = batchsummary::columns().indexOf(key);
    return at >= 0 && at < fields.size() ? fields[at] : QStringLiteral("<missing %1>").arg(key);
}

// Opens the information dialog on slot 0.
InfoDialog *openInfo(MainWindow *w)
{
    launcherOf(w)->legendAction(0)->trigger();
    InfoDialog *dialog = launcherOf(w)->dialog();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }))
        return nullptr;
    return dialog;
}

} // namespace

class TestInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void openedFromLegendMenu();
    void ctrlIFollowsSelection();
    void comparisonHighlightsDifferingRows();
    void copiesThePage();
    void translated();
    void savedCursorsInTheUnitShown();
    void oneDateEverywhere_data();
    void oneDateEverywhere();
    void oneNumberEverywhere_data();
    void oneNumberEverywhere();
    void oneWordEverywhere_data();
    void oneWordEverywhere();
    void comparisonShowsValuesWhole_data();
    void comparisonShowsValuesWhole();
    void reopenedOnTheStateNow_data();
    void reopenedOnTheStateNow();
};

void TestInfoDialog::openedFromLegendMenu()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    const QString b = f.writeFile("b.tdr", withMarks());
    MainWindow *w = f.start(settingsWithFiles({a, b}));
    InfoLauncher *launcher = launcherOf(w);
    QVERIFY(launcher);
    QVERIFY(!launcher->dialog()); // made on first use

    // The entry follows a separator near the end of slot 2's menu; only "History..." is
    // below it.
    const QList<QAction *> entries = w->selected_rfg[1]->contextMenu->actions();
    const int at = entries.indexOf(launcher->legendAction(1));
    QCOMPARE(at, entries.size() - 2);
    QVERIFY(entries[at - 1]->isSeparator());
    QCOMPARE(entries[at]->text(), QString("Information..."));
    QCOMPARE(entries.last()->text(), QString("History..."));
    entries[at]->trigger();

    InfoDialog *dialog = launcher->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString("Information"));
    QCOMPARE(dialog->slot(), 1);
    QVERIFY(dialog->fileLabel()->text().contains(QDir::toNativeSeparators(b)));
    QCOMPARE(shownValue(dialog, "sn"), QString("230117"));
    QCOMPARE(shownValue(dialog, "status"), QString("failed (break)"));
    QCOMPARE(shownValue(dialog, "mark[0].note"), QString::fromUtf8("Муфта 3"));
    QCOMPARE(shownValue(dialog, "note"), QString::fromUtf8("Пара 5"));
    // The saved cursor as a distance at the KU in force (tdrgen puts it on the fault).
    QVERIFY(shownValue(dialog, "cursor[0].distance").endsWith(" m"));
    QStringList groups;
    for (int g = 0; g < dialog->fields()->topLevelItemCount(); ++g)
        groups << dialog->fields()->topLevelItem(g)->text(0);
    QCOMPARE(groups,
        (QStringList {"Instrument", "Channel", "Settings", "Test date and time",
            "Saved cursors and fault", "Measured values", "Site", "Marks", "Notes"}));

    // Another slot's entry reuses the one dialog of the window.
    launcher->legendAction(0)->trigger();
    QCOMPARE(w->findChildren<InfoDialog *>().size(), 1);
    QCOMPARE(dialog->slot(), 0);
    QCOMPARE(shownValue(dialog, "sn"), QString("210015"));

    // An empty slot's entry is not offered; shown all the same (its channel selected while
    // the dialog is open), the slot says it is empty.
    QVERIFY(!launcher->legendAction(4)->isEnabled());
    dialog->showSlot(4);
    QCOMPARE(dialog->fields()->topLevelItemCount(), 0);
    QVERIFY(dialog->fileLabel()->text().contains("(not loaded)"));
}

void TestInfoDialog::ctrlIFollowsSelection()
{
    WindowFixture f;
    tdrgen::Params other;
    other.sn = 77;
    const QString a = f.writeFile("a.tdr");
    const QString b = f.writeFile("b.tdr", other);
    MainWindow *w = f.start(settingsWithFiles({a, b}));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->selected_rfg[1]->setChecked(true);
    settle(w);
    QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
    InfoDialog *dialog = launcherOf(w)->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->slot(), 1);
    QCOMPARE(shownValue(dialog, "sn"), QString("77"));

    // Selecting another slot in the legend moves the open dialog with it, once the window
    // has said that its state changed.
    w->selected_rfg[0]->setChecked(true);
    settle(w);
    QCOMPARE(dialog->slot(), 0);
    QCOMPARE(shownValue(dialog, "sn"), QString("210015"));

    // The saved cursor's distance follows the KU in force (225 ns, 180 base steps).
    QCOMPARE(shownValue(dialog, "cursor[0].distance"), QString("22.50 m"));
    w->KU_change(2.0);
    QTRY_COMPARE(shownValue(dialog, "cursor[0].distance"), QString("16.86 m"));

    // Clearing the slot shown empties the page once the window is done.
    w->remove_Selected_RFG(0);
    QTRY_COMPARE(dialog->fields()->topLevelItemCount(), 0);
    // A new file in the slot shows at once: its record, not the old one.
    w->add_Selected_RFG(b, 0);
    QTRY_COMPARE(shownValue(dialog, "sn"), QString("77"));
}

void TestInfoDialog::comparisonHighlightsDifferingRows()
{
    WindowFixture f;
    tdrgen::Params base;
    tdrgen::Params wider = base;
    wider.pulse_width = 40;
    tdrgen::Params marked = base;
    marked.marks = {{90, 1.5f, "splice"}};
    const QString a = f.writeFile("a.tdr", base);
    const QString b = f.writeFile("b.tdr", base);
    const QString c = f.writeFile("c.tdr", wider);
    const QString d = f.writeFile("d.tdr", marked);
    MainWindow *w = f.start(settingsWithFiles({a, b}));
    launcherOf(w)->open(0);
    InfoDialog *dialog = launcherOf(w)->dialog();
    dialog->tabs()->setCurrentIndex(1);
    QCOMPARE(dialog->tabs()->tabText(1), QString("Comparison"));
    // Two identical records: nothing stands out.
    QCOMPARE(dialog->comparison()->columnCount(), 3);
    QCOMPARE(highlightedKeys(dialog), QStringList());

    // A wider pulse: exactly that row (and the writer's check byte, a sum over the record),
    // whichever columns agree.
    w->add_Selected_RFG(c, 3);
    QTRY_COMPARE(dialog->comparison()->columnCount(), 4);
    QCOMPARE(highlightedKeys(dialog), (QStringList {"crc", "pulse_width"}));
    QCOMPARE(dialog->comparison()->horizontalHeaderItem(3)->foreground().color(),
        QColor(255, 0, 0)); // slot 4's colour

    // A mark only the new record of slot 2 has: its four rows, the check byte, and the pulse
    // of slot 4 still.
    w->add_Selected_RFG(d, 1);
    QTRY_COMPARE(dialog->comparison()->horizontalHeaderItem(2)->text(), QString("RFG 2\nd"));
    QCOMPARE(
        dialog->comparison()->horizontalHeaderItem(2)->foreground().color(), QColor(0, 255, 255));
    QTRY_COMPARE(highlightedKeys(dialog),
        (QStringList {"crc", "mark[0].KU_left", "mark[0].distance_smpl", "mark[0].id",
            "mark[0].note", "pulse_width"}));
}

void TestInfoDialog::copiesThePage()
{
    WindowFixture f;
    const QString b = f.writeFile("b.tdr", withMarks());
    MainWindow *w = f.start(settingsWithFiles({b}));
    launcherOf(w)->open(0);
    InfoDialog *dialog = launcherOf(w)->dialog();
    QTRY_VERIFY(dialog->isVisible());
    QApplication::clipboard()->clear();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog->fields(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(dialog->fileLabel()->text() + "\n\nInstrument\n"));
    QVERIFY(copied.contains(QString::fromUtf8("  Mark 1: note: Муфта 3\n")));
    QVERIFY(copied.contains("  Serial number: 230117\n"));

    // The comparison page copies as a table, one line per row.
    dialog->tabs()->setCurrentIndex(1);
    QTest::keyClick(dialog->comparison(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    QCOMPARE(lines.first(), QString("Field\tRFG 1 b"));
    QVERIFY(lines.contains("Serial number\t230117"));
}

void TestInfoDialog::translated()
{
    WindowFixture f;
    const QString b = f.writeFile("b.tdr", withMarks());
    MainWindow *w = f.start(settingsWithFiles({b}) + "[General]\nlanguage=ru_RU\n");
    QCOMPARE(launcherOf(w)->legendAction(0)->text(), QString::fromUtf8("Информация..."));
    launcherOf(w)->open(0);
    InfoDialog *dialog = launcherOf(w)->dialog();
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Информация"));
    QCOMPARE(shownValue(dialog, "status"), QString::fromUtf8("не пройден (обрыв)"));
    QCOMPARE(dialog->fields()->topLevelItem(0)->text(0), QString::fromUtf8("Прибор"));
    // The chart menu's switch speaks the same language.
    QCOMPARE(
        w->findChild<MarkOverlay *>()->showAction()->text(), QString::fromUtf8("Показывать метки"));
}

void TestInfoDialog::comparisonShowsValuesWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::newRow("Russian, two slots") << "ru_RU" << 2;
    QTest::newRow("English, two slots") << "en_US" << 2;
    QTest::newRow("Russian, six slots") << "ru_RU" << 6;
}

// The highlighted rows are what a user compares: none of their values is cut, in the dialog as
// it opens (the notes, free text, are cut in their cells and whole in their tips).
void TestInfoDialog::comparisonShowsValuesWhole()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    using namespace Protocol_Ostrel;
    const std::uint32_t statuses[]
        = {CH_PASSED, CH_FAILED_BREAK, CH_SKIPPED_VOLT, CH_FAILED, CH_SKIPPED, CH_PASSED};
    WindowFixture f;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        tdrgen::Params p;
        p.status = statuses[i];
        p.sn = 40123 + 1000 * i;
        files << f.writeFile(QStringLiteral("line%1.tdr").arg(i + 1), p);
    }
    MainWindow *w
        = f.start(settingsWithFiles(files) + "[General]\nlanguage=" + language.toUtf8() + "\n");
    launcherOf(w)->open(0);
    InfoDialog *dialog = launcherOf(w)->dialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->tabs()->setCurrentIndex(1);
    QTableWidget *table = dialog->comparison();
    QCOMPARE(table->columnCount(), count + 1);
    QTRY_VERIFY(highlightedKeys(dialog).contains("status"));

    // What the view's own delegate needs to paint a cell's text without eliding it.
    const auto needed = [table](int row, int column) {
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.font = table->font();
        option.fontMetrics = QFontMetrics(option.font);
        return table->itemDelegate()->sizeHint(option, table->model()->index(row, column)).width();
    };
    // Where the screen is too narrow for every column, the dialog takes its width and the table
    // scrolls sideways; a value is then whole where it is scrolled into view.
    const auto screenWide = [dialog] {
        return dialog->frameGeometry().width()
            >= dialog->screen()->availableGeometry().width() - 16 - 2;
    };
    const auto cut = [&](bool inView) {
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString key = table->item(r, 0)->data(InfoDialog::KeyRole).toString();
            if (key.isEmpty() || key.endsWith("note"))
                continue;
            for (int c = 0; c < table->columnCount(); ++c) {
                const QRect cell = table->visualRect(table->model()->index(r, c));
                const int shown = cell.width(); // inside the grid line
                // Within the view, scrolled there or not.
                const int right = table->horizontalHeader()->sectionPosition(c) + cell.width();
                if (shown < needed(r, c)
                    || (inView && right > table->viewport()->width() && !screenWide()))
                    out << QStringLiteral("%1 [%2]: %3 in %4, ends at %5 of %6")
                               .arg(key)
                               .arg(c)
                               .arg(needed(r, c))
                               .arg(shown)
                               .arg(right)
                               .arg(table->viewport()->width());
            }
        }
        return out;
    };
    QTRY_VERIFY2(cut(true).isEmpty(), qPrintable(cut(true).join('\n')));
    // Grown to show them, not beyond its screen.
    QVERIFY(dialog->frameGeometry().width() <= dialog->screen()->availableGeometry().width());
    // Made narrower by the user, it stays so: the columns keep their widths and scroll.
    dialog->resize(400, dialog->height());
    QTRY_COMPARE(dialog->width(), 400);
    QTRY_VERIFY2(cut(false).isEmpty(), qPrintable(cut(false).join('\n')));
}

QTEST_MAIN(TestInfoDialog)
// The saved cursors' distances follow the unit every other distance is shown in.
void TestInfoDialog::savedCursorsInTheUnitShown()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}) + "[General]\ndistanceUnit=ft\n");
    InfoDialog *dialog = openInfo(w);
    QVERIFY(dialog);
    // 225 ns, 180 base steps: 22.5 m.
    QCOMPARE(shownValue(dialog, "cursor[0].distance"), QString("73.82 ft"));
    w->settingsData->distance_unit = velocity::DistanceUnit::Metres;
    w->retranslateUi();
    QTRY_COMPARE(shownValue(dialog, "cursor[0].distance"), QString("22.50 m"));
}

// One rule for the test date: the legend, the chart title, the information dialog (with the
// bytes as stored), the report and the batch summary agree on whether it is a date.
void TestInfoDialog::oneDateEverywhere_data()
{
    QTest::addColumn<QByteArray>("bcd"); // year, month, day
    QTest::addColumn<QString>("legend"); // the legend's and the title's form
    QTest::addColumn<QString>("listed"); // the dialog's, the report's and the summary's form

    QTest::newRow("15 Feb 2021") << QByteArray("\x21\x02\x15") << "15 Feb 2021"
                                 << "2021-02-15";
    QTest::newRow("nibbles above 9") << QByteArray("\x2A\x0A\x1F") << "(not a date)"
                                     << "202A-0A-1F (not a date)";
    QTest::newRow("month 13") << QByteArray("\x21\x13\x15") << "(not a date)"
                              << "2021-13-15 (not a date)";
    QTest::newRow("all zero") << QByteArray("\x00\x00\x00", 3) << "(not a date)"
                              << "2000-00-00 (not a date)";
}

void TestInfoDialog::oneDateEverywhere()
{
    QFETCH(QByteArray, bcd);
    QFETCH(QString, legend);
    QFETCH(QString, listed);

    WindowFixture f;
    Protocol_Ostrel::TDR_FILE_t record = tdrgen::makeRecord(tdrgen::Params());
    record.ch.test_date.RTC_Year = std::uint8_t(bcd[0]);
    record.ch.test_date.RTC_Month = std::uint8_t(bcd[1]);
    record.ch.test_date.RTC_Date = std::uint8_t(bcd[2]);
    const QString path = f.writeBytes("a.tdr", tdrgen::toBytes(record));
    MainWindow *w = f.start(settingsWithFiles({path}));

    QCOMPARE(w->selected_rfg[0]->text().section('\n', 1), legend);
    QCOMPARE(MainWindowProbe::chartTitleTail(*w), ", " + legend + " 09:30:05");
    InfoDialog *dialog = openInfo(w);
    QVERIFY(dialog);
    QCOMPARE(shownValue(dialog, "test_date"), listed);
    QVERIFY2(Report(*w).html().contains(listed + " 09:30:05"), qPrintable(listed));
    QCOMPARE(summaryField(record, "test_date"), listed);
}

// A stored number reads the same in the information dialog, the report and the summary: the
// X shift signed, as it is drawn, and the KU in its shortest exact form (the panel keeps its
// three decimals).
void TestInfoDialog::oneNumberEverywhere_data()
{
    QTest::addColumn<int>("shiftX"); // samples
    QTest::addColumn<float>("ku");
    QTest::addColumn<QString>("shift");
    QTest::addColumn<QString>("kuText");
    QTest::addColumn<QString>("panel");

    QTest::newRow("4 samples left, start-up KU") << -4 << 1.49896229f << "-4"
                                                 << "1.4989623"
                                                 << "1.499";
    QTest::newRow("the farthest left")
        << std::numeric_limits<std::int32_t>::min() << 2.0f << "-2147483648"
        << "2"
        << "2.000";
    QTest::newRow("to the right") << 7 << 1.87f << "7"
                                  << "1.87"
                                  << "1.870";
}

void TestInfoDialog::oneNumberEverywhere()
{
    QFETCH(int, shiftX);
    QFETCH(float, ku);
    QFETCH(QString, shift);
    QFETCH(QString, kuText);
    QFETCH(QString, panel);

    WindowFixture f;
    tdrgen::Params p;
    p.shiftX = std::uint32_t(shiftX);
    p.KU = ku;
    const Protocol_Ostrel::TDR_FILE_t record = tdrgen::makeRecord(p);
    const QString path = f.writeBytes("a.tdr", tdrgen::toBytes(record));
    MainWindow *w = f.start(settingsWithFiles({path}));
    InfoDialog *dialog = openInfo(w);
    QVERIFY(dialog);

    QCOMPARE(shownValue(dialog, "shiftX"), shift);
    QCOMPARE(summaryField(record, "shiftX"), shift);
    QCOMPARE(shownValue(dialog, "KU"), kuText);
    QCOMPARE(summaryField(record, "KU"), kuText);
    const QString report = Report(*w).html();
    QVERIFY2(report.contains(">" + kuText + "<"), qPrintable(report));
    QCOMPARE(w->KU_button->text().section('\n', 1), panel);
}

// The mode and status read the same in the information dialog, the report and the summary,
// a value outside the known ones as its number.
void TestInfoDialog::oneWordEverywhere_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<uint>("status");
    QTest::addColumn<QString>("modeWord");
    QTest::addColumn<QString>("statusWord");

    QTest::newRow("TDR, passed") << uint(Protocol_Ostrel::CH_TDR)
                                 << uint(Protocol_Ostrel::CH_PASSED) << "TDR"
                                 << "passed";
    QTest::newRow("ARM, skipped for voltage")
        << uint(Protocol_Ostrel::CH_ARM) << uint(Protocol_Ostrel::CH_SKIPPED_VOLT) << "ARM"
        << "skipped (voltage)";
    QTest::newRow("wave, failed by a break")
        << uint(Protocol_Ostrel::CH_WAVE) << uint(Protocol_Ostrel::CH_FAILED_BREAK) << "wave"
        << "failed (break)";
    QTest::newRow("neither known") << 9u << 77u << "9"
                                   << "77";
}

void TestInfoDialog::oneWordEverywhere()
{
    QFETCH(uint, mode);
    QFETCH(uint, status);
    QFETCH(QString, modeWord);
    QFETCH(QString, statusWord);

    WindowFixture f;
    Protocol_Ostrel::TDR_FILE_t record = tdrgen::makeRecord(tdrgen::Params());
    record.ch.mode = Protocol_Ostrel::CH_MODE_t(mode);
    record.ch.status = Protocol_Ostrel::CH_STATUS_t(status);
    const QString path = f.writeBytes("a.tdr", tdrgen::toBytes(record));
    MainWindow *w = f.start(settingsWithFiles({path}));
    InfoDialog *dialog = openInfo(w);
    QVERIFY(dialog);

    QCOMPARE(shownValue(dialog, "mode"), modeWord);
    QCOMPARE(shownValue(dialog, "status"), statusWord);
    QCOMPARE(summaryField(record, "mode"), modeWord);
    QCOMPARE(summaryField(record, "status"), statusWord);
    const QString report = Report(*w).html();
    for (const QString &word : {modeWord, statusWord})
        QVERIFY2(report.contains("<td>" + word + "</td>"), qPrintable(word + " in " + report));
}

// Closed, the dialog keeps its pages; opened again after a change, it shows the record as it
// is now.
void TestInfoDialog::reopenedOnTheStateNow_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");

    QTest::newRow("another KU") << Change([](MainWindow *w, const QString &) { w->KU_change(2.0); })
                                << "cursor[0].distance"
                                << "16.86 m";
    QTest::newRow("another file in the slot")
        << Change([](MainWindow *w, const QString &other) { w->add_Selected_RFG(other, 0); })
        << "sn"
        << "77";
    QTest::newRow("another unit") << Change([](MainWindow *w, const QString &) {
        w->settingsData->distance_unit = velocity::DistanceUnit::Feet;
        w->retranslateUi();
    }) << "cursor[0].distance"
                                  << "73.82 ft";
}

void TestInfoDialog::reopenedOnTheStateNow()
{
    QFETCH(Change, change);
    QFETCH(QString, key);
    QFETCH(QString, shown);

    WindowFixture f;
    tdrgen::Params other;
    other.sn = 77;
    const QString a = f.writeFile("a.tdr");
    const QString b = f.writeFile("b.tdr", other);
    MainWindow *w = f.start(settingsWithFiles({a}));
    InfoDialog *dialog = openInfo(w);
    QVERIFY(dialog);
    const QString before = shownValue(dialog, key);
    QVERIFY(before != shown);
    dialog->close();
    settle(w);

    change(w, b);
    settle(w);
    dialog = openInfo(w);
    QVERIFY(dialog);
    QCOMPARE(shownValue(dialog, key), shown);
}

#include "tst_infodialog.moc"
