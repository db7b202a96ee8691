// Where the built-in pictures the window shows lie, by what they stand for: the one place their
// paths are written. The window, the legend and its menu take them from here, and so do the
// tests that check every picture.
#pragma once

#include <QString>
#include <QStringList>

namespace picturepaths {

inline const char kWindowIcon[] = "://icons/tdr_btr_64.png";
inline const char kLogo[] = "://pix/logo.png";

// The panel's buttons.
inline const char kCursorA[] = "://icons/rest_64/cursorA.png";
inline const char kCursorB[] = "://icons/rest_64/cursorB.png";
inline const char kGain[] = "://icons/rest_64/gain.png";
inline const char kVelocity[] = "://icons/rest_64/velocity.png";
inline const char kAverage[] = "://icons/rest_64/average.png";
inline const char kVOffset[] = "://icons/rest_64/Y.png";
inline const char kHOffset[] = "://icons/rest_64/X.png";
inline const char kScale[] = "://icons/rest_64/scale.png";
inline const char kPulseWidth[] = "://icons/rest_64/pulse_width.png";
inline const char kPulseAmplitude[] = "://icons/rest_64/amplitude.png";
inline const char kImpedance[] = "://icons/rest_64/impendance.png";
inline const char kDifference[] = "://icons/rest_64/diifference.png";
inline const char kSettings[] = "://icons/rest_64/setting.png";

// The entries of a slot's menu.
inline const char kLoad[] = "://icons/rest_64/load.png";
inline const char kReset[] = "://icons/rest_64/reset.png";
inline const char kResetDisabled[] = "://icons/rest_64/reset_disable.png";
inline const char kClear[] = "://icons/rest_64/clear.png";
inline const char kVisible[] = ":/icons/eye_opened.png";

// The zoom and scroll buttons, each with its picture while it can do nothing.
inline const char kZoomIn[] = "://icons/zoom_in.png";
inline const char kZoomInDisabled[] = "://icons/zoom_in_dis.png";
inline const char kZoomOut[] = "://icons/zoom_out.png";
inline const char kZoomOutDisabled[] = "://icons/zoom_out_dis.png";
inline const char kScrollLeft[] = "://icons/arrow_left.png";
inline const char kScrollLeftDisabled[] = "://icons/arrow_left_dis.png";
inline const char kScrollRight[] = "://icons/arrow_right.png";
inline const char kScrollRightDisabled[] = "://icons/arrow_right_dis.png";

// A slot's button: its number in its colour, marked when it is the master; one grey picture
// for every slot whose trace is hidden.
inline QString slot(int slot, bool shown, bool master)
{
    if (!shown)
        return QStringLiteral("://icons/canal_64/Canal_Disabled.png");
    return master ? QStringLiteral("://icons/canal_64/canal_%1M.png").arg(slot + 1)
                  : QStringLiteral("://icons/canal_64/canal_%1.png").arg(slot + 1);
}

// The 64-pixel pictures in colour, and those that stand for "off" or "disabled", without.
inline QStringList buttonPictures()
{
    return {kCursorA, kCursorB, kGain, kVelocity, kAverage, kVOffset, kHOffset, kScale, kPulseWidth,
        kPulseAmplitude, kImpedance, kDifference, kSettings, kLoad, kReset, kClear, kVisible};
}
inline QStringList greyButtonPictures()
{
    return {kResetDisabled, slot(0, false, false)};
}
// The zoom and scroll buttons' pictures in colour and their disabled forms, in the same order.
inline QStringList navPictures()
{
    return {kZoomIn, kZoomOut, kScrollLeft, kScrollRight};
}
inline QStringList greyNavPictures()
{
    return {kZoomInDisabled, kZoomOutDisabled, kScrollLeftDisabled, kScrollRightDisabled};
}

} // namespace picturepaths
