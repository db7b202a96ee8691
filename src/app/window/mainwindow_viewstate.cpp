// The view state: what the window shows, built in one place from the window's own members, and
// the one signal that says it changed.
//
// Change notices are coalesced: every setter that can change what the state holds calls
// noteStateChange(), which only marks the state as possibly changed and schedules one check
// for when control is back in the event loop. The check builds the state and compares it with
// the one last announced, so a user action that runs many setters (a load re-selects, re-zooms
// and re-places both cursors) gives one stateChanged(), and one that changes nothing (a click
// on the selected slot, zooming in at the deepest zoom) gives none. Readers that must see the
// state at once call viewState(), which is always current.
#include "mainwindow.h"

#include "legendbutton.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "tdrfile.h"

#include <QTimer>
#include <QtCharts/QValueAxis>

#include <array>

namespace {

// What an empty slot's view points at: a copy of the state must never point into the window.
const std::array<std::int8_t, tdr::kDrawnSamples> kNoSamples {};

bool sameView(const SlotView &a, const SlotView &b)
{
    return a.coef == b.coef && a.delay == b.delay && a.scroll == b.scroll && a.offset == b.offset
        && a.samples == b.samples;
}

bool sameSlot(const ViewState::Slot &a, const ViewState::Slot &b)
{
    // A record read again is a new shared record, so comparing the pointers sees a reload.
    return a.loaded == b.loaded && a.visible == b.visible && a.name == b.name && a.path == b.path
        && a.record == b.record && sameView(a.view, b.view);
}

bool sameCursor(const ViewState::Cursor &a, const ViewState::Cursor &b)
{
    return a.position == b.position && a.level == b.level;
}

bool sameState(const ViewState &a, const ViewState &b)
{
    for (int i = 0; i < slotrules::kSlots; ++i)
        if (!sameSlot(a.slot[i], b.slot[i]))
            return false;
    return a.selected == b.selected && a.master == b.master && a.difference == b.difference
        && a.smooth == b.smooth && a.ku == b.ku && a.metresPerStep == b.metresPerStep
        && a.zoom == b.zoom && a.xMin == b.xMin && a.xMax == b.xMax
        && sameCursor(a.cursorA, b.cursorA) && sameCursor(a.cursorB, b.cursorB)
        && a.activeCursor == b.activeCursor && a.unit == b.unit && a.language == b.language;
}

} // namespace

ViewState MainWindow::viewState() const
{
    ViewState s;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        ViewState::Slot &slot = s.slot[i];
        const rfg_SHOWN &data = rfg_DATA[i];
        slot.loaded = isLoaded(i) && shared_records[i];
        slot.name = selected_rfg[i]->name;
        slot.view = data.view();
        if (slot.loaded) {
            slot.visible = selected_rfg[i]->vis();
            slot.path = data.full_path;
            slot.record = shared_records[i];
            slot.view.samples = slot.record->samples;
        } else {
            slot.view.samples = kNoSamples.data();
        }
    }
    s.selected = slotrules::slotOrFirst(rfg_ID);
    s.master = slotrules::isSlot(rfg_master_ID) ? rfg_master_ID : slotrules::kNoMaster;
    s.difference = diff_flag == DIFF;
    s.smooth = smooth_rfg_flag;
    s.ku = double(master_params.KU);
    s.metresPerStep = dist_coef;
    s.zoom = master_scale;
    s.xMin = int(cust_axisX->min());
    s.xMax = int(cust_axisX->max());
    s.cursorA = {cursor_A_pos, cursor_A_pos_Y};
    s.cursorB = {cursor_B_pos, cursor_B_pos_Y};
    s.activeCursor = Cur_flag == CURSOR_B ? 2 : 1;
    s.unit = distanceUnit();
    s.language = settingsData ? settingsData->current_language : QString();
    return s;
}

void MainWindow::shareRecord(int id)
{
    if (!slotrules::isSlot(id))
        return;
    shared_records[id] = std::make_shared<const Protocol_Ostrel::TDR_FILE_t>(rfg_DATA[id].f_p_tarn);
    noteStateChange();
}

void MainWindow::noteStateChange()
{
    if (state_check_pending)
        return;
    state_check_pending = true;
    QTimer::singleShot(0, this, &MainWindow::publishState);
}

void MainWindow::publishState()
{
    state_check_pending = false;
    ViewState now = viewState();
    if (sameState(now, published_state))
        return;
    published_state = std::move(now);
    emit stateChanged();
}
