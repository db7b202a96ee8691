// The information dialog: every decoded field of a slot's record in labelled groups, and the
// loaded slots side by side with the rows that differ highlighted. One per window, not modal,
// following the selected slot; InfoLauncher puts its entries into the legend menus and Ctrl+I.
// Both read the view state and follow stateChanged(); neither sees the window itself.
#pragma once

#include "slotrules.h"
#include "viewstate.h"

#include <QDialog>
#include <QObject>

#include <array>
#include <functional>

class Dictionary;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;
class SettingsData;

// What the owner gives the launcher and its dialog: where they live, the words, the state and
// the one call they make on the owner.
struct InfoHooks
{
    QWidget *owner = nullptr; // parent of both; Ctrl+I is one of its actions
    std::array<QMenu *, slotrules::kSlots> legendMenus {}; // "Information..." goes into each
    SettingsData *settings = nullptr; // says when the language changes
    const Dictionary *words = nullptr; // "(not loaded)", the distance suffixes
    std::function<ViewState()> state;
    std::function<void(int slot)> openHistory; // the History window for a slot
};

class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InfoDialog(const InfoHooks &hooks);

    int slot() const { return m_slot; }
    // Shows slot `slot` (0 .. 5) on the record page.
    void showSlot(int slot);
    // Fills both pages again from the window's slots.
    void refresh();
    // Refreshes once the current event is done: several changes in a row cost one refill.
    void scheduleRefresh();
    // The page in view as plain text: what Ctrl+C copies.
    QString pageText() const;
    // The owner's state changed: the dialog follows the selected slot, and fills its pages
    // again when what they show changed.
    void stateChanged();

    QTabWidget *tabs() const { return m_tabs; }
    QTreeWidget *fields() const { return m_fields; }
    QTableWidget *comparison() const { return m_comparison; }
    QLabel *fileLabel() const { return m_file; }
    QPushButton *historyButton() const { return m_history; }

    // Role of a comparison row's first cell holding its record key; empty on group rows.
    static constexpr int KeyRole = Qt::UserRole + 1;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void fillFields();
    void fillComparison();
    // The width a comparison cell needs to show its text whole.
    int comparisonCellWidth(int row, int column) const;
    // No value a user compares is cut: see the definition.
    void fitComparisonColumns();
    // Gives the columns their widths for the table's present width.
    void spreadComparisonColumns();
    // Widens the dialog, within its screen, until every column shows whole.
    void growToComparison();

    InfoHooks m_hooks;
    ViewState m_state; // what the pages show
    bool m_filled = false; // both pages filled from m_state, at their sizes
    int m_fieldsSlot = -1; // the slot the record page shows
    int m_selected = 0; // the owner's selected slot when last told
    int m_slot = 0;
    QTabWidget *m_tabs;
    QWidget *m_recordPage;
    QWidget *m_comparisonPage;
    QLabel *m_file;
    QTreeWidget *m_fields;
    QLabel *m_compareNote;
    QTableWidget *m_comparison;
    int m_labelWidth = 0; // pixels the labels need
    int m_valueWidth = 0; // pixels the widest value needs
    bool m_laidOut = false; // shown once: its pages have their sizes
    QTimer *m_refresh;
    QPushButton *m_history; // the History window for the slot shown
};

class InfoLauncher : public QObject
{
    Q_OBJECT

public:
    // Adds "Information..." below each legend menu's entries and Ctrl+I to the window.
    explicit InfoLauncher(const InfoHooks &hooks);

    // Opens the one dialog of the window (made on first use) for slot `slot`.
    void open(int slot);
    InfoDialog *dialog() const { return m_dialog; }
    QAction *legendAction(int slot) const { return m_legendActions[slot]; }
    QAction *shortcutAction() const { return m_shortcut; }

public slots:
    // The owner's state changed: the entries and an open dialog follow.
    void stateChanged();

private:
    void retranslate();
    // The entries only where there is a record to tell about.
    void offerWhatIsLoaded();

    InfoHooks m_hooks;
    std::array<QAction *, slotrules::kSlots> m_legendActions {};
    QAction *m_shortcut;
    InfoDialog *m_dialog = nullptr;
};
