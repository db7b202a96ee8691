// Guards the resize pass of the chart view: the chart fitted to the view, one
// interface font size from the window's size on every widget, the derived fonts
// and icon sizes, the overlay placement and the relative scaling of the cursor
// markers' triangles.
#include "windowfixture.h"

#include "curarrow.h"
#include "legendbutton.h"
#include "parambutton.h"
#include "slotrules.h"

#include <QButtonGroup>
#include <QGraphicsPolygonItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QInputDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {

// Counts the font changes a widget is told about.
class FontChanges : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

// Resizes the window and waits until the resize pass has run for the new size.
void resizeTo(MainWindow *w, QSize size, float expectedFont)
{
    w->resize(size);
    QTRY_COMPARE(w->font_size, expectedFont);
    QTRY_COMPARE(
        w->Plot_Chart->size(), QSizeF(w->Plot_View->width() + 20.5, w->Plot_View->height() + 20.0));
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void sizesFollowTheWindow_data();
    void sizesFollowTheWindow();
    void chartFitsTheView_data();
    void chartFitsTheView();
    void trianglesScaleWithTheFont();
    void debugLinesOnEveryResize();
    void unchangedPointSizeLeavesWidgetsAlone();
    void typeIsInPlaceBeforeTheFirstShow_data();
    void typeIsInPlaceBeforeTheFirstShow();
};

void TestScaling::sizesFollowTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("fontSize");
    QTest::addColumn<int>("widgetPoints");
    QTest::addColumn<int>("titlePoints"); // chart title and cursor-step text
    QTest::addColumn<int>("deltaPoints");
    QTest::addColumn<int>("navPoints");
    QTest::addColumn<int>("axisPixels");
    QTest::addColumn<int>("bigIcon"); // 3 x fs
    QTest::addColumn<int>("smallIcon"); // 2 x fs
    QTest::addColumn<int>("letterPoints");

    QTest::newRow("800 x 500") << QSize(800, 500) << 9.0f << 9 << 8 << 18 << 13 << 10 << 27 << 18
                               << 13;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 19.44f << 19 << 12 << 38 << 29 << 19 << 58
                                 << 38 << 29;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 18.432f << 18 << 12 << 36 << 27 << 18 << 55
                                 << 36 << 27;
    QTest::newRow("1600 x 500, the height limits")
        << QSize(1600, 500) << 9.0f << 9 << 8 << 18 << 13 << 10 << 27 << 18 << 13;
    QTest::newRow("800 x 1000, 16 : 15 of the width")
        << QSize(800, 1000) << 13.5f << 13 << 12 << 27 << 20 << 13 << 40 << 27 << 20;
}

void TestScaling::sizesFollowTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(float, fontSize);
    QFETCH(int, widgetPoints);
    QFETCH(int, titlePoints);
    QFETCH(int, deltaPoints);
    QFETCH(int, navPoints);
    QFETCH(int, axisPixels);
    QFETCH(int, bigIcon);
    QFETCH(int, smallIcon);
    QFETCH(int, letterPoints);

    WindowFixture fx;
    MainWindow *w = fx.start();
    // Start from another size so that every row sees a real change.
    resizeTo(w, QSize(1000, 700), float(700 * 0.018));
    resizeTo(w, size, fontSize);

    // Every widget of the application: the window, its panels, and the dialog and
    // menu that are windows of their own.
    QCOMPARE(w->font().pointSize(), widgetPoints);
    QCOMPARE(w->KU_button->font().pointSize(), widgetPoints);
    QCOMPARE(w->selected_rfg[3]->font().pointSize(), widgetPoints);
    QCOMPARE(w->input_dialog->font().pointSize(), widgetPoints);
    QCOMPARE(w->chartMenu->font().pointSize(), widgetPoints);

    QCOMPARE(w->chart_title.font().pointSize(), titlePoints);
    QCOMPARE(w->cursor_step_lbl.font().pointSize(), titlePoints);
    QCOMPARE(w->delta_lbl->font().pointSize(), deltaPoints);
    QCOMPARE(w->curA_nav_button->font().pointSize(), navPoints);
    QCOMPARE(w->curB_nav_button->font().pointSize(), navPoints);
    QCOMPARE(w->axis_lbl[0].font().pixelSize(), axisPixels);
    QCOMPARE(w->axis_lbl[19].font().pixelSize(), axisPixels);
    QCOMPARE(w->axis_0_lbl[1].font().pixelSize(), axisPixels);
    // The level axis's labels scale like the distance labels.
    QCOMPARE(w->cust_axisY->labelsFont().pixelSize(), axisPixels);

    const QSize big(bigIcon, bigIcon), small(smallIcon, smallIcon);
    for (int i = 0; i < slotrules::kSlots; ++i)
        QCOMPARE(w->selected_rfg[i]->iconSize(), big);
    for (int id = 0; id <= 9; ++id)
        QCOMPARE(w->down_buttons->button(id)->iconSize(), small);
    QCOMPARE(w->curA_button->iconSize(), small);
    QCOMPARE(w->curB_button->iconSize(), small);
    QCOMPARE(w->settings_button->iconSize(), small);
    QCOMPARE(w->difference_button->iconSize(), small);
    QCOMPARE(w->scale_up_button->iconSize(), big);
    QCOMPARE(w->scale_down_button->iconSize(), big);
    QCOMPARE(w->scroll_left_button->iconSize(), big);
    QCOMPARE(w->scroll_right_button->iconSize(), big);

    QCOMPARE(w->cur_arrowA->cur_lbl->font().pointSize(), letterPoints);
    QCOMPARE(w->cur_arrowB->cur_lbl->font().pointSize(), letterPoints);
}

void TestScaling::chartFitsTheView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("fontSize");
    QTest::newRow("800 x 500") << QSize(800, 500) << 9.0f;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 19.44f;
}

void TestScaling::chartFitsTheView()
{
    QFETCH(QSize, size);
    QFETCH(float, fontSize);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->cursorSetup_slot(100);
    w->cursorSelect_slot(CURSOR_B);
    w->cursorSetup_slot(400); // outside the window 0 .. 250
    w->cursorSelect_slot(CURSOR_A);
    resizeTo(w, QSize(1000, 700), float(700 * 0.018));
    resizeTo(w, size, fontSize);

    QChart *chart = w->Plot_Chart;
    QCOMPARE(chart->pos(), QPointF(-10.25, -10.25));
    QCOMPARE(w->Plot_Scene->sceneRect(), w->Plot_View->sceneRect());
    QCOMPARE(w->trueWidth, float(chart->plotArea().width()));

    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    // The title sits just above the plot area, indented by one font size.
    QCOMPARE(w->chart_title.pos().x(), plot.left() + w->font_size);
    QCOMPARE(w->chart_title.pos().y(), plot.top() - w->chart_title.boundingRect().height() - 2.0);
    // The markers know the plot area and stand at their cursors; B is out of the
    // window.
    QCOMPARE(w->cur_arrowA->field, plot);
    QCOMPARE(w->cur_arrowB->field, plot);
    const QPointF line = chart->mapToScene(chart->mapToPosition(QPointF(100, 0)));
    QVERIFY2(qAbs(w->cur_arrowA->cur_arrow1->x() - line.x()) < 1.5,
        qPrintable(
            QString("marker at %1, line at %2").arg(w->cur_arrowA->cur_arrow1->x()).arg(line.x())));
    QVERIFY(w->cur_arrowA->cur_arrow1->isVisible());
    QVERIFY(!w->cur_arrowB->cur_arrow1->isVisible());
}

void TestScaling::trianglesScaleWithTheFont()
{
    WindowFixture fx;
    MainWindow *w = fx.start();
    QCOMPARE(w->font_size, 9.0f);
    // The first resize pass keeps the triangles at scale 1.
    QCOMPARE(w->cur_arrowA->cur_arrow1->scale(), 1.0);
    QCOMPARE(w->cur_arrowA->cur_arrow2->scale(), -1.0);

    resizeTo(w, QSize(1600, 1000), 18.0f);
    QCOMPARE(w->cur_arrowA->cur_arrow1->scale(), 2.0);
    QCOMPARE(w->cur_arrowB->cur_arrow1->scale(), 2.0);
    QCOMPARE(w->cur_arrowA->cur_arrow2->scale(), -2.0);

    resizeTo(w, QSize(800, 500), 9.0f);
    QCOMPARE(w->cur_arrowA->cur_arrow1->scale(), 1.0);
    QCOMPARE(w->cur_arrowB->cur_arrow2->scale(), -1.0);
}

void TestScaling::debugLinesOnEveryResize()
{
    // The resize lines are off unless a rule turns them on, as a user would.
    QLoggingCategory::setFilterRules(QStringLiteral("varnel.resize.debug=true"));
    struct RulesOff
    {
        ~RulesOff() { QLoggingCategory::setFilterRules(QString()); }
    } rulesOff;
    WindowFixture fx;
    MainWindow *w = fx.start();
    // Their category is off unless a rule turns it on (tst_terminaloutput has the default).
    QLoggingCategory::setFilterRules(QStringLiteral("varnel.resize.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^1 before resize QRectF\\("));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^2 after resize QRectF\\("));
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("^5 after correction QRectF\\(.*QSize\\(\\d+, \\d+\\)$"));
    resizeTo(w, QSize(1000, 700), float(700 * 0.018));
    QLoggingCategory::setFilterRules(QString());
}

void TestScaling::unchangedPointSizeLeavesWidgetsAlone()
{
    WindowFixture fx;
    MainWindow *w = fx.start();
    FontChanges changes;
    w->KU_button->installEventFilter(&changes);

    // 840 x 500: a new viewport size, but the height still gives 9 points.
    const QSize before = w->Plot_View->viewport()->size();
    w->resize(840, 500);
    QTRY_VERIFY(w->Plot_View->viewport()->size() != before);
    QApplication::processEvents();
    QCOMPARE(w->font_size, 9.0f);
    QCOMPARE(changes.count, 0);

    resizeTo(w, QSize(1280, 1024), 18.432f);
    QVERIFY(changes.count > 0);
    QCOMPARE(w->KU_button->font().pointSize(), 18);
}

void TestScaling::typeIsInPlaceBeforeTheFirstShow_data()
{
    QTest::addColumn<bool>("restored"); // a saved geometry of 800 x 600 in the settings
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("deltaPoints");
    QTest::addColumn<int>("navPoints");
    QTest::addColumn<int>("titlePoints");
    QTest::addColumn<int>("bigIcon");
    QTest::addColumn<int>("smallIcon");

    QTest::newRow("built at 800 x 500") << false << QSize(800, 500) << 18 << 13 << 8 << 27 << 18;
    QTest::newRow("restored at 800 x 600") << true << QSize(800, 600) << 21 << 16 << 9 << 32 << 21;
}

void TestScaling::typeIsInPlaceBeforeTheFirstShow()
{
    QFETCH(bool, restored);
    QFETCH(QSize, size);
    QFETCH(int, deltaPoints);
    QFETCH(int, navPoints);
    QFETCH(int, titlePoints);
    QFETCH(int, bigIcon);
    QFETCH(int, smallIcon);

    // The window already has the type of its size when it is built, so the first layout
    // measures its texts in the type they are shown in and showing it changes none of them.
    WindowFixture fx;
    QDir().mkpath(fx.dir.filePath("settings"));
    SettingsData::setSettingsFolderForTests(fx.dir.filePath("settings"));
    if (restored) {
        QWidget shape;
        shape.resize(size);
        QSettings ini(fx.dir.filePath("settings/settings_current.ini"), QSettings::IniFormat);
        ini.setValue("WindowState/geometry", shape.saveGeometry());
    }
    fx.w.reset(new MainWindow);
    MainWindow *w = fx.w.get();
    QCOMPARE(w->size(), size);
    QCOMPARE(w->delta_lbl->font().pointSize(), deltaPoints);
    QCOMPARE(w->curA_nav_button->font().pointSize(), navPoints);
    QCOMPARE(w->chart_title.font().pointSize(), titlePoints);
    QCOMPARE(w->selected_rfg[0]->iconSize(), QSize(bigIcon, bigIcon));
    QCOMPARE(w->KU_button->iconSize(), QSize(smallIcon, smallIcon));

    FontChanges changes;
    w->delta_lbl->installEventFilter(&changes);
    w->curA_nav_button->installEventFilter(&changes);
    w->KU_button->installEventFilter(&changes);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY(w->font_size > 0.0f);
    QApplication::processEvents();
    QCOMPARE(changes.count, 0);
    QCOMPARE(w->delta_lbl->font().pointSize(), deltaPoints);
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
