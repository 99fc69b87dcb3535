// The blocks' looks on the offscreen platform. The real main window drawn with the picture cache
// and drawn from scratch must be the same image to the pixel, in every look a block can take; the
// block under the pointer lights its face alone, and a held one sinks.
// The suite runs once per scale factor (QT_SCALE_FACTOR set by CMake), where rows of blocks fall
// on fractions of a device pixel, and with the desktop's text smoothing in gray or, with
// PELIZO_TEST_TEXT_SMOOTHING=lcd, in subpixel (LCD) colours.
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <utility>

#include "game.h"
#include "themes.h"
#include "windowundertest.h"

using pelizo::BlockFontSize;
using pelizo::ui::BlockButton;
using pelizo::ui::testing::Theme;
using pelizo::ui::testing::WindowUnderTest;

namespace {

using Setup = std::function<void(WindowUnderTest&)>;

struct CopiedPictures {
    QImage made, served;
};

// The window as the cache shows it: a look shown for the first and second time is drawn in
// place, the third time into a copy, and from then on copied.
CopiedPictures copiedPictures(WindowUnderTest& ui) {
    ui.window.grab();
    ui.window.grab();
    QImage made = ui.window.grab().toImage();
    return {made, ui.window.grab().toImage()};
}

// A game's first tick rewrites the time button's caption ("Time:  0:00:00" has two blanks,
// every tick's one): on a busy machine it may land between two pictures that are compared.
void standClock(WindowUnderTest& ui) { ui.timer()->stop(); }

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Blocks in the bottom row, in odd and even rows and at the top of a column: at 1.25 the odd
// rows start half a device pixel down.
const int sampleBlocks[] = {0, 1, 7, 22, 65, 119};

void forSamples(WindowUnderTest& ui, const std::function<void(BlockButton&)>& change) {
    for (int index : sampleBlocks) change(*ui.block(index));
}

// The pointer moved as the window system moves it, onto a point of `widget`. (The moves of
// QTest for widgets set the cursor instead, which the offscreen platform places on whole device
// pixels and then at fractional scales may miss a widget.)
void movePointer(QWidget& widget, QPoint point) {
    QWidget* window = widget.window();
    QTest::mouseMove(window->windowHandle(), widget.mapTo(window, point));
}

// The pointer on a spot of green beside the grid, over no button.
void parkPointer(WindowUnderTest& ui) { movePointer(*ui.window.centralWidget(), QPoint(4, 200)); }

void pointAt(BlockButton& block) { movePointer(block, block.rect().center()); }

// The window drawn from scratch: a window of its own brought into the same state and shown
// once draws every look in place, since its cache copies a look only from its third showing on.
// The pointer comes in over the green, so that a setup that points at a block really moves it.
QImage drawnPicture(const Setup& setup) {
    WindowUnderTest fresh;
    parkPointer(fresh);
    if (setup) setup(fresh);
    return fresh.window.grab().toImage();
}

bool lcdSmoothing() { return qgetenv("PELIZO_TEST_TEXT_SMOOTHING") == "lcd"; }

// The system's fonts with the text smoothing of this run, whatever the machine's own setting.
bool setTextSmoothing(const QTemporaryDir& directory) {
    const QString path = directory.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(
        QByteArrayLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                          "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                          "  <match target=\"font\">\n"
                          "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
                          "    <edit name=\"rgba\" mode=\"assign\"><const>") +
        (lcdSmoothing() ? "rgb" : "none") +
        QByteArrayLiteral("</const></edit>\n  </match>\n</fontconfig>\n"));
    file.close();
    return qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
}

// The Windows style with a red mark on the face that can appear behind the blocks' backs: the
// palette, the style and everything else in the picture key stay the same.
class MarkingStyle final : public QProxyStyle {
  public:
    MarkingStyle() : QProxyStyle(QStringLiteral("Windows")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelButtonCommand && marked) {
            painter->fillRect(QRect(option->rect.topLeft() + QPoint(4, 4), QSize(6, 6)), Qt::red);
        }
    }

    bool marked = false;
};

}  // namespace

Q_DECLARE_METATYPE(Setup)

class BlockButtonTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }

    void cachedPictureMatchesDrawing_data();
    void cachedPictureMatchesDrawing();
    void copiesAreReusedWhereTheyMatch();
    void pointerLightsTheFaceAlone_data();
    void pointerLightsTheFaceAlone();
    void hiddenBlocksShowNoLight();
    void chosenBlockTakesTheSelectionColours_data();
    void chosenBlockTakesTheSelectionColours();
    void chosenBlockKeepsItsLookUnderThePointer_data();
    void chosenBlockKeepsItsLookUnderThePointer();
    void hintedBlockIsRingedAndUnderlinedUnderItsNumber_data();
    void hintedBlockIsRingedAndUnderlinedUnderItsNumber();
    void shownBlockTakesThePointerOnlyUnderIt_data();
    void shownBlockTakesThePointerOnlyUnderIt();
    void hiddenBlockGivesUpThePointer();
    void heldBlockSinksUntilReleased();
    void heldBlockRisesWhenABoxTookTheRelease();
};

// Each row changes one thing about the look after the window has been drawn once, so a key that
// missed it would hand back the picture of the look before.
void BlockButtonTest::cachedPictureMatchesDrawing_data() {
    QTest::addColumn<Setup>("setup");
    const auto pointSize = [](BlockFontSize size) {
        return Setup([size](WindowUnderTest& ui) {
            forSamples(
                ui, [&](BlockButton& block) { ui.window.setBlockFontSize(block.index(), size); });
        });
    };
    QTest::newRow("numbers before a game, 13.5 pt") << Setup();
    QTest::newRow("chosen, 17 pt") << pointSize(BlockFontSize::chosen);
    QTest::newRow("once chosen, 14 pt") << pointSize(BlockFontSize::onceChosen);
    QTest::newRow("underlined") << Setup([](WindowUnderTest& ui) {
        forSamples(ui,
                   [&](BlockButton& block) { ui.window.setBlockUnderline(block.index(), true); });
    });
    QTest::newRow("chosen and underlined") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [&](BlockButton& block) {
            ui.window.setBlockFontSize(block.index(), BlockFontSize::chosen);
            ui.window.setBlockUnderline(block.index(), true);
        });
    });
    // The marks are the block's state: set alone, with the font as it was, each is a look of
    // its own.
    QTest::newRow("chosen, font unchanged") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [](BlockButton& block) { block.setChosen(true); });
    });
    QTest::newRow("hinted, font unchanged") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [](BlockButton& block) { block.setHinted(true); });
    });
    // The chosen face and the hint's marks take their colours from the palette.
    QTest::newRow("dark theme, chosen and underlined") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [&](BlockButton& block) {
            block.setPalette(pelizo::ui::testing::darkTheme().palette);
            ui.window.setBlockFontSize(block.index(), BlockFontSize::chosen);
            ui.window.setBlockUnderline(block.index(), true);
        });
    });
    QTest::newRow("new captions") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [&](BlockButton& block) {
            block.setText(QStringLiteral("-%1").arg(block.index()));
        });
    });
    QTest::newRow("suu_0 focused from the keyboard") << Setup([](WindowUnderTest& ui) {
        for (int tab = 0; tab < 4; ++tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.block(0));
    });
    QTest::newRow("suu_0 focused, chosen") << Setup([](WindowUnderTest& ui) {
        ui.block(0)->setFocus(Qt::TabFocusReason);
        ui.window.setBlockFontSize(0, BlockFontSize::chosen);
    });
    QTest::newRow("under the pointer")
        << Setup([](WindowUnderTest& ui) { pointAt(*ui.block(22)); });
    QTest::newRow("under the pointer, chosen and underlined") << Setup([](WindowUnderTest& ui) {
        ui.window.setBlockFontSize(65, BlockFontSize::chosen);
        ui.window.setBlockUnderline(65, true);
        pointAt(*ui.block(65));
    });
    // A block held by the mouse is drawn as one held down.
    QTest::newRow("held down") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [](BlockButton& block) { block.setDown(true); });
    });
    QTest::newRow("checked") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [](BlockButton& block) {
            block.setCheckable(true);
            block.setChecked(true);
        });
    });
    QTest::newRow("disabled") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [](BlockButton& block) { block.setEnabled(false); });
    });
    QTest::newRow("a game at 上級") << Setup([](WindowUnderTest& ui) {
        ui.choose("kyu_3");
        standClock(ui);
    });
}

void BlockButtonTest::cachedPictureMatchesDrawing() {
    QFETCH(Setup, setup);
    WindowUnderTest ui;
    const QImage before = copiedPictures(ui).served;
    if (setup) {
        setup(ui);
        if (QTest::currentTestFailed()) return;
    }
    const CopiedPictures copied = copiedPictures(ui);
    const QImage drawn = drawnPicture(setup);
    if (QTest::currentTestFailed()) return;
    // A change that draws nothing new would prove nothing.
    if (setup) QVERIFY(differingPixels(before, drawn) > 0);
    const std::pair<const char*, const QImage&> pictures[] = {{"made", copied.made},
                                                              {"served", copied.served}};
    for (const auto& [stage, picture] : pictures) {
        const int differing = differingPixels(picture, drawn);
        if (differing == 0) continue;
        const QString stem = QDir::temp().filePath(
            QStringLiteral("pelizo-block-%1-")
                .arg(QString::fromUtf8(QTest::currentDataTag()).simplified().replace(' ', '-')));
        picture.save(stem + QLatin1String(stage) + QStringLiteral(".png"));
        drawn.save(stem + QStringLiteral("drawn.png"));
        QFAIL(qPrintable(QStringLiteral("copies %1: %2 pixels differ; pictures in %3*.png")
                             .arg(QLatin1String(stage))
                             .arg(differing)
                             .arg(stem)));
    }
}

// The cache serves its copies: a mark that appears unseen by the key stays away from a copied
// block. Where text smoothing makes copies differ (LCD), every block draws afresh instead.
void BlockButtonTest::copiesAreReusedWhereTheyMatch() {
    const auto useStyle = [](WindowUnderTest& ui, QStyle* style) {
        for (int index = 0; index < pelizo::blockCount; ++index) ui.block(index)->setStyle(style);
    };
    WindowUnderTest ui;
    MarkingStyle style;
    useStyle(ui, &style);
    const QImage before = copiedPictures(ui).served;
    style.marked = true;
    const QImage cached = ui.window.grab().toImage();
    const QImage drawn = drawnPicture([&](WindowUnderTest& fresh) { useStyle(fresh, &style); });
    QVERIFY(differingPixels(before, drawn) > 0);
    if (lcdSmoothing()) {
        QCOMPARE(differingPixels(cached, drawn), 0);
    } else {
        QCOMPARE(differingPixels(cached, before), 0);
    }
    useStyle(ui, nullptr);
}

// Each row puts a block in a look of its own and gives it a face and a selection colour; lit, its
// face and only its face takes 15 % of the selection colour: the colour written out below. (The
// chosen block's face is the selection colour itself: chosenBlockKeepsItsLookUnderThePointer.)
void BlockButtonTest::pointerLightsTheFaceAlone_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<BlockFontSize>("size");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("litFace");
    const QColor lightFace(239, 239, 239), lightHighlight(48, 140, 198), lightLit(210, 224, 233);
    const QColor darkFace(53, 53, 53), darkHighlight(42, 130, 218), darkLit(51, 65, 78);
    // At 1.25 the odd rows start half a device pixel down, and columns a quarter across.
    QTest::newRow("bottom left, plain")
        << 0 << BlockFontSize::plain << false << lightFace << lightHighlight << lightLit;
    QTest::newRow("odd row, plain, dark")
        << 1 << BlockFontSize::plain << false << darkFace << darkHighlight << darkLit;
    QTest::newRow("once chosen, 14 pt")
        << 22 << BlockFontSize::onceChosen << false << lightFace << lightHighlight << lightLit;
    QTest::newRow("once chosen, 14 pt, dark")
        << 65 << BlockFontSize::onceChosen << false << darkFace << darkHighlight << darkLit;
    QTest::newRow("underlined") << 66 << BlockFontSize::plain << true << lightFace << lightHighlight
                                << lightLit;
    QTest::newRow("top right, underlined, dark")
        << 119 << BlockFontSize::plain << true << darkFace << darkHighlight << darkLit;
    // Each channel is 85 % of the face and 15 % of the selection colour, rounded to the nearest:
    // 255 x 0.85 = 216.75 gives 217, 255 x 0.15 = 38.25 gives 38.
    QTest::newRow("white face, blue highlight")
        << 7 << BlockFontSize::plain << false << QColor(255, 255, 255) << QColor(0, 0, 255)
        << QColor(217, 217, 255);
    QTest::newRow("black face, white highlight")
        << 8 << BlockFontSize::plain << false << QColor(0, 0, 0) << QColor(255, 255, 255)
        << QColor(38, 38, 38);
}

void BlockButtonTest::pointerLightsTheFaceAlone() {
    QFETCH(int, index);
    QFETCH(BlockFontSize, size);
    QFETCH(bool, underlined);
    QFETCH(QColor, face);
    QFETCH(QColor, highlight);
    QFETCH(QColor, litFace);
    const auto lookOfTheRow = [&](WindowUnderTest& ui, const QColor& shownFace) {
        ui.window.setBlockFontSize(index, size);
        ui.window.setBlockUnderline(index, underlined);
        QPalette colours = ui.block(index)->palette();
        colours.setColor(QPalette::Button, shownFace);
        colours.setColor(QPalette::Highlight, highlight);
        ui.block(index)->setPalette(colours);
        parkPointer(ui);
    };
    WindowUnderTest ui;
    BlockButton& block = *ui.block(index);
    lookOfTheRow(ui, face);
    const QImage rest = copiedPictures(ui).served;
    pointAt(block);
    QVERIFY(block.underMouse());
    const QImage lit = copiedPictures(ui).served;
    parkPointer(ui);
    QCOMPARE(differingPixels(copiedPictures(ui).served, rest), 0);
    // What the classic style draws for a block whose face has the lit colour at rest: the same
    // bevel, caption and font on the same device pixels, and nothing else of the window changed.
    const QImage expected =
        drawnPicture([&](WindowUnderTest& fresh) { lookOfTheRow(fresh, litFace); });
    QVERIFY(differingPixels(lit, rest) > 0);
    QCOMPARE(differingPixels(lit, expected), 0);
    // The chosen look and the hint stay on the block under the pointer.
    QCOMPARE(block.font().pointSizeF(), pelizo::blockFontPoints(size));
    QCOMPARE(block.font().underline(), underlined);
}

// At 練習 only the bottom left 2 x 10 blocks show: the pointer over the place of a hidden one
// lights nothing, and the window shows it only as the green it was.
void BlockButtonTest::hiddenBlocksShowNoLight() {
    WindowUnderTest ui;
    ui.choose("kyu_0");
    standClock(ui);
    BlockButton& hidden = *ui.block(pelizo::blockIndex(3, 5));
    QVERIFY(hidden.isHidden());
    parkPointer(ui);
    const QImage rest = copiedPictures(ui).served;
    movePointer(*ui.window.centralWidget(), hidden.geometry().center());
    QCOMPARE(ui.window.centralWidget()->childAt(hidden.geometry().center()), nullptr);
    QCOMPARE(differingPixels(copiedPictures(ui).served, rest), 0);
}

namespace {

// The colour of the device pixel under a point of a block's picture, in the block's logical
// pixels.
QRgb pixelAt(const QImage& picture, QPointF logical) {
    const qreal ratio = picture.devicePixelRatio();
    return picture.pixel(int(logical.x() * ratio), int(logical.y() * ratio)) | 0xff000000u;
}

// The device pixels of `picture` inside `logical` that have the colour `colour`.
int pixelsOf(const QImage& picture, QRect logical, QColor colour) {
    const qreal ratio = picture.devicePixelRatio();
    const QRect device(
        QPoint(qCeil(logical.left() * ratio), qCeil(logical.top() * ratio)),
        QPoint(int((logical.right() + 1) * ratio) - 1, int((logical.bottom() + 1) * ratio) - 1));
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            count += (picture.pixel(x, y) | 0xff000000u) == colour.rgb();
        }
    }
    return count;
}

// The device pixels where two pictures of one block differ, inside `logical`.
QRect differingArea(const QImage& a, const QImage& b, QRect logical) {
    const qreal ratio = a.devicePixelRatio();
    QRect area;
    for (int y = qCeil(logical.top() * ratio); y < int((logical.bottom() + 1) * ratio); ++y) {
        for (int x = qCeil(logical.left() * ratio); x < int((logical.right() + 1) * ratio); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The device pixels of a block's number: those inside the bevel that differ from its face.
QRect numberArea(const QImage& picture, QRect inside, QColor face) {
    const qreal ratio = picture.devicePixelRatio();
    QRect area;
    for (int y = qCeil(inside.top() * ratio); y < int((inside.bottom() + 1) * ratio); ++y) {
        for (int x = qCeil(inside.left() * ratio); x < int((inside.right() + 1) * ratio); ++x) {
            if ((picture.pixel(x, y) | 0xff000000u) != face.rgb()) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// A block of the window under the theme's colours, away from the pointer.
BlockButton& blockInTheme(WindowUnderTest& ui, int index, const QPalette& colours) {
    ui.window.setPalette(colours);
    parkPointer(ui);
    return *ui.block(index);
}

// Inside the ring of a hinted block: the number's part.
QRect numberPart(const BlockButton& block) { return block.rect().adjusted(4, 4, -4, -4); }

QPalette withSelection(QPalette colours, QColor highlight, QColor highlightedText) {
    colours.setColor(QPalette::Highlight, highlight);
    colours.setColor(QPalette::HighlightedText, highlightedText);
    return colours;
}

}  // namespace

// The chosen block's whole face takes the theme's selection colour and its number the colour of
// the selection's text, or black or white where that would not read on it (contrast under 4.5),
// and the look goes with the choice.
void BlockButtonTest::chosenBlockTakesTheSelectionColours_data() {
    QTest::addColumn<QPalette>("colours");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("number");
    QTest::addColumn<QColor>("notNumber");
    using namespace pelizo::ui::testing;
    // White on (48, 140, 198) reaches 3.6 : 1, black 5.8 : 1.
    QTest::newRow("light: white on its blue reads too little, black")
        << lightTheme().palette << QColor(48, 140, 198) << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("dark: the selection's white")
        << darkTheme().palette << QColor(21, 83, 158) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("high contrast, white on black: black on cyan")
        << highContrastBlackTheme().palette << QColor(26, 235, 255) << QColor(Qt::black)
        << QColor(Qt::white);
    QTest::newRow("high contrast, black on white: white on purple")
        << highContrastWhiteTheme().palette << QColor(55, 0, 110) << QColor(Qt::white)
        << QColor(Qt::black);
    QTest::newRow("a pale selection with white text: black")
        << withSelection(lightTheme().palette, QColor(255, 255, 160), Qt::white)
        << QColor(255, 255, 160) << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("a dark selection with black text: white")
        << withSelection(lightTheme().palette, QColor(90, 0, 0), Qt::black) << QColor(90, 0, 0)
        << QColor(Qt::white) << QColor(Qt::black);
}

void BlockButtonTest::chosenBlockTakesTheSelectionColours() {
    QFETCH(QPalette, colours);
    QFETCH(QColor, face);
    QFETCH(QColor, number);
    QFETCH(QColor, notNumber);
    WindowUnderTest ui;
    BlockButton& block = blockInTheme(ui, 22, colours);
    block.setText(QStringLiteral("-88"));
    const QPointF beside(5, block.height() / 2.0);
    ui.window.setBlockFontSize(22, BlockFontSize::chosen);
    const QImage chosen = block.grab().toImage();
    QCOMPARE(QColor(pixelAt(chosen, beside)), face);
    QVERIFY(pixelsOf(chosen, numberPart(block), number) > 0);
    QCOMPARE(pixelsOf(chosen, numberPart(block), notNumber), 0);
    // Another window in front leaves the choice as plain as before.
    QImage inactive;
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!ui.window.isActiveWindow());
        inactive = block.grab().toImage();
    }
    QCOMPARE(QColor(pixelAt(inactive, beside)), face);
    ui.window.setBlockFontSize(22, BlockFontSize::onceChosen);
    const QImage plainAgain = block.grab().toImage();
    QCOMPARE(QColor(pixelAt(plainAgain, beside)), colours.color(QPalette::Button));
}

// The pointer over the chosen block changes nothing: the face is the selection colour already,
// and the light under the pointer must not make it look like a block that is not chosen.
void BlockButtonTest::chosenBlockKeepsItsLookUnderThePointer_data() {
    QTest::addColumn<QPalette>("colours");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("light") << pelizo::ui::testing::lightTheme().palette << false;
    QTest::newRow("dark, underlined") << pelizo::ui::testing::darkTheme().palette << true;
}

void BlockButtonTest::chosenBlockKeepsItsLookUnderThePointer() {
    QFETCH(QPalette, colours);
    QFETCH(bool, underlined);
    WindowUnderTest ui;
    BlockButton& block = blockInTheme(ui, 65, colours);
    ui.window.setBlockFontSize(65, BlockFontSize::chosen);
    ui.window.setBlockUnderline(65, underlined);
    const QImage rest = copiedPictures(ui).served;
    pointAt(block);
    QVERIFY(block.underMouse());
    QCOMPARE(differingPixels(copiedPictures(ui).served, rest), 0);
    QCOMPARE(QColor(pixelAt(block.grab().toImage(), QPointF(5, 15))),
             colours.color(QPalette::Highlight));
}

// A hinted block: a ring inside the bevel in the one of dark orange (180, 60, 0) and amber
// (255, 190, 0) that stands out more on its face, the face inside it as it was, and an underline
// two logical pixels thick (at least two device pixels at every scale) under the number from
// its first character on, not under the leading blank.
void BlockButtonTest::hintedBlockIsRingedAndUnderlinedUnderItsNumber_data() {
    QTest::addColumn<QPalette>("colours");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<BlockFontSize>("size");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("ring");
    using namespace pelizo::ui::testing;
    const QColor darkRing(180, 60, 0), lightRing(255, 190, 0);
    const QColor lightFace(239, 239, 239);
    QTest::newRow("light, one digit") << lightTheme().palette << QStringLiteral(" 0")
                                      << BlockFontSize::plain << lightFace << darkRing;
    QTest::newRow("light, two digits, once chosen")
        << lightTheme().palette << QStringLiteral(" 56") << BlockFontSize::onceChosen << lightFace
        << darkRing;
    QTest::newRow("light, negative: the sign is underlined too")
        << lightTheme().palette << QStringLiteral("-8") << BlockFontSize::plain << lightFace
        << darkRing;
    QTest::newRow("dark") << darkTheme().palette << QStringLiteral(" 7") << BlockFontSize::plain
                          << QColor(53, 53, 53) << lightRing;
    QTest::newRow("high contrast, white on black")
        << highContrastBlackTheme().palette << QStringLiteral(" 9") << BlockFontSize::plain
        << QColor(Qt::black) << lightRing;
    QTest::newRow("high contrast, black on white")
        << highContrastWhiteTheme().palette << QStringLiteral("-12") << BlockFontSize::plain
        << QColor(Qt::white) << darkRing;
    // Chosen as the first of the pair: the ring on the selection colour of the face.
    QTest::newRow("light, chosen") << lightTheme().palette << QStringLiteral(" 3")
                                   << BlockFontSize::chosen << QColor(48, 140, 198) << lightRing;
    QTest::newRow("high contrast, black on white, chosen")
        << highContrastWhiteTheme().palette << QStringLiteral("-45") << BlockFontSize::chosen
        << QColor(55, 0, 110) << lightRing;
}

void BlockButtonTest::hintedBlockIsRingedAndUnderlinedUnderItsNumber() {
    QFETCH(QPalette, colours);
    QFETCH(QString, caption);
    QFETCH(BlockFontSize, size);
    QFETCH(QColor, face);
    QFETCH(QColor, ring);
    WindowUnderTest ui;
    BlockButton& block = blockInTheme(ui, 22, colours);
    block.setText(caption);
    ui.window.setBlockFontSize(22, size);
    const QImage plain = block.grab().toImage();
    ui.window.setBlockUnderline(22, true);
    const QImage hinted = block.grab().toImage();
    const qreal ratio = hinted.devicePixelRatio();

    // The ring on both sides and the top and bottom, the face inside it unchanged. At the chosen
    // size the number and its underline need all of the face but the ring's sides and top.
    const qreal right = block.width() - 3.5, bottom = block.height() - 3.5;
    QList<QPointF> ringSpots{{3, 15}, {right, 15}, {30, 3}, {3, 3}};
    if (size != BlockFontSize::chosen) ringSpots << QPointF(30, bottom) << QPointF(right, bottom);
    for (const QPointF& spot : ringSpots) QCOMPARE(QColor(pixelAt(hinted, spot)), ring);
    QCOMPARE(QColor(pixelAt(hinted, QPointF(5, 15))), face);
    QCOMPARE(QColor(pixelAt(plain, QPointF(3, 15))), face);

    // Below the number, clear of it; at the chosen size down to the bevel.
    const QRect underlineRoom =
        size != BlockFontSize::chosen ? numberPart(block) : block.rect().adjusted(4, 4, -4, -2);
    const QRect number = numberArea(plain, numberPart(block), face);
    const QRect underline = differingArea(plain, hinted, underlineRoom);
    QVERIFY(!number.isEmpty());
    QVERIFY(!underline.isEmpty());
    QVERIFY2(underline.height() >= int(2 * ratio),
             qPrintable(QStringLiteral("%1 device pixels thick").arg(underline.height())));
    QVERIFY2(underline.top() > number.bottom(),
             qPrintable(QStringLiteral("underline from row %1, number down to %2")
                            .arg(underline.top())
                            .arg(number.bottom())));
    // From the number's first character to its last, give or take their side bearings, which
    // are narrower than the leading blank.
    QVERIFY2(underline.left() >= number.left() - 2 * ratio,
             qPrintable(QStringLiteral("underline from %1, number from %2")
                            .arg(underline.left())
                            .arg(number.left())));
    QVERIFY(underline.left() <= number.left() + ratio);
    QVERIFY(underline.right() >= number.right() - ratio);
    QVERIFY(underline.right() <= number.right() + 3 * ratio);
}

namespace {

enum class Pointer { overFirst, overSecond, besideBoth, outside };

// Where the window system puts the pointer, and where the toolkit finds the cursor when it asks.
void placePointer(WindowUnderTest& ui, Pointer pointer, const BlockButton& first,
                  const BlockButton& second) {
    QWidget& client = *ui.window.centralWidget();
    QPoint spot(4, 200);  // green beside the grid
    if (pointer == Pointer::overFirst) spot = first.geometry().center();
    if (pointer == Pointer::overSecond) spot = second.geometry().center();
    // The offscreen platform answers a new cursor position with events of its own, which at some
    // scale factors miss the window: they come first, then the pointer comes in as it would.
    QCursor::setPos(client.mapToGlobal(spot));
    QCoreApplication::processEvents();
    const QPointF inWindow = client.mapTo(&ui.window, spot);
    QEnterEvent enter(inWindow, inWindow, ui.window.mapToGlobal(inWindow));
    QCoreApplication::sendEvent(ui.window.windowHandle(), &enter);
    movePointer(client, spot);
    if (pointer != Pointer::outside) return;
    QCursor::setPos(ui.window.mapToGlobal(QPoint(ui.window.width() + 200, 0)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ui.window.windowHandle(), &leave);
}

}  // namespace

Q_DECLARE_METATYPE(Pointer)

// At 練習 the blocks outside the 2 x 10 board are hidden; two of them side by side come back as
// the rules show them, with the pointer over one, the other, or neither: only a block that comes
// under the pointer takes it, and so its light.
void BlockButtonTest::shownBlockTakesThePointerOnlyUnderIt_data() {
    QTest::addColumn<Pointer>("pointer");
    QTest::newRow("over the first block shown") << Pointer::overFirst;
    QTest::newRow("over the second block shown") << Pointer::overSecond;
    QTest::newRow("beside both") << Pointer::besideBoth;
    QTest::newRow("outside the window") << Pointer::outside;
}

void BlockButtonTest::shownBlockTakesThePointerOnlyUnderIt() {
    QFETCH(Pointer, pointer);
    WindowUnderTest ui;
    ui.choose("kyu_0");
    const int first = pelizo::blockIndex(3, 5);
    const int second = pelizo::blockIndex(4, 5);
    BlockButton& firstBlock = *ui.block(first);
    BlockButton& secondBlock = *ui.block(second);
    QVERIFY(firstBlock.isHidden() && secondBlock.isHidden());
    placePointer(ui, pointer, firstBlock, secondBlock);

    ui.window.showBlock(first);
    QVERIFY(!firstBlock.isHidden());
    QCOMPARE(firstBlock.underMouse(), pointer == Pointer::overFirst);
    ui.window.showBlock(second);
    QCOMPARE(firstBlock.underMouse(), pointer == Pointer::overFirst);
    QCOMPARE(secondBlock.underMouse(), pointer == Pointer::overSecond);
}

// The block under the pointer goes: it loses the pointer to the green underneath; a block that
// goes elsewhere leaves the pointer where it is.
void BlockButtonTest::hiddenBlockGivesUpThePointer() {
    WindowUnderTest ui;
    BlockButton& under = *ui.block(22);
    BlockButton& elsewhere = *ui.block(23);
    placePointer(ui, Pointer::overFirst, under, elsewhere);
    QVERIFY(under.underMouse());

    ui.window.hideBlock(23);
    QVERIFY(under.underMouse());
    ui.window.hideBlock(22);
    QVERIFY(!under.underMouse());
    QVERIFY(ui.window.centralWidget()->underMouse());
}

namespace {

// A block of its own in the application's style, whose press changes nothing but its look,
// and its pictures at rest and under the pointer.
struct LoneBlock {
    LoneBlock() {
        window.resize(120, 60);
        block.setText(QStringLiteral(" 7"));
        block.setGeometry(20, 15, 60, 30);
        // The focus that comes back to the window after a message box would add its dots.
        block.setFocusPolicy(Qt::NoFocus);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return;
        rest = picture();
        pointAt(block);
        lit = picture();
    }

    QImage picture() { return window.grab().toImage(); }
    // Whether the pointer counts as over a block shown again under it is the platform's affair.
    const QImage& unheld() const { return block.underMouse() ? lit : rest; }

    QWidget window;
    BlockButton block{0, nullptr, &window};
    QImage rest, lit;
};

}  // namespace

// A held press shows as the classic sunken bevel, though the block acted on the press already;
// it rises again on the release, and a block the press erased comes back at rest.
void BlockButtonTest::heldBlockSinksUntilReleased() {
    LoneBlock lone;
    QVERIFY(!lone.lit.isNull());
    QTest::mousePress(&lone.block, Qt::LeftButton);
    QVERIFY(differingPixels(lone.picture(), lone.lit) > 0);
    QTest::mouseRelease(&lone.block, Qt::LeftButton);
    QCOMPARE(differingPixels(lone.picture(), lone.lit), 0);
    QTest::mousePress(&lone.block, Qt::RightButton);
    lone.block.hide();
    lone.block.show();
    QCOMPARE(differingPixels(lone.picture(), lone.unheld()), 0);
    QTest::mouseRelease(&lone.block, Qt::RightButton);
}

// A press that opens a message box: the box takes the release, which the block never sees. The
// block rises as the box opens, since the press has acted and the box now has the mouse, and
// stays at rest once the box is gone.
void BlockButtonTest::heldBlockRisesWhenABoxTookTheRelease() {
    LoneBlock lone;
    QVERIFY(!lone.lit.isNull());
    bool boxShown = false;
    int sunkenWhileOpen = -1;
    connect(&lone.block, &BlockButton::blockPressed, &lone.window, [&] {
        QTimer::singleShot(0, &lone.window, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            boxShown = true;
            // At rest, with or without the light of the pointer.
            const QImage whileOpen = lone.picture();
            sunkenWhileOpen = std::min(differingPixels(whileOpen, lone.rest),
                                       differingPixels(whileOpen, lone.lit));
            QTest::mouseRelease(box, Qt::LeftButton);
            box->close();
        });
        QMessageBox box(QMessageBox::Warning, QStringLiteral("題"), QStringLiteral("本文"),
                        QMessageBox::Ok, &lone.window);
        box.exec();
    });
    QTest::mousePress(&lone.block, Qt::LeftButton);
    QVERIFY(boxShown);
    QCOMPARE(sunkenWhileOpen, 0);
    QCOMPARE(differingPixels(lone.picture(), lone.unheld()), 0);
}

int main(int argc, char* argv[]) {
    const QTemporaryDir fonts;
    if (!setTextSmoothing(fonts)) return 2;
    QApplication app(argc, argv);
    BlockButtonTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_blockbutton.moc"
