// Whether this copy of the program was installed (by `cmake --install` or the package) or runs
// from where it was built. An installed copy keeps its settings in the user's configuration
// folder: it must never write beside its executable, not even when it could (as root).
#pragma once

#include <QString>

namespace installation {

// The desktop entry the install puts beside bin/, relative to the executable's folder.
constexpr char kDesktopEntry[] = "../share/applications/varnel.desktop";

// `exeDir` is installed when it is the folder the build was configured to install into
// (`installBinDir`, compared as canonical paths), or when the desktop entry of an install into
// some other prefix lies beside it. A build folder, or a copy of the program on its own
// elsewhere, has neither.
bool isInstalledCopy(const QString &exeDir, const QString &installBinDir);

// The same for the running program and the install folder it was built for.
bool runsInstalled();

} // namespace installation
