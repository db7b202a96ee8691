// The text forms of the panel: every button and dial text is a title over a value, and the KU
// and the cursor readouts have one form wherever they appear.
#pragma once

#include <QString>

namespace paneltext {

// "title\nvalue": the two lines of a panel button or dial.
QString twoLines(const QString &title, const QString &value);
// The velocity factor with three decimals: "1.499".
QString ku(double ku);
// A cursor button: its name, then " x = " the distance and " y = " the level, one per line.
QString cursorReadout(const QString &name, const QString &distance, const QString &level);

} // namespace paneltext
