// Start-up of the program against the reference program as whole processes under one X server:
// each is started with the first-paint probe loaded, draws its first frame of Form1 and exits;
// wall time, CPU time and peak memory as the system accounts the finished process.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr unsigned giveUpSeconds = 20;

struct Sample {
    double wallMs;
    double cpuMs;  // user + system of the finished process
    double peakMiB;
};

double milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

// The environment of this process with the probe preloaded.
std::vector<std::string> probedEnvironment(const std::string& probe) {
    std::vector<std::string> entries{"LD_PRELOAD=" + probe};
    for (char** entry = environ; *entry; ++entry) {
        if (std::string(*entry).rfind("LD_PRELOAD=", 0) != 0) entries.emplace_back(*entry);
    }
    return entries;
}

// One start to exit; nothing when the program did not start, failed or outlived the bound.
std::optional<Sample> measure(const std::string& program, std::vector<std::string> environment) {
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        return std::nullopt;
    }
    // The alarm interrupts the wait of a program that never exits.
    alarm(giveUpSeconds);
    int status = 0;
    rusage usage{};
    const pid_t reaped = wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    alarm(0);
    if (reaped != pid) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Sample{std::chrono::duration<double, std::milli>(end - start).count(),
                  milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
                  usage.ru_maxrss / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printRow(const char* what, const char* unit, const std::vector<double>& program,
              const std::vector<double>& reference) {
    const double p = median(program), r = median(reference);
    std::printf("| %s | %.1f %s | %.1f %s | **%.3f** |\n", what, p, unit, r, unit, p / r);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pelizo_startup_bench RUNS PROBE PROGRAM REFERENCE\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    // Without SA_RESTART the alarm ends a wait instead of ending this program.
    struct sigaction onAlarm {};
    onAlarm.sa_handler = [](int) {};
    sigaction(SIGALRM, &onAlarm, nullptr);
    const std::vector<std::string> environment = probedEnvironment(argv[2]);
    const std::string programs[2] = {argv[3], argv[4]};
    std::vector<double> wall[2], cpu[2], peak[2];
    // One unmeasured start of each first, so that both find the font caches warm.
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const auto sample = measure(programs[which], environment);
            if (!sample) {
                std::fprintf(stderr, "%s did not paint its window and exit\n",
                             programs[which].c_str());
                return 1;
            }
            if (run < 0) continue;
            wall[which].push_back(sample->wallMs);
            cpu[which].push_back(sample->cpuMs);
            peak[which].push_back(sample->peakMiB);
        }
    }
    std::printf(
        "| median of %d alternating runs, process start to first paint of Form1 and exit "
        "| Pelizo | reference | ratio |\n"
        "|---|---|---|---|\n",
        runs);
    printRow("wall time", "ms", wall[0], wall[1]);
    printRow("CPU time (user + system)", "ms", cpu[0], cpu[1]);
    printRow("peak memory (max RSS)", "MiB", peak[0], peak[1]);
    return 0;
}
