// The main window's fit against the frame the window manager reports after the window is up:
// which frames count (none out of reason), that only the first that counts fits the window
// again, and that a second fit places every control from the design, not from the first fit.
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <climits>

#include "designscale.h"
#include "framesource.h"
#include "mainwindowfit.h"
#include "windowframe.h"

using namespace pelizo::ui;

namespace {

// Frames as a test tells them, in the order a window manager might.
class FakeFrames final : public FrameSource {
  public:
    void report(const QMargins& frame) { emit frameReported(frame); }
};

struct DesignedControl {
    QRect place;
    double points;
};

// A main window of the game's proportions: a client area of 505 x 516 with a row of buttons
// and a grid of blocks, each with a font of its own, below a menu bar of two menus.
class FittedWindow final {
  public:
    static inline const QSize client{505, 516};
    static inline const std::vector<DesignedControl> design{
        {{8, 8, 105, 33}, 12.0},   {{440, 8, 49, 33}, 12.0}, {{16, 480, 60, 30}, 13.5},
        {{76, 480, 60, 30}, 17.0}, {{16, 60, 60, 30}, 13.5}, {{436, 60, 60, 30}, 13.5},
    };

    FittedWindow() {
        auto* area = new QWidget;
        area->setFixedSize(client);
        area->setFont(font(13.5));
        for (const DesignedControl& each : design) {
            auto* control = new QPushButton(QStringLiteral("21"), area);
            control->setGeometry(each.place);
            control->setFont(font(each.points));
            controls.push_back(control);
        }
        window.setCentralWidget(area);
        window.menuBar()->addMenu(QStringLiteral("ゲーム"))->addAction(QStringLiteral("開始"));
        window.menuBar()->addMenu(QStringLiteral("ヘルプ"))->addAction(QStringLiteral("説明"));
        fit = new MainWindowFit(window, {client, font(13.5), QSize(293, 346)}, frames);
        QObject::connect(fit, &MainWindowFit::scaleChanged, [this] { ++scaleChanges; });
        fit->fit();
        window.show();
    }

    static QFont font(double points) {
        QFont font;
        font.setPointSizeF(points);
        return font;
    }

    bool scrolls() const { return window.findChild<QScrollArea*>() != nullptr; }

    // Each control where the fit's factor puts the design, in the design's fonts scaled; the
    // client area at the scaled design size, or cut to the screen where it scrolls.
    void verifyPlacedFromTheDesign() const {
        const DesignScale scale = fit->scale();
        for (std::size_t i = 0; i < design.size(); ++i) {
            QCOMPARE(controls[i]->geometry(), scale.rect(design[i].place));
            QCOMPARE(controls[i]->font().pointSizeF(), scale.points(design[i].points));
        }
        QCOMPARE(window.menuBar()->font().pointSizeF(),
                 scale.isDesign() ? QFont().pointSizeF() : scale.points(13.5));
    }

    // Frame and all, inside the available area of the screen.
    void verifyInsideTheScreen() const {
        const QRect available = window.screen()->availableGeometry();
        const QMargins frame = fit->frame();
        const QRect outer = window.geometry().marginsAdded(frame);
        QVERIFY2(available.contains(outer),
                 qPrintable(QStringLiteral("%1, %2 %3 x %4 with the frame %5 %6 %7 %8")
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height())
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(frame.right())
                                .arg(frame.bottom())));
    }

    QMainWindow window;
    FakeFrames* frames = new FakeFrames;
    MainWindowFit* fit = nullptr;
    std::vector<QPushButton*> controls;
    int scaleChanges = 0;
};

// What the offscreen platform draws, a thin frame as fluxbox's, the usual one, and one
// so large that nothing legible fits on the test's screen of 800 x 480 beside it.
const QMargins offscreenFrame(2, 2, 2, 2);
const QMargins thinFrame(1, 20, 1, 1);
const QMargins usual = usualFrame;
const QMargins largest(100, 120, 100, 0);  // a quarter of the screen each way

}  // namespace

class TestFrameFit : public QObject {
    Q_OBJECT

  private slots:
    void frameWithinReason_data();
    void frameWithinReason();
    void firstReasonableFrameFitsOnce_data();
    void firstReasonableFrameFitsOnce();
    void framesReallyChangeTheFit();
    void noSecondFitWithoutAFrame();
};

void TestFrameFit::frameWithinReason_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("reasonable");
    QTest::newRow("none") << QMargins() << true;
    QTest::newRow("the usual frame") << usual << true;
    QTest::newRow("fluxbox's") << thinFrame << true;
    QTest::newRow("left and right a quarter of the width") << QMargins(100, 0, 100, 0) << true;
    QTest::newRow("a pixel wider") << QMargins(100, 0, 101, 0) << false;
    QTest::newRow("title and bottom a quarter of the height") << QMargins(0, 100, 0, 20) << true;
    QTest::newRow("a pixel higher") << QMargins(0, 100, 0, 21) << false;
    QTest::newRow("one side negative") << QMargins(4, 30, -1, 4) << false;
    // 0xFFFFFFFF in a CARDINAL read as a signed side.
    QTest::newRow("all sides -1") << QMargins(-1, -1, -1, -1) << false;
    QTest::newRow("100000 each side") << QMargins(100000, 100000, 100000, 100000) << false;
    QTest::newRow("sides whose sum wraps round") << QMargins(INT_MAX, 0, INT_MAX, 0) << false;
}

// On a screen of 800 x 480.
void TestFrameFit::frameWithinReason() {
    QFETCH(QMargins, frame);
    QFETCH(bool, reasonable);
    QCOMPARE(pelizo::ui::frameWithinReason(frame, QSize(800, 480)), reasonable);
}

void TestFrameFit::firstReasonableFrameFitsOnce_data() {
    QTest::addColumn<QList<QMargins>>("reports");
    QTest::addColumn<QMargins>("fittedTo");
    QTest::newRow("a thin frame") << QList<QMargins>{thinFrame} << thinFrame;
    QTest::newRow("the usual frame") << QList<QMargins>{usual} << usual;
    QTest::newRow("the usual frame, then a thin one") << QList<QMargins>{usual, thinFrame} << usual;
    QTest::newRow("a frame that leaves no legible step: the window scrolls")
        << QList<QMargins>{largest} << largest;
    QTest::newRow("scrolling, then a thin frame: still scrolls")
        << QList<QMargins>{largest, thinFrame} << largest;
    QTest::newRow("out of reason, then the usual frame")
        << QList<QMargins>{QMargins(-1, -1, -1, -1), QMargins(100000, 100000, 100000, 100000),
                           QMargins(0, 0, 0, 400), usual}
        << usual;
    QTest::newRow("the frame it was fitted to, then another one")
        << QList<QMargins>{offscreenFrame, usual} << offscreenFrame;
}

// The first frame within reason fits the window again, wherever it differs; whatever comes after
// it changes nothing.
void TestFrameFit::firstReasonableFrameFitsOnce() {
    QFETCH(QList<QMargins>, reports);
    QFETCH(QMargins, fittedTo);
    FittedWindow fitted;
    QCOMPARE(fitted.fit->frame(), offscreenFrame);
    for (const QMargins& frame : reports) fitted.frames->report(frame);
    QCOMPARE(fitted.fit->frame(), fittedTo);
    fitted.verifyPlacedFromTheDesign();
    fitted.verifyInsideTheScreen();
    QCOMPARE(fitted.scrolls(), fittedTo == largest);
    QVERIFY(fitted.scaleChanges <= 2);
}

// The frames of the table above do lead to other factors on this screen, and the frame the
// window is fitted to is what its place counts with: flush with the top left corner of the
// area where it shrank.
void TestFrameFit::framesReallyChangeTheFit() {
    QList<int> steps;
    for (const QMargins& frame : {offscreenFrame, thinFrame, usual}) {
        FittedWindow fitted;
        fitted.frames->report(frame);
        steps.append(fitted.fit->scale().step());
        const QRect available = fitted.window.screen()->availableGeometry();
        QCOMPARE(fitted.window.geometry().topLeft() - QPoint(frame.left(), frame.top()),
                 available.topLeft());
    }
    QVERIFY2(steps[0] > steps[1] && steps[1] > steps[2],
             qPrintable(QStringLiteral("%1 %2 %3").arg(steps[0]).arg(steps[1]).arg(steps[2])));
}

// A window manager that never tells a frame, or only ones out of reason, leaves the first fit.
void TestFrameFit::noSecondFitWithoutAFrame() {
    FittedWindow fitted;
    const QRect before = fitted.window.geometry();
    const int step = fitted.fit->scale().step();
    fitted.frames->report(QMargins(0, 0, 0, 121));
    fitted.frames->report(QMargins(-6, 36, 6, 6));
    QCOMPARE(fitted.window.geometry(), before);
    QCOMPARE(fitted.fit->scale().step(), step);
    QCOMPARE(fitted.fit->frame(), offscreenFrame);
}

QTEST_MAIN(TestFrameFit)
#include "tst_framefit.moc"
