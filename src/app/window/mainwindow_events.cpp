// Chart interaction: the one event filter of the window (pointer and wheel on the chart and the
// dials, the language-change trigger); a resize and a right press on a panel button are handed
// to their own rooms (mainwindow_resize.cpp, mainwindow_dialogs.cpp).
#include "mainwindow.h"

#include "cont_dial.h"
#include "cursormath.h"
#include "interfacebutton.h"
#include "parambutton.h"
#include "slotrules.h"
#include "zoomrules.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>

#include <algorithm>
#include <cstdint>

using namespace QtCharts;

// A wheel notch of the cursor (chart in cursor mode, and the cursor dial in every mode): one
// step of the cursor, as it snaps and as the cursor-step text states it.
void MainWindow::wheelCursorStep(int t)
{
    const int v = cursormath::wheelTarget(cursor_dial->trueValue, cursorStep(), t);
    cursor_dial->trueValue = v;
    cursorSetup_slot(v);
}

void MainWindow::beginCursorDrag()
{
    // The traces and the baseline stay as they are while the cursor moves.
    QList<QAbstractSeries *> still {axisX};
    for (int i = 0; i < slotrules::kSlots; ++i)
        still << rfg_series[i] << rfg_series_sp[i];
    drag_cache.begin(Plot_View, still);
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
            const QPointF p = Plot_Chart->mapFromParent(mousePosition(me));
            const Qt::MouseButtons held = me->buttons();
            if (held == Qt::MiddleButton) {
                chart_cursor_plot = QCursor(Qt::ClosedHandCursor);
                setCursor(chart_cursor_plot);
                // Base steps per pixel of the plot area; no width yet means no pan.
                if (trueWidth > 0) {
                    const float f = float(zoom::windowSteps(master_scale)) / trueWidth;
                    int step = 0;
                    if (finiteToInt((p.x() - mp) * f, step))
                        plotScroll(step);
                }
            } else if (held == Qt::LeftButton) {
                chart_cursor_plot = QCursor(Qt::ClosedHandCursor);
                setCursor(chart_cursor_plot);
                beginCursorDrag();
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
            const QPointF p = Plot_Chart->mapFromParent(mousePosition(me));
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
            drag_cache.end(Plot_View);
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
        param_dial->trueValue = cursormath::paramWheelTarget(param_dial->trueValue,
            down_buttons->checkedId() == H_OFFSET, slotCoef(rfg_ID), t, param_dial->trueMin,
            param_dial->trueMax);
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
