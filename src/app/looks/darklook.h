// The program's built-in dark look, at a fraction of a style sheet's cost. A style sheet on the
// main window sends every widget in it through the style-sheet machinery (rules matched at each
// polish, every button painted through it); here the main window gets the colours through its
// palette, and this proxy style gives the panel buttons their state colours and draws the
// channel buttons' frames, pixel for pixel as the built-in sheet does. The few widgets with
// rules of their own (dials, the distance readout, the chart view, separator lines) get them as
// palette roles and type. The built-in sheet itself goes only on the windows the main window
// opens (dialogs, menus), when they are first shown. Any other style text, an empty one
// included, is applied to the main window as it stands.
#pragma once

#include <QHash>
#include <QPair>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QString>

class QEvent;
class QObject;
class QPainter;
class QStyleOption;
class QWidget;

class DarkLook : public QProxyStyle
{
    Q_OBJECT

public:
    // Gives `window`, its widgets and the windows it owns the look of `sheet`: the built-in
    // look when the text equals the built-in sheet, otherwise `sheet` as the window's style
    // sheet and `alsoSheeted` (windows of its own kept apart, e.g. a hidden dialog) the same.
    static void apply(QWidget *window, const QString &sheet, QWidget *alsoSheeted = nullptr);

    // The text of the built-in style sheet, read once.
    static const QString &builtInSheet();

    // Whether `window` shows the built-in look through this style.
    static bool shows(const QWidget *window);

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
        const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DarkLook(const QString &baseKey);
    static DarkLook *installed();

    bool ownedByWindow(const QWidget *widget) const;
    bool drawsChannel(const QWidget *widget) const;
    void giveSheet(QWidget *widget) const;
    void takeSheets();

    QPointer<QWidget> m_window; // the window shown in the built-in look, if any
    // The panel buttons' palettes in their state colours, made once for each palette and
    // colour: a palette made anew on every paint has a new cache key, and the base style's
    // pictures of the button, kept under that key, would then be drawn and stored again each
    // time.
    mutable QHash<QPair<qint64, QRgb>, QPalette> m_colouredPalettes;
};
