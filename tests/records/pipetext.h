// Text through a pipe between a test and the child process it runs part of itself in.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

namespace pelizo::testing {

// Writes all of `text`, as far as the pipe takes it.
inline void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Reads until the other end closes.
inline std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, buffer + n);
    return text;
}

}  // namespace pelizo::testing
