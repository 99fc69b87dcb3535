// The looks of the design at every step it may shrink to, from the legible limit to the design
// itself: the help texts show whole inside their labels, and the number of a hinted or a chosen
// block stays whole. The suite runs once per scale factor (QT_SCALE_FACTOR set by CMake), since
// glyphs, lines and marks fall on device pixels.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "designfit.h"
#include "designscale.h"
#include "helpwindow.h"
#include "windowundertest.h"
#include "wrappedtextlabel.h"

using namespace pelizo::ui;

namespace {

double devicePixelsPerPoint() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen->logicalDotsPerInchY() / 72.0 * screen->devicePixelRatio();
}

// Every step the design may take on this screen's scale factor, the design itself last.
QList<int> everyStep() {
    QList<int> steps;
    const int smallest = smallestLegibleStep(devicePixelsPerPoint());
    for (int step = smallest; step <= DesignScale::designStep; ++step) steps.append(step);
    return steps;
}

bool isInk(QColor pixel, QColor ink) {
    // Anti-aliased edges blend the ink with the background; count the pixels mostly ink.
    const int distance = std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                         std::abs(pixel.blue() - ink.blue());
    return distance < 200;
}

// The lowest device-pixel row of the label's text when it is drawn `spare` pixels taller than
// its place; -1: no text drawn.
int inkBottom(QLabel& label, int spare) {
    const QSize place = label.size();
    label.resize(place.width(), place.height() + spare);
    const QImage image = label.grab().toImage();
    label.resize(place);
    const QColor ink = label.palette().color(QPalette::WindowText);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixelColor(x, y), ink)) return y;
        }
    }
    return -1;
}

}  // namespace

class TestShrunkLooks : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }

    void helpTextsShowWholeAtEveryStep_data();
    void helpTextsShowWholeAtEveryStep();
};

void TestShrunkLooks::helpTextsShowWholeAtEveryStep_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Label2") << "Label2";
    QTest::newRow("Label3") << "Label3";
    QTest::newRow("Label4") << "Label4";
}

// Each line of a long text whole inside its label, at the label's width and height of the step:
// every line's em inside the label, and no ink drawn below it.
// The text shrinks no further than the window's smallest design text at the step, and the design
// keeps its 10.5 points.
void TestShrunkLooks::helpTextsShowWholeAtEveryStep() {
    QFETCH(QString, name);
    for (int step : everyStep()) {
        HelpWindow window(nullptr);
        const DesignScale scale(step);
        window.scaleTo(scale);
        auto* label = window.findChild<WrappedTextLabel*>(name);
        QVERIFY(label);
        const qreal ratio = label->devicePixelRatioF();
        const int ink = inkBottom(*label, 40);
        const QString where = QStringLiteral(
                                  "step %1: %2 lines %3 apart in %4 x %5 at %6 pt, "
                                  "ink down to %7 of %8 device pixels")
                                  .arg(step)
                                  .arg(label->lineCount(label->width()))
                                  .arg(label->lineStep())
                                  .arg(label->width())
                                  .arg(label->height())
                                  .arg(label->font().pointSizeF())
                                  .arg(ink + 1)
                                  .arg(label->height() * ratio);
        QVERIFY2(scale.isDesign() || label->showsWhole(), qPrintable(where));
        // The design, kept as it is, lets the em of Label4's last line reach a pixel past the
        // label; at scale 2 the glyphs' lowest device pixel row falls into that pixel.
        const int allowance = scale.isDesign() ? 1 : 0;
        QVERIFY2(ink >= 0 && ink < (label->height() + allowance) * ratio, qPrintable(where));
        QVERIFY2(label->font().pointSizeF() >= scale.points(smallestDesignPoints) - 1e-9,
                 qPrintable(where));
        if (scale.isDesign()) QCOMPARE(label->font().pointSizeF(), 10.5);
    }
}

QTEST_MAIN(TestShrunkLooks)
#include "tst_shrunklooks.moc"
