// Resize and interface scaling: after every resize of the chart view the chart is fitted to it,
// and the interface font, icons, overlays, axis labels and cursor markers follow the window size.
// The window takes the type of its size once before it is first shown as well, so that its
// first layout already measures every text in the type it is shown in.
#include "mainwindow.h"

#include "curarrow.h"
#include "interfacebutton.h"
#include "legendbutton.h"
#include "logging.h"
#include "tracechartsetup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

using tracechart::pointSizeOf;

void MainWindow::viewportResized()
{
    if (Plot_Chart) {
        qCDebug(lcResize) << "1 before resize" << Plot_Chart->plotArea() << Plot_Chart->size()
                          << Plot_Chart->size().width() - Plot_Chart->plotArea().width()
                          << cust_axisX->max();
        Plot_Scene->setSceneRect(Plot_View->sceneRect());
        Plot_Chart->resize(Plot_View->width() + tracechart::kChartOversize,
            Plot_View->height() + tracechart::kChartOversize - 0.5);
        Plot_Chart->setPos(tracechart::kChartShift, tracechart::kChartShift);
        qCDebug(lcResize) << "2 after resize" << Plot_Chart->plotArea() << Plot_Chart->size()
                          << Plot_Chart->size().width() - Plot_Chart->plotArea().width()
                          << cust_axisX->max();
        trueWidth = float(Plot_Chart->plotArea().width());
        qCDebug(lcResize) << "5 after correction" << Plot_Chart->plotArea() << Plot_Chart->size()
                          << Plot_Chart->size().width() - Plot_Chart->plotArea().width()
                          << cust_axisX->max() << Plot_View->size();
    }

    // One font size for the whole interface, from the window's size.
    const float prev_font_size = font_size;
    font_size = tracechart::fontSize(size());
    // The arrows' triangles scale relative to their current size.
    const float scale_factor = prev_font_size == 0.0f ? 1.0f : font_size / prev_font_size;
    const float fs = font_size;

    scaleToWindow(fs);

    // The level axis's labels scale like the distance labels.
    const int axisPixels = tracechart::axisPixels(fs);
    if (Plot_Chart && cust_axisY && cust_axisY->labelsFont().pixelSize() != axisPixels) {
        QFont levelFont = cust_axisY->labelsFont();
        levelFont.setPixelSize(axisPixels);
        cust_axisY->setLabelsFont(levelFont);
        // Wider labels narrow the plot area: now, not at the chart's next layout pass, since
        // everything below is placed on it.
        if (QGraphicsLayout *layout = Plot_Chart->layout())
            layout->activate();
        trueWidth = float(Plot_Chart->plotArea().width());
    }

    if (Plot_Chart) {
        const QRectF plotScene = Plot_Chart->mapRectToScene(Plot_Chart->plotArea());

        // Just above the plot area, indented by one font size from its left edge.
        chart_title.setPos(
            plotScene.left() + fs, plotScene.top() - chart_title.boundingRect().height() - 2.0);
        fitChartTitle();

        set_cur_step_lbl();
    }

    if (!Plot_Chart)
        return;
    const QRectF plotScene = Plot_Chart->mapRectToScene(Plot_Chart->plotArea());
    axisSetup(plotScene, Plot_Chart->mapRectToScene(Plot_Chart->geometry()));

    const float axisMin = float(cust_axisX->min());
    for (CurArrow *arrow : {cur_arrowA.get(), cur_arrowB.get()}) {
        arrow->setRect(plotScene);
        arrow->setScale(scale_factor);
    }
    cur_arrowA->moveX(float(cursor_A_pos) - axisMin);
    cur_arrowB->moveX(float(cursor_B_pos) - axisMin);
    cur_arrowA->vis_state(isCursor_visible(CURSOR_A));
    cur_arrowB->vis_state(isCursor_visible(CURSOR_B));
}

// What follows the window's size alone: the interface type, the readouts' and the navigation
// letters' type, the icons, the chart's texts and the cursor markers' letters. The resize pass
// runs it, and the window once before it is first laid out, so that its first layout measures
// every text in the type it is shown in rather than in a type that the first resize replaces.
void MainWindow::scaleToWindow(float fs)
{
    QFont interfaceFont = font();
    const int points = pointSizeOf(fs);
    interfaceFont.setPointSize(points);
    // Snapshot: setting fonts can create or polish widgets while we walk. A widget that already
    // has this size is left alone, which spares it a re-polish on resizes that did not change
    // the truncated size; so are the readout and the navigation letters, whose sizes follow.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget == delta_lbl || widget == curA_nav_button || widget == curB_nav_button)
            continue;
        if (widget->font().pointSize() != points)
            widget->setFont(interfaceFont);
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
    axisFont.setPixelSize(tracechart::axisPixels(fs));
    for (QGraphicsSimpleTextItem &label : axis_lbl)
        label.setFont(axisFont);
    for (QGraphicsSimpleTextItem &label : axis_0_lbl)
        label.setFont(axisFont);

    const int overlayPoints = tracechart::overlayPoints(fs);
    QFont titleFont = chart_title.font();
    titleFont.setPointSize(overlayPoints);
    chart_title.setFont(titleFont);
    QFont stepFont = cursor_step_lbl.font();
    stepFont.setPointSize(overlayPoints);
    cursor_step_lbl.setFont(stepFont);

    for (CurArrow *arrow : {cur_arrowA.get(), cur_arrowB.get()})
        arrow->setFont(2 * fs);
}
