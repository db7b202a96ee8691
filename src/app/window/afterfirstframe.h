// Work the user does not see at start-up, run once the window is on the screen: the first
// paint of a widget is followed by the flush of its whole frame, so a zero timer queued from
// that paint runs just after the first frame has been shown.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class AfterFirstFrame : public QObject
{
public:
    // Runs `work` once, after the first frame in which `painted` was drawn. The watch ends
    // with `painted`; a widget that is never drawn never runs it.
    static void run(QWidget *painted, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstFrame(QWidget *painted, std::function<void()> work);

    std::function<void()> m_work;
};
