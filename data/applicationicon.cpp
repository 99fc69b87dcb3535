// The application's icon and desktop id, shared by the program window and the desktop files.
#include "applicationicon.h"

#include "applicationid.h"

namespace pelizo::ui {

// The PNG renditions of the SVG: a stock Debian Qt reads PNG without the separate SVG module,
// and a desktop that wants the SVG takes the installed one from the icon theme.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : iconSizes) {
        icon.addFile(QStringLiteral(":/pelizo/icons/pelizo-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QString desktopFileName() { return QString::fromLatin1(applicationId); }

}  // namespace pelizo::ui
