#include "cont_dial.h"

#include <QPainter>
#include <QtGlobal>

Cont_dial::Cont_dial(QWidget *parent)
    : QDial(parent)
    , trueValue(0)
    , trueMin(0)
    , trueMax(100)
    , oldValue(0)
{
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(10);
    setWrapping(true);
    setNotchesVisible(true);

    connect(this, &QAbstractSlider::sliderMoved, this, &Cont_dial::trueValue_slot);
    connect(this, &QAbstractSlider::sliderPressed, this, &Cont_dial::nullifier_slot);
    connect(this, &QAbstractSlider::sliderReleased, this, &Cont_dial::nullifier_slot);
}

void Cont_dial::setText(QString text)
{
    titleText = text;
    repaint();
}

void Cont_dial::trueValue_slot(int v)
{
    const int max = maximum();
    // 64-bit sum: the limits and the raw range come from the owner and may be anything.
    qint64 value = trueValue;
    // A jump between the windows on either side of the top is a pass over it, not a turn of
    // almost a full circle.
    if (oldValue >= max - wrapWindow() && v <= wrapWindow())
        value += max;
    if (oldValue <= wrapWindow() && v >= max - wrapWindow())
        value -= max;
    value += qint64(v) - oldValue;
    if (value < trueMin)
        value = trueMin;
    if (value > trueMax)
        value = trueMax;
    trueValue = int(value);
    oldValue = v;
    emit trueValueChanged(trueValue);
}

int Cont_dial::wrapWindow() const
{
    // Below an accuracy of 100 the page step is about half a turn, and windows that wide meet
    // in the middle: every ordinary pass through mid-range read as a wrap backwards. Narrower
    // than a quarter turn, a window takes only a jump of more than half a turn for a wrap.
    const int max = maximum();
    const int page = pageStep();
    if (4 * page < max)
        return page;
    return qMax(1, (max - 1) / 4);
}

void Cont_dial::nullifier_slot()
{
    oldValue = value();
}

void Cont_dial::setAccuracy(int n)
{
    // The speed comes from a settings file; a range of 0 or below would make every move a
    // wrap in both directions.
    n = qMax(n, 1);
    setRange(0, n);
    int single;
    if (n >= 100)
        single = n / 100;
    else if (n >= 10)
        single = n / 10;
    else
        single = 1;
    setSingleStep(single);
    setPageStep(n >= 10 * single ? 5 * single : single);
}

void Cont_dial::paintEvent(QPaintEvent *event)
{
    QDial::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignCenter, titleText);
}

void Cont_dial::resizeEvent(QResizeEvent *event)
{
    QDial::resizeEvent(event);
    // As wide as the dial and half as high, centred on it.
    const int w = width();
    const int h = int(height() * 0.5);
    const QPoint c = rect().center();
    textRect = QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
}
