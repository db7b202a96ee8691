// The built-in look drawn without its style sheet: a channel button must look as the built-in
// sheet draws it, in each state the sheet's rules tell apart, and a panel button likewise.
#include "darklook.h"
#include "dictionary.h"
#include "interfacebutton.h"
#include "legendbutton.h"
#include "resources_init.h"

#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

class TestDarkLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void channelButtonAsSheet_data();
    void channelButtonAsSheet();
    void panelButtonAsSheet_data();
    void panelButtonAsSheet();

private:
    // What a row does to the button: marks of the channel (shown, master) and button states.
    enum Setup { Shown = 1, Checked = 2, Down = 4, Master = 8, Disabled = 16, DropTarget = 32 };
    // The button made by `make` in a small window, set up, shown in the built-in look through
    // the window's style (`sheet` false) or through the built-in sheet on the window.
    QImage picture(const std::function<QPushButton *()> &make, int setup, bool sheet);

    Dictionary dict;
};

void TestDarkLook::initTestCase()
{
    initVarnelResources();
    QVERIFY(!DarkLook::builtInSheet().isEmpty());
}

QImage TestDarkLook::picture(const std::function<QPushButton *()> &make, int setup, bool sheet)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QPushButton *button = make();
    layout->addWidget(button);
    window.resize(200, 80);
    if (sheet)
        window.setStyleSheet(DarkLook::builtInSheet());
    else
        DarkLook::apply(&window, DarkLook::builtInSheet());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QImage();
    if (auto *channel = qobject_cast<LegendButton *>(button)) {
        channel->setVis(setup & Shown);
        channel->setMast(setup & Master);
    }
    button->setChecked(setup & Checked);
    button->setDown(setup & Down);
    button->setEnabled(!(setup & Disabled));
    button->setProperty("dropTarget", bool(setup & DropTarget));
    // Property selectors are looked at again when the widget is polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
    QApplication::processEvents();
    return button->grab().toImage();
}

void TestDarkLook::channelButtonAsSheet_data()
{
    QTest::addColumn<int>("setup");
    QTest::newRow("shown, not selected") << int(Shown);
    QTest::newRow("shown, selected") << (Shown | Checked);
    QTest::newRow("pressed") << (Shown | Down);
    QTest::newRow("empty slot") << 0;
    QTest::newRow("master, selected") << (Shown | Master | Checked);
    QTest::newRow("disabled") << (Shown | Disabled);
    QTest::newRow("file dragged over") << (Shown | DropTarget);
}

void TestDarkLook::channelButtonAsSheet()
{
    QFETCH(int, setup);
    const auto make = [this] {
        auto *b = new LegendButton(&dict, 2);
        b->setText(QStringLiteral("RFG 3\n15 Feb 2021"));
        return b;
    };
    const QImage drawn = picture(make, setup, false);
    const QImage sheet = picture(make, setup, true);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn, sheet);
}

void TestDarkLook::panelButtonAsSheet_data()
{
    QTest::addColumn<int>("setup");
    QTest::newRow("plain") << 0;
    QTest::newRow("checked") << int(Checked);
    QTest::newRow("checked, pressed") << (Checked | Down);
    QTest::newRow("disabled") << int(Disabled);
}

void TestDarkLook::panelButtonAsSheet()
{
    QFETCH(int, setup);
    const auto make = [this] {
        auto *b = new InterfaceButton(&dict);
        b->setCheckable(true);
        b->setText(QStringLiteral("Smooth"));
        return b;
    };
    const QImage drawn = picture(make, setup, false);
    const QImage sheet = picture(make, setup, true);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn, sheet);
}

QTEST_MAIN(TestDarkLook)
#include "tst_darklook.moc"
