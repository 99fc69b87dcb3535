// Blocks shown and hidden around the pointer: the one that comes or goes under it takes or
// loses the pointer as the toolkit's own enter and leave events give it, the others change
// without it, and nothing is left holding the mouse.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "blockvisibility.h"

using pelizo::ui::BlockVisibility;

namespace {

enum class Pointer { overFirst, overSecond, besideBoth, outside };

// Two buttons side by side on a window of their own, both hidden to begin with.
struct TwoBlocks {
    TwoBlocks() {
        window.resize(200, 80);
        for (QPushButton* block : {&first, &second}) block->setAttribute(Qt::WA_Hover);
        first.setGeometry(10, 20, 60, 30);
        second.setGeometry(90, 20, 60, 30);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return;
        first.hide();
        second.hide();
        exposed = true;
    }

    // As the window system moves it, with the cursor itself where the toolkit looks for it.
    void movePointer(QPoint point) {
        QCursor::setPos(window.mapToGlobal(point));
        QTest::mouseMove(window.windowHandle(), point);
    }

    void place(Pointer pointer) {
        switch (pointer) {
            case Pointer::overFirst:
                movePointer(first.geometry().center());
                break;
            case Pointer::overSecond:
                movePointer(second.geometry().center());
                break;
            case Pointer::besideBoth:
                movePointer(QPoint(180, 70));
                break;
            case Pointer::outside:
                movePointer(QPoint(180, 70));
                QCursor::setPos(window.mapToGlobal(QPoint(400, 400)));
                leaveWindow();
                break;
        }
    }

    void leaveWindow() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window.windowHandle(), &leave);
    }

    QWidget window;
    QPushButton first{QStringLiteral("1"), &window};
    QPushButton second{QStringLiteral("2"), &window};
    bool exposed = false;
};

}  // namespace

Q_DECLARE_METATYPE(Pointer)

class TestBlockVisibility : public QObject {
    Q_OBJECT

  private slots:
    void shownBlockTakesThePointerOnlyUnderIt_data() {
        QTest::addColumn<Pointer>("pointer");
        QTest::addColumn<bool>("beforeWatching");
        QTest::addColumn<bool>("firstUnder");
        QTest::newRow("over the block shown") << Pointer::overFirst << false << true;
        QTest::newRow("over the other place") << Pointer::overSecond << false << false;
        QTest::newRow("beside both") << Pointer::besideBoth << false << false;
        QTest::newRow("outside the window") << Pointer::outside << false << false;
        // Moves that came before the watching began are not known: the toolkit is asked.
        QTest::newRow("over it, moved there unwatched") << Pointer::overFirst << true << true;
        QTest::newRow("beside, moved there unwatched") << Pointer::besideBoth << true << false;
    }

    void shownBlockTakesThePointerOnlyUnderIt() {
        QFETCH(Pointer, pointer);
        QFETCH(bool, beforeWatching);
        QFETCH(bool, firstUnder);
        TwoBlocks blocks;
        QVERIFY(blocks.exposed);
        if (beforeWatching) blocks.place(pointer);
        BlockVisibility visibility(blocks.window);
        // As it is: changes nothing, but from here on the window's pointer events count.
        visibility.setHidden(blocks.second, true);
        if (!beforeWatching) blocks.place(pointer);
        const int topLevels = QApplication::topLevelWidgets().size();

        visibility.setHidden(blocks.first, false);
        QVERIFY(!blocks.first.isHidden());
        QCOMPARE(blocks.first.underMouse(), firstUnder);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);

        visibility.setHidden(blocks.second, false);
        QCOMPARE(blocks.first.underMouse(), firstUnder);
        QCOMPARE(blocks.second.underMouse(), pointer == Pointer::overSecond);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // The block under the pointer goes: it loses the pointer, and the window underneath
    // has it; a block that goes elsewhere leaves the pointer where it is.
    void hiddenBlockGivesUpThePointer() {
        TwoBlocks blocks;
        QVERIFY(blocks.exposed);
        BlockVisibility visibility(blocks.window);
        visibility.setHidden(blocks.first, false);
        visibility.setHidden(blocks.second, false);
        blocks.place(Pointer::overFirst);
        QVERIFY(blocks.first.underMouse());

        visibility.setHidden(blocks.second, true);
        QVERIFY(blocks.first.underMouse());
        visibility.setHidden(blocks.first, true);
        QVERIFY(!blocks.first.underMouse());
        QVERIFY(blocks.window.underMouse());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // A real grab, a popup's say, stays as it was.
    void aGrabHeldElsewhereStays() {
        TwoBlocks blocks;
        QVERIFY(blocks.exposed);
        BlockVisibility visibility(blocks.window);
        blocks.place(Pointer::besideBoth);
        blocks.second.show();
        blocks.second.grabMouse();
        visibility.setHidden(blocks.first, false);
        QCOMPARE(QWidget::mouseGrabber(), &blocks.second);
        blocks.second.releaseMouse();
    }
};

QTEST_MAIN(TestBlockVisibility)
#include "tst_blockvisibility.moc"
