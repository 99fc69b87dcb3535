// One factor by which the whole design shrinks on a screen too small for it.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace pelizo::ui {

// The factor is step / 30 for a whole step from 1 to 30; 30 is the design itself. In thirtieths
// a block of 60 x 30 logical pixels becomes 2 x step by step pixels, whole numbers at every
// step, so the grid still repeats the first block edge to edge without a seam or an overlap.
class DesignScale final {
  public:
    static constexpr int designStep = 30;

    constexpr DesignScale() = default;
    explicit constexpr DesignScale(int step) : step_(step) {}

    constexpr int step() const { return step_; }
    constexpr bool isDesign() const { return step_ == designStep; }
    constexpr double factor() const { return static_cast<double>(step_) / designStep; }

    // A coordinate of the design, in logical pixels, rounded to the nearest pixel, halves to
    // the even neighbour.
    int pixels(int designPixels) const;
    // Each edge scaled on its own, so that controls that meet edge to edge still meet; a
    // control of the design at least one pixel wide or high stays at least one pixel.
    QRect rect(const QRect& design) const;
    QSize size(QSize design) const;
    double points(double designPoints) const { return designPoints * factor(); }
    // `design` at the scaled point size; a font without a point size is left as it is.
    QFont font(const QFont& design) const;

  private:
    int step_ = designStep;
};

// Scales `container` by `scale`: its size where it is fixed, its own font where it has one,
// and the place and font of each of its controls. The controls keep their names, their order
// and their focus; texts set from then on in a font of the design must be scaled by the caller.
void scaleControls(QWidget& container, const DesignScale& scale);

}  // namespace pelizo::ui
