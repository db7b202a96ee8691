#include "interfacebutton.h"

#include "pictureforms.h"

#include <QBitmap>
#include <QImage>

InterfaceButton::InterfaceButton(Dictionary *dict)
    : QPushButton(nullptr)
    , dict(dict)
{ }

InterfaceButton::~InterfaceButton() = default;

void InterfaceButton::set_icon(const QString &path)
{
    // Give the name with its suffix: without one the reader asks every image plugin whether
    // it knows the data, which costs more than decoding the picture. Both forms come baked
    // when the build baked them (pictureforms.h), and are made here otherwise.
    const QPixmap pixmap = pictureforms::colour(path);
    // Only these two pixmaps are added: Qt's fallback then shows the colour one for a checked
    // button in every mode and the grey one for an unchecked button, and derives the disabled
    // look from whichever the state picks.
    icon.addPixmap(pixmap, QIcon::Active, QIcon::On);
    icon.addPixmap(
        pixmap.isNull() ? QPixmap() : pictureforms::grey(path), QIcon::Normal, QIcon::Off);
    setIcon(icon);
}

QPixmap InterfaceButton::grayPixmap(QPixmap pixmap)
{
    if (pixmap.isNull())
        return QPixmap();
    const QImage grey = pixmap.toImage().convertToFormat(QImage::Format_Grayscale8);
    QPixmap result = QPixmap::fromImage(grey);
    // The grey format has no alpha; the source's mask puts the transparent ground back.
    result.setMask(pixmap.mask());
    return result;
}
