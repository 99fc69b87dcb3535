// The application's icon and desktop id, shared by the program window and the desktop files.
#include "applicationicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include "applicationid.h"
#include "iconpixels.h"

namespace pelizo::ui {

namespace {

QImage heldImage(const IconPixels& pixels) {
    QImage image(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine, pixels.format);
    if (pixels.colourCount > 0) {
        image.setColorTable(QList<QRgb>(pixels.colours, pixels.colours + pixels.colourCount));
    }
    return image;
}

// The pixmap of one size as a window system takes it: the indexed pixels as they are, with the
// colours it would get from Qt's pixmap of the PNG, converted once, by the window system's code.
QPixmap windowPixmap(const IconPixels& pixels) {
    if (pixels.colourCount == 0) return QPixmap::fromImage(heldImage(pixels));
    QImage image(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine, pixels.format);
    image.setColorTable(
        QList<QRgb>(pixels.windowColours, pixels.windowColours + pixels.colourCount));
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

// The icon as Qt's own engine holds pixmaps added to it, one for each size.
QIcon iconOfPixmaps() {
    QIcon icon;
    for (int i = 0; i < iconPixelsCount; ++i)
        icon.addPixmap(QPixmap::fromImage(heldImage(iconPixels[i])));
    return icon;
}

// An icon that makes each size's pixmap when it is asked for and keeps none: a window hands
// its icon to the window system once as it is made, and 350 KiB of pixmaps kept for the
// program's whole run would be a twentieth of its memory beyond the reference window's. A
// size it holds comes out in the pixels a window system gets from Qt's engine for added
// pixmaps (windowPixmap); anything else (another size, a disabled look) is that engine's
// answer itself.
class HeldPixelsEngine final : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        iconOfPixmaps().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return iconOfPixmaps().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (int i = 0; i < iconPixelsCount; ++i) {
                if (QSize(iconPixels[i].width, iconPixels[i].height) == size) {
                    return windowPixmap(iconPixels[i]);
                }
            }
        }
        return iconOfPixmaps().pixmap(size, 1.0, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
        for (int i = 0; i < iconPixelsCount; ++i) {
            sizes.append(QSize(iconPixels[i].width, iconPixels[i].height));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new HeldPixelsEngine; }
};

}  // namespace

// The PNG renditions of the SVG, kept as pixels: a stock Debian Qt draws them without the
// separate SVG module, and a desktop that wants the SVG takes the installed one from the icon
// theme.
QIcon applicationIcon() { return QIcon(new HeldPixelsEngine); }

QString desktopFileName() { return QString::fromLatin1(applicationId); }

}  // namespace pelizo::ui
