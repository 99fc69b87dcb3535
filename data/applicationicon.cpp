// The application's icon and desktop id, shared by the program window and the desktop files.
#include "applicationicon.h"

#include <QPixmap>

#include "applicationid.h"
#include "iconpixels.h"

namespace pelizo::ui {

// The PNG renditions of the SVG, kept as pixels: a stock Debian Qt draws them without the
// separate SVG module, and a desktop that wants the SVG takes the installed one from the icon
// theme.
QIcon applicationIcon() {
    QIcon icon;
    for (int i = 0; i < iconPixelsCount; ++i) {
        const IconPixels& pixels = iconPixels[i];
        QImage image(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine, pixels.format);
        if (pixels.colourCount > 0) {
            image.setColorTable(QList<QRgb>(pixels.colours, pixels.colours + pixels.colourCount));
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QString desktopFileName() { return QString::fromLatin1(applicationId); }

}  // namespace pelizo::ui
