// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#include "blockbutton.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "blocklook.h"
#include "game.h"

namespace pelizo::ui {

namespace {

bool isActivationKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

}  // namespace

BlockButton::BlockButton(int index, BlockPictureCache* pictures, QWidget* parent)
    : QPushButton(parent), index_(index), pictures_(pictures), chosenPoints_(chosenFontPoints) {
    setObjectName(QStringLiteral("suu_%1").arg(index));
    // The right button must reach mousePressEvent instead of asking the parent for a menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAutoDefault(false);
}

bool BlockButton::isChosen() const { return font().pointSizeF() == chosenPoints_; }

// A screen reader hears of a block becoming chosen or hinted, both shown by its font.
void BlockButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

// A modal box or window that the press opened (おめでとう, もうできません, the records of a cleared
// game) blocks the window: the press has acted and the box has the mouse now, so the block
// rises at once rather than stand sunken behind the box until it closes.
bool BlockButton::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) release();
    return QPushButton::event(event);
}

// Drawn from the window's copies where they serve, otherwise as any push button draws.
void BlockButton::paintEvent(QPaintEvent* event) {
    if (pictures_) {
        QStyleOptionButton option;
        initStyleOption(&option);
        QPainter painter(this);
        if (pictures_->paint(painter, *this, option, look_, BlockLook::marksOf(this))) return;
    }
    QPushButton::paintEvent(event);
}

void BlockButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    if (held_) {
        option->state |= QStyle::State_Sunken;
        option->state &= ~QStyle::State_Raised;
    }
}

void BlockButton::handlePress(QMouseEvent* event) {
    // The base class is left out on purpose: it would track the press for a click on release,
    // and a modal box opened by this press would leave the button drawn as held down.
    event->accept();
    if (isHidden()) return;
    held_ = true;
    update();
    emit blockPressed(index_);
    // A modal box that this press opened took the release for itself.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) release();
}

void BlockButton::release() {
    if (!held_) return;
    held_ = false;
    update();
}

void BlockButton::mousePressEvent(QMouseEvent* event) { handlePress(event); }

// The second press of a quick double press arrives as a double-click; it is a press all the same.
void BlockButton::mouseDoubleClickEvent(QMouseEvent* event) { handlePress(event); }

void BlockButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() == Qt::NoButton) release();
}

// A block that goes while held, erased by the press itself, comes back at rest.
void BlockButton::hideEvent(QHideEvent* event) {
    held_ = false;
    QPushButton::hideEvent(event);
}

void BlockButton::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void BlockButton::keyReleaseEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

}  // namespace pelizo::ui
