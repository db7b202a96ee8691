// File names as the bytes the system gives. A name that is not valid UTF-8 would become
// U+FFFD under QFile::decodeName (two such names then one, and the file cannot be opened by
// it): here each byte of an invalid sequence is kept as a stand-in character (U+DC80 + byte,
// an unpaired surrogate, which no valid UTF-8 gives), so the name goes back to its bytes.
// Names that are valid UTF-8 are exactly QFile::decodeName's. Folder listings, opening,
// writing and renaming by such names go through the system's calls with the bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace filenames {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &name);
// True when the name has no stand-in: Qt's own file classes can use it as it is.
bool isExact(const QString &name);
// The name for showing: stand-ins as U+FFFD.
QString shown(const QString &name);
// Native separators and stand-ins as U+FFFD, for messages.
QString shownPath(const QString &path);

// `path` made absolute against the working folder and cleaned, as a string only (Qt's
// QFileInfo would pass the name through the lossy decoding).
QString absolute(const QString &path);
// The folder part of `path` as given ("." for a bare name).
QString folderOf(const QString &path);

// The command line as the bytes it was given.
QStringList arguments(int argc, char **argv);

// The entries of a folder (no "." and ".."), in QString order; false with the system's reason
// when it cannot be listed.
bool list(const QString &folder, QStringList *names, QString *reason = nullptr);
// The resolved path (links, "." and "..") of an existing file or folder; empty when there is
// none.
QString canonical(const QString &path);
// Following links.
bool isFolder(const QString &path);

// Creates `folder` and the folders above it that are missing; false with the reason naming
// the path that could not be made.
bool makePath(const QString &folder, QString *reason = nullptr);

// Replaces `path` by `bytes` whole or not at all, for names Qt's classes cannot reach: a new
// file beside it, written, synced, then renamed over it.
bool saveWholeByBytes(const QString &path, const QByteArray &bytes, QString *reason);

} // namespace filenames
