// The viewer's start-up as main.cpp does it, with the settings folder given on the command
// line and a report of the first painted frame (bench/firstframe.h).
#include "appenvironment.h"
#include "firstframe.h"
#include "mainwindow.h"
#include "settingsdata.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    bench::phase("main");
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
    bench::phase("application");
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnel_startup SETTINGS_FOLDER\n");
        return 2;
    }
    SettingsData::setSettingsFolderForTests(QString::fromLocal8Bit(argv[1]));
    int result = 0;
    {
        MainWindow window;
        bench::phase("window");
        bench::FirstFrameProbe probe(&window);
        window.show();
        bench::phase("shown");
        result = app.exec();
    }
    return result;
}
