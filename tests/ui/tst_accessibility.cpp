// What a screen reader learns of the windows, read through QAccessible as an assistive tool
// reads it: the blocks' places, numbers and states, the target and the time, the ranking rows as
// lines, the name entry; each follows the captions as they change.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "recordsfixture.h"
#include "recordswindow.h"
#include "windowundertest.h"

using pelizo::ui::BlockButton;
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
    void rankingRowsReadAsLines();
    void nameEntryIsNamed();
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
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain") << 13.5 << false << false << QString();
    QTest::newRow("once chosen, 14 pt") << 14.0 << false << false << QString();
    QTest::newRow("chosen, 17 pt") << 17.0 << false << true << QStringLiteral("選択中");
    QTest::newRow("hinted") << 13.5 << true << false << QStringLiteral("サーチの組");
    QTest::newRow("chosen and hinted")
        << 17.0 << true << true << QStringLiteral("選択中、サーチの組");
}

// The looks come as the rules ask for them; each row starts from a block that was chosen and
// hinted, so a state that did not follow the look would stay.
void AccessibilityTest::blockStateSaysChosenAndHinted() {
    QFETCH(double, points);
    QFETCH(bool, underlined);
    QFETCH(bool, selected);
    QFETCH(QString, description);
    WindowUnderTest ui;
    ui.window.setBlockFontSize(22, 17);
    ui.window.setBlockUnderline(22, true);
    QVERIFY(accessible(ui.block(22))->state().selected);
    ui.window.setBlockFontSize(22, points);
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
    QCOMPARE(spokenName(target), QStringLiteral("目標 和 ○○"));
    QCOMPARE(spokenName(clock), QStringLiteral("経過時間 0:00:00"));
    const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
    QVERIFY(ui.scriptSum(0, 5, {column, column}));
    ui.choose("kyu_0");
    QCOMPARE(target->text(), QStringLiteral("和： 5"));
    QCOMPARE(spokenName(target), QStringLiteral("目標 和 5"));
    ui.clock.now += 83;
    QTRY_COMPARE(clock->text(), QStringLiteral("Time: 0:01:23"));
    QCOMPARE(spokenName(clock), QStringLiteral("経過時間 0:01:23"));
    // The captions themselves are the design's.
    QCOMPARE(target->accessibleName(), spokenName(target));
    ui.window.setTargetCaption("差：-7");
    QCOMPARE(spokenName(target), QStringLiteral("目標 差 -7"));
}

// A game cleared in 30 s enters an empty list at the first place; the row reads as one line
// while the name is typed, and every other row says its place, that it has no name, and its time.
void AccessibilityTest::rankingRowsReadAsLines() {
    RecordsFixture f;
    f.writeRanking({{0, {"Taro", 95}}});
    f.clearedGame(30);
    RecordsWindow window(f.request, f.runBest, f.directory.path(), &f.owner);
    window.show();
    QVERIFY(window.entryOpen());
    const auto row = [&](const char* array, int place) {
        return spokenName(window.findChild<QLabel*>(QStringLiteral("%1_%2").arg(array).arg(place)));
    };
    QCOMPARE(row("jyun", 0), QStringLiteral("1位 ここです！ 0:00:30"));
    QCOMPARE(row("jyun", 1), QStringLiteral("2位 Taro 0:01:35"));
    QCOMPARE(row("jyun", 4), QStringLiteral("5位 名前なし 1:00:00"));
    QCOMPARE(row("namae", 1), QStringLiteral("2位の名前 Taro"));
    QCOMPARE(row("jikan", 1), QStringLiteral("2位の時間 0:01:35"));
    typeText(child<QLineEdit>(&window, "Text1"), QStringLiteral("Ken"));
    QCOMPARE(row("jyun", 0), QStringLiteral("1位 Ken 0:00:30"));
    QCOMPARE(row("namae", 0), QStringLiteral("1位の名前 Ken"));
    window.discard();
}

void AccessibilityTest::nameEntryIsNamed() {
    RecordsFixture f;
    f.clearedGame(30);
    RecordsWindow window(f.request, f.runBest, f.directory.path(), &f.owner);
    window.show();
    QAccessibleInterface* entry = accessible(child<QLineEdit>(&window, "Text1"));
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("名前の入力"));
    QCOMPARE(entry->role(), QAccessible::EditableText);
    window.discard();
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
