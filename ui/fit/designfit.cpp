// How far the design shrinks to fit a screen: the rule, apart from any window.
#include "designfit.h"

#include <cmath>

namespace pelizo::ui {

int smallestLegibleStep(double devicePixelsPerPoint) {
    const double designEm = smallestDesignPoints * devicePixelsPerPoint;
    // A tiny allowance, so that a quotient such as 22.5000000001 does not ask for a step more.
    return static_cast<int>(
        std::ceil(smallestLegibleEm * DesignScale::designStep / designEm - 1e-9));
}

std::optional<DesignScale> fitDesign(QSize room, double devicePixelsPerPoint,
                                     const SizeAtStep& sizeAt) {
    const int smallest = smallestLegibleStep(devicePixelsPerPoint);
    for (int step = DesignScale::designStep; step >= smallest && step > 0; --step) {
        if (fits(sizeAt(step), room)) return DesignScale(step);
    }
    return std::nullopt;
}

}  // namespace pelizo::ui
