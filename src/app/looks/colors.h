// The fixed colours of the chart: one home each.
#pragma once

#include "slotrules.h"

#include <QColor>

namespace colors {

// Trace colour of each channel slot; the legend borders and slot icons use the same ones.
inline QColor slotColor(int slot)
{
    static const QColor table[slotrules::kSlots] = {QColor(0, 255, 0), QColor(0, 255, 255),
        QColor(255, 0, 255), QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    return table[slotrules::slotOrFirst(slot)];
}

const QColor kAxis(50, 50, 50); // axis lines, grid and baseline
const QColor kSceneNormal(11, 12, 13); // scene behind the chart
const QColor kSceneDiff(40, 40, 60); // ... while difference mode is on

} // namespace colors
