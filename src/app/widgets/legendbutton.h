// One channel slot's entry in the legend column: its selector, its legend text and icon, and
// the owner of its context menu. It does no work itself: every menu entry becomes a signal
// carrying the slot number, and the window acts on it. The properties `vis` and `mast` exist
// for the style sheet's property selectors.
#pragma once

#include "interfacebutton.h"

#include <QIcon>
#include <QString>

class QAction;
class QMenu;

class LegendButton : public InterfaceButton
{
    Q_OBJECT
    Q_PROPERTY(bool vis READ vis WRITE setVis NOTIFY visChanged STORED true)
    Q_PROPERTY(bool mast READ mast WRITE setMast NOTIFY mastChanged STORED true)

public:
    LegendButton(Dictionary *dict, char id);
    ~LegendButton() override;

    // Also the title of the context menu.
    void setName(const QString &name);
    void retranslateUI();
    // Load stays enabled whatever `enable` is, so an empty slot can still be filled.
    void menuEnable(bool enable);

    // Both setters emit on every call, also when the value stays the same.
    void setVis(bool visible);
    bool vis() const;
    // "Set as Master" is enabled exactly when the slot is not the master; this call wins over
    // an earlier menuEnable(false).
    void setMast(bool master);
    bool mast() const;

    char id; // slot number 0 .. 5
    QString name;
    QMenu *contextMenu; // child of the button; the window shows it on contextMenu_signal
    QAction *load_action;
    QAction *reset_action;
    QAction *clear_action;
    QAction *visible_action;
    QAction *master_action;

signals:
    void load_signal(char id);
    void reset_signal(char id);
    void clear_signal(char id);
    // The requested new visibility, taken from `vis`, not from the entry's check mark.
    void visible_signal(char id, bool visible_state);
    void master_signal(char id);
    void contextMenu_signal(char id);
    void visChanged(bool);
    void mastChanged(bool);

private:
    void restyle();

    // A never-used slot starts hidden: under the built-in style sheet it gets the borderless
    // look of an empty slot until a file arrives.
    bool m_visible_st = false;
    bool m_master_st = false;
};

// The picture of slot `slot`'s button: its trace shown or hidden, the master or not.
QIcon slotIcon(int slot, bool shown, bool master);
