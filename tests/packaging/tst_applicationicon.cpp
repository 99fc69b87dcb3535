// Tests of the window icon: every size is there, shows the board and has the PNG file's pixels.
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "applicationicon.h"

class TestApplicationIcon : public QObject {
    Q_OBJECT

  private slots:
    void offersEverySize_data();
    void offersEverySize();
    void matchesTheShippedPngs_data() { offersEverySize_data(); }
    void matchesTheShippedPngs();
    void drawsOtherSizesAndLooksAsQtDoes();
    void namesTheShippedDesktopFiles();
};

void TestApplicationIcon::offersEverySize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dpx", size) << size;
    }
}

// A missing resource gives an icon that is null or scaled from another size; the board's dark
// green in the middle of the left edge and the transparent corner show the real drawing.
void TestApplicationIcon::offersEverySize() {
    QFETCH(int, size);
    const QIcon icon = pelizo::ui::applicationIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    const QColor edge = image.pixelColor(size * 8 / 128, size / 2);
    QVERIFY2(edge.green() > 64 && edge.red() < 32 && edge.blue() < 32,
             qPrintable(QStringLiteral("left edge is %1").arg(edge.name())));
}

// The pixels the program holds are the shipped PNG's, pixel for pixel, as a window system gets
// them from Qt (a pixmap of each size, in 32-bit ARGB).
void TestApplicationIcon::matchesTheShippedPngs() {
    QFETCH(int, size);
    const QImage shipped(QStringLiteral(PELIZO_DATA_DIR "/icons/pelizo-%1.png").arg(size));
    QVERIFY(!shipped.isNull());
    const QImage held = pelizo::ui::applicationIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(held.convertToFormat(QImage::Format_ARGB32),
             QPixmap::fromImage(shipped).toImage().convertToFormat(QImage::Format_ARGB32));
}

// Sizes between the held ones and the other looks come out as Qt's own icon of the PNGs
// gives them.
void TestApplicationIcon::drawsOtherSizesAndLooksAsQtDoes() {
    QIcon shipped;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        shipped.addFile(QStringLiteral(PELIZO_DATA_DIR "/icons/pelizo-%1.png").arg(size),
                        QSize(size, size));
    }
    const QIcon held = pelizo::ui::applicationIcon();
    for (const QSize size : {QSize(20, 20), QSize(40, 40), QSize(300, 300)}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            QCOMPARE(held.pixmap(size, 1.0, mode).toImage(),
                     shipped.pixmap(size, 1.0, mode).toImage());
            QCOMPARE(held.actualSize(size, mode), shipped.actualSize(size, mode));
        }
    }
    QCOMPARE(held.availableSizes(QIcon::Disabled), shipped.availableSizes(QIcon::Disabled));
}

void TestApplicationIcon::namesTheShippedDesktopFiles() {
    const QString id = pelizo::ui::desktopFileName();
    for (const QString& file : {id + QStringLiteral(".desktop"), id + QStringLiteral(".svg"),
                                id + QStringLiteral(".metainfo.xml")}) {
        QVERIFY2(QFile::exists(QStringLiteral(PELIZO_DATA_DIR "/") + file), qPrintable(file));
    }
}

QTEST_MAIN(TestApplicationIcon)
#include "tst_applicationicon.moc"
