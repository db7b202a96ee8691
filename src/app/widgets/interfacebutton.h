// The panel push button: it knows the shared dictionary and can show its picture in colour
// while checked and in grey while not. Style sheets select on the class name, so every
// subclass is styled as an InterfaceButton too.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class Dictionary;

class InterfaceButton : public QPushButton
{
    Q_OBJECT

public:
    // No parent: the layout that takes the button adopts it.
    explicit InterfaceButton(Dictionary *dict);
    ~InterfaceButton() override;

    // Adds the picture at `path` to `icon` (colour for checked, grey for unchecked) and shows
    // it. A second call adds to the same icon; a picture that cannot be read adds nothing.
    void set_icon(const QString &path);

    // A grey copy of `pixmap` that stays transparent exactly where the source is masked out.
    static QPixmap grayPixmap(QPixmap pixmap);

    Dictionary *dict; // not owned
    QIcon icon;
};
