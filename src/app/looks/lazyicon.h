// Icons whose pictures are read the first time something asks for them (a menu drawn, a size
// looked up), not when the icon is made. The six legend menus are built at start-up with five
// pictures each but are shown only on a right press; decoding those pictures up front was a
// noticeable part of the start-up.
#pragma once

#include <QIcon>

#include <functional>

// An icon that runs `make` once, on the first use of any of its pictures or sizes, and then
// behaves as the icon it returned. Copies share the one result.
QIcon lazyIcon(std::function<QIcon()> make);
