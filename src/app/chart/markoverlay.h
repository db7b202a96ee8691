// The cable marks of the visible slots on the chart: a thin dashed line in the slot's colour at
// each used mark, its note at the top of the plot, stacked in rows or elided so that notes never
// meet, and the chart-menu entry that shows or hides them all. It reads the view state, follows
// stateChanged() and the chart's plot area, and draws into the chart's scene.
#pragma once

#include "guicompat.h"
#include "viewstate.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

class QAction;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QMenu;
class SettingsData;

// What the owner gives the overlay: where it lives and draws, and its state.
struct MarkHooks
{
    QObject *owner = nullptr;
    QMenu *chartMenu = nullptr;
    SettingsData *settings = nullptr; // the "show marks" switch is kept there
    QtCharts::QChart *chart = nullptr; // drawn over, in its scene
    // The cursor-step text: the notes are written as large as it and keep clear of it.
    const QGraphicsSimpleTextItem *stepText = nullptr;
    std::function<ViewState()> state;
};

class MarkOverlay : public QObject
{
    Q_OBJECT

public:
    // Adds "Show marks" to the chart menu; make it after the menu exists and before the
    // settings are applied.
    explicit MarkOverlay(const MarkHooks &hooks);
    ~MarkOverlay() override;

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
    // The owner's state changed: drawn again where the marks depend on what changed.
    void stateChanged();

private:
    void retranslate();
    void setShown(bool shown);
    QGraphicsLineItem *line(int i);
    QGraphicsSimpleTextItem *label(int i);

    MarkHooks m_hooks;
    QAction *m_action;
    ViewState m_state; // the state last drawn
    // Parent of every line and label: the scene deletes them with it.
    QGraphicsItem *m_root = nullptr;
    QVector<QGraphicsLineItem *> m_lines;
    QVector<QGraphicsSimpleTextItem *> m_labels;
    QVector<Drawn> m_drawn;
};
