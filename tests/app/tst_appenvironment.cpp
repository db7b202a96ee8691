// Guards what the program sets before its application object: the GL stack stays unloaded on
// X11 unless the user asked for a GL integration, whose choice is kept as it is.
#include "appenvironment.h"

#include <QtTest>

class TestAppEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void glIntegration_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("not set: none") << false << QByteArray() << QByteArray("none");
        QTest::newRow("user's choice kept")
            << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
        QTest::newRow("set empty: kept") << true << QByteArray("") << QByteArray("");
    }
    void glIntegration()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (set)
            qputenv("QT_XCB_GL_INTEGRATION", before);
        else
            qunsetenv("QT_XCB_GL_INTEGRATION");
        prepareApplicationEnvironment();
        QVERIFY(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), after);
    }
};

QTEST_GUILESS_MAIN(TestAppEnvironment)
#include "tst_appenvironment.moc"
