// Guards the Events window and the chart's event markers: the rows follow KU, unit, language,
// difference mode and the loaded files; a click on a row puts the active cursor on the event's
// sample; each marker stands on its trace's pixel; the table is copied and exported whole, never
// over a loaded record; the entries and the threshold are there and kept.
#include "windowfixture.h"

#include "eventrows.h"
#include "eventswindow.h"
#include "tracebuilder.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A record whose trace is a launch pulse at the start and a clear reflection at `at` (samples) of
// polarity `sign` (+1 high, -1 low), and another high one at `extraAt` when given, on a
// baseline of 0 with a little deterministic noise.
Protocol_Ostrel::TDR_FILE_t recordWith(int at, int sign, int day, int extraAt = -1)
{
    tdrgen::Params p;
    p.day = day;
    Protocol_Ostrel::TDR_FILE_t r = tdrgen::makeRecord(p);
    auto pulse = [&r](int centre, double height, int width) {
        for (int i = 0; i < 250; ++i) {
            const double d = (i - centre) / double(width);
            r.samples[i] = std::int8_t(
                std::clamp<long>(std::lround(r.samples[i] + height * std::exp(-d * d)), -128, 127));
        }
    };
    for (int i = 0; i < 250; ++i)
        r.samples[i] = std::int8_t((i * 37 % 5) - 2); // noise of a couple of level units
    pulse(6, 100, 3); // the launch
    pulse(at, 60 * sign, 4);
    if (extraAt >= 0)
        pulse(extraAt, 50, 4);
    return r;
}

QString writeRecord(WindowFixture &f, const QString &name, const Protocol_Ostrel::TDR_FILE_t &r)
{
    const QString path = f.dir.filePath(name);
    if (!tdrgen::writeRecord(path, r))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

EventTools *tools(MainWindow *w)
{
    return w->findChild<EventTools *>(QStringLiteral("eventTools"));
}

QStringList column(QTableWidget *t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->item(r, c)->text();
    return out;
}

} // namespace

class TestEventsWindow : public QObject
{
    Q_OBJECT

private slots:
    void entriesInTheChartMenu();
    void rowsFollowTheState();
    void differenceListsWhatIsNew();
    void clickPutsTheCursorOnTheEvent();
    void markersStandOnTheTrace();
    void copyAndExport();
};

void TestEventsWindow::entriesInTheChartMenu()
{
    WindowFixture f;
    MainWindow *w = f.start();
    EventTools *t = tools(w);
    QVERIFY(t);
    QVERIFY(w->chartMenu->actions().contains(t->eventsAction()));
    QVERIFY(w->chartMenu->actions().contains(t->showAction()));
    QCOMPARE(t->eventsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    QVERIFY(w->actions().contains(t->eventsAction()));
    QVERIFY(t->showAction()->isCheckable());
    QVERIFY(t->showAction()->isChecked()); // an old settings file: shown
    QVERIFY(!t->windowBuilt()); // nothing of the window before it is opened
    t->eventsAction()->trigger();
    QVERIFY(t->windowBuilt());
    QTRY_VERIFY(t->window()->isVisible());
    QVERIFY(!t->window()->isModal());
    QCOMPARE(t->window()->windowTitle(), QStringLiteral("Events"));
    // Hiding the markers is kept.
    t->showAction()->setChecked(false);
    QVERIFY(!w->settingsData->show_events);
    QVERIFY(t->markers()->drawn().isEmpty());
}

void TestEventsWindow::rowsFollowTheState()
{
    WindowFixture f;
    const QString a = writeRecord(f, "a.tdr", recordWith(120, +1, 1));
    const QString b = writeRecord(f, "b.tdr", recordWith(80, -1, 2));
    MainWindow *w = f.start(settingsWithFiles({a}));
    EventTools *t = tools(w);
    t->open();
    settle(w);
    QTableWidget *table = t->window()->table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("RFG 1"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("high"));
    const ViewState s = w->viewState();
    const events::Event e = events::detect(s.slot[0].view, s.metresPerStep)[0];
    QCOMPARE(table->item(0, 2)->text(), QString::number(e.distance_m, 'f', 2));
    // The edge lies where the reflection was put, within its rise.
    QVERIFY2(e.sample > 110 && e.sample < 121, qPrintable(QString::number(e.sample)));

    // KU: the same sample, a distance in proportion.
    const double before = table->item(0, 2)->text().toDouble();
    const double ku = double(w->master_params.KU);
    w->applyTypedKu(ku * 2);
    settle(w);
    QCOMPARE(table->item(0, 2)->text().toDouble(), std::round(before / 2 * 100) / 100);

    // Unit.
    w->settingsData->distance_unit = velocity::DistanceUnit::Feet;
    w->settingsData->updateSettings(SettingsData::sectionMask(SettingsData::LanguageBit));
    settle(w);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Distance, ft"));
    const ViewState feet = w->viewState();
    QCOMPARE(table->item(0, 2)->text(),
        QString::number(velocity::metresToUnit(
                            events::detect(feet.slot[0].view, feet.metresPerStep)[0].distance_m,
                            velocity::DistanceUnit::Feet),
            'f', 2));

    // Language: the kind in words and the channel's name.
    w->settingsData->current_language = QStringLiteral("ru_RU");
    w->settingsData->updateSettings(SettingsData::sectionMask(SettingsData::LanguageBit));
    settle(w);
    QCOMPARE(t->window()->windowTitle(), QStringLiteral("События"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("высокое"));
    QVERIFY(table->item(0, 0)->text() != QStringLiteral("RFG 1"));

    // A second file: its low reflection joins; clearing the first leaves only it.
    w->add_Selected_RFG(b, 1);
    settle(w);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("низкое"));
    w->remove_Selected_RFG(0);
    settle(w);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("низкое"));
    // A hidden trace lists nothing.
    w->RFG_visibleToggle(1, false);
    settle(w);
    QCOMPARE(table->rowCount(), 0);
}

void TestEventsWindow::differenceListsWhatIsNew()
{
    WindowFixture f;
    // The same line, the second with a new fault at sample 170.
    const QString ref = writeRecord(f, "ref.tdr", recordWith(120, +1, 1));
    const QString now = writeRecord(f, "now.tdr", recordWith(120, +1, 1, 170));
    MainWindow *w = f.start(settingsWithFiles({ref, now}, 0));
    EventTools *t = tools(w);
    t->open();
    settle(w);
    QTableWidget *table = t->window()->table();
    QCOMPARE(column(table, 0).size(), 3); // one reflection in the first, two in the second
    w->difference_button->click();
    settle(w);
    // Only what is new, in the non-master slot.
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("RFG 2"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("high"));
    const ViewState s = w->viewState();
    const QVector<events::Event> found
        = events::detectAgainst(s.slot[1].view, s.slot[0].view, s.metresPerStep);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found[0].sample > 160 && found[0].sample < 171,
        qPrintable(QString::number(found[0].sample)));
    w->difference_button->click();
    settle(w);
    QCOMPARE(table->rowCount(), 3);
}

void TestEventsWindow::clickPutsTheCursorOnTheEvent()
{
    WindowFixture f;
    const QString a = writeRecord(f, "a.tdr", recordWith(60, +1, 1));
    const QString b = writeRecord(f, "b.tdr", recordWith(200, -1, 2));
    MainWindow *w = f.start(settingsWithFiles({a, b}, 0));
    // Zoomed in at the start, so the second trace's event is out of view.
    w->scale_change(w->master_scale + 2);
    w->setPlotRange(0, int(w->cust_axisX->max() - w->cust_axisX->min()));
    w->curB_button->setChecked(true);
    EventTools *t = tools(w);
    t->open();
    settle(w);
    QTableWidget *table = t->window()->table();
    QCOMPARE(table->rowCount(), 2);
    const eventrows::Row row = t->rows()[1];
    QCOMPARE(row.slot, 1);
    const QRect cell = table->visualItemRect(table->item(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle(w);
    const SlotView v = w->viewState().slot[1].view;
    const int x = trace::sampleX(v, int(std::lround(row.event.sample)));
    QCOMPARE(w->rfg_ID, 1); // the event's channel is selected, so the cursor reads its trace
    QCOMPARE(w->cursor_B_pos, x);
    QCOMPARE(w->cursor_B_pos_Y, trace::levelAt(v, x));
    QVERIFY(w->cust_axisX->min() <= x && x <= w->cust_axisX->max());
    QCOMPARE(w->cursor_A_pos, 0); // the active cursor only
}

void TestEventsWindow::markersStandOnTheTrace()
{
    WindowFixture f;
    const QString a = writeRecord(f, "a.tdr", recordWith(120, +1, 1));
    const QString b = writeRecord(f, "b.tdr", recordWith(80, -1, 2));
    MainWindow *w = f.start(settingsWithFiles({a, b}, 0));
    w->V_Offset_change(0);
    w->rfgSelect_slot(1);
    w->V_Offset_change(-20);
    settle(w);
    EventTools *t = tools(w);
    const QVector<EventMarkers::Drawn> drawn = t->markers()->drawn();
    QCOMPARE(drawn.size(), t->rows().size());
    QVERIFY(drawn.size() >= 2);
    const ViewState s = w->viewState();
    for (const EventMarkers::Drawn &m : drawn) {
        const auto found = std::find_if(t->rows().begin(), t->rows().end(),
            [&m](const eventrows::Row &r) { return r.slot == m.slot && r.number == m.number; });
        QVERIFY(found != t->rows().end());
        const eventrows::Row &row = *found;
        const SlotView &v = s.slot[m.slot].view;
        // On the staircase a fractional x lies on the step of the sample at or left of it.
        const double x = eventrows::sampleX(v, row.event.sample);
        const int level = trace::sampleLevel(v, int(std::floor(row.event.sample)));
        const QPointF pixel = w->Plot_Chart->mapToScene(
            w->Plot_Chart->mapToPosition(QPointF(x, level), w->rfg_series[m.slot]));
        QVERIFY2(std::abs(m.tip.x() - pixel.x()) < 1e-6 && std::abs(m.tip.y() - pixel.y()) < 1e-6,
            qPrintable(QStringLiteral("slot %1: marker at %2,%3, trace at %4,%5")
                           .arg(m.slot)
                           .arg(m.tip.x())
                           .arg(m.tip.y())
                           .arg(pixel.x())
                           .arg(pixel.y())));
        QCOMPARE(m.high, row.event.kind == events::Kind::High);
    }
    // Scrolled on by half a window: the events left of it have no marker, none stands outside.
    const int width = int(w->cust_axisX->max() - w->cust_axisX->min());
    w->setPlotRange(width / 2, width / 2 + width);
    settle(w);
    for (const EventMarkers::Drawn &m : t->markers()->drawn())
        QVERIFY(w->Plot_Chart->mapRectToScene(w->Plot_Chart->plotArea())
                    .adjusted(-1, -1, 1, 1)
                    .contains(m.tip));
    QVERIFY(t->markers()->drawn().size() < drawn.size());
}

void TestEventsWindow::copyAndExport()
{
    WindowFixture f;
    const QString a = writeRecord(f, "a.tdr", recordWith(120, +1, 1));
    MainWindow *w = f.start(settingsWithFiles({a}));
    EventTools *t = tools(w);
    t->open();
    settle(w);
    EventsWindow *ew = t->window();
    QTRY_VERIFY(ew->isActiveWindow() || ew->isVisible());
    QTest::keyClick(ew->table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("Channel\tNo.\tDistance, m\tReflection\tAmplitude"));
    QCOMPARE(lines.value(1).section('\t', 0, 0), QStringLiteral("RFG 1"));
    QCOMPARE(lines.value(1).section('\t', 3, 3), QStringLiteral("high"));

    const QString out = f.dir.filePath("events.csv");
    QString reason;
    QVERIFY2(t->exportCsv(out, &reason), qPrintable(reason));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = file.readAll().split('\n');
    QCOMPARE(rows.value(0), QByteArray("channel,event,sample,distance_m,kind,amplitude"));
    QCOMPARE(rows.value(1).split(',').value(0), QByteArray("1"));
    QCOMPARE(rows.value(1).split(',').value(1), QByteArray("0"));
    QCOMPARE(rows.value(1).split(',').value(4), QByteArray("high"));
    // Never over a loaded record, even under another name for it.
    QFile::link(a, f.dir.filePath("alias.tdr"));
    const QByteArray input = [&a] {
        QFile in(a);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    QVERIFY(!t->exportCsv(a, &reason));
    QVERIFY(!t->exportCsv(f.dir.filePath("alias.tdr"), &reason));
    QFile in(a);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), input);

    // The threshold: one setting, from the spin box, kept.
    ew->thresholdBox()->setValue(30);
    QCOMPARE(w->settingsData->event_threshold_db, 30.0);
    QCOMPARE(t->options().thresholdDb, 30.0);
}

QTEST_MAIN(TestEventsWindow)
#include "tst_eventswindow.moc"
