// The signals that end a desktop program, taken on the GUI thread.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace pelizo::ui {

// SIGTERM (the desktop session's end, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the
// terminal closed) would end the program at once and lose a name being saved. A handler may
// do next to nothing, so it only writes a byte to a pipe; the event loop reads it and calls
// `onEnd` there, where the program can end as the player would end it. One instance at a time.
class EndSignals final : public QObject {
    Q_OBJECT
  public:
    explicit EndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    static void handle(int signal);
    void takeSignal();

    std::function<void()> onEnd_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pelizo::ui
