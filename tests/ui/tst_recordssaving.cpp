// Tests of the records window when the file does not take a save or 初期化 at once: another copy
// holding it, a file that the name no longer leads to, a write that fails; what the window shows
// and keeps meanwhile, and that what it writes in the end is written once.
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <chrono>
#include <memory>
#include <optional>

#include "appsetup.h"
#include "boxcloser.h"
#include "filesizelimit.h"
#include "heldlock.h"
#include "paintcounter.h"
#include "recordsfixture.h"
#include "recordssession.h"
#include "recordswindow.h"

using namespace pelizo;
using namespace pelizo::ui;
using namespace pelizo::ui::testing;
using pelizo::testing::HeldLock;
using namespace std::chrono_literals;

namespace {

const QString taro = QStringLiteral("たろう");
const std::string taroCp932("\x82\xbd\x82\xeb\x82\xa4");
const QString saving = QStringLiteral("保存しています…");
const QString clearing = QStringLiteral("消去しています…");
const QString busySave = QStringLiteral(
    "成績一覧が使用中のため、\n記録を保存できませんでした。\n「戻る」を押すと、もう一度保存します"
    "。");
const QString busyClear = QStringLiteral("成績一覧が使用中のため、\n消去できませんでした。");
const QString unusableSave = QStringLiteral(
    "成績一覧のファイルが使えなくなったため、\n記録を保存できませんでした。\n"
    "「戻る」を押すと、もう一度保存します。");
const QString unusableClear =
    QStringLiteral("成績一覧のファイルが使えなくなったため、\n消去できませんでした。");
const QString failedSave =
    QStringLiteral("記録を保存できませんでした。\n「戻る」を押すと、もう一度保存します。");
const QString failedClear = QStringLiteral("成績一覧を消去できませんでした。");
const QString crowdedOut = QStringLiteral("ほかの記録が先に入ったため、\nこの記録は残りません。");
const QString confirmation = QStringLiteral("成績一覧の名前と時間を消去しますか？");
const QByteArray clearedFile(storedFileBytes, '\0');

// Long enough for the window to try again a few times, short enough for a quick test.
constexpr std::chrono::milliseconds briefPatience = 300ms;

QByteArray fileWith(const std::map<int, StoredRecord>& records) {
    return QByteArray::fromStdString(pelizo::testing::fileOf(records));
}

// A list written into a file made anew: its empty places hold the time of an empty place,
// 3600, as a list reads them.
QByteArray newFileWith(std::map<int, StoredRecord> records) {
    for (int slot = 0; slot < 80; ++slot) records.try_emplace(slot, StoredRecord{"", 3600});
    return fileWith(records);
}

const QString leaveUnsaved = QStringLiteral("記録を保存しないで閉じますか？");

// What starts a save or 初期化, and what the player does after one that did not go through.
enum class Press { back, returnKey, closeBox, clearOk };

QStringList textsOf(const std::vector<SeenBox>& boxes) {
    QStringList texts;
    for (const SeenBox& box : boxes) texts << box.text;
    return texts;
}

}  // namespace

Q_DECLARE_METATYPE(Press)

class TestRecordsSaving : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void busySaveKeepsTryingAndSavesOnce_data();
    void busySaveKeepsTryingAndSavesOnce();
    void busyClearKeepsTrying_data();
    void busyClearKeepsTrying();
    void busyForEverKeepsTheEntry_data();
    void busyForEverKeepsTheEntry();
    void leavingAfterAFailedSaveAsksFirst_data();
    void leavingAfterAFailedSaveAsksFirst();
    void discardWhileTryingWritesNothing();
    void unusableFileKeepsTheEntry_data();
    void unusableFileKeepsTheEntry();
    void failedWriteIsReported_data();
    void failedWriteIsReported();

  private:
    RecordsWindow* openWindow(std::chrono::milliseconds patience = RecordsSession::savePatience);
    void press(Press how);
    QLineEdit* text1() { return child<QLineEdit>(window.get(), "Text1"); }
    QPushButton* button(const char* name) { return child<QPushButton>(window.get(), name); }
    QLabel* prompt() { return child(window.get(), "Label6"); }
    const std::vector<SeenBox>& boxes() const { return player->boxes(); }

    std::unique_ptr<RecordsFixture> f;
    std::unique_ptr<RecordsWindow> window;
    QTimer noClock;
    // Answers every message box with OK, as a player would: the confirmation of 初期化, then
    // any report.
    std::unique_ptr<BoxCloser> player;
};

void TestRecordsSaving::init() {
    f = std::make_unique<RecordsFixture>();
    player = std::make_unique<BoxCloser>(&noClock);
}

void TestRecordsSaving::cleanup() {
    player.reset();
    window.reset();
    f.reset();
}

RecordsWindow* TestRecordsSaving::openWindow(std::chrono::milliseconds patience) {
    window.reset();
    window = std::make_unique<RecordsWindow>(f->request, f->runBest, f->directoryBytes(), &f->owner,
                                             CreateAt::opening, patience);
    window->show();
    return window.get();
}

void TestRecordsSaving::press(Press how) {
    switch (how) {
        case Press::back:
            QTest::mouseClick(button("Command1"), Qt::LeftButton);
            break;
        case Press::returnKey:
            QTest::keyClick(text1(), Qt::Key_Return);
            break;
        case Press::closeBox:
            window->close();
            break;
        case Press::clearOk:
            QTest::mouseClick(button("Command2"), Qt::LeftButton);
            break;
    }
}

void TestRecordsSaving::busySaveKeepsTryingAndSavesOnce_data() {
    QTest::addColumn<Press>("how");
    QTest::newRow("戻る") << Press::back;
    QTest::newRow("Enter") << Press::returnKey;
    QTest::newRow("close box") << Press::closeBox;
}

// While another copy holds the file, the window stays open and says that it is saving; it paints
// and takes input, 戻る, Enter and the close box start no second save, and what is typed
// meanwhile goes into the name. Once the file is free the name is saved, once, and the window
// closes.
void TestRecordsSaving::busySaveKeepsTryingAndSavesOnce() {
    QFETCH(Press, how);
    f->writeRanking({{0, {"P1", 100}}, {1, {"P2", 200}}});
    const QByteArray before = f->fileContents();
    f->clearedGame(150);
    f->owner.show();
    RecordsWindow* w = openWindow();
    typeText(text1(), taro);
    QSignalSpy closed(w, &QDialog::finished);
    std::optional<HeldLock> other(f->rankingPathBytes());
    QVERIFY(other->locked());

    press(how);
    QVERIFY(w->isOpen());
    QVERIFY(w->isVisible());
    QCOMPARE(prompt()->text(), saving);
    QVERIFY(!prompt()->isHidden());
    QVERIFY(!button("Command2")->isEnabled());  // 初期化 would clear the entry away
    QVERIFY(button("Command1")->isEnabled());

    press(Press::back);
    press(Press::returnKey);
    QVERIFY(!w->close());
    typeText(text1(), QStringLiteral("こ"));
    QCOMPARE(labelText(w, QStringLiteral("namae_1")), QStringLiteral("たろうこ"));
    PaintCounter windowPaints(*w);
    PaintCounter ownerPaints(f->owner);
    w->update();
    f->owner.update();
    QTRY_VERIFY(windowPaints.count() > 0 && ownerPaints.count() > 0);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(f->fileContents(), before);

    other.reset();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(w->isHidden());
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(f->fileContents(),
             fileWith({{0, {"P1", 100}}, {1, {taroCp932 + "\x82\xb1", 150}}, {2, {"P2", 200}}}));
    QCOMPARE(textsOf(boxes()), QStringList());
}

void TestRecordsSaving::busyClearKeepsTrying_data() {
    QTest::addColumn<bool>("withEntry");
    QTest::newRow("browsing") << false;
    QTest::newRow("with an entry") << true;
}

// A confirmed 初期化 that finds the file busy is not lost: the window says that it is clearing,
// 戻る waits, a second 初期化 asks nothing and clears nothing twice, and once the file is free the
// list is emptied and the window closes.
void TestRecordsSaving::busyClearKeepsTrying() {
    QFETCH(bool, withEntry);
    f->writeRanking({{0, {"A", 60}}, {7, {"Z", 70}}});
    const QByteArray before = f->fileContents();
    if (withEntry) f->clearedGame(125);
    RecordsWindow* w = openWindow();
    if (withEntry) typeText(text1(), taro);
    QSignalSpy closed(w, &QDialog::finished);
    std::optional<HeldLock> other(f->rankingPathBytes());
    QVERIFY(other->locked());

    press(Press::clearOk);
    QCOMPARE(textsOf(boxes()), QStringList{confirmation});
    QVERIFY(w->isOpen());
    QCOMPARE(prompt()->text(), clearing);
    QVERIFY(!prompt()->isHidden());
    QVERIFY(!button("Command1")->isEnabled());
    press(Press::clearOk);
    QVERIFY(!w->close());
    PaintCounter paints(*w);
    w->update();
    QTRY_VERIFY(paints.count() > 0);
    QCOMPARE(textsOf(boxes()), QStringList{confirmation});
    QCOMPARE(f->fileContents(), before);

    other.reset();
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(f->fileContents(), clearedFile);
    QCOMPARE(textsOf(boxes()), QStringList{confirmation});
}

void TestRecordsSaving::busyForEverKeepsTheEntry_data() {
    QTest::addColumn<Press>("first");
    QTest::addColumn<Press>("then");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("after");
    const QByteArray before = fileWith({{0, {"P1", 100}}});
    const QByteArray saved = fileWith({{0, {"P1", 100}}, {1, {taroCp932, 150}}});
    QTest::newRow("save gives up, 戻る saves") << Press::back << Press::back << busySave << saved;
    QTest::newRow("save gives up, Enter saves")
        << Press::returnKey << Press::returnKey << busySave << saved;
    QTest::newRow("save gives up, the close box leaves without saving")
        << Press::back << Press::closeBox << busySave << before;
    QTest::newRow("the close box gives up, 戻る saves")
        << Press::closeBox << Press::back << busySave << saved;
    QTest::newRow("the close box gives up, the close box leaves")
        << Press::closeBox << Press::closeBox << busySave << before;
    QTest::newRow("初期化 gives up, 初期化 clears")
        << Press::clearOk << Press::clearOk << busyClear << clearedFile;
    QTest::newRow("初期化 gives up, 戻る saves the entry")
        << Press::clearOk << Press::back << busyClear << saved;
    QTest::newRow("初期化 gives up, the close box leaves without writing")
        << Press::clearOk << Press::closeBox << busyClear << before;
}

// A file that stays busy for longer than the window's patience: the window says so and stays
// open with the typed name and the prompt back, so that 戻る or 初期化 tries again; the close
// box after that closes it without writing.
void TestRecordsSaving::busyForEverKeepsTheEntry() {
    QFETCH(Press, first);
    QFETCH(Press, then);
    QFETCH(QString, message);
    f->writeRanking({{0, {"P1", 100}}});
    const QByteArray before = f->fileContents();
    f->clearedGame(150);
    RecordsWindow* w = openWindow(briefPatience);
    typeText(text1(), taro);
    QSignalSpy closed(w, &QDialog::finished);
    std::optional<HeldLock> other(f->rankingPathBytes());
    QVERIFY(other->locked());

    press(first);
    QCOMPARE(prompt()->text(), first == Press::clearOk ? clearing : saving);
    const int confirmations = first == Press::clearOk ? 1 : 0;
    QTRY_COMPARE(int(boxes().size()), confirmations + 1);
    QCOMPARE(boxes().back().text, message);
    QCOMPARE(boxes().back().title, QStringLiteral("結果一覧"));
    QCOMPARE(boxes().back().icon, QMessageBox::Warning);
    QVERIFY(w->isOpen());
    QVERIFY(w->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(text1()->text(), taro);
    QCOMPARE(labelText(w, QStringLiteral("namae_1")), taro);
    QCOMPARE(prompt()->text(), QStringLiteral(" 2番です。名前を入力して下さい。"));
    QVERIFY(button("Command1")->isEnabled());
    QVERIFY(button("Command2")->isEnabled());
    QCOMPARE(f->fileContents(), before);

    other.reset();
    QCOMPARE(f->openHandles(), 1);
    press(then);
    QCOMPARE(closed.count(), 1);
    QVERIFY(w->isHidden());
    QCOMPARE(f->openHandles(), 0);
    QTEST(f->fileContents(), "after");
    // The close box left the record behind only once the player said so.
    if (then == Press::closeBox) QCOMPARE(boxes().back().text, leaveUnsaved);
}

void TestRecordsSaving::leavingAfterAFailedSaveAsksFirst_data() {
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("leave");
    QTest::newRow("close box, キャンセル") << false << false;
    QTest::newRow("close box, OK") << false << true;
    QTest::newRow("Esc, キャンセル") << true << false;
    QTest::newRow("Esc, OK") << true << true;
}

// After a save that did not go through, the close box and Esc ask before they leave the typed
// name behind: キャンセル keeps the window and the name, which 戻る then saves; OK closes it
// without writing.
void TestRecordsSaving::leavingAfterAFailedSaveAsksFirst() {
    QFETCH(bool, escape);
    QFETCH(bool, leave);
    f->writeRanking({{0, {"P1", 100}}});
    const QByteArray before = f->fileContents();
    f->clearedGame(150);
    RecordsWindow* w = openWindow(0ms);
    typeText(text1(), taro);
    std::optional<HeldLock> other(f->rankingPathBytes());
    QVERIFY(other->locked());
    press(Press::back);
    QTRY_COMPARE(int(boxes().size()), 1);  // the file is busy: said, and the window stays
    player.reset();

    const auto asked = answerNextMessageBox(leave ? QMessageBox::Ok : QMessageBox::Cancel);
    if (escape) {
        QTest::keyClick(text1(), Qt::Key_Escape);
    } else {
        window->close();
    }
    QVERIFY(asked->answered);
    QCOMPARE(asked->text, leaveUnsaved);
    QCOMPARE(asked->icon, QMessageBox::Question);
    QCOMPARE(asked->defaultButton, QMessageBox::Cancel);
    QCOMPARE(w->isOpen(), !leave);
    QCOMPARE(f->fileContents(), before);
    if (leave) return;
    QCOMPARE(text1()->text(), taro);
    other.reset();
    press(Press::back);
    QVERIFY(!w->isOpen());
    QCOMPARE(f->fileContents(), fileWith({{0, {"P1", 100}}, {1, {taroCp932, 150}}}));
}

// The end of the program while a save is being tried: the window goes at once and writes
// nothing, also once the file is free.
void TestRecordsSaving::discardWhileTryingWritesNothing() {
    f->clearedGame(150);
    RecordsWindow* w = openWindow();
    const QByteArray before = f->fileContents();
    typeText(text1(), taro);
    QSignalSpy closed(w, &QDialog::finished);
    std::optional<HeldLock> other(f->rankingPathBytes());
    QVERIFY(other->locked());
    press(Press::back);
    QCOMPARE(prompt()->text(), saving);
    w->discard();
    QCOMPARE(closed.count(), 1);
    other.reset();
    QCOMPARE(f->openHandles(), 0);
    // Several times the interval at which a save would be tried again.
    QTest::qWait(int(5 * RecordsSession::retryInterval.count()));
    QCOMPARE(f->fileContents(), before);
    QCOMPARE(textsOf(boxes()), QStringList());
}

namespace {

enum class InPlace { fifo, folder };

}  // namespace

Q_DECLARE_METATYPE(InPlace)

void TestRecordsSaving::unusableFileKeepsTheEntry_data() {
    QTest::addColumn<InPlace>("inPlace");
    QTest::addColumn<Press>("how");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("after");
    // The list deleted with the file, the name goes into a new one.
    const QByteArray saved = newFileWith({{0, {taroCp932, 150}}});
    QTest::newRow("a FIFO, 戻る") << InPlace::fifo << Press::back << unusableSave << saved;
    QTest::newRow("a folder, 戻る") << InPlace::folder << Press::back << unusableSave << saved;
    QTest::newRow("a FIFO, the close box")
        << InPlace::fifo << Press::closeBox << unusableSave << saved;
    QTest::newRow("a FIFO, 初期化")
        << InPlace::fifo << Press::clearOk << unusableClear << clearedFile;
    QTest::newRow("a folder, 初期化")
        << InPlace::folder << Press::clearOk << unusableClear << clearedFile;
}

// The file replaced after the opening by something that cannot be written: the window writes
// to nothing (neither the thing in its place nor the copy it read), says so, and keeps the
// entry; once a file can be made there again, the same press writes it.
void TestRecordsSaving::unusableFileKeepsTheEntry() {
    QFETCH(InPlace, inPlace);
    QFETCH(Press, how);
    QFETCH(QString, message);
    f->writeRanking({{0, {"P1", 100}}});
    f->clearedGame(150);
    RecordsWindow* w = openWindow();
    typeText(text1(), taro);
    QSignalSpy closed(w, &QDialog::finished);
    const std::string path = f->rankingPathBytes();
    QVERIFY(QFile::remove(f->rankingPath()));
    if (inPlace == InPlace::fifo) {
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(f->rankingPath()));
    }

    press(how);
    const int confirmations = how == Press::clearOk ? 1 : 0;
    QCOMPARE(int(boxes().size()), confirmations + 1);
    QCOMPARE(boxes().back().text, message);
    QVERIFY(w->isOpen());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(text1()->text(), taro);
    QCOMPARE(prompt()->text(), QStringLiteral(" 2番です。名前を入力して下さい。"));
    struct stat status {};
    QCOMPARE(::lstat(path.c_str(), &status), 0);
    QVERIFY(inPlace == InPlace::fifo ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
    if (inPlace == InPlace::folder) QVERIFY(QDir(f->rankingPath()).isEmpty());

    if (inPlace == InPlace::fifo) {
        QCOMPARE(::unlink(path.c_str()), 0);
    } else {
        QVERIFY(QDir().rmdir(f->rankingPath()));
    }
    // After a write that did not go through the close box leaves without writing: 戻る saves.
    press(how == Press::closeBox ? Press::back : how);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(f->openHandles(), 0);
    QTEST(f->fileContents(), "after");
}

namespace {

enum class Trouble { fileSizeLimit, lockTaken, crowdedOut };

}  // namespace

Q_DECLARE_METATYPE(Trouble)

void TestRecordsSaving::failedWriteIsReported_data() {
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<Press>("how");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("save under a file-size limit")
        << Trouble::fileSizeLimit << Press::back << failedSave << true;
    QTest::newRow("Enter under a file-size limit")
        << Trouble::fileSizeLimit << Press::returnKey << failedSave << true;
    QTest::newRow("初期化 under a file-size limit")
        << Trouble::fileSizeLimit << Press::clearOk << failedClear << true;
    QTest::newRow("save while another copy holds the file, trying once")
        << Trouble::lockTaken << Press::back << busySave << true;
    QTest::newRow("初期化 while another copy holds the file, trying once")
        << Trouble::lockTaken << Press::clearOk << busyClear << true;
    QTest::newRow("five faster times saved meanwhile")
        << Trouble::crowdedOut << Press::back << crowdedOut << false;
}

// A save or 初期化 that does not reach the file says so in a box and leaves the file as it was
// (or as the other copy left it). One that may go through later keeps the window open with the
// name, and the same press then writes; a time that five faster ones crowded out is not kept,
// and the window closes.
void TestRecordsSaving::failedWriteIsReported() {
    QFETCH(Trouble, trouble);
    QFETCH(Press, how);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    const std::map<int, StoredRecord> stored{
        {0, {"P1", 100}}, {1, {"P2", 200}}, {2, {"P3", 300}}, {3, {"P4", 400}}};
    f->writeRanking(stored);
    f->clearedGame(450);
    RecordsWindow* w = openWindow(0ms);
    QVERIFY(!text1()->isHidden());
    QCOMPARE(prompt()->text(), QStringLiteral(" 5番です。名前を入力して下さい。"));
    typeText(text1(), taro);
    if (trouble == Trouble::crowdedOut) {
        RunBest otherRun;
        RecordsSession other(QFile::encodeName(f->directory.path()).toStdString(), otherRun);
        other.open(RecordsRequest::cleared(f->request.settings, 50, false));
        QCOMPARE(other.enterName("BOB"), RecordsSession::Outcome::written);
    }
    const QByteArray before = f->fileContents();

    QSignalSpy closed(w, &QDialog::finished);
    {
        std::optional<pelizo::testing::FileSizeLimit> limit;
        std::optional<HeldLock> lock;
        if (trouble == Trouble::fileSizeLimit) limit.emplace(500);  // below a whole list
        if (trouble == Trouble::lockTaken) lock.emplace(f->rankingPathBytes());
        press(how);
    }
    QCOMPARE(int(boxes().size()), how == Press::clearOk ? 2 : 1);
    const SeenBox& box = boxes().back();
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QStringLiteral("結果一覧"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttonTexts, QStringList{QStringLiteral("OK")});
    QCOMPARE(f->fileContents(), before);
    if (!staysOpen) {
        QCOMPARE(closed.count(), 1);
        QVERIFY(w->isHidden());
        QCOMPARE(f->openHandles(), 0);
        return;
    }
    QCOMPARE(closed.count(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(text1()->text(), taro);
    QCOMPARE(f->openHandles(), 1);

    press(how);
    QCOMPARE(closed.count(), 1);
    auto saved = stored;
    saved[4] = {taroCp932, 450};
    QCOMPARE(f->fileContents(), how == Press::clearOk ? clearedFile : fileWith(saved));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication(app);
    TestRecordsSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordssaving.moc"
