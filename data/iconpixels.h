// The window icon's pixels in the program itself, one image for each size of the icon.
#pragma once

#include <QImage>
#include <QRgb>

namespace pelizo::ui {

// The icon's PNG files are read at build time (pelizo_icon_pixels) and their pixels kept here as
// Qt's PNG reader gives them, a colour table and one byte a pixel. Reading the seven PNGs at
// start took 6 million instructions, a twentieth of the program's whole start-up, most of it in
// finding the image reader and unpacking; making the same images from these bytes takes a
// fraction of that, and the window shows the same pixels. An indexed image's colours are also
// kept as a window system gets them (from a premultiplied pixmap, as 32-bit ARGB): a pixmap
// that keeps the indexed image as it is then reaches the window in one conversion instead of
// three, and 200 fewer fresh pages of memory at start.
struct IconPixels {
    int width;
    int height;
    int bytesPerLine;
    QImage::Format format;
    const uchar* bits;
    const QRgb* colours;
    const QRgb* windowColours;
    int colourCount;  // of both tables; 0 for an image that is not indexed
};

extern const IconPixels iconPixels[];
extern const int iconPixelsCount;

}  // namespace pelizo::ui
