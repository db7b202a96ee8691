// Where Qt 5.15 and Qt 6 differ in Qt Core, the sources say so once, here (widget differences
// are in src/app/support/guicompat.h; the CMake variable VARNEL_QT picks the version). Text
// decoding is the one so far: QTextCodec is gone from Qt 6 Core, and its QStringDecoder knows only
// the UTF encodings and Latin-1, so Windows-1251 is decoded by our own table in both builds.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes as UTF-8, or nothing when they are not well-formed UTF-8 (a bad or overlong
// sequence, an encoded surrogate, a sequence cut short at the end). A leading byte-order mark
// is dropped.
std::optional<QString> decodeUtf8Strict(const QByteArray &bytes);

// The bytes as Windows-1251 (Cyrillic); its one unassigned byte, 0x98, becomes U+FFFD.
QString decodeWindows1251(const QByteArray &bytes);
