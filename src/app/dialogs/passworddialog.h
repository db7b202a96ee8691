// The password of a PostgreSQL archive, asked for when the server wants one that libpq's own
// means (~/.pgpass, PGPASSFILE, PGPASSWORD) did not give, and kept in memory for the session
// only: never in the settings, a log or a message.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class PasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // `database` as messages show it (without a password); `refused`: the last one given was.
    PasswordDialog(const QString &database, bool refused, QWidget *parent = nullptr);

    QString password() const;
    QLineEdit *field() const { return m_field; }

    // The password this session gave for `database` (as shown); empty for none.
    static QString remembered(const QString &database);
    static void remember(const QString &database, const QString &password);
    static void forget(const QString &database);

private:
    QLabel *m_text;
    QLineEdit *m_field;
};
