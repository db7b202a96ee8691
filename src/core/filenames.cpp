#include "filenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace filenames {

namespace {

constexpr char16_t kStandIn = 0xDC00; // + a byte of 0x80 .. 0xFF

// Length of the valid UTF-8 sequence at `p` (code point in `cp`), 0 when it is not one.
int utf8Sequence(const unsigned char *p, int left, char32_t &cp)
{
    const unsigned char b = p[0];
    int n;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (left < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool inStandInRange(char16_t u)
{
    return u >= kStandIn + 0x80 && u <= kStandIn + 0xFF;
}

// A low surrogate in the range that is not the second half of a pair.
bool isStandInAt(const QString &name, int i)
{
    return inStandInRange(name.at(i).unicode())
        && !(i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode()));
}

QString tr(const char *text)
{
    return QCoreApplication::translate("filenames", text);
}

QString systemReason(int error)
{
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    for (int i = 0; i < size;) {
        char32_t cp = 0;
        const int n = utf8Sequence(p + i, size - i, cp);
        if (n == 0) {
            out += QChar(char16_t(kStandIn + p[i]));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += n;
    }
    return out;
}

QByteArray encode(const QString &name)
{
    if (isExact(name))
        return QFile::encodeName(name);
    QByteArray out;
    out.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (isStandInAt(name, i)) {
            out += char(u - kStandIn);
        } else if (QChar::isHighSurrogate(u) && i + 1 < name.size()
            && QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            out += name.mid(i, 2).toUtf8();
            ++i;
        } else {
            out += QString(QChar(u)).toUtf8();
        }
    }
    return out;
}

bool isExact(const QString &name)
{
    for (int i = 0; i < name.size(); ++i)
        if (isStandInAt(name, i))
            return false;
    return true;
}

QString shown(const QString &name)
{
    QString out = name;
    for (int i = 0; i < name.size(); ++i)
        if (isStandInAt(name, i))
            out[i] = QChar(QChar::ReplacementCharacter);
    return out;
}

QString shownPath(const QString &path)
{
    return shown(QDir::toNativeSeparators(path));
}

QString absolute(const QString &path)
{
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir::currentPath() + '/' + path);
}

QString folderOf(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const int slash = clean.lastIndexOf('/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : clean.left(slash);
}

QStringList arguments(int argc, char **argv)
{
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << decode(QByteArray(argv[i]));
    return out;
}

#ifdef Q_OS_UNIX

bool list(const QString &folder, QStringList *names, QString *reason)
{
    names->clear();
    DIR *dir = ::opendir(encode(folder).constData());
    if (!dir) {
        if (reason)
            *reason = systemReason(errno);
        return false;
    }
    while (const dirent *e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        *names << decode(QByteArray(e->d_name));
    }
    ::closedir(dir);
    std::sort(names->begin(), names->end());
    return true;
}

QString canonical(const QString &path)
{
    if (isExact(path))
        return QFileInfo(path).canonicalFilePath();
    char *resolved = ::realpath(encode(path).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString out = decode(QByteArray(resolved));
    std::free(resolved);
    return out;
}

bool isFolder(const QString &path)
{
    struct stat st;
    return ::stat(encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makePath(const QString &folder, QString *reason)
{
    const QString clean = QDir::cleanPath(folder);
    if (isFolder(clean))
        return true;
    // The missing folders from the top down; the first that fails is named with its reason.
    const QStringList parts = clean.split('/');
    QString path = clean.startsWith('/') ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        path += (path.isEmpty() || path.endsWith('/') ? QString() : QStringLiteral("/")) + part;
        if (isFolder(path))
            continue;
        if (::mkdir(encode(path).constData(), 0777) != 0 && !(errno == EEXIST && isFolder(path))) {
            // Something else of that name is in the way.
            const int error = errno == EEXIST ? ENOTDIR : errno;
            if (reason)
                *reason = tr("cannot create the folder %1: %2")
                              .arg(shownPath(path), systemReason(error));
            return false;
        }
    }
    return true;
}

bool saveWholeByBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    auto fail = [reason](int error) {
        if (reason)
            *reason = systemReason(error);
        return false;
    };
    const QByteArray target = encode(path);
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(std::max(slash, 1));
    QByteArray scratch = folder + "/.varnel-XXXXXX";
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0)
        return fail(errno);
    ::fchmod(
        fd, 0666 & ~[] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(scratch.constData());
            return fail(error);
        }
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(scratch.constData());
        return fail(error);
    }
    if (::rename(scratch.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(scratch.constData());
        return fail(error);
    }
    return true;
}

#else

bool list(const QString &folder, QStringList *names, QString *reason)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        if (reason)
            *reason = tr("cannot be listed");
        return false;
    }
    *names = dir.entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    return true;
}

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool isFolder(const QString &path)
{
    return QFileInfo(path).isDir();
}

bool makePath(const QString &folder, QString *reason)
{
    if (QDir().mkpath(folder))
        return true;
    if (reason)
        *reason = tr("cannot create the folder %1").arg(shownPath(folder));
    return false;
}

bool saveWholeByBytes(const QString &, const QByteArray &, QString *reason)
{
    if (reason)
        *reason = tr("the name cannot be written");
    return false;
}

#endif

} // namespace filenames
