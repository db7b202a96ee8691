// Runs a permission case as an ordinary user when the tests run as root.
//
// Root reads and writes every file whatever its permissions, so a case about an unreadable file
// or a read-only folder proves nothing there. Instead of skipping it, the running test function
// and data row are run again by this same program in a child that has dropped every privilege
// (user and group "nobody", no supplementary groups), and the child's result is this row's.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

namespace unprivileged {

inline constexpr const char *kUser = "65534";

// True when this process may ignore permissions: the case must run in a child instead.
inline bool needed()
{
    return geteuid() == 0;
}

// Runs the current test function and row as "nobody" and fails or skips this row with the
// child's result. Skips (saying why) only where no unprivileged child can be started.
#define VARNEL_RUN_UNPRIVILEGED()                                                                  \
    do {                                                                                           \
        QString why_;                                                                              \
        const int rc_ = unprivileged::runChild(&why_);                                             \
        if (rc_ < 0)                                                                               \
            QSKIP(qPrintable(QStringLiteral("cannot run as an unprivileged user: ") + why_));      \
        QVERIFY2(rc_ == 0, qPrintable(why_));                                                      \
        qInfo("passed as user nobody in a child process");                                         \
        return;                                                                                    \
    } while (false)

// The child's exit code (0 passed), or -1 when it could not be started; `output` gets what it
// printed, or why it could not run.
inline int runChild(QString *output)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        *output = QStringLiteral("setpriv (util-linux) is not installed");
        return -1;
    }
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLocal8Bit(QTest::currentDataTag());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Root's own folders are closed to the child; everything it needs lives in the temp folder.
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QStringLiteral("/tmp"));
    child.start(setpriv,
        {QStringLiteral("--reuid=%1").arg(kUser), QStringLiteral("--regid=%1").arg(kUser),
            QStringLiteral("--clear-groups"), QStringLiteral("--"),
            QCoreApplication::applicationFilePath(), test});
    if (!child.waitForStarted(10000)) {
        *output = child.errorString();
        return -1;
    }
    child.waitForFinished(-1);
    *output = QString::fromLocal8Bit(child.readAll());
    if (child.exitStatus() != QProcess::NormalExit)
        return 1;
    // setpriv's own failures (it may not change user here, or nobody may not run the program).
    const int rc = child.exitCode();
    if (rc == 126 || rc == 127 || (rc == 1 && output->startsWith(QLatin1String("setpriv:")))) {
        return -1;
    }
    return rc;
}

} // namespace unprivileged
