// The progress of a run over an archive on a terminal's stderr, and its messages.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// The one-line bar on a terminal's stderr: done / total, files per second, time left. The
// total comes from a first walk that only counts.
class Progress
{
public:
    Progress(bool quiet, const QStringList &paths);
    void step();
    // A message on its own line, the bar drawn again under it.
    void message(const QString &text);
    void finish();

private:
    void draw();

    bool m_on;
    qint64 m_total = 0, m_done = 0, m_shown = -1000;
    QElapsedTimer m_clock;
};
