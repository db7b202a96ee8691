#include "recentmenu.h"

#include "settingsdata.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

constexpr int kEntryChars = 70; // longer entries are cut in the middle

} // namespace

RecentMenu::RecentMenu(const RecentHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
{
    m_hooks.filesButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_hooks.filesButton, &QWidget::customContextMenuRequested, this, &RecentMenu::popUp);
}

QString RecentMenu::entryText(const QStringList &files)
{
    QStringList names;
    for (const QString &f : files)
        names << QFileInfo(f).fileName();
    QString text = names.join(QStringLiteral(", "));
    if (text.size() > kEntryChars)
        text = text.left(kEntryChars / 2 - 1) + QChar(0x2026) + text.right(kEntryChars / 2 - 1);
    // An ampersand in a file name is a letter, not a keyboard accelerator.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QMenu *RecentMenu::buildMenu()
{
    auto *menu = new QMenu(m_hooks.owner);
    menu->setFont(m_hooks.owner->font());
    menu->setToolTipsVisible(true);
    // A plain disabled entry: not every style draws the text of a menu section.
    menu->addAction(tr("Recent sessions"))->setEnabled(false);
    menu->addSeparator();
    const QList<QStringList> &sessions = m_hooks.settings->recent_sessions;
    if (sessions.isEmpty())
        menu->addAction(tr("No recent sessions"))->setEnabled(false);
    for (int i = 0; i < sessions.size(); ++i) {
        QAction *a = menu->addAction(
            QStringLiteral("&%1  %2").arg(i == 9 ? 0 : i + 1).arg(entryText(sessions[i])));
        QStringList native;
        for (const QString &f : sessions[i])
            native << QDir::toNativeSeparators(f);
        a->setToolTip(native.join('\n'));
        a->setData(sessions[i]);
    }
    return menu;
}

void RecentMenu::popUp(const QPoint &pos)
{
    QMenu *menu = buildMenu();
    const QAction *chosen = menu->exec(m_hooks.filesButton->mapToGlobal(pos));
    const QStringList files = chosen ? chosen->data().toStringList() : QStringList();
    menu->deleteLater();
    // Missing files are named in the message as any refused file is.
    if (!files.isEmpty())
        m_hooks.openSet(files);
}
