// Entry: one application, one window.
#include "appenvironment.h"
#include "commandline.h"
#include "logging.h"
#include "mainwindow.h"

#include <QApplication>
#include <QGraphicsView>
#include <QTextStream>
#include <QtCharts/QChart>

#include <cstdio>

int main(int argc, char *argv[])
{
    prepareApplicationEnvironment();
    QTextStream out(stdout), err(stderr);
    // --help, --version and a wrong option are answered without a display.
    if (parseCommandLine(rawArguments(argc, argv)).action != CommandLine::OpenWindow) {
        QCoreApplication core(argc, argv);
        return startVarnel(rawArguments(argc, argv), out, err).exitCode;
    }
    QApplication app(argc, argv);
    // Names the folder of the settings when the program's own folder cannot be written.
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    // The toolkit has taken its own options out of argv; the rest as their bytes, so that a
    // file whose name is not UTF-8 is still the file named.
    Startup startup = startVarnel(rawArguments(argc, argv), out, err);
    if (!startup.window)
        return startup.exitCode;
    MainWindow &window = *startup.window;
    window.show();
    qCDebug(lcStart) << window.size() << window.centralWidget->size();
    qCDebug(lcStart) << window.Plot_View->size() << window.Plot_Chart->size();
    const int result = app.exec();
    startup.window.reset(); // the window goes before the application object
    return result;
}
