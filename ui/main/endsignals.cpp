// The signals that end a desktop program, taken on the GUI thread.
#include "endsignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <utility>

namespace pelizo::ui {

namespace {

constexpr std::array<int, 3> endingSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler, which can reach nothing else.
volatile sig_atomic_t writeEnd = -1;

}  // namespace

EndSignals::EndSignals(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::takeSignal);
    struct sigaction action {};
    action.sa_handler = &EndSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int each : endingSignals) ::sigaction(each, &action, nullptr);
}

EndSignals::~EndSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int each : endingSignals) ::sigaction(each, &action, nullptr);
    writeEnd = -1;
    for (int end : pipe_) {
        if (end >= 0) ::close(end);
    }
}

// Only what a handler may do: one write, and errno as it was.
void EndSignals::handle(int) {
    const int saved = errno;
    const char byte = 1;
    if (writeEnd >= 0) {
        const ssize_t written = ::write(writeEnd, &byte, 1);
        static_cast<void>(written);  // a full pipe already holds the news
    }
    errno = saved;
}

void EndSignals::takeSignal() {
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (onEnd_) onEnd_();
}

}  // namespace pelizo::ui
