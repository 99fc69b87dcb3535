// Where a label's text is drawn: the lowest row of its ink, to see that no line runs past the
// label.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <cstdlib>

namespace pelizo::ui::testing {

// Anti-aliased edges blend the ink with the background; a pixel mostly ink counts.
inline bool isInk(QColor pixel, QColor ink) {
    const int distance = std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                         std::abs(pixel.blue() - ink.blue());
    return distance < 200;
}

// The lowest device-pixel row of the label's text when it is drawn `spare` pixels taller than
// its place; -1: no text drawn.
inline int inkBottom(QLabel& label, int spare) {
    const QSize place = label.size();
    label.resize(place.width(), place.height() + spare);
    const QImage image = label.grab().toImage();
    label.resize(place);
    const QColor ink = label.palette().color(QPalette::WindowText);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixelColor(x, y), ink)) return y;
        }
    }
    return -1;
}

}  // namespace pelizo::ui::testing
