// A multi-turn knob. A wrapping QDial has a bounded raw range; this one counts every pass over
// its top and keeps an unbounded running value, clamped into [trueMin, trueMax]. The raw range
// (the accuracy) sets how many value steps one full turn covers.
#pragma once

#include <QDial>
#include <QPixmap>
#include <QRectF>
#include <QString>

class Cont_dial : public QDial
{
    Q_OBJECT

public:
    explicit Cont_dial(QWidget *parent = nullptr);

    // Title and value, composed by the owner; painted at once.
    void setText(QString text);
    // The font the text is painted in: the widget's, smaller where the text would not fit
    // `textRect`; and the text as painted, each line elided where even that is too wide.
    QFont textFont() const;
    QString textShown() const;

    // Written directly by the owner as well.
    int trueValue;
    int trueMin;
    int trueMax;
    QString titleText;
    int oldValue; // raw knob position at the last move, press or release
    QRectF textRect;

signals:
    // After every move, also when the clamp left the value unchanged.
    void trueValueChanged(int value);

public slots:
    void trueValue_slot(int v);
    // Run on press and release: the knob's jump to the pressed point is not movement.
    void nullifier_slot();
    // n raw steps per full turn; the running value and its limits are left alone.
    void setAccuracy(int n);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A new style or style sheet draws the knob anew.
    void changeEvent(QEvent *event) override;

private:
    // Raw steps on either side of the top within which a jump across it is a wrap.
    int wrapWindow() const;

    // The knob as the style draws it, kept while nothing it is drawn from changes: every new
    // text repaints the whole dial at once (the cursor's readout, on every move of a drag),
    // and drawing the knob was most of that.
    QPixmap m_knob;
    QString m_knobKey;
};
