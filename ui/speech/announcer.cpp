// Tells a screen reader the news of an action: what a move did, the new game, the aids.
#include "announcer.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace pelizo::ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("announcer"));
    // Nothing to see or to reach: no size, no focus, and out of the way of the mouse.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer_->setSingleShot(true);
    timer_->setInterval(delayMs);
    connect(timer_, &QTimer::timeout, this, &QWidget::show);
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
    timer_->start();
}

bool Announcer::pending() const { return timer_->isActive(); }

void Announcer::sayNow() {
    if (!pending()) return;
    timer_->stop();
    show();
}

}  // namespace pelizo::ui
