// Pelizo: opens the main window and runs the event loop.
#include <QApplication>
#include <QFile>

#include "appsetup.h"
#include "mainwindow.h"
#include "randomsource.h"
#include "rankinglocation.h"
#include "timeofday.h"
#include "utf8ctype.h"

namespace {

// The folder of the ranking file: beside the program where one is or can be made, else the
// player's data folder (made here until the records make it at the first save).
QString rankingDirectory() {
    const pelizo::RankingLocation location = pelizo::RankingLocation::choose(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
        pelizo::RankingLocation::currentEnvironment(), PELIZO_CREATE_RANKING_BESIDE_PROGRAM);
    if (location.createdAtFirstSave()) location.makeDirectory();
    return QFile::decodeName(location.directory().c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::useUtf8CharacterType();
    pelizo::ui::setUpApplication(app);
    pelizo::ClockSeededRandom random;
    pelizo::LocalTimeOfDay timeOfDay;
    pelizo::ui::MainWindow window(random, timeOfDay, rankingDirectory());
    window.show();
    return QApplication::exec();
}
