// The settings rules of the menus and the digits button: what each choice does to the settings,
// the captions, the check marks and the enabled items, and whether it starts a game.
#include <QTest>

#include "windowundertest.h"

using pelizo::ui::testing::WindowUnderTest;

namespace {

// List order matters here: everyChoiceKeepsOneCheckMarkPerGroup() compares an item's index with
// the level's position in levelTable, so kyu_2 at index 2 has to stand for the third level, code
// 5.
const QStringList levelItems{"kyu_0", "kyu_1", "kyu_2", "kyu_3"};
// Index 0 stands for one digit and index 1 for two, which is why the later check uses digits - 1.
const QStringList digitsItems{"ke_0", "ke_1"};
// The index of an item here equals the operation code it sets, from en_0 for 0 to en_3 for 3.
const QStringList operationItems{"en_0", "en_1", "en_2", "en_3"};

// A menu item by name, or the digits button.
void chooseEntry(WindowUnderTest& ui, const QString& entry) {
    if (entry == QLatin1String("Command2")) {
        QTest::mouseClick(ui.button("Command2"), Qt::LeftButton);
    } else {
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the duration of the call.
        ui.choose(entry.toLatin1().constData());
    }
}

}  // namespace

// Two approaches share chooseEntry(): choice() runs each row of choice_data() on a fresh window
// and compares the complete resulting state, while the other test walks one window through 400
// choices and checks the rules that must hold after each.
class SettingsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }
    void choice_data();
    void choice();
    void everyChoiceKeepsOneCheckMarkPerGroup();
};

// Each row streams its values in the order and types of these columns. The rows build on the
// defaults kyu_1, ke_0 and en_0, that is level code 3, one digit and operation 0.
void SettingsTest::choice_data() {
    QTest::addColumn<QStringList>("before");  // entries chosen first, from the defaults
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("levelCode");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("command1");
    QTest::addColumn<QString>("command2");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<bool>("started");

    const QString start1 = QStringLiteral("スタート：初級");
    // Expected in place of start1 once 積 has pulled a higher level down to 初級; it stays until a
    // level is picked.
    const QString forced = QStringLiteral("設定：初級");
    const QString one = QStringLiteral("１桁");
    const QString two = QStringLiteral("２桁");
    const QStringList productLocks{"ke_0", "kyu_2", "kyu_3"};

    // kyu_3 first gives code 7 with one digit; en_2 then lowers the code to 3 and raises the
    // digits to 2, so both settings change through one choice.
    QTest::newRow("積 at 上級 １桁 forces 初級 ２桁")
        << QStringList{"kyu_3"} << "en_2" << 3 << 2 << 2 << forced << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << true;
    QTest::newRow("積 at 中級 forces 初級")
        << QStringList{"kyu_2"} << "en_2" << 3 << 2 << 2 << forced << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << true;
    // Code 2 is already within the limit of 積, so just the digits move, from 1 to 2.
    QTest::newRow("積 at 練習 keeps the level")
        << QStringList{"kyu_0"} << "en_2" << 2 << 2 << 2 << QStringLiteral("スタート：練習") << two
        << QStringList{"kyu_0", "ke_1", "en_2"} << productLocks << true;
    QTest::newRow("積 at 初級 keeps its caption")
        << QStringList{} << "en_2" << 3 << 2 << 2 << start1 << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << true;
    // Leaving 積 doesn't bring back 上級: the level stays at 3 with the forced caption, though kyu_2
    // and kyu_3 are enabled again.
    QTest::newRow("商 after 積 takes １桁 and frees the levels")
        << QStringList{"kyu_3", "en_2"} << "en_3" << 3 << 1 << 3 << forced << one
        << QStringList{"kyu_1", "ke_0", "en_3"} << QStringList{"ke_1"} << true;
    QTest::newRow("和 after 積 keeps ２桁 and 初級")
        << QStringList{"kyu_3", "en_2"} << "en_0" << 3 << 2 << 0 << forced << two
        << QStringList{"kyu_1", "ke_1", "en_0"} << QStringList{} << true;
    QTest::newRow("差 from 和") << QStringList{} << "en_1" << 3 << 1 << 1 << start1 << one
                                << QStringList{"kyu_1", "ke_0", "en_1"} << QStringList{} << true;
    QTest::newRow("商 at ２桁 takes １桁")
        << QStringList{"ke_1"} << "en_3" << 3 << 1 << 3 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_3"} << QStringList{"ke_1"} << true;

    QTest::newRow("the operation already set")
        << QStringList{} << "en_0" << 3 << 1 << 0 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_0"} << QStringList{} << false;
    QTest::newRow("積 again") << QStringList{"kyu_3", "en_2"} << "en_2" << 3 << 2 << 2 << forced
                              << two << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks
                              << false;
    QTest::newRow("the level already set")
        << QStringList{} << "kyu_1" << 3 << 1 << 0 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_0"} << QStringList{} << false;
    // The settings stay the same and no game starts, yet the caption changes from forced to
    // start1, because the player has now picked the level.
    QTest::newRow("the level already set after 積 forced it")
        << QStringList{"kyu_3", "en_2"} << "kyu_1" << 3 << 2 << 2 << start1 << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << false;
    QTest::newRow("the digits already set")
        << QStringList{} << "ke_0" << 3 << 1 << 0 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_0"} << QStringList{} << false;

    // Level codes are not consecutive: kyu_0 to kyu_3 give 2, 3, 5 and 7.
    QTest::newRow("練習") << QStringList{} << "kyu_0" << 2 << 1 << 0
                          << QStringLiteral("スタート：練習") << one
                          << QStringList{"kyu_0", "ke_0", "en_0"} << QStringList{} << true;
    QTest::newRow("中級") << QStringList{} << "kyu_2" << 5 << 1 << 0
                          << QStringLiteral("スタート：中級") << one
                          << QStringList{"kyu_2", "ke_0", "en_0"} << QStringList{} << true;
    QTest::newRow("上級") << QStringList{} << "kyu_3" << 7 << 1 << 0
                          << QStringLiteral("スタート：上級") << one
                          << QStringList{"kyu_3", "ke_0", "en_0"} << QStringList{} << true;
    QTest::newRow("２桁") << QStringList{} << "ke_1" << 3 << 2 << 0 << start1 << two
                          << QStringList{"kyu_1", "ke_1", "en_0"} << QStringList{} << true;
    QTest::newRow("１桁 after ２桁")
        << QStringList{"ke_1"} << "ke_0" << 3 << 1 << 0 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_0"} << QStringList{} << true;

    QTest::newRow("Command2 under 和")
        << QStringList{} << "Command2" << 3 << 2 << 0 << start1 << two
        << QStringList{"kyu_1", "ke_1", "en_0"} << QStringList{} << true;
    // The button toggles: the first click goes from 1 to 2 digits, the second back to 1.
    QTest::newRow("Command2 back under 差")
        << QStringList{"en_1", "Command2"} << "Command2" << 3 << 1 << 1 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_1"} << QStringList{} << true;
    // 積 fixes the digits at 2, so the click changes nothing and starts no game.
    QTest::newRow("Command2 under 積")
        << QStringList{"en_2"} << "Command2" << 3 << 2 << 2 << start1 << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << false;
    QTest::newRow("Command2 under 商")
        << QStringList{"en_3"} << "Command2" << 3 << 1 << 3 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_3"} << QStringList{"ke_1"} << false;

    QTest::newRow("上級 is disabled under 積")
        << QStringList{"en_2"} << "kyu_3" << 3 << 2 << 2 << start1 << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << false;
    QTest::newRow("１桁 is disabled under 積")
        << QStringList{"en_2"} << "ke_0" << 3 << 2 << 2 << start1 << two
        << QStringList{"kyu_1", "ke_1", "en_2"} << productLocks << false;
    QTest::newRow("２桁 is disabled under 商")
        << QStringList{"en_3"} << "ke_1" << 3 << 1 << 3 << start1 << one
        << QStringList{"kyu_1", "ke_0", "en_3"} << QStringList{"ke_1"} << false;
}

void SettingsTest::choice() {
    QFETCH(QStringList, before);
    QFETCH(QString, entry);
    QFETCH(int, levelCode);
    QFETCH(int, digits);
    QFETCH(int, operation);
    QFETCH(QString, command1);
    QFETCH(QString, command2);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, disabled);
    QFETCH(bool, started);

    WindowUnderTest ui;
    for (const QString& earlier : before) chooseEntry(ui, earlier);
    // Taken after the earlier choices, as those may start games and draw numbers themselves.
    const std::size_t drawsBefore = ui.random.taken();
    const QString targetBefore = ui.button("Command3")->text();
    chooseEntry(ui, entry);

    const pelizo::GameSettings& settings = ui.window.game().settings;
    QCOMPARE(settings.levelCode, levelCode);
    QCOMPARE(settings.digits, digits);
    QCOMPARE(settings.operation, operation);
    // The iterator is dereferenced directly, so a row's levelCode must occur in levelTable.
    const auto& level =
        *std::find_if(pelizo::levelTable.begin(), pelizo::levelTable.end(),
                      [&](const pelizo::Level& l) { return l.levelCode == levelCode; });
    QCOMPARE(settings.rowCount, level.rowCount);
    QCOMPARE(settings.colCount, level.colCount);
    QCOMPARE(ui.button("Command1")->text(), command1);
    QCOMPARE(ui.button("Command2")->text(), command2);
    // Items are checked in both directions: one missing from a row's lists must be unchecked or
    // enabled.
    for (const QStringList& group : {levelItems, digitsItems, operationItems}) {
        for (const QString& name : group) {
            QAction* item = ui.action(name.toLatin1().constData());
            QVERIFY2(item->isChecked() == checked.contains(name), qPrintable(name));
            QVERIFY2(item->isEnabled() == !disabled.contains(name), qPrintable(name));
        }
    }
    // A new game draws a target and a board; none leaves the draws and the target untouched.
    QCOMPARE(ui.random.taken() > drawsBefore, started);
    // Compared just when no game started, since a new game may happen to draw the same target
    // again.
    if (!started) QCOMPARE(ui.button("Command3")->text(), targetBefore);
    // Nothing is asked of the timer otherwise, because an earlier choice may have left it running.
    if (started) QVERIFY(ui.timer()->isActive());
}

// Every reachable sequence of choices keeps the groups and the settings in step, including the
// picks of an item that is already checked (which Qt itself would uncheck).
void SettingsTest::everyChoiceKeepsOneCheckMarkPerGroup() {
    WindowUnderTest ui;
    const QStringList entries = levelItems + digitsItems + operationItems + QStringList{"Command2"};
    // Bound once before the loop and read after each choice, so it must refer to the window's own
    // game.
    const pelizo::GameSettings& settings = ui.window.game().settings;
    for (int step = 0; step < 400; ++step) {
        // With 11 entries and a stride of 7, which shares no factor with 11, each run of 11 steps
        // visits all of them: indices 0, 7, 3, 10 and so on. The quotient shifts the next run by
        // one, so step 11 picks index 1 instead of 0.
        const QString entry = entries[(step * 7 + step / entries.size()) % entries.size()];
        chooseEntry(ui, entry);
        // A failing QVERIFY2 returns from this lambda, not from the test function around it.
        const auto expectOnly = [&](const QStringList& group, int index) {
            for (int i = 0; i < group.size(); ++i) {
                QAction* item = ui.action(group[i].toLatin1().constData());
                QVERIFY2(item->isChecked() == (i == index), qPrintable(entry + " " + group[i]));
            }
        };
        int level = 0;
        // Turns the code into a table position, such as 7 into 3. The loop has no bound of its own
        // and relies on the settings holding a code from the table.
        while (pelizo::levelTable[static_cast<std::size_t>(level)].levelCode !=
               settings.levelCode) {
            ++level;
        }
        expectOnly(levelItems, level);
        expectOnly(digitsItems, settings.digits - 1);
        expectOnly(operationItems, settings.operation);
        // Levels 2 and 3 remain possible under 積; codes 5 and 7 would break the rule.
        if (settings.operation == pelizo::opProduct) {
            QCOMPARE(settings.digits, 2);
            QVERIFY(settings.levelCode <= 3);
        }
        if (settings.operation == pelizo::opQuotient) QCOMPARE(settings.digits, 1);
    }
}

// Supplies main() with a QApplication and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
