// Guards the cable marks on the chart: each used mark of each visible slot on the trace's own
// sample, at every zoom, step and shift; none outside the window or the plot; the chart-menu
// switch and its setting across a restart.
#include "windowfixture.h"

#include "markoverlay.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace {

MarkOverlay *overlayOf(MainWindow *w)
{
    return w->findChild<MarkOverlay *>(QString(), Qt::FindDirectChildrenOnly);
}

tdrgen::Params marked(float minstep, std::uint32_t shiftX)
{
    tdrgen::Params p;
    p.sample_minstep = minstep;
    p.shiftX = shiftX;
    p.marks = {{10, 1.5f, "ten"}, {0, 0, "origin"}, {125, 1.5f, tdrgen::toCp1251("Муфта 3")},
        {0, 0, QByteArray()}, {249, 1.5f, QByteArray()}, {0xFFFFFFFFu, 1.5f, "far"}};
    return p;
}

// Where Qt Charts draws sample i of the slot's staircase, in scene coordinates.
double sceneXOfSample(MainWindow *w, int slot, int i)
{
    const QPointF point = w->rfg_series[slot]->at(2 * i);
    return w->Plot_Chart->mapToScene(w->Plot_Chart->mapToPosition(point, w->rfg_series[slot])).x();
}

} // namespace

class TestMarks : public QObject
{
    Q_OBJECT

private slots:
    void onTraceSamples_data();
    void onTraceSamples();
    void hiddenSlotsAndSwitch();
    void labelsStayApart_data();
    void labelsStayApart();
    void settingSurvivesRestart_data();
    void settingSurvivesRestart();
};

void TestMarks::onTraceSamples_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("shiftX"); // samples
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("scrollBy"); // base steps after the zoom
    QTest::newRow("1 step") << 1.25f << 0 << 0 << 0;
    QTest::newRow("2 steps, zoom 1") << 2.5f << 0 << 1 << 0;
    QTest::newRow("4 steps, shifted") << 5.0f << 20 << 2 << 0;
    QTest::newRow("4 steps, zoomed in") << 5.0f << 0 << 1 << 0;
    QTest::newRow("2 steps, scrolled") << 2.5f << 3 << 1 << 200;
    QTest::newRow("zoomed out") << 1.25f << 7 << 5 << 0;
}

void TestMarks::onTraceSamples()
{
    QFETCH(float, minstep);
    QFETCH(int, shiftX);
    QFETCH(int, zoom);
    QFETCH(int, scrollBy);
    WindowFixture f;
    const QString path = f.writeFile("m.tdr", marked(minstep, std::uint32_t(shiftX)));
    MainWindow *w = f.start(settingsWithFiles({path}), QSize(900, 560));
    w->scale_change(zoom);
    w->plotScroll(scrollBy);
    settle(w);
    MarkOverlay *overlay = overlayOf(w);
    QVERIFY(overlay);
    QVERIFY(overlay->showAction()->isChecked());

    const QRectF plot = w->Plot_Chart->mapRectToScene(w->Plot_Chart->plotArea());
    const double lo = w->cust_axisX->min();
    const double hi = w->cust_axisX->max();
    const int samples[] = {10, 0, 125, -1, 249}; // mark k stands on sample samples[k]
    QVector<int> expected;
    for (int k = 0; k < 5; ++k) {
        if (samples[k] < 0)
            continue; // unused
        const double x = w->rfg_series[0]->at(2 * samples[k]).x();
        if (x >= lo && x <= hi)
            expected.append(k);
    }
    QVector<int> got;
    for (const MarkOverlay::Drawn &d : overlay->drawn()) {
        QCOMPARE(d.slot, 0);
        got.append(d.mark);
        QVERIFY(d.sceneX >= plot.left() && d.sceneX <= plot.right());
        QVERIFY(qAbs(d.sceneX - sceneXOfSample(w, 0, samples[d.mark])) < 0.01);
    }
    QCOMPARE(got, expected);
    QVERIFY(!expected.isEmpty()); // every row keeps something on screen to check
    for (const MarkOverlay::Drawn &d : overlay->drawn()) {
        if (d.mark == 2)
            QCOMPARE(d.note, QString::fromUtf8("Муфта 3"));
    }
}

void TestMarks::hiddenSlotsAndSwitch()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr", marked(1.25f, 0));
    const QString b = f.writeFile("b.tdr", marked(1.25f, 5));
    MainWindow *w = f.start(settingsWithFiles({a, b}));
    MarkOverlay *overlay = overlayOf(w);
    auto slotsDrawn = [overlay] {
        QVector<int> seen;
        for (const MarkOverlay::Drawn &d : overlay->drawn()) {
            if (!seen.contains(d.slot))
                seen.append(d.slot);
        }
        return seen;
    };
    auto linesShown = [w] {
        int n = 0;
        for (QGraphicsItem *item : w->Plot_Scene->items()) {
            if (item->type() == QGraphicsLineItem::Type && item->isVisible() && item->zValue() == 0
                && item->parentItem() && item->parentItem()->zValue() == 5)
                ++n;
        }
        return n;
    };
    QCOMPARE(slotsDrawn(), (QVector<int> {0, 1}));
    const int both = overlay->drawn().size();
    QCOMPARE(linesShown(), both);

    w->RFG_visibleToggle(1, false);
    settle(w);
    QCOMPARE(slotsDrawn(), QVector<int> {0});
    QCOMPARE(linesShown(), overlay->drawn().size());
    w->RFG_visibleToggle(1, true);
    settle(w);
    QCOMPARE(overlay->drawn().size(), both);

    // Moving the second trace moves its marks with it.
    const double before = overlay->drawn().last().sceneX;
    w->rfgSelect_slot(1);
    w->H_Offset_change(w->rfg_DATA[1].scroll + 10);
    settle(w);
    QVERIFY(overlay->drawn().last().sceneX > before);

    // The chart menu holds the switch; off hides every line, on brings them back.
    QVERIFY(w->chartMenu->actions().contains(overlay->showAction()));
    QCOMPARE(overlay->showAction()->text(), QString("Show marks"));
    overlay->showAction()->trigger();
    QVERIFY(overlay->drawn().isEmpty());
    QCOMPARE(linesShown(), 0);
    QCOMPARE(w->settingsData->show_marks, false);
    overlay->showAction()->trigger();
    QCOMPARE(overlay->drawn().size(), both);

    w->remove_Selected_RFG(0);
    settle(w);
    QCOMPARE(slotsDrawn(), QVector<int> {1});
}

void TestMarks::labelsStayApart_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("marks"); // in each of the two records
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("feet, zoomed out") << "ft" << 6 << 5 << QSize(800, 500);
    QTest::newRow("32 marks each, zoomed out") << "m" << 32 << 6 << QSize(800, 500);
    QTest::newRow("32 marks each, 1920x1080") << "m" << 32 << 8 << QSize(1920, 1080);
    QTest::newRow("few marks, zoomed in") << "m" << 4 << 0 << QSize(800, 500);
}

// However many notes and however far out, no note runs into another or into the cursor-step
// text, and the notes are written as large as the cursor-step text, which grows with the window.
void TestMarks::labelsStayApart()
{
    QFETCH(QString, unit);
    QFETCH(int, marks);
    QFETCH(int, zoom);
    QFETCH(QSize, size);
    WindowFixture f;
    QStringList paths;
    for (int file = 0; file < 2; ++file) {
        tdrgen::Params p;
        p.shiftX = std::uint32_t(3 * file);
        for (int k = 0; k < marks; ++k)
            p.marks.append({std::uint32_t(k * 249 / std::max(1, marks - 1)), 1.5f,
                QByteArray(k % 2 ? "Joint at pole " : "End of cable ") + QByteArray::number(k)});
        paths << f.writeFile(QString("m%1.tdr").arg(file), p);
    }
    QByteArray ini = settingsWithFiles(paths);
    ini += "[General]\ndistanceUnit=" + unit.toLatin1() + "\n";
    MainWindow *w = f.start(ini, size);
    w->scale_change(zoom);
    settle(w);
    MarkOverlay *overlay = overlayOf(w);
    QTRY_VERIFY(!overlay->drawn().isEmpty());
    QVector<QGraphicsSimpleTextItem *> notes;
    for (QGraphicsItem *item : w->Plot_Scene->items()) {
        auto *text = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item);
        if (text && text->isVisible() && item->parentItem() && item->parentItem()->zValue() == 5)
            notes << text;
    }
    QVERIFY(notes.size() >= 2);
    const QRectF step = w->cursor_step_lbl.sceneBoundingRect();
    const QRectF plot = w->Plot_Chart->mapRectToScene(w->Plot_Chart->plotArea());
    for (int i = 0; i < notes.size(); ++i) {
        const QRectF box = notes[i]->sceneBoundingRect();
        QCOMPARE(notes[i]->font().pointSize(), w->cursor_step_lbl.font().pointSize());
        QVERIFY2(!box.intersects(step), qPrintable(notes[i]->text()));
        QVERIFY(box.left() >= plot.left() - 0.5 && box.right() <= plot.right() + 0.5);
        for (int j = 0; j < i; ++j)
            QVERIFY2(!box.intersects(notes[j]->sceneBoundingRect()),
                qPrintable(notes[i]->text() + " / " + notes[j]->text()));
    }
    // Every note drawn is one the overlay reports, with the box it stands in.
    int withBox = 0;
    for (const MarkOverlay::Drawn &d : overlay->drawn())
        withBox += d.box.isEmpty() ? 0 : 1;
    QCOMPARE(withBox, notes.size());
    if (size.height() >= 1080)
        QVERIFY(notes.first()->font().pointSize() >= 10);
}

void TestMarks::settingSurvivesRestart_data()
{
    QTest::addColumn<QByteArray>("stored"); // the [WindowState] line, if any
    QTest::addColumn<bool>("shownAtStart");
    QTest::newRow("older file without the key") << QByteArray() << true;
    QTest::newRow("false") << QByteArray("showMarks=false\n") << false;
    QTest::newRow("true") << QByteArray("showMarks=true\n") << true;
    QTest::newRow("garbage") << QByteArray("showMarks=\xff\x01zz\n") << true;
}

void TestMarks::settingSurvivesRestart()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, shownAtStart);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr", marked(1.25f, 0));
    const QByteArray ini = settingsWithFiles({a}) + "[WindowState]\n" + stored;
    MainWindow *w = f.start(ini);
    QCOMPARE(overlayOf(w)->showAction()->isChecked(), shownAtStart);
    QCOMPARE(overlayOf(w)->drawn().isEmpty(), !shownAtStart);

    overlayOf(w)->showAction()->trigger(); // flip it, close, start again
    w->close();
    f.w.reset(new MainWindow);
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QCOMPARE(overlayOf(f.w.get())->showAction()->isChecked(), !shownAtStart);
    QCOMPARE(overlayOf(f.w.get())->drawn().isEmpty(), shownAtStart);
}

QTEST_MAIN(TestMarks)
#include "tst_marks.moc"
