// Files dragged from a file manager: .tdr files dropped on the chart load as a set, as
// Files... loads them; one dropped on a channel button loads into that slot, as its Load does.
// Anything else is named in the message about refused files.
#pragma once

#include <QObject>
#include <QStringList>

class MainWindow;
class QMimeData;
class QWidget;

class FileDrops : public QObject
{
    Q_OBJECT

public:
    // Watches the chart's viewport and the six channel buttons of `window`.
    explicit FileDrops(MainWindow *window);

    // The drop itself; `slot` is 0 .. 5 for a channel button, -1 for the chart.
    void drop(const QMimeData *data, int slot);

    // The name of the property a channel button has while something is dragged over it.
    static const char *targetProperty();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTarget(QWidget *button, bool on);
    MainWindow *w;
    QWidget *chart;
    QWidget *buttons[6];
};
