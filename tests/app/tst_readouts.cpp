// Guards that every number the cursors show is the number the trace drawn under them holds:
// after each action that changes what is drawn, both readouts and level lines are fresh, a
// cursor without a level draws no level line, and the scale shows the window's real width.
#include "guicompat.h"
#include "windowfixture.h"

#include "cont_dial.h"

#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <optional>

using namespace QtCharts;

namespace {

// The level of the staircase drawn in `series` at x: the step that starts at x or runs over it.
std::optional<int> drawnAt(const QXYSeries *series, int x)
{
    const QVector<QPointF> points = seriesPoints(series);
    for (int i = 0; i < points.size(); i += 2) {
        const double left = points[i].x();
        const double right = i + 1 < points.size() ? points[i + 1].x() : left;
        if (x == left || (left <= x && x < right))
            return int(points[i].y());
    }
    return std::nullopt;
}

QString levelText(std::optional<int> level)
{
    return level ? QString::number(*level) : QString();
}

// Both cursors read the trace drawn for the selected slot, on their buttons and level lines.
void checkBothCursors(MainWindow *w)
{
    const QXYSeries *drawn = w->rfg_series[w->rfg_ID];
    const struct
    {
        int pos;
        std::optional<int> level;
        QAbstractButton *button;
        QLineSeries *line;
    } cursors[] = {{w->cursor_A_pos, w->cursor_A_pos_Y, w->curA_button, w->cursor_A_add},
        {w->cursor_B_pos, w->cursor_B_pos_Y, w->curB_button, w->cursor_B_add}};
    for (const auto &c : cursors) {
        QCOMPARE(c.level, drawnAt(drawn, c.pos));
        QVERIFY2(c.button->text().endsWith("\n y = " + levelText(c.level)),
            qPrintable(c.button->text()));
        QCOMPARE(c.line->isVisible(), c.level.has_value());
        if (c.level)
            QCOMPARE(c.line->at(0).y(), double(*c.level));
    }
}

tdrgen::Params delayed(std::uint32_t delay, tdrgen::Kind kind)
{
    tdrgen::Params p;
    p.delay = delay;
    p.kind = kind;
    return p;
}

} // namespace

class TestReadouts : public QObject
{
    Q_OBJECT

private slots:
    void freshAfterEveryChange_data();
    void freshAfterEveryChange();
    void noLevelNoLine();
    void scaleShowsTheRealWidth();
};

void TestReadouts::freshAfterEveryChange_data()
{
    QTest::addColumn<QString>("action");

    QTest::newRow("Set as Master") << "set master";
    QTest::newRow("Set as Master of another slot") << "set other master";
    QTest::newRow("Y shift of the master") << "master y shift";
    QTest::newRow("X shift of the master") << "master x shift";
    QTest::newRow("difference mode off") << "normal";
    QTest::newRow("smoothing") << "smooth";
    QTest::newRow("clear the master") << "clear master";
    QTest::newRow("Reset All") << "reset all";
}

// Difference mode with a delayed master; the selected slot is drawn against it. Cursors at
// 12.5 m (the click of the field test) and 7.5 m.
void TestReadouts::freshAfterEveryChange()
{
    QFETCH(QString, action);
    WindowFixture f;
    const QStringList paths = {f.writeFile("master.tdr", delayed(10, tdrgen::Kind::OpenEnd)),
        f.writeFile("slot.tdr", delayed(0, tdrgen::Kind::Short)),
        f.writeFile("third.tdr", delayed(37, tdrgen::Kind::Splice))};
    MainWindow *w = f.start(settingsWithFiles(paths, 0));
    w->selected_rfg[1]->click();
    w->difference_button->setChecked(true);
    w->curB_button->setChecked(true);
    w->cursorSetup_slot(60);
    w->curA_button->setChecked(true);
    w->cursorSetup_slot(100);
    QCOMPARE(w->cursor_A_pos, 100);
    QVERIFY(w->cursor_A_pos_Y.has_value());
    checkBothCursors(w);

    if (action == "set master") {
        emit w->selected_rfg[1]->master_signal(1);
        QCOMPARE(w->rfg_master_ID, 1);
    } else if (action == "set other master") {
        emit w->selected_rfg[2]->master_signal(2);
    } else if (action == "master y shift") {
        w->selected_rfg[0]->click();
        w->V_Offset_change(20);
        w->selected_rfg[1]->click();
    } else if (action == "master x shift") {
        w->selected_rfg[0]->click();
        w->H_Offset_change(8);
        w->selected_rfg[1]->click();
    } else if (action == "normal") {
        w->difference_button->setChecked(false);
    } else if (action == "smooth") {
        w->smooth_button->setChecked(true);
        w->smooth_button->setChecked(false);
    } else if (action == "clear master") {
        emit w->selected_rfg[0]->clear_signal(0);
    } else if (action == "reset all") {
        w->reset_all_button->click();
    }
    checkBothCursors(w);
}

void TestReadouts::noLevelNoLine()
{
    WindowFixture f;
    MainWindow *w = f.start();
    // Nothing loaded: no level, and no line along the plot's top edge.
    QCOMPARE(w->cursor_A_pos_Y, std::nullopt);
    QVERIFY(!w->cursor_A_add->isVisible());
    QVERIFY(!w->cursor_B_add->isVisible());
    w->add_Selected_RFG(f.writeFile("a.tdr"), 0);
    w->cursorSetup_slot(100);
    QVERIFY(w->cursor_A_add->isVisible());
    // Past the 250th sample.
    w->cursorSetup_slot(300);
    QCOMPARE(w->cursor_A_pos_Y, std::nullopt);
    QVERIFY(!w->cursor_A_add->isVisible());
    QCOMPARE(w->curA_button->text(), QString("Cursor A\n x = 37.50 m\n y = "));
}

void TestReadouts::scaleShowsTheRealWidth()
{
    WindowFixture f;
    tdrgen::Params ku2;
    ku2.KU = 2.0f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("ku2.tdr", ku2)}));
    QCOMPARE(w->scale_button->text(), QString("Scale\n23.42 m"));
    w->scale_button->setChecked(true);
    QCOMPARE(w->param_dial->titleText, QString("Scale\n23.42 m"));
    w->KU_change(1.49896229);
    QCOMPARE(w->scale_button->text(), QString("Scale\n31.25 m"));
    QCOMPARE(w->param_dial->titleText, QString("Scale\n31.25 m"));
    w->scale_change(3);
    QCOMPARE(w->scale_button->text(), QString("Scale\n250 m"));
}

QTEST_MAIN(TestReadouts)
#include "tst_readouts.moc"
