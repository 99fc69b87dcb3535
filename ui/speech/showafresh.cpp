// Shows a hidden control so that a screen reader sees it as showing and visible.
#include "showafresh.h"

#include <QAccessible>
#include <QWidget>

namespace pelizo::ui {

// The interface is dropped before the show, so that the show's own event already names the
// new object; the next question about the control makes it, under a new path.
void showAfresh(QWidget& control) {
    if (!control.isHidden()) return;
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&control)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(shown));
        }
    }
    control.show();
}

}  // namespace pelizo::ui
