// Start-up time and peak memory of the program against the reference program, measured from
// outside under one X server: from process start until the window is mapped and painted.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The area the two windows cover when the X server has no window manager to place them.
constexpr int grabWidth = 520;
constexpr int grabHeight = 560;
constexpr qint64 settledNs = 500'000'000;  // unchanged this long: the window is complete
constexpr qint64 giveUpNs = 20'000'000'000;

struct Sample {
    double startupMs;
    double peakRssMiB;
    double pollMs;  // how often the screen was read: the resolution of startupMs
};

size_t screenHash() {
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, 0, 0, grabWidth, grabHeight)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes()));
}

double peakRssMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    }
    return 0;
}

// Reads the screen as fast as it can. The start-up time is the moment of the first reading
// that already shows the final picture, the one that then stays for half a second.
std::optional<Sample> measure(const QString& program, size_t emptyScreen) {
    QProcess process;
    process.setProgram(program);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted()) return std::nullopt;
    std::vector<std::pair<qint64, size_t>> changes{{0, emptyScreen}};
    std::optional<Sample> sample;
    for (int polls = 1; clock.nsecsElapsed() < giveUpNs; ++polls) {
        const qint64 before = clock.nsecsElapsed();
        const size_t hash = screenHash();
        if (hash != changes.back().second) changes.emplace_back(before, hash);
        if (changes.back().second != emptyScreen && before - changes.back().first > settledNs) {
            const auto first = std::find_if(changes.begin(), changes.end(), [&](const auto& c) {
                return c.second == changes.back().second;
            });
            sample =
                Sample{first->first / 1e6, peakRssMiB(process.processId()), before / 1e6 / polls};
            break;
        }
    }
    process.terminate();
    process.waitForFinished();
    while (screenHash() != emptyScreen) QThread::msleep(5);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: pelizo_startup_bench RUNS PROGRAM REFERENCE\n");
        return 2;
    }
    const int runs = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    const QString programs[2] = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    const size_t emptyScreen = screenHash();
    std::vector<double> startup[2], memory[2], poll;
    // One unmeasured start of each first, so that both find the font caches warm.
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const auto sample = measure(programs[which], emptyScreen);
            if (!sample) {
                std::fprintf(stderr, "%s did not show a window\n", qPrintable(programs[which]));
                return 1;
            }
            if (run < 0) continue;
            startup[which].push_back(sample->startupMs);
            memory[which].push_back(sample->peakRssMiB);
            poll.push_back(sample->pollMs);
        }
    }
    const double s0 = median(startup[0]), s1 = median(startup[1]);
    const double m0 = median(memory[0]), m1 = median(memory[1]);
    std::printf(
        "| median of %d alternating runs | Pelizo | reference | ratio |\n"
        "|---|---|---|---|\n",
        runs);
    std::printf(
        "| start-up: process start to window shown and painted (screen read every %.1f ms) "
        "| %.1f ms | %.1f ms | **%.3f** |\n",
        median(poll), s0, s1, s0 / s1);
    std::printf("| peak memory (max RSS) once shown | %.1f MiB | %.1f MiB | **%.3f** |\n", m0, m1,
                m0 / m1);
    return 0;
}
