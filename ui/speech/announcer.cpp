// Tells a screen reader the news of an action: what a move did, the new game, the aids.
#include "announcer.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <utility>

namespace pelizo::ui {

namespace {

// What a player does with the mouse and the keys; the clock's ticks and painting go on.
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

Announcer::Announcer(QWidget* parent, std::function<bool()> readerListening)
    : QWidget(parent), readerListening_(std::move(readerListening)) {
    setObjectName(QStringLiteral("announcer"));
    // Nothing to see or to reach: no size, no focus, and out of the way of the mouse.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    newsTimer_.setSingleShot(true);
    newsTimer_.setInterval(delayMs);
    connect(&newsTimer_, &QTimer::timeout, this, &QWidget::show);
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, &Announcer::runWaiting);
}

void Announcer::install() { QAccessible::installFactory(&Announcer::create); }

QAccessibleInterface* Announcer::create(const QString& className, QObject* object) {
    if (className != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

// Hidden first, so that the same news said twice appears twice.
void Announcer::say(const QString& news) {
    hide();
    setAccessibleName(news);
    newsTimer_.start();
}

bool Announcer::pending() const { return newsTimer_.isActive(); }

void Announcer::afterNews(std::function<void()> next) {
    if (!readerListening_() || !pending()) {
        next();
        return;
    }
    waiting_ = std::move(next);
    if (!holdingInput_) {
        qApp->installEventFilter(this);
        holdingInput_ = true;
    }
    waitTimer_.start(newsTimer_.remainingTime() + boxAfterNewsMs);
}

void Announcer::afterClick(std::function<void()> next) {
    if (!readerListening_()) {
        next();
        return;
    }
    waiting_ = std::move(next);
    waitTimer_.start(delayMs);
}

void Announcer::dropWaiting() {
    waitTimer_.stop();
    waiting_ = {};
    if (holdingInput_) {
        qApp->removeEventFilter(this);
        holdingInput_ = false;
    }
}

void Announcer::runWaiting() {
    std::function<void()> next = std::exchange(waiting_, {});
    dropWaiting();
    if (pending()) {
        newsTimer_.stop();
        show();
    }
    if (next) next();
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (holdingInput_ && isUserInput(event->type())) return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace pelizo::ui
