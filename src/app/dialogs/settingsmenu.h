// The modal settings dialog. The language and the dial speeds are edited in a working copy
// and reach the program only on OK or Apply; the four file buttons load into, or save from,
// the live store at once, for the sections checked below them.
#pragma once

#include "settingsdata.h"

#include <QDialog>

class Dictionary;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class SettingsMenu : public QDialog
{
    Q_OBJECT

public:
    using state_index = SettingsData::state_index;

    SettingsMenu(Dictionary *dict, SettingsData *data, QWidget *parent);

    // Starts again from the live store: called when the dialog opens and after every load.
    void interfaceUpdate();
    // As large as the pages want, but never beyond the screen it opens on.
    void fitToScreen();
    // Fills the language box from the live store's list, once.
    void interfaceInit();
    void retranslateUI();

    Dictionary *dict; // not owned
    SettingsData *data_ex; // the live store, not owned
    SettingsData *data_in; // the working copy, a child of the dialog
    QTabWidget *tabs;
    QWidget *files_widget;
    QWidget *settings_widget;
    QGroupBox *settings_box;
    QGroupBox *dial_accur_box;
    QGroupBox *language_box;
    QGroupBox *settings_check_box;
    QPushButton *ok_button;
    QPushButton *cancel_button;
    QPushButton *apply_button;
    QComboBox *language_select;
    QPushButton *load_default_button;
    QPushButton *load_last_button;
    QPushButton *load_settings_button;
    QPushButton *save_settings_button;
    QButtonGroup *settings_check_group;
    QCheckBox *files_settings_check;
    QCheckBox *CSS_settings_check;
    QCheckBox *dir_settings_check;
    QCheckBox *lang_settings_check;
    QCheckBox *geometry_settings_check;
    QCheckBox *dial_settings_check;
    QLabel *param_accur_lbl;
    QLabel *cursor_accur_lbl;
    QLabel *accur_lbl;
    QSpinBox *param_accur;
    QSpinBox *cursor_accur;
    // Sections changed in the working copy and not applied yet: language (3) and dials (5).
    state_index update_index = 0;
    // Sections the file buttons touch: bit i while check box i is checked.
    state_index save_load_index = 0;
    bool initiated = false;
    // The one line on the otherwise empty "Files" page.
    QLabel *files_hint_lbl;

signals:
    // "Save as" could not write the chosen file; the previous file there is unchanged.
    void save_failed(const QString &path, const QString &reason = QString());

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void settingsCheck_slot(int id, bool checked);
    void languageSelect_slot(const QString &text);
    void cursorAccur_slot(int value);
    void paramAccur_slot(int value);
    void loadDefault_slot();
    void loadLast_slot();
    void loadSettings_slot();
    void saveSettings_slot();
    void ok_slot();
    void apply_slot();
    void cancel_slot();

private:
    // The distance unit rides with the language section; its box sits below the language's.
    QGroupBox *unit_box;
    QComboBox *unit_select;
    // The archive database of the History window, on the "Files" page; pending with the
    // folders section while it differs from the live store's and can be used.
    QGroupBox *archive_box;
    QLineEdit *archive_edit;
    QPushButton *archive_browse;
    QLabel *archive_note;
    void archiveEdited(const QString &text);
    void archiveBrowse();
    void describeArchive();
    void unitSelect_slot(int index);
    // The language section is pending while the language or the unit differs from the
    // live store's.
    void updateLanguagePending();
    void loadAndApply(const QString &path);
    void applyPending();
};
