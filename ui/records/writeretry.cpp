// A change of the ranking file tried again from the event loop while another copy holds the file.
#include "writeretry.h"

#include <utility>

namespace pelizo::ui {

WriteRetry::WriteRetry(std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), patience_(patience) {
    timer_.setInterval(RecordsSession::retryInterval);
    connect(&timer_, &QTimer::timeout, this, &WriteRetry::tryOnce);
}

void WriteRetry::start(Attempt attempt) {
    if (attempt_) return;
    attempt_ = std::move(attempt);
    deadline_.setRemainingTime(patience_);
    tryOnce();
}

void WriteRetry::stop() {
    timer_.stop();
    attempt_ = {};
}

void WriteRetry::tryOnce() {
    const Outcome outcome = attempt_();
    if (outcome == Outcome::busy && !deadline_.hasExpired()) {
        if (!timer_.isActive()) timer_.start();
        return;
    }
    stop();
    emit finished(outcome);
}

}  // namespace pelizo::ui
