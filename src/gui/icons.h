#pragma once

#include <QIcon>
#include <QPixmap>

namespace vedaris {

// The pictures of the program, drawn rather than shipped.
QIcon programIcon();
// The indicator left of the start/stop button: green while running, grey while stopped.
QPixmap indicatorPicture(bool running);

}  // namespace vedaris
