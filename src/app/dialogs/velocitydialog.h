// The velocity dialog: the KU in force as KU, VF and V/2 side by side, typical factors of
// common cables, and the KU computed from a cable of known length. VelocityTools holds its ways
// in (the chart-menu entry and Ctrl+K) and the KU button's tooltip with VF and V/2, which are
// there from the start; the dialog is built the first time it is opened. Both read the view
// state; OK applies the KU through the owner's call.
#pragma once

#include "velocity.h"
#include "viewstate.h"

#include <QDialog>

#include <functional>

class Dictionary;
class QAction;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class SettingsData;

class VelocityDialog;

// What the owner gives the velocity tools: where they live, its state and its KU call.
struct VelocityHooks
{
    QWidget *owner = nullptr; // parent of the dialog, holds the shortcut
    QMenu *chartMenu = nullptr;
    SettingsData *settings = nullptr; // the remembered cable type
    const Dictionary *words = nullptr;
    QWidget *kuButton = nullptr; // shows VF and V/2 in its tooltip
    std::function<ViewState()> state;
    // Puts `ku` in force, as a KU typed on the KU button would be.
    std::function<void(double ku)> applyKu;
};

class VelocityTools : public QObject
{
    Q_OBJECT

public:
    // Adds the entry to the chart menu and its shortcut to the owner.
    explicit VelocityTools(const VelocityHooks &hooks);

    QAction *menuAction() const { return action; }
    // The dialog, built on the first call. Nothing of it shows before it is opened, so building
    // it then looks the same to the user and keeps it out of the start-up.
    VelocityDialog *dialog();
    void retranslateUI();
    // The KU button's tooltip for the KU in force.
    void updateKuToolTip();

public slots:
    // The owner's state changed: the tooltip follows the KU.
    void stateChanged();

private:
    VelocityHooks m_hooks;
    QAction *action;
    VelocityDialog *m_dialog = nullptr;
};

class VelocityDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VelocityDialog(const VelocityHooks &hooks);

    // Fills the dialog from the owner's state, runs it, and applies the KU on OK.
    int openDialog();
    void retranslateUI();
    static QString kuToolTip(double ku);

    // The KU that OK would apply; valid only while OK is enabled.
    double candidateKu() const { return candidate; }

private:
    enum class Field { Ku, Vf, HalfSpeed, RealLength };

    void kuEdited();
    void vfEdited();
    void halfSpeedEdited();
    void presetActivated(int index);
    void recalibrate();
    // Shows `ku` in every field but `except`, and makes it the one OK applies.
    void takeKu(double ku, Field except);
    void showKu(double ku, Field except);
    // A refused value: the message says why; a refused KU, VF or V/2 empties the other forms.
    void refuse(Field field, velocity::Refusal why);
    QLineEdit *editOf(Field field) const;
    // What a KU, VF or V/2 field accepts, in words.
    QString rangeText(Field field) const;
    void stopCalibrating();
    QString fieldName(Field field) const;
    QString distanceText(double metres) const;
    QString distanceSuffix() const;
    double shownMetres() const;
    void fillPresets();

    VelocityHooks m_hooks;
    ViewState m_state; // the owner's state when the dialog opened
    double kuNow = 1; // KU in force when the dialog opened
    double candidate = 1;
    QString chosenPreset; // key of the preset chosen in this opening
    QString presetKey; // the remembered one, shown when the dialog opens

    QGroupBox *factor_box;
    QLabel *ku_lbl;
    QLabel *vf_lbl;
    QLabel *half_lbl;
    QLineEdit *ku_edit;
    QLineEdit *vf_edit;
    QLineEdit *half_edit;
    QLabel *percent_lbl;
    QGroupBox *preset_box;
    QComboBox *preset_select;
    QGroupBox *calibration_box;
    QRadioButton *span_ab;
    QRadioButton *span_0a;
    QLabel *shown_lbl;
    QLabel *real_lbl;
    QLineEdit *real_edit;
    QLabel *real_unit_lbl;
    QLabel *result_lbl;
    QLabel *message_lbl;
    QDialogButtonBox *buttons;
};
