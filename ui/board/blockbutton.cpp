// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#include "blockbutton.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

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
    : QPushButton(parent), index_(index), pictures_(pictures) {
    setObjectName(QStringLiteral("suu_%1").arg(index));
    // The right button must reach mousePressEvent instead of asking the parent for a menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAutoDefault(false);
}

// A screen reader hears of a block becoming chosen or hinted: its selected state and its
// description say so.
void BlockButton::setMarks(BlockLook::Marks marks) {
    if (marks == marks_) return;
    marks_ = marks;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void BlockButton::setChosen(bool chosen) {
    setMarks(chosen ? marks_ | BlockLook::chosen : marks_ & ~BlockLook::Marks(BlockLook::chosen));
}

void BlockButton::setHinted(bool hinted) {
    setMarks(hinted ? marks_ | BlockLook::hinted : marks_ & ~BlockLook::Marks(BlockLook::hinted));
}

// A modal box or window that the press opened (おめでとう, もうできません, the records of a cleared
// game) blocks the window: the press has acted and the box has the mouse now, so the block
// rises at once rather than stand sunken behind the box until it closes.
bool BlockButton::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) release();
    return QPushButton::event(event);
}

// Drawn from the window's copies where they serve, otherwise in place.
void BlockButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const auto draw = [this](QPainter& painter, const QStyleOptionButton& shown) {
        drawLook(painter, shown);
    };
    if (pictures_) {
        QPainter painter(this);
        if (pictures_->paint(painter, *this, option, look_, marks_, draw)) return;
    }
    QPainter painter(this);
    draw(painter, option);
}

// With the painter set up as a push button's own paint event sets it up, on any device.
void BlockButton::drawLook(QPainter& painter, const QStyleOptionButton& option) const {
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    BlockLook::draw(painter, *style(), option, this, marks_);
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
