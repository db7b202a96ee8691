// What the program prints on its terminal: its debug lines only when a logging rule asks for
// them, and no complaint from the style watcher about a home folder closed to the user.
#include "unprivileged.h"
#include "windowfixture.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

struct Message
{
    QtMsgType type;
    QString category;
    QString text;
};

// Qt's message handler is a plain function with no room for user data, so collect() finds the
// living Collector through this pointer. It is null while there is none.
QVector<Message> *g_messages = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_messages)
        g_messages->append({type, QString::fromLatin1(context.category), text});
}

// Every message the program gives while it lives, in place of the terminal.
struct Collector
{
    QVector<Message> messages;
    QtMessageHandler previous;
    Collector()
    {
        // The pointer is set before the handler goes in, and the destructor undoes both in
        // reverse, so collect() is never installed without a list to fill. Use one Collector at a
        // time: the end of an inner one would null the pointer the outer one still needs.
        g_messages = &messages;
        previous = qInstallMessageHandler(collect);
    }
    ~Collector()
    {
        qInstallMessageHandler(previous);
        g_messages = nullptr;
    }
    // The category is put in front of the text, so a later filter() matches on either.
    QStringList of(QtMsgType type) const
    {
        QStringList out;
        for (const Message &m : messages)
            if (m.type == type)
                out << m.category + ": " + m.text;
        return out;
    }
};

} // namespace

// The message handler, the logging rules and HOME belong to the whole process, so each is put
// back: the handler by Collector, the rules by cleanup(), HOME by styleWatcher() ahead of its
// final checks.
class TestTerminalOutput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }
    void debugLinesFollowTheRules_data();
    void debugLinesFollowTheRules();
    void styleWatcher_data();
    void styleWatcher();
};

void TestTerminalOutput::debugLinesFollowTheRules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no rule") << QString() << false;
    QTest::newRow("resize on") << "varnel.resize.debug=true" << true;
    QTest::newRow("all of ours on") << "varnel.*.debug=true" << true;
    // When several rules match a category the last one wins, so the order of these two lines
    // matters. Debug lines of other categories may still arrive in this row.
    QTest::newRow("all on, ours off") << "*.debug=true\nvarnel.*.debug=false" << false;
}

void TestTerminalOutput::debugLinesFollowTheRules()
{
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    QLoggingCategory::setFilterRules(rules);
    QStringList resizeLines;
    {
        // The inner scope puts the old handler back before the final checks, also when a check
        // inside it returns early. The resize lines are copied out because the collector's list
        // ends with the scope.
        Collector collector;
        w->resize(900, 560);
        MainWindowProbe::runResizePass(*w);
        for (const Message &m : collector.messages)
            if (m.category == "varnel.resize")
                resizeLines << m.text;
        // Without a rule the terminal gets no debug line at all, whatever its category.
        if (rules.isEmpty())
            QVERIFY2(collector.of(QtDebugMsg).isEmpty(),
                qPrintable(collector.of(QtDebugMsg).join('\n')));
        if (!shown)
            QVERIFY2(collector.of(QtDebugMsg).filter("before resize").isEmpty(),
                qPrintable(collector.of(QtDebugMsg).join('\n')));
    }
    if (!shown) {
        QVERIFY2(resizeLines.isEmpty(), qPrintable(resizeLines.join('\n')));
        return;
    }
    // The three stages of one pass, in Qt's debug-stream form.
    QVERIFY2(resizeLines.size() >= 3, qPrintable(resizeLines.join('\n')));
    // The size check above keeps these three indexes in range. Further lines may follow, but the
    // first three must come in this order.
    QVERIFY2(resizeLines[0].startsWith("1 before resize QRectF("), qPrintable(resizeLines[0]));
    QVERIFY2(resizeLines[1].startsWith("2 after resize QRectF("), qPrintable(resizeLines[1]));
    QVERIFY2(resizeLines[2].startsWith("5 after correction QRectF("), qPrintable(resizeLines[2]));
    QVERIFY2(resizeLines[2].contains("QSize("), qPrintable(resizeLines[2]));
}

void TestTerminalOutput::styleWatcher_data()
{
    QTest::addColumn<bool>("closedHome");
    QTest::newRow("readable home") << false;
    QTest::newRow("home closed to the user") << true;
}

void TestTerminalOutput::styleWatcher()
{
    QFETCH(bool, closedHome);
    // Root passes through any closed folder; the case is only a case for an ordinary user.
    if (closedHome && unprivileged::needed())
        VARNEL_RUN_UNPRIVILEGED();
    QTemporaryDir homeDir;
    const QString home = homeDir.filePath("home");
    QVERIFY(QDir().mkpath(home + "/Varnel/style"));
    const QString style = home + "/Varnel/style/style_2.qss";
    QFile file(style);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QWidget { }\n");
    file.close();
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // An empty permission set clears every mode bit. It has to come after the style file is
    // written, since nothing under the folder can be reached afterwards.
    if (closedHome)
        QVERIFY(QFile::setPermissions(home, QFileDevice::Permissions()));
    QStringList warnings;
    QStringList watched;
    {
        // Declared before the fixture, the collector outlives it and also catches what the window
        // prints while closing. The warnings are read earlier, with the window still open.
        Collector collector;
        WindowFixture f;
        f.start();
        watched = f.w->CSS_watcher.files();
        warnings = collector.of(QtWarningMsg) + collector.of(QtCriticalMsg);
    }
    // Access and HOME are restored before any check, because a failing check leaves the function
    // at once and the temporary folder could then not be emptied.
    QFile::setPermissions(
        home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", oldHome);
    QVERIFY2(warnings.filter("inotify").isEmpty(), qPrintable(warnings.join('\n')));
    QCOMPARE(watched, closedHome ? QStringList() : QStringList {style});
}

QTEST_MAIN(TestTerminalOutput)
#include "tst_terminaloutput.moc"
