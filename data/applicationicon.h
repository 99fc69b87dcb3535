// The application's icon and desktop id, shared by the program window and the desktop files.
#pragma once

#include <QIcon>
#include <QString>

namespace pelizo::ui {

// The program's icon in the sizes 16 to 256 pixels, made from the pixels the program holds.
QIcon applicationIcon();

// The reverse-DNS id that names the desktop entry, the metainfo and the installed icon.
QString desktopFileName();

}  // namespace pelizo::ui
