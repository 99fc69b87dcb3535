// The records window after a cleared game, or the help window, alone on screen for the
// screenshots of the documentation. Prints "ready" once the window is up; runs until killed.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "appsetup.h"
#include "game.h"
#include "gameview.h"
#include "helphost.h"
#include "manualtimeofday.h"
#include "rankingfile.h"
#include "recordshost.h"
#include "recordswindow.h"
#include "runbest.h"
#include "scriptedrandom.h"

namespace {

// Two earlier players in 和 １桁 初級, so that the new time enters at the third place.
void writeEarlierRecords(const QString& directory) {
    pelizo::RankingFile file;
    pelizo::RankingList ranking;
    file.loadRanking(QFile::encodeName(directory).toStdString(), ranking);
    ranking.rankNames[0] = "はなこ";
    ranking.rankTimes[0] = 48;
    ranking.rankNames[1] = "Ken";
    ranking.rankTimes[1] = 97;
    file.saveRanking(ranking);
    file.closeRanking();
}

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::ui::setUpApplication(app);
    const bool help = argc > 1 && std::strcmp(argv[1], "help") == 0;

    QTemporaryDir directory;
    writeEarlierRecords(directory.path());
    pelizo::NullGameView view;
    pelizo::testing::ScriptedRandom random;
    pelizo::testing::ManualTimeOfDay clock;
    pelizo::Game game(view, random, clock);
    pelizo::RunBest runBest;
    runBest.times[0] = {60, pelizo::emptyTime, pelizo::emptyTime};
    QWidget owner;
    pelizo::ui::HelpHost helpHost(&owner);
    pelizo::ui::RecordsHost recordsHost(game, runBest, directory.path(), &owner);

    QTimer::singleShot(100, &owner, [&] {
        if (help) {
            helpHost.show();
        } else {
            // Shown without blocking, so that the name can be typed from here.
            game.clearTime = 125;
            recordsHost.openBrowsing();
            recordsHost.current()
                ->findChild<QLineEdit*>(QStringLiteral("Text1"))
                ->setText(QStringLiteral("たろう"));
        }
        QTimer::singleShot(500, &owner, ready);
    });
    return QApplication::exec();
}
