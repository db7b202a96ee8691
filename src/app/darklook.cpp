#include "darklook.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QPalette>
#include <QStringList>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// Marks the widgets that carry the built-in sheet because this look gave it to them.
constexpr char kGivenSheet[] = "darkLookSheet";

const QColor kPanel(64, 65, 66);
const QColor kText(230, 230, 230);
const QColor kDisabledButtonText(150, 150, 150);
const QColor kChecked(100, 105, 110);
const QColor kPressedChecked(110, 115, 120);
const QColor kHover(80, 85, 90);
const QColor kDialText(64, 65, 66);
const QColor kDeltaText(255, 255, 0);
const QColor kViewBackground(80, 100, 200);
const QColor kViewText(180, 100, 200);
const QColor kLineDark(43, 43, 44); // the panel colour darker by half
const QColor kLineLight(74, 75, 76); // and lighter by 15 %

// Marks the widgets whose palette and type this look set.
constexpr char kTweaked[] = "darkLookTweak";

// What the built-in sheet gives a few widgets beyond the panel colours, in the palette roles
// its background and colour declarations fill.
struct Tweak
{
    QColor background, text;
    QColor dark, light; // the shades of a separator line
    bool bold = false;
};

bool tweakFor(const QWidget *widget, Tweak *tweak)
{
    if (widget->inherits("QDial")) {
        tweak->text = kDialText;
        tweak->bold = true;
    } else if (widget->inherits("QLabel") && widget->objectName() == QLatin1String("delta")) {
        tweak->text = kDeltaText;
        tweak->bold = true;
    } else if (widget->inherits("QGraphicsView")) {
        tweak->background = kViewBackground;
        tweak->text = kViewText;
    } else if (widget->metaObject() == &QFrame::staticMetaObject) {
        // The sheet shades separator lines from the panel colour.
        const auto *frame = static_cast<const QFrame *>(widget);
        if (frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine)
            return false;
        tweak->dark = kLineDark;
        tweak->light = kLineLight;
    } else {
        return false;
    }
    return true;
}

void keepBold(QWidget *widget)
{
    QFont font = widget->font();
    if (!font.bold()) {
        font.setBold(true);
        widget->setFont(font);
    }
}

void giveTweak(QWidget *widget, const Tweak &tweak)
{
    QPalette palette;
    if (tweak.background.isValid()) {
        for (const QPalette::ColorRole role :
            {QPalette::Window, QPalette::Base, QPalette::Button, widget->backgroundRole()})
            palette.setColor(role, tweak.background);
    }
    if (tweak.text.isValid()) {
        for (const QPalette::ColorRole role :
            {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, widget->foregroundRole()})
            palette.setColor(role, tweak.text);
    }
    if (tweak.dark.isValid()) {
        palette.setColor(QPalette::Dark, tweak.dark);
        palette.setColor(QPalette::Light, tweak.light);
    }
    widget->setProperty(kTweaked, tweak.bold ? 2 : 1);
    widget->setPalette(palette);
    if (tweak.bold)
        keepBold(widget);
}

QPointer<DarkLook> installed_look;

// What the built-in sheet's rules for every widget make of the toolkit's palette. It is the
// window's own, not the application's: icons derive their disabled forms from the
// application's palette, as they did under the sheet.
QPalette darkPalette()
{
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, kPanel);
    for (const QPalette::ColorRole role :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, kText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledButtonText);
    return palette;
}

// The background the built-in sheet gives a push button in `state`, or an invalid colour where
// it leaves the panel colour.
QColor buttonColour(QStyle::State state, bool panelButton)
{
    const bool checked = state & QStyle::State_On;
    if (panelButton) {
        if (checked && (state & QStyle::State_Sunken))
            return kPressedChecked;
        if (!checked && (state & QStyle::State_MouseOver))
            return kHover;
    }
    return checked ? kChecked : QColor();
}

// The class names a rule can select on `widget` or on one of its children: its own class and
// its base classes, and theirs.
QStringList classesWithin(const QWidget *widget)
{
    QStringList names;
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(const_cast<QWidget *>(widget));
    for (const QWidget *w : qAsConst(widgets)) {
        for (const QMetaObject *m = w->metaObject(); m; m = m->superClass())
            names.append(QString::fromLatin1(m->className()));
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

// The rules of `sheet` that can apply to a widget of one of `classes`: a widget given only
// these looks as it does under the whole sheet, and parsing them costs a fraction. A selector
// that does not start with a class name, or that has a combinator, is kept whatever it names.
QString rulesFor(const QString &sheet, const QStringList &classes)
{
    QString text = sheet;
    for (int start = text.indexOf(QLatin1String("/*")); start >= 0;
         start = text.indexOf(QLatin1String("/*"), start)) {
        const int end = text.indexOf(QLatin1String("*/"), start + 2);
        text.remove(start, end < 0 ? text.size() - start : end + 2 - start);
    }
    QString kept;
    const QStringList rules = text.split(QLatin1Char('}'));
    for (const QString &rule : rules) {
        const int open = rule.indexOf(QLatin1Char('{'));
        if (open < 0)
            continue;
        const QStringList selectors = rule.left(open).split(QLatin1Char(','));
        bool applies = false;
        for (const QString &raw : selectors) {
            const QString selector = raw.trimmed();
            int n = 0;
            while (n < selector.size()
                && (selector.at(n).isLetterOrNumber() || selector.at(n) == QLatin1Char('_')))
                ++n;
            const bool plain = n > 0 && !selector.contains(QLatin1Char(' '))
                && !selector.contains(QLatin1Char('>'));
            if (!plain || classes.contains(selector.left(n)))
                applies = true;
        }
        if (applies)
            kept += rule.trimmed() + QLatin1String("\n}\n");
    }
    return kept;
}

QString styleKey(const QStyle *style)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return style->name();
#else
    return style->objectName();
#endif
}

} // namespace

DarkLook::DarkLook(const QString &baseKey)
    : QProxyStyle(baseKey)
{ }

DarkLook *DarkLook::installed()
{
    if (installed_look && QApplication::style() == installed_look.data())
        return installed_look;
    auto *look = new DarkLook(styleKey(QApplication::style()));
    QApplication::setStyle(look); // the application owns it from here
    qApp->installEventFilter(look);
    installed_look = look;
    return look;
}

const QString &DarkLook::builtInSheet()
{
    static const QString text = [] {
        QFile file(QStringLiteral(":/style/style_2.qss"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }();
    return text;
}

bool DarkLook::shows(const QWidget *window)
{
    return window && installed_look && installed_look->m_window == window;
}

void DarkLook::apply(QWidget *window, const QString &sheet, QWidget *alsoSheeted)
{
    const bool builtIn = !sheet.isEmpty() && sheet == builtInSheet();
    if (!builtIn && !installed_look) {
        // Nothing of this look has been shown: the text is all there is.
        window->setStyleSheet(sheet);
        if (alsoSheeted)
            alsoSheeted->setStyleSheet(sheet);
        return;
    }
    DarkLook *look = installed();
    look->takeSheets();
    if (!builtIn) {
        if (look->m_window == window)
            look->m_window = nullptr;
        window->setPalette(QPalette());
        window->setStyleSheet(sheet);
        if (alsoSheeted)
            alsoSheeted->setStyleSheet(sheet);
        return;
    }
    look->m_window = window;
    window->setStyleSheet(QString());
    if (alsoSheeted)
        alsoSheeted->setStyleSheet(QString());
    window->setPalette(darkPalette());
    // Parents come before their children here, so a window given the sheet passes it on to
    // its widgets. Windows never shown yet get it when they are (eventFilter).
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const bool shownWindow = widget->isWindow() && widget->testAttribute(Qt::WA_WState_Created);
        if ((shownWindow || needsSheet(widget)) && look->ownedByWindow(widget)) {
            look->giveSheet(widget);
            continue;
        }
        Tweak tweak;
        if (!widget->isWindow() && tweakFor(widget, &tweak) && look->ownedByWindow(widget))
            giveTweak(widget, tweak);
    }
}

bool DarkLook::needsSheet(const QWidget *widget)
{
    return widget->inherits("LegendButton");
}

bool DarkLook::ownedByWindow(const QWidget *widget) const
{
    if (!m_window || !widget->styleSheet().isEmpty())
        return false;
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (p == m_window)
            return true;
        if (!p->styleSheet().isEmpty())
            return false; // it inherits a sheet already
    }
    return false;
}

void DarkLook::giveSheet(QWidget *widget) const
{
    widget->setProperty(kGivenSheet, true);
    // A window gets the whole sheet: widgets may be added to it later. Other widgets the rules
    // for what they hold, and widgets of the same classes share one text.
    if (widget->isWindow()) {
        widget->setStyleSheet(builtInSheet());
        return;
    }
    static QHash<QString, QString> sheets;
    const QStringList classes = classesWithin(widget);
    const QString key = classes.join(QLatin1Char(' '));
    auto known = sheets.find(key);
    if (known == sheets.end())
        known = sheets.insert(key, rulesFor(builtInSheet(), classes));
    widget->setStyleSheet(*known);
}

void DarkLook::takeSheets()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        const int tweaked = widget->property(kTweaked).toInt();
        if (tweaked) {
            widget->setProperty(kTweaked, QVariant());
            widget->setPalette(QPalette());
            if (tweaked == 2) {
                QFont font = widget->font();
                font.setBold(false);
                widget->setFont(font);
            }
        }
        if (widget->property(kGivenSheet).toBool()) {
            widget->setProperty(kGivenSheet, QVariant());
            widget->setStyleSheet(QString());
        }
    }
}

bool DarkLook::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog or menu of the window gets the sheet when it is first shown: its native window
    // is made then, before it is laid out and sized. Giving it at its polish would cost its
    // parse at start-up, when the main window's polish reaches its hidden dialogs too.
    if (event->type() == QEvent::WinIdChange && m_window && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget != m_window && !widget->property(kGivenSheet).toBool()
            && ownedByWindow(widget))
            giveSheet(widget);
    }
    // The window sets every widget's type size as it is resized; the bold the sheet would keep
    // through that is put back.
    if (event->type() == QEvent::FontChange && m_window && watched->isWidgetType()
        && watched->property(kTweaked).toInt() == 2)
        keepBold(static_cast<QWidget *>(watched));
    return QProxyStyle::eventFilter(watched, event);
}

void DarkLook::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
    const QWidget *widget) const
{
    if (element == CE_PushButton && m_window && widget && !widget->testAttribute(Qt::WA_StyleSheet)
        && widget->window() == m_window) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const QColor colour = buttonColour(button->state, widget->inherits("InterfaceButton"));
            if (colour.isValid()) {
                QStyleOptionButton coloured(*button);
                for (const QPalette::ColorRole role :
                    {QPalette::Window, QPalette::Base, QPalette::Button})
                    coloured.palette.setColor(role, colour);
                QProxyStyle::drawControl(element, &coloured, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
