// A change of the ranking file tried again from the event loop while another copy holds the file.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "recordssession.h"

namespace pelizo::ui {

// Each attempt tries the lock once. While the file is busy the attempt is made again every
// RecordsSession::retryInterval from a timer, not in a waiting loop, so that every window goes
// on painting and taking input; it stops once an attempt found the file free (whatever came of
// it) or the patience is spent.
class WriteRetry final : public QObject {
    Q_OBJECT
  public:
    using Outcome = RecordsSession::Outcome;
    using Attempt = std::function<Outcome()>;

    // A change goes on trying for `patience` after its first attempt; zero tries once.
    explicit WriteRetry(std::chrono::milliseconds patience = RecordsSession::savePatience,
                        QObject* parent = nullptr);

    // Makes the first attempt at once. When it and every later one found the file busy,
    // finished carries busy. Ignored while an earlier change is still being tried.
    void start(Attempt attempt);
    // Gives up without a word: for a window that goes.
    void stop();
    // Between attempts: the file was busy and the patience is not yet spent.
    bool waiting() const { return timer_.isActive(); }

  signals:
    // Once per start, with the outcome of the last attempt; also when the first one settled it.
    void finished(RecordsSession::Outcome outcome);

  private:
    void tryOnce();

    QTimer timer_;
    QDeadlineTimer deadline_;
    std::chrono::milliseconds patience_;
    Attempt attempt_;
};

}  // namespace pelizo::ui
