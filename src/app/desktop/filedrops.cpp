#include "filedrops.h"

#include "batchwalk.h"
#include "settingsdata.h"
#include "tdrfile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

namespace {

constexpr int kNameChars = 80; // of dropped text, when that is all there is to name

bool isTdrName(const QString &path)
{
    return batchwalk::isRecordName(QFileInfo(path).fileName());
}

} // namespace

FileDrops::FileDrops(const DropHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
{
    m_hooks.chart->setAcceptDrops(true);
    m_hooks.chart->installEventFilter(this);
    for (QWidget *button : m_hooks.buttons) {
        button->setAcceptDrops(true);
        button->installEventFilter(this);
    }
}

const char *FileDrops::targetProperty()
{
    return "dropTarget";
}

void FileDrops::setTarget(QWidget *button, bool on)
{
    if (!button || button == m_hooks.chart || button->property(targetProperty()).toBool() == on)
        return;
    // Style sheets may select on the property; they look at it again only when told.
    button->setProperty(targetProperty(), on);
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    // The owner may be half destroyed when its widgets get their last events: only drag events
    // are looked at, and only through what this object holds itself.
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave
        && type != QEvent::Drop)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    int slot = -1;
    if (widget != m_hooks.chart) {
        for (int i = 0; i < slotrules::kSlots; ++i) {
            if (m_hooks.buttons[i] == watched)
                slot = i;
        }
        if (slot < 0)
            return false;
    }
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Everything is taken, so that what cannot be used is named instead of silently
        // bouncing back.
        auto *e = static_cast<QDragMoveEvent *>(event);
        e->acceptProposedAction();
        setTarget(widget, true);
        return true;
    }
    case QEvent::DragLeave:
        setTarget(widget, false);
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        setTarget(widget, false);
        e->acceptProposedAction();
        drop(e->mimeData(), slot);
        return true;
    }
    default:
        return false;
    }
}

void FileDrops::drop(const QMimeData *data, int slot)
{
    if (!data)
        return;
    QStringList files;
    QList<QPair<QString, QString>> refused; // name, reason
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (!url.isLocalFile())
                refused.append({url.toDisplayString(), tr("not a file on this computer")});
            else if (!isTdrName(url.toLocalFile()))
                refused.append({url.toLocalFile(), tr("not a reflectogram (.tdr) file")});
            else
                files << url.toLocalFile();
        }
    } else {
        const QString text = data->text().simplified();
        const QString name = text.isEmpty() ? data->formats().value(0) : text.left(kNameChars);
        refused.append(
            {name.isEmpty() ? tr("(nothing)") : name, tr("not a reflectogram (.tdr) file")});
    }

    if (slot >= 0 && files.size() > 1) {
        for (const QString &f : files)
            refused.append({f, tr("one file at a time goes onto a channel button")});
        files.clear();
    }
    if (!files.isEmpty()) {
        if (slot < 0) {
            m_hooks.openSet(files);
        } else {
            if (m_hooks.settings)
                m_hooks.settings->last_folder = tdr::folderPath(files.first());
            m_hooks.loadSlot(files.first(), slot);
        }
    }
    // After the load: a set that replaces the session forgets what was refused before it.
    for (const auto &r : refused)
        m_hooks.refuse(r.first, r.second);
}
