// The least start-up with the viewer's layout: the same frame built from plain Qt widgets, with
// nothing of the viewer's own. A top bar (logo, two cursor buttons, a delta label, a date), a
// legend column of seven buttons, the chart of six 250-sample series in the middle, a control
// column of four buttons and six navigation buttons, a grid of ten parameter buttons between
// two dials. Every button but the six navigation ones has two lines of text; the icons are
// drawn in memory (nothing is decoded), the window uses two fonts and no style sheet. What the
// viewer costs beyond this is what its own look and behaviour add to the same frame.
#include "firstframe.h"
#include "guicompat.h"
#include "protocol_ostrel.h"

#include <QApplication>
#include <QDial>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cstdio>
#include <memory>

using namespace QtCharts;

namespace {

// A 64 x 64 picture drawn in memory: a ring in `color` with a bar across it.
QIcon drawnIcon(const QColor &color)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 5));
    p.drawEllipse(QRectF(8, 8, 48, 48));
    p.drawLine(QPointF(16, 32), QPointF(48, 32));
    p.end();
    return QIcon(pixmap);
}

QPushButton *twoLineButton(const QString &first, const QString &second, const QIcon &icon)
{
    auto *b = new QPushButton(first + QLatin1Char('\n') + second);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return b;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::phase("main");
    QApplication app(argc, argv);
    bench::phase("application");
    if (argc < 2) {
        std::fprintf(stderr, "usage: mockup_startup FILE.tdr...\n");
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
    // The x labels hidden, the y labels in the second font, as the viewer shows them.
    QFont small = app.font();
    small.setPixelSize(10);
    if (auto *x = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).value(0)))
        x->setLabelsVisible(false);
    if (auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0)))
        y->setLabelsFont(small);

    const QIcon icons[] = {drawnIcon(Qt::yellow), drawnIcon(Qt::cyan), drawnIcon(Qt::green),
        drawnIcon(Qt::magenta), drawnIcon(Qt::red), drawnIcon(Qt::white)};
    int next = 0;
    auto icon = [&] { return icons[next++ % 6]; };

    auto *central = new QWidget;
    central->setMinimumSize(800, 500);
    auto *logo = new QLabel;
    QPixmap logoPixmap(140, 50);
    logoPixmap.fill(Qt::darkCyan);
    logo->setPixmap(logoPixmap);
    logo->setAlignment(Qt::AlignCenter);
    auto *top_bar = new QHBoxLayout;
    top_bar->addWidget(logo, 14);
    top_bar->addWidget(
        twoLineButton(QStringLiteral("Cursor A"), QStringLiteral("12.5 m"), icon()), 13);
    auto *delta = new QLabel(QStringLiteral("Delta = 0.0 m"));
    delta->setAlignment(Qt::AlignCenter);
    top_bar->addWidget(delta, 26);
    top_bar->addWidget(
        twoLineButton(QStringLiteral("Cursor B"), QStringLiteral("40.0 m"), icon()), 13);
    top_bar->addWidget(new QLabel(QStringLiteral("2024-05-01\n12:00:00")), 14);

    auto *legend_column = new QVBoxLayout;
    legend_column->setSpacing(0);
    legend_column->addWidget(twoLineButton(QStringLiteral("Files..."), QString(), icon()), 3);
    for (int i = 0; i < 6; ++i)
        legend_column->addWidget(twoLineButton(QStringLiteral("Trace %1").arg(i + 1),
                                     QStringLiteral("trace.tdr"), icon()),
            3);

    auto *nav_grid = new QGridLayout;
    nav_grid->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton;
        b->setIcon(icon());
        b->setIconSize(QSize(30, 30));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        nav_grid->addWidget(b, i / 2, i % 2);
    }
    auto *control_column = new QVBoxLayout;
    control_column->setSpacing(0);
    for (const char *name : {"Settings...", "Difference", "Smooth", "Reset All"})
        control_column->addWidget(twoLineButton(QString::fromLatin1(name), QString(), icon()), 3);
    control_column->addLayout(nav_grid, 9);

    auto *view = new QChartView(chart);
    view->setMinimumSize(500, 310);
    auto *middle_row = new QHBoxLayout;
    middle_row->addLayout(legend_column, 14);
    middle_row->addWidget(view, 52);
    middle_row->addLayout(control_column, 14);

    auto *param_grid = new QGridLayout;
    param_grid->setSpacing(0);
    for (int i = 0; i < 10; ++i)
        param_grid->addWidget(twoLineButton(QStringLiteral("Parameter %1").arg(i + 1),
                                  QStringLiteral("%1.00").arg(i), icon()),
            i / 5, i % 5);
    auto *bottom_row = new QHBoxLayout;
    auto *dial_left = new QDial;
    auto *dial_right = new QDial;
    for (QDial *dial : {dial_left, dial_right}) {
        dial->setWrapping(true);
        dial->setRange(0, 100);
    }
    bottom_row->addWidget(dial_left, 14);
    bottom_row->addLayout(param_grid, 52);
    bottom_row->addWidget(dial_right, 14);

    auto *central_layout = new QVBoxLayout(central);
    central_layout->addLayout(top_bar, 5);
    central_layout->addLayout(middle_row, 33);
    central_layout->addLayout(bottom_row, 12);

    QMainWindow window;
    window.setCentralWidget(central);
    window.resize(800, 500);
    bench::phase("window");
    bench::FirstFrameProbe probe(&window);
    window.show();
    bench::phase("shown");
    return app.exec();
}
