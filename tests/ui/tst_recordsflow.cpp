// End to end through the real main window: a game cleared at 初級 opens the records window
// modally, takes a name and saves it; a list opened from 一覧 makes way for it; a time that
// misses the list is not saved, and the game is left marked as not to be ranked; a ranking
// file in the player's data folder is made, with its folders, only by the first save.
#include <sys/stat.h>

#include <QDirIterator>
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
    void dataFolderMadeAtFirstSave();

  private:
    // Plays the records window of the cleared game as the player would: the name たろう typed
    // and Return, or 戻る where no name is asked; every message box answered with OK.
    static void answerModals(QTimer& player, SeenRecords& seen, const QString& path);
    bool playHintedPair(WindowUnderTest& ui);
    bool playToTheEnd(WindowUnderTest& ui, SeenRecords& seen);
    // Plays to the end with the records window answered; what the test saw of it in `seen`.
    bool clearGame(WindowUnderTest& ui, SeenRecords& seen, const QString& path);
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
        // A cleared board's records window opens after the move, and the player answers it.
        if (ui.window.game().blocksOnBoard() == 0) {
            if (!QTest::qWaitFor([&] { return seen.opened > 0 && !openRecordsWindow(); })) {
                return false;
            }
        }
    }
    return seen.opened == 1;
}

bool TestRecordsFlow::clearGame(WindowUnderTest& ui, SeenRecords& seen, const QString& path) {
    QTimer player;
    answerModals(player, seen, path);
    player.start(10);
    return playToTheEnd(ui, seen);
}

void TestRecordsFlow::answerModals(QTimer& player, SeenRecords& seen, const QString& path) {
    QObject::connect(&player, &QTimer::timeout, &player, [&seen, path] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Ok)->click();  // おめでとう, or a stuck board
            return;
        }
        auto* records = qobject_cast<RecordsWindow*>(modal);
        if (!records || !records->isOpen()) return;
        ++seen.opened;
        seen.modal = records->windowModality() == Qt::ApplicationModal;
        seen.entryOpen = !records->findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden();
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
        browsing = openRecordsWindow();
        QVERIFY(browsing);
    }
    const QByteArray before = fileBytes(path);

    SeenRecords seen;
    QVERIFY(clearGame(ui, seen, path));

    QVERIFY(seen.modal);
    QCOMPARE(seen.entryOpen, !listFull);
    QCOMPARE(seen.form3Objects, 1);
    QCOMPARE(seen.handles, 1);
    QCOMPARE(seen.time, QStringLiteral("0:01:23"));
    QVERIFY(!browsing);
    QCOMPARE(windowsNamed("Form3"), 0);
    QCOMPARE(openRecordsWindow(), nullptr);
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

namespace {

// Every entry below `top` with its permission bits, a folder with "/".
QStringList entriesBelow(const QString& top) {
    QStringList entries;
    QDirIterator each(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QString path = each.next();
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        const bool folder = S_ISDIR(status.st_mode);
        entries << path.mid(top.size() + 1) +
                       (folder ? QStringLiteral("/ ") : QStringLiteral(" ")) +
                       QString::number(status.st_mode & 0777, 8);
    }
    entries.sort();
    return entries;
}

}  // namespace

// As the packaged game keeps a player's records: starting and looking at the lists (一覧) make
// nothing; the first save makes the folders for the player alone and the whole file.
void TestRecordsFlow::dataFolderMadeAtFirstSave() {
    WindowUnderTest ui(QStringLiteral("share/pelizo"), CreateAt::firstSave);
    const QString top = ui.directory.path();
    const QString path = top + QStringLiteral("/share/pelizo/48216.rnk");
    QCOMPARE(entriesBelow(top), QStringList());
    ui.choose("m1c");
    QPointer<RecordsWindow> browsing = openRecordsWindow();
    QVERIFY(browsing);
    QCOMPARE(entriesBelow(top), QStringList());
    browsing->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(entriesBelow(top), QStringList());

    SeenRecords seen;
    QVERIFY(clearGame(ui, seen, path));
    QVERIFY(seen.entryOpen);
    QCOMPARE(seen.handles, 0);  // nothing to hold before the save
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(entriesBelow(top),
             QStringList(
                 {QStringLiteral("share/ 700"), QStringLiteral("share/pelizo/ 700"),
                  QStringLiteral("share/pelizo/48216.rnk ") + QString::number(0666 & ~mask, 8)}));
    const QByteArray contents = fileBytes(path);
    QCOMPARE(contents.size(), storedFileBytes);
    QCOMPARE(storedName(contents, 0), QByteArray("\x82\xbd\x82\xeb\x82\xa4"));
    QCOMPARE(storedTime(contents, 0), qint16(83));
}

QTEST_MAIN(TestRecordsFlow)
#include "tst_recordsflow.moc"
