// The archive index commands of varnel-batch: index, history, changes. They parse their own
// options, so the rest of the tool knows only their names.
#pragma once

#include <QStringList>

namespace archivejobs {

// "index", "history", "changes".
bool isCommand(const QString &word);
// The whole command line, program name first, the command second. Exit status: 0 done, 1 a
// database or file could not be used (the message names it), 2 a usage error.
int run(const QStringList &arguments);

} // namespace archivejobs
