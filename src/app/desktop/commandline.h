// The program's start: the command line read by QCommandLineParser, then the window with the
// files it names. main() and the tests go through the same function.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class MainWindow;
class QTextStream;

struct CommandLine
{
    enum Action { OpenWindow, PrintHelp, PrintVersion, BadUsage };
    Action action = OpenWindow;
    QStringList files; // absolute paths, in the order given
    QString error; // why the arguments were refused (BadUsage)
    QString help; // the usage text
};

// `arguments` as QCoreApplication::arguments() gives them, the program first. Without an
// application object it still decides the action, but leaves `help` empty.
CommandLine parseCommandLine(const QStringList &arguments);
// argv as QCoreApplication would decode it, for the reading before the application exists.
QStringList rawArguments(int argc, char **argv);

struct Startup
{
    int exitCode = 0; // what the program ends with when there is no window
    std::unique_ptr<MainWindow> window; // null when the program ends at once
};

// --help and --version are printed to `out` (exit 0); an unknown option prints the usage to
// `err` (exit 2). Otherwise the window is built, with the files of the command line loaded in
// place of the stored ones; the caller shows it.
Startup startVarnel(const QStringList &arguments, QTextStream &out, QTextStream &err);

// "Varnel 0.1.0"
QString versionText();
