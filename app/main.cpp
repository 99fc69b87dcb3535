// Pelizo: opens the main window and runs the event loop.
#include <QApplication>
#include <QFile>

#include <chrono>
#include <iostream>

#include "appsetup.h"
#include "mainwindow.h"
#include "messagebus.h"
#include "randomsource.h"
#include "rankinglocation.h"
#include "timeofday.h"
#include "utf8ctype.h"

namespace {

// Where the ranking file is: beside the program where one is or can be made, else the player's
// data folder, which the records make at the first save.
pelizo::RankingLocation rankingLocation() {
    return pelizo::RankingLocation::choose(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
        pelizo::RankingLocation::currentEnvironment(), PELIZO_CREATE_RANKING_BESIDE_PROGRAM);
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
    pelizo::ui::MainWindow window(
        random, timeOfDay, QFile::decodeName(location.directory().c_str()), location.createAt());
    window.show();
    return QApplication::exec();
}
