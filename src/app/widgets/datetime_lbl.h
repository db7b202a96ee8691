// The clock of the top bar: the local date and time, refreshed once a second.
#pragma once

#include <QLabel>
#include <QString>

class QDateTime;

class DateTime_lbl : public QLabel
{
    Q_OBJECT

public:
    explicit DateTime_lbl(QWidget *parent = nullptr);
    ~DateTime_lbl() override;

    // The date on the first line; the time on the second, after one blank.
    static QString format(const QDateTime &dateTime);

private slots:
    void showTime();
};
