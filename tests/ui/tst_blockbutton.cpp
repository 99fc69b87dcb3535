// The blocks' picture cache on the offscreen platform: the real main window drawn with the cache
// and drawn from scratch must be the same image to the pixel, in every look a block can take.
// The suite runs once per scale factor (QT_SCALE_FACTOR set by CMake), where rows of blocks fall
// on fractions of a device pixel, and with the desktop's text smoothing in gray or, with
// PELIZO_TEST_TEXT_SMOOTHING=lcd, in subpixel (LCD) colours.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

#include "windowundertest.h"

using pelizo::ui::BlockButton;
using pelizo::ui::testing::WindowUnderTest;

namespace {

using Setup = std::function<void(WindowUnderTest&)>;

// The window drawn from scratch.
QImage drawnPicture(WindowUnderTest& ui) {
    ui.window.blockPictures().setEnabled(false);
    QImage picture = ui.window.grab().toImage();
    ui.window.blockPictures().setEnabled(true);
    return picture;
}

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
};

// Each row changes one thing about the look after the window has been drawn once, so a key that
// missed it would hand back the picture of the look before.
void BlockButtonTest::cachedPictureMatchesDrawing_data() {
    QTest::addColumn<Setup>("setup");
    const auto pointSize = [](double points) {
        return Setup([points](WindowUnderTest& ui) {
            forSamples(
                ui, [&](BlockButton& block) { ui.window.setBlockFontSize(block.index(), points); });
        });
    };
    QTest::newRow("numbers before a game, 13.5 pt") << Setup();
    QTest::newRow("chosen, 17 pt") << pointSize(17);
    QTest::newRow("once chosen, 14 pt") << pointSize(14);
    QTest::newRow("underlined") << Setup([](WindowUnderTest& ui) {
        forSamples(ui,
                   [&](BlockButton& block) { ui.window.setBlockUnderline(block.index(), true); });
    });
    QTest::newRow("chosen and underlined") << Setup([](WindowUnderTest& ui) {
        forSamples(ui, [&](BlockButton& block) {
            ui.window.setBlockFontSize(block.index(), 17);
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
        ui.window.setBlockFontSize(0, 17);
    });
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
    QTest::newRow("a game at 上級") << Setup([](WindowUnderTest& ui) { ui.choose("kyu_3"); });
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
    const QImage drawn = drawnPicture(ui);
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
    WindowUnderTest ui;
    MarkingStyle style;
    for (int index = 0; index < pelizo::blockCount; ++index) ui.block(index)->setStyle(&style);
    const QImage before = copiedPictures(ui).served;
    style.marked = true;
    const QImage cached = ui.window.grab().toImage();
    const QImage drawn = drawnPicture(ui);
    QVERIFY(differingPixels(before, drawn) > 0);
    if (lcdSmoothing()) {
        QCOMPARE(differingPixels(cached, drawn), 0);
    } else {
        QCOMPARE(differingPixels(cached, before), 0);
    }
    for (int index = 0; index < pelizo::blockCount; ++index) ui.block(index)->setStyle(nullptr);
}

int main(int argc, char* argv[]) {
    const QTemporaryDir fonts;
    if (!setTextSmoothing(fonts)) return 2;
    QApplication app(argc, argv);
    BlockButtonTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_blockbutton.moc"
