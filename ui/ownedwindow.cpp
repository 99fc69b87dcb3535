// Windows that belong to the main window: the records window and the help window.
#include "ownedwindow.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "screenfit.h"
#include "windowplacement.h"

namespace pelizo::ui {

namespace {

// The frame around a window that is on screen, as the window system last reported it.
QMargins frameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Command1 .. Command5 of the owner itself (not those of its own records window), in screen
// coordinates: what the player must still be able to reach.
QList<QRect> buttonsOf(const QWidget& owner) {
    QList<QRect> buttons;
    for (const QPushButton* button : owner.findChildren<QPushButton*>()) {
        if (button->window() != &owner ||
            !button->objectName().startsWith(QLatin1String("Command")))
            continue;
        buttons.append(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    return buttons;
}

// The owner's other windows on screen, frames included.
QList<QRect> openWindowsOf(const QWidget& owner, const QWidget& window) {
    QList<QRect> open;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->parentWidget() == &owner && other->isVisible()) {
            open.append(other->frameGeometry());
        }
    }
    return open;
}

}  // namespace

void placeBesideOwner(QWidget& window, QWidget& owner) {
    const QRect available = owner.screen()->availableGeometry();
    // The owned window gets the same kind of frame as its owner, which is on screen already.
    const QMargins ownerFrame = frameOf(owner);
    const QMargins frame = ownerFrame.isNull() ? expectedFrame(window) : ownerFrame;
    scrollWhenTooLarge(window, available.size().shrunkBy(frame));
    const QPoint corner =
        placeBeside(available, owner.geometry().marginsAdded(ownerFrame),
                    window.size().grownBy(frame), buttonsOf(owner), openWindowsOf(owner, window));
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace pelizo::ui
