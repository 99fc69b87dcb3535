// What a screen reader learns of the windows, read through QAccessible as an assistive tool
// reads it: the blocks' places, numbers and states, the target and the time, the news of each
// action, the records and the help window as dialogs with each ranking row once as a line, the
// name entry; each follows the captions as they change.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "announcer.h"
#include "boxcloser.h"
#include "helpwindow.h"
#include "recordsfixture.h"
#include "recordswindow.h"
#include "windowundertest.h"

using pelizo::BlockFontSize;
using pelizo::ui::Announcer;
using pelizo::ui::BlockButton;
using pelizo::ui::HelpWindow;
using pelizo::ui::RecordsWindow;
using namespace pelizo::ui::testing;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString spokenName(QObject* object) { return accessible(object)->text(QAccessible::Name); }

QString spokenDescription(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}

// The names of every object a reader can reach below `window`, in the order it walks them.
QStringList spokenLines(QObject* window) {
    QStringList lines;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (!child) continue;
            lines << child->text(QAccessible::Name);
            walk(child);
        }
    };
    walk(accessible(window));
    return lines;
}

int linesHolding(const QStringList& lines, const QString& text) {
    int count = 0;
    for (const QString& line : lines) count += line.contains(text) ? 1 : 0;
    return count;
}

Announcer* announcer(WindowUnderTest& ui) { return ui.window.findChild<Announcer*>(); }

// The news as a reader finds it once it has appeared.
QString heardNews(WindowUnderTest& ui) {
    Announcer* news = announcer(ui);
    if (!QTest::qWaitFor([&] { return news->isVisible(); })) return QStringLiteral("(nothing)");
    return accessible(news)->text(QAccessible::Name);
}

// 練習 (2 columns of 10), 和 5: each column reads -4, 9, -3, 8, -2, 7, -1, 6, 0, 5 from the
// bottom.
void startKnownGame(WindowUnderTest& ui) {
    const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
    QVERIFY(ui.scriptSum(0, 5, {column, column}));
    ui.choose("kyu_0");
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { setUpTestApplication(); }

    void blocksSayPlaceAndNumber_data();
    void blocksSayPlaceAndNumber();
    void blockStateSaysChosenAndHinted_data();
    void blockStateSaysChosenAndHinted();
    void pressedBlockReadsAsChosen();
    void targetAndClockSayWhatTheyShow();
    void newsOfAPress_data();
    void newsOfAPress();
    void newsAppearsAfterTheAction();
    void newsOfTheAids_data();
    void newsOfTheAids();
    void choiceOffTheBoardIsTold();
    void startButtonSaysTheErasure();
    void erasureNewsComesBeforeTheBox();
    void inputWaitsWhileTheNewsIsSaid();
    void windowsAreDialogs();
    void rankingRowsReadAsLines();
    void recordsSayWhatTheyAreAbout_data();
    void recordsSayWhatTheyAreAbout();
    void nameEntryIsNamed();
    void helpTextsCanBeRead();
    void helpIsReadAsItOpens();
};

// Columns from the left and rows from the bottom, counted from 1; the caption's leading blank
// is not read.
void AccessibilityTest::blocksSayPlaceAndNumber_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");  // empty: the number shown before a game
    QTest::addColumn<QString>("name");
    QTest::newRow("bottom left") << 0 << QString() << QStringLiteral("1列目 1段目 0");
    QTest::newRow("top left") << 14 << QString() << QStringLiteral("1列目 15段目 14");
    QTest::newRow("column 2, row 1") << 15 << QString() << QStringLiteral("2列目 1段目 15");
    QTest::newRow("block 99") << 99 << QString() << QStringLiteral("7列目 10段目 99");
    QTest::newRow("top right") << 119 << QString() << QStringLiteral("8列目 15段目 19");
    QTest::newRow("a negative number")
        << 37 << QStringLiteral("-12") << QStringLiteral("3列目 8段目 -12");
    QTest::newRow("a new caption") << 37 << QStringLiteral(" 5") << QStringLiteral("3列目 8段目 5");
}

void AccessibilityTest::blocksSayPlaceAndNumber() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    WindowUnderTest ui;
    // Asked once before the caption changes, so a name fixed at the first question would show.
    const QString before = spokenName(ui.block(index));
    if (!caption.isEmpty()) ui.window.setBlockCaption(index, caption.toStdString());
    QCOMPARE(spokenName(ui.block(index)), name);
    QCOMPARE(accessible(ui.block(index))->role(), QAccessible::Button);
    if (!caption.isEmpty()) QVERIFY(before != name);
}

void AccessibilityTest::blockStateSaysChosenAndHinted_data() {
    QTest::addColumn<BlockFontSize>("size");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain") << BlockFontSize::plain << false << false << QString();
    QTest::newRow("once chosen, 14 pt") << BlockFontSize::onceChosen << false << false << QString();
    QTest::newRow("chosen, 17 pt")
        << BlockFontSize::chosen << false << true << QStringLiteral("選択中");
    QTest::newRow("hinted") << BlockFontSize::plain << true << false
                            << QStringLiteral("サーチの組");
    QTest::newRow("chosen and hinted")
        << BlockFontSize::chosen << true << true << QStringLiteral("選択中、サーチの組");
}

// The looks come as the rules ask for them; each row starts from a block that was chosen and
// hinted, so a state that did not follow the look would stay.
void AccessibilityTest::blockStateSaysChosenAndHinted() {
    QFETCH(BlockFontSize, size);
    QFETCH(bool, underlined);
    QFETCH(bool, selected);
    QFETCH(QString, description);
    WindowUnderTest ui;
    ui.window.setBlockFontSize(22, BlockFontSize::chosen);
    ui.window.setBlockUnderline(22, true);
    QVERIFY(accessible(ui.block(22))->state().selected);
    ui.window.setBlockFontSize(22, size);
    ui.window.setBlockUnderline(22, underlined);
    const QAccessible::State state = accessible(ui.block(22))->state();
    QCOMPARE(bool(state.selected), selected);
    QVERIFY(state.selectable);
    QCOMPARE(spokenDescription(ui.block(22)), description);
    QCOMPARE(bool(accessible(ui.block(23))->state().selected), false);
}

// The press itself makes a block chosen; a hidden block reads as invisible.
void AccessibilityTest::pressedBlockReadsAsChosen() {
    WindowUnderTest ui;
    ui.choose("m1a");
    ui.press(0);
    QVERIFY(accessible(ui.block(0))->state().selected);
    QCOMPARE(spokenDescription(ui.block(0)), QStringLiteral("選択中"));
    QVERIFY(ui.block(119)->isHidden());
    QVERIFY(accessible(ui.block(119))->state().invisible);
}

void AccessibilityTest::targetAndClockSayWhatTheyShow() {
    WindowUnderTest ui;
    QPushButton* target = ui.button("Command3");
    QPushButton* clock = ui.button("Command4");
    QCOMPARE(spokenName(target), QStringLiteral("目標 和 まだありません"));
    QCOMPARE(spokenName(clock), QStringLiteral("経過時間 0秒"));
    const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
    QVERIFY(ui.scriptSum(0, 5, {column, column}));
    ui.choose("kyu_0");
    QCOMPARE(target->text(), QStringLiteral("和： 5"));
    QCOMPARE(spokenName(target), QStringLiteral("目標 和 5"));
    ui.clock.now += 83;
    QTRY_COMPARE(clock->text(), QStringLiteral("Time: 0:01:23"));
    QCOMPARE(spokenName(clock), QStringLiteral("経過時間 1分23秒"));
    // The captions themselves are the design's.
    QCOMPARE(target->accessibleName(), spokenName(target));
    ui.window.setTargetCaption("差：-7");
    QCOMPARE(spokenName(target), QStringLiteral("目標 差 -7"));
}

// A game cleared in 30 s enters an empty list at the first place; the row reads as one line
// while the name is typed, and every other row says its place and that it holds no record, not
// the hour an empty place shows. No row is there twice: the name and time labels are said by
// their row, and the separator lines, which say nothing, are not there.
void AccessibilityTest::rankingRowsReadAsLines() {
    RecordsFixture f;
    f.writeRanking({{0, {"Taro", 95}}});
    f.runBest.times[0] = {95, 3600, 3600};
    f.clearedGame(30);
    RecordsWindow window(f.request, f.runBest, f.directoryBytes(), &f.owner);
    window.show();
    QVERIFY(!window.findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden());
    const auto row = [&](const char* array, int place) {
        return spokenName(window.findChild<QLabel*>(QStringLiteral("%1_%2").arg(array).arg(place)));
    };
    QCOMPARE(row("jyun", 0), QStringLiteral("1位 ここです！ 30秒"));
    QCOMPARE(row("jyun", 1), QStringLiteral("2位 Taro 1分35秒"));
    QCOMPARE(row("jyun", 4), QStringLiteral("5位 記録 なし"));
    QCOMPARE(row("jyun1", 0), QStringLiteral("今回 1位 30秒"));
    QCOMPARE(row("jyun1", 1), QStringLiteral("今回 2位 1分35秒"));
    QCOMPARE(row("jyun1", 2), QStringLiteral("今回 3位 記録 なし"));
    typeText(child<QLineEdit>(&window, "Text1"), QStringLiteral("Ken"));
    QCOMPARE(row("jyun", 0), QStringLiteral("1位 Ken 30秒"));
    const QStringList lines = spokenLines(&window);
    QCOMPARE(linesHolding(lines, QStringLiteral("Ken")), 1);
    QCOMPARE(linesHolding(lines, QStringLiteral("Taro")), 1);
    QCOMPARE(linesHolding(lines, QStringLiteral("記録 なし")), 4);
    QCOMPARE(linesHolding(lines, QStringLiteral("1時間")), 0);
    QVERIFY(!lines.contains(QString()));
    // Each time once: the row, the run's row and the time of this game each say it.
    QCOMPARE(linesHolding(lines, QStringLiteral("1分35秒")), 2);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^[ 0-9:]+$"))), QStringList());
    QVERIFY(lines.contains(QStringLiteral("今回の記録 30秒")));
    window.discard();
}

// The heading says what the list is, and after a cleared game the time and the prompt: a reader
// reads a dialog's lines of three words or more as it opens, the heading first.
void AccessibilityTest::recordsSayWhatTheyAreAbout_data() {
    QTest::addColumn<int>("cleared");  // seconds; 0: opened to look at the lists
    QTest::addColumn<bool>("searchUsed");
    QTest::addColumn<QString>("heading");
    QTest::newRow("browsing") << 0 << false << QStringLiteral("初級 加法 １桁の成績一覧");
    QTest::newRow("ranked")
        << 23 << false
        << QStringLiteral(
               "初級 加法 １桁の成績一覧。今回の記録 23秒。1番です。名前を入力して下さい。");
    QTest::newRow("サーチ used") << 83 << true
                                 << QStringLiteral(
                                        "初級 加法 １桁の成績一覧。今回の記録 1分23秒。");
}

void AccessibilityTest::recordsSayWhatTheyAreAbout() {
    QFETCH(int, cleared);
    QFETCH(bool, searchUsed);
    QFETCH(QString, heading);
    RecordsFixture f;
    if (cleared > 0) f.clearedGame(static_cast<qint16>(cleared), searchUsed);
    RecordsWindow window(f.request, f.runBest, f.directoryBytes(), &f.owner);
    window.show();
    const QStringList lines = spokenLines(&window);
    QCOMPARE(lines.value(0), heading);
    QCOMPARE(lines.value(0).split(QLatin1Char(' ')).size() >= 3, true);
    window.discard();
}

void AccessibilityTest::nameEntryIsNamed() {
    RecordsFixture f;
    f.clearedGame(30);
    RecordsWindow window(f.request, f.runBest, f.directoryBytes(), &f.owner);
    window.show();
    QAccessibleInterface* entry = accessible(child<QLineEdit>(&window, "Text1"));
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("名前の入力"));
    QCOMPARE(entry->role(), QAccessible::EditableText);
    window.discard();
}

// Each press says which block and what became of it, with the blocks named as they stood.
void AccessibilityTest::newsOfAPress_data() {
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QString>("news");
    QTest::newRow("chosen") << QList<int>{16} << QStringLiteral("2列目 2段目 9 を選びました。");
    QTest::newRow("chosen again") << QList<int>{16, 16}
                                  << QStringLiteral("2列目 2段目 9 の選択をやめました。");
    QTest::newRow("erased") << QList<int>{0, 1}
                            << QStringLiteral(
                                   "1列目 1段目 -4 と 1列目 2段目 9 を消しました。残り 18 個。"
                                   "サーチが使えます。");
    QTest::newRow("a row pair erased")
        << QList<int>{15, 1}
        << QStringLiteral(
               "2列目 1段目 -4 と 1列目 2段目 9 を消しました。残り 18 個。"
               "サーチが使えます。");
    QTest::newRow("wrong sum") << QList<int>{0, 2}
                               << QStringLiteral(
                                      "1列目 1段目 -4 と 1列目 3段目 -3 は消せません。"
                                      "和が 5 になりません。選択を取り消しました。");
    QTest::newRow("not in line")
        << QList<int>{0, 17}
        << QStringLiteral(
               "1列目 1段目 -4 と 2列目 3段目 -3 は消せません。"
               "同じ列か同じ行か、斜めにとなり合うブロックを選んで下さい。選択を取り消しました。");
    QTest::newRow("a new pair after an erasure")
        << QList<int>{0, 1, 0} << QStringLiteral("1列目 1段目 -3 を選びました。");
}

void AccessibilityTest::newsOfAPress() {
    QFETCH(QList<int>, presses);
    QFETCH(QString, news);
    WindowUnderTest ui;
    startKnownGame(ui);
    for (int index : presses) ui.press(index);
    QCOMPARE(heardNews(ui), news);
    QCOMPARE(accessible(announcer(ui))->role(), QAccessible::Notification);
}

// The news appears a moment after the action, so that a reader still busy with the press
// hears it; news that comes before then takes the place of the earlier one.
void AccessibilityTest::newsAppearsAfterTheAction() {
    WindowUnderTest ui;
    Announcer* news = announcer(ui);
    QVERIFY(news->isHidden());
    ui.choose("kyu_0");
    QVERIFY(news->isHidden());
    QTRY_VERIFY(news->isVisible());
    QVERIFY(spokenName(news).startsWith(QStringLiteral("新しいゲーム。目標 和 ")));
    QVERIFY(spokenName(news).endsWith(QStringLiteral("。ブロック 20 個。")));
    ui.press(0);
    QVERIFY(news->isHidden());
    ui.press(0);
    QTRY_VERIFY(news->isVisible());
    QVERIFY(spokenName(news).endsWith(QStringLiteral(" の選択をやめました。")));
    // Nothing to see or to point at.
    QCOMPARE(news->size(), QSize(0, 0));
    QCOMPARE(news->focusPolicy(), Qt::NoFocus);
}

// After one erasure of -4 and 9 in the first column, which leaves -3 and 8 at its bottom.
void AccessibilityTest::newsOfTheAids_data() {
    QTest::addColumn<bool>("erased");
    QTest::addColumn<int>("chosen");      // a block chosen before the action, or -1
    QTest::addColumn<QString>("action");  // a menu item, or a button
    QTest::addColumn<QString>("news");
    QTest::newRow("サーチ") << true << -1 << QStringLiteral("Command3")
                            << QStringLiteral(
                                   "サーチ。1列目 1段目 -3 と 1列目 2段目 8 が消せます。");
    QTest::newRow("サーチ from the menu")
        << true << -1 << QStringLiteral("m5a")
        << QStringLiteral("サーチ。1列目 1段目 -3 と 1列目 2段目 8 が消せます。");
    QTest::newRow("サーチ at the start") << false << -1 << QStringLiteral("Command3")
                                         << QStringLiteral("サーチは、最初の組を消すと使えます。");
    // The upper block of a pair in one column is logged first.
    QTest::newRow("１つ前") << true << -1 << QStringLiteral("m5b")
                            << QStringLiteral(
                                   "１つ前に戻しました。1列目 2段目 9 と 1列目 1段目 "
                                   "-4 が戻りました。残り 20 個。");
    QTest::newRow("再開") << true << -1 << QStringLiteral("m1b")
                          << QStringLiteral("最初からやり直します。ブロック 20 個。");
    QTest::newRow("スタート") << true << -1 << QStringLiteral("Command1")
                              << QStringLiteral("新しいゲーム。目標 和 5。ブロック 20 個。");
    // The rules keep a chosen block chosen; block 16 shows 9 on every board of these.
    QTest::newRow("１つ前 with a block chosen")
        << true << 16 << QStringLiteral("m5b")
        << QStringLiteral(
               "１つ前に戻しました。1列目 2段目 9 と 1列目 1段目 -4 が戻りました。残り 20 個。"
               "2列目 2段目 9 を選んだままです。");
    QTest::newRow("再開 with a block chosen")
        << true << 16 << QStringLiteral("m1b")
        << QStringLiteral("最初からやり直します。ブロック 20 個。2列目 2段目 9 を選んだままです。");
    QTest::newRow("スタート with a block chosen")
        << false << 16 << QStringLiteral("Command1")
        << QStringLiteral(
               "新しいゲーム。目標 和 5。ブロック 20 個。2列目 2段目 9 を選んだままです。");
    QTest::newRow("開始 with a block chosen")
        << true << 16 << QStringLiteral("m1a")
        << QStringLiteral(
               "新しいゲーム。目標 和 5。ブロック 20 個。2列目 2段目 9 を選んだままです。");
    QTest::newRow("サーチ with a block chosen")
        << true << 16 << QStringLiteral("m5a")
        << QStringLiteral("サーチ。1列目 1段目 -3 と 1列目 2段目 8 が消せます。");
}

void AccessibilityTest::newsOfTheAids() {
    QFETCH(bool, erased);
    QFETCH(int, chosen);
    QFETCH(QString, action);
    QFETCH(QString, news);
    WindowUnderTest ui;
    startKnownGame(ui);
    if (erased) {
        ui.press(0);
        ui.press(1);
    }
    if (chosen >= 0) ui.press(chosen);
    // スタート and 開始 deal the same board again from the script.
    if (action == QLatin1String("Command1") || action == QLatin1String("m1a")) {
        const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
        QVERIFY(ui.scriptSum(0, 5, {column, column}));
    }
    if (action.startsWith(QLatin1String("Command"))) {
        ui.button(action.toLatin1().constData())->click();
    } else {
        ui.choose(action.toLatin1().constData());
    }
    QCOMPARE(heardNews(ui), news);
}

// A block chosen at a larger level stays chosen at a smaller one that has no block there: the
// next press drops the choice, and the news of the new game says so. After a new game the time
// button already reads the new game's time.
void AccessibilityTest::choiceOffTheBoardIsTold() {
    WindowUnderTest ui;
    ui.choose("kyu_2");
    QVERIFY(heardNews(ui).startsWith(QStringLiteral("新しいゲーム。")));
    const int fifthColumn = 4 * 15;
    ui.press(fifthColumn);
    QVERIFY(heardNews(ui).endsWith(QStringLiteral("を選びました。")));
    ui.clock.advance(83);
    QMetaObject::invokeMethod(ui.timer(), "timeout");
    QCOMPARE(spokenName(ui.button("Command4")), QStringLiteral("経過時間 1分23秒"));
    startKnownGame(ui);
    QCOMPARE(spokenName(ui.button("Command4")), QStringLiteral("経過時間 0秒"));
    const QString news = heardNews(ui);
    QVERIFY2(
        news.startsWith(QStringLiteral("新しいゲーム。目標 和 5。ブロック 20 個。5列目 1段目 ")),
        qPrintable(news));
    QVERIFY2(news.endsWith(QStringLiteral(" を選んでいましたが、そのブロックはもうありません。"
                                          "次に押すと選択を取り消します。")),
             qPrintable(news));
    ui.press(0);
    QVERIFY(heardNews(ui).endsWith(QStringLiteral("選択を取り消しました。")));
}

// The focus goes to スタート after an erasure; a reader that says so must not read the button's
// tooltip ("starts a new game") where a pair was erased. Its description repeats its name, which
// a reader leaves out, until the focus moves on and the tooltip comes back.
void AccessibilityTest::startButtonSaysTheErasure() {
    WindowUnderTest ui;
    startKnownGame(ui);
    QPushButton* start = ui.button("Command1");
    const QString tip = spokenDescription(start);
    QCOMPARE(tip, start->toolTip());
    ui.button("Command2")->setFocus();
    ui.press(0);
    QCOMPARE(spokenDescription(start), tip);
    ui.press(1);
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(spokenDescription(start), spokenName(start));
    QCOMPARE(spokenName(start), QStringLiteral("スタート：練習"));
    ui.button("Command5")->setFocus();
    QCOMPARE(spokenDescription(start), tip);
}

// The box of a cleared board opens inside the press; the news of the erasure is given before
// it. Ten presses of the two bottom blocks of the first column clear the known board.
void AccessibilityTest::erasureNewsComesBeforeTheBox() {
    WindowUnderTest ui;
    startKnownGame(ui);
    BoxCloser boxes(ui.timer());
    QString newsAtTheBox;
    boxes.whileOpen([&] { newsAtTheBox = spokenName(announcer(ui)); });
    for (int move = 0; move < 10; ++move) {
        ui.press(0);
        ui.press(1);
    }
    QTRY_COMPARE(int(boxes.boxes().size()), 1);
    QCOMPARE(boxes.boxes()[0].text, QStringLiteral("おめでとう"));
    QCOMPARE(newsAtTheBox,
             QStringLiteral("1列目 1段目 0 と 1列目 2段目 5 を消しました。残り 0 個。"));
}

// While a reader listens a box waits for the news, and so does the player's input: a click
// meanwhile would start a game under the box that is about to say this one was cleared.
void AccessibilityTest::inputWaitsWhileTheNewsIsSaid() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("スタート"), &window);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    Announcer announcer(&window, [] { return true; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    announcer.say(QStringLiteral("1列目 1段目 0 と 1列目 2段目 5 を消しました。残り 0 個。"));
    int boxes = 0;
    announcer.afterNews([&] { ++boxes; });
    QCOMPARE(boxes, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(boxes, 1);
    QVERIFY(announcer.isVisible());  // the news was said before the box
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);

    // Without a reader, and with no news waiting, nothing waits.
    Announcer silent(&window, [] { return false; });
    silent.say(QStringLiteral("新しいゲーム。"));
    silent.afterNews([&] { ++boxes; });
    QCOMPARE(boxes, 2);
    announcer.afterNews([&] { ++boxes; });
    QCOMPARE(boxes, 3);
}

void AccessibilityTest::windowsAreDialogs() {
    RecordsFixture f;
    RecordsWindow records(f.request, f.runBest, f.directoryBytes(), &f.owner);
    QCOMPARE(accessible(&records)->role(), QAccessible::Dialog);
    HelpWindow help(&f.owner);
    QCOMPARE(accessible(&help)->role(), QAccessible::Dialog);
    records.discard();
}

// Each text of the help window offers its text whole, so that a reader can read it by line,
// by word or all at once, in the words its name gives: flat review reads the text, and says
// "まるまる" where the label shows ○○, as the reading of the opened window does.
void AccessibilityTest::helpTextsCanBeRead() {
    QWidget owner;
    HelpWindow help(&owner);
    help.show();
    const std::pair<const char*, QString> texts[] = {{"Label1", HelpWindow::headingText()},
                                                     {"Label2", HelpWindow::rulesText()},
                                                     {"Label3", HelpWindow::purposeText()},
                                                     {"Label4", HelpWindow::featuresText()},
                                                     {"Label5", HelpWindow::creditText()}};
    for (const auto& [name, text] : texts) {
        QAccessibleInterface* label = accessible(child<QLabel>(&help, name));
        QAccessibleTextInterface* readable = label->textInterface();
        QVERIFY2(readable, name);
        const QString spoken = label->text(QAccessible::Name);
        QCOMPARE(readable->characterCount(), int(spoken.size()));
        QCOMPARE(readable->text(0, readable->characterCount()), spoken);
        QVERIFY2(!spoken.contains(QChar(u'○')), name);
        // The words of the text, only spaced for the reader.
        QVERIFY2(QString(spoken)
                     .remove(QLatin1Char(' '))
                     .contains(QString(text)
                                   .replace(QChar(u'○'), QStringLiteral("まる"))
                                   .trimmed()
                                   .remove(QLatin1Char(' '))
                                   .left(20)),
                 name);
        QVERIFY(!label->rect().isEmpty());
        QCOMPARE(readable->characterRect(0), label->rect());
    }
    QCOMPARE(spokenLines(&help).size(), 6);
}

// A reader reads the lines of three words or more as the window opens and in say-all: the
// heading with the first text, then the other two, in order, and no symbol it would name.
void AccessibilityTest::helpIsReadAsItOpens() {
    QWidget owner;
    HelpWindow help(&owner);
    help.show();
    // Words as the reader counts them, between any kind of space.
    static const QRegularExpression spaces(QStringLiteral("[\\s\\x{3000}]+"));
    QStringList read;
    for (const QString& line : spokenLines(&help)) {
        if (line.split(spaces, Qt::SkipEmptyParts).size() >= 3) read << line;
    }
    QCOMPARE(read.size(), 4);
    QVERIFY(read[0].startsWith(QStringLiteral(
        "ゲームの説明。 数字を２つ足して（引いて， かけて， 割って）， 上に書いてある"
        "「和（差積商）：まるまる」と同じになる数字ブロックを探し， ")));
    QVERIFY(read[1].startsWith(QStringLiteral("正の数負の数の計算を暗算で")));
    QVERIFY(read[2].startsWith(QStringLiteral("レベルは， 「練習」")));
    QCOMPARE(read[3], HelpWindow::creditText());
    QVERIFY(!read.join(QString()).contains(QChar(u'○')));
    const QString all = read.join(QString()).remove(QLatin1Char(' '));
    for (const QString& text : {HelpWindow::purposeText(), HelpWindow::featuresText()})
        QVERIFY(all.contains(QString(text).remove(QLatin1Char(' ')).remove(QChar(0x3000))));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
