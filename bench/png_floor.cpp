// The floor of `varnel-batch png` at one job: one long-lived process that walks the folders
// given, reads each .tdr file whole, shows its first 250 samples as the one line series of a
// plain Qt Charts chart, renders that into a QImage of the given pixel size and saves it with
// QImage::save's defaults. No cursors, scale, texts or caption; written straight to the file.
#include "guicompat.h"
#include "protocol_ostrel.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cstdio>
#include <memory>

using namespace QtCharts;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int width = 0, height = 0;
    if (argc < 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0
        || height <= 0) {
        std::fprintf(stderr, "usage: png_floor OUT_FOLDER WIDTHxHEIGHT FOLDER...\n");
        return 2;
    }
    const QDir out(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    QGraphicsScene scene;
    auto *chart = new QChart;
    chart->legend()->hide();
    auto *series = new QLineSeries;
    chart->addSeries(series);
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    x->setRange(0, 249);
    y->setRange(-128, 127);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    scene.addItem(chart);
    chart->setGeometry(0, 0, width / 2.0, height / 2.0);

    auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    QVector<QPointF> points(250);
    int failed = 0;
    for (int a = 3; a < argc; ++a) {
        const QDir root(QFileInfo(QString::fromLocal8Bit(argv[a])).absoluteFilePath());
        QDirIterator walk(
            root.path(), {QStringLiteral("*.tdr")}, QDir::Files, QDirIterator::Subdirectories);
        QString folder; // the output folder made last
        while (walk.hasNext()) {
            const QString path = walk.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)
                || file.read(reinterpret_cast<char *>(record.get()), sizeof *record)
                    != qint64(sizeof *record)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                ++failed;
                continue;
            }
            for (int i = 0; i < points.size(); ++i)
                points[i] = QPointF(i, record->samples[i]);
            series->replace(points);
            QImage picture(width, height, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            scene.render(&painter, QRectF(0, 0, width, height), chart->geometry());
            painter.end();
            // The same tree under the output folder, as the batch tool writes it.
            const QString relative = root.relativeFilePath(path);
            const QString name = out.filePath(relative.left(relative.size() - 4) + ".png");
            const QString into = QFileInfo(name).absolutePath();
            if (into != folder && QDir().mkpath(into))
                folder = into;
            if (!picture.save(name, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                ++failed;
            }
        }
    }
    return failed ? 1 : 0;
}
