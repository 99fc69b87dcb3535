// Tests of the window geometry on the screen: where the records and help windows open (beside
// the main window where the screen has room, otherwise over as little of the five buttons as
// possible, always on screen), where the main window opens so that they find that room, and the
// size of a window that scrolls on a small screen.
#include <QTest>

#include "screenfit.h"
#include "windowplacement.h"

using pelizo::ui::mainWindowCorner;
using pelizo::ui::placeBeside;
using pelizo::ui::scrolledSize;

namespace {

// The main window's five buttons for a main window frame whose top left is `frame`: the
// client area starts 4 pixels in and 30 down (frame and title bar), the menu bar takes 24,
// and the buttons stand 8 pixels below it.
QList<QRect> fiveButtons(QPoint frame) {
    const QPoint row = frame + QPoint(4, 30 + 24 + 8);
    return {QRect(row + QPoint(8, 0), QSize(105, 33)), QRect(row + QPoint(120, 0), QSize(49, 33)),
            QRect(row + QPoint(176, 0), QSize(65, 33)), QRect(row + QPoint(304, 0), QSize(113, 33)),
            QRect(row + QPoint(440, 0), QSize(49, 33))};
}

long long covered(const QRect& window, const QList<QRect>& controls) {
    long long area = 0;
    for (const QRect& control : controls) {
        const QRect common = window & control;
        if (!common.isEmpty()) area += static_cast<long long>(common.width()) * common.height();
    }
    return area;
}

const QSize mainFrame(521, 600);
const QSize recordsFrame(280, 452);

}  // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

  private slots:
    void places_data();
    void places();
    void besideTheOtherOpenWindow_data();
    void besideTheOtherOpenWindow();
    void alwaysOnScreenAndBesideWhenThereIsRoom_data();
    void alwaysOnScreenAndBesideWhenThereIsRoom();
    void scrolledSizes_data();
    void scrolledSizes();
    void mainWindowCorners_data();
    void mainWindowCorners();
};

void TestWindowPlacement::places_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QList<QRect>>("keepClear");
    QTest::addColumn<QPoint>("expected");

    const QRect desk(0, 0, 1280, 1024);
    QTest::newRow("room on the right: top edges aligned")
        << desk << QRect(QPoint(100, 100), mainFrame) << recordsFrame << fiveButtons({100, 100})
        << QPoint(621, 100);
    QTest::newRow("right edge too near: on the left")
        << desk << QRect(QPoint(700, 100), mainFrame) << recordsFrame << fiveButtons({700, 100})
        << QPoint(420, 100);
    QTest::newRow("flush against the screen's right edge still fits")
        << desk << QRect(QPoint(479, 0), mainFrame) << recordsFrame << fiveButtons({479, 0})
        << QPoint(1000, 0);
    QTest::newRow("main window low on the screen: raised to fit the bottom")
        << desk << QRect(QPoint(100, 800), mainFrame) << recordsFrame << fiveButtons({100, 800})
        << QPoint(621, 572);
    QTest::newRow("main window partly above the area (a panel at the top)")
        << QRect(0, 30, 1280, 994) << QRect(QPoint(0, 10), mainFrame) << recordsFrame
        << fiveButtons({0, 10}) << QPoint(521, 30);
    QTest::newRow("second screen to the right of the first")
        << QRect(1280, 0, 1024, 768) << QRect(QPoint(1300, 50), mainFrame) << recordsFrame
        << fiveButtons({1300, 50}) << QPoint(1821, 50);

    // 1024 x 600 at 125 %: 819 x 480 logical pixels, the main window centred and cut to the
    // screen's height. No side has room and every place covers part of the button row; the
    // least is at the screen's right edge, over the end of the time button and 終了.
    QTest::newRow("small screen: least of the buttons covered")
        << QRect(0, 0, 819, 480) << QRect(149, 0, 521, 480) << recordsFrame << fiveButtons({149, 0})
        << QPoint(539, 0);
    // Below the buttons nothing is covered: the nearest such place to the preferred one.
    QTest::newRow("no side has room: just below the buttons")
        << QRect(0, 0, 600, 600) << QRect(50, 0, 500, 300) << QSize(300, 250)
        << QList<QRect>{QRect(60, 20, 480, 30)} << QPoint(300, 50);
    QTest::newRow("window larger than the screen: its top left corner")
        << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300) << QSize(500, 400) << fiveButtons({0, 0})
        << QPoint(0, 0);
    QTest::newRow("window wider than the screen, not taller")
        << QRect(0, 0, 400, 900) << QRect(0, 0, 400, 600) << QSize(500, 200)
        << QList<QRect>{QRect(0, 0, 400, 100)} << QPoint(0, 100);
}

void TestWindowPlacement::places() {
    QFETCH(QRect, available);
    QFETCH(QRect, owner);
    QFETCH(QSize, window);
    QFETCH(QList<QRect>, keepClear);
    QFETCH(QPoint, expected);
    QCOMPARE(placeBeside(available, owner, window, keepClear), expected);
}

void TestWindowPlacement::besideTheOtherOpenWindow_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("open");
    QTest::addColumn<QPoint>("expected");
    const QRect centred(QPoint(380, 100), mainFrame);
    QTest::newRow("the right side taken: the left one")
        << centred << QRect(QPoint(901, 100), recordsFrame) << QPoint(100, 100);
    QTest::newRow("the left side taken: the right one")
        << centred << QRect(QPoint(100, 100), recordsFrame) << QPoint(901, 100);
    QTest::newRow("both sides taken: the right one all the same")
        << QRect(QPoint(290, 100), mainFrame) << QRect(QPoint(0, 0), QSize(1280, 200))
        << QPoint(811, 100);
    QTest::newRow("the right side taken, no room on the left: the right one")
        << QRect(QPoint(100, 100), mainFrame) << QRect(QPoint(621, 100), recordsFrame)
        << QPoint(621, 100);
}

// A second window of the owner (the help window while the records window is open) takes the
// side the first one left free, where there is room for it.
void TestWindowPlacement::besideTheOtherOpenWindow() {
    QFETCH(QRect, owner);
    QFETCH(QRect, open);
    QFETCH(QPoint, expected);
    const QRect desk(0, 0, 1280, 1024);
    QCOMPARE(placeBeside(desk, owner, recordsFrame, fiveButtons(owner.topLeft()), {open}),
             expected);
}

void TestWindowPlacement::alwaysOnScreenAndBesideWhenThereIsRoom_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280 x 1024, records") << QRect(0, 0, 1280, 1024) << recordsFrame;
    QTest::newRow("1280 x 1024 at 200 %, help") << QRect(0, 0, 640, 512) << QSize(301, 380);
    QTest::newRow("1024 x 600 at 125 %, records") << QRect(0, 0, 819, 480) << recordsFrame;
    QTest::newRow("panel at the left, records") << QRect(48, 0, 976, 768) << recordsFrame;
}

// The main window anywhere on the screen, even partly off it: the window opens wholly inside
// the area, and beside the main window (covering neither it nor its buttons) where a side has
// room for it.
void TestWindowPlacement::alwaysOnScreenAndBesideWhenThereIsRoom() {
    QFETCH(QRect, available);
    QFETCH(QSize, window);
    for (int x = available.left() - 200; x < available.right(); x += 37) {
        for (int y = available.top() - 50; y < available.bottom(); y += 41) {
            const QRect owner(QPoint(x, y), mainFrame);
            const QList<QRect> buttons = fiveButtons(owner.topLeft());
            const QRect placed(placeBeside(available, owner, window, buttons), window);
            const QByteArray where = QByteArray::number(x) + ", " + QByteArray::number(y);
            QVERIFY2(available.contains(placed), where);
            const bool rightHasRoom = owner.right() + window.width() <= available.right();
            const bool leftHasRoom = owner.left() - window.width() >= available.left();
            if (rightHasRoom || leftHasRoom) {
                QVERIFY2(!placed.intersects(owner), where);
            }
            // No place inside the area covers less of the buttons.
            for (int tx = available.left(); tx + window.width() <= available.right() + 1;
                 tx += 17) {
                for (int ty = available.top(); ty + window.height() <= available.bottom() + 1;
                     ty += 19) {
                    QVERIFY2(covered(placed, buttons) <= covered(QRect({tx, ty}, window), buttons),
                             where);
                }
            }
        }
    }
}

void TestWindowPlacement::scrolledSizes_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("expected");
    // The main window's area below the menu bar, 505 x 516, with scroll bars 15 pixels thick.
    QTest::newRow("fits") << QSize(800, 600) << QSize(505, 516);
    QTest::newRow("fits exactly") << QSize(505, 516) << QSize(505, 516);
    QTest::newRow("too tall: widened for the vertical bar") << QSize(800, 440) << QSize(520, 440);
    QTest::newRow("too tall, no room for the bar: both cut") << QSize(510, 440) << QSize(510, 440);
    QTest::newRow("too wide: heightened for the horizontal bar")
        << QSize(400, 800) << QSize(400, 531);
    QTest::newRow("too wide, no room for the bar: both cut") << QSize(400, 520) << QSize(400, 520);
    QTest::newRow("too wide and too tall") << QSize(300, 300) << QSize(300, 300);
}

void TestWindowPlacement::scrolledSizes() {
    QFETCH(QSize, room);
    QFETCH(QSize, expected);
    QCOMPARE(scrolledSize(QSize(505, 516), room, 15), expected);
}

void TestWindowPlacement::mainWindowCorners_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("ownedWidth");
    QTest::addColumn<bool>("fitsAsDesigned");
    QTest::addColumn<bool>("placed");  // false: where the window manager puts it
    QTest::addColumn<QPoint>("corner");

    // Logical pixels: the main window of the design with a frame, and the help window's width
    // with the same frame.
    const QSize designed(525, 616);
    QTest::newRow("1280 x 1024 at 150 %: room beside only from the left edge")
        << QRect(0, 0, 853, 682) << designed << 305 << true << true << QPoint(0, 0);
    QTest::newRow("a wide screen: room on both sides of the middle")
        << QRect(0, 0, 1920, 1050) << designed << 305 << true << false << QPoint();
    QTest::newRow("room on both sides of the middle exactly")
        << QRect(0, 0, 1135, 800) << designed << 305 << true << false << QPoint();
    QTest::newRow("a pixel less: from the left edge")
        << QRect(0, 0, 1134, 800) << designed << 305 << true << true << QPoint(0, 0);
    QTest::newRow("the design fits, no room beside anywhere")
        << QRect(0, 0, 829, 700) << designed << 305 << true << false << QPoint();
    QTest::newRow("shrunk, room beside: the top left")
        << QRect(0, 0, 1024, 576) << QSize(452, 560) << 290 << false << true << QPoint(0, 0);
    QTest::newRow("shrunk, a panel at the left and the top: the area's top left")
        << QRect(48, 24, 976, 552) << QSize(452, 540) << 290 << false << true << QPoint(48, 24);
    QTest::newRow("shrunk, no room beside: the middle")
        << QRect(0, 0, 800, 480) << QSize(600, 470) << 290 << false << true << QPoint(100, 5);
    QTest::newRow("scrolling, larger than the area: its top left")
        << QRect(10, 20, 400, 300) << QSize(410, 320) << 290 << false << true << QPoint(10, 20);
}

void TestWindowPlacement::mainWindowCorners() {
    QFETCH(QRect, available);
    QFETCH(QSize, outer);
    QFETCH(int, ownedWidth);
    QFETCH(bool, fitsAsDesigned);
    QFETCH(bool, placed);
    QFETCH(QPoint, corner);
    const std::optional<QPoint> result =
        mainWindowCorner(available, outer, ownedWidth, fitsAsDesigned);
    QCOMPARE(result.has_value(), placed);
    if (placed) QCOMPARE(*result, corner);
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
