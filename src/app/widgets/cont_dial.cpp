#include "cont_dial.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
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

namespace {
// A text that still does not fit at this size is elided instead of shrunk further.
constexpr qreal kMinTextPoints = 6.0;

bool textFits(const QFont &font, const QStringList &lines, const QRectF &box)
{
    const QFontMetricsF fm(font);
    if (fm.height() * lines.size() > box.height())
        return false;
    for (const QString &line : lines)
        if (fm.horizontalAdvance(line) > box.width())
            return false;
    return true;
}
} // namespace

QFont Cont_dial::textFont() const
{
    QFont f = font();
    const QStringList lines = titleText.split('\n');
    if (textRect.isEmpty() || textFits(f, lines, textRect))
        return f;
    // The widget's font is in points (the window scales it so); one in pixels is made points.
    qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
    while (size > kMinTextPoints) {
        size = qMax(kMinTextPoints, size - 0.5);
        f.setPointSizeF(size);
        if (textFits(f, lines, textRect))
            break;
    }
    return f;
}

QString Cont_dial::textShown() const
{
    const QFontMetricsF fm(textFont());
    QStringList lines = titleText.split('\n');
    for (QString &line : lines)
        line = fm.elidedText(line, Qt::ElideRight, textRect.width());
    return lines.join('\n');
}

void Cont_dial::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    // Everything of the option the style reads for a dial, and the style itself.
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14")
                            .arg(quintptr(style()))
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(ratio)
                            .arg(option.minimum)
                            .arg(option.maximum)
                            .arg(option.sliderPosition)
                            .arg(option.sliderValue)
                            .arg(int(option.state))
                            .arg(option.palette.cacheKey())
                            .arg(option.notchTarget)
                            .arg(int(option.dialWrapping) | int(option.upsideDown) << 1)
                            .arg(option.pageStep)
                            .arg(option.singleStep);
    if (key != m_knobKey || m_knob.isNull()) {
        QPixmap knob(option.rect.size() * ratio);
        knob.setDevicePixelRatio(ratio);
        knob.fill(Qt::transparent);
        QPainter knobPainter(&knob);
        style()->drawComplexControl(QStyle::CC_Dial, &option, &knobPainter, this);
        knobPainter.end();
        m_knob = knob;
        m_knobKey = key;
    }
    QPainter painter(this);
    painter.drawPixmap(option.rect.topLeft(), m_knob);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A long value (an X shift of thousands of metres) shrinks to fit inside the dial.
    painter.setFont(textFont());
    painter.drawText(textRect, Qt::AlignCenter, textShown());
}

void Cont_dial::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_knobKey.clear();
    QDial::changeEvent(event);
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
