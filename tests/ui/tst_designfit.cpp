// The rule that shrinks the design on a small screen: which factor a screen gets, where the
// design stays as it is, where nothing legible fits; and what the factor does to places.
#include <QTest>
#include <vector>

#include "designfit.h"
#include "designscale.h"

using namespace pelizo::ui;

namespace {

// Device pixels per point at 96 dots per inch and a scale factor.
double perPoint(double scaleFactor) { return 96.0 / 72.0 * scaleFactor; }

// A main window of the design at a step: the client area of 505 x 516 scaled, below a menu bar
// whose margins of 6 pixels do not shrink with its 19 pixels of text.
QSize mainWindowAt(int step) {
    const DesignScale scale(step);
    return {scale.pixels(505), scale.pixels(516) + 6 + scale.pixels(19)};
}

}  // namespace

class TestDesignFit : public QObject {
    Q_OBJECT

  private slots:
    void factorOfEachScreen_data();
    void factorOfEachScreen();
    void designAskedFirstAndKeptWhereItFits();
    void smallestLegibleStep_data();
    void smallestLegibleStep();
    void gridStaysEdgeToEdgeAtEveryStep();
    void designStepChangesNothing_data();
    void designStepChangesNothing();
    void thinControlsStayVisible();
};

void TestDesignFit::factorOfEachScreen_data() {
    QTest::addColumn<QSize>("room");  // the available area in logical pixels, less the frame
    QTest::addColumn<double>("scaleFactor");
    QTest::addColumn<int>("step");  // 0: nothing legible fits, the design scrolls
    QTest::newRow("1366 x 768 at 1: fits") << QSize(1366, 768) << 1.0 << 30;
    QTest::newRow("1280 x 1024 at 1: fits") << QSize(1280, 1024) << 1.0 << 30;
    QTest::newRow("exactly the design's size: fits") << QSize(505, 541) << 1.0 << 30;
    QTest::newRow("one pixel too low") << QSize(505, 540) << 1.0 << 29;
    QTest::newRow("1024 x 600 at 1.25") << QSize(819, 480) << 1.25 << 26;
    QTest::newRow("1024 x 600 at 1.25, a frame of 22") << QSize(817, 458) << 1.25 << 25;
    QTest::newRow("1280 x 720 at 1.5") << QSize(853, 480) << 1.5 << 26;
    QTest::newRow("800 x 480 at 1.5") << QSize(533, 320) << 1.5 << 17;
    QTest::newRow("800 x 480 at 2") << QSize(400, 240) << 2.0 << 13;
    QTest::newRow("1280 x 1024 at 2") << QSize(640, 512) << 2.0 << 28;
    QTest::newRow("narrow: the width decides") << QSize(400, 1000) << 1.0 << 23;
    QTest::newRow("640 x 360 at 1: below the legible 23") << QSize(640, 360) << 1.0 << 0;
    QTest::newRow("narrower than the legible 23") << QSize(380, 1000) << 1.0 << 0;
    QTest::newRow("at 1.5 the legible 15 just fits") << mainWindowAt(15) << 1.5 << 15;
    QTest::newRow("at 1.5 only 14 would fit") << mainWindowAt(14) << 1.5 << 0;
}

void TestDesignFit::factorOfEachScreen() {
    QFETCH(QSize, room);
    QFETCH(double, scaleFactor);
    QFETCH(int, step);
    const std::optional<DesignScale> fitted = fitDesign(room, perPoint(scaleFactor), mainWindowAt);
    QCOMPARE(fitted.has_value(), step != 0);
    if (fitted) QCOMPARE(fitted->step(), step);
}

// Where the design fits, no smaller step is even tried: the window is left exactly as it is.
void TestDesignFit::designAskedFirstAndKeptWhereItFits() {
    std::vector<int> asked;
    const auto recorded = [&asked](int step) {
        asked.push_back(step);
        return mainWindowAt(step);
    };
    const std::optional<DesignScale> fitted = fitDesign(QSize(1366, 768), perPoint(1), recorded);
    QVERIFY(fitted && fitted->isDesign());
    QCOMPARE(asked, std::vector<int>{30});
    asked.clear();
    fitDesign(QSize(819, 480), perPoint(1.25), recorded);
    QCOMPARE(asked, (std::vector<int>{30, 29, 28, 27, 26}));
}

void TestDesignFit::smallestLegibleStep_data() {
    QTest::addColumn<double>("scaleFactor");
    QTest::addColumn<int>("step");
    // 9 points are 12 logical pixels at 96 dpi; 9 device pixels of them are the limit.
    QTest::newRow("1: 23 / 30 gives 9.2 pixels, 22 / 30 only 8.8") << 1.0 << 23;
    QTest::newRow("1.25: 18 / 30 gives 9.0") << 1.25 << 18;
    QTest::newRow("1.5: 15 / 30 gives 9.0") << 1.5 << 15;
    QTest::newRow("2: 12 / 30 gives 9.6, 11 / 30 only 8.8") << 2.0 << 12;
    QTest::newRow("3: 8 / 30 gives 9.6") << 3.0 << 8;
}

void TestDesignFit::smallestLegibleStep() {
    QFETCH(double, scaleFactor);
    QFETCH(int, step);
    QCOMPARE(pelizo::ui::smallestLegibleStep(perPoint(scaleFactor)), step);
}

// The first block at 16, 480, 60 x 30 repeated over 8 columns and 15 rows: at every step the
// blocks keep one size and each starts where its neighbour ends.
void TestDesignFit::gridStaysEdgeToEdgeAtEveryStep() {
    for (int step = 1; step <= DesignScale::designStep; ++step) {
        const DesignScale scale(step);
        const QRect first = scale.rect(QRect(16, 480, 60, 30));
        QCOMPARE(first.size(), QSize(2 * step, step));
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 15; ++row) {
                const QRect block = scale.rect(QRect(16 + 60 * column, 480 - 30 * row, 60, 30));
                QCOMPARE(block, first.translated(2 * step * column, -step * row));
            }
        }
    }
}

void TestDesignFit::designStepChangesNothing_data() {
    QTest::addColumn<QRect>("place");
    QTest::newRow("Command1") << QRect(8, 8, 105, 33);
    QTest::newRow("Command4") << QRect(304, 8, 113, 33);
    QTest::newRow("suu_0") << QRect(16, 480, 60, 30);
    QTest::newRow("Text1") << QRect(104, 384, 105, 27);
    QTest::newRow("Line1") << QRect(8, 248, 257, 1);
}

void TestDesignFit::designStepChangesNothing() {
    QFETCH(QRect, place);
    const DesignScale design;
    QCOMPARE(design.rect(place), place);
    QCOMPARE(design.size(place.size()), place.size());
    QCOMPARE(design.points(13.5), 13.5);
}

// A line of the records window one pixel high stays one pixel high however far it shrinks.
void TestDesignFit::thinControlsStayVisible() {
    for (int step = 1; step <= DesignScale::designStep; ++step) {
        const QRect line = DesignScale(step).rect(QRect(8, 248, 257, 1));
        QCOMPARE(line.height(), 1);
    }
}

QTEST_GUILESS_MAIN(TestDesignFit)
#include "tst_designfit.moc"
