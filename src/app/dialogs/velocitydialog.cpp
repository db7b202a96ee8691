/*
 * Lets the user set the cable's KU by typing it, by typing an equal form of it (VF, percent or
 * V/2), by picking a cable type, or by giving the real length of a span between cursors. Each
 * input is converted to a KU and ends in takeKu, which makes it the candidate and rewrites the
 * other fields, or in refuse, which explains the problem and disables OK. Nothing leaves the
 * dialog until OK, when openDialog hands the candidate to the applyKu hook. VelocityTools owns the
 * menu action and shortcut, creates the dialog on first use and keeps the KU button's tooltip
 * current.
 */
#include "velocitydialog.h"

#include "cursormath.h"
#include "dictionary.h"
#include "parambutton.h"
#include "settingsdata.h"
#include "slotrules.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

// Both decimal marks are accepted: Russian keyboards type a comma.
bool parseNumber(const QString &text, double &value)
{
    // The C locale makes the result independent of the system's settings: "1,87" and "1.87" both
    // give 1.87. With both marks present, "1,234.5" turns into "1.234.5" and is refused.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = QLocale::c().toDouble(t, &ok);
    return ok;
}

// QString::number writes a dot in every locale, so whatever is put in a field can be read back by
// parseNumber.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Four decimals for the KU: a calibration result such as 1.8737 shows what it will apply.
constexpr int kKuDecimals = 4;
// These counts also set the rounding in rangeText, so the limits quoted in a message have the
// precision of the field they describe.
constexpr int kVfDecimals = 3;
constexpr int kHalfSpeedDecimals = 3;

} // namespace

VelocityDialog::VelocityDialog(const VelocityHooks &hooks)
    : QDialog(hooks.owner)
    , m_hooks(hooks)
    , m_state(hooks.state ? hooks.state() : ViewState())
    , factor_box(new QGroupBox)
    , ku_lbl(new QLabel)
    , vf_lbl(new QLabel)
    , half_lbl(new QLabel)
    , ku_edit(new QLineEdit)
    , vf_edit(new QLineEdit)
    , half_edit(new QLineEdit)
    , percent_lbl(new QLabel)
    , preset_box(new QGroupBox)
    , preset_select(new QComboBox)
    , calibration_box(new QGroupBox)
    , span_ab(new QRadioButton)
    , span_0a(new QRadioButton)
    , shown_lbl(new QLabel)
    , real_lbl(new QLabel)
    , real_edit(new QLineEdit)
    , real_unit_lbl(new QLabel)
    , result_lbl(new QLabel)
    , message_lbl(new QLabel)
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    ku_edit->setObjectName(QStringLiteral("ku_edit"));
    vf_edit->setObjectName(QStringLiteral("vf_edit"));
    half_edit->setObjectName(QStringLiteral("half_edit"));
    preset_select->setObjectName(QStringLiteral("preset_select"));
    calibration_box->setObjectName(QStringLiteral("calibration_box"));
    span_ab->setObjectName(QStringLiteral("span_ab"));
    span_0a->setObjectName(QStringLiteral("span_0a"));
    shown_lbl->setObjectName(QStringLiteral("shown_lbl"));
    real_edit->setObjectName(QStringLiteral("real_edit"));
    result_lbl->setObjectName(QStringLiteral("result_lbl"));
    message_lbl->setObjectName(QStringLiteral("message_lbl"));
    message_lbl->setWordWrap(true);
    // Light enough to read on the dark panels of the built-in style and on a light one.
    message_lbl->setStyleSheet(QStringLiteral("color: #ff5c5c; font-weight: bold;"));

    // The widgets were created without a parent; adding them to a layout installed on a box or on
    // the dialog gives them one, and with it their owner.
    auto *factorGrid = new QGridLayout(factor_box);
    factorGrid->addWidget(ku_lbl, 0, 0);
    factorGrid->addWidget(ku_edit, 0, 1);
    factorGrid->addWidget(vf_lbl, 1, 0);
    factorGrid->addWidget(vf_edit, 1, 1);
    factorGrid->addWidget(percent_lbl, 1, 2);
    factorGrid->addWidget(half_lbl, 2, 0);
    factorGrid->addWidget(half_edit, 2, 1);

    auto *presetColumn = new QVBoxLayout(preset_box);
    presetColumn->addWidget(preset_select);

    // While the box is unchecked Qt disables its children, so the real length and the span can be
    // changed only during a calibration.
    calibration_box->setCheckable(true);
    calibration_box->setChecked(false);
    span_ab->setChecked(true);
    auto *realRow = new QHBoxLayout;
    realRow->addWidget(real_lbl);
    realRow->addWidget(real_edit, 1);
    realRow->addWidget(real_unit_lbl);
    auto *calibrationColumn = new QVBoxLayout(calibration_box);
    calibrationColumn->addWidget(span_ab);
    calibrationColumn->addWidget(span_0a);
    calibrationColumn->addWidget(shown_lbl);
    calibrationColumn->addLayout(realRow);
    calibrationColumn->addWidget(result_lbl);

    auto *column = new QVBoxLayout(this);
    column->addWidget(factor_box);
    column->addWidget(preset_box);
    column->addWidget(calibration_box);
    column->addWidget(message_lbl);
    column->addWidget(buttons);

    // textEdited fires for the user's typing but not for setText, so showKu can rewrite the fields
    // without starting these handlers again.
    connect(ku_edit, &QLineEdit::textEdited, this, &VelocityDialog::kuEdited);
    connect(vf_edit, &QLineEdit::textEdited, this, &VelocityDialog::vfEdited);
    connect(half_edit, &QLineEdit::textEdited, this, &VelocityDialog::halfSpeedEdited);
    connect(preset_select, QOverload<int>::of(&QComboBox::activated), this,
        &VelocityDialog::presetActivated);
    // Unchecking reads the KU field again: a calibrated KU stays as the candidate, at the four
    // decimals shown, and after a refused length the KU in force is taken, which clears the
    // message and enables OK.
    connect(calibration_box, &QGroupBox::toggled, this, [this](bool on) {
        if (on)
            recalibrate();
        else
            kuEdited();
    });
    connect(real_edit, &QLineEdit::textEdited, this, &VelocityDialog::recalibrate);
    // One connection covers both radio buttons: they exclude each other as children of the same
    // box, so choosing either one toggles span_ab.
    connect(span_ab, &QRadioButton::toggled, this, &VelocityDialog::recalibrate);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The rows must exist before retranslateUI, which fills in their texts by index.
    fillPresets();
    retranslateUI();
}

void VelocityDialog::fillPresets()
{
    // Row 0 is the "choose" prompt, so preset i sits in row i + 1. Code that turns a row into a
    // preset, or back, has to allow for this shift.
    preset_select->clear();
    preset_select->addItem(QString());
    for (const velocity::CablePreset &p : velocity::cablePresets())
        preset_select->addItem(QString(), QString::fromLatin1(p.key));
}

int VelocityDialog::openDialog()
{
    // A second call while the dialog is open must not reset the state under the user, so it counts
    // as a cancel.
    if (isVisible())
        return QDialog::Rejected;
    // The state is copied once per opening. The cursors, the unit and kuNow then stay fixed for
    // all calculations until the dialog closes.
    m_state = m_hooks.state();
    kuNow = m_state.ku;
    // kuNow scales the shown length and is the KU the fields fall back to, so it has to be within
    // the valid range before anything is computed from it.
    if (!velocity::checkKu(kuNow).ok())
        kuNow = velocity::kKuMin;
    // Only presetActivated fills this, so pressing OK without picking a type leaves the remembered
    // preset in the settings as it was.
    chosenPreset.clear();
    presetKey = m_hooks.settings->velocity_preset;
    {
        const QSignalBlocker block(preset_select);
        // The remembered type is shown, not applied: the fields start from the KU in force.
        preset_select->setCurrentIndex(velocity::presetIndex(presetKey) + 1);
    }
    {
        // Without the blocker, a box left checked from the last opening would run kuEdited on the
        // text of that earlier session.
        const QSignalBlocker block(calibration_box);
        calibration_box->setChecked(false);
    }
    // The master record's real length, when the instrument's user typed one.
    double real = 0;
    if (m_state.hasMaster() && m_state.slot[m_state.master].record)
        real = velocity::recordRealLength(*m_state.slot[m_state.master].record);
    real_edit->setText(real > 0 ? fixed(velocity::metresToUnit(real, m_state.unit), 2) : QString());
    // Run after the new state is in place, so that the unit suffix and the shown length match it.
    // The calibration box is already unchecked, so recalibrate stops after the shown length.
    retranslateUI();
    // RealLength names none of the three factor fields, so all of them are rewritten. This also
    // removes a message left from the last opening and enables OK again.
    takeKu(kuNow, Field::RealLength);
    const int result = exec();
    // The candidate is applied, not the text of the KU field, so pressing OK at once gives back
    // kuNow without rounding it to four decimals.
    if (result == QDialog::Accepted) {
        if (!chosenPreset.isEmpty())
            m_hooks.settings->velocity_preset = chosenPreset;
        if (m_hooks.applyKu)
            m_hooks.applyKu(candidate);
    }
    return result;
}

void VelocityDialog::takeKu(double ku, Field except)
{
    // OK is enabled only here, together with a new candidate. refuse leaves the old candidate in
    // place but disables OK, so a stale value can't be applied.
    candidate = ku;
    showKu(ku, except);
    message_lbl->clear();
    message_lbl->hide();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void VelocityDialog::showKu(double ku, Field except)
{
    // The field being typed in is skipped; otherwise typing "1.5" would turn into "1.5000" under
    // the cursor.
    if (except != Field::Ku)
        ku_edit->setText(fixed(ku, kKuDecimals));
    if (except != Field::Vf)
        vf_edit->setText(fixed(velocity::vfFromKu(ku), kVfDecimals));
    if (except != Field::HalfSpeed)
        half_edit->setText(fixed(velocity::halfSpeedFromKu(ku), kHalfSpeedDecimals));
    percent_lbl->setText(fixed(100 * velocity::vfFromKu(ku), 1) + QStringLiteral(" %"));
}

void VelocityDialog::refuse(Field field, velocity::Refusal why)
{
    using velocity::Refusal;
    if (why == Refusal::None)
        return;
    const QString name = fieldName(field);
    const double shown = std::fabs(shownMetres());
    QString text;
    // For the three factor fields the reason doesn't matter: the message gives the accepted range
    // in every case. Only a real length gets a text for each reason.
    if (field != Field::RealLength) {
        // The other forms would show the value of an earlier keystroke: they stay empty until
        // the typed one is usable again.
        for (QLineEdit *edit : {ku_edit, vf_edit, half_edit})
            if (edit != editOf(field))
                edit->clear();
        percent_lbl->clear();
        text = rangeText(field);
    } else {
        switch (why) {
        case Refusal::NotPositive:
        case Refusal::RealLengthNotPositive:
            text = tr("%1 must be greater than 0.").arg(name);
            break;
        case Refusal::ShownLengthZero:
            text
                = tr("The shown length is 0: put the cursors on the two ends of the known length.");
            break;
        case Refusal::RealLengthTooLarge:
            text = tr("The real length can be at most %1 (KU 1).")
                       .arg(distanceText(velocity::longestRealLength(kuNow, shown)));
            break;
        // The smallest length follows from the largest KU: with kuNow 1.5 and 100 m shown, 1.5 *
        // 100 / 10 gives 15 m.
        case Refusal::RealLengthTooSmall:
            text = tr("The real length must be at least %1 (KU 10).")
                       .arg(distanceText(kuNow * shown / velocity::kKuMax));
            break;
        default:
            text = tr("%1: not a number.").arg(name);
            break;
        }
    }
    message_lbl->setText(text);
    message_lbl->show();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
}

QLineEdit *VelocityDialog::editOf(Field field) const
{
    switch (field) {
    case Field::Ku:
        return ku_edit;
    case Field::Vf:
        return vf_edit;
    case Field::HalfSpeed:
        return half_edit;
    case Field::RealLength:
        break;
    }
    return real_edit;
}

QString VelocityDialog::rangeText(Field field) const
{
    // The ends as the fields show their values, rounded inward so that each is accepted.
    auto number = [](double value) { return QString::number(value, 'g', 10); };
    // The 'g' format drops trailing zeros, so an end of 0.100 is printed as 0.1.
    const QString name = fieldName(field);
    if (field == Field::Vf) {
        const velocity::Range r = velocity::inward(velocity::vfRange(), kVfDecimals);
        // The percentage ends come from the already rounded VF ends, at the one decimal that
        // percent_lbl uses: 0.667 becomes 66.7.
        const velocity::Range p = velocity::inward({100 * r.lo, 100 * r.hi}, 1);
        return tr("%1: type a number from %2 to %3, or a percentage from %4 % to %5 %.")
            .arg(name, number(r.lo), number(r.hi), number(p.lo), number(p.hi));
    }
    if (field == Field::HalfSpeed) {
        const velocity::Range r = velocity::inward(velocity::halfSpeedRange(), kHalfSpeedDecimals);
        return tr("%1: type a number from %2 to %3 m/µs.").arg(name, number(r.lo), number(r.hi));
    }
    const velocity::Range r = velocity::inward(velocity::kuRange(), kKuDecimals);
    return tr("%1: type a number from %2 to %3.").arg(name, number(r.lo), number(r.hi));
}

void VelocityDialog::stopCalibrating()
{
    // The blocker is essential. The toggled handler would call kuEdited, which rewrites the VF and
    // V/2 fields from the KU field, so vfEdited and halfSpeedEdited would then read the old value
    // instead of what was just typed.
    const QSignalBlocker block(calibration_box);
    calibration_box->setChecked(false);
    result_lbl->clear();
}

void VelocityDialog::kuEdited()
{
    stopCalibrating();
    double value = 0;
    const velocity::KuResult r = parseNumber(ku_edit->text(), value)
        ? velocity::checkKu(value)
        : velocity::KuResult {0, velocity::Refusal::NotANumber};
    if (r.ok())
        takeKu(r.ku, Field::Ku);
    else
        refuse(Field::Ku, r.refusal);
}

void VelocityDialog::vfEdited()
{
    stopCalibrating();
    QString text = vf_edit->text().trimmed();
    // "66.7 %" is a percentage; a plain number is the factor itself.
    const bool percent = text.endsWith(QLatin1Char('%'));
    // The space left before the sign, as in "66.7 ", is trimmed by parseNumber.
    if (percent)
        text.chop(1);
    double value = 0;
    velocity::KuResult r {0, velocity::Refusal::NotANumber};
    if (parseNumber(text, value))
        r = percent ? velocity::kuFromPercent(value) : velocity::kuFromVf(value);
    if (r.ok())
        takeKu(r.ku, Field::Vf);
    else
        refuse(Field::Vf, r.refusal);
}

void VelocityDialog::halfSpeedEdited()
{
    stopCalibrating();
    double value = 0;
    const velocity::KuResult r = parseNumber(half_edit->text(), value)
        ? velocity::kuFromHalfSpeed(value)
        : velocity::KuResult {0, velocity::Refusal::NotANumber};
    if (r.ok())
        takeKu(r.ku, Field::HalfSpeed);
    else
        refuse(Field::HalfSpeed, r.refusal);
}

void VelocityDialog::presetActivated(int index)
{
    const auto &presets = velocity::cablePresets();
    // Row 0 is the prompt; choosing it changes neither the fields nor a running calibration.
    if (index < 1 || index > int(presets.size()))
        return;
    stopCalibrating();
    const velocity::CablePreset &p = presets[std::size_t(index - 1)];
    const velocity::KuResult r = velocity::kuFromVf(p.vf);
    if (!r.ok())
        return;
    // Kept aside until OK; Cancel leaves the settings untouched.
    chosenPreset = QString::fromLatin1(p.key);
    takeKu(r.ku, Field::RealLength);
}

double VelocityDialog::shownMetres() const
{
    // Position 0 stands in for cursor B when the span starts at zero. The scale uses kuNow, not
    // the candidate, because the length to compare with is the one read at the KU in force.
    const int b = span_ab->isChecked() ? m_state.cursorB.position : 0;
    return double(cursormath::cursorGap(m_state.cursorA.position, b))
        * velocity::metresPerBaseStep(kuNow);
}

void VelocityDialog::recalibrate()
{
    const double shown = shownMetres();
    // Updated even when not calibrating, so the label follows the chosen span, the unit and the
    // language.
    shown_lbl->setText(tr("Shown length: %1").arg(distanceText(shown)));
    if (!calibration_box->isChecked())
        return;
    result_lbl->clear();
    double real = 0;
    velocity::KuResult r {0, velocity::Refusal::NotANumber};
    // Checked before the typed text, since no real length can give a KU from an empty span.
    // Written as a negation so that a NaN is refused too.
    if (!(shown > 0))
        r.refusal = velocity::Refusal::ShownLengthZero;
    else if (parseNumber(real_edit->text(), real))
        r = velocity::calibrate(kuNow, shown, velocity::unitToMetres(real, m_state.unit));
    if (!r.ok()) {
        // The fields go back to the KU in force, which is what stays.
        showKu(kuNow, Field::RealLength);
        refuse(Field::RealLength, r.refusal);
        return;
    }
    takeKu(r.ku, Field::RealLength);
    // What the same echo reads once the KU (kept as a float) is in force.
    const double after = shown * kuNow / double(float(r.ku));
    // Length is inversely proportional to KU: with 100 m shown at kuNow 1.5 and a new KU of 1.875,
    // it reads 100 * 1.5 / 1.875 = 80 m.
    result_lbl->setText(tr("After OK the shown length reads %1.").arg(distanceText(after)));
}

QString VelocityDialog::fieldName(Field field) const
{
    switch (field) {
    case Field::Ku:
        return m_hooks.words->KU_STR;
    case Field::Vf:
        return tr("VF");
    case Field::HalfSpeed:
        return tr("V/2");
    case Field::RealLength:
        break;
    }
    return tr("Real length");
}

QString VelocityDialog::distanceText(double metres) const
{
    return velocity::distanceText(metres, m_state.unit, distanceSuffix());
}

QString VelocityDialog::distanceSuffix() const
{
    return m_state.unit == velocity::DistanceUnit::Feet ? m_hooks.words->DIST_FEET_SUFFIX_STR
                                                        : m_hooks.words->DIST_SUFFIX_STR;
}

void VelocityDialog::retranslateUI()
{
    setWindowTitle(tr("Velocity"));
    factor_box->setTitle(tr("Velocity factor"));
    ku_lbl->setText(m_hooks.words->KU_STR);
    vf_lbl->setText(tr("VF (or %)"));
    half_lbl->setText(tr("V/2, m/µs"));
    preset_box->setTitle(tr("Cable type"));
    preset_select->setItemText(0, tr("(choose a cable type)"));
    const auto &presets = velocity::cablePresets();
    // Only the texts change, so the keys and the selected row survive a language change. The names
    // are looked up in the "CablePreset" context, which their translations have to use as well.
    for (std::size_t i = 0; i < presets.size(); ++i)
        preset_select->setItemText(int(i) + 1,
            tr("%1, VF %2")
                .arg(QCoreApplication::translate("CablePreset", presets[i].name))
                .arg(fixed(presets[i].vf, 2)));
    calibration_box->setTitle(tr("From a known length"));
    span_ab->setText(tr("Between cursors A and B"));
    span_0a->setText(tr("From 0 to cursor A"));
    real_lbl->setText(tr("Real length"));
    real_unit_lbl->setText(distanceSuffix());
    buttons->button(QDialogButtonBox::Ok)->setText(m_hooks.words->OK_STR);
    buttons->button(QDialogButtonBox::Cancel)->setText(m_hooks.words->CANCEL_STR);
    // Rebuilds the shown length and, during a calibration, the result or the refusal message in
    // the new language.
    recalibrate();
}

QString VelocityDialog::kuToolTip(double ku)
{
    // Does no range check of its own; updateKuToolTip passes only a KU that checkKu accepts.
    return tr("VF %1 (%2 %)\nV/2 %3 m/µs")
        .arg(fixed(velocity::vfFromKu(ku), kVfDecimals))
        .arg(fixed(100 * velocity::vfFromKu(ku), 1))
        .arg(fixed(velocity::halfSpeedFromKu(ku), kHalfSpeedDecimals));
}

VelocityTools::VelocityTools(const VelocityHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
    , action(new QAction(this))
{
    action->setObjectName(QStringLiteral("velocity_action"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    // A window shortcut works only through a widget the action was added to, so the action is
    // added to the owner as well as to the optional menu.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this] { dialog()->openDialog(); });
    if (m_hooks.chartMenu) {
        m_hooks.chartMenu->addSeparator();
        m_hooks.chartMenu->addAction(action);
    }
    // The shortcut works without the menu open.
    m_hooks.owner->addAction(action);
    retranslateUI();
}

VelocityDialog *VelocityTools::dialog()
{
    // One dialog serves every opening and belongs to hooks.owner through its parent. Because it is
    // reused, openDialog has to reset whatever the last session left behind.
    if (!m_dialog)
        m_dialog = new VelocityDialog(m_hooks);
    return m_dialog;
}

void VelocityTools::retranslateUI()
{
    // Uses the dialog's tr so that the text is looked up in the VelocityDialog context. A dialog
    // not created yet needs no call here, as its constructor sets its own texts.
    action->setText(VelocityDialog::tr("Velocity..."));
    if (m_dialog)
        m_dialog->retranslateUI();
    updateKuToolTip();
}

void VelocityTools::updateKuToolTip()
{
    if (!m_hooks.kuButton || !m_hooks.state)
        return;
    const double ku = m_hooks.state().ku;
    if (velocity::checkKu(ku).ok())
        m_hooks.kuButton->setToolTip(VelocityDialog::kuToolTip(ku));
}

void VelocityTools::stateChanged()
{
    // An open dialog is not touched: it keeps working on the state it copied when it opened.
    updateKuToolTip();
}
