// The list of file sets the user loaded lately, newest first, as the settings file keeps it.
#pragma once

#include <QList>
#include <QStringList>

namespace recent {

constexpr int kMaxSessions = 10; // sets offered on the Files... button's menu
constexpr int kMaxFilesPerSession = 6; // one file per slot

using Sessions = QList<QStringList>;

// `set` in front of `list`: an equal set already listed moves to the front instead of standing
// twice, and the oldest beyond kMaxSessions go. The set is cut to its first six paths; an empty
// set (or one of empty paths only) changes nothing.
Sessions remember(const Sessions &list, const QStringList &set);

// What a hand-edited settings file may hold, made into a list `remember` could have built:
// empty paths and sets dropped, sets cut to six paths, repeats dropped (the newer one stays),
// at most kMaxSessions.
Sessions cleaned(const Sessions &list);

} // namespace recent
