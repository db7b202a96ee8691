// Guards the legend button: its name, menu and actions, signals that carry the slot number,
// the vis/mast properties and their effect on the style sheet's property selectors.
#include "dictionary.h"
#include "legendbutton.h"
#include "resources_init.h"

#include "slotrules.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

namespace {

enum Trigger { Load, Reset, Clear, Master, Visible, ContextMenu };

QAction *actionOf(LegendButton &b, int which)
{
    switch (which) {
    case Load:
        return b.load_action;
    case Reset:
        return b.reset_action;
    case Clear:
        return b.clear_action;
    case Master:
        return b.master_action;
    case Visible:
        return b.visible_action;
    }
    return nullptr;
}

} // namespace

class TestLegendButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void construction_data();
    void construction();
    void signalsCarryId_data();
    void signalsCarryId();
    void setVisibleRequestsOpposite_data();
    void setVisibleRequestsOpposite();
    void masterEntryFollowsMast();
    void menuEnableKeepsLoad();
    void settersEmitEveryTime();
    void retranslate_data();
    void retranslate();
    void entryPictures_data();
    void entryPictures();
    void propertySelectorsReapplied_data();
    void propertySelectorsReapplied();

private:
    Dictionary dict;
};

void TestLegendButton::initTestCase()
{
    initVarnelResources();
}

void TestLegendButton::cleanup()
{
    qApp->setStyleSheet(QString());
}

void TestLegendButton::construction_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("first slot") << 0 << "rfg_1";
    QTest::newRow("last slot") << 5 << "rfg_6";
}

void TestLegendButton::construction()
{
    QFETCH(int, id);
    QFETCH(QString, objectName);
    LegendButton b(&dict, static_cast<char>(id));

    QCOMPARE(int(b.id), id);
    QCOMPARE(b.objectName(), objectName);
    QCOMPARE(b.name, objectName);
    QCOMPARE(b.contextMenu->title(), objectName);
    QCOMPARE(b.contextMenu->parent(), &b);
    QCOMPARE(b.contextMenu->minimumSize(), QSize(100, 100));
    QCOMPARE(b.contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(b.contentsMargins(), QMargins(11, 0, 11, 0));
    QVERIFY(b.isCheckable());
    QVERIFY(b.inherits("InterfaceButton"));
    QCOMPARE(b.metaObject()->className(), "LegendButton");

    // A never-used slot starts hidden and not master.
    QCOMPARE(b.vis(), false);
    QCOMPARE(b.property("vis").toBool(), false);
    QCOMPARE(b.mast(), false);
    QVERIFY(b.master_action->isEnabled());
    QVERIFY(b.visible_action->isCheckable());
    QVERIFY(b.visible_action->isIconVisibleInMenu());

    const QList<QAction *> entries = b.contextMenu->actions();
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries.at(0), b.load_action);
    QCOMPARE(entries.at(1), b.reset_action);
    QCOMPARE(entries.at(2), b.clear_action);
    QVERIFY(entries.at(3)->isSeparator());
    QCOMPARE(entries.at(4), b.master_action);
    QCOMPARE(entries.at(5), b.visible_action);
    // Texts arrive with the first retranslation.
    QVERIFY(b.load_action->text().isEmpty());
}

void TestLegendButton::signalsCarryId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("spyIndex");
    const struct
    {
        const char *name;
        Trigger trigger;
    } rows[] = {{"load", Load}, {"reset", Reset}, {"clear", Clear}, {"master", Master},
        {"visible", Visible}, {"context menu", ContextMenu}};
    // Spies are listed in the order load, reset, clear, visible, master, context menu.
    const int spyOf[] = {0, 1, 2, 4, 3, 5};
    for (int id : {0, 4}) {
        for (const auto &row : rows) {
            QTest::addRow("%s, slot %d", row.name, id)
                << id << int(row.trigger) << spyOf[row.trigger];
        }
    }
}

void TestLegendButton::signalsCarryId()
{
    QFETCH(int, id);
    QFETCH(int, trigger);
    QFETCH(int, spyIndex);
    LegendButton b(&dict, static_cast<char>(id));

    QSignalSpy load(&b, &LegendButton::load_signal);
    QSignalSpy reset(&b, &LegendButton::reset_signal);
    QSignalSpy clear(&b, &LegendButton::clear_signal);
    QSignalSpy visible(&b, &LegendButton::visible_signal);
    QSignalSpy master(&b, &LegendButton::master_signal);
    QSignalSpy menu(&b, &LegendButton::contextMenu_signal);
    QSignalSpy *spies[] = {&load, &reset, &clear, &visible, &master, &menu};

    if (trigger == ContextMenu) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3));
        QApplication::sendEvent(&b, &event);
    } else {
        actionOf(b, trigger)->trigger();
    }

    for (int i = 0; i < slotrules::kSlots; ++i)
        QCOMPARE(spies[i]->count(), i == spyIndex ? 1 : 0);
    QCOMPARE(int(spies[spyIndex]->at(0).at(0).value<char>()), id);
    // The button never opens its own menu.
    QVERIFY(!b.contextMenu->isVisible());
}

void TestLegendButton::setVisibleRequestsOpposite_data()
{
    QTest::addColumn<bool>("vis");
    QTest::addColumn<bool>("checkMark");
    QTest::newRow("shown") << true << false;
    QTest::newRow("hidden") << false << false;
    // The check mark drifts from the property when the window refuses a request; the request
    // still follows the property.
    QTest::newRow("shown, check mark set") << true << true;
}

void TestLegendButton::setVisibleRequestsOpposite()
{
    QFETCH(bool, vis);
    QFETCH(bool, checkMark);
    LegendButton b(&dict, 2);
    b.setVis(vis);
    b.visible_action->setChecked(checkMark);
    QSignalSpy request(&b, &LegendButton::visible_signal);
    QSignalSpy changed(&b, &LegendButton::visChanged);

    b.visible_action->trigger();

    QCOMPARE(request.count(), 1);
    QCOMPARE(int(request.at(0).at(0).value<char>()), 2);
    QCOMPARE(request.at(0).at(1).toBool(), !vis);
    QCOMPARE(b.vis(), vis);
    QCOMPARE(changed.count(), 0);
}

void TestLegendButton::masterEntryFollowsMast()
{
    LegendButton b(&dict, 1);
    QSignalSpy changed(&b, &LegendButton::mastChanged);

    b.setMast(true);
    QCOMPARE(b.mast(), true);
    QVERIFY(!b.master_action->isEnabled());

    // The later call wins over menuEnable(false).
    b.menuEnable(false);
    b.setMast(false);
    QCOMPARE(b.mast(), false);
    QVERIFY(b.master_action->isEnabled());
    QVERIFY(!b.reset_action->isEnabled());

    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
}

void TestLegendButton::menuEnableKeepsLoad()
{
    LegendButton b(&dict, 0);
    b.menuEnable(false);
    QVERIFY(b.load_action->isEnabled());
    QVERIFY(!b.reset_action->isEnabled());
    QVERIFY(!b.clear_action->isEnabled());
    QVERIFY(!b.visible_action->isEnabled());
    QVERIFY(!b.master_action->isEnabled());

    b.menuEnable(true);
    for (QAction *a :
        {b.load_action, b.reset_action, b.clear_action, b.visible_action, b.master_action})
        QVERIFY(a->isEnabled());
}

void TestLegendButton::settersEmitEveryTime()
{
    LegendButton b(&dict, 0);
    QSignalSpy vis(&b, &LegendButton::visChanged);
    QSignalSpy mast(&b, &LegendButton::mastChanged);

    b.setVis(true);
    b.setVis(true);
    QCOMPARE(vis.count(), 2);
    QCOMPARE(vis.at(0).at(0).toBool(), true);
    QCOMPARE(vis.at(1).at(0).toBool(), true);

    // Through the property system, as a style or the window may write it.
    QVERIFY(b.setProperty("mast", false));
    QCOMPARE(mast.count(), 1);
    QCOMPARE(mast.at(0).at(0).toBool(), false);
    QVERIFY(b.setProperty("vis", false));
    QCOMPARE(vis.count(), 3);
    QCOMPARE(b.vis(), false);
}

void TestLegendButton::retranslate_data()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("text");
    QTest::newRow("load") << int(Load) << "Load";
    QTest::newRow("reset") << int(Reset) << "Reset";
    QTest::newRow("clear") << int(Clear) << "Clear";
    QTest::newRow("visible") << int(Visible) << "set Visible";
    QTest::newRow("master") << int(Master) << "Set as Master";
}

void TestLegendButton::retranslate()
{
    QFETCH(int, trigger);
    QFETCH(QString, text);
    Dictionary d;
    LegendButton b(&d, 0);
    d.setStrings();
    QVERIFY(actionOf(b, trigger)->text().isEmpty());
    b.retranslateUI();
    QCOMPARE(actionOf(b, trigger)->text(), text);
}

void TestLegendButton::entryPictures_data()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("picture");
    QTest::newRow("load") << int(Load) << "://icons/rest_64/load";
    QTest::newRow("reset") << int(Reset) << "://icons/rest_64/reset";
    QTest::newRow("clear") << int(Clear) << "://icons/rest_64/clear";
    QTest::newRow("visible") << int(Visible) << ":/icons/eye_opened";
}

// The resource names carry no extension; a wrong name would leave a menu entry blank.
void TestLegendButton::entryPictures()
{
    QFETCH(int, trigger);
    QFETCH(QString, picture);
    LegendButton b(&dict, 0);
    const QSize size(32, 32);
    const QImage expected = QIcon(picture).pixmap(size).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(actionOf(b, trigger)->icon().pixmap(size).toImage(), expected);
    QVERIFY(!b.master_action->icon().isNull());

    if (trigger == Reset) {
        // Disabled, the entry shows its own drawn picture instead of a generated grey one.
        const QImage disabled
            = QIcon(QStringLiteral("://icons/rest_64/reset_disable")).pixmap(size).toImage();
        QVERIFY(!disabled.isNull());
        QCOMPARE(
            b.reset_action->icon().pixmap(size, QIcon::Disabled, QIcon::Off).toImage(), disabled);
    }
}

void TestLegendButton::propertySelectorsReapplied_data()
{
    QTest::addColumn<bool>("onApplication");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("matching");
    QTest::newRow("vis, window sheet") << false << "vis" << false;
    QTest::newRow("vis, application sheet") << true << "vis" << false;
    QTest::newRow("mast, window sheet") << false << "mast" << true;
    QTest::newRow("mast, application sheet") << true << "mast" << true;
}

// The selectors live in the window's (or the application's) sheet, not in the button's own,
// which is empty: re-setting an empty own sheet alone would leave the old rules in force.
void TestLegendButton::propertySelectorsReapplied()
{
    QFETCH(bool, onApplication);
    QFETCH(QString, property);
    QFETCH(bool, matching); // the value that the property selector matches

    const QString sheet = QStringLiteral(
        "LegendButton { border: 6px solid rgb(200, 0, 0); color: rgb(0, 0, 200); }"
        "LegendButton[vis=\"false\"] { border-width: 0px; color: rgb(0, 150, 0); }"
        "LegendButton[mast=\"true\"] { border-width: 0px; color: rgb(0, 150, 0); }");
    QWidget window;
    if (onApplication)
        qApp->setStyleSheet(sheet);
    else
        window.setStyleSheet(sheet);
    auto *layout = new QVBoxLayout(&window);
    auto *b = new LegendButton(&dict, 0);
    layout->addWidget(b);
    b->setText(QStringLiteral("RFG 1"));
    window.resize(160, 80);

    const bool isVis = property == QLatin1String("vis");
    if (!isVis)
        b->setVis(true); // so that only the master selector can match
    const auto set = [&](bool value) {
        if (isVis)
            b->setVis(value);
        else
            b->setMast(value);
    };
    set(matching);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QColor matched(0, 150, 0);
    const QColor plain(0, 0, 200);
    QCOMPARE(b->palette().color(b->foregroundRole()), matched);
    const QImage borderless = b->grab().toImage();

    set(!matching);
    QCOMPARE(b->palette().color(b->foregroundRole()), plain);
    QVERIFY(b->grab().toImage() != borderless);

    set(matching);
    QCOMPARE(b->palette().color(b->foregroundRole()), matched);
    QCOMPARE(b->grab().toImage(), borderless);
}

QTEST_MAIN(TestLegendButton)
#include "tst_legendbutton.moc"
