// Colours of the design, set on a widget's own palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace pelizo::ui {

inline void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace pelizo::ui
