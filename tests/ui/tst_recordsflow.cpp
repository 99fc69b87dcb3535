// End to end through the real main window: a game cleared at 初級 opens the records window
// modally, takes a name and saves it; a list opened from 一覧 makes way for it; a time that
// misses the list is not saved, and the game is left marked as not to be ranked.
#include <QLineEdit>
#include <QPointer>
#include <map>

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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    QTest::addColumn<bool>("listFull");
    QTest::newRow("nothing open") << false << false;
    QTest::newRow("list open from 一覧") << true << false;
    QTest::newRow("five faster times stored") << false << true;
}

// A time that takes a place is named and saved; one that misses a full list of faster times is
// not, and the game keeps from the window that it is not to be ranked.
void TestRecordsFlow::clearedGameTakesName() {
    QFETCH(bool, listOpenFirst);
    QFETCH(bool, listFull);
    WindowUnderTest ui;
    const QString path = ui.directory.filePath("48216.rnk");
    if (listFull) {
        // Category 0, 和 １桁 初級 as the program starts: five times of a few seconds each.
        std::map<int, StoredRecord> fast;
        for (int place = 0; place < 5; ++place) fast[place] = {"P", std::int16_t(place + 1)};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(pelizo::testing::fileOf(fast)));
    }
    QPointer<RecordsWindow> browsing;
    if (listOpenFirst) {
        ui.choose("m1c");
        browsing = ui.window.records().current();
        QVERIFY(browsing);
    }
    const QByteArray before = fileBytes(path);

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
        seen.handles = RecordsFixture::openHandlesOn(path);
        seen.time = labelText(records, QStringLiteral("jikan9"));
        seen.prompt = labelText(records, QStringLiteral("Label6"));
        auto* text1 = records->findChild<QLineEdit*>(QStringLiteral("Text1"));
        if (text1->isHidden()) {
            records->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            return;
        }
        typeText(text1, QStringLiteral("たろう"));
        QTest::keyClick(text1, Qt::Key_Return);
    });
    player.start(10);
    QVERIFY(playToTheEnd(ui, seen));
    player.stop();

    QVERIFY(seen.modal);
    QCOMPARE(seen.entryOpen, !listFull);
    QCOMPARE(seen.form3Objects, 1);
    QCOMPARE(seen.handles, 1);
    QCOMPARE(seen.time, QStringLiteral("0:01:23"));
    QVERIFY(!browsing);
    QCOMPARE(windowsNamed("Form3"), 0);
    QCOMPARE(ui.window.records().current(), nullptr);
    QCOMPARE(ui.window.game().state.searchUsed, std::int16_t(listFull ? 1 : 0));

    const QByteArray contents = fileBytes(path);
    if (listFull) {
        QCOMPARE(contents, before);
        return;
    }
    QCOMPARE(seen.prompt, QStringLiteral(" 1番です。名前を入力して下さい。"));
    QCOMPARE(storedName(contents, 0), QByteArray("\x82\xbd\x82\xeb\x82\xa4"));  // 和 １桁 初級
    QCOMPARE(storedTime(contents, 0), qint16(83));
}

QTEST_MAIN(TestRecordsFlow)
#include "tst_recordsflow.moc"
