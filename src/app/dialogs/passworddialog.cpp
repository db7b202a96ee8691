/*
 * Asks for an archive password and keeps accepted ones in one table for the whole process. The
 * dialog never writes to that table itself: its caller reads password() and hands the text to
 * remember(), under the same database string that remembered() and forget() look up.
 */
#include "passworddialog.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Database (as shown) -> password, for as long as the program runs.
QHash<QString, QString> &sessionPasswords()
{
    // Created on the first call; the hash has no lock, so its users must stay on one thread.
    static QHash<QString, QString> passwords;
    return passwords;
}

} // namespace

PasswordDialog::PasswordDialog(const QString &database, bool refused, QWidget *parent)
    : QDialog(parent)
    , m_text(new QLabel)
    , m_field(new QLineEdit)
{
    setObjectName(QStringLiteral("archivePasswordDialog"));
    setWindowTitle(tr("Archive password"));
    QString text = tr("The archive database %1 asks for a password.").arg(database);
    if (refused)
        text = tr("The password was refused.") + QLatin1Char(' ') + text;
    text += QLatin1Char(' ') + tr("It is kept until the program ends and is not saved.");
    m_text->setText(text);
    m_text->setWordWrap(true);
    m_field->setObjectName(QStringLiteral("archivePassword"));
    m_field->setEchoMode(QLineEdit::Password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Connect"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Installed on the dialog, the layout gives the parentless label, field and buttons their
    // owner.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
    m_field->setFocus();
}

QString PasswordDialog::password() const
{
    return m_field->text();
}

QString PasswordDialog::remembered(const QString &database)
{
    // An empty stored password looks the same as no entry.
    return sessionPasswords().value(database);
}

void PasswordDialog::remember(const QString &database, const QString &password)
{
    // A second password for the same key replaces the first.
    sessionPasswords().insert(database, password);
}

void PasswordDialog::forget(const QString &database)
{
    sessionPasswords().remove(database);
}
