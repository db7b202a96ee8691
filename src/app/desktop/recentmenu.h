// The menu of recent sessions on a right press of Files...: the last ten sets of files, newest
// first; choosing one loads it as Files... would.
#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;
class SettingsData;

// What the owner gives the menu: the button it opens on, where the sessions are kept, its call.
struct RecentHooks
{
    QWidget *owner = nullptr; // the menu's parent, whose font it takes
    QWidget *filesButton = nullptr;
    const SettingsData *settings = nullptr; // the sessions are read from there
    // Loads `files` as a new set, the first as master, as Files... does.
    std::function<void(const QStringList &files)> openSet;
};

class RecentMenu : public QObject
{
    Q_OBJECT

public:
    explicit RecentMenu(const RecentHooks &hooks);

    // Builds the menu for the sessions stored now (its owner is the caller).
    QMenu *buildMenu();
    // "run1, run2, run3": the names a session's entry shows.
    static QString entryText(const QStringList &files);

public slots:
    // Runs the menu at `pos` of the Files... button and loads what was chosen.
    void popUp(const QPoint &pos);

private:
    RecentHooks m_hooks;
};
