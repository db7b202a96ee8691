#include "commandline.h"

#include "filenames.h"
#include "mainwindow.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#ifndef VARNEL_VERSION
#error "VARNEL_VERSION must come from the build"
#endif

QString versionText()
{
    return QStringLiteral("Varnel %1").arg(QStringLiteral(VARNEL_VERSION));
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Viewer of TDR reflectograms (.tdr files)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Show this help and quit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Show the version and quit."));
    parser.addOption(help);
    parser.addOption(version);
    // The toolkit's own options ("-platform offscreen", "-style fusion"): the application
    // object takes them out of its arguments, but the first reading, before that object
    // exists, sees them and must not refuse them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin",
             "qwindowgeometry", "qwindowicon", "qwindowtitle", "style", "stylesheet", "display",
             "geometry", "session"}) {
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    parser.addPositionalArgument(QStringLiteral("files"),
        QCoreApplication::translate(
            "CommandLine", "Reflectograms to open in channels 1 to 6, in this order."),
        QStringLiteral("[FILE...]"));

    CommandLine result;
    // The usage text needs the application object; the first reading has none yet.
    if (QCoreApplication::instance())
        result.help = parser.helpText();
    if (!parser.parse(arguments)) {
        result.action = CommandLine::BadUsage;
        result.error = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::PrintHelp;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::PrintVersion;
        return result;
    }
    for (const QString &file : parser.positionalArguments()) {
        // Absolute, so that the stored session still names the file from another folder. An
        // empty argument names no file at all.
        if (!file.isEmpty())
            result.files << filenames::absolute(file);
    }
    return result;
}

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << filenames::decode(QByteArray(argv[i]));
    return arguments;
}

Startup startVarnel(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Startup startup;
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::PrintHelp:
        out << line.help;
        out.flush();
        return startup;
    case CommandLine::PrintVersion:
        out << versionText() << '\n';
        out.flush();
        return startup;
    case CommandLine::BadUsage:
        err << line.error << "\n\n" << line.help;
        err.flush();
        startup.exitCode = 2;
        return startup;
    case CommandLine::OpenWindow:
        break;
    }
    startup.window = std::make_unique<MainWindow>();
    // Files given to the program replace the stored set, the first as master.
    if (!line.files.isEmpty())
        startup.window->openFileSet(line.files, true);
    return startup;
}
