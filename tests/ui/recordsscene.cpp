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
#include "helpwindow.h"
#include "manualtimeofday.h"
#include "recordshost.h"
#include "recordssession.h"
#include "recordswindow.h"
#include "runbest.h"
#include "scriptedrandom.h"

namespace {

// Two earlier players in 和 １桁 初級 (the default settings), so that the new time enters at
// the third place; saved as their own records windows would.
void writeEarlierRecords(const QString& directory) {
    const pelizo::GameSettings beginnerSum;
    for (const auto& [name, time] : {std::pair{"はなこ", 48}, std::pair{"Ken", 97}}) {
        pelizo::RunBest runBest;
        pelizo::RecordsSession session(QFile::encodeName(directory).toStdString(), runBest);
        session.open(beginnerSum, static_cast<std::int16_t>(time), 0);
        session.enterName(name);
    }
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
