// Where the archive index lives: a SQLite file, or a PostgreSQL database named by an address in
// libpq's URI form. Parsed here, without any database driver, so that the same rules hold for
// the command line and the viewer's settings, and a password never gets anywhere it could be
// kept or shown.
#pragma once

#include <QString>

namespace archive {

struct Address
{
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    // SQLite: the database file.
    QString path;
    // PostgreSQL. `host` is a host name or address, or a folder holding the server's Unix
    // socket (libpq's rule: a host beginning with '/'); empty lets libpq choose (its default
    // socket). `user` empty is libpq's default (the login name). `port` 0 is libpq's default.
    QString user;
    QString host;
    int port = 0;
    QString database;
    int connectTimeoutSeconds = 10; // an address that does not answer fails in bounded time
    QString sslMode; // libpq's sslmode, empty for its default
    // Only what the viewer's password dialog was given, for this session: never parsed from an
    // address, never written anywhere, never in shown(). Empty leaves libpq its own means.
    QString password;

    // The address as messages show it: the file's native path, or the PostgreSQL address
    // rebuilt from its parts (it holds no password, as none is ever accepted).
    QString shown() const;
};

// `text` empty: the default SQLite file. "postgresql://" or "postgres://" addresses:
//   postgresql://[user@][host][:port]/dbname[?param=value&...]
//   postgresql://user@/dbname?host=/path/to/socket/dir
// with libpq's percent-encoding; the parameters host, port, user, dbname, connect_timeout and
// sslmode. Anything else is a SQLite file path. A password in the address is refused: it would
// end up in shell histories, process lists and settings files; libpq takes it from ~/.pgpass,
// PGPASSFILE or PGPASSWORD instead. False with `error` (naming no password) when unusable.
bool parseAddress(const QString &text, Address *address, QString *error);

// The SQLite file used when none is named: archive.sqlite in the user's data folder.
QString defaultSqlitePath();

// The address with any password taken out, for messages about text that did not parse.
QString withoutPassword(const QString &text);

} // namespace archive
