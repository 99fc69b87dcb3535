// A message bus that takes every connection and never says a word, for the start-up checks.
// Usage: pelizo_silent_bus <socket path | @abstract name>; prints its D-Bus address once it
// listens, then serves until it is ended.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelizo_silent_bus <socket path | @abstract name>\n");
        return 2;
    }
    const std::string name = argv[1];
    const bool abstract = name.front() == '@';
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof address.sun_path) return 2;
    // An abstract name starts with a nul byte where the '@' stands.
    std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data() + (abstract ? 1 : 0),
                name.size() - (abstract ? 1 : 0));
    const auto size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 0 : 1));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listening < 0 ||
        ::bind(listening, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(listening, 16) != 0) {
        std::perror("pelizo_silent_bus");
        return 1;
    }
    std::printf("unix:%s=%s,guid=00000000000000000000000000000000\n",
                abstract ? "abstract" : "path", name.c_str() + (abstract ? 1 : 0));
    std::fflush(stdout);
    // Every connection is taken and kept open; what the clients send is read and dropped.
    std::vector<pollfd> sockets{{listening, POLLIN, 0}};
    for (;;) {
        if (::poll(sockets.data(), sockets.size(), -1) < 0) continue;
        for (std::size_t i = 1; i < sockets.size(); ++i) {
            if (!(sockets[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[512];
            if (::read(sockets[i].fd, buffer, sizeof buffer) <= 0) {
                ::close(sockets[i].fd);
                sockets[i].fd = -1;  // poll skips it
            }
        }
        if (sockets[0].revents & POLLIN) {
            const int client = ::accept(listening, nullptr, nullptr);
            if (client >= 0) sockets.push_back({client, POLLIN, 0});
        }
    }
}
