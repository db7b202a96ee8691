// Guards the History window: a loaded record's pair is listed from a real SQLite archive (built
// here by the core, as varnel-batch index builds it) in time order with its event counts, the
// checked measurements open as a set with the oldest as master in difference mode, so the
// Events window lists the new fault of the latest; at most six are checked; a record without a
// pair, a missing and a broken database are told; the setting is read, kept and never holds a
// password.
#include "windowfixture.h"

#include "archivedb.h"
#include "eventswindow.h"
#include "historydialog.h"
#include "infodialog.h"
#include "linesim.h"
#include "settingsmenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <memory>

namespace {

// The reference line, and the fault that appears on the latest measurement.
const QVector<tdrgen::Discontinuity> kLine {{80, 0.4}};
const tdrgen::Discontinuity kNewFault {150, -0.3};
constexpr int kMeasurements = 7;

struct Archive
{
    QStringList paths; // the pair's measurements in time order
    QString otherPair; // a record of another pair
    QString noPair; // a record with an empty site block
    QString database;
    double newFaultMetres = 0; // where the latest's own detection puts the new fault
};

Protocol_Ostrel::TDR_FILE_t measurement(int day, bool withFault, std::uint32_t site)
{
    tdrgen::Params p;
    p.sample_minstep = 2.5f;
    p.day = day;
    p.id_site = site;
    p.id_cable = 3;
    p.id_pair = 4;
    tdrgen::Line line;
    line.noise = 0.8;
    line.seed = unsigned(day);
    line.faults = kLine;
    if (withFault)
        line.faults << kNewFault;
    return tdrgen::makeLineRecord(p, line);
}

bool index(archive::Database &db, const QString &path, const Protocol_Ostrel::TDR_FILE_t &r)
{
    if (!tdrgen::writeRecord(path, r))
        return false;
    const QFileInfo info(path);
    const archive::RecordEntry entry
        = archive::makeEntry(path, {info.size(), info.lastModified().toMSecsSinceEpoch()}, r);
    return db.upsert(entry, events::detect(entry.trace.view(), entry.trace.metresPerStep),
        events::kDefaultThresholdDb);
}

// Measurements of pair 7/3/4 on days 1 .. 7 (the last with a new fault), written out of order,
// one of pair 8/3/4 and one without a pair, all indexed.
Archive makeArchive(const QDir &dir)
{
    Archive a;
    a.database = dir.filePath("archive.sqlite");
    archive::Address address;
    address.path = a.database;
    archive::Database db;
    if (!db.open(address, archive::Access::Write) || !db.begin())
        qFatal("%s", qPrintable(db.error()));
    for (int day = 1; day <= kMeasurements; ++day)
        a.paths << dir.filePath(QStringLiteral("pair-%1.tdr").arg(day));
    for (int day = kMeasurements; day >= 1; --day) {
        const auto r = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(
            measurement(day, day == kMeasurements, 7));
        if (!index(db, a.paths[day - 1], *r))
            qFatal("cannot index %s: %s", qPrintable(a.paths[day - 1]), qPrintable(db.error()));
        if (day == kMeasurements) {
            const archive::Trace trace = archive::makeTrace(*r);
            const QVector<events::Event> own = events::detect(trace.view(), trace.metresPerStep);
            for (const events::Event &e : own)
                if (e.kind == events::Kind::Low)
                    a.newFaultMetres = e.distance_m;
        }
    }
    a.otherPair = dir.filePath("other.tdr");
    auto other = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(measurement(3, false, 8));
    a.noPair = dir.filePath("nopair.tdr");
    auto none = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(measurement(4, false, 0));
    none->ext_nodes = Protocol_Ostrel::EXT_SITE_t();
    if (!index(db, a.otherPair, *other) || !index(db, a.noPair, *none) || !db.commit())
        qFatal("%s", qPrintable(db.error()));
    return a;
}

QByteArray settingsFor(const QStringList &files, const QString &database)
{
    QByteArray ini = settingsWithFiles(files);
    if (!database.isNull())
        ini += "[Archive]\ndatabase=" + database.toUtf8() + "\n";
    return ini;
}

// "History..." of the channel's legend menu; the dialog it opened, or null.
HistoryDialog *openHistory(MainWindow *w, int slot)
{
    auto *launcher = w->findChild<HistoryLauncher *>(QStringLiteral("historyLauncher"));
    if (!launcher
        || !w->selected_rfg[slot]->contextMenu->actions().contains(launcher->legendAction(slot)))
        return nullptr;
    launcher->legendAction(slot)->trigger();
    return launcher->dialog();
}

QStringList columnOf(const QTreeWidget *list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

QVector<int> checkedRows(const QTreeWidget *list)
{
    QVector<int> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            out << i;
    return out;
}

} // namespace

class TestHistoryDialog : public QObject
{
    Q_OBJECT

private slots:
    void listsThePairAndOpensADifferenceSet()
    {
        WindowFixture f;
        const Archive a = makeArchive(QDir(f.dir.path()));
        MainWindow *w = f.start(settingsFor({a.paths.last()}, a.database));
        settle(w);
        HistoryDialog *h = openHistory(w, 0);
        QVERIFY(h);
        QTRY_VERIFY(h->isVisible());
        QTreeWidget *list = h->list();
        QVERIFY(list->isVisible());

        // The pair's seven, oldest first; neither the other pair nor the record without one.
        QStringList days, files;
        for (int day = 1; day <= kMeasurements; ++day) {
            days << QStringLiteral("2021-02-%1 09:30:05").arg(day, 2, 10, QLatin1Char('0'));
            files << QFileInfo(a.paths[day - 1]).fileName();
        }
        QCOMPARE(columnOf(list, 0), days);
        QCOMPARE(columnOf(list, 2), files);
        // The event counts are the stored ones: the reference's line, and the new fault too.
        const QStringList counts = columnOf(list, 1);
        QCOMPARE(counts.first(), QStringLiteral("1"));
        QCOMPARE(counts.last(), QStringLiteral("2"));
        QVERIFY(h->pairLabel()->text().contains(QLatin1String("7/3/4")));

        // The reference and this record are checked to begin with.
        QCOMPARE(checkedRows(list), (QVector<int> {0, kMeasurements - 1}));
        QVERIFY(h->openButton()->isEnabled());
        // Six at most: the window has six slots.
        for (int i = 0; i < kMeasurements; ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        QCOMPARE(checkedRows(list).size(), HistoryDialog::kMostChecked);
        QCOMPARE(list->topLevelItem(kMeasurements - 1)->checkState(0), Qt::Checked);
        for (int i = 1; i < kMeasurements - 1; ++i)
            list->topLevelItem(i)->setCheckState(0, i == 3 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(checkedRows(list), (QVector<int> {0, 3, kMeasurements - 1}));

        QTest::mouseClick(h->openButton(), Qt::LeftButton);
        settle(w);
        QTRY_VERIFY(!h->isVisible());
        const ViewState s = w->viewState();
        QVERIFY(s.difference);
        QCOMPARE(s.master, 0);
        const QStringList opened {a.paths[0], a.paths[3], a.paths.last()};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(s.slot[i].loaded, i < opened.size());
            if (i < opened.size())
                QCOMPARE(s.slot[i].path, opened[i]);
        }
        // Against the reference, only the latest shows a change: the new fault.
        auto *tools = w->findChild<EventTools *>(QStringLiteral("eventTools"));
        QVERIFY(tools);
        QVector<eventrows::Row> rows = tools->rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].slot, 2);
        QCOMPARE(rows[0].event.kind, events::Kind::Low);
        QVERIFY2(std::abs(rows[0].event.distance_m - a.newFaultMetres) < 0.5,
            qPrintable(QString::number(rows[0].event.distance_m)));
    }

    // What the window says where it has no list to show.
    void told_data()
    {
        QTest::addColumn<QString>("load"); // "pair", "nopair" or "none"
        QTest::addColumn<QString>("database"); // "archive", "missing", "broken" or "password"
        QTest::addColumn<QString>("says");
        QTest::newRow("no pair") << "nopair"
                                 << "archive"
                                 << "forms no pair";
        QTest::newRow("missing file") << "pair"
                                      << "missing"
                                      << "varnel-batch index";
        QTest::newRow("not a database") << "pair"
                                        << "broken"
                                        << "could not be read";
        QTest::newRow("password") << "pair"
                                  << "password"
                                  << "password";
        QTest::newRow("empty channel") << "none"
                                       << "archive"
                                       << "holds no record";
    }
    void told()
    {
        QFETCH(QString, load);
        QFETCH(QString, database);
        QFETCH(QString, says);
        WindowFixture f;
        const Archive a = makeArchive(QDir(f.dir.path()));
        QString db = a.database;
        if (database == "missing")
            db = f.dir.filePath("nowhere/archive.sqlite");
        if (database == "broken")
            db = f.writeBytes("broken.sqlite", QByteArray(4096, 'x'));
        if (database == "password")
            db = QStringLiteral("postgresql://crew:secret@localhost/archive");
        QStringList files;
        if (load == "pair")
            files << a.paths.first();
        if (load == "nopair")
            files << a.noPair;
        MainWindow *w = f.start(settingsFor(files, db));
        settle(w);
        HistoryDialog *h = openHistory(w, 0);
        QVERIFY(h);
        QTRY_VERIFY(h->isVisible());
        QVERIFY(!h->list()->isVisible());
        QVERIFY(!h->openButton()->isVisible());
        const QString text = h->pairLabel()->text() + QLatin1Char(' ') + h->note()->text();
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("secret")), qPrintable(text));
    }

    // The Information window's button opens the same list for the record it shows; in Russian.
    void fromInformationInRussian()
    {
        WindowFixture f;
        const Archive a = makeArchive(QDir(f.dir.path()));
        MainWindow *w
            = f.start("language=ru_RU\n" + settingsFor({a.otherPair, a.paths[2]}, a.database));
        settle(w);
        w->findChild<InfoLauncher *>()->open(1);
        InfoDialog *info = w->findChild<InfoLauncher *>()->dialog();
        QTRY_VERIFY(info->isVisible());
        QCOMPARE(info->historyButton()->text(), QStringLiteral("История..."));
        QTest::mouseClick(info->historyButton(), Qt::LeftButton);
        auto *h = w->findChild<HistoryDialog *>(QStringLiteral("historyDialog"));
        QVERIFY(h);
        QTRY_VERIFY(h->isVisible());
        QCOMPARE(h->slot(), 1);
        QCOMPARE(h->windowTitle(), QStringLiteral("История"));
        QCOMPARE(h->list()->topLevelItemCount(), kMeasurements);
        QVERIFY(h->list()->topLevelItem(2)->font(0).bold());
    }

    // The settings dialog's field: a path or an address is applied; one with a password is
    // refused and never reaches the store.
    void settingsField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("file") << "/data/crew/archive.sqlite"
                              << "/data/crew/archive.sqlite";
        QTest::newRow("server") << "postgresql://crew@db.example/archive"
                                << "postgresql://crew@db.example/archive";
        QTest::newRow("password") << "postgresql://crew:secret@db.example/archive"
                                  << "";
        QTest::newRow("other scheme") << "mysql://crew@db.example/archive"
                                      << "";
    }
    void settingsField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        SettingsData live;
        SettingsMenu menu(nullptr, &live, nullptr);
        menu.interfaceUpdate();
        auto *edit = menu.findChild<QLineEdit *>(QStringLiteral("archive_edit"));
        auto *note = menu.findChild<QLabel *>(QStringLiteral("archive_note"));
        QVERIFY(edit && note);
        QVERIFY(note->text().contains(QLatin1String("archive.sqlite"))); // the default file
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QCOMPARE(menu.apply_button->isEnabled(), !stored.isEmpty());
        QTest::mouseClick(menu.ok_button, Qt::LeftButton);
        QCOMPARE(live.archive_database, stored);
        if (stored.isEmpty())
            QVERIFY(note->text().contains(QLatin1String("Not usable")));
    }

    // Older files lack the key: the default file. A password a hand-edited file holds is not
    // written back.
    void setting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        SettingsData data;
        QVERIFY(!data.loadSettings(path, SettingsData::AllSections));
        QCOMPARE(data.archive_database, QString());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Archive]\ndatabase=postgresql://crew:secret@db.example/archive\n");
        }
        QVERIFY(data.loadSettings(path, SettingsData::AllSections));
        QVERIFY(data.saveSettings(path, SettingsData::AllSections));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY2(!text.contains("secret"), text.constData());
        QVERIFY2(text.contains("db.example/archive"), text.constData());
    }
};

QTEST_MAIN(TestHistoryDialog)
#include "tst_historydialog.moc"
