/*
 * Sets one Qt variable for this process, keeping a value already there.
 */
#include "appenvironment.h"

#include <QByteArray>
#include <QtGlobal>

void prepareApplicationEnvironment()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
}
