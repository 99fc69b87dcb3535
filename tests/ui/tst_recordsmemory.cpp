// The records window leaves nothing behind: many openings and closings keep the heap in use
// flat once the first few have filled the toolkit's own fixed caches.
#include <malloc.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "appsetup.h"
#include "openrecordswindow.h"
#include "recordsfixture.h"
#include "recordshost.h"
#include "recordswindow.h"

using namespace pelizo::ui;
using namespace pelizo::ui::testing;

namespace {

std::size_t heapInUse() { return mallinfo2().uordblks; }

// Shows the window, lets it paint, and leaves it with 戻る.
void pressBackWhenShown() {
    RecordsWindow* window = openRecordsWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

// 一覧: a list only to look at, deleted later as the program does.
void browse(RecordsFixture& f, RecordsHost& host) {
    host.openBrowsing(f.request.settings);
    pressBackWhenShown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// After a cleared game: the modal window with the name entry shown, left without a name.
void nameEntry(RecordsFixture& f, RecordsHost& host) {
    f.clearedGame(125);
    host.openCleared(f.request);
    QVERIFY(openRecordsWindow()->findChild<QLineEdit*>(QStringLiteral("Text1"))->isVisible());
    pressBackWhenShown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestRecordsMemory : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpApplication(*qApp); }

    void openingsLeaveTheHeapFlat_data() {
        QTest::addColumn<std::function<void(RecordsFixture&, RecordsHost&)>>("opening");
        QTest::newRow("browsing") << std::function(browse);
        QTest::newRow("name entry") << std::function(nameEntry);
    }

    // Each opening builds a window with palettes of its own; anything the toolkit keys to
    // them (a style's cached button pictures are) piles up by kilobytes per opening.
    void openingsLeaveTheHeapFlat() {
        QFETCH(std::function<void(RecordsFixture&, RecordsHost&)>, opening);
        RecordsFixture f;
        RecordsHost host(f.runBest, f.directoryBytes(), &f.owner);
        for (int i = 0; i < 20; ++i) opening(f, host);
        const std::size_t before = heapInUse();
        if (before == 0) QSKIP("the allocator of this build does not report its heap");
        constexpr int openings = 300;
        for (int i = 0; i < openings; ++i) opening(f, host);
        QCOMPARE(windowsNamed("Form3"), 0);
        const std::size_t after = heapInUse();
        const std::size_t grown = after > before ? after - before : 0;
        // A few bytes an opening are the allocator's own noise; a window left behind is more.
        QVERIFY2(grown < 64 * 1024,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes over %2 openings")
                                .arg(grown)
                                .arg(openings)));
    }
};

QTEST_MAIN(TestRecordsMemory)
#include "tst_recordsmemory.moc"
