#include "dictionary.h"

// Until the first retranslation every text is empty on purpose: the window fills RFG_STR
// itself before the stored files are loaded, and the rest arrive with the stored language.
Dictionary::Dictionary(QObject *parent)
    : QObject(parent)
{ }

void Dictionary::setStrings()
{
    // The source texts are the lookup keys of the translation files, so they stay exactly as
    // the catalogues know them, misspellings and lower case included.
    GAIN_STR = tr("Gain");
    KU_STR = tr("KU");
    AVERAGE_STR = tr("Average");
    V_OFFSET_STR = tr("Y Shift");
    PULSE_W_STR = tr("Pulse Width");
    PULSE_A_STR = tr("Pulse Amp");
    IMPEDANCE_STR = tr("Impedance");
    H_OFFSET_STR = tr("X Shift");
    SCALE_STR = tr("Scale");
    CURSOR_A_STR = tr("Cursor A");
    CURSOR_B_STR = tr("Cursor B");
    DELTA_STR = tr("Δ");
    CUR_STEP_STR = tr("cursor step");
    RANGE_STR = tr("Range");
    CURSORS_MOVE_STR = tr("Wheel moves cursors");
    SCALE_CHG_STR = tr("Wheel chahges scale");
    RFG_STR = tr("RFG");
    EMPTY_STR = tr("(not loaded)");
    FILES_STR = tr("Files");
    SETTINGS_STR = tr("Settings");
    DIFF_MODE_STR = tr("Difference");
    DIST_SUFFIX_STR = tr("m");
    DIST_FEET_SUFFIX_STR = tr("ft");
    TIME_SUFFIX_STR = tr("ns");
    VOLTAGE_SUFFIX_STR = tr("V");
    LOAD_STR = tr("Load");
    RESET_STR = tr("Reset");
    CLEAR_STR = tr("Clear");
    VISIBLE_STR = tr("set Visible");
    MASTER_STR = tr("Set as Master");
    OK_STR = tr("OK");
    CANCEL_STR = tr("Cancel");
    APPLY_STR = tr("Apply");
    SAVE_STR = tr("Save");
    FOLDERS_STR = tr("Folders");
    LANGUAGE_STR = tr("Language");
}
