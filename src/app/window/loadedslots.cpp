#include "loadedslots.h"

#include "legendbutton.h"
#include "mainwindow.h"
#include "miscfunc.h"
#include "slotrules.h"

#include <QTimer>

namespace loadedslots {

bool any(const MainWindow *window)
{
    return (window->rfg_read_index & slotrules::kAllSlots) != 0;
}

bool holds(const MainWindow *window, int slot)
{
    return slot >= 0 && slot < 6 && checkbit(window->rfg_read_index, slot);
}

void watch(MainWindow *window, QObject *receiver, std::function<void()> changed)
{
    auto *later = new QTimer(receiver);
    later->setSingleShot(true);
    later->setInterval(0);
    QObject::connect(later, &QTimer::timeout, receiver, std::move(changed));
    // Every load, clear and reset of a slot sets its channel button's visibility, and the
    // button says so on every call.
    for (LegendButton *button : window->selected_rfg)
        QObject::connect(button, &LegendButton::visChanged, later, [later] { later->start(); });
}

} // namespace loadedslots
