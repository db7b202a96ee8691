// iconpainter <resources-dir> [--sheet <out.png>]
// Draws every built-in picture of the viewer into the resources folder; with --sheet it also
// writes a contact sheet of them for checking by eye.
#include "contactsheet.h"
#include "pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QString resources, sheet;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--sheet" && i + 1 < argc)
            sheet = QString::fromLocal8Bit(argv[++i]);
        else if (resources.isEmpty() && !arg.startsWith("-"))
            resources = arg;
        else
            resources.clear(), i = argc;
    }
    if (resources.isEmpty()) {
        std::fprintf(stderr, "usage: iconpainter <resources-dir> [--sheet <out.png>]\n");
        return 2;
    }

    // Drawing needs no windowing system; only the sheet's pixmaps and labels need one.
    std::unique_ptr<QGuiApplication> app;
    if (!sheet.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    const QDir dir(resources);
    for (const Picture &pic : pictures()) {
        const QString path = dir.filePath(pic.file);
        if (!QDir().mkpath(QFileInfo(path).path()) || !render(pic).save(path, "PNG")) {
            std::fprintf(stderr, "iconpainter: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!sheet.isEmpty() && !writeContactSheet(resources, sheet)) {
        std::fprintf(stderr, "iconpainter: cannot write the sheet %s\n", qPrintable(sheet));
        return 1;
    }
    return 0;
}
