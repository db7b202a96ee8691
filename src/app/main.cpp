// Entry: one application, one window.
#include "appenvironment.h"
#include "mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsView>
#include <QtCharts/QChart>

int main(int argc, char *argv[])
{
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
    // Names the folder of the settings when the program's own folder cannot be written.
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    int result = 0;
    {
        MainWindow window;
        window.show();
        qDebug() << window.size() << window.centralWidget->size();
        qDebug() << window.Plot_View->size() << window.Plot_Chart->size();
        result = app.exec();
    } // the window goes before the application object
    return result;
}
