// The least start-up that shows the same traces: a plain main window with a chart view of six
// 250-sample line series read from the same files, reporting its first painted frame.
#include "firstframe.h"
#include "guicompat.h"
#include "protocol_ostrel.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace QtCharts;

int main(int argc, char *argv[])
{
    bench::phase("main");
    QApplication app(argc, argv);
    bench::phase("application");
    if (argc < 2) {
        std::fprintf(stderr, "usage: baseline_startup FILE.tdr...\n");
        return 2;
    }
    auto *chart = new QChart;
    chart->legend()->hide();
    auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    for (int a = 1; a < argc && a <= 6; ++a) {
        QFile file(QString::fromLocal8Bit(argv[a]));
        if (!file.open(QIODevice::ReadOnly)
            || file.read(reinterpret_cast<char *>(record.get()), sizeof *record)
                != qint64(sizeof *record)) {
            std::fprintf(stderr, "cannot read %s\n", argv[a]);
            return 1;
        }
        auto *series = new QLineSeries;
        QVector<QPointF> points(250);
        for (int i = 0; i < 250; ++i)
            points[i] = QPointF(i, record->samples[i]);
        series->replace(points);
        chart->addSeries(series);
    }
    chart->createDefaultAxes();
    QMainWindow window;
    window.setCentralWidget(new QChartView(chart));
    window.resize(800, 500);
    bench::phase("window");
    bench::FirstFrameProbe probe(&window);
    window.show();
    bench::phase("shown");
    return app.exec();
}
