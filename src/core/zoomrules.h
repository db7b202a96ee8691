// The zoom: how wide the visible window is in base steps and in metres at the velocity factor
// in force, the text of that width, the zoom a sampling step calls for, and the window that
// choosing a master shows. Also the velocity factor in the parameter dial's unit.
#pragma once

#include <QString>

#include <cstdint>

namespace zoom {

constexpr int kMaxZoom = 8; // zoom exponents 0 .. 8

int clampZoom(int zoom);

// 250 * 2^zoom base steps (zoom clamped to 0 .. 8).
int windowSteps(int zoom);

// The window's width in metres: windowSteps * metres per base step.
double windowMetres(int zoom, double distCoef);

// The width as the scale button, dial and dialog write it: rounded to centimetres, no trailing
// zeros ("31.25", "62.5", "8000", "23.42").
QString widthText(double metres);

// The zoom that makes 250 samples of this sampling step (ns) fill the window: the integer part
// of log2(step / 1.25), limited to 0 .. 8; a step below 1.25 ns or not a number gives 0.
int zoomForStep(float sampleMinstep);

struct Window
{
    int min = 0;
    int max = 0;
};

// The window of a new master: windowSteps(zoom) wide, starting at the master's delay (taken as
// base steps), kept inside the chart of chartSteps.
Window masterWindow(std::uint32_t delay, int zoom, int chartSteps);

// The zoom whose width is `metres` among the widths at distCoef, or -1 when none is.
int zoomForWidthText(const QString &text, double distCoef);

// The velocity factor as the parameter dial counts it: thousandths above kuMin, rounded, so a
// typed factor of 1.234 (stored as the float 1.2339999...) is 234 and the next notch 1.235.
int kuDialValue(double ku, double kuMin);

} // namespace zoom
