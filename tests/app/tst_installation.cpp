// Guards how the program tells an installed copy (settings in the user's configuration folder)
// from one run where it was built or copied (settings beside it).
#include "installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    void isInstalledCopy_data();
    void isInstalledCopy();
};

void TestInstallation::isInstalledCopy_data()
{
    QTest::addColumn<QString>("exeDir"); // relative to a scratch folder holding the layout below
    QTest::addColumn<QString>("installBinDir");
    QTest::addColumn<bool>("installed");

    QTest::newRow("the configured install folder") << "usr/bin"
                                                   << "usr/bin" << true;
    QTest::newRow("the install folder through a link") << "linked-bin"
                                                       << "usr/bin" << true;
    QTest::newRow("another prefix, desktop entry beside") << "opt/v/bin"
                                                          << "usr/bin" << true;
    QTest::newRow("build folder") << "build/src/app"
                                  << "usr/bin" << false;
    QTest::newRow("a lone copy") << "home"
                                 << "usr/bin" << false;
    QTest::newRow("desktop entry that is a folder") << "odd/bin"
                                                    << "usr/bin" << false;
    QTest::newRow("no install folder known") << "home"
                                             << "" << false;
    QTest::newRow("no folder at all") << ""
                                      << "usr/bin" << false;
}

void TestInstallation::isInstalledCopy()
{
    QFETCH(QString, exeDir);
    QFETCH(QString, installBinDir);
    QFETCH(bool, installed);
    QTemporaryDir scratch;
    QDir root(scratch.path());
    for (const char *dir : {"usr/bin", "opt/v/bin", "opt/v/share/applications", "build/src/app",
             "home", "odd/bin", "odd/share/applications/varnel.desktop"})
        QVERIFY(root.mkpath(dir));
    QFile entry(root.filePath("opt/v/share/applications/varnel.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    QVERIFY(QFile::link(root.filePath("usr/bin"), root.filePath("linked-bin")));

    const QString exe = exeDir.isEmpty() ? QString() : root.filePath(exeDir);
    const QString bin = installBinDir.isEmpty() ? QString() : root.filePath(installBinDir);
    QCOMPARE(installation::isInstalledCopy(exe, bin), installed);
}

QTEST_APPLESS_MAIN(TestInstallation)
#include "tst_installation.moc"
