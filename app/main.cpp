// Pelizo: opens the main window and runs the event loop.
#include <QApplication>
#include <QFile>

#include <chrono>
#include <iostream>

#include "appsetup.h"
#include "endsignals.h"
#include "mainwindow.h"
#include "messagebus.h"
#include "programfolder.h"
#include "randomsource.h"
#include "rankinglocation.h"
#include "timeofday.h"
#include "utf8ctype.h"

namespace {

// The program's folder as bytes; the toolkit's path only where the kernel does not tell.
std::string programFolder() {
    if (auto folder = pelizo::runningProgramFolder()) return *folder;
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

// Where the ranking file is: beside the program where one is or can be made, else the player's
// data folder, which the records make at the first save. The folders stay the file system's
// bytes from the environment to the opening of the file.
pelizo::RankingLocation rankingLocation() {
    return pelizo::RankingLocation::choose(programFolder(),
                                           pelizo::RankingLocation::currentEnvironment(),
                                           PELIZO_CREATE_RANKING_BESIDE_PROGRAM);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before the toolkit: a bus that never answers would hold the first window back for ever.
    pelizo::startWithoutSilentBuses(std::cerr, std::chrono::milliseconds(1000));
    QApplication app(argc, argv);
    pelizo::useUtf8CharacterType();
    pelizo::ui::setUpApplication(app);
    pelizo::ClockSeededRandom random;
    pelizo::LocalTimeOfDay timeOfDay;
    const pelizo::RankingLocation location = rankingLocation();
    pelizo::ui::MainWindow window(random, timeOfDay, location.directory(), location.createAt());
    // Ending from outside saves a name being entered, as the records window's close box does.
    pelizo::ui::EndSignals endSignals([&window] { window.endAfterRecords(); });
    window.show();
    return QApplication::exec();
}
