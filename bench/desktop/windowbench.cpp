// Latency of one move, of the pointer passing onto another block, and of one start at 上級 in the
// real main window, each timed from the event to the end of its handling including the repaint
// it causes: median and 99th percentile.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "appsetup.h"
#include "blockbutton.h"
#include "mainwindow.h"
#include "randomsource.h"
#include "timeofday.h"

namespace {

// Microseconds from the press to the end of its repaint, and to the end of the handler alone.
struct Timing {
    double total;
    double handling;
};

// Notes repaints of the main window and the message boxes and windows that open.
class Watcher final : public QObject {
  public:
    explicit Watcher(QWidget* window) : window_(window) {}
    bool repainted = false;
    bool dialogOpened = false;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && object == window_) repainted = true;
        if (event->type() == QEvent::Show && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow() && object != window_) {
            dialogOpened = true;
        }
        return false;
    }

  private:
    QWidget* window_;
};

// Message boxes and the records window are answered at once, so that their nested event loop
// returns; the moves that opened them are not counted.
void startModalCloser() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    timer->start(1);
}

class Bench {
  public:
    explicit Bench(pelizo::ui::MainWindow& window) : window_(window), watcher_(&window) {
        qApp->installEventFilter(&watcher_);
    }

    // スタート clicked: the button's own repaints on press and release, startGame, the board.
    Timing clickStart() {
        auto* start = window_.findChild<QPushButton*>(QStringLiteral("Command1"));
        return timed([start] { QTest::mouseClick(start, Qt::LeftButton); });
    }

    // startGame as the click handler calls it, and the repaint of the board it deals.
    Timing callStartGame() {
        return timed([this] { window_.game().startGame(); });
    }

    // Plays one game to its end as a player does, the pointer going to each block before its
    // press: the second presses that opened no box or window are counted, and the pointer's
    // passing onto the second block of each pair (the block it leaves unlit, the new one lit).
    void playGame(std::vector<Timing>& moves, std::vector<Timing>& pointerMoves) {
        clickStart();
        for (;;) {
            const std::pair<int, int> pair = findPair();
            if (pair.first < 0) return;
            pointAt(pair.first);
            press(pair.first);
            release(pair.first);
            pointerMoves.push_back(timed([&] { pointAt(pair.second); }));
            const Timing timing = timed([&] { press(pair.second); });
            const bool ended = watcher_.dialogOpened;  // cleared or stuck: the game has ended
            release(pair.second);
            if (ended) return;
            moves.push_back(timing);
        }
    }

  private:
    Timing timed(const std::function<void()>& action) {
        QCoreApplication::processEvents();
        watcher_.dialogOpened = false;
        QElapsedTimer clock;
        clock.start();
        action();
        const qint64 handled = clock.nsecsElapsed();
        finishRepaint();
        return {clock.nsecsElapsed() / 1e3, handled / 1e3};
    }

    // Delivers what the action left posted, the repaint among it, until a pass repaints
    // nothing; the update requests of widgets are posted events, not timers.
    void finishRepaint() {
        do {
            watcher_.repainted = false;
            QCoreApplication::sendPostedEvents();
        } while (watcher_.repainted);
    }

    pelizo::ui::BlockButton* block(int index) const {
        return window_.findChild<pelizo::ui::BlockButton*>(QStringLiteral("suu_%1").arg(index));
    }

    // As the window system moves the pointer: enter and leave events, and the hover repaints.
    void pointAt(int index) {
        pelizo::ui::BlockButton* button = block(index);
        QTest::mouseMove(window_.windowHandle(), button->mapTo(&window_, button->rect().center()));
    }

    void press(int index) { QTest::mousePress(block(index), Qt::LeftButton); }
    void release(int index) { QTest::mouseRelease(block(index), Qt::LeftButton); }

    std::pair<int, int> findPair() const {
        const pelizo::Game& game = window_.game();
        for (int column = 0; column < game.settings.colCount; ++column) {
            for (int row = 0; row < game.settings.rowCount; ++row) {
                const int partner = game.searchFrom(column, row);
                if (partner >= 0) return {pelizo::blockIndex(column, row), partner};
            }
        }
        return {-1, -1};
    }

    pelizo::ui::MainWindow& window_;
    Watcher watcher_;
};

// The reference for a start: the reference program's window, its 120 plain push buttons given
// new captions and repainted, as a start at 上級 does to the blocks.
std::vector<Timing> referenceRecaptions(int samples) {
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(pelizo::ui::MainWindow::clientSize());
    std::vector<QPushButton*> blocks;
    for (int column = 0; column < pelizo::gridColumns; ++column) {
        for (int row = 0; row < pelizo::gridRows; ++row) {
            blocks.push_back(new QPushButton(QString::number(blocks.size()), client));
            blocks.back()->setGeometry(16 + 60 * column, 480 - 30 * row, 60, 30);
        }
    }
    window.setCentralWidget(client);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return {};
    std::vector<Timing> timings;
    for (int i = 0; i < samples; ++i) {
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        for (size_t k = 0; k < blocks.size(); ++k) {
            blocks[k]->setText(QString::number(static_cast<int>((k * 7 + i) % 214) - 117));
        }
        const qint64 handled = clock.nsecsElapsed();
        QCoreApplication::sendPostedEvents();
        timings.push_back({clock.nsecsElapsed() / 1e3, handled / 1e3});
    }
    return timings;
}

// The level menu is opened first, as a player must, then 上級 is chosen.
void chooseAdvancedLevel(pelizo::ui::MainWindow& window) {
    auto* item = window.findChild<QAction*>(QStringLiteral("kyu_3"));
    for (QObject* owner : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) emit menu->aboutToShow();
    }
    item->trigger();
}

// Nearest rank.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void report(const char* what, const std::vector<Timing>& timings) {
    std::vector<double> total, handling, repaint;
    for (const Timing& t : timings) {
        total.push_back(t.total);
        handling.push_back(t.handling);
        repaint.push_back(t.total - t.handling);
    }
    std::printf(
        "| %s | %zu | %.0f µs | **%.0f µs** | %.0f µs | %.0f / %.0f µs | %.0f / %.0f µs |\n", what,
        timings.size(), percentile(total, 50), percentile(total, 99), percentile(total, 100),
        percentile(handling, 50), percentile(handling, 99), percentile(repaint, 50),
        percentile(repaint, 99));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pelizo::ui::setUpApplication(app);
    const int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    pelizo::ClockSeededRandom random;
    pelizo::LocalTimeOfDay timeOfDay;
    QTemporaryDir rankingDirectory;
    pelizo::ui::MainWindow window(random, timeOfDay,
                                  QFile::encodeName(rankingDirectory.path()).toStdString());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    startModalCloser();
    chooseAdvancedLevel(window);
    Bench bench(window);

    std::vector<Timing> clicks, starts, moves, pointerMoves;
    while (static_cast<int>(moves.size()) < samples) bench.playGame(moves, pointerMoves);
    for (int i = 0; i < samples; ++i) {
        clicks.push_back(bench.clickStart());
        starts.push_back(bench.callStartGame());
    }
    std::printf(
        "| at 上級 | samples | median | p99 | max | handler alone: "
        "median / p99 | repaint: median / p99 |\n|---|---|---|---|---|---|---|\n");
    report("one move (second press; moves that open a box left out)", moves);
    report("the pointer onto another block (hover light moves)", pointerMoves);
    report("startGame (as スタート's handler calls it)", starts);
    report("スタート clicked (button press and release, startGame)", clicks);
    report("reference window: 120 push buttons re-captioned", referenceRecaptions(samples));
    return 0;
}
