// Guards that the chart's texts can be read whole: every label of the distance scale lies on
// screen at the smallest and at a large window, a long file name gives way to the date and
// time in the chart title, and the dial texts fit inside their dials.
#include "windowfixture.h"

#include "cont_dial.h"

#include <QFontMetricsF>
#include <QGraphicsView>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

class TestLegibility : public QObject
{
    Q_OBJECT

private slots:
    void scaleLabelsWhole_data();
    void scaleLabelsWhole();
    void longFileNameKeepsDateAndTime();
    void dialTextFits_data();
    void dialTextFits();
};

void TestLegibility::scaleLabelsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ku");

    QTest::newRow("800 x 500") << QSize(800, 500) << 1.49896229;
    QTest::newRow("800 x 500, KU 1") << QSize(800, 500) << 1.0;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.49896229;
    QTest::newRow("1920 x 1080, KU 2") << QSize(1920, 1080) << 2.0;
}

void TestLegibility::scaleLabelsWhole()
{
    QFETCH(QSize, size);
    QFETCH(double, ku);
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}), size);
    QTRY_COMPARE(w->size(), size);
    w->KU_change(ku);
    const QRectF seen = w->Plot_View->mapToScene(w->Plot_View->viewport()->rect()).boundingRect();
    for (int zoom = 0; zoom <= 8; ++zoom) {
        w->scale_change(zoom);
        // Also with the window away from the chart's start.
        for (int shift : {0, 37}) {
            w->plotScroll(shift);
            int shown = 0;
            auto check = [&](const QGraphicsSimpleTextItem &label) {
                if (!label.isVisible() || label.text().isEmpty())
                    return;
                ++shown;
                const QRectF box = label.sceneBoundingRect();
                QVERIFY2(seen.contains(box),
                    qPrintable(QStringLiteral("zoom %1: label %2 at (%3, %4) .. (%5, %6), "
                                              "view (%7, %8) .. (%9, %10)")
                                   .arg(zoom)
                                   .arg(label.text())
                                   .arg(box.left())
                                   .arg(box.top())
                                   .arg(box.right())
                                   .arg(box.bottom())
                                   .arg(seen.left())
                                   .arg(seen.top())
                                   .arg(seen.right())
                                   .arg(seen.bottom())));
            };
            for (const QGraphicsSimpleTextItem &label : w->axis_lbl)
                check(label);
            for (const QGraphicsSimpleTextItem &label : w->axis_0_lbl)
                check(label);
            QVERIFY(shown >= 7);
        }
    }
}

void TestLegibility::longFileNameKeepsDateAndTime()
{
    WindowFixture f;
    const QString name = QString(120, 'n') + QStringLiteral("_end");
    MainWindow *w = f.start(settingsWithFiles({f.writeFile(name + ".tdr")}));
    const QString title = w->chart_title.text();
    const QString tail = MainWindowProbe::chartTitleTail(*w);
    QVERIFY(!tail.isEmpty());
    QVERIFY2(title.endsWith(tail), qPrintable(title));
    QVERIFY(title.contains(QChar(0x2026)));
    const qreal right = w->Plot_Chart->mapRectToScene(w->Plot_Chart->plotArea()).right();
    QVERIFY(w->chart_title.sceneBoundingRect().right() <= right);
    // A wider window has room for more of the name, and a short name is shown whole.
    w->resize(1600, 1000);
    QTRY_VERIFY(w->chart_title.text().size() > title.size());
    QVERIFY(w->chart_title.text().endsWith(tail));
    w->add_Selected_RFG(f.writeFile("short.tdr"), 1);
    w->selected_rfg[1]->click();
    QVERIFY(w->chart_title.text().startsWith(QStringLiteral("short, /")));
    QVERIFY(!w->chart_title.text().contains(QChar(0x2026)));
}

void TestLegibility::dialTextFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("shift"); // base steps

    QTest::newRow("800 x 500, X shift -64000") << QSize(800, 500) << -64000;
    QTest::newRow("800 x 500, X shift 63999") << QSize(800, 500) << 63999;
    QTest::newRow("1920 x 1080, X shift -64000") << QSize(1920, 1080) << -64000;
    // A window about as high as wide gives narrow dials and a large font.
    QTest::newRow("1000 x 1000, X shift -64000") << QSize(1000, 1000) << -64000;
    QTest::newRow("800 x 850, X shift 63999") << QSize(800, 850) << 63999;
}

void TestLegibility::dialTextFits()
{
    QFETCH(QSize, size);
    QFETCH(int, shift);
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}), size);
    QTRY_COMPARE(w->size(), size);
    w->KU_change(1.0); // the longest distances
    w->H_offset_button->setChecked(true);
    w->H_Offset_change(shift);
    Cont_dial *dial = w->param_dial;
    QVERIFY(dial->titleText.contains(QStringLiteral("m")));
    const QFontMetricsF fm(dial->textFont());
    const QStringList lines = dial->textShown().split('\n');
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QVERIFY2(fm.horizontalAdvance(line) <= dial->textRect.width(), qPrintable(line));
    QVERIFY(fm.height() * lines.size() <= dial->textRect.height());
    // The value is shown whole, only smaller.
    QCOMPARE(dial->textShown(), dial->titleText);
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
