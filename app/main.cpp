// Pelizo: opens the main window and runs the event loop.
#include <QApplication>
#include <QFile>

#include "appsetup.h"
#include "endsignals.h"
#include "mainwindow.h"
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
    QApplication app(argc, argv);
    pelizo::useUtf8CharacterType();
    pelizo::ui::setUpApplication(app);
    pelizo::ClockSeededRandom random;
    pelizo::LocalTimeOfDay timeOfDay;
    const pelizo::RankingLocation location = rankingLocation();
    pelizo::ui::MainWindow window(
        random, timeOfDay, QFile::decodeName(location.directory().c_str()), location.createAt());
    // Ending from outside saves a name being entered, as the records window's close box does.
    pelizo::ui::EndSignals endSignals([&window] { window.endAfterRecords(); });
    window.show();
    return QApplication::exec();
}
