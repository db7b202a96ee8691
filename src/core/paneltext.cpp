#include "paneltext.h"

namespace paneltext {

QString twoLines(const QString &title, const QString &value)
{
    return title + QLatin1Char('\n') + value;
}

QString ku(double ku)
{
    return QString::number(ku, 'f', 3);
}

QString cursorReadout(const QString &name, const QString &distance, const QString &level)
{
    return twoLines(
        twoLines(name, QStringLiteral(" x = ") + distance), QStringLiteral(" y = ") + level);
}

} // namespace paneltext
