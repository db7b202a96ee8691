// The two measuring cursors: selecting one, placing the active one on the selected trace,
// the readouts, re-placing both after the trace changed, and keeping a cursor in view.
#include "mainwindow.h"

#include "cont_dial.h"
#include "curarrow.h"
#include "cursormath.h"
#include "dictionary.h"
#include "interfacebutton.h"
#include "paneltext.h"
#include "slotrules.h"
#include "tracechartsetup.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

using namespace QtCharts;

// Raises each series of `top` in turn, as that many seriesUp calls do. When they already are
// the top of the drawing order in this order, those calls would only come back to the same
// order, so nothing is done.
void MainWindow::raiseInOrder(std::initializer_list<QXYSeries *> top)
{
    const QList<QAbstractSeries *> order = tracechart::drawingOrder(Plot_Chart);
    const int n = int(top.size());
    if (order.size() >= n && std::equal(top.begin(), top.end(), order.end() - n))
        return;
    for (QXYSeries *s : top)
        seriesUp(s);
}

// cursorSetup_slot for the cursor that `Cur_flag` names, with the raise of its lines given by
// the caller: cursors_update raises the lines of both cursors in one go, to the order that two
// placements with their own raises would leave.
void MainWindow::placeActiveCursor(int value, std::initializer_list<QXYSeries *> raise)
{
    // The level is read from the trace drawn for the selected slot, with its pairing.
    const SlotView master = slotView(rfg_master_ID);
    const cursormath::Placement p = cursormath::place(value, x_length, cursorStep(),
        slotView(rfg_ID), isLoaded(rfg_ID), drawnAsDifference(rfg_ID) ? &master : nullptr);

    const bool is_a = Cur_flag != CURSOR_B;
    (is_a ? cursor_A_pos : cursor_B_pos) = p.x;
    (is_a ? cursor_A_pos_Y : cursor_B_pos_Y) = p.y;
    noteStateChange();
    CurArrow *arrow = is_a ? cur_arrowA.get() : cur_arrowB.get();
    arrow->moveX(float(double(p.x) - cust_axisX->min()));
    arrow->vis_state(isCursor_visible(Cur_flag));
    QLineSeries *line = is_a ? cursor_A : cursor_B;
    QLineSeries *level = is_a ? cursor_A_add : cursor_B_add;
    // A line that stays where it is keeps its points: every replace redraws the line's whole
    // strip of the chart, and the level line spans the plot's full width.
    const QPointF line_points[2] = {QPointF(p.x, -128), QPointF(p.x, 128)};
    const int level_y = p.y ? *p.y : cursormath::kNoLevel;
    const QPointF level_points[2] = {QPointF(0, level_y), QPointF(x_length, level_y)};
    for (int i = 0; i < 2; ++i) {
        if (line->at(i) != line_points[i])
            line->replace(i, line_points[i]);
        if (level->at(i) != level_points[i])
            level->replace(i, level_points[i]);
    }
    // Without a level there is no level line: parked above the plot, it would still be drawn
    // along the plot's top edge, where it reads as a level of 128.
    if (level->isVisible() != p.y.has_value())
        level->setVisible(p.y.has_value());
    raiseInOrder(raise);
    cursor_dial->trueValue = p.dialValue;
    cursorInfo_update();
}

void MainWindow::cursorSetup_slot(int value)
{
    // The level line, then the vertical line on top of it.
    const bool is_a = Cur_flag != CURSOR_B;
    placeActiveCursor(value, {is_a ? cursor_A_add : cursor_B_add, is_a ? cursor_A : cursor_B});
}

void MainWindow::cursorInfo_update()
{
    const bool is_a = Cur_flag != CURSOR_B;
    const int pos = is_a ? cursor_A_pos : cursor_B_pos;
    const std::optional<int> level = is_a ? cursor_A_pos_Y : cursor_B_pos_Y;
    const QString dist = count_to_distance(pos);
    if (QAbstractButton *b = up_buttons->button(Cur_flag))
        b->setText(paneltext::cursorReadout(
            is_a ? d->CURSOR_A_STR : d->CURSOR_B_STR, dist, count_to_level(level)));
    delta_lbl->setText(d->DELTA_STR + " = "
        + QStringLiteral("%1").arg(
            count_to_distance(cursormath::cursorGap(cursor_A_pos, cursor_B_pos))));
    if (Cur_flag == Cur_flag_true)
        setCursorDialText(dist);
}

void MainWindow::setCursorDialText(QString value)
{
    const QString text
        = paneltext::twoLines(Cur_flag == CURSOR_B ? d->CURSOR_B_STR : d->CURSOR_A_STR, value);
    // The dial repaints the whole window's pending changes at once on every new text; the text
    // it already shows needs no such repaint.
    if (cursor_dial->titleText != text)
        cursor_dial->setText(text);
}

void MainWindow::cursorSelect_slot(int id)
{
    if (id != CURSOR_A && id != CURSOR_B)
        return;
    Cur_flag = Cur_flag_true = CURSOR_MODE(id);
    noteStateChange();
    QString text;
    if (QAbstractButton *nav = cur_nav_group->button(id))
        nav->setChecked(true);
    // The selected cursor turns yellow and is drawn above the other one.
    const bool a = id == CURSOR_A;
    (a ? curA_action : curB_action)->setChecked(true);
    cursor_dial->trueValue = cursorPos(id);
    text = count_to_distance(cursorPos(id));
    tracechart::markSelected(a ? *cur_arrowA : *cur_arrowB, a ? *cur_arrowB : *cur_arrowA);
    seriesUp(a ? cursor_A_add : cursor_B_add);
    seriesUp(a ? cursor_A : cursor_B);
    tracechart::setCursorPens(cursor_A, cursor_A_add, a);
    tracechart::setCursorPens(cursor_B, cursor_B_add, !a);
    setCursorDialText(text);
}

void MainWindow::cursors_update()
{
    Cur_flag_true = Cur_flag;
    // The inactive cursor first, so the dial ends at the active cursor's position.
    const CURSOR_MODE active = Cur_flag == CURSOR_B ? CURSOR_B : CURSOR_A;
    const CURSOR_MODE inactive = active == CURSOR_A ? CURSOR_B : CURSOR_A;
    // Both cursors' lines are raised at the second placement, inactive below active: the order
    // two placements with their own raises leave.
    auto level_of = [this](CURSOR_MODE c) { return c == CURSOR_A ? cursor_A_add : cursor_B_add; };
    auto line_of = [this](CURSOR_MODE c) { return c == CURSOR_A ? cursor_A : cursor_B; };
    withCursor(inactive, [&] { placeActiveCursor(cursorPos(inactive), {}); });
    withCursor(active, [&] {
        placeActiveCursor(cursorPos(active),
            {level_of(inactive), line_of(inactive), level_of(active), line_of(active)});
    });
    Cur_flag = Cur_flag_true;
}

int MainWindow::cursorPos(int id) const
{
    return id == CURSOR_A ? cursor_A_pos : id == CURSOR_B ? cursor_B_pos : 0;
}

void MainWindow::gotoCursor(int id)
{
    const cursormath::Window w
        = cursormath::windowAround(cust_axisX->min(), cust_axisX->max(), cursorPos(id), x_length);
    setPlotRange(w.min, w.max);
}

void MainWindow::stepActiveCursor(int steps)
{
    const SlotView master = slotView(rfg_master_ID);
    const std::optional<cursormath::Extent> data = cursormath::drawnExtent(
        slotView(rfg_ID), isLoaded(rfg_ID), drawnAsDifference(rfg_ID) ? &master : nullptr);
    const int id = Cur_flag == CURSOR_B ? CURSOR_B : CURSOR_A;
    cursorSetup_slot(cursormath::keyTarget(cursorPos(id), cursorStep(), steps, data, x_length));
    const cursormath::Window w = cursormath::windowFollowing(
        cust_axisX->min(), cust_axisX->max(), cursorPos(id), x_length);
    if (w.min != cust_axisX->min() || w.max != cust_axisX->max())
        setPlotRange(w.min, w.max);
}

bool MainWindow::isCursor_visible(int id)
{
    return cursormath::isInside(cursorPos(id), cust_axisX->min(), cust_axisX->max());
}

void MainWindow::set_cur_step_lbl()
{
    const QRectF plot = Plot_Chart->mapRectToScene(Plot_Chart->plotArea());
    const QRectF box = cursor_step_lbl.boundingRect();
    const int shift_x = int(box.width());
    const int shift_y = int(box.height());
    cursor_step_lbl.setPos(plot.right() - shift_x - shift_y / 2, plot.top());
}
