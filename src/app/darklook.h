// The program's built-in dark look, at a fraction of a style sheet's cost. A style sheet on the
// main window sends every widget in it through the style-sheet machinery (rules matched at each
// polish, every button painted through it); here the colours come from the application palette,
// the panel buttons' state colours from this proxy style, and the built-in sheet is set only on
// the few widgets whose look a palette cannot give (the trace buttons' rims, the dials' and the
// distance readout's bold type, the chart view's frame) and on the windows the main window
// opens (dialogs, menus). Any other style text, an empty one included, is applied to the main
// window as it stands.
#pragma once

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
};
