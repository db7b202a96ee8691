// The chart as a picture: the scene exactly as the view shows it, with a caption strip of
// the cursor readouts under it, rendered to PNG, SVG, PDF or an image for the clipboard.
// Needs a scene and the lines of its caption, no window on screen: a batch tool renders the
// same way on the offscreen platform.
#pragma once

#include "exportrows.h"
#include "viewstate.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

class Dictionary;
class QGraphicsScene;
class QPainter;
class MainWindow;

class ChartExport
{
public:
    enum class Format { None, Png, Svg, Pdf, Csv };

    // `source` is the part of `scene` to draw (what the view shows), in scene coordinates.
    ChartExport(QGraphicsScene *scene, const QRectF &source, const QStringList &caption);

    // What `state` shows: `shown`, the part of `scene` its view shows, under the cursor
    // readouts, the KU and the date in the words of `words`.
    static ChartExport fromState(const ViewState &state, const Dictionary &words,
        QGraphicsScene *scene, const QRectF &shown);
    // The table of what `state` draws: every visible loaded slot.
    static exportrows::Input tableOf(const ViewState &state);
    // The same for callers that hold a window: its state, scene and view (defined with the
    // window, in mainwindow_hooks.cpp).
    static ChartExport fromWindow(MainWindow &w);
    static exportrows::Input tableOf(const MainWindow &w);

    // The filter texts of the save dialog, in the order of Format (Png .. Csv).
    static QStringList filters();
    // The type a path's suffix names; else the one the chosen filter names.
    static Format formatFor(const QString &path, const QString &filter);
    static QString suffixOf(Format format);

    // Size of the picture at scale 1: the view's size plus the caption strip.
    QSize logicalSize() const;
    // Draws the chart and its caption into `target` (device units of `painter`).
    void render(QPainter &painter, const QRectF &target) const;
    // The same for a vector device (PDF, a printer): each trace drawn as one path.
    void renderVectors(QPainter &painter, const QRectF &target) const;
    // The PNG picture: logicalSize() * scale pixels.
    QImage image(qreal scale = 2) const;

    // Each writes `path` whole or not at all; `error` gets the reason otherwise.
    bool savePng(const QString &path, QString *error) const;
    bool saveSvg(const QString &path, const QString &title, QString *error) const;
    bool savePdf(const QString &path, const QString &title, QString *error) const;

    QStringList caption() const { return m_caption; }

    // The time the caption and the report are stamped with: now, unless a batch run fixed one
    // time for all its outputs.
    static QDateTime stampTime();
    static void setStampTime(const QDateTime &time); // an invalid time: now again

private:
    int captionHeight() const;

    QGraphicsScene *m_scene;
    QRectF m_source;
    QStringList m_caption;
};
