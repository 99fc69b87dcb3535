// The records window after a cleared game, or the help window, alone on screen for the
// screenshots of the documentation, in the platform's palette or the theme PELIZO_SCENE_THEME
// names (themes.h). Prints "ready" once the window is up; runs until killed.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "appsetup.h"
#include "helphost.h"
#include "recordbytes.h"
#include "recordshost.h"
#include "recordsrequest.h"
#include "recordswindow.h"
#include "runbest.h"
#include "themes.h"

namespace {

// Two earlier players in 和 １桁 初級 (the default settings), so that the new time enters at
// the third place.
void writeEarlierRecords(const QString& directory) {
    const std::string hanako("\x82\xcd\x82\xc8\x82\xb1");  // はなこ as the file keeps it
    pelizo::testing::writeBytes(QFile::encodeName(directory + "/48216.rnk").toStdString(),
                                pelizo::testing::fileOf({{0, {hanako, 48}}, {1, {"Ken", 97}}}));
}

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::ui::setUpApplication(app);
    if (const auto theme = pelizo::ui::testing::sceneTheme()) QApplication::setPalette(*theme);
    const bool help = argc > 1 && std::strcmp(argv[1], "help") == 0;

    QTemporaryDir directory;
    writeEarlierRecords(directory.path());
    pelizo::RunBest runBest;
    runBest.times[0] = {60, pelizo::emptyTime, pelizo::emptyTime};
    QWidget owner;
    pelizo::ui::HelpHost helpHost(&owner);
    pelizo::ui::RecordsHost recordsHost(runBest, QFile::encodeName(directory.path()).toStdString(),
                                        &owner);

    QTimer::singleShot(100, &owner, [&] {
        QTimer::singleShot(500, &owner, ready);
        if (help) {
            helpHost.show();
            return;
        }
        // The name being typed; the modal window stays until the scene ends.
        recordsHost.openCleared(pelizo::RecordsRequest::cleared(pelizo::GameSettings{}, 125, false))
            .findChild<QLineEdit*>(QStringLiteral("Text1"))
            ->setText(QStringLiteral("たろう"));
    });
    return QApplication::exec();
}
