// The cable marks of the visible slots on the chart: a thin dashed line in the slot's colour at
// each used mark, its note at the top of the plot, stacked in rows or elided so that notes never
// meet, and the chart-menu entry that shows or hides them all. The window owns one; it follows
// the window's chart by its signals.
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVector>

class MainWindow;
class QAction;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

class MarkOverlay : public QObject
{
    Q_OBJECT

public:
    // Adds "Show marks" to the window's chart menu; call after the menu exists and before the
    // settings are applied.
    explicit MarkOverlay(MainWindow *window);
    ~MarkOverlay() override;

    // A slot's series was rebuilt (its record, step, delay or shift may have changed).
    static void slotRebuilt(MainWindow *window);

    QAction *showAction() const { return m_action; }

    struct Drawn
    {
        int slot = 0;
        int mark = 0; // 0 .. 31
        double sceneX = 0;
        QString note; // the whole note; the label may show it elided
        QString label; // empty when there was no room for it
        QRectF box; // the label's scene rectangle; empty when it has none
    };
    // What is on the chart now.
    const QVector<Drawn> &drawn() const { return m_drawn; }

public slots:
    void refresh();

private:
    void retranslate();
    void setShown(bool shown);
    QGraphicsLineItem *line(int i);
    QGraphicsSimpleTextItem *label(int i);

    MainWindow *m_window;
    QAction *m_action;
    // Parent of every line and label: the scene deletes them with it.
    QGraphicsItem *m_root = nullptr;
    QVector<QGraphicsLineItem *> m_lines;
    QVector<QGraphicsSimpleTextItem *> m_labels;
    QVector<Drawn> m_drawn;
};
