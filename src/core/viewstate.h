// What the window shows, as a plain value: the loaded slots with their records, the master, the
// modes, the KU in force, the zoom, the x window, both cursors, the distance unit and the
// language. MainWindow::viewState() builds it in one place and stateChanged() says that it
// changed; the capabilities (export, report, information, marks, velocity, keys, events) and
// the batch tool read only this, never the window.
#pragma once

#include "limitsandmarks.h"
#include "protocol_ostrel.h"
#include "slotrules.h"
#include "slotview.h"
#include "tracebuilder.h"
#include "velocity.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

struct ViewState
{
    struct Slot
    {
        bool loaded = false;
        bool visible = false;
        QString name; // "RFG 3": the slot's display name in the language in force
        QString path; // the path exactly as it was read
        // The record as read, shared and never changed; null for a slot that holds none.
        std::shared_ptr<const Protocol_Ostrel::TDR_FILE_t> record;
        // The slot as the computations take it; its samples point into `record`, so a copy of
        // the state keeps them alive.
        SlotView view;
    };

    struct Cursor
    {
        int position = 0; // base steps
        std::optional<int> level; // level units; none where no trace is under the cursor
    };

    // Named `slot`, not `slots`: that word is a macro wherever Qt is included.
    std::array<Slot, slotrules::kSlots> slot;
    int selected = 0; // the selected slot, 0 .. 5
    int master = slotrules::kNoMaster;
    bool difference = false; // every trace but the master drawn as master minus trace
    bool smooth = false;
    double ku = units::kDefaultKU; // the KU in force
    double metresPerStep = 0.0; // metres per base step at that KU
    int zoom = 0; // zoom exponent 0 .. 8
    int xMin = 0, xMax = 0; // the visible x window, base steps
    Cursor cursorA, cursorB;
    int activeCursor = 1; // 1 cursor A, 2 cursor B
    velocity::DistanceUnit unit = velocity::DistanceUnit::Metres;
    QString language; // the language key in force, e.g. "en_US"

    bool hasMaster() const { return slotrules::isSlot(master) && slot[master].loaded; }
    // Slot `id` is drawn as its difference against the master (the trace builder's rule).
    bool drawsDifference(int id) const { return trace::drawsDifference(difference, id, master); }
};
