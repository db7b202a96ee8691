// The checkable button of one adjustable parameter in the parameter grid.
#pragma once

#include "interfacebutton.h"

class ParamButton : public InterfaceButton
{
    Q_OBJECT

public:
    ParamButton(Dictionary *d, char id);
    ~ParamButton() override;

    // Lets every event pass unchanged; the window installs its own filter beside this one.
    bool eventFilter(QObject *watched, QEvent *event) override;

    char id; // the parameter number, also the button's id in the parameter group (9: reserve)
};
