// End to end through the real main window: a game cleared at 初級 opens the records window
// modally, takes a name and saves it; a list opened from 一覧 makes way for it.
#include <QLineEdit>
#include <QPointer>

#include "recordsfixture.h"
#include "recordswindow.h"
#include "windowundertest.h"

using namespace pelizo;
using namespace pelizo::ui;
using namespace pelizo::ui::testing;

namespace {

// What the test saw of the records window the cleared game opened.
struct SeenRecords {
    int opened = 0;
    bool modal = false;
    bool entryOpen = false;
    int form3Objects = 0;
    int handles = -1;
    QString time;
    QString prompt;
};

}  // namespace

class TestRecordsFlow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpTestApplication(); }
    void clearedGameTakesName_data();
    void clearedGameTakesName();

  private:
    bool playHintedPair(WindowUnderTest& ui);
    bool playToTheEnd(WindowUnderTest& ui, SeenRecords& seen);
};

// Erases the pair the rules would hint at next, with two presses as the player makes them.
bool TestRecordsFlow::playHintedPair(WindowUnderTest& ui) {
    Game& game = ui.window.game();
    for (int column = 0; column < game.settings.colCount; ++column) {
        for (int row = 0; row < game.settings.rowCount; ++row) {
            const int partner = game.searchFrom(column, row);
            if (partner < 0) continue;
            const int block = blockIndex(column, row);
            const auto before = game.state.moveNo;
            ui.press(block);
            ui.press(partner);
            if (game.state.moveNo == before) {  // 差 and 商 care for the order
                ui.press(partner);
                ui.press(block);
            }
            return game.state.moveNo != before;
        }
    }
    return false;
}

// Deals games until one is cleared (a stuck board's box is closed and the next game dealt).
bool TestRecordsFlow::playToTheEnd(WindowUnderTest& ui, SeenRecords& seen) {
    for (int game = 0; game < 50 && seen.opened == 0; ++game) {
        ui.choose("m1a");
        ui.clock.now += 83.0;
        ui.window.game().clockTick();
        while (seen.opened == 0 && playHintedPair(ui)) {
        }
    }
    return seen.opened == 1;
}

void TestRecordsFlow::clearedGameTakesName_data() {
    QTest::addColumn<bool>("listOpenFirst");
    QTest::newRow("nothing open") << false;
    QTest::newRow("list open from 一覧") << true;
}

void TestRecordsFlow::clearedGameTakesName() {
    QFETCH(bool, listOpenFirst);
    WindowUnderTest ui;
    QPointer<RecordsWindow> browsing;
    if (listOpenFirst) {
        ui.choose("m1c");
        browsing = ui.window.records().current();
        QVERIFY(browsing);
    }

    SeenRecords seen;
    QTimer player;
    connect(&player, &QTimer::timeout, &player, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Ok)->click();  // おめでとう, or a stuck board
            return;
        }
        auto* records = qobject_cast<RecordsWindow*>(modal);
        if (!records || !records->isOpen()) return;
        ++seen.opened;
        seen.modal = records->windowModality() == Qt::ApplicationModal;
        seen.entryOpen = records->entryOpen();
        seen.form3Objects = windowsNamed("Form3");
        seen.handles = RecordsFixture::openHandlesOn(ui.directory.filePath("48216.rnk"));
        seen.time = labelText(records, QStringLiteral("jikan9"));
        seen.prompt = labelText(records, QStringLiteral("Label6"));
        auto* text1 = records->findChild<QLineEdit*>(QStringLiteral("Text1"));
        typeText(text1, QStringLiteral("たろう"));
        QTest::keyClick(text1, Qt::Key_Return);
    });
    player.start(10);
    QVERIFY(playToTheEnd(ui, seen));
    player.stop();

    QVERIFY(seen.modal);
    QVERIFY(seen.entryOpen);
    QCOMPARE(seen.form3Objects, 1);
    QCOMPARE(seen.handles, 1);
    QCOMPARE(seen.time, QStringLiteral("0:01:23"));
    QCOMPARE(seen.prompt, QStringLiteral(" 1番です。名前を入力して下さい。"));
    QVERIFY(!browsing);
    QCOMPARE(windowsNamed("Form3"), 0);
    QCOMPARE(ui.window.records().current(), nullptr);

    QFile file(ui.directory.filePath("48216.rnk"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    const int slot = categoryOf(ui.window.game().settings) * 5;
    QCOMPARE(storedName(contents, slot), QByteArray("\x82\xbd\x82\xeb\x82\xa4"));
    QCOMPARE(storedTime(contents, slot), qint16(83));
}

QTEST_MAIN(TestRecordsFlow)
#include "tst_recordsflow.moc"
