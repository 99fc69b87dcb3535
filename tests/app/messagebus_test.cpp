// The message buses asked before the toolkit starts: the address read as the D-Bus library
// reads it, the conversation against buses that answer, keep silent or are not there, and the
// environment the toolkit is left with.
#include "messagebus.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pelizo {
namespace {

using namespace std::chrono_literals;
using Kind = BusSocket::Kind;

// ---- the address -------------------------------------------------------------------------

struct AddressCase {
    // Handed to busSockets as it stands, and printed as the label of a failing case.
    const char* address;
    // The expected places in the order of the address's entries, which is also the order in which
    // askBus asks them.
    std::vector<BusSocket> sockets;
};

// GoogleTest uses this to print the parameter, so a failure shows the address instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AddressCase& c) { return out << c.address; }

class Address : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Address, NamesThePlacesTheLibraryTries) {
    const std::vector<BusSocket> sockets = busSockets(GetParam().address);
    // A difference in length has to end the test here, since the loop below indexes both lists
    // with the same i.
    ASSERT_EQ(sockets.size(), GetParam().sockets.size());
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        EXPECT_EQ(sockets[i].kind, GetParam().sockets[i].kind) << "place " << i;
        EXPECT_EQ(sockets[i].name, GetParam().sockets[i].name) << "place " << i;
    }
}

// The cases fix the reading of an entry: guid is passed over wherever it stands, path wins over
// abstract, and %20, %3b and %2C become a space, a semicolon and a comma. An empty entry between
// two semicolons gives no place. An escape that is cut short or not hexadecimal makes its entry
// Unusable, while a transport other than a Unix socket is kept as Unchecked without a name.
INSTANTIATE_TEST_SUITE_P(
    Addresses, Address,
    ::testing::Values(
        AddressCase{"unix:path=/run/user/1000/bus", {{Kind::Path, "/run/user/1000/bus"}}},
        AddressCase{"unix:abstract=/tmp/dbus-X1,guid=0f0e", {{Kind::Abstract, "/tmp/dbus-X1"}}},
        AddressCase{"unix:guid=0f0e,path=/tmp/bus", {{Kind::Path, "/tmp/bus"}}},
        AddressCase{"unix:path=/tmp/a%20b%3bc%2C", {{Kind::Path, "/tmp/a b;c,"}}},
        AddressCase{"unix:abstract=/tmp/x,path=/tmp/p", {{Kind::Path, "/tmp/p"}}},
        AddressCase{"unix:path=/a;;unix:abstract=b", {{Kind::Path, "/a"}, {Kind::Abstract, "b"}}},
        AddressCase{"tcp:host=localhost,port=4;unix:path=/a",
                    {{Kind::Unchecked, ""}, {Kind::Path, "/a"}}},
        AddressCase{"autolaunch:", {{Kind::Unchecked, ""}}},
        AddressCase{"unix:tmpdir=/tmp", {{Kind::Unusable, ""}}},
        AddressCase{"unix:path=/a%zz", {{Kind::Unusable, ""}}},
        AddressCase{"unix:path=/a%4", {{Kind::Unusable, ""}}},
        AddressCase{"nonsense", {{Kind::Unusable, ""}}}, AddressCase{"", {}}));

// ---- what is sent ------------------------------------------------------------------------

TEST(Greeting, AuthenticatesAsTheUserWithTheDigitsInHexadecimal) {
    using namespace std::string_literals;
    // The user number is written in decimal and each digit is then sent as the hexadecimal of its
    // character: 1000 becomes 31 30 30 30. The s suffix is needed because the text begins with a
    // zero byte, at which a plain literal would end.
    EXPECT_EQ(externalAuthentication(1000), "\0AUTH EXTERNAL 31303030\r\n"s);
    EXPECT_EQ(externalAuthentication(0), "\0AUTH EXTERNAL 30\r\n"s);
}

TEST(Greeting, HelloIsTheBusMethodCallWithItsFourHeaderFields) {
    using namespace std::string_literals;
    // The 109 counts the padding between the fields but not the three zeros after the last one: 32
    // for the path, 32 for the interface, 16 for the member and 29 for the destination. With the
    // 16 bytes in front and those three zeros the message is 128 bytes long.
    const std::string expected =
        "l\x01\x00\x01"s     // little-endian method call, no flags, version 1
        "\x00\x00\x00\x00"s  // no body
        "\x01\x00\x00\x00"s  // serial 1
        "\x6d\x00\x00\x00"s  // 109 bytes of header fields
        "\x01\x01o\x00\x15\x00\x00\x00/org/freedesktop/DBus\x00"s
        "\x00\x00"s  // path
        "\x02\x01s\x00\x14\x00\x00\x00org.freedesktop.DBus\x00"s
        "\x00\x00\x00"s  // interface
        "\x03\x01s\x00\x05\x00\x00\x00Hello\x00"s
        "\x00\x00"s                                               // member
        "\x06\x01s\x00\x14\x00\x00\x00org.freedesktop.DBus\x00"s  // destination
        "\x00\x00\x00"s;  // the header ends on a multiple of 8
    EXPECT_EQ(helloMessage(), expected);
}

// ---- the conversation --------------------------------------------------------------------

// A bus of the test's own on a Unix socket, serving one way of behaving to every client.
class FakeBus {
  public:
    enum class Behaviour {
        Answers,           // lets the client in and answers its Hello
        Rejects,           // refuses the authentication
        SilentAfterHello,  // lets the client in, then says nothing
        Silent,            // takes connections and never says a word
        NeverAccepts,      // listens but never takes a connection off the queue
        HangsUp,           // closes each connection at once
    };

    // A constructor cannot use the ASSERT macros, so a failed bind, listen or pipe is only noted
    // in bound_, which the tests check before they ask the bus anything.
    FakeBus(Behaviour behaviour, bool abstract) : behaviour_(behaviour) {
        // The counter keeps several buses of one process apart, the process number those of test
        // programs that run at the same time.
        static int count = 0;
        name_ = (std::filesystem::temp_directory_path() /
                 ("pelizo-fake-bus-" + std::to_string(::getpid()) + "-" + std::to_string(++count)))
                    .string();
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed structure supplies the zero byte in front of an abstract name and the one
        // that ends a path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name starts at the second byte of sun_path, behind a zero; a path starts at
        // the first.
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name_.data(), name_.size());
        // The 1 stands for the leading zero of an abstract name or the closing zero of a path. The
        // length is exact because every byte within it belongs to an abstract name: the whole
        // sun_path would bind a name with trailing zeros that no client asks for.
        const auto size =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name_.size() + 1);
        // A socket file left behind under this name would make bind fail. An abstract name has no
        // file.
        if (!abstract) ::unlink(name_.c_str());
        // The socket listens before the constructor returns, so a client can connect at once even
        // if the server thread has not run yet.
        bound_ = ::bind(listening_, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
                 ::listen(listening_, 8) == 0;
        address_ = (abstract ? "unix:abstract=" : "unix:path=") + name_ + ",guid=0123";
        abstract_ = abstract;
        // The destructor ends the server thread through this pipe, because poll can wait for it
        // together with a socket.
        if (::pipe(stop_) != 0) bound_ = false;
        // Without a thread, NeverAccepts still lets clients connect: the kernel completes the
        // connection and leaves it in the queue.
        if (bound_ && behaviour_ != Behaviour::NeverAccepts)
            server_ = std::thread([this] { serve(); });
    }
    ~FakeBus() {
        // The byte is never read from the pipe, so it stops a conversation in progress and then
        // the accept loop as well.
        if (::write(stop_[1], "x", 1) < 0) std::perror("FakeBus");
        // The join comes before the closing, since the thread uses the sockets and adds to
        // clients_ until it ends.
        if (server_.joinable()) server_.join();
        for (const int client : clients_) ::close(client);
        ::close(listening_);
        ::close(stop_[0]);
        ::close(stop_[1]);
        // Where a test has renamed the socket file this finds nothing, and the result is ignored.
        if (!abstract_) ::unlink(name_.c_str());
    }
    // The thread holds a pointer to this object, and a copy would close the same descriptors a
    // second time.
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

    bool bound() const { return bound_; }
    const std::string& address() const { return address_; }
    const std::string& path() const { return name_; }

  private:
    // Waits for the socket or the stop; false on the stop.
    bool waitFor(int fd) {
        // There is no time limit, so the stop is the way out of a wait for a quiet client. It also
        // wins when both are ready.
        pollfd ready[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        return ::poll(ready, 2, -1) > 0 && !(ready[1].revents & POLLIN);
    }
    // Reads until `text` holds `ending`; false on the stop or a hang-up.
    bool readUntil(int client, std::string& text, const std::string& ending) {
        // The whole text is searched after each read, as the ending may arrive split over two of
        // them.
        while (text.find(ending) == std::string::npos) {
            char buffer[256];
            if (!waitFor(client)) return false;
            const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
            // Zero means that the client hung up, a negative count that the read failed.
            if (count <= 0) return false;
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return true;
    }
    void reply(int client, const std::string& bytes) {
        // A client that has already gone would otherwise raise SIGPIPE and end the whole test
        // program.
        if (::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) std::perror("FakeBus");
    }
    void converse(int client) {
        using namespace std::string_literals;
        std::string text;
        if (!readUntil(client, text, "\r\n")) return;
        // The prefix includes the leading zero byte. Without the s suffix it would be an empty
        // string, which matches whatever was sent.
        if (text.rfind("\0AUTH EXTERNAL "s, 0) != 0) return;
        // The test expects Answered for this too: a bus that refuses does not keep anyone waiting.
        if (behaviour_ == Behaviour::Rejects) return reply(client, "REJECTED EXTERNAL\r\n");
        reply(client, "OK 0123456789abcdef0123456789abcdef\r\n");
        // The client is expected to wait for the OK before it goes on; what it sent ahead of it is
        // dropped here.
        text.clear();
        // The reply is sent once BEGIN has arrived. The Hello behind it is not examined here; its
        // bytes have a test of their own.
        if (!readUntil(client, text, "BEGIN\r\n")) return;
        // The connection stays open in clients_, so the client meets silence and not a hang-up.
        if (behaviour_ == Behaviour::SilentAfterHello) return;
        // The fixed header of a method return to serial 1.
        reply(client, "l\x02\x01\x01\x0b\x00\x00\x00\x01\x00\x00\x00\x3d\x00\x00\x00"s);
    }
    // One thread serves the clients in turn: the next one is taken when the conversation with the
    // last has ended.
    void serve() {
        while (waitFor(listening_)) {
            const int client = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            if (behaviour_ == Behaviour::HangsUp) {
                ::close(client);
                continue;
            }
            clients_.push_back(client);  // kept open to the end: a silent bus never hangs up
            if (behaviour_ != Behaviour::Silent) converse(client);
        }
    }

    Behaviour behaviour_;
    std::string name_, address_;
    bool abstract_ = false, bound_ = false;
    int listening_ = -1;
    // The server thread polls the first end, the destructor writes to the second.
    int stop_[2] = {-1, -1};
    // Filled by the server thread and read by the destructor after the join, so it needs no lock.
    std::vector<int> clients_;
    std::thread server_;
};

using Behaviour = FakeBus::Behaviour;

struct ConversationCase {
    // Becomes part of the test's name, so it holds only letters, digits and underscores.
    const char* name;
    Behaviour behaviour;
    BusAnswer answer;
};

std::ostream& operator<<(std::ostream& out, const ConversationCase& c) { return out << c.name; }

// The bool chooses an abstract socket or one with a path.
class Conversation : public ::testing::TestWithParam<std::tuple<ConversationCase, bool>> {};

TEST_P(Conversation, TellsABusThatWouldKeepTheToolkitWaiting) {
    const auto& [c, abstract] = GetParam();
    const FakeBus bus(c.behaviour, abstract);
    // Without this check a bus that could not be set up might pass for one that is absent.
    ASSERT_TRUE(bus.bound());
    EXPECT_EQ(askBus(busSockets(bus.address()), 1000ms), c.answer);
}

// Six behaviours on two kinds of socket make twelve tests. Silent is expected where the connection
// stays open without the reply that is due, also when it was only queued. A bus that hangs up
// counts as Absent.
INSTANTIATE_TEST_SUITE_P(
    Buses, Conversation,
    ::testing::Combine(
        ::testing::Values(
            ConversationCase{"answers", Behaviour::Answers, BusAnswer::Answered},
            ConversationCase{"rejects", Behaviour::Rejects, BusAnswer::Answered},
            ConversationCase{"silent_after_hello", Behaviour::SilentAfterHello, BusAnswer::Silent},
            ConversationCase{"silent", Behaviour::Silent, BusAnswer::Silent},
            ConversationCase{"never_accepts", Behaviour::NeverAccepts, BusAnswer::Silent},
            ConversationCase{"hangs_up", Behaviour::HangsUp, BusAnswer::Absent}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_abstract" : "_path");
    });

TEST(Conversation, GoesOnPastPlacesWhereNothingListensAsTheLibraryDoes) {
    const FakeBus silent(Behaviour::Silent, false);
    const FakeBus answering(Behaviour::Answers, true);
    ASSERT_TRUE(silent.bound() && answering.bound());
    // Three places that cannot be reached: a missing path, an abstract name that no test binds and
    // an entry without a usable socket. The closing semicolon lets a further address be appended.
    const std::string nowhere = "unix:path=/nonexistent/pelizo-bus;unix:abstract=pelizo-none-" +
                                std::to_string(::getpid()) + ";unix:tmpdir=/tmp;";
    EXPECT_EQ(askBus(busSockets(nowhere + answering.address()), 1000ms), BusAnswer::Answered);
    EXPECT_EQ(askBus(busSockets(nowhere + silent.address()), 1000ms), BusAnswer::Silent);
    EXPECT_EQ(askBus(busSockets(nowhere), 1000ms), BusAnswer::Absent);
    // The first place that answers or keeps silent decides; one not asked here leaves it open.
    EXPECT_EQ(askBus(busSockets(answering.address() + ";" + silent.address()), 1000ms),
              BusAnswer::Answered);
    EXPECT_EQ(askBus(busSockets("tcp:host=127.0.0.1,port=9;" + silent.address()), 1000ms),
              BusAnswer::Unchecked);
}

// The real bus daemon takes the greeting: a malformed Hello would make it hang up.
TEST(Conversation, TheRealBusDaemonAnswers) {
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t daemon = ::fork();
    ASSERT_GE(daemon, 0);
    if (daemon == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    // The parent closes its own writing end first. If the daemon cannot be started, the child's
    // exit then ends the pipe and the loop stops with an empty address; with a writer left, read
    // would wait forever.
    std::string address;
    char c;
    while (::read(output[0], &c, 1) == 1 && c != '\n') address += c;
    ::close(output[0]);
    // The child has already given up here, and waitpid collects it before the test is skipped.
    if (address.empty()) {
        ::waitpid(daemon, nullptr, 0);
        GTEST_SKIP() << "dbus-daemon did not start (package dbus-daemon)";
    }
    // EXPECT lets the test go on after a failure, so that the daemon is still stopped and
    // collected.
    EXPECT_EQ(askBus(busSockets(address), 10s), BusAnswer::Answered) << address;
    ::kill(daemon, SIGTERM);
    ::waitpid(daemon, nullptr, 0);
}

// ---- the environment the toolkit is left with --------------------------------------------

// Sets or unsets a variable for one test and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // what getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    // A variable that was not set before is unset again, not left empty.
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Counts line ends, so a warning counts once it is closed with a newline.
int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

enum class Bus { None, Answers, Silent, Absent };

struct StartCase {
    const char* name;
    Bus session, accessibility;
    // A session bus left out has its address replaced by kNoBusAddress, an accessibility bus left
    // out has its variable unset. warned stands for exactly one line.
    bool sessionLeftOut, accessibilityLeftOut, warned;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

class Start : public ::testing::TestWithParam<StartCase> {};

TEST_P(Start, LeavesOutOnlyABusThatKeepsSilentAndSaysSoOnce) {
    const StartCase& c = GetParam();
    const FakeBus answering(Behaviour::Answers, false);
    const FakeBus silent(Behaviour::Silent, true);
    ASSERT_TRUE(answering.bound() && silent.bound());
    // Gives both the value set before the start and the one expected after it where the bus is
    // kept.
    const auto addressOf = [&](Bus bus) -> std::optional<std::string> {
        switch (bus) {
            case Bus::Answers:
                return answering.address();
            case Bus::Silent:
                return silent.address();
            case Bus::Absent:
                return "unix:path=/nonexistent/pelizo-bus";
            case Bus::None:
                break;
        }
        return std::nullopt;
    };
    // Otherwise a case without a session address would reach the real bus of the user who runs the
    // tests.
    const ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedVariable session("DBUS_SESSION_BUS_ADDRESS", addressOf(c.session));
    const ScopedVariable accessibility("AT_SPI_BUS_ADDRESS", addressOf(c.accessibility));

    std::ostringstream warnings;
    // True as soon as one bus was left out, even in the case that expects no warning.
    EXPECT_EQ(startWithoutSilentBuses(warnings, 1000ms),
              c.sessionLeftOut || c.accessibilityLeftOut);
    // Unsetting this variable would not do: the library would then go to the user's own socket.
    EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"),
              c.sessionLeftOut ? std::optional<std::string>(kNoBusAddress) : addressOf(c.session));
    EXPECT_EQ(variable("AT_SPI_BUS_ADDRESS"),
              c.accessibilityLeftOut ? std::nullopt : addressOf(c.accessibility));
    EXPECT_EQ(lines(warnings.str()), c.warned ? 1 : 0) << warnings.str();
}

// An absent bus keeps its address, as there is nothing to wait for. With both buses silent there
// is still a single line of warning.
INSTANTIATE_TEST_SUITE_P(
    Environments, Start,
    ::testing::Values(
        StartCase{"no_bus_at_all", Bus::None, Bus::None, false, false, false},
        StartCase{"session_answers", Bus::Answers, Bus::None, false, false, false},
        StartCase{"session_absent", Bus::Absent, Bus::None, false, false, false},
        StartCase{"session_silent", Bus::Silent, Bus::None, true, false, true},
        StartCase{"session_silent_accessibility_absent", Bus::Silent, Bus::Absent, true, false,
                  true},
        // The bridge goes straight to a named accessibility bus: the screen reader still follows.
        StartCase{"session_silent_accessibility_answers", Bus::Silent, Bus::Answers, true, false,
                  false},
        StartCase{"accessibility_silent", Bus::Answers, Bus::Silent, false, true, true},
        StartCase{"both_silent", Bus::Silent, Bus::Silent, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an address the D-Bus library goes to the user's own socket $XDG_RUNTIME_DIR/bus.
TEST(Start, AsksTheUsersOwnSocketWhereNoAddressIsSet) {
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("pelizo-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime);
    const ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.string());
    const ScopedVariable session("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const ScopedVariable accessibility("AT_SPI_BUS_ADDRESS", std::nullopt);
    {
        // The inner block ends the bus before its folder is removed.
        const FakeBus silent(Behaviour::Silent, false);
        ASSERT_TRUE(silent.bound());
        // A listening socket stays reachable under the new name of its file. Both names lie in the
        // temporary folder, which keeps the rename within one file system.
        std::filesystem::rename(silent.path(), runtime / "bus");
        std::ostringstream warnings;
        EXPECT_TRUE(startWithoutSilentBuses(warnings, 1000ms));
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::optional<std::string>(kNoBusAddress));
        EXPECT_EQ(lines(warnings.str()), 1);
    }
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace pelizo
