/*
 * Builds a checkable button that carries its parameter number and filters its own events, letting
 * each one pass through.
 */
#include "parambutton.h"

#include <QSizePolicy>

ParamButton::ParamButton(Dictionary *d, char id)
    : InterfaceButton(d)
    , id(id)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCheckable(true);
    installEventFilter(this);
}

ParamButton::~ParamButton() = default;

bool ParamButton::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}
