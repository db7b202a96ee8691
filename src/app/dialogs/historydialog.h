// A pair's history in the viewer: the measurements of a loaded record's pair that the archive
// database (named in Settings) holds, by date with their event counts. Checked ones, up to six,
// open as a set with the oldest as master in difference mode, so the chart and the Events
// window show what changed since then. The database is opened read-only, each time the list is
// filled. HistoryLauncher puts "History..." into the legend menus; the Information window has
// a button for it. Both read the view state and follow stateChanged(); neither sees the window
// itself.
#pragma once

#include "slotrules.h"
#include "viewstate.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsData;

// What the owner gives the launcher and its dialog: where they live, the settings, the state
// and the one call they make on the owner.
struct HistoryHooks
{
    QWidget *owner = nullptr; // parent of both
    std::array<QMenu *, slotrules::kSlots> legendMenus {}; // "History..." goes into each
    SettingsData *settings = nullptr; // the archive database; says when the language changes
    std::function<ViewState()> state;
    // Opens `paths` as a set, the first as master, in difference mode.
    std::function<void(const QStringList &paths)> openSet;
};

class HistoryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HistoryDialog(const HistoryHooks &hooks);

    // At most this many measurements open at once: the window's six slots.
    static constexpr int kMostChecked = 6;
    // Role of a row's first cell holding the record's path.
    static constexpr int PathRole = Qt::UserRole + 1;

    int slot() const { return m_slot; }
    // Reads the history of the record in slot `slot` (0 .. 5) from the archive database.
    void showSlot(int slot);
    // Opens the checked measurements in time order, the oldest as master, in difference mode.
    void openChecked();
    // The owner's state changed: another record in the slot shown is read anew.
    void stateChanged();

    QTreeWidget *list() const { return m_list; }
    QLabel *note() const { return m_note; }
    QLabel *pairLabel() const { return m_pair; }
    QPushButton *openButton() const { return m_open; }

private:
    // What the last reading found; the texts are made from it in the language in force.
    enum class Outcome { NoRecord, NoPair, NoDatabase, Failed, Listed };
    struct Row
    {
        QString path;
        QString measured; // "2021-02-15T09:30:05"
        int events = 0;
    };

    void read();
    void retranslate();
    void fill();
    void itemChanged(QTreeWidgetItem *item);
    int checkedCount() const;
    void updateOpenButton();

    HistoryHooks m_hooks;
    int m_slot = 0;
    QString m_recordPath; // the slot's path when it was read, absolute and clean
    Outcome m_outcome = Outcome::NoRecord;
    QString m_pairText; // "31/112/5"
    QString m_database; // as messages show it
    QString m_reason; // why the database could not be read
    QVector<Row> m_rows;
    qint64 m_untimed = 0;

    QLabel *m_pair;
    QLabel *m_note;
    QTreeWidget *m_list;
    QPushButton *m_open;
    QPushButton *m_close;
    bool m_filling = false;
};

class HistoryLauncher : public QObject
{
    Q_OBJECT

public:
    // Adds "History..." to each legend menu, below "Information...".
    explicit HistoryLauncher(const HistoryHooks &hooks);

    // Opens the one dialog of the window (made on first use) for slot `slot`.
    void open(int slot);
    HistoryDialog *dialog() const { return m_dialog; }
    QAction *legendAction(int slot) const { return m_legendActions[slot]; }

public slots:
    // The owner's state changed: an open dialog follows.
    void stateChanged();

private:
    void retranslate();

    HistoryHooks m_hooks;
    std::array<QAction *, slotrules::kSlots> m_legendActions {};
    HistoryDialog *m_dialog = nullptr;
};
