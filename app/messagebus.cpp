// The session's message buses asked for an answer before the toolkit connects to them.
#include "messagebus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pelizo {
namespace {

using Clock = std::chrono::steady_clock;

// ---- the address -------------------------------------------------------------------------

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value with its %XX escapes undone; false where an escape is broken.
bool unescape(const std::string& value, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size()) return false;
        const int high = hexDigit(value[i + 1]);
        const int low = hexDigit(value[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// One entry of an address: "unix:path=/run/user/1000/bus,guid=...".
BusSocket entrySocket(const std::string& entry) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos) return {BusSocket::Kind::Unusable, ""};
    if (entry.compare(0, colon, "unix") != 0) return {BusSocket::Kind::Unchecked, ""};
    std::string path, abstract;
    bool hasPath = false, hasAbstract = false;
    for (const std::string& pair : split(entry.substr(colon + 1), ',')) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = pair.substr(0, equals);
        std::string value;
        if (!unescape(pair.substr(equals + 1), value)) return {BusSocket::Kind::Unusable, ""};
        if (key == "path") hasPath = true, path = value;
        if (key == "abstract") hasAbstract = true, abstract = value;
    }
    // The D-Bus library takes the path before the abstract name; "dir", "tmpdir" and
    // "runtime" are a server's options, with which a client fails at once.
    if (hasPath) return {BusSocket::Kind::Path, path};
    if (hasAbstract) return {BusSocket::Kind::Abstract, abstract};
    return {BusSocket::Kind::Unusable, ""};
}

// ---- the conversation --------------------------------------------------------------------

enum class Step { Done, TimedOut, Failed };

// Waits until the socket is ready for `events` or the deadline has passed.
Step waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{fd, events, 0};
        const int count = ::poll(&ready, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (count > 0) return Step::Done;  // readiness, a hang-up or an error: the call tells
        if (count == 0) return Step::TimedOut;
        if (errno != EINTR) return Step::Failed;
    }
}

// A non-blocking connection to one socket that closes itself.
class BusConversation {
  public:
    explicit BusConversation(Clock::time_point deadline)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
          deadline_(deadline) {}
    ~BusConversation() {
        if (fd_ >= 0) ::close(fd_);
    }
    BusConversation(const BusConversation&) = delete;
    BusConversation& operator=(const BusConversation&) = delete;

    BusAnswer ask(const BusSocket& socket) {
        if (fd_ < 0) return BusAnswer::Absent;
        if (const auto connected = connectTo(socket); connected != BusAnswer::Answered) {
            return connected;
        }
        Step step = send(externalAuthentication(static_cast<unsigned>(::getuid())));
        std::string line;
        if (step == Step::Done) step = receiveLine(line);
        if (step != Step::Done) return unanswered(step);
        // Refused authentication is an answer too: the library tries its other ways.
        if (line != "OK" && line.compare(0, 3, "OK ") != 0) return BusAnswer::Answered;
        step = send("BEGIN\r\n" + helloMessage());
        if (step == Step::Done) step = receive(kHeaderSize);
        if (step != Step::Done) return unanswered(step);
        return BusAnswer::Answered;
    }

  private:
    // The fixed part of a message's header: byte order, type, flags, version, two lengths.
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kLongestLine = 4096;

    static BusAnswer unanswered(Step step) {
        return step == Step::TimedOut ? BusAnswer::Silent : BusAnswer::Absent;
    }

    // Answered here means connected.
    BusAnswer connectTo(const BusSocket& socket) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = socket.kind == BusSocket::Kind::Abstract;
        const std::size_t length = socket.name.size() + 1;  // the path's nul, the abstract's lead
        if (length > sizeof address.sun_path) return BusAnswer::Absent;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), socket.name.data(), socket.name.size());
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
            return BusAnswer::Answered;
        }
        // A full queue of connections: the library's blocking connect would wait on it.
        if (errno == EAGAIN) return BusAnswer::Silent;
        if (errno != EINPROGRESS && errno != EINTR) return BusAnswer::Absent;
        const Step step = waitFor(fd_, POLLOUT, deadline_);
        if (step != Step::Done) return unanswered(step);
        int error = 0;
        socklen_t errorSize = sizeof error;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0 || error != 0) {
            return BusAnswer::Absent;
        }
        return BusAnswer::Answered;
    }

    Step send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t count =
                ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count > 0) {
                sent += static_cast<std::size_t>(count);
            } else if (errno == EAGAIN || errno == EINTR) {
                if (const Step step = waitFor(fd_, POLLOUT, deadline_); step != Step::Done) {
                    return step;
                }
            } else {
                return Step::Failed;
            }
        }
        return Step::Done;
    }

    // Reads until `received_` holds at least `size` bytes.
    Step receive(std::size_t size) {
        while (received_.size() < size) {
            if (const Step step = waitFor(fd_, POLLIN, deadline_); step != Step::Done) return step;
            char buffer[512];
            const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
            if (count > 0) {
                received_.append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
                return Step::Failed;  // hung up
            }
        }
        return Step::Done;
    }

    // One line of the authentication, without its CR LF; what follows it stays received.
    Step receiveLine(std::string& line) {
        for (;;) {
            const std::size_t end = received_.find("\r\n");
            if (end != std::string::npos) {
                line = received_.substr(0, end);
                received_.erase(0, end + 2);
                return Step::Done;
            }
            if (received_.size() > kLongestLine) return Step::Failed;
            if (const Step step = receive(received_.size() + 1); step != Step::Done) return step;
        }
    }

    int fd_;
    Clock::time_point deadline_;
    std::string received_;
};

// ---- the message -------------------------------------------------------------------------

// Little-endian D-Bus marshalling of the few types a Hello call needs.
class MessageWriter {
  public:
    void byte(std::uint8_t value) { bytes_ += static_cast<char>(value); }
    void uint32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(value >> shift));
    }
    void align(std::size_t boundary) {
        while (bytes_.size() % boundary != 0) byte(0);
    }
    void string(const std::string& text) {
        align(4);
        uint32(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
        byte(0);
    }
    void signature(const std::string& text) {
        byte(static_cast<std::uint8_t>(text.size()));
        bytes_ += text;
        byte(0);
    }
    // A header field: the struct of a field code and a variant holding a string-like value.
    void field(std::uint8_t code, const char* type, const std::string& value) {
        align(8);
        byte(code);
        signature(type);
        string(value);
    }
    void putUint32At(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>(value >> (8 * i));
    }
    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

bool isOwnSocket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

}  // namespace

std::vector<BusSocket> busSockets(const std::string& address) {
    std::vector<BusSocket> sockets;
    if (address.empty()) return sockets;
    for (const std::string& entry : split(address, ';')) {
        if (!entry.empty()) sockets.push_back(entrySocket(entry));
    }
    return sockets;
}

std::string externalAuthentication(unsigned uid) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : std::to_string(uid)) {
        hex += digits[(c >> 4) & 0xf];
        hex += digits[c & 0xf];
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

std::string helloMessage() {
    enum : std::uint8_t {
        kMethodCall = 1,
        kPath = 1,
        kInterface = 2,
        kMember = 3,
        kDestination = 6
    };
    MessageWriter message;
    message.byte('l');  // little-endian
    message.byte(kMethodCall);
    message.byte(0);    // flags
    message.byte(1);    // protocol version
    message.uint32(0);  // no body
    message.uint32(1);  // serial
    const std::size_t fieldsLength = message.size();
    message.uint32(0);  // the length of the fields, set below
    const std::size_t fieldsStart = message.size();
    message.field(kPath, "o", "/org/freedesktop/DBus");
    message.field(kInterface, "s", "org.freedesktop.DBus");
    message.field(kMember, "s", "Hello");
    message.field(kDestination, "s", "org.freedesktop.DBus");
    message.putUint32At(fieldsLength, static_cast<std::uint32_t>(message.size() - fieldsStart));
    message.align(8);  // the body, empty here, starts on a multiple of 8
    return message.bytes();
}

BusAnswer askBus(const std::vector<BusSocket>& sockets, std::chrono::milliseconds patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    for (const BusSocket& socket : sockets) {
        if (socket.kind == BusSocket::Kind::Unchecked) return BusAnswer::Unchecked;
        if (socket.kind == BusSocket::Kind::Unusable) continue;
        const BusAnswer answer = BusConversation(deadline).ask(socket);
        if (answer != BusAnswer::Absent) return answer;
    }
    return BusAnswer::Absent;
}

std::vector<BusSocket> sessionBusSockets() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return busSockets(address);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string path = std::string(runtime) + "/bus";
    if (!isOwnSocket(path)) return {};
    return {{BusSocket::Kind::Path, path}};
}

bool startWithoutSilentBuses(std::ostream& warnings, std::chrono::milliseconds patience) {
    // With AT_SPI_BUS_ADDRESS set the accessibility bridge goes there and not to the session bus.
    bool accessibilityBusAnswers = false, accessibilityBusSilent = false;
    const char* accessibility = std::getenv("AT_SPI_BUS_ADDRESS");
    if (accessibility && *accessibility) {
        const BusAnswer answer = askBus(busSockets(accessibility), patience);
        accessibilityBusSilent = answer == BusAnswer::Silent;
        accessibilityBusAnswers = answer == BusAnswer::Answered || answer == BusAnswer::Unchecked;
        if (accessibilityBusSilent) ::unsetenv("AT_SPI_BUS_ADDRESS");
    }
    // Merely unset, the session bus address would send the D-Bus library on to
    // $XDG_RUNTIME_DIR/bus and to autolaunching: an address it fails on leaves it out for sure.
    const bool sessionBusSilent = askBus(sessionBusSockets(), patience) == BusAnswer::Silent;
    if (sessionBusSilent) ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBusAddress, 1);
    if (accessibilityBusSilent || (sessionBusSilent && !accessibilityBusAnswers)) {
        warnings << "pelizo: the desktop session's message bus does not answer; the game starts "
                    "without it, so a screen reader cannot follow the game in this session\n";
    }
    return accessibilityBusSilent || sessionBusSilent;
}

}  // namespace pelizo
