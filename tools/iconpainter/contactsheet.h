// A contact sheet of the drawn pictures at the sizes the window shows them, in colour and in the
// grey form of unchecked buttons, on the window's background: the way to judge them by eye.
#pragma once

#include <QString>

// Reads the pictures back from `resourcesDir` and writes the sheet to `out`. Needs a
// QGuiApplication for the pixmaps and the labels.
bool writeContactSheet(const QString &resourcesDir, const QString &out);
