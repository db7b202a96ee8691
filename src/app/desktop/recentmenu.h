// The menu of recent sessions on a right press of Files...: the last ten sets of files, newest
// first; choosing one loads it as Files... would.
#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

class MainWindow;
class QMenu;

class RecentMenu : public QObject
{
    Q_OBJECT

public:
    explicit RecentMenu(MainWindow *window);

    // Builds the menu for the sessions stored now (its owner is the caller).
    QMenu *buildMenu();
    // "run1, run2, run3": the names a session's entry shows.
    static QString entryText(const QStringList &files);

public slots:
    // Runs the menu at `pos` of the Files... button and loads what was chosen.
    void popUp(const QPoint &pos);

private:
    MainWindow *w;
};
