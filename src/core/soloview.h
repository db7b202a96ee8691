// The view state of a window that was given one record alone (or one record after a master,
// in difference mode), as the window comes to it on its own rules: the master in slot 0 picks
// the zoom, the x window and the KU, both cursors stand where the placement rule puts a cursor
// at 0, and the drawing options (KU, zoom, smoothing) are applied as the window's own calls
// apply them. What the batch tool draws without a window, and what such a window shows.
#pragma once

#include "rfg_shown.h"
#include "viewstate.h"

#include <QString>

#include <optional>

namespace soloview {

struct Options
{
    std::optional<double> ku; // the KU typed in, clamped as the window clamps it
    std::optional<int> zoom; // the zoom chosen, clamped likewise; the window starts at 0
    bool smooth = false;
    QString slotWord = QStringLiteral("RFG"); // "RFG" in the language in force
    QString language = QStringLiteral("en_US");
    velocity::DistanceUnit unit = velocity::DistanceUnit::Metres;
};

// `record` was read by readSlot; with `master` (read likewise) that one goes into slot 0, the
// record into slot 1 and the state is in difference mode.
ViewState build(const rfg_SHOWN &record, const rfg_SHOWN *master, const Options &options);

} // namespace soloview
