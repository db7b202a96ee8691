// Chart interaction: the one event filter of the window (pointer and wheel on the chart and the
// dials, the language-change trigger), the layout and font scaling that follow every resize of
// the chart view, and the value dialogs of a right press on a panel button.
#include "mainwindow.h"

#include "cont_dial.h"
#include "curarrow.h"
#include "dictionary.h"
#include "interfacebutton.h"
#include "legendbutton.h"
#include "parambutton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace QtCharts;

namespace {

// Base steps across the visible window at zoom 0.
constexpr float kWindowSteps = 250.0f;
// The chart is made this much larger than the view and moved up and left by half of it, so
// about half of its own 20-pixel margins lie outside the view.
constexpr qreal kChartOversize = 20.5;
constexpr qreal kChartShift = -10.25;
// Vertical offset limits, level units.
constexpr int kOffsetLimit = 256;
// The interface font in points per pixel of the window's height at 16 : 15.
constexpr double kFontPerPixel = 0.018;
// Chart title and cursor-step text stop growing here, axis labels never shrink below this.
constexpr float kOverlayMaxPoints = 12.0f;
constexpr int kAxisMinPixels = 10;

// QFont refuses point sizes below 1; the minimum window size keeps us far above that, but a
// hidden window can be resized to anything.
int pointSizeOf(float size)
{
    return std::max(1, truncToInt(size));
}

// Width of the visible window in metres at the start-up KU for zoom `exponent`: 31.25 x 2^i.
double scaleMetres(int exponent)
{
    return std::ldexp(1.25 * 250.0 / 10.0, exponent);
}

// Bounds that are doubles are written in the shortest form that reads back exactly.
QString number(double v)
{
    return QStringLiteral("%1").arg(v, 0, 'g', -1);
}

QString dialogLabel(const QString &name, const Dictionary *d, const QString &lo, const QString &hi)
{
    return name + QStringLiteral("\n") + d->RANGE_STR + QStringLiteral(" : [%1; %2]").arg(lo, hi);
}

} // namespace

// Spacing of slot `id` in base steps; a slot number outside 0 .. 5 has none.
int MainWindow::slotCoef(int id) const
{
    return id >= 0 && id < 6 ? rfg_DATA[id].coef_from_min : 1;
}

// The cursor step of the wheel (chart in cursor mode, and the cursor dial in every mode):
// one sample of the current slot, or in difference mode the coarser of master and current.
void MainWindow::wheelCursorStep(int t)
{
    const std::int64_t current = slotCoef(rfg_ID);
    std::int64_t spacing = current;
    if (diff_flag == DIFF) {
        // Before a master exists the current slot's spacing is all there is.
        const std::int64_t master
            = rfg_master_ID >= 0 && rfg_master_ID < 6 ? slotCoef(rfg_master_ID) : current;
        spacing = std::max(master, current);
    }
    // A hostile record can carry any spacing: add in 64 bits, come back clamped.
    const int v = clampToInt(addSat(cursor_dial->trueValue, mulSat(spacing, t)));
    cursor_dial->trueValue = v;
    cursorSetup_slot(v);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    QWidget *viewport = Plot_View ? Plot_View->viewport() : nullptr;

    if (watched == legend_button && type == QEvent::LanguageChange) {
        // Every widget gets this event; one of them triggers the single retranslation.
        retranslateUi();
    } else if (viewport && watched == viewport) {
        switch (type) {
        case QEvent::Resize:
            viewportResized();
            break;
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPointF p = Plot_Chart->mapFromParent(me->localPos());
            const Qt::MouseButtons held = me->buttons();
            if (held == Qt::MiddleButton) {
                chart_cursor_plot = QCursor(Qt::ClosedHandCursor);
                setCursor(chart_cursor_plot);
                // Base steps per pixel of the plot area; no width yet means no pan.
                if (trueWidth > 0) {
                    const float f = m_pow2(master_scale) * (kWindowSteps / trueWidth);
                    int step = 0;
                    if (finiteToInt((p.x() - mp) * f, step))
                        plotScroll(step);
                }
            } else if (held == Qt::LeftButton) {
                chart_cursor_plot = QCursor(Qt::ClosedHandCursor);
                setCursor(chart_cursor_plot);
                // No plot-area test while dragging: cursorSetup_slot clamps at both ends.
                int x = 0;
                if (finiteToInt(Plot_Chart->mapToValue(p).x(), x))
                    cursorSetup_slot(x);
            }
            // Every move, two buttons held included, is the origin of the next pan step.
            mp = truncToInt(p.x());
            break;
        }
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPointF p = Plot_Chart->mapFromParent(me->localPos());
            mp = truncToInt(p.x());
            const Qt::MouseButtons held = me->buttons();
            if (held == Qt::RightButton) {
                if (chartMenu) {
                    // The menu is a window of its own: hand it the scaled interface font.
                    chartMenu->setFont(font());
                    chartMenu->exec(QCursor::pos());
                }
            } else if (held == Qt::LeftButton && Plot_Chart->plotArea().contains(p)) {
                // A press on the axis labels or the margin places nothing.
                int x = 0;
                if (finiteToInt(Plot_Chart->mapToValue(p).x(), x))
                    cursorSetup_slot(x);
            }
            break;
        }
        case QEvent::Wheel: {
            // One whole step per event, whatever its size: touchpads send many small ones.
            const int t = sign(static_cast<QWheelEvent *>(event)->angleDelta().y());
            if (zoom_wheel_flag) {
                scale_change(master_scale + t);
                // Also for a purely horizontal turn: the zoom stays, the window re-centres.
                gotoCursor(Cur_flag);
            } else {
                wheelCursorStep(t);
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            chart_cursor_plot = QCursor(Qt::ArrowCursor);
            setCursor(chart_cursor_plot);
            break;
        default:
            break;
        }
    } else if (type == QEvent::Wheel && watched == cursor_dial) {
        wheelCursorStep(sign(static_cast<QWheelEvent *>(event)->angleDelta().y()));
    } else if (type == QEvent::Wheel && watched == param_dial) {
        const int t = sign(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // The X shift moves by whole samples of the current slot, the others by one unit.
        const std::int64_t step
            = down_buttons->checkedId() == H_OFFSET ? mulSat(slotCoef(rfg_ID), t) : t;
        std::int64_t v = addSat(param_dial->trueValue, step);
        if (v > param_dial->trueMax)
            v = param_dial->trueMax;
        else if (v < param_dial->trueMin)
            v = param_dial->trueMin;
        param_dial->trueValue = clampToInt(v);
        // Applied again at an end of the range too, with the limit.
        paramSetup_slot(param_dial->trueValue);
    } else if (type == QEvent::MouseButtonPress && watched == logo_lbl) {
        QMessageBox::aboutQt(this, QString());
    } else if (type == QEvent::MouseButtonPress
        && (watched == KU_button || watched == H_offset_button || watched == V_offset_button
            || watched == scale_button || watched == curA_button || watched == curB_button)
        && static_cast<QMouseEvent *>(event)->buttons() == Qt::RightButton) {
        runValueDialog(watched);
    }
    // Never consumed: the dials still turn their knobs and the buttons still see their presses
    // (after a dialog has closed).
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::viewportResized()
{
    if (Plot_Chart) {
        qDebug() << "1 before resize" << Plot_Chart->plotArea() << Plot_Chart->size()
                 << Plot_Chart->size().width() - Plot_Chart->plotArea().width()
                 << cust_axisX->max();
        Plot_Scene->setSceneRect(Plot_View->sceneRect());
        Plot_Chart->resize(
            Plot_View->width() + kChartOversize, Plot_View->height() + kChartOversize - 0.5);
        Plot_Chart->setPos(kChartShift, kChartShift);
        qDebug() << "2 after resize" << Plot_Chart->plotArea() << Plot_Chart->size()
                 << Plot_Chart->size().width() - Plot_Chart->plotArea().width()
                 << cust_axisX->max();
        trueWidth = float(Plot_Chart->plotArea().width());
        qDebug() << "5 after correction" << Plot_Chart->plotArea() << Plot_Chart->size()
                 << Plot_Chart->size().width() - Plot_Chart->plotArea().width() << cust_axisX->max()
                 << Plot_View->size();
    }

    // One font size for the whole interface, from the window's size but never from a width
    // wider than 16 : 15 would give.
    int norm_asp_h = width() * 15 / 16;
    if (height() < norm_asp_h)
        norm_asp_h = height();
    const float prev_font_size = font_size;
    font_size = float(norm_asp_h * kFontPerPixel);
    // The arrows' triangles scale relative to their current size.
    const float scale_factor = prev_font_size == 0.0f ? 1.0f : font_size / prev_font_size;
    const float fs = font_size;

    QFont interfaceFont = font();
    const int points = pointSizeOf(fs);
    interfaceFont.setPointSize(points);
    // Snapshot: setting fonts can create or polish widgets while we walk. A widget that already
    // has this size is left alone, which spares it a re-polish on resizes that did not change
    // the truncated size.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->font().pointSize() != points)
            widget->setFont(interfaceFont);
    }

    const int overlayPoints = pointSizeOf(std::min(fs * 0.9f, kOverlayMaxPoints));

    if (Plot_Chart) {
        const QRectF plotScene = Plot_Chart->mapRectToScene(Plot_Chart->plotArea());

        QFont titleFont = chart_title.font();
        titleFont.setPointSize(overlayPoints);
        chart_title.setFont(titleFont);
        // Just above the plot area, indented by one font size from its left edge.
        chart_title.setPos(
            plotScene.left() + fs, plotScene.top() - chart_title.boundingRect().height() - 2.0);

        QFont stepFont = cursor_step_lbl.font();
        stepFont.setPointSize(overlayPoints);
        cursor_step_lbl.setFont(stepFont);
        set_cur_step_lbl();
    }

    QFont deltaFont = delta_lbl->font();
    deltaFont.setPointSize(pointSizeOf(2 * fs));
    delta_lbl->setFont(deltaFont);

    const QSize big(truncToInt(3 * fs), truncToInt(3 * fs));
    const QSize small(truncToInt(2 * fs), truncToInt(2 * fs));
    for (LegendButton *button : selected_rfg)
        button->setIconSize(big);
    for (int id = 0; id <= 9; ++id) {
        if (QAbstractButton *button = down_buttons->button(id))
            button->setIconSize(small);
    }
    curA_button->setIconSize(small);
    curB_button->setIconSize(small);
    settings_button->setIconSize(small);
    difference_button->setIconSize(small);
    scale_up_button->setIconSize(big);
    scale_down_button->setIconSize(big);
    scroll_left_button->setIconSize(big);
    scroll_right_button->setIconSize(big);

    QFont navFont = curA_nav_button->font();
    navFont.setPointSize(pointSizeOf(fs * 1.5f));
    curA_nav_button->setFont(navFont);
    curB_nav_button->setFont(navFont);

    QFont axisFont = axis_lbl[0].font();
    axisFont.setPixelSize(std::max(kAxisMinPixels, truncToInt(fs)));
    for (QGraphicsSimpleTextItem &label : axis_lbl)
        label.setFont(axisFont);
    for (QGraphicsSimpleTextItem &label : axis_0_lbl)
        label.setFont(axisFont);

    if (!Plot_Chart)
        return;
    const QRectF plotScene = Plot_Chart->mapRectToScene(Plot_Chart->plotArea());
    axisSetup(plotScene, Plot_Chart->mapRectToScene(Plot_Chart->geometry()));

    const float axisMin = float(cust_axisX->min());
    for (CurArrow *arrow : {cur_arrowA.get(), cur_arrowB.get()}) {
        arrow->setFont(2 * fs);
        arrow->setRect(plotScene);
        arrow->setScale(scale_factor);
    }
    cur_arrowA->moveX(float(cursor_A_pos) - axisMin);
    cur_arrowB->moveX(float(cursor_B_pos) - axisMin);
    cur_arrowA->vis_state(isCursor_visible(CURSOR_A));
    cur_arrowB->vis_state(isCursor_visible(CURSOR_B));
}

void MainWindow::runValueDialog(QObject *button)
{
    QInputDialog *dlg = input_dialog;
    rfg_SHOWN &slot = rfg_DATA[std::clamp(rfg_ID, 0, 5)];

    if (button == KU_button) {
        dlg->setInputMode(QInputDialog::DoubleInput);
        dlg->setDoubleDecimals(3);
        dlg->setDoubleRange(KU_min, KU_max);
        dlg->setDoubleStep(0.001);
        dlg->setDoubleValue(master_params.KU);
        dlg->setLabelText(dialogLabel(d->KU_STR, d, number(KU_min), number(KU_max)));
        dlg->setWindowTitle(d->KU_STR);
        if (!dlg->exec())
            return;
        KU_change(dlg->doubleValue());
        if (down_buttons->checkedId() == KU)
            param_dial->trueValue = kuDialValue();
        return;
    }

    if (button == V_offset_button) {
        dlg->setInputMode(QInputDialog::IntInput);
        dlg->setIntRange(-kOffsetLimit, kOffsetLimit);
        dlg->setIntValue(slot.offset);
        dlg->setIntStep(1);
        dlg->setLabelText(dialogLabel(
            d->V_OFFSET_STR, d, QString::number(-kOffsetLimit), QString::number(kOffsetLimit)));
        dlg->setWindowTitle(d->V_OFFSET_STR);
        if (!dlg->exec())
            return;
        // Also for an empty slot: the offset is stored for it.
        V_Offset_change(dlg->intValue());
        if (down_buttons->checkedId() == V_OFFSET)
            param_dial->trueValue = slot.offset;
        return;
    }

    if (button == scale_button) {
        QStringList items;
        for (int i = 0; i <= 8; ++i)
            items << number(scaleMetres(i)) + d->DIST_SUFFIX_STR;
        dlg->setInputMode(QInputDialog::TextInput);
        dlg->setComboBoxEditable(false);
        dlg->setComboBoxItems(items);
        dlg->setTextValue(number(scaleMetres(master_scale)) + d->DIST_SUFFIX_STR);
        dlg->setLabelText(
            dialogLabel(d->SCALE_STR, d, number(scaleMetres(0)), number(scaleMetres(8))));
        dlg->setWindowTitle(d->SCALE_STR);
        if (!dlg->exec())
            return;
        QString text = dlg->textValue();
        text.chop(d->DIST_SUFFIX_STR.size());
        bool ok = false;
        const double metres = text.toDouble(&ok);
        // An item that does not read back as a width changes nothing.
        if (!ok || !(metres > 0))
            return;
        int exponent = 0;
        if (!finiteToInt(std::log2(metres * 10.0 / 250.0 / 1.25), exponent))
            return;
        scale_change(exponent);
        if (down_buttons->checkedId() == SCALE)
            param_dial->trueValue = master_scale;
        return;
    }

    // The remaining dialogs show distances; with no metres per base step there is nothing to
    // show and nothing to convert back.
    const double dc = dist_coef;
    if (!(dc > 0) || !std::isfinite(dc))
        return;

    if (button == H_offset_button) {
        dlg->setInputMode(QInputDialog::DoubleInput);
        dlg->setDoubleDecimals(2);
        dlg->setDoubleRange(-x_length * dc, x_length * dc);
        dlg->setDoubleStep(slot.coef_from_min * dc);
        dlg->setDoubleValue(slot.scroll * dc);
        dlg->setLabelText(
            dialogLabel(d->H_OFFSET_STR, d, number(-x_length * dc), number(x_length * dc)));
        dlg->setWindowTitle(d->H_OFFSET_STR);
        if (!dlg->exec())
            return;
        int scroll = 0;
        if (!finiteToInt(dlg->doubleValue() / dc, scroll))
            return;
        H_Offset_change(scroll);
        if (down_buttons->checkedId() == H_OFFSET)
            param_dial->trueValue = slot.scroll;
        return;
    }

    if (button != curA_button && button != curB_button)
        return;
    const CURSOR_MODE which = button == curA_button ? CURSOR_A : CURSOR_B;
    const QString &name = which == CURSOR_A ? d->CURSOR_A_STR : d->CURSOR_B_STR;
    // The step the cursor-step text shows: the master's spacing in difference mode or over an
    // empty slot, one base step before any master.
    int step = 1;
    if (master_is_set) {
        step = diff_flag == DIFF || !isLoaded(rfg_ID) ? slotCoef(rfg_master_ID) : slotCoef(rfg_ID);
    }
    dlg->setInputMode(QInputDialog::DoubleInput);
    dlg->setDoubleDecimals(2);
    dlg->setDoubleRange(0, x_length * dc);
    dlg->setDoubleStep(step * dc);
    dlg->setDoubleValue(cursorPos(which) * dc);
    dlg->setLabelText(dialogLabel(name, d, QString::number(0), number(x_length * dc)));
    dlg->setWindowTitle(name);
    if (!dlg->exec())
        return;
    int x = 0;
    if (!finiteToInt(dlg->doubleValue() / dc, x))
        return;
    if (which == Cur_flag) {
        cursorSetup_slot(x);
        // The dial continues from where the cursor snapped, not from the typed value.
        cursor_dial->trueValue = cursorPos(which);
        return;
    }
    // The inactive cursor's dialog moves that cursor: placed with the same temporary switch of
    // the active cursor that re-placing both cursors uses. The active cursor keeps the dial,
    // its caption and the top of the drawing order.
    withCursor(which, [&] { cursorSetup_slot(x); });
    cursor_dial->trueValue = cursorPos(Cur_flag);
    if (Cur_flag == CURSOR_A) {
        seriesUp(cursor_A_add);
        seriesUp(cursor_A);
    } else {
        seriesUp(cursor_B_add);
        seriesUp(cursor_B);
    }
    cursorInfo_update();
}
