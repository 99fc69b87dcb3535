// The looks of the design at every step it may shrink to, from the legible limit to the design
// itself: the help texts show whole inside their labels, and the number of a hinted or a chosen
// block stays whole. The suite runs once per scale factor (QT_SCALE_FACTOR set by CMake), since
// glyphs, lines and marks fall on device pixels.
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "blockbutton.h"
#include "blocklook.h"
#include "buttonstyle.h"
#include "designfit.h"
#include "designscale.h"
#include "fonts.h"
#include "game.h"
#include "helpwindow.h"
#include "labelink.h"
#include "windowundertest.h"
#include "wrappedtextlabel.h"

using namespace pelizo::ui;
using pelizo::BlockFontSize;
using pelizo::ui::testing::inkBottom;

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

// A block of the grid at a step, alone on a container, as the main window makes it there: 60 x 30
// design pixels, the number in `size` at the step, chosen in the chosen size, drawn from scratch.
struct BlockAtStep {
    BlockAtStep(int step, const QString& caption, BlockFontSize size) {
        const DesignScale scale(step);
        container.resize(scale.size(QSize(60, 30)));
        block.setGeometry(scale.rect(QRect(0, 0, 60, 30)));
        block.setFont(designFont(scale.points(pelizo::blockFontPoints(size))));
        block.setChosen(size == BlockFontSize::chosen);
        block.setText(caption);
    }
    QImage picture(bool hinted) {
        QFont font = block.font();
        font.setUnderline(hinted);
        block.setFont(font);
        block.setHinted(hinted);
        return block.grab().toImage();
    }

    QWidget container;
    BlockButton block{0, nullptr, &container};
};

// The device pixels of the face inside the bevel of two logical pixels.
QRect faceInDevicePixels(const BlockButton& block, qreal ratio) {
    const QRect face = block.rect().adjusted(2, 2, -2, -2);
    return {QPoint(qCeil(face.left() * ratio), qCeil(face.top() * ratio)),
            QPoint(int((face.right() + 1) * ratio) - 1, int((face.bottom() + 1) * ratio) - 1)};
}

struct Ink {
    QRect bounds;      // the device pixels of the number, anti-aliased edges and all
    int changed = 0;   // of those, the ones another picture shows otherwise
    int ofColour = 0;  // pixels of the other picture in a colour looked for, on the face
};

// The number's pixels in `plain`: those of the face that differ from the face colour. Each is
// looked up in `other`, which must show it alike, and `other`'s pixels of `colour` counted.
Ink compareInk(const QImage& plain, const QImage& other, const QRect& face, QColor faceColour,
               QColor colour) {
    Ink ink;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            ink.ofColour += QColor(other.pixel(x, y)) == colour;
            if (QColor(plain.pixel(x, y)) == faceColour) continue;
            ink.bounds |= QRect(x, y, 1, 1);
            ink.changed += plain.pixel(x, y) != other.pixel(x, y);
        }
    }
    return ink;
}

}  // namespace

class TestShrunkLooks : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }

    void helpTextsShowWholeAtEveryStep_data();
    void helpTextsShowWholeAtEveryStep();
    void helpTextsStandApartAtEveryStep();
    void hintedNumberKeepsItsInkAtEveryStep_data();
    void hintedNumberKeepsItsInkAtEveryStep();
    void chosenNumberShowsWholeAtEveryStep_data();
    void chosenNumberShowsWholeAtEveryStep();
    void focusFrameKeepsClearOfTheCaptionAtEveryStep_data();
    void focusFrameKeepsClearOfTheCaptionAtEveryStep();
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
        const QString where = QStringLiteral("step %1: %2 lines %3 apart in %4 x %5 at %6 pt, ")
                                  .arg(step)
                                  .arg(label->lineCount(label->width()))
                                  .arg(label->lineStep())
                                  .arg(label->width())
                                  .arg(label->height())
                                  .arg(label->font().pointSizeF()) +
                              QStringLiteral("ink down to %1 of %2 device pixels")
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

namespace {

// The device-pixel rows of `picture` that hold ink of `colour`, as runs from the top: one for
// each line of a text whose lines stand apart.
QList<std::pair<int, int>> inkBands(const QImage& picture, QColor colour) {
    QList<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x) {
            ink = pelizo::ui::testing::isInk(QColor(picture.pixel(x, y)), colour);
        }
        if (ink && !inBand) bands.append({y, y});
        if (ink) bands.back().second = y;
        inBand = ink;
    }
    return bands;
}

}  // namespace

// The three texts of the help window in one size at every step, each line apart from the next
// and each text apart from the one below it: across the three texts, the rows that hold ink
// come in runs each lower than a line's step, one a line or more (a line of low marks may
// split in two), and never two lines in one run.
void TestShrunkLooks::helpTextsStandApartAtEveryStep() {
    for (int step : everyStep()) {
        HelpWindow window(nullptr);
        const DesignScale scale(step);
        window.scaleTo(scale);
        QList<WrappedTextLabel*> labels;
        int lines = 0;
        for (const char* name : {"Label2", "Label3", "Label4"}) {
            labels.append(window.findChild<WrappedTextLabel*>(QLatin1String(name)));
            QVERIFY(labels.back());
            lines += labels.back()->lineCount(labels.back()->width());
        }
        const QRect texts = labels.front()->geometry() | labels.back()->geometry();
        const QImage picture = window.grab(texts).toImage();
        const QList<std::pair<int, int>> bands =
            inkBands(picture, labels.front()->palette().color(QPalette::WindowText));
        QStringList found;
        for (const auto& [top, bottom] : bands)
            found << QStringLiteral("%1-%2").arg(top).arg(bottom);
        const QString where = QStringLiteral("step %1: %2 lines at %3, %4, %5 pt; ink in rows %6")
                                  .arg(step)
                                  .arg(lines)
                                  .arg(labels[0]->font().pointSizeF())
                                  .arg(labels[1]->font().pointSizeF())
                                  .arg(labels[2]->font().pointSizeF())
                                  .arg(found.join(QLatin1Char(' ')));
        const int lineRows = qCeil(labels.front()->lineStep() * picture.devicePixelRatio());
        QVERIFY2(bands.size() >= lines, qPrintable(where));
        for (const auto& [top, bottom] : bands) {
            QVERIFY2(bottom - top + 1 < lineRows, qPrintable(where));
        }
        QVERIFY2(labels[0]->font() == labels[1]->font() && labels[1]->font() == labels[2]->font(),
                 qPrintable(where));
    }
}

void TestShrunkLooks::hintedNumberKeepsItsInkAtEveryStep_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<BlockFontSize>("size");
    QTest::newRow("one digit") << QStringLiteral(" 0") << BlockFontSize::plain;
    QTest::newRow("negative, one digit") << QStringLiteral("-8") << BlockFontSize::plain;
    QTest::newRow("negative, two digits") << QStringLiteral("-17") << BlockFontSize::plain;
    QTest::newRow("once chosen") << QStringLiteral(" 56") << BlockFontSize::onceChosen;
    QTest::newRow("chosen") << QStringLiteral("-45") << BlockFontSize::chosen;
}

namespace {

QString describe(const QRect& r) {
    return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Device pixels of the underline in the face's middle column, below the number: inside the face
// where it has room there, else on the bevel's inner line.
int underlineThickness(const QImage& plain, const QImage& hinted, const QRect& face,
                       int numberBottom, QColor ring) {
    int thickness = 0;
    const int x = face.center().x();
    for (int y = numberBottom + 1; y < plain.height(); ++y) {
        thickness += plain.pixel(x, y) != hinted.pixel(x, y) && QColor(hinted.pixel(x, y)) != ring;
    }
    return thickness;
}

}  // namespace

// The ring and the underline of a hinted block leave every pixel of its number as the block
// shows it unhinted, at every step: both are there, and neither reaches the digits. The
// underline is at least two device pixels thick, at the design's size two logical pixels.
void TestShrunkLooks::hintedNumberKeepsItsInkAtEveryStep() {
    QFETCH(QString, caption);
    QFETCH(BlockFontSize, size);
    for (int step : everyStep()) {
        BlockAtStep at(step, caption, size);
        const QImage plain = at.picture(false);
        const QImage hinted = at.picture(true);
        const qreal ratio = plain.devicePixelRatio();
        const QRect face = faceInDevicePixels(at.block, ratio);
        // Beside the number, on the face.
        const QColor faceColour(plain.pixel(face.left(), face.center().y()));
        const QColor ring = BlockLook::ringColour(faceColour);
        const Ink ink = compareInk(plain, hinted, face, faceColour, ring);
        const int underline = underlineThickness(plain, hinted, face, ink.bounds.bottom(), ring);
        const QString where =
            QStringLiteral("step %1: number %2 on a face %3; ")
                .arg(step)
                .arg(describe(ink.bounds), describe(face)) +
            QStringLiteral("%1 of its pixels changed, %2 of the ring, underline %3 thick")
                .arg(ink.changed)
                .arg(ink.ofColour)
                .arg(underline);
        QVERIFY2(!ink.bounds.isEmpty(), qPrintable(where));
        QVERIFY2(ink.changed == 0, qPrintable(where));
        QVERIFY2(ink.ofColour > 0, qPrintable(where));
        // The ring's sides, beside the number, always have room; on a shrunk block its top and
        // bottom, by the bevel where the face has no room, are there too, and every mark is at
        // least two device pixels thick. (The chosen size may leave room below the number for
        // the underline alone.)
        const int middle = face.center().y();
        QVERIFY2(QColor(hinted.pixel(face.left(), middle)) == ring, qPrintable(where));
        QVERIFY2(QColor(hinted.pixel(face.right(), middle)) == ring, qPrintable(where));
        QVERIFY2(QColor(hinted.pixel(face.left() + 1, middle)) == ring, qPrintable(where));
        QVERIFY2(QColor(hinted.pixel(face.right() - 1, middle)) == ring, qPrintable(where));
        QVERIFY2(underline >= (step == DesignScale::designStep ? int(2 * ratio) : 2),
                 qPrintable(where));
        if (step < DesignScale::designStep) {
            const int column = face.left() + 4;
            int above = 0, below = 0;
            for (int y = 0; y < hinted.height(); ++y) {
                if (QColor(hinted.pixel(column, y)) != ring) continue;
                ++(y < middle ? above : below);
            }
            const bool bottomYields = size == BlockFontSize::chosen && below == 0;
            QVERIFY2(above >= 2 && (below >= 2 || bottomYields),
                     qPrintable(where + QStringLiteral("; ring %1 above, %2 below in column %3")
                                            .arg(above)
                                            .arg(below)
                                            .arg(column)));
        }
    }
}

void TestShrunkLooks::chosenNumberShowsWholeAtEveryStep_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("one digit") << QStringLiteral(" 8");
    QTest::newRow("negative, two digits") << QStringLiteral("-88");
    QTest::newRow("two digits") << QStringLiteral(" 48");
}

// The chosen size, 17 points at the step, still fits its block: its number has every pixel it
// has on a block taller by half, where nothing could clip it.
void TestShrunkLooks::chosenNumberShowsWholeAtEveryStep() {
    QFETCH(QString, caption);
    for (int step : everyStep()) {
        BlockAtStep at(step, caption, BlockFontSize::chosen);
        BlockAtStep tall(step, caption, BlockFontSize::chosen);
        const int extra = at.block.height() / 2;
        tall.container.resize(at.container.size() + QSize(0, extra));
        tall.block.resize(at.block.size() + QSize(0, extra));
        QVERIFY(at.block.isChosen());
        const auto numberOf = [](BlockButton& block, const QImage& picture) {
            const QRect face = faceInDevicePixels(block, picture.devicePixelRatio());
            const QColor faceColour(picture.pixel(face.left(), face.center().y()));
            return compareInk(picture, picture, face, faceColour, faceColour).bounds;
        };
        const QRect shown = numberOf(at.block, at.picture(false));
        const QRect whole = numberOf(tall.block, tall.picture(false));
        const QString where = QStringLiteral("step %1: number %2, on a taller block %3")
                                  .arg(step)
                                  .arg(describe(shown), describe(whole));
        QVERIFY2(!whole.isEmpty(), qPrintable(where));
        QVERIFY2(shown.size() == whole.size(), qPrintable(where));
    }
}

namespace {

// What the focus frame does to a button: the pixels it changes, and the caption's pixels, those
// that differ from the face beside the caption, of the button without the focus.
struct FocusFrame {
    QList<QPoint> frame;
    QRect caption;
    QList<QPoint> captionPixels;
};

FocusFrame focusFrameOn(QPushButton& button) {
    button.clearFocus();
    const QImage without = button.grab().toImage();
    button.setFocus(Qt::TabFocusReason);
    const QImage with = button.grab().toImage();
    const qreal ratio = without.devicePixelRatio();
    FocusFrame found;
    const int bevel = qCeil(2 * ratio);
    // The face's colour: the one most of its pixels have.
    QHash<QRgb, int> colours;
    for (int y = bevel; y < without.height() - bevel; ++y) {
        for (int x = bevel; x < without.width() - bevel; ++x) ++colours[without.pixel(x, y)];
    }
    QRgb face = 0;
    for (auto each = colours.cbegin(); each != colours.cend(); ++each) {
        if (each.value() > colours.value(face)) face = each.key();
    }
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) found.frame.append(QPoint(x, y));
            const bool onFace =
                x >= bevel && y >= bevel && x < with.width() - bevel && y < with.height() - bevel;
            if (onFace && without.pixel(x, y) != face) {
                found.captionPixels.append(QPoint(x, y));
                found.caption |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// Device pixels between the frame and the nearest pixel of the caption, side by side or corner to
// corner: 0 where the frame touches it.
int gapToCaption(const FocusFrame& found) {
    int gap = 1000;
    for (const QPoint& f : found.frame) {
        for (const QPoint& c : found.captionPixels) {
            gap = std::min(gap, std::max(std::abs(f.x() - c.x()), std::abs(f.y() - c.y())) - 1);
        }
    }
    return gap;
}

}  // namespace

void TestShrunkLooks::focusFrameKeepsClearOfTheCaptionAtEveryStep_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("design");  // the button in the design's pixels
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("wide");  // may draw its caption across the bevel when shrunk
    // The main window's buttons, 12 pt; the help window's 戻る, the window font; a block.
    QTest::newRow("スタート：初級")
        << QStringLiteral("スタート：初級") << QRect(8, 8, 105, 33) << 12.0 << true;
    QTest::newRow("１桁") << QStringLiteral("１桁") << QRect(120, 8, 49, 33) << 12.0 << true;
    QTest::newRow("Time") << QStringLiteral("Time:  0:00:00") << QRect(304, 8, 113, 33) << 12.0
                          << true;
    QTest::newRow("終了") << QStringLiteral("終了") << QRect(440, 8, 49, 33) << 12.0 << true;
    QTest::newRow("戻る") << QStringLiteral("戻る") << QRect(0, 0, 73, 33)
                          << pelizo::plainFontPoints << false;
    QTest::newRow("block") << QStringLiteral("-88") << QRect(16, 480, 60, 30)
                           << pelizo::plainFontPoints << false;
    QTest::newRow("chosen block") << QStringLiteral("-45") << QRect(16, 480, 60, 30)
                                  << pelizo::chosenFontPoints << false;
}

// The frame of the button with the keyboard focus is there on every side of the caption, and
// never touches its glyphs, at every step: on a shrunk window the caption fills nearly all of
// the face, where the classic frame ran through it.
void TestShrunkLooks::focusFrameKeepsClearOfTheCaptionAtEveryStep() {
    QFETCH(QString, caption);
    QFETCH(QRect, design);
    QFETCH(double, points);
    QFETCH(bool, wide);
    for (int step : everyStep()) {
        const DesignScale scale(step);
        QWidget window;
        window.resize(scale.size(QSize(600, 600)));
        QPushButton button(caption, &window);
        button.setAutoDefault(false);
        button.setGeometry(scale.rect(design));
        button.setFont(designFont(scale.points(points)));
        button.setProperty(wideCaptionProperty, wide && !scale.isDesign());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const FocusFrame found = focusFrameOn(button);
        const int gap = gapToCaption(found);
        const QRect frame = [&] {
            QRect bounds;
            for (const QPoint& f : found.frame) bounds |= QRect(f, QSize(1, 1));
            return bounds;
        }();
        const QString where = QStringLiteral("step %1: caption %2, frame %3, %4 pixels, gap %5")
                                  .arg(step)
                                  .arg(describe(found.caption), describe(frame))
                                  .arg(found.frame.size())
                                  .arg(gap);
        QVERIFY2(!found.caption.isEmpty(), qPrintable(where));
        QVERIFY2(gap >= 1, qPrintable(where));
        // Above and below the caption, and beside it.
        QVERIFY2(frame.top() < found.caption.top() && frame.bottom() > found.caption.bottom(),
                 qPrintable(where));
        QVERIFY2(frame.left() < found.caption.left() && frame.right() > found.caption.right(),
                 qPrintable(where));
    }
}

QTEST_MAIN(TestShrunkLooks)
#include "tst_shrunklooks.moc"
