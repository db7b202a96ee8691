// The interface texts that several widgets share. One instance lives as long as the window;
// the texts are refilled from the installed translators at every retranslation, so one call
// switches them all.
#pragma once

#include <QObject>
#include <QString>

class Dictionary : public QObject
{
    Q_OBJECT

public:
    explicit Dictionary(QObject *parent = nullptr);

    // Looks every text up under the context "Dictionary"; a text without a translation keeps
    // its English source.
    void setStrings();

    QString GAIN_STR;
    QString KU_STR;
    QString AVERAGE_STR;
    QString V_OFFSET_STR;
    QString PULSE_W_STR;
    QString PULSE_A_STR;
    QString IMPEDANCE_STR;
    QString H_OFFSET_STR;
    QString SCALE_STR;
    QString CURSOR_A_STR;
    QString CURSOR_B_STR;
    QString DELTA_STR;
    QString CUR_STEP_STR;
    QString RANGE_STR;
    QString CURSORS_MOVE_STR;
    QString SCALE_CHG_STR;
    QString RFG_STR;
    QString EMPTY_STR;
    QString FILES_STR;
    QString SETTINGS_STR;
    QString DIFF_MODE_STR;
    QString DIST_SUFFIX_STR;
    QString DIST_FEET_SUFFIX_STR; // our addition: the unit of distances in feet
    QString TIME_SUFFIX_STR;
    QString VOLTAGE_SUFFIX_STR;
    QString LOAD_STR;
    QString RESET_STR;
    QString CLEAR_STR;
    QString VISIBLE_STR;
    QString MASTER_STR;
    QString OK_STR;
    QString CANCEL_STR;
    QString APPLY_STR;
    QString SAVE_STR;
    QString FOLDERS_STR;
    QString LANGUAGE_STR;
};
