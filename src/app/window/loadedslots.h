// What is loaded, for the capabilities that have nothing to offer without a trace (export,
// report, information): a call once the slots may have changed.
#pragma once

#include <functional>

class MainWindow;
class QObject;

namespace loadedslots {

// Whether any of the six slots holds a record.
bool any(const MainWindow *window);
// Whether slot `slot` (0 .. 5) holds a record.
bool holds(const MainWindow *window, int slot);
// Calls `changed` (in `receiver`'s thread, while it lives) once an action that may have loaded
// or cleared slots is done: a set of files is loaded slot by slot, and only its end tells.
void watch(MainWindow *window, QObject *receiver, std::function<void()> changed);

} // namespace loadedslots
