#include "datetime_lbl.h"

#include <QDateTime>
#include <QTimer>

DateTime_lbl::DateTime_lbl(QWidget *parent)
    : QLabel(parent)
{
    // Each timeout reads the clock afresh, so a busy GUI thread skips updates instead of
    // queueing stale ones.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &DateTime_lbl::showTime);
    timer->start(1000);
    setAlignment(Qt::AlignCenter);
    // Not blank for the first second.
    showTime();
}

DateTime_lbl::~DateTime_lbl() = default;

QString DateTime_lbl::format(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd.MM.yyyy\n hh:mm:ss"));
}

void DateTime_lbl::showTime()
{
    setText(format(QDateTime::currentDateTime()));
}
