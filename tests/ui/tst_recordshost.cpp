// Tests of the records window's lifetime: one Form3 at most, modal after a cleared game.
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <map>
#include <memory>
#include <optional>

#include "appsetup.h"
#include "heldlock.h"
#include "openrecordswindow.h"
#include "paintcounter.h"
#include "recordsfixture.h"
#include "recordshost.h"
#include "recordswindow.h"

using namespace pelizo;
using namespace pelizo::ui;
using namespace pelizo::ui::testing;
using pelizo::testing::HeldLock;

namespace {

// The name たろう as the tests expect it in the ranking file: two bytes for each of the three kana.
// The tests type it as Unicode and compare the stored name with these bytes, so the conversion on
// saving is checked as well.
const QByteArray taroCp932("\x82\xbd\x82\xeb\x82\xa4");

bool entryShown(const RecordsWindow& window) {
    return !window.findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden();
}

// A closed window goes once control is back in the event loop.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class TestRecordsHost : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void browsingAgainBringsSameWindowToFront();
    void browsingDoesNotBlock();
    void clearedWindowIsModal_data();
    void clearedWindowIsModal();
    void clearedWindowTellsATimeThatMissedTheList_data();
    void clearedWindowTellsATimeThatMissedTheList();
    void modalWindowWaitsForABusyFile();
    void clearedGameReplacesBrowsingWindow();
    void leftoverGoesBeforeTheNextWindow_data();
    void leftoverGoesBeforeTheNextWindow();
    void destroyWindowWritesNothing();

  private:
    RecordsHost& host() { return *host_; }

    // Declared before host_ so that it is destroyed after it: the host is given the fixture's
    // runBest and owner window.
    std::unique_ptr<RecordsFixture> f;
    std::unique_ptr<RecordsHost> host_;
};

void TestRecordsHost::init() {
    f = std::make_unique<RecordsFixture>();
    host_ = std::make_unique<RecordsHost>(f->runBest, f->directoryBytes(), &f->owner);
}

void TestRecordsHost::cleanup() {
    // The host goes first, while the owner it was built with still exists. The count that follows
    // then shows that no window outlived its host.
    host_.reset();
    QCOMPARE(windowsNamed("Form3"), 0);
    f.reset();
}

void TestRecordsHost::browsingAgainBringsSameWindowToFront() {
    f->owner.show();
    host().openBrowsing(f->request.settings);
    QPointer<RecordsWindow> first = openRecordsWindow();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowActive(first));
    QLabel* row = first->findChild<QLabel*>(QStringLiteral("namae_1"));
    f->owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f->owner));

    host().openBrowsing(f->request.settings);
    QCOMPARE(openRecordsWindow(), first.data());
    QCOMPARE(windowsNamed("Form3"), 1);
    QCOMPARE(first->findChildren<QLabel*>(QStringLiteral("namae_1")).size(), 1);
    QCOMPARE(first->findChild<QLabel*>(QStringLiteral("namae_1")), row);
    QCOMPARE(f->openHandles(), 1);
    QVERIFY(QTest::qWaitForWindowActive(first));
}

void TestRecordsHost::browsingDoesNotBlock() {
    host().openBrowsing(f->request.settings);
    RecordsWindow* window = openRecordsWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(window->parentWidget(), &f->owner);

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(openRecordsWindow(), nullptr);
    QCOMPARE(f->openHandles(), 0);
    runDeferredDeletes();
    QCOMPARE(windowsNamed("Form3"), 0);
}

void TestRecordsHost::clearedWindowIsModal_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Enter") << false;
    QTest::newRow("close box") << true;
}

// The window of a cleared game opens modal to every window of the program and the host returns
// at once; the name is saved as the window closes, and the window goes with its file.
void TestRecordsHost::clearedWindowIsModal() {
    QFETCH(bool, byCloseBox);
    f->clearedGame(125);
    const RecordsWindow& opened = host().openCleared(f->request);
    RecordsWindow* window = openRecordsWindow();
    QCOMPARE(window, &opened);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), window);
    QCOMPARE(window->parentWidget(), &f->owner);
    QSignalSpy finished(window, &QDialog::finished);
    auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    typeText(text1, QStringLiteral("たろう"));
    if (byCloseBox) {
        QVERIFY(window->close());
    } else {
        QTest::keyClick(text1, Qt::Key_Return);
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(openRecordsWindow(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(storedName(f->fileContents(), 0), taroCp932);
    runDeferredDeletes();
    QCOMPARE(windowsNamed("Form3"), 0);
}

void TestRecordsHost::clearedWindowTellsATimeThatMissedTheList_data() {
    QTest::addColumn<int>("fasterStored");
    QTest::addColumn<bool>("searchUsed");
    QTest::addColumn<bool>("missed");
    QTest::newRow("a place in the list") << 4 << false << false;
    QTest::newRow("slower than all five") << 5 << false << true;
    QTest::newRow("サーチ used") << 0 << true << false;
}

// What the game learns from the opening: whether its time missed the list, which makes it a
// game not to be ranked as サーチ would.
void TestRecordsHost::clearedWindowTellsATimeThatMissedTheList() {
    QFETCH(int, fasterStored);
    QFETCH(bool, searchUsed);
    QFETCH(bool, missed);
    std::map<int, StoredRecord> stored;
    for (int place = 0; place < fasterStored; ++place) stored[place] = {"P", std::int16_t(10)};
    f->writeRanking(stored);
    f->clearedGame(125, searchUsed);
    QCOMPARE(host().openCleared(f->request).timeMissedRanking(), missed);
    openRecordsWindow()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(openRecordsWindow(), nullptr);
}

// A save after a cleared game that finds the file held by another copy: the window stays modal
// and the owner behind it goes on painting while the save is tried again; once the other copy
// lets go the name is saved and the window closes.
void TestRecordsHost::modalWindowWaitsForABusyFile() {
    f->clearedGame(125);
    f->owner.show();
    host().openCleared(f->request);
    RecordsWindow* window = openRecordsWindow();
    QVERIFY(window);
    {
        std::optional<HeldLock> other(f->rankingPathBytes());
        QVERIFY(other->locked());
        auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
        typeText(text1, QStringLiteral("たろう"));
        QTest::keyClick(text1, Qt::Key_Return);
        QVERIFY(window->isOpen());
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("保存しています…"));
        PaintCounter ownerPaints(f->owner);
        PaintCounter windowPaints(*window);
        f->owner.update();
        window->update();
        QTRY_VERIFY(ownerPaints.count() > 0 && windowPaints.count() > 0);
        QVERIFY(window->isOpen());
        QCOMPARE(QApplication::activeModalWidget(), window);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    }
    QTRY_COMPARE(openRecordsWindow(), nullptr);
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(storedName(f->fileContents(), 0), taroCp932);
}

// A game cleared while the list is open from 一覧: that window goes at once with its file, and
// the modal one is the only Form3 and the only handle on the file.
void TestRecordsHost::clearedGameReplacesBrowsingWindow() {
    host().openBrowsing(f->request.settings);
    QPointer<RecordsWindow> browsing = openRecordsWindow();
    QVERIFY(browsing);
    f->clearedGame(125);
    host().openCleared(f->request);
    QVERIFY(!browsing);
    QCOMPARE(windowsNamed("Form3"), 1);
    QCOMPARE(f->openHandles(), 1);
    RecordsWindow* window = openRecordsWindow();
    QVERIFY(window && entryShown(*window));
    auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    typeText(text1, QStringLiteral("たろう"));
    QTest::keyClick(text1, Qt::Key_Return);
    runDeferredDeletes();
    QCOMPARE(windowsNamed("Form3"), 0);
    QCOMPARE(storedName(f->fileContents(), 0), taroCp932);
}

void TestRecordsHost::leftoverGoesBeforeTheNextWindow_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<bool>("nextModal");
    QTest::newRow("戻る, 一覧 again") << false << false;
    QTest::newRow("close box, 一覧 again") << true << false;
    QTest::newRow("戻る, cleared game") << false << true;
}

// A browsing window closed by the player waits for its deferred delete; an opening that comes
// before the event loop got to it must not leave two Form3 objects.
void TestRecordsHost::leftoverGoesBeforeTheNextWindow() {
    QFETCH(bool, byCloseBox);
    QFETCH(bool, nextModal);
    host().openBrowsing(f->request.settings);
    QPointer<RecordsWindow> first = openRecordsWindow();
    if (byCloseBox) {
        first->close();
    } else {
        first->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
    QVERIFY(first);  // still there: deleted later
    QCOMPARE(openRecordsWindow(), nullptr);

    if (nextModal) {
        f->clearedGame(125);
        host().openCleared(f->request);
        QCOMPARE(windowsNamed("Form3"), 1);
        openRecordsWindow()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    } else {
        host().openBrowsing(f->request.settings);
        QCOMPARE(windowsNamed("Form3"), 1);
        QVERIFY(openRecordsWindow() && openRecordsWindow()->isOpen());
        QCOMPARE(f->openHandles(), 1);
    }
    QVERIFY(!first);
}

void TestRecordsHost::destroyWindowWritesNothing() {
    host().openBrowsing(f->request.settings);
    host().destroyWindow();
    QCOMPARE(windowsNamed("Form3"), 0);
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(QFileInfo(f->rankingPath()).size(), 0);
    host().destroyWindow();  // nothing open: nothing to do
    host().openBrowsing(f->request.settings);
    QVERIFY(openRecordsWindow());
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Needs the QApplication to exist, and runs before the first test creates a window.
    setUpApplication(app);
    TestRecordsHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordshost.moc"
