// The session's message buses asked for an answer before the toolkit connects to them.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace pelizo {

// One place a D-Bus address names for a client, tried in the order the address gives.
struct BusSocket {
    enum class Kind {
        Path,       // a Unix socket in the file system
        Abstract,   // a Unix socket in the abstract name space
        Unusable,   // a client fails at once there (a server's option, no path at all)
        Unchecked,  // another transport (tcp, unixexec, autolaunch, ...): not asked here
    };
    Kind kind;
    std::string name;  // the socket's path or abstract name, unescaped
};

// The places of a D-Bus address ("unix:path=/run/user/1000/bus;unix:abstract=/tmp/x"), with
// the %XX escapes of its values undone. An empty address names none.
std::vector<BusSocket> busSockets(const std::string& address);

// What a bus did when asked.
enum class BusAnswer {
    Answered,   // it let us in and answered our greeting
    Silent,     // it took the connection but said nothing in time: a client would wait on it
    Absent,     // nothing listens (refused, no such socket, hung up): a client fails at once
    Unchecked,  // a transport not asked here comes first
};

// The first line a client sends: a nul byte and the EXTERNAL authentication as user `uid`,
// whose decimal digits go in hexadecimal.
std::string externalAuthentication(unsigned uid);

// The bus's Hello call (serial 1, little-endian), which every client sends once it is let in.
std::string helloMessage();

// Asks the places in turn, as a client tries them, until one answers, keeps silent or is of a
// kind not asked here; each is given at most `patience` in all.
BusAnswer askBus(const std::vector<BusSocket>& sockets, std::chrono::milliseconds patience);

// The address the toolkit's D-Bus library connects to for the session bus: the environment's
// DBUS_SESSION_BUS_ADDRESS, else the user's socket $XDG_RUNTIME_DIR/bus where there is one.
std::vector<BusSocket> sessionBusSockets();

// An address that makes the D-Bus library fail at once, without trying another.
inline constexpr const char* kNoBusAddress = "disabled:";

// Run before the toolkit starts: a session bus (or the accessibility bus the environment names
// in AT_SPI_BUS_ADDRESS) that takes connections and never answers would keep the toolkit's
// accessibility bridge waiting for ever before the first window. Each bus is asked, with
// `patience` for each; one that keeps silent is left out of this session (the session bus
// pointed at kNoBusAddress, AT_SPI_BUS_ADDRESS unset), and `warnings` is told once that a
// screen reader cannot follow the game. Returns whether a bus was left out.
bool startWithoutSilentBuses(std::ostream& warnings, std::chrono::milliseconds patience);

}  // namespace pelizo
