// Files dragged from a file manager: .tdr files dropped on the chart load as a set, as
// Files... loads them; one dropped on a channel button loads into that slot, as its Load does.
// Anything else is named in the message about refused files.
#pragma once

#include "slotrules.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;
class SettingsData;

// What the owner gives the drops: the widgets that take them and its calls.
struct DropHooks
{
    QObject *owner = nullptr;
    QWidget *chart = nullptr; // the chart's viewport
    QWidget *buttons[slotrules::kSlots] = {}; // the channel buttons, by slot
    SettingsData *settings = nullptr; // the folder of a file dropped on a button is kept there
    // Loads `files` as a new set, the first as master, as Files... does.
    std::function<void(const QStringList &files)> openSet;
    // Loads `file` into `slot`, as the slot's Load does.
    std::function<void(const QString &file, int slot)> loadSlot;
    // Names `name` in the message about refused files.
    std::function<void(const QString &name, const QString &reason)> refuse;
};

class FileDrops : public QObject
{
    Q_OBJECT

public:
    // Watches the chart and the channel buttons of the hooks.
    explicit FileDrops(const DropHooks &hooks);

    // The drop itself; `slot` is 0 .. 5 for a channel button, -1 for the chart.
    void drop(const QMimeData *data, int slot);

    // The name of the property a channel button has while something is dragged over it.
    static const char *targetProperty();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTarget(QWidget *button, bool on);
    DropHooks m_hooks;
};
