// The real main window for the screen reader check: the boards of a fixed seed, so that the
// check knows which pairs clear a board and which leave it stuck, and a clock that moves only
// when told, so that every time Orca reads is known in advance. The ranking file lives in the
// folder given as the first argument.
//
// Prints "ready" once the window is shown. Reads commands from standard input, one a line:
//   advance <seconds>   lets that much time pass on the game clock; answers "advanced"
// The window's 終了 ends it as it ends the program.
#include <QApplication>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "appsetup.h"
#include "mainwindow.h"
#include "manualtimeofday.h"
#include "seededrandom.h"

namespace {

// The seed whose boards the check's table of moves was worked out from.
constexpr std::uint64_t boardSeed = 48216;

void answer(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

// One command line from the check; an unknown one is answered so that the check fails at once
// instead of waiting for an answer that never comes.
void runCommand(const std::string& line, pelizo::testing::ManualTimeOfDay& clock) {
    const QString command = QString::fromStdString(line).trimmed();
    if (command.startsWith(QStringLiteral("advance "))) {
        bool ok = false;
        const double seconds = command.mid(8).toDouble(&ok);
        if (ok && seconds >= 0) {
            clock.advance(seconds);
            answer("advanced");
            return;
        }
    }
    answer("unknown command");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: pelizo_speech_scene <ranking-folder>\n", stderr);
        return 2;
    }
    pelizo::ui::setUpApplication(app);
    pelizo::testing::SeededRandom random(boardSeed);
    pelizo::testing::ManualTimeOfDay clock(36000.0);
    pelizo::ui::MainWindow window(random, clock, argv[1]);
    window.show();

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);  // the check has gone; the window stays until it is ended
            return;
        }
        runCommand(line, clock);
    });
    QTimer::singleShot(0, &window, [] { answer("ready"); });
    return QApplication::exec();
}
