#include "darklook.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>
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
enum TypeRule { KeepType = 1, Bold = 2, MasterType = 3 };

struct Tweak
{
    QColor background, text;
    QColor dark, light; // the shades of a separator line
    TypeRule type = KeepType;
};

bool tweakFor(const QWidget *widget, Tweak *tweak)
{
    if (widget->inherits("LegendButton")) {
        tweak->type = MasterType; // drawn by DarkLook::drawControl
    } else if (widget->inherits("QDial")) {
        tweak->text = kDialText;
        tweak->type = Bold;
    } else if (widget->inherits("QLabel") && widget->objectName() == QLatin1String("delta")) {
        tweak->text = kDeltaText;
        tweak->type = Bold;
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

// The type the sheet gives `widget` on top of the window's: bold for the dials and the distance
// readout, bold oblique for the master's channel button.
void keepType(QWidget *widget, int rule)
{
    const bool master = rule == MasterType && widget->property("mast").toBool();
    const bool bold = rule == Bold || master;
    const QFont::Style style = master ? QFont::StyleOblique : QFont::StyleNormal;
    QFont font = widget->font();
    if (font.bold() != bold || (rule == MasterType && font.style() != style)) {
        font.setBold(bold);
        if (rule == MasterType)
            font.setStyle(style);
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
    widget->setProperty(kTweaked, int(tweak.type));
    widget->setPalette(palette);
    if (tweak.type != KeepType)
        keepType(widget, tweak.type);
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

// The frame the built-in sheet gives a channel button in `state`.
struct ChannelFrame
{
    enum Kind { Inset, Outset, Dashed } kind = Outset;
    int width = 2;
    QColor colour;
};

ChannelFrame channelFrame(const QWidget *button, QStyle::State state)
{
    static const QColor colours[] = {QColor(0, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255),
        QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    ChannelFrame frame;
    const bool checked = state & QStyle::State_On;
    const bool pressed = state & QStyle::State_Sunken;
    // Rules of equal weight: the later one wins; a hidden slot's hover rim outweighs them all.
    if (checked || pressed) {
        frame.kind = ChannelFrame::Inset;
        frame.width = 4;
    }
    const bool visible = button->property("vis").toBool();
    if (!visible)
        frame.width = 0;
    if (button->property("dropTarget").toBool()) {
        frame.kind = ChannelFrame::Dashed;
        frame.width = 3;
    }
    if (!visible && (state & QStyle::State_MouseOver))
        frame.width = 1;
    const QString name = button->objectName();
    const int slot = name.startsWith(QLatin1String("rfg_")) ? name.mid(4).toInt() : 0;
    frame.colour = slot >= 1 && slot <= 6 ? colours[slot - 1] : kText;
    return frame;
}

// One edge of a frame as a style sheet draws it: a trapezoid mitred into its neighbours, the
// lit edges of an inset or outset frame a shade lighter.
void drawFrameEdge(
    QPainter *p, const QRectF &edge, qreal dw1, qreal dw2, int side, const ChannelFrame &frame)
{
    enum { Top, Right, Bottom, Left };
    const qreal x1 = edge.left(), y1 = edge.top(), x2 = edge.right(), y2 = edge.bottom();
    const qreal width = (side == Top || side == Bottom) ? y2 - y1 : x2 - x1;
    if (frame.kind == ChannelFrame::Dashed) {
        // A line along the middle of the edge, dashed from its own corner.
        p->setPen(QPen(frame.colour, width, width == 1 ? Qt::DotLine : Qt::DashLine, Qt::FlatCap));
        if (width == 1)
            p->drawLine(QLineF(x1, y1, x2 - 1, y2 - 1));
        else if (side == Top || side == Bottom)
            p->drawLine(QLineF(x1 + width / 2, (y1 + y2) / 2, x2 - width / 2, (y1 + y2) / 2));
        else
            p->drawLine(QLineF((x1 + x2) / 2, y1 + width / 2, (x1 + x2) / 2, y2 - width / 2));
        return;
    }
    QColor colour = frame.colour;
    if ((frame.kind == ChannelFrame::Outset && (side == Top || side == Left))
        || (frame.kind == ChannelFrame::Inset && (side == Bottom || side == Right)))
        colour = colour.lighter();
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    if (width == 1 || (dw1 == 0 && dw2 == 0)) {
        p->drawRect(edge);
        return;
    }
    QPolygonF quad;
    switch (side) {
    case Top:
        quad << QPointF(x1, y1) << QPointF(x1 + dw1, y2) << QPointF(x2 - dw2, y2)
             << QPointF(x2, y1);
        break;
    case Bottom:
        quad << QPointF(x1 + dw1, y1) << QPointF(x1, y2) << QPointF(x2, y2)
             << QPointF(x2 - dw2, y1);
        break;
    case Left:
        quad << QPointF(x1, y1) << QPointF(x1, y2) << QPointF(x2, y2 - dw2)
             << QPointF(x2, y1 + dw1);
        break;
    default:
        quad << QPointF(x1, y1 + dw1) << QPointF(x1, y2 - dw2) << QPointF(x2, y2)
             << QPointF(x2, y1);
        break;
    }
    p->drawConvexPolygon(quad);
}

void drawChannelFrame(QPainter *p, const QRect &rect, const ChannelFrame &frame)
{
    if (frame.width <= 0)
        return;
    p->save();
    p->setPen(Qt::NoPen);
    p->setRenderHint(QPainter::Antialiasing); // the mitres blend, as a sheet draws them
    const QRectF r(rect);
    const qreal w = frame.width;
    enum { Top, Right, Bottom, Left };
    // In the order a style sheet draws them, each over the one before.
    drawFrameEdge(p, QRectF(r.left(), r.bottom() - w, r.width(), w), w, w, Bottom, frame);
    drawFrameEdge(p, QRectF(r.right() - w, r.top(), w, r.height()), w, w, Right, frame);
    drawFrameEdge(p, QRectF(r.left(), r.top(), w, r.height()), w, w, Left, frame);
    drawFrameEdge(p, QRectF(r.left(), r.top(), r.width(), w), w, w, Top, frame);
    p->restore();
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
        if (shownWindow && look->ownedByWindow(widget)) {
            look->giveSheet(widget);
            continue;
        }
        Tweak tweak;
        if (!widget->isWindow() && tweakFor(widget, &tweak) && look->ownedByWindow(widget))
            giveTweak(widget, tweak);
    }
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
    widget->setStyleSheet(builtInSheet());
}

void DarkLook::takeSheets()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        const int tweaked = widget->property(kTweaked).toInt();
        if (tweaked) {
            widget->setProperty(kTweaked, QVariant());
            widget->setPalette(QPalette());
            if (tweaked != KeepType) {
                QFont font = widget->font();
                font.setBold(false);
                font.setStyle(QFont::StyleNormal);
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
    if (event->type() == QEvent::FontChange && m_window && watched->isWidgetType()) {
        const int rule = watched->property(kTweaked).toInt();
        if (rule > KeepType)
            keepType(static_cast<QWidget *>(watched), rule);
    }
    return QProxyStyle::eventFilter(watched, event);
}

bool DarkLook::drawsChannel(const QWidget *widget) const
{
    return m_window && widget && !widget->testAttribute(Qt::WA_StyleSheet)
        && widget->property(kTweaked).toInt() == MasterType;
}

void DarkLook::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A channel button is polished again whenever its master or visible mark changes.
    if (drawsChannel(widget))
        keepType(widget, MasterType);
}

QSize DarkLook::sizeFromContents(ContentsType type, const QStyleOption *option,
    const QSize &contents, const QWidget *widget) const
{
    // A channel button is its contents in its frame, as under the sheet.
    if (type == CT_PushButton && option && drawsChannel(widget)) {
        const int w = channelFrame(widget, option->state).width;
        return contents + QSize(2 * w, 2 * w);
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

void DarkLook::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
    const QWidget *widget) const
{
    if (element == CE_PushButton && drawsChannel(widget)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const QColor ground = buttonColour(button->state, true);
            painter->fillRect(button->rect, ground.isValid() ? ground : kPanel);
            const ChannelFrame frame = channelFrame(widget, button->state);
            drawChannelFrame(painter, button->rect, frame);
            QStyleOptionButton label(*button);
            const int w = frame.width;
            label.rect = button->rect.adjusted(w, w, -w, -w);
            if (widget->property("mast").toBool())
                label.palette.setColor(QPalette::ButtonText, Qt::white);
            QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
            return;
        }
    }
    if (element == CE_PushButton && m_window && widget && !widget->testAttribute(Qt::WA_StyleSheet)
        && widget->window() == m_window) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const QColor colour = buttonColour(button->state, widget->inherits("InterfaceButton"));
            if (colour.isValid()) {
                QStyleOptionButton coloured(*button);
                const QPair<qint64, QRgb> key(button->palette.cacheKey(), colour.rgba());
                auto known = m_colouredPalettes.find(key);
                if (known == m_colouredPalettes.end()) {
                    // A few states and colours of a few palettes; a new look starts afresh.
                    if (m_colouredPalettes.size() > 64)
                        m_colouredPalettes.clear();
                    QPalette palette = button->palette;
                    for (const QPalette::ColorRole role :
                        {QPalette::Window, QPalette::Base, QPalette::Button})
                        palette.setColor(role, colour);
                    known = m_colouredPalettes.insert(key, palette);
                }
                coloured.palette = *known;
                QProxyStyle::drawControl(element, &coloured, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
