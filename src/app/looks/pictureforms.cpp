#include "pictureforms.h"

#include "bakedpictures.h"

#include <QImageReader>

#include <cstring>
#include <functional>

namespace pictureforms {

QImage decoded(const QString &path)
{
    QImageReader reader(path);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage greyForm(const QImage &picture)
{
    if (picture.isNull())
        return QImage();
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage grey = argb.convertToFormat(QImage::Format_Grayscale8)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grey.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        auto *row = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            if (qAlpha(source[x]) == 0)
                row[x] = 0;
        }
    }
    return grey;
}

QImage fittedForm(const QImage &picture, const QSize &box)
{
    if (picture.isNull())
        return QImage();
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

// Strips the resource prefix (":/" or "://") the callers write.
QString nameOf(const QString &path)
{
    int at = 0;
    while (at < path.size() && (path.at(at) == QLatin1Char(':') || path.at(at) == QLatin1Char('/')))
        ++at;
    return path.mid(at);
}

const BakedPicture *find(const QString &name)
{
    const QByteArray key = name.toLatin1();
    for (int i = 0; i < bakedPictureCount; ++i) {
        if (std::strcmp(bakedPictures[i].name, key.constData()) == 0)
            return &bakedPictures[i];
    }
    return nullptr;
}

// The pixmap takes a copy: the table itself is read-only.
QPixmap fromBaked(const BakedPicture &baked)
{
    const QImage image(reinterpret_cast<const uchar *>(baked.bits), baked.width, baked.height,
        baked.width * 4, QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

QPixmap form(const QString &name, const std::function<QImage()> &make)
{
    if (const BakedPicture *baked = find(name))
        return fromBaked(*baked);
    return QPixmap::fromImage(make());
}

} // namespace

QIcon withDisabledForm(const QString &normal, const QString &disabled)
{
    QIcon icon;
    icon.addPixmap(colour(normal), QIcon::Normal, QIcon::Off);
    icon.addPixmap(colour(disabled), QIcon::Disabled, QIcon::Off);
    return icon;
}

bool isBaked(const QString &name)
{
    return find(name) != nullptr;
}

QPixmap colour(const QString &path)
{
    return form(nameOf(path), [&] { return decoded(path); });
}

QPixmap grey(const QString &path)
{
    return form(nameOf(path) + QLatin1String("#grey"), [&] { return greyForm(decoded(path)); });
}

QPixmap fitted(const QString &path, const QSize &box)
{
    const QString name = nameOf(path) + QStringLiteral("@%1x%2").arg(box.width()).arg(box.height());
    return form(name, [&] { return fittedForm(decoded(path), box); });
}

} // namespace pictureforms
