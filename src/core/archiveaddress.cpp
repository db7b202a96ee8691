/*
 * Turns the text naming an archive index into an Address and back into text for messages.
 * parseAddress() picks between the default file, a PostgreSQL address and a file path;
 * parsePostgres() cuts the address at its delimiters first and decodes the pieces afterwards, so
 * an escaped delimiter stays part of its name. Parameters are applied last and replace what stood
 * before the '?'. Address::shown() rebuilds an address from the parsed fields, while
 * withoutPassword() edits the raw text, as it must work where parsing failed.
 */
#include "archiveaddress.h"

#include "filenames.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace archive {

namespace {

const QString kSchemes[] = {QStringLiteral("postgresql://"), QStringLiteral("postgres://")};

bool isPostgres(const QString &text)
{
    for (const QString &scheme : kSchemes)
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    return false;
}

// libpq's percent-decoding; false for a broken escape or one that gives a control character
// (a NUL would cut the connection string short).
bool decode(const QString &text, QString *out)
{
    const auto isHex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    // fromPercentEncoding() reports no errors, so broken escapes are looked for first: "%2F"
    // passes, while "%2" and "%zz" do not.
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('%')
            && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
            return false;
    // Checked as bytes: a NUL would end the text early when it becomes a QString.
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    // Decoded bytes are tested, so "%0A" is refused just as a raw line feed is.
    for (const char c : bytes)
        if (uchar(c) < 0x20 || uchar(c) == 0x7F)
            return false;
    *out = QString::fromUtf8(bytes);
    return true;
}

bool parsePort(const QString &text, int *port)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt() accepts a leading '+', which is not wanted in a port. Empty text fails in toInt(),
    // so "host:" is refused.
    if (!ok || value < 1 || value > 65535 || text.startsWith(QLatin1Char('+')))
        return false;
    *port = value;
    return true;
}

bool parsePostgres(const QString &text, Address *address, QString *error)
{
    QString rest = text.mid(text.indexOf(QLatin1String("://")) + 3);
    QString query;
    // The query goes first: a socket folder in it, as in "?host=/run/pg", has slashes that would
    // otherwise be taken for the start of the path.
    const int question = rest.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        query = rest.mid(question + 1);
        rest.truncate(question);
    }
    QString path;
    const int slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        path = rest.mid(slash + 1);
        rest.truncate(slash);
    }
    QString hostPort = rest;
    // The last '@' divides, so an unescaped '@' in the user name stays with the name.
    const int at = rest.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString userInfo = rest.left(at);
        hostPort = rest.mid(at + 1);
        // Tested before decoding: a plain ':' begins a password, while "%3A" becomes a colon
        // within the user name.
        if (userInfo.contains(QLatin1Char(':'))) {
            *error = QStringLiteral("the address holds a password; give it through ~/.pgpass, "
                                    "PGPASSFILE or PGPASSWORD instead");
            return false;
        }
        if (!decode(userInfo, &address->user)) {
            *error = QStringLiteral("the user name is not valid percent-encoding");
            return false;
        }
    }
    if (hostPort.contains(QLatin1Char(','))) {
        *error = QStringLiteral("give one host, not a list");
        return false;
    }
    QString host = hostPort;
    // The brackets keep the colons of an IPv6 address apart from the one before the port. In
    // "[::1]:5432" the ']' is at 4, so mid(1, 3) gives "::1" and ":5432" is left for the port.
    if (hostPort.startsWith(QLatin1Char('['))) {
        const int close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0) {
            *error = QStringLiteral("an IPv6 address lacks its closing ']'");
            return false;
        }
        host = hostPort.mid(1, close - 1);
        const QString after = hostPort.mid(close + 1);
        // Only a port may follow the bracket; other text there is refused with the port's message.
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')) || !parsePort(after.mid(1), &address->port)) {
                *error = QStringLiteral("the port must be a number 1 .. 65535");
                return false;
            }
        }
    } else {
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            host = hostPort.left(colon);
            if (!parsePort(hostPort.mid(colon + 1), &address->port)) {
                *error = QStringLiteral("the port must be a number 1 .. 65535");
                return false;
            }
        }
        // Decoded after the port is cut off. This also allows a socket folder in the host's place:
        // "%2Frun%2Fpg" becomes "/run/pg". Source and target may be the same string, since
        // decode() assigns its result last.
        if (!decode(host, &host)) {
            *error = QStringLiteral("the host is not valid percent-encoding");
            return false;
        }
    }
    address->host = host;
    // Only an unescaped '/' is refused; "a%2Fb" names the database "a/b".
    if (path.contains(QLatin1Char('/')) || !decode(path, &address->database)) {
        *error = QStringLiteral("the database name is not valid");
        return false;
    }
    if (!query.isEmpty()) {
        for (const QString &pair : query.split(QLatin1Char('&'))) {
            // The first '=' divides, so a value may hold more of them. An empty pair, as after a
            // trailing '&', has none and is refused.
            const int eq = pair.indexOf(QLatin1Char('='));
            QString key, value;
            if (eq < 0 || !decode(pair.left(eq), &key) || !decode(pair.mid(eq + 1), &value)) {
                *error = QStringLiteral("a parameter is not key=value");
                return false;
            }
            // The key is compared after decoding, so an escaped spelling of "password" is refused
            // too.
            if (key == QLatin1String("password")) {
                *error = QStringLiteral("the address holds a password; give it through "
                                        "~/.pgpass, PGPASSFILE or PGPASSWORD instead");
                return false;
            } else if (key == QLatin1String("host")) {
                if (value.contains(QLatin1Char(','))) {
                    *error = QStringLiteral("give one host, not a list");
                    return false;
                }
                // Replaces a host given before the '?', and of repeated parameters the last one
                // counts. The value is taken whole, with no port split off.
                address->host = value;
            } else if (key == QLatin1String("port")) {
                if (!parsePort(value, &address->port)) {
                    *error = QStringLiteral("the port must be a number 1 .. 65535");
                    return false;
                }
            } else if (key == QLatin1String("user")) {
                address->user = value;
            } else if (key == QLatin1String("dbname")) {
                address->database = value;
            } else if (key == QLatin1String("connect_timeout")) {
                bool ok = false;
                const int seconds = value.toInt(&ok);
                if (!ok || seconds < 1 || seconds > 3600) {
                    *error = QStringLiteral("connect_timeout must be 1 .. 3600 seconds");
                    return false;
                }
                address->connectTimeoutSeconds = seconds;
            } else if (key == QLatin1String("sslmode")) {
                static const QStringList modes {QStringLiteral("disable"), QStringLiteral("allow"),
                    QStringLiteral("prefer"), QStringLiteral("require"),
                    QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
                if (!modes.contains(value)) {
                    *error = QStringLiteral("sslmode must be one of %1").arg(modes.join(", "));
                    return false;
                }
                address->sslMode = value;
            } else {
                *error = QStringLiteral("unknown parameter \"%1\"").arg(key);
                return false;
            }
        }
    }
    if (address->database.isEmpty()) {
        *error = QStringLiteral("the address names no database");
        return false;
    }
    return true;
}

// The escaped text is plain ASCII, so Latin-1 loses nothing: "a@b" becomes "a%40b".
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// The timeout and the sslmode are left out of the text, so parsing it again gives their defaults.
QString Address::shown() const
{
    if (kind == Kind::Sqlite)
        return filenames::shownPath(path);
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += encoded(user) + QLatin1Char('@');
    const bool socket = host.startsWith(QLatin1Char('/'));
    if (!socket)
        text += host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']')
                                                : encoded(host);
    if (port && !socket)
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + encoded(database);
    QStringList params;
    if (socket)
        params << QStringLiteral("host=") + host;
    if (port && socket)
        params << QStringLiteral("port=%1").arg(port);
    if (!params.isEmpty())
        text += QLatin1Char('?') + params.join(QLatin1Char('&'));
    return text;
}

bool parseAddress(const QString &text, Address *address, QString *error)
{
    *address = Address();
    // Address() has already set the kind to Sqlite, so only the path is needed.
    if (text.isEmpty()) {
        address->path = defaultSqlitePath();
        return true;
    }
    if (isPostgres(text)) {
        address->kind = Address::Kind::Postgres;
        return parsePostgres(text, address, error);
    }
    // Without this test a mistyped scheme would quietly become the name of a SQLite file.
    if (text.contains(QLatin1String("://"))) {
        *error = QStringLiteral("only postgresql:// addresses and SQLite file paths are known");
        return false;
    }
    // Made absolute now, so a later change of the working folder does not move the archive: in
    // /srv, "data/../a.sqlite" becomes "/srv/a.sqlite".
    address->path = QDir::cleanPath(QDir::current().absoluteFilePath(text));
    return true;
}

QString defaultSqlitePath()
{
    // Qt builds this folder from the application's organization and name, so both must be set
    // before the call. The folder is not created here.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/archive.sqlite");
}

QString withoutPassword(const QString &text)
{
    // A file path is returned unchanged, even if it holds "password=".
    if (!isPostgres(text))
        return text;
    QString out = text;
    // user:password@ before the host, and password=... among the parameters.
    static const QRegularExpression userInfo(QStringLiteral("^([a-zA-Z]+://[^:@/?]*):[^@/?]*@"));
    out.replace(userInfo, QStringLiteral("\\1@"));
    static const QRegularExpression param(QStringLiteral("([?&])password=[^&]*"));
    out.replace(param, QStringLiteral("\\1password=..."));
    return out;
}

} // namespace archive
