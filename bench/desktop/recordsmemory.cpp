// Memory of the real program over many openings of the records window: the time button opens
// it, 戻る closes it, and the heap in use and the resident size are printed along the way. A
// window torn down at each closing leaves the figures flat after the first few openings.
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "appsetup.h"
#include "mainwindow.h"
#include "randomsource.h"
#include "timeofday.h"

namespace {

struct FixedRandom final : pelizo::RandomSource {
    double next() override { return 0.5; }
};

struct FixedTime final : pelizo::TimeOfDay {
    double secondsSinceMidnight() override { return 36000.0; }
    double monotonicSeconds() override { return 0.0; }
};

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

void openAndClose(pelizo::ui::MainWindow& window) {
    window.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    QCoreApplication::processEvents();
    QWidget* records = window.findChild<QWidget*>(QStringLiteral("Form3"));
    records->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    pelizo::ui::setUpApplication(application);
    const int openings = argc > 1 ? std::atoi(argv[1]) : 3000;
    FixedRandom random;
    FixedTime clock;
    QTemporaryDir directory;
    pelizo::ui::MainWindow window(random, clock, QFile::encodeName(directory.path()).toStdString());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    std::printf("| openings | heap in use | resident |\n|---|---|---|\n");
    for (int opening = 0; opening <= openings; ++opening) {
        if (opening % (openings / 6 > 0 ? openings / 6 : 1) == 0) {
            std::printf("| %d | %zu KiB | %ld KiB |\n", opening, mallinfo2().uordblks / 1024,
                        residentKilobytes());
        }
        if (opening < openings) openAndClose(window);
    }
    return 0;
}
