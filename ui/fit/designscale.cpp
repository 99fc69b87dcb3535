// One factor by which the whole design shrinks on a screen too small for it.
#include "designscale.h"

#include <QWidget>
#include <algorithm>

#include "texts.h"

namespace pelizo::ui {

namespace {

// An edge at `start` of a stretch `length` long: the far edge scaled on its own.
int scaledLength(const DesignScale& scale, int start, int length) {
    const int scaled = scale.pixels(start + length) - scale.pixels(start);
    return length > 0 ? std::max(1, scaled) : scaled;
}

void scaleFont(QWidget& widget, const DesignScale& scale) {
    if (widget.testAttribute(Qt::WA_SetFont)) widget.setFont(scale.font(widget.font()));
}

}  // namespace

int DesignScale::pixels(int designPixels) const {
    return static_cast<int>(roundHalfEven(static_cast<double>(designPixels) * step_ / designStep));
}

QRect DesignScale::rect(const QRect& design) const {
    return {pixels(design.x()), pixels(design.y()), scaledLength(*this, design.x(), design.width()),
            scaledLength(*this, design.y(), design.height())};
}

QSize DesignScale::size(QSize design) const {
    return {scaledLength(*this, 0, design.width()), scaledLength(*this, 0, design.height())};
}

QFont DesignScale::font(const QFont& design) const {
    QFont scaled = design;
    if (design.pointSizeF() > 0) scaled.setPointSizeF(points(design.pointSizeF()));
    return scaled;
}

void scaleControls(QWidget& container, const DesignScale& scale) {
    if (scale.isDesign()) return;
    // The controls first: one whose font names no size of its own would otherwise take the
    // container's scaled size and scale it a second time.
    const QObjectList children = container.children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow()) continue;
        control->setGeometry(scale.rect(control->geometry()));
        scaleFont(*control, scale);
    }
    if (container.minimumSize() == container.maximumSize()) {
        container.setFixedSize(scale.size(container.size()));
    }
    scaleFont(container, scale);
}

}  // namespace pelizo::ui
