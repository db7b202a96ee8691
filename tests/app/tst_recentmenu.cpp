// Guards the recent sessions: every set loaded is remembered newest first, the list survives a
// restart in the settings file, a right press on Files... offers it, and choosing an entry loads
// that set (missing files named in the message). With VARNEL_TEST_SHOTS set to a folder, the
// open menu is saved as a picture. The menu's entries are read from the menu built on plain
// widgets.
#include "dialoghelpers.h"
#include "recentmenu.h"
#include "windowfixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

// Right press on Files...; `choose` is the entry to pick by its position among the sessions
// (-1 closes the menu). Returns the entries' texts as the menu showed them.
QStringList rightPressFiles(MainWindow *w, int choose, const QString &shot = QString())
{
    // A window that becomes active while the menu is up would close it at once.
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return {"window not active"};
    QStringList texts;
    bool read = false;
    const Answerer answerer = answerPopup<QMenu>([&texts, &read, choose, shot](QMenu *menu) {
        // A menu still up after its answer is closed.
        if (read) {
            menu->close();
            return;
        }
        read = true;
        QList<QAction *> sessions;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator() && a->isEnabled())
                sessions << a;
            if (!a->text().isEmpty())
                texts << a->text() + (a->isEnabled() ? "" : " [disabled]");
        }
        if (!shot.isEmpty()) {
            // The menu where it opened, over the window.
            QWidget *window = menu->parentWidget()->window();
            QPixmap picture = window->grab();
            QPainter(&picture).drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
            picture.save(shot);
        }
        if (choose >= 0 && choose < sessions.size()) {
            menu->setActiveAction(sessions[choose]);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    QWidget *button = w->legend_button;
    QContextMenuEvent press(QContextMenuEvent::Mouse, button->rect().center(),
        button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &press);
    if (!answerer->answered())
        return {"menu not answered"};
    return texts;
}

QString shotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("VARNEL_TEST_SHOTS");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

} // namespace

class TestRecentMenu : public QObject
{
    Q_OBJECT

private slots:
    void menuEntries_data();
    void menuEntries();
    void setsAreRememberedAndChosen();
    void listSurvivesRestart();
    void missingFilesAreReported();
    void hostileSettings();
    void copiedWithTheFilesSection();
    void entryText_data();
    void entryText();
};

void TestRecentMenu::menuEntries_data()
{
    QTest::addColumn<QList<QStringList>>("sessions");
    QTest::addColumn<QStringList>("texts"); // of every entry; "[disabled]" marks those off
    QTest::addColumn<QStringList>("tips"); // of the sessions' entries

    QTest::newRow("none") << QList<QStringList>()
                          << QStringList {"Recent sessions [disabled]",
                                 "No recent sessions [disabled]"}
                          << QStringList();
    QTest::newRow("a set names each file")
        << QList<QStringList> {{"/d/a.tdr", "/e/b.tdr"}}
        << QStringList {"Recent sessions [disabled]", "&1  a.tdr, b.tdr"}
        << QStringList {
               QDir::toNativeSeparators("/d/a.tdr") + '\n' + QDir::toNativeSeparators("/e/b.tdr")};
    QList<QStringList> ten;
    QStringList texts {"Recent sessions [disabled]"}, tips;
    for (int i = 1; i <= 10; ++i) {
        ten << QStringList {QString("/d/s%1.tdr").arg(i)};
        texts << QString("&%1  s%2.tdr").arg(i % 10).arg(i);
        tips << QDir::toNativeSeparators(ten.last().first());
    }
    // The tenth is chosen with 0, the key after 9.
    QTest::newRow("ten") << ten << texts << tips;
}

void TestRecentMenu::menuEntries()
{
    QFETCH(QList<QStringList>, sessions);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, tips);
    QWidget owner, button;
    SettingsData settings;
    settings.recent_sessions = sessions;
    RecentHooks hooks;
    hooks.owner = &owner;
    hooks.filesButton = &button;
    hooks.settings = &settings;
    RecentMenu recent(hooks);
    QCOMPARE(button.contextMenuPolicy(), Qt::CustomContextMenu);

    std::unique_ptr<QMenu> menu(recent.buildMenu());
    QStringList shownTexts, shownTips;
    QList<QStringList> carried;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        shownTexts << a->text() + (a->isEnabled() ? "" : " [disabled]");
        if (a->isEnabled()) {
            shownTips << a->toolTip();
            carried << a->data().toStringList();
        }
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownTips, tips);
    // Each entry carries its set whole.
    QCOMPARE(carried, sessions);
}

void TestRecentMenu::setsAreRememberedAndChosen()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr"), b = f.writeFile("b.tdr"), c = f.writeFile("c.tdr");
    MainWindow *w = f.start();
    w->openFileSet({a, b}, false);
    w->openFileSet({c}, false);
    // Loading one more file into a slot does not make a new session.
    w->add_Selected_RFG(a, 4);

    const QStringList texts = rightPressFiles(w, 1, shotPath("recent-menu.png"));
    QCOMPARE(texts, (QStringList {"Recent sessions [disabled]", "&1  c.tdr", "&2  a.tdr, b.tdr"}));
    // The second entry, a and b, is loaded as a set with a as master and moves to the front.
    QTRY_COMPARE(int(w->rfg_read_index), 3);
    QCOMPARE(w->rfg_DATA[1].file_name, QString("b"));
    QCOMPARE(w->rfg_master_ID, 0);
    QCOMPARE(w->settingsData->recent_sessions, (QList<QStringList> {{a, b}, {c}}));
    QTest::qWait(0);
    QVERIFY(!MainWindowProbe::noticeBox(*w) || !MainWindowProbe::noticeBox(*w)->isVisible());

    // Closing the menu without a choice changes nothing.
    rightPressFiles(w, -1);
    QCOMPARE(int(w->rfg_read_index), 3);
}

void TestRecentMenu::listSurvivesRestart()
{
    WindowFixture f;
    QStringList sets[12];
    MainWindow *w = f.start();
    for (int i = 0; i < 12; ++i) {
        // A comma in a name must not split the path when the list is written.
        sets[i] = QStringList {
            f.writeFile(QString("s%1,x.tdr").arg(i)), f.writeFile(QString("t%1.tdr").arg(i))};
        w->openFileSet(sets[i], false);
    }
    w->close();
    f.w.reset();
    QSettings ini(f.dir.filePath("settings/settings_current.ini"), QSettings::IniFormat);
    QVERIFY(ini.contains("RecentSessions/session10"));
    QVERIFY(!ini.contains("RecentSessions/session11"));

    w = f.start(QByteArray());
    QCOMPARE(w->settingsData->recent_sessions.size(), 10);
    QCOMPARE(w->settingsData->recent_sessions.first(), sets[11]);
    QCOMPARE(w->settingsData->recent_sessions.last(), sets[2]);
    const QStringList texts = rightPressFiles(w, -1);
    QCOMPARE(texts.size(), 11);
    QCOMPARE(texts.last(), QString("&0  s2,x.tdr, t2.tdr"));
}

void TestRecentMenu::missingFilesAreReported()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr"), gone = f.writeFile("gone.tdr");
    MainWindow *w = f.start();
    w->openFileSet({gone, a}, false);
    w->openFileSet({a}, false);
    QVERIFY(QFile::remove(gone));
    rightPressFiles(w, 1);
    const QString report = shownReport(w);
    QVERIFY2(report.contains("gone.tdr: cannot be opened: no such file or directory"),
        qPrintable(report));
    QCOMPARE(int(w->rfg_read_index), 2);
    QCOMPARE(w->rfg_DATA[1].file_name, QString("a"));
}

void TestRecentMenu::hostileSettings()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    QByteArray ini = "[RecentSessions]\nsession1=\nsession2=" + a.toUtf8()
        + ", , x, x, x, x, x, x, x\nsession3=" + a.toUtf8() + "\n";
    for (int i = 4; i < 2000; ++i)
        ini += "session" + QByteArray::number(i) + "=" + QByteArray(300, 'z') + "\n";
    MainWindow *w = f.start(ini);
    const QList<QStringList> &sessions = w->settingsData->recent_sessions;
    // Only ten keys are read; the seven equal sets among them count once.
    QCOMPARE(sessions.size(), 3);
    QCOMPARE(sessions[0], (QStringList {a, "x", "x", "x", "x", "x"}));
    QCOMPARE(sessions[1], QStringList {a});
    QCOMPARE(sessions[2], QStringList {QString(300, 'z')});
}

void TestRecentMenu::copiedWithTheFilesSection()
{
    // The settings dialog's working copy carries the list with the files, and only with them.
    SettingsData live, dialog;
    live.recent_sessions = {{"/a.tdr"}, {"/b.tdr", "/c.tdr"}};
    dialog.copy(
        &live, SettingsData::AllSections & ~SettingsData::sectionMask(SettingsData::FilesBit));
    QVERIFY(dialog.recent_sessions.isEmpty());
    dialog.copy(&live, SettingsData::sectionMask(SettingsData::FilesBit));
    QCOMPARE(dialog.recent_sessions, live.recent_sessions);
}

void TestRecentMenu::entryText_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    QTest::newRow("names only") << QStringList {"/d/line7/run.1.tdr", "/e/b.tdr"}
                                << "run.1.tdr, b.tdr";
    QTest::newRow("ampersand is a letter") << QStringList {"/d/a&b.tdr"} << "a&&b.tdr";
    QTest::newRow("long sets are cut in the middle")
        << QStringList {"/d/" + QString(50, 'a') + ".tdr", "/d/" + QString(50, 'b') + ".tdr"}
        << QString(34, 'a') + QChar(0x2026) + QString(30, 'b') + ".tdr";
}

void TestRecentMenu::entryText()
{
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QCOMPARE(RecentMenu::entryText(files), text);
}

QTEST_MAIN(TestRecentMenu)
#include "tst_recentmenu.moc"
