// The real main window with a fixed first board and a clock that stands still, played a few
// moves into a game for the screenshots of the documentation, in the platform's palette or the
// theme PELIZO_SCENE_THEME names (themes.h). Prints "ready" when the scene is on screen; 終了
// ends it as it ends the program. With the argument "records" the main window's own records
// window of a cleared game opens over it as well, a name typed in.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "appsetup.h"
#include "blockbutton.h"
#include "mainwindow.h"
#include "manualtimeofday.h"
#include "recordswindow.h"
#include "seededrandom.h"
#include "themes.h"

namespace {

void press(pelizo::ui::MainWindow& window, int block) {
    auto* button = window.findChild<pelizo::ui::BlockButton*>(QStringLiteral("suu_%1").arg(block));
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// Erases the pair the rules would hint at next, as the player would with two presses.
bool playHintedPair(pelizo::ui::MainWindow& window) {
    pelizo::Game& game = window.game();
    for (int column = 0; column < game.settings.colCount; ++column) {
        for (int row = 0; row < game.settings.rowCount; ++row) {
            const int partner = game.searchFrom(column, row);
            if (partner < 0) continue;
            const int block = pelizo::blockIndex(column, row);
            // With 差 and 商 the order counts; try one order, then the other.
            press(window, block);
            const auto before = game.state.moveNo;
            press(window, partner);
            if (game.state.moveNo == before) {
                press(window, partner);
                press(window, block);
            }
            return game.state.moveNo != before;
        }
    }
    return false;
}

void setUpScene(pelizo::ui::MainWindow& window, pelizo::testing::ManualTimeOfDay& clock) {
    window.findChild<QAction*>(QStringLiteral("kyu_2"))->trigger();  // 中級
    for (int move = 0; move < 3; ++move) playHintedPair(window);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    // A first block chosen for the next pair, at the top of the second column.
    pelizo::Game& game = window.game();
    int top = 0;
    while (top + 1 < game.settings.rowCount &&
           game.state.board.at(1, top + 1) != pelizo::emptyCell) {
        ++top;
    }
    press(window, pelizo::blockIndex(1, top));
    clock.now += 83.0;
}

// The records window of a game cleared in 2 minutes 5 seconds, the name being typed, beside the
// main window and at its factor as the main window's own; it stays, modal, until the scene ends.
void openClearedRecords(pelizo::ui::MainWindow& window, pelizo::ui::RecordsHost& host) {
    host.setDesignScale(window.designScale());
    host.openCleared(pelizo::RecordsRequest::cleared(window.game().settings, 125, false))
        .findChild<QLineEdit*>(QStringLiteral("Text1"))
        ->setText(QStringLiteral("たろう"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::ui::setUpApplication(app);
    if (const auto theme = pelizo::ui::testing::sceneTheme()) QApplication::setPalette(*theme);
    // Always the same boards, so that the pictures do not change from run to run.
    pelizo::testing::SeededRandom random(48216);
    pelizo::testing::ManualTimeOfDay clock(36000.0);
    QTemporaryDir directory;
    const std::string rankingDirectory = QFile::encodeName(directory.path()).toStdString();
    pelizo::ui::MainWindow window(random, clock, rankingDirectory);
    pelizo::RunBest runBest;
    pelizo::ui::RecordsHost records(runBest, rankingDirectory, &window);
    window.show();
    const bool withRecords = argc > 1 && std::strcmp(argv[1], "records") == 0;
    QTimer::singleShot(300, &window, [&] {
        setUpScene(window, clock);
        // Two ticks of the clock, then the picture can be taken.
        QTimer::singleShot(500, &window, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
        if (withRecords) openClearedRecords(window, records);
    });
    return QApplication::exec();
}
