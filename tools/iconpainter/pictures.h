// Every built-in picture of the viewer, as a table of file, size and drawing.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

struct Picture
{
    QString file; // relative to the resources folder
    QSize size; // pixels
    qreal units; // design units across the width; drawings use 64 except the logo
    qreal opacity; // below 1 for the dimmed disabled forms
    std::function<void(QPainter &)> draw;
};

// All pictures, in the order the contact sheet shows them.
const std::vector<Picture> &pictures();

// Draws a picture on a transparent ground. Edge pixels below a quarter coverage are cleared: the
// toolkit's grey form makes every pixel that is not fully transparent opaque, and such faint
// pixels would come out as a ragged, speckled rim.
QImage render(const Picture &picture);
