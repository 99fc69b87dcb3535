// The game clock on Command4, and the two ends of a board (stuck, cleared) with their message
// boxes and the moment the clock stops relative to each box.
#include <QTest>

#include "boxcloser.h"
#include "windowundertest.h"

using pelizo::ui::RecordsWindow;
using pelizo::ui::testing::BoxCloser;
using pelizo::ui::testing::Layout;
using pelizo::ui::testing::openRecordsWindow;
using pelizo::ui::testing::SeenBox;
using pelizo::ui::testing::WindowUnderTest;

namespace {

QString clockText(WindowUnderTest& ui) { return ui.button("Command4")->text(); }

// One tick of Timer1 as the event loop delivers it while the timer runs: its timeout, through
// the program's own connection. A timer that does not run delivers none.
void deliverTick(WindowUnderTest& ui) {
    if (ui.timer()->isActive()) QMetaObject::invokeMethod(ui.timer(), "timeout");
}

// 練習, 和, target 5: every pair of the deal stacked in both columns; the bottom two blocks of
// column 0 always erase, and ten such moves clear the board.
const std::vector<int> pairedColumn{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};

// 練習, 和, target 5: values in column 0, partners in column 1, never side by side or diagonal,
// except the pair in the top row (and its diagonal twin). Erasing either leaves no pair.
const Layout nearlyStuck{{-4, -3, -3, -2, -2, -1, -1, 0, 0, -4}, {5, 5, 6, 6, 8, 8, 7, 7, 9, 9}};

// 初級, 和, target 5: each row holds a pair in columns 0 and 1 and another in columns 2 and 3.
const std::vector<int> values{-5, -4, -3, -2, -1, 0, 1};
const std::vector<int> partners{10, 9, 8, 7, 6, 5, 4};
const Layout rowPairedBeginner{values, partners, values, partners};

void expectExclamation(const SeenBox& box, const QString& text, const QString& title) {
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttonTexts, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.modality, Qt::ApplicationModal);
}

}  // namespace

class ClockTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }
    void tick_data();
    void tick();
    void newGameRestartsTheCount();
    void replayCountsFromTheFirstStart();
    void stuckBoardStopsTheClockAfterItsBox();
    void clearedPracticeStopsTheClockBeforeItsBox();
    void clearedBeginnerOpensTheRecordsAfterTheBox();
};

void ClockTest::tick_data() {
    QTest::addColumn<double>("startedAt");  // time of day, seconds since midnight
    QTest::addColumn<double>("tickAt");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("10:00:00.4 to 10:00:05.3")
        << 36000.4 << 36005.3 << 36000 << 5 << "Time: 0:00:05";
    QTest::newRow("2.5 s round to 2") << 36000.0 << 36002.5 << 36000 << 2 << "Time: 0:00:02";
    QTest::newRow("3.5 s round to 4") << 36000.0 << 36003.5 << 36000 << 4 << "Time: 0:00:04";
    QTest::newRow("start at .5 rounds down to even")
        << 36000.5 << 36010.0 << 36000 << 10 << "Time: 0:00:10";
    QTest::newRow("start at .5 rounds up to even")
        << 36001.5 << 36010.0 << 36002 << 8 << "Time: 0:00:08";
    QTest::newRow("first tick a little early")
        << 36000.6 << 36000.7 << 36001 << 0 << "Time: 0:00:00";
    QTest::newRow("half a second early") << 36000.5 << 35999.5 << 36000 << 0 << "Time: 0:00:00";
    QTest::newRow("59 s") << 36000.0 << 36059.0 << 36000 << 59 << "Time: 0:00:59";
    QTest::newRow("one hour") << 36000.0 << 39600.0 << 36000 << 3600 << "Time: 1:00:00";
    QTest::newRow("3725 s") << 36000.0 << 39725.0 << 36000 << 3725 << "Time: 1:02:05";
    QTest::newRow("across midnight") << 86399.4 << 5.0 << 86399 << 6 << "Time: 0:00:06";
    QTest::newRow("start rounded to midnight") << 86399.6 << 0.2 << 86400 << 0 << "Time: 0:00:00";
    QTest::newRow("after a start rounded to midnight")
        << 86399.6 << 3.0 << 86400 << 3 << "Time: 0:00:03";
    QTest::newRow("an hour across midnight")
        << 84600.0 << 1800.0 << 84600 << 3600 << "Time: 1:00:00";
}

void ClockTest::tick() {
    QFETCH(double, startedAt);
    QFETCH(double, tickAt);
    QFETCH(int, startTime);
    QFETCH(int, elapsed);
    QFETCH(QString, caption);
    WindowUnderTest ui;
    ui.clock.now = startedAt;
    ui.choose("m1a");
    QCOMPARE(ui.window.game().state.startTime, startTime);
    QVERIFY(ui.timer()->isActive());
    QCOMPARE(ui.timer()->interval(), 200);
    // Until the first tick the design caption stays, with its two blanks.
    QCOMPARE(clockText(ui), QStringLiteral("Time:  0:00:00"));
    ui.clock.now = tickAt;
    deliverTick(ui);
    QCOMPARE(clockText(ui), caption);
    QCOMPARE(ui.window.game().state.elapsedSeconds, elapsed);
}

void ClockTest::newGameRestartsTheCount() {
    WindowUnderTest ui;
    ui.choose("m1a");
    ui.clock.now = 36050.0;
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:50"));
    QTest::mouseClick(ui.button("Command1"), Qt::LeftButton);
    QCOMPARE(ui.window.game().state.startTime, 36050);
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:00"));
    QVERIFY(ui.timer()->isActive());
}

void ClockTest::replayCountsFromTheFirstStart() {
    WindowUnderTest ui;
    QVERIFY(ui.scriptSum(0, 5, {pairedColumn, pairedColumn}));
    ui.choose("kyu_0");
    ui.press(0);
    ui.press(1);
    ui.clock.now = 36030.0;
    ui.choose("m1b");
    QCOMPARE(ui.window.game().state.startTime, 36000);
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:30"));
}

void ClockTest::stuckBoardStopsTheClockAfterItsBox() {
    WindowUnderTest ui;
    QVERIFY(ui.scriptSum(0, 5, nearlyStuck));
    ui.choose("kyu_0");
    BoxCloser closer(ui.timer());
    // The clock counts on while the box is open; it stops once the player has closed it.
    closer.whileOpen([&] {
        ui.clock.now = 36042.0;
        deliverTick(ui);
        QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:42"));
    });
    ui.press(9);
    ui.press(24);
    QCOMPARE(closer.boxes().size(), std::size_t{1});
    expectExclamation(closer.boxes()[0], QStringLiteral("もうできません"), QStringLiteral("ダメ"));
    QVERIFY(closer.boxes()[0].clockRunning);
    QVERIFY(!ui.timer()->isActive());
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:42"));
    // The board stays on screen for undo.
    for (int row = 0; row < 9; ++row) {
        QVERIFY(!ui.block(row)->isHidden());
        QVERIFY(!ui.block(15 + row)->isHidden());
    }

    // Undo and a further erasure that sticks again leave the clock standing.
    ui.clock.now = 36100.0;
    ui.choose("m5b");
    QVERIFY(!ui.timer()->isActive());
    closer.whileOpen({});
    ui.press(9);
    ui.press(23);
    QCOMPARE(closer.boxes().size(), std::size_t{2});
    QVERIFY(!closer.boxes()[1].clockRunning);
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:42"));

    // Only 再開 starts it again, counting from the first start.
    ui.choose("m1b");
    QVERIFY(ui.timer()->isActive());
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:01:40"));
}

void ClockTest::clearedPracticeStopsTheClockBeforeItsBox() {
    WindowUnderTest ui;
    QVERIFY(ui.scriptSum(0, 5, {pairedColumn, pairedColumn}));
    ui.choose("kyu_0");
    BoxCloser closer(ui.timer());
    for (int move = 0; move < 9; ++move) {
        ui.press(0);
        ui.press(1);
    }
    QVERIFY(closer.boxes().empty());
    ui.clock.now = 36033.0;
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:00:33"));
    ui.press(0);
    ui.press(1);
    QCOMPARE(closer.boxes().size(), std::size_t{1});
    expectExclamation(closer.boxes()[0], QStringLiteral("おめでとう"), QStringLiteral("いい"));
    QVERIFY(!closer.boxes()[0].clockRunning);
    QVERIFY(!ui.timer()->isActive());
    QCOMPARE(closer.otherModals(), 0);  // 練習 is not ranked
    QCOMPARE(ui.window.game().clearTime, 0);
    for (int index = 0; index < pelizo::blockCount; ++index) QVERIFY(ui.block(index)->isHidden());
    ui.open("m1");
    ui.open("m5");
    QVERIFY(!ui.action("m1b")->isEnabled());
    QVERIFY(!ui.action("m5a")->isEnabled());
    QVERIFY(!ui.action("m5b")->isEnabled());
}

void ClockTest::clearedBeginnerOpensTheRecordsAfterTheBox() {
    WindowUnderTest ui;
    QVERIFY(ui.scriptSum(1, 5, rowPairedBeginner));
    ui.choose("m1a");
    QCOMPARE(ui.random.remaining(), std::size_t{0});
    BoxCloser closer(ui.timer());
    ui.clock.now = 36061.0;
    deliverTick(ui);
    QCOMPARE(clockText(ui), QStringLiteral("Time: 0:01:01"));
    for (int move = 0; move < 14; ++move) {
        ui.press(0);
        ui.press(15);
    }
    // The box came and went with the last press; the records window opened after it.
    QCOMPARE(closer.boxes().size(), std::size_t{1});
    expectExclamation(closer.boxes()[0], QStringLiteral("おめでとう"), QStringLiteral("いい"));
    QVERIFY(!closer.boxes()[0].clockRunning);
    RecordsWindow* records = openRecordsWindow();
    QVERIFY(records);
    QCOMPARE(QApplication::activeModalWidget(), records);
    QCOMPARE(ui.window.game().clearTime, 61);
    QTRY_VERIFY(closer.otherModals() > 0);
    QVERIFY(!openRecordsWindow());
    QCOMPARE(closer.boxes().size(), std::size_t{1});
}

QTEST_MAIN(ClockTest)
#include "tst_clock.moc"
