#include "zoomrules.h"

#include "miscfunc.h"
#include "tdrfile.h"

#include <algorithm>
#include <cmath>

namespace zoom {

int clampZoom(int zoom)
{
    return std::clamp(zoom, 0, kMaxZoom);
}

int windowSteps(int zoom)
{
    return int(float(tdr::kDrawnSamples) * m_pow2(clampZoom(zoom)));
}

double windowMetres(int zoom, double distCoef)
{
    return windowSteps(zoom) * distCoef;
}

QString widthText(double metres)
{
    if (!std::isfinite(metres))
        return QStringLiteral("0");
    return QString::number(std::round(metres * 100.0) / 100.0, 'g', 15);
}

int zoomForStep(float sampleMinstep)
{
    const double octaves = std::log(double(sampleMinstep) / tdr::kBaseStepNs) / std::log(2.0);
    return std::isfinite(octaves) ? int(std::clamp(octaves, 0.0, double(kMaxZoom))) : 0;
}

Window masterWindow(std::uint32_t delay, int zoom, int chartSteps)
{
    const int width = windowSteps(zoom);
    const std::int64_t start = std::max<std::int64_t>(
        0, std::min<std::int64_t>(delay, std::int64_t(chartSteps) - width));
    Window w;
    w.min = int(start);
    w.max = int(start) + width;
    return w;
}

int zoomForWidthText(const QString &text, double distCoef)
{
    for (int z = 0; z <= kMaxZoom; ++z)
        if (widthText(windowMetres(z, distCoef)) == text)
            return z;
    return -1;
}

int kuDialValue(double ku, double kuMin)
{
    const double thousandths = (ku - kuMin) * 1000.0;
    return std::isfinite(thousandths) ? truncToInt(std::round(thousandths)) : 0;
}

} // namespace zoom
