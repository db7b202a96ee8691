#include "lazyicon.h"

#include "guicompat.h"

#include <QIconEngine>
#include <QPainter>

#include <utility>

namespace {

struct Deferred
{
    std::function<QIcon()> make;
    QIcon icon;

    const QIcon &get()
    {
        if (make) {
            icon = make();
            make = nullptr;
        }
        return icon;
    }
};

class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(Deferred deferred)
        : deferred(std::move(deferred))
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        deferred.get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return deferred.get().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return deferred.get().pixmap(size, mode, state);
    }

    // QIcon detaches (clones) before it adds to an icon, so an addition never reaches the
    // other copies.
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        deferred.get();
        deferred.icon.addPixmap(pixmap, mode, state);
    }

    void addFile(
        const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        deferred.get();
        deferred.icon.addFile(fileName, size, mode, state);
    }

    QString key() const override { return QStringLiteral("VarnelLazyIcon"); }

    QIconEngine *clone() const override { return new LazyIconEngine(deferred); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) VARNEL_QT5_CONST override
    {
        return deferred.get().availableSizes(mode, state);
    }

    QString iconName() VARNEL_QT5_CONST override { return deferred.get().name(); }

    void virtual_hook(int id, void *data) override
    {
        switch (id) {
        case IsNullHook:
            *static_cast<bool *>(data) = deferred.get().isNull();
            break;
        case ScaledPixmapHook: {
            // The size asked for is already scaled; the real icon picks its best picture.
            auto &arg = *static_cast<ScaledPixmapArgument *>(data);
            arg.pixmap = deferred.get().pixmap(arg.size, arg.mode, arg.state);
            break;
        }
        default:
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    // Copies of a QIcon share one engine; a clone (made when a copy is added to) gets its own.
    mutable Deferred deferred;
};

} // namespace

QIcon lazyIcon(std::function<QIcon()> make)
{
    Deferred deferred;
    deferred.make = std::move(make);
    return QIcon(new LazyIconEngine(std::move(deferred)));
}
