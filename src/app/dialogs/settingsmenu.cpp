#include "settingsmenu.h"

#include "archiveaddress.h"
#include "dictionary.h"
#include "miscfunc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
// Steps per dial turn the dialog offers.
constexpr int minDialSpeed = 10;
constexpr int maxDialSpeed = 1000;
constexpr int dialSpeedStep = 10;
} // namespace

SettingsMenu::SettingsMenu(Dictionary *dict, SettingsData *data, QWidget *parent)
    : QDialog(parent)
    , dict(dict)
    , data_ex(data)
    , data_in(new SettingsData(this))
    , tabs(new QTabWidget)
    , files_widget(new QWidget)
    , settings_widget(new QWidget)
    , settings_box(new QGroupBox)
    , dial_accur_box(new QGroupBox)
    , language_box(new QGroupBox)
    , settings_check_box(new QGroupBox)
    , ok_button(new QPushButton)
    , cancel_button(new QPushButton)
    , apply_button(new QPushButton)
    , language_select(new QComboBox)
    , load_default_button(new QPushButton)
    , load_last_button(new QPushButton)
    , load_settings_button(new QPushButton)
    , save_settings_button(new QPushButton)
    , settings_check_group(new QButtonGroup(this))
    , files_settings_check(new QCheckBox)
    , CSS_settings_check(new QCheckBox)
    , dir_settings_check(new QCheckBox)
    , lang_settings_check(new QCheckBox)
    , geometry_settings_check(new QCheckBox)
    , dial_settings_check(new QCheckBox)
    , param_accur_lbl(new QLabel)
    , cursor_accur_lbl(new QLabel)
    , accur_lbl(new QLabel)
    , param_accur(new QSpinBox)
    , cursor_accur(new QSpinBox)
    , files_hint_lbl(new QLabel)
    , unit_box(new QGroupBox)
    , unit_select(new QComboBox)
    , archive_box(new QGroupBox)
    , archive_edit(new QLineEdit)
    , archive_browse(new QPushButton)
    , archive_note(new QLabel)
{
    // The check box ids are the section bits, so save_load_index is a section mask as it is.
    settings_check_group->setExclusive(false);
    QCheckBox *const checks[] = {files_settings_check, CSS_settings_check, dir_settings_check,
        lang_settings_check, geometry_settings_check, dial_settings_check};
    for (int id = 0; id < int(std::size(checks)); ++id)
        settings_check_group->addButton(checks[id], id);

    // The range goes on before the handlers listen: moving the value from 0 into the range
    // would otherwise count as a dial change that nothing ever clears.
    for (QSpinBox *box : {cursor_accur, param_accur}) {
        box->setRange(minDialSpeed, maxDialSpeed);
        box->setSingleStep(dialSpeedStep);
        box->setAccelerated(true);
    }

    connect(
        settings_check_group, &QButtonGroup::idToggled, this, &SettingsMenu::settingsCheck_slot);
    connect(
        language_select, &QComboBox::currentTextChanged, this, &SettingsMenu::languageSelect_slot);
    connect(cursor_accur, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &SettingsMenu::cursorAccur_slot);
    connect(param_accur, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &SettingsMenu::paramAccur_slot);
    // The buttons act on press, not on release.
    connect(load_default_button, &QPushButton::pressed, this, &SettingsMenu::loadDefault_slot);
    connect(load_settings_button, &QPushButton::pressed, this, &SettingsMenu::loadSettings_slot);
    connect(save_settings_button, &QPushButton::pressed, this, &SettingsMenu::saveSettings_slot);
    connect(load_last_button, &QPushButton::pressed, this, &SettingsMenu::loadLast_slot);
    connect(ok_button, &QPushButton::pressed, this, &SettingsMenu::ok_slot);
    connect(apply_button, &QPushButton::pressed, this, &SettingsMenu::apply_slot);
    connect(cancel_button, &QPushButton::pressed, this, &SettingsMenu::cancel_slot);

    auto *cursorRow = new QHBoxLayout;
    cursorRow->addWidget(cursor_accur_lbl, 2);
    cursorRow->addWidget(cursor_accur, 1);
    auto *paramRow = new QHBoxLayout;
    paramRow->addWidget(param_accur_lbl, 2);
    paramRow->addWidget(param_accur, 1);
    auto *dialColumn = new QVBoxLayout(dial_accur_box);
    dialColumn->addLayout(cursorRow);
    dialColumn->addLayout(paramRow);
    dialColumn->addWidget(accur_lbl);

    auto *languageColumn = new QVBoxLayout(language_box);
    languageColumn->addWidget(language_select);

    unit_box->setObjectName(QStringLiteral("unit_box"));
    unit_select->setObjectName(QStringLiteral("unit_select"));
    unit_select->addItem(QString(), velocity::unitKey(velocity::DistanceUnit::Metres));
    unit_select->addItem(QString(), velocity::unitKey(velocity::DistanceUnit::Feet));
    auto *unitColumn = new QVBoxLayout(unit_box);
    unitColumn->addWidget(unit_select);
    connect(unit_select, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &SettingsMenu::unitSelect_slot);

    auto *checkColumn = new QVBoxLayout(settings_check_box);
    for (QCheckBox *check : checks)
        checkColumn->addWidget(check);

    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(load_settings_button);
    fileButtons->addWidget(load_last_button);
    fileButtons->addWidget(load_default_button);
    fileButtons->addWidget(save_settings_button);
    auto *settingsRow = new QHBoxLayout(settings_box);
    settingsRow->addLayout(fileButtons);
    settingsRow->addWidget(settings_check_box);

    // The language and the unit side by side: the page then fits an 800 x 600 screen whole.
    auto *wordsRow = new QHBoxLayout;
    wordsRow->addWidget(language_box);
    wordsRow->addWidget(unit_box);
    auto *settingsColumn = new QVBoxLayout(settings_widget);
    settingsColumn->addLayout(wordsRow);
    settingsColumn->addWidget(dial_accur_box);
    settingsColumn->addWidget(settings_box);

    files_hint_lbl->setWordWrap(true);
    auto *filesColumn = new QVBoxLayout(files_widget);
    filesColumn->addWidget(files_hint_lbl);
    archive_box->setObjectName(QStringLiteral("archive_box"));
    archive_edit->setObjectName(QStringLiteral("archive_edit"));
    archive_browse->setObjectName(QStringLiteral("archive_browse"));
    archive_note->setObjectName(QStringLiteral("archive_note"));
    archive_note->setWordWrap(true);
    archive_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *archiveRow = new QHBoxLayout;
    archiveRow->addWidget(archive_edit, 1);
    archiveRow->addWidget(archive_browse);
    auto *archiveColumn = new QVBoxLayout(archive_box);
    archiveColumn->addLayout(archiveRow);
    archiveColumn->addWidget(archive_note);
    filesColumn->addWidget(archive_box);
    connect(archive_edit, &QLineEdit::textEdited, this, &SettingsMenu::archiveEdited);
    connect(archive_browse, &QPushButton::clicked, this, &SettingsMenu::archiveBrowse);
    filesColumn->addStretch();

    auto *dialogButtons = new QHBoxLayout;
    dialogButtons->addWidget(ok_button);
    dialogButtons->addWidget(apply_button);
    dialogButtons->addWidget(cancel_button);
    // The pages scroll, the buttons stay: on a small screen (800 x 500) the dialog shrinks to
    // fit with OK, Apply and Cancel in reach.
    auto *pages = new QScrollArea;
    pages->setWidgetResizable(true);
    pages->setFrameShape(QFrame::NoFrame);
    pages->setWidget(tabs);
    auto *dialogColumn = new QVBoxLayout(this);
    dialogColumn->addWidget(pages);
    dialogColumn->addLayout(dialogButtons);

    tabs->addTab(files_widget, QString());
    tabs->addTab(settings_widget, QString());

    // Files and folders stay unchecked: loading them by accident would replace the traces.
    CSS_settings_check->setChecked(true);
    lang_settings_check->setChecked(true);
    geometry_settings_check->setChecked(true);
    dial_settings_check->setChecked(true);

    apply_button->setEnabled(false);
    retranslateUI();
}

void SettingsMenu::settingsCheck_slot(int id, bool checked)
{
    save_load_index = checked ? setbit(save_load_index, id) : unsetbit(save_load_index, id);
}

void SettingsMenu::languageSelect_slot(const QString &text)
{
    QString code;
    for (const language &entry : data_ex->languageList) {
        if (entry.label == text)
            code = entry.CODE;
    }
    data_in->current_language = code;
    updateLanguagePending();
}

void SettingsMenu::unitSelect_slot(int index)
{
    data_in->distance_unit = velocity::unitFromKey(unit_select->itemData(index).toString());
    updateLanguagePending();
}

void SettingsMenu::updateLanguagePending()
{
    if (data_in->current_language != data_ex->current_language
        || data_in->distance_unit != data_ex->distance_unit) {
        update_index = setbit(update_index, SettingsData::LanguageBit);
        apply_button->setEnabled(true);
    } else {
        update_index = unsetbit(update_index, SettingsData::LanguageBit);
        if (update_index == 0)
            apply_button->setEnabled(false);
    }
}

void SettingsMenu::archiveEdited(const QString &text)
{
    archive::Address address;
    QString error;
    // An address that cannot be used (one holding a password above all) is never applied, so
    // it never reaches the settings file.
    const QString wanted = text.trimmed();
    if (wanted != data_ex->archive_database.trimmed()
        && archive::parseAddress(wanted, &address, &error)) {
        data_in->archive_database = wanted;
        update_index = setbit(update_index, SettingsData::FoldersBit);
        apply_button->setEnabled(true);
    } else {
        data_in->archive_database = data_ex->archive_database;
        update_index = unsetbit(update_index, SettingsData::FoldersBit);
        if (update_index == 0)
            apply_button->setEnabled(false);
    }
    describeArchive();
}

void SettingsMenu::archiveBrowse()
{
    archive::Address current;
    QString error;
    QString start = SettingsData::settingsFolder();
    if (archive::parseAddress(archive_edit->text().trimmed(), &current, &error)
        && current.kind == archive::Address::Kind::Sqlite)
        start = current.path;
    const QString file = QFileDialog::getOpenFileName(this, tr("Select the archive database"),
        start, tr("SQLite database (*.sqlite *.db);;All files (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    archive_edit->setText(QDir::toNativeSeparators(file));
    archiveEdited(archive_edit->text());
}

void SettingsMenu::describeArchive()
{
    const QString text = archive_edit->text().trimmed();
    archive::Address address;
    QString error;
    if (!archive::parseAddress(text, &address, &error)) {
        archive_note->setText(tr("Not usable: %1.").arg(error));
        return;
    }
    QString what;
    if (address.kind == archive::Address::Kind::Postgres)
        what = tr("PostgreSQL database %1. Its password is never stored: libpq reads it from "
                  "~/.pgpass, PGPASSFILE or PGPASSWORD.")
                   .arg(address.shown());
    else if (text.isEmpty())
        what = tr("Empty: the default file %1.").arg(address.shown());
    else
        what = tr("SQLite file %1.").arg(address.shown());
    if (address.kind == archive::Address::Kind::Sqlite && !QFileInfo::exists(address.path))
        what += QLatin1Char(' ') + tr("It does not exist yet: varnel-batch index builds it.");
    archive_note->setText(what);
}

void SettingsMenu::cursorAccur_slot(int value)
{
    // Going back to the old value keeps the dials pending: applying them again is harmless.
    if (value != data_ex->cursor_dial_speed) {
        update_index = setbit(update_index, SettingsData::DialsBit);
        apply_button->setEnabled(true);
    }
    data_in->cursor_dial_speed = value;
}

void SettingsMenu::paramAccur_slot(int value)
{
    if (value != data_ex->param_dial_speed) {
        update_index = setbit(update_index, SettingsData::DialsBit);
        apply_button->setEnabled(true);
    }
    data_in->param_dial_speed = value;
}

void SettingsMenu::loadAndApply(const QString &path)
{
    data_ex->loadSettings(path, save_load_index);
    data_ex->updateSettings(save_load_index);
    interfaceUpdate();
}

void SettingsMenu::loadDefault_slot()
{
    loadAndApply(SettingsData::defaultSettingsPath());
}

void SettingsMenu::loadLast_slot()
{
    loadAndApply(SettingsData::startingSettingsPath());
}

void SettingsMenu::loadSettings_slot()
{
    // Qt's own dialog, so that tests (and platforms without a native one) can answer it.
    const QString file = QFileDialog::getOpenFileName(this, tr("Select settings file to load"),
        SettingsData::settingsFolder(), tr("settings (*.ini)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (!file.isEmpty())
        loadAndApply(file);
}

void SettingsMenu::saveSettings_slot()
{
    const QString file
        = QFileDialog::getSaveFileName(this, tr("Save as"), SettingsData::settingsFolder(),
            tr("settings (*.ini)"), nullptr, QFileDialog::DontUseNativeDialog);
    QString reason;
    if (!file.isEmpty() && !data_ex->saveSettings(file, save_load_index, &reason))
        emit save_failed(file, reason);
}

void SettingsMenu::applyPending()
{
    data_ex->copy(data_in, update_index);
    data_ex->updateSettings(update_index);
    // Applied is no longer pending: a later change back and forth must not find it here.
    update_index = 0;
    apply_button->setEnabled(false);
}

void SettingsMenu::ok_slot()
{
    // An enabled Apply is the sign that something is pending.
    if (apply_button->isEnabled())
        applyPending();
    accept();
}

void SettingsMenu::apply_slot()
{
    applyPending();
    apply_button->setEnabled(false);
}

void SettingsMenu::cancel_slot()
{
    // The working copy is refreshed from the live store at the next opening; what the file
    // buttons did stays done.
    reject();
}

void SettingsMenu::interfaceUpdate()
{
    data_in->copy(data_ex, SettingsData::AllSections);
    if (!initiated)
        interfaceInit();
    // The spin boxes clamp a hand-edited speed into their range by themselves.
    cursor_accur->setValue(data_ex->cursor_dial_speed);
    param_accur->setValue(data_ex->param_dial_speed);
    for (const language &entry : data_ex->languageList) {
        if (entry.id == -1)
            break;
        if (entry.CODE == data_ex->current_language) {
            const int item = language_select->findText(entry.label);
            if (item >= 0)
                language_select->setCurrentIndex(item);
            break;
        }
    }
    unit_select->setCurrentIndex(unit_select->findData(velocity::unitKey(data_ex->distance_unit)));
    archive_edit->setText(data_ex->archive_database);
    describeArchive();
    update_index = 0;
    apply_button->setEnabled(false);
}

void SettingsMenu::showEvent(QShowEvent *event)
{
    // Sized here, at every opening: the pages have just been shown and styled, so their sizes
    // are final (before, the style sheet's paddings are missing), and the window is not yet on
    // the screen, so its new size is the one it opens at.
    fitToScreen();
    QDialog::showEvent(event);
}

void SettingsMenu::fitToScreen()
{
    QScreen *shown = parentWidget() ? parentWidget()->screen() : screen();
    if (!shown)
        return;
    QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    // Only the height scrolls: the pages are always given their full width.
    if (auto *pages = qobject_cast<QScrollArea *>(tabs->parentWidget()->parentWidget())) {
        pages->setMinimumWidth(tabs->minimumSizeHint().width()
            + pages->verticalScrollBar()->sizeHint().width() + 2 * pages->frameWidth());
        // A scroll area asks for no more than 24 lines of text, fewer than the pages have: the
        // dialog asks for the pages' whole height instead, so that it opens showing all of
        // them (the file buttons at the bottom too) wherever the screen has the room.
        const int whole = tabs->sizeHint().height() + 2 * pages->frameWidth();
        wanted.rheight() += std::max(0, whole - pages->sizeHint().height());
    }
    // Room for the window manager's frame and title bar.
    const QSize room = shown->availableGeometry().size() - QSize(16, 48);
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
}

void SettingsMenu::interfaceInit()
{
    // The list does not change after start-up, so the box is filled once.
    for (const language &entry : data_ex->languageList) {
        if (entry.id == -1)
            break;
        language_select->addItem(entry.label);
    }
    initiated = true;
}

void SettingsMenu::retranslateUI()
{
    if (!dict)
        return;
    setWindowTitle(dict->SETTINGS_STR);
    tabs->setTabText(0, dict->FILES_STR);
    tabs->setTabText(1, dict->SETTINGS_STR);
    ok_button->setText(dict->OK_STR);
    cancel_button->setText(dict->CANCEL_STR);
    apply_button->setText(dict->APPLY_STR);
    settings_box->setTitle(dict->SETTINGS_STR);
    dial_accur_box->setTitle(tr("Dials speed"));
    language_box->setTitle(dict->LANGUAGE_STR);
    unit_box->setTitle(tr("Distance unit"));
    unit_select->setItemText(0, tr("Metres"));
    unit_select->setItemText(1, tr("Feet"));
    accur_lbl->setText(tr("Defines step number per dial turn"));
    param_accur_lbl->setText(tr("Parameter dial speed"));
    cursor_accur_lbl->setText(tr("Cursor dial speed"));
    files_settings_check->setText(dict->FILES_STR);
    CSS_settings_check->setText(tr("Colors"));
    dir_settings_check->setText(dict->FOLDERS_STR);
    lang_settings_check->setText(dict->LANGUAGE_STR);
    geometry_settings_check->setText(tr("Window size"));
    dial_settings_check->setText(tr("Dials"));
    load_default_button->setText(tr("Load default"));
    load_last_button->setText(tr("Restore start-up settings"));
    load_last_button->setToolTip(
        tr("Loads the checked sections as they were when the program started."));
    load_settings_button->setText(dict->LOAD_STR + QStringLiteral("..."));
    save_settings_button->setText(dict->SAVE_STR + QStringLiteral("..."));
    archive_box->setTitle(tr("Archive database"));
    archive_edit->setPlaceholderText(tr("SQLite file, or postgresql://user@host/dbname"));
    archive_browse->setText(tr("SQLite file..."));
    describeArchive();
    files_hint_lbl->setText(
        tr("Reflectograms are loaded with the Files... button and the channel buttons of the "
           "legend."));
}
