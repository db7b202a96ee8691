#include "legendbutton.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSizePolicy>
#include <QStyle>

#include "dictionary.h"
#include "lazyicon.h"
#include "pictureforms.h"
#include "picturepaths.h"

#include <QApplication>
#include <QPixmap>
#include <QPixmapCache>

namespace {

// The menu pictures are the same for the six buttons, and a menu is drawn only on a right
// press: the pictures are read once, when the first menu shows them. They are released with
// the application object, before the pictures' platform goes.
struct MenuIcons
{
    QIcon load, reset, clear, visible, master;
};

MenuIcons *menu_icons = nullptr;

void releaseMenuIcons()
{
    delete menu_icons;
    menu_icons = nullptr;
}

QIcon lazyFile(const QString &path)
{
    return lazyIcon([path] { return QIcon(path); });
}

const MenuIcons &menuIcons()
{
    if (!menu_icons) {
        menu_icons = new MenuIcons;
        menu_icons->load = lazyFile(picturepaths::kLoad);
        menu_icons->reset = lazyIcon([] {
            QIcon icon(picturepaths::kReset);
            icon.addFile(picturepaths::kResetDisabled, QSize(), QIcon::Disabled, QIcon::Off);
            return icon;
        });
        menu_icons->clear = lazyFile(picturepaths::kClear);
        menu_icons->visible = lazyFile(picturepaths::kVisible);
        menu_icons->master
            = lazyIcon([] { return QApplication::style()->standardIcon(QStyle::SP_ArrowUp); });
        qAddPostRoutine(releaseMenuIcons);
    }
    return *menu_icons;
}

} // namespace

LegendButton::LegendButton(Dictionary *dict, char id)
    : InterfaceButton(dict)
    , id(id)
    , contextMenu(nullptr)
    // The button owns its actions; parenting them to it makes that visible.
    , load_action(new QAction(this))
    , reset_action(new QAction(this))
    , clear_action(new QAction(this))
    , visible_action(new QAction(this))
    , master_action(new QAction(this))
{
    setContentsMargins(11, 0, 11, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The style sheet gives each slot the border colour of its trace by this name.
    const QString slotName = QStringLiteral("rfg_%1").arg(int(id) + 1);
    setObjectName(slotName);

    setCheckable(true);
    setMast(false);

    setContextMenuPolicy(Qt::CustomContextMenu);
    contextMenu = new QMenu(this);
    setName(slotName);
    contextMenu->setMinimumSize(100, 100);

    const MenuIcons &icons = menuIcons();
    load_action->setIcon(icons.load);
    reset_action->setIcon(icons.reset);
    clear_action->setIcon(icons.clear);
    visible_action->setCheckable(true);
    visible_action->setIcon(icons.visible);
    visible_action->setIconVisibleInMenu(true);
    master_action->setIcon(icons.master);

    contextMenu->addAction(load_action);
    contextMenu->addAction(reset_action);
    contextMenu->addAction(clear_action);
    contextMenu->addSeparator();
    contextMenu->addAction(master_action);
    contextMenu->addAction(visible_action);

    connect(load_action, &QAction::triggered, this, [this] { emit load_signal(this->id); });
    connect(reset_action, &QAction::triggered, this, [this] { emit reset_signal(this->id); });
    connect(clear_action, &QAction::triggered, this, [this] { emit clear_signal(this->id); });
    // Qt toggles the entry's check mark by itself; the request is the opposite of the state
    // the window last set.
    connect(visible_action, &QAction::triggered, this,
        [this] { emit visible_signal(this->id, !vis()); });
    connect(master_action, &QAction::triggered, this, [this] { emit master_signal(this->id); });
    connect(this, &QWidget::customContextMenuRequested, this,
        [this] { emit contextMenu_signal(this->id); });
}

LegendButton::~LegendButton() = default;

void LegendButton::setName(const QString &name)
{
    this->name = name;
    contextMenu->setTitle(name);
}

void LegendButton::retranslateUI()
{
    load_action->setText(dict->LOAD_STR);
    reset_action->setText(dict->RESET_STR);
    clear_action->setText(dict->CLEAR_STR);
    visible_action->setText(dict->VISIBLE_STR);
    master_action->setText(dict->MASTER_STR);
}

void LegendButton::menuEnable(bool enable)
{
    master_action->setEnabled(enable);
    reset_action->setEnabled(enable);
    clear_action->setEnabled(enable);
    visible_action->setEnabled(enable);
}

void LegendButton::setVis(bool visible)
{
    // The signal fires on every call; the rules only need re-evaluating when the value moved.
    const bool changed = m_visible_st != visible;
    m_visible_st = visible;
    emit visChanged(visible);
    if (changed)
        restyle();
}

bool LegendButton::vis() const
{
    return m_visible_st;
}

void LegendButton::setMast(bool master)
{
    const bool changed = m_master_st != master;
    m_master_st = master;
    emit mastChanged(master);
    master_action->setEnabled(!master);
    if (changed)
        restyle();
}

bool LegendButton::mast() const
{
    return m_master_st;
}

void LegendButton::restyle()
{
    // Property selectors are evaluated when a sheet is applied. Re-setting the button's own
    // sheet is enough only when it has one; the window's sheet, which holds the
    // LegendButton[vis=...] rules, needs the style to forget and rebuild this widget's rules.
    // A button that was never polished gets fresh rules at its first polish anyway.
    setStyleSheet(styleSheet());
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
    }
    update();
}

// The picture of a slot's button. Building an icon from its file decodes the picture every
// time; the decoded picture is kept instead, and an icon made from it paints the same.
QIcon slotIcon(int slot, bool shown, bool master)
{
    const QString path = picturepaths::slot(slot, shown, master);
    const QString key = QStringLiteral("varnel-slot-icon:") + path;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = pictureforms::colour(path);
        if (!picture.isNull())
            QPixmapCache::insert(key, picture);
    }
    return QIcon(picture);
}
