// The History window against a PostgreSQL server that wants a password (the one
// tests/e2e/archive.sh starts, with VARNEL_TEST_PG_HOST its socket folder, the role crew and
// VARNEL_TEST_PG_PASSWORD its password; neither PGPASSWORD nor a password file): the core says
// a password is missing or refused, the window asks for it in a password field, lists the pair
// with it, asks no more for the rest of the session, and the password is in no message and no
// settings file.
#include "windowfixture.h"

#include "archivedb.h"
#include "dialoghelpers.h"
#include "historydialog.h"
#include "passworddialog.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

namespace {

QString addressText()
{
    return QStringLiteral("postgresql://crew@/crew_history?host=")
        + qEnvironmentVariable("VARNEL_TEST_PG_HOST");
}

HistoryDialog *openHistory(MainWindow *w)
{
    auto *launcher = w->findChild<HistoryLauncher *>(QStringLiteral("historyLauncher"));
    if (!launcher)
        return nullptr;
    launcher->legendAction(0)->trigger();
    return launcher->dialog();
}

// Answers the password dialog with `password`, after checking what it shows.
std::unique_ptr<DialogAnswerer> answerWith(const QString &password, bool *refusedShown)
{
    return std::make_unique<DialogAnswerer>(
        &PasswordDialog::staticMetaObject,
        [password, refusedShown](QWidget *d) {
            auto *dialog = static_cast<PasswordDialog *>(d);
            QCOMPARE(dialog->field()->echoMode(), QLineEdit::Password);
            const QString text = dialog->findChild<QLabel *>()->text();
            QVERIFY2(text.contains(addressText()), qPrintable(text));
            *refusedShown = text.contains(QLatin1String("refused"));
            dialog->field()->setText(password);
            dialog->accept();
        },
        DialogAnswerer::Modal);
}

} // namespace

class HistoryPassword : public QObject
{
    Q_OBJECT

private slots:
    void asksOnceAndKeepsItForTheSession()
    {
        const QString secret = qEnvironmentVariable("VARNEL_TEST_PG_PASSWORD");
        QVERIFY2(!secret.isEmpty() && qEnvironmentVariableIsSet("VARNEL_TEST_PG_HOST"),
            "run by tests/e2e/archive.sh");
        QVERIFY(!qEnvironmentVariableIsSet("PGPASSWORD"));
        WindowFixture f;
        archive::Address address;
        QString error;
        QVERIFY(archive::parseAddress(addressText(), &address, &error));

        // The core: none given, a wrong one, the right one (which creates the database).
        for (const QString &given : {QString(), QStringLiteral("wrong")}) {
            address.password = given;
            archive::Database db;
            QVERIFY(!db.open(address, archive::Access::Write));
            QCOMPARE(db.passwordTrouble(),
                given.isEmpty() ? archive::Database::Password::Missing
                                : archive::Database::Password::Refused);
            QVERIFY2(db.error().startsWith(addressText() + ": "), qPrintable(db.error()));
        }
        address.password = secret;
        const QString path = f.dir.filePath("pair.tdr");
        {
            archive::Database db;
            QVERIFY2(db.open(address, archive::Access::Write), qPrintable(db.error()));
            tdrgen::Params p;
            p.id_site = 7;
            p.id_cable = 3;
            p.id_pair = 4;
            const auto record
                = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeRecord(p));
            QVERIFY(tdrgen::writeRecord(path, *record));
            QVERIFY(db.begin());
            QVERIFY(db.upsert(archive::makeEntry(path, {37775, 1}, *record), {}, 14));
            QVERIFY(db.commit());
        }

        // The window: a password left from earlier in the session is refused, the one typed
        // into the dialog lists the pair.
        PasswordDialog::remember(addressText(), QStringLiteral("stale"));
        MainWindow *w = f.start(
            settingsWithFiles({path}) + "[Archive]\ndatabase=" + addressText().toUtf8() + "\n");
        settle(w);
        bool refusedShown = false;
        auto answer = answerWith(secret, &refusedShown);
        HistoryDialog *h = openHistory(w);
        QVERIFY(h);
        QTRY_VERIFY(answer->answered());
        QVERIFY(refusedShown);
        QTRY_VERIFY(h->isVisible());
        QVERIFY2(h->list()->isVisible(), qPrintable(h->note()->text()));
        QCOMPARE(h->list()->topLevelItem(0)->data(0, HistoryDialog::PathRole).toString(), path);

        // Read again: no dialog, the kept password serves.
        auto unexpected = answerWith(QStringLiteral("wrong"), &refusedShown);
        h->showSlot(0);
        QVERIFY(h->list()->isVisible());
        QVERIFY(!unexpected->answered());
        unexpected.reset();

        // Given up: the window says why, without the password.
        PasswordDialog::forget(addressText());
        DialogAnswerer cancel(
            &PasswordDialog::staticMetaObject,
            [](QWidget *d) { static_cast<QDialog *>(d)->reject(); }, DialogAnswerer::Modal);
        h->showSlot(0);
        QTRY_VERIFY(cancel.answered());
        const QString note = h->note()->text();
        QVERIFY2(note.contains(QLatin1String("PGPASSWORD")), qPrintable(note));
        QVERIFY(!note.contains(secret));

        w->close();
        QDirIterator files(f.dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(secret.toUtf8()), qPrintable(file.fileName()));
        }
    }
};

QTEST_MAIN(HistoryPassword)
#include "historypassword.moc"
