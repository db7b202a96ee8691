// The six reflectograms the benchmarks load, and the settings file that names them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

// Writes six different traces (every kind, steps of 1.25, 2.5 and 5 ns, one with a delay) into
// `folder`; returns their paths in slot order, or an empty list when one cannot be written.
// Variant 1 is the same set with every echo 10 samples further, under other names: the same
// steps, delays and dates, other points.
QStringList writeFiles(const QString &folder, int variant = 0);

// settings_current.ini that loads `paths` into slots 0.. with slot 0 as the master, in
// `language` (English unless told) with the built-in dark style, as a user's last run would
// leave it.
QByteArray settingsFor(const QStringList &paths, const QByteArray &language = "en_US");

} // namespace bench
