// PNG files of opaque pictures, encoded with one fixed row filter and zlib setting chosen for
// charts (pngfile.cpp says why), where Qt's image writer has libpng try every filter on every
// row. The pixels decode to exactly those of the picture.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace pngfile {

// The bytes of a PNG file of `picture` as 8-bit RGB, without an alpha channel: the picture is
// taken as opaque, whatever alpha its format holds is not written. Empty, with the reason in
// `error`, when it could not be encoded.
QByteArray encode(const QImage &picture, QString *error = nullptr);

} // namespace pngfile
