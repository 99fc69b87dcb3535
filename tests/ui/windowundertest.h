// The real main window for a test, with a scripted random source, a time of day that stands
// still until the test moves it, and a ranking directory of its own.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <vector>

#include "appsetup.h"
#include "blockbutton.h"
#include "boardscript.h"
#include "mainwindow.h"
#include "manualtimeofday.h"
#include "openrecordswindow.h"
#include "scriptedrandom.h"

namespace pelizo::ui::testing {

class WindowUnderTest final {
  public:
    WindowUnderTest() { showWindow(); }
    // The ranking file in `subfolder` of the test's directory, made as `createAt` says.
    WindowUnderTest(const QString& subfolder, CreateAt createAt)
        : window{random, clock, QFile::encodeName(directory.filePath(subfolder)).toStdString(),
                 createAt} {
        showWindow();
    }

    // A known board when scripted, then any number of further games.
    pelizo::testing::ScriptedRandom random =
        pelizo::testing::ScriptedRandom::seededAfterScript(20240601);
    pelizo::testing::ManualTimeOfDay clock{36000.0};
    QTemporaryDir directory;
    MainWindow window{random, clock, QFile::encodeName(directory.path()).toStdString()};

    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    BlockButton* block(int index) {
        return find<BlockButton>(QStringLiteral("suu_%1").arg(index).toLatin1().constData());
    }
    QAction* action(const char* name) { return find<QAction>(name); }
    QMenu* menu(const char* name) { return find<QMenu>(name); }
    QTimer* timer() { return find<QTimer>("Timer1"); }

    // What opening a menu does before its items show. (A real popup on the offscreen platform
    // only adds warnings about grabbing the keyboard.)
    void open(QMenu* menu) { emit menu->aboutToShow(); }
    void open(const char* menuName) { open(menu(menuName)); }

    // Opens the item's menu, then chooses the item (a disabled item ignores the trigger).
    void choose(const char* actionName) {
        QAction* item = action(actionName);
        for (QObject* owner : item->associatedObjects()) {
            if (auto* parent = qobject_cast<QMenu*>(owner)) open(parent);
        }
        item->trigger();
    }

    // Presses a block the way the player does: the mouse button goes down on it.
    void press(int index, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(block(index), button, modifiers);
        QTest::mouseRelease(block(index), button, modifiers);
    }

    // Scripts a 和 deal of `layout` at level row `level`; the next start of a game deals it.
    bool scriptSum(int level, int target, const Layout& layout) {
        const auto draws = sumDealDraws(level, target, layout);
        if (!draws) return false;
        random.script(*draws);
        return true;
    }

    // Deals a 初級 和 board whose rows pair up and clears it in `seconds` as the player does,
    // the congratulation answered: the records window of the cleared game is open afterwards.
    RecordsWindow* clearBeginnerBoard(double seconds = 125.0) {
        const std::vector<int> values{-5, -4, -3, -2, -1, 0, 1};
        const std::vector<int> partners{10, 9, 8, 7, 6, 5, 4};
        if (!scriptSum(1, 5, {values, partners, values, partners})) return nullptr;
        // Choosing 初級 deals a game where the level changes; otherwise 開始 does.
        choose(window.game().settings.levelCode == levelTable[1].levelCode ? "m1a" : "kyu_1");
        clock.now += seconds;
        window.game().clockTick();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(10);
        for (int move = 0; move < 14; ++move) {
            press(0);
            press(15);
        }
        return openRecordsWindow();
    }

  private:
    void showWindow() {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    T* find(const char* name) {
        T* child = window.findChild<T*>(QLatin1String(name));
        if (!child) qFatal("no child %s", name);
        return child;
    }
};

// The application set-up of the program, once per test executable.
inline void setUpTestApplication() {
    setUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
}

}  // namespace pelizo::ui::testing
