#include "soloview.h"

#include "cursormath.h"
#include "distancescale.h"
#include "zoomrules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace soloview {

namespace {

using tdr::kChartSteps;

// What an empty slot's view points at, as in a window's state.
const std::array<std::int8_t, tdr::kDrawnSamples> kNoSamples {};

void fill(ViewState::Slot &slot, const rfg_SHOWN &shown, const QString &name)
{
    slot.loaded = true;
    slot.visible = true;
    slot.name = name;
    slot.path = shown.full_path;
    slot.record = std::make_shared<const Protocol_Ostrel::TDR_FILE_t>(shown.f_p_tarn);
    slot.view = shown.view();
    slot.view.samples = slot.record->samples;
}

// The KU as the window takes it: a factor that is not a number is the start-up one, and the
// window's limits hold. The window keeps it as a float.
float kuInForce(double ku)
{
    if (!std::isfinite(ku))
        ku = units::kDefaultKU;
    return float(std::clamp(ku, velocity::kKuMin, velocity::kKuMax));
}

} // namespace

ViewState build(const rfg_SHOWN &record, const rfg_SHOWN *master, const Options &options)
{
    ViewState s;
    const QString word = options.slotWord;
    for (int i = 0; i < slotrules::kSlots; ++i)
        s.slot[i].name = word + QStringLiteral(" %1").arg(i + 1);
    int id = 0;
    if (master) {
        fill(s.slot[0], *master, s.slot[0].name);
        id = 1;
    }
    fill(s.slot[id], record, s.slot[id].name);
    for (int i = 0; i < slotrules::kSlots; ++i)
        if (!s.slot[i].loaded)
            s.slot[i].view.samples = kNoSamples.data();
    s.selected = 0;
    s.master = 0;
    s.difference = master != nullptr;
    s.smooth = options.smooth;
    s.unit = options.unit;
    s.language = options.language;

    const Protocol_Ostrel::CH_PARAMS_t &rec = s.slot[0].record->ch.params;
    s.zoom = zoom::zoomForStep(rec.sample_minstep);
    zoom::Window window = zoom::masterWindow(rec.delay, s.zoom, kChartSteps);
    const float ku = kuInForce(options.ku ? *options.ku : double(rec.KU));
    s.ku = double(ku);
    s.metresPerStep = distancescale::kDistCoef0 / double(ku);
    if (options.zoom) {
        s.zoom = zoom::clampZoom(*options.zoom);
        window = {0, zoom::windowSteps(s.zoom)};
    }
    s.xMin = window.min;
    s.xMax = window.max;

    // Both cursors start at 0 and are placed on the selected slot (the master, drawn as
    // itself) again whenever it changed; a second placement keeps where the first put them.
    const ViewState::Slot &selected = s.slot[s.selected];
    cursormath::StepInputs in;
    in.masterSet = true;
    in.currentLoaded = true;
    in.currentCoef = selected.view.coef;
    in.difference = s.drawsDifference(s.selected);
    in.masterCoef = s.slot[s.master].view.coef;
    const int step = cursormath::cursorStep(in);
    const cursormath::Placement first
        = cursormath::place(0, kChartSteps, step, selected.view, true, nullptr);
    const cursormath::Placement p
        = cursormath::place(first.x, kChartSteps, step, selected.view, true, nullptr);
    s.cursorA = {p.x, p.y};
    s.cursorB = {p.x, p.y};
    s.activeCursor = 1;
    return s;
}

} // namespace soloview
