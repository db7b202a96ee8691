// The forms the window shows its pictures in, made from the committed PNGs. The same functions
// make them at build time (tools/iconbake, into tables compiled into the program) and at run
// time for a picture that was not baked, so both give the same pixels.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace pictureforms {

// The decoded picture as a pixmap holds it: premultiplied 32-bit pixels.
QImage decoded(const QString &path);
// The grey form of an unchecked panel button: grey levels, opaque wherever the picture is not
// fully transparent (what a grey copy masked with the picture's own mask gives).
QImage greyForm(const QImage &picture);
// The picture shrunk into `box`, keeping its proportions, without smoothing.
QImage fittedForm(const QImage &picture, const QSize &box);

// What the window shows: the form baked at build time when there is one, otherwise made from
// the PNG here. `path` is a resource name with its .png suffix.
QPixmap colour(const QString &path);
QPixmap grey(const QString &path);
QPixmap fitted(const QString &path, const QSize &box);

// An icon of `normal` with `disabled` as its disabled form.
QIcon withDisabledForm(const QString &normal, const QString &disabled);

// Whether a form of that name was baked (names as tools/iconbake writes them: the resource path
// without its ":/" prefix, then "#grey" or "@WxH" for the other forms).
bool isBaked(const QString &name);

} // namespace pictureforms
