/*
 * Tells an installed copy by two checks on its executable's folder: first the configured install
 * folder, then a desktop entry.
 */
#include "installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef VARNEL_INSTALL_BINDIR
#error "VARNEL_INSTALL_BINDIR must come from the build"
#endif

namespace installation {

bool isInstalledCopy(const QString &exeDir, const QString &installBinDir)
{
    if (exeDir.isEmpty())
        return false;
    const QString here = QFileInfo(exeDir).canonicalFilePath();
    // canonicalFilePath() is empty for a missing folder; without the first test two missing
    // folders would match.
    if (!here.isEmpty() && !installBinDir.isEmpty()
        && here == QFileInfo(installBinDir).canonicalFilePath())
        return true;
    return QFileInfo(QDir(exeDir).filePath(QString::fromLatin1(kDesktopEntry))).isFile();
}

bool runsInstalled()
{
    return isInstalledCopy(
        QCoreApplication::applicationDirPath(), QStringLiteral(VARNEL_INSTALL_BINDIR));
}

} // namespace installation
