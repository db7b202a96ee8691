#include "progress.h"

#include "batchwalk.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

Progress::Progress(bool quiet, const QStringList &paths)
    : m_on(!quiet && isatty(STDERR_FILENO))
{
    if (!m_on)
        return;
    batchwalk::TreeWalk walk(paths);
    batchwalk::Entry entry;
    while (walk.next(entry))
        ++m_total;
    m_clock.start();
}

void Progress::step()
{
    ++m_done;
    if (m_on && (m_done == m_total || m_clock.elapsed() - m_shown >= 100)) {
        m_shown = m_clock.elapsed();
        draw();
    }
}

void Progress::message(const QString &text)
{
    if (m_on)
        std::fputs("\r\033[K", stderr);
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    if (m_on && m_done)
        draw();
}

void Progress::finish()
{
    if (m_on && m_done)
        std::fputc('\n', stderr);
}

void Progress::draw()
{
    const double seconds = std::max<qint64>(m_clock.elapsed(), 1) / 1000.0;
    const double rate = m_done / seconds;
    const qint64 left = rate > 0 ? qint64((m_total - m_done) / rate) : 0;
    const int width = 30;
    const int filled = m_total ? int(qint64(width) * m_done / m_total) : width;
    const QString bar = QString(filled, '#') + QString(width - filled, '.');
    const QString line = QStringLiteral("\r\033[K[%1] %2/%3  %4 files/s  %5:%6 left")
                             .arg(bar)
                             .arg(m_done)
                             .arg(m_total)
                             .arg(rate, 0, 'f', 1)
                             .arg(left / 60)
                             .arg(left % 60, 2, 10, QLatin1Char('0'));
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}
