// The menus from the keyboard: the shortcut keys of the items, shown beside them, acting exactly
// when the item would act; and level, digits and operation as exclusive groups of radio items.
#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <functional>

#include "windowundertest.h"

using pelizo::ui::testing::Layout;
using pelizo::ui::testing::WindowUnderTest;

namespace {

// 練習 with 和 and the target 5: the bottom two blocks of a column always erase.
const std::vector<int> pairedColumn{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};

void startPairedPractice(WindowUnderTest& ui) {
    QVERIFY(ui.scriptSum(0, 5, {pairedColumn, pairedColumn}));
    ui.choose("kyu_0");
}

// What the rows set up before the key and check after it.
using Step = std::function<void(WindowUnderTest&)>;

QWidget* helpWindow(WindowUnderTest& ui) { return ui.window.findChild<QWidget*>("Form2"); }

}  // namespace

Q_DECLARE_METATYPE(Step)

class MenuKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }
    void shortcutsOfTheItems_data();
    void shortcutsOfTheItems();
    void shortcutsShowInTheMenus_data();
    void shortcutsShowInTheMenus();
    void keyActsAsItsItem_data();
    void keyActsAsItsItem();
    void settingsAreRadioGroups_data();
    void settingsAreRadioGroups();
};

// The usual keys of a desktop program; no caption changes for them.
void MenuKeysTest::shortcutsOfTheItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("開始") << "m1a"
                          << "開始" << QStringList{"F2", "Ctrl+N"};
    QTest::newRow("再開") << "m1b"
                          << "再開" << QStringList{};
    QTest::newRow("一覧") << "m1c"
                          << "一覧" << QStringList{};
    QTest::newRow("終了") << "m1d"
                          << "終了" << QStringList{"Ctrl+Q"};
    QTest::newRow("サーチ") << "m5a"
                            << "サーチ" << QStringList{};
    QTest::newRow("１つ前") << "m5b"
                            << "１つ前" << QStringList{"Ctrl+Z"};
    QTest::newRow("説明") << "m5c"
                          << "説明" << QStringList{"F1"};
    for (const char* setting : {"kyu_0", "kyu_3", "ke_1", "en_2"}) {
        QTest::newRow(setting) << setting << QString() << QStringList{};
    }
}

void MenuKeysTest::shortcutsOfTheItems() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QStringList, keys);
    WindowUnderTest ui;
    QAction* action = ui.action(item.toLatin1().constData());
    QStringList shown;
    for (const QKeySequence& key : action->shortcuts()) {
        shown << key.toString(QKeySequence::PortableText);
    }
    QCOMPARE(shown, keys);
    if (!caption.isEmpty()) QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
}

// The opened menu draws the key beside its item: the row of the item changes when the key goes.
void MenuKeysTest::shortcutsShowInTheMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::newRow("開始") << "m1"
                          << "m1a";
    QTest::newRow("終了") << "m1"
                          << "m1d";
    QTest::newRow("１つ前") << "m5"
                            << "m5b";
    QTest::newRow("説明") << "m5"
                          << "m5c";
}

void MenuKeysTest::shortcutsShowInTheMenus() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    WindowUnderTest ui;
    QMenu* opened = ui.menu(menu.toLatin1().constData());
    QAction* action = ui.action(item.toLatin1().constData());
    opened->popup(ui.window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    const QRect row = opened->actionGeometry(action);
    const QImage withKeys = opened->grab(row).toImage();
    const QList<QKeySequence> keys = action->shortcuts();
    action->setShortcuts({});
    const QImage withoutKeys = opened->grab(row).toImage();
    action->setShortcuts(keys);
    opened->close();
    QCOMPARE(withoutKeys.size(), withKeys.size());
    QVERIFY(withKeys != withoutKeys);
}

// A key acts as choosing its item from the opened menu would: only when the rules enable the
// item then, even where the menu was last opened before the game moved on. A block, even one
// with the focus, still takes nothing from the keyboard.
void MenuKeysTest::keyActsAsItsItem_data() {
    QTest::addColumn<Step>("before");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<Step>("check");
    const Step noGame = [](WindowUnderTest&) {};
    const Step gameStarted = [](WindowUnderTest& ui) {
        // The first game hides the blocks outside the board of 初級 and shows its target.
        QVERIFY(ui.block(119)->isHidden());
        QVERIFY(ui.button("Command3")->text() != QStringLiteral("和：○○"));
        QVERIFY(ui.timer()->isActive());
    };
    QTest::newRow("F2 starts a game") << noGame << QKeySequence(Qt::Key_F2) << gameStarted;
    QTest::newRow("Ctrl+N starts a game")
        << noGame << QKeySequence(Qt::CTRL | Qt::Key_N) << gameStarted;
    QTest::newRow("F2 with the focus on a block")
        << Step([](WindowUnderTest& ui) { ui.block(0)->setFocus(Qt::TabFocusReason); })
        << QKeySequence(Qt::Key_F2) << gameStarted;

    // ヘルプ opened at the start of the game disables １つ前; a pair erased since enables it.
    QTest::newRow("Ctrl+Z takes back the pair erased since ヘルプ was opened")
        << Step([](WindowUnderTest& ui) {
               startPairedPractice(ui);
               ui.open("m5");
               QVERIFY(!ui.action("m5b")->isEnabled());
               ui.press(0);
               ui.press(1);
               QCOMPARE(ui.window.game().state.moveNo, 2);
           })
        << QKeySequence(Qt::CTRL | Qt::Key_Z) << Step([](WindowUnderTest& ui) {
               QCOMPARE(ui.window.game().state.moveNo, 1);
               QCOMPARE(ui.block(0)->text(), QStringLiteral("-4"));
               QCOMPARE(ui.block(1)->text(), QStringLiteral(" 9"));
           });
    QTest::newRow("Ctrl+Z before the first pair does nothing") << Step([](WindowUnderTest& ui) {
        startPairedPractice(ui);
        ui.press(0);
    }) << QKeySequence(Qt::CTRL | Qt::Key_Z) << Step([](WindowUnderTest& ui) {
        QCOMPARE(ui.window.game().state.moveNo, 1);
        // The choice of the first block stands: nothing was taken back.
        QCOMPARE(ui.block(0)->font().pointSizeF(), 17.0);
        QVERIFY(!ui.action("m5b")->isEnabled());
    });
    QTest::newRow("F1 shows the help window")
        << noGame << QKeySequence(Qt::Key_F1) << Step([](WindowUnderTest& ui) {
               QVERIFY(helpWindow(ui) && helpWindow(ui)->isVisible());
           });
    QTest::newRow("Ctrl+Q ends the program")
        << Step([](WindowUnderTest& ui) { ui.choose("m5c"); }) << QKeySequence(Qt::CTRL | Qt::Key_Q)
        << Step([](WindowUnderTest& ui) {
               QVERIFY(ui.window.isHidden());
               QVERIFY(!helpWindow(ui) || !helpWindow(ui)->isVisible());
           });
    QTest::newRow("Space on the focused block does nothing") << Step([](WindowUnderTest& ui) {
        startPairedPractice(ui);
        ui.block(0)->setFocus(Qt::TabFocusReason);
    }) << QKeySequence(Qt::Key_Space) << Step([](WindowUnderTest& ui) {
        QCOMPARE(ui.window.game().state.pressCount, 0);
        QCOMPARE(ui.block(0)->font().pointSizeF(), 13.5);
    });
}

void MenuKeysTest::keyActsAsItsItem() {
    QFETCH(Step, before);
    QFETCH(QKeySequence, key);
    QFETCH(Step, check);
    WindowUnderTest ui;
    before(ui);
    if (QTest::currentTestFailed()) return;
    // The key goes where the window system sends it: to the focus of the active window.
    ui.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ui.window));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keySequence(focus, key);
    check(ui);
}

// Each setting's items are one exclusive group, and nothing else is in it; the check marks
// follow the rules as before (one per group, on the setting).
void MenuKeysTest::settingsAreRadioGroups_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("checked");
    QTest::newRow("レベル") << "m2" << QStringList{"kyu_0", "kyu_1", "kyu_2", "kyu_3"}
                            << QStringList{"kyu_3"} << "kyu_3";
    QTest::newRow("レベル after 積 forced 初級")
        << "m2" << QStringList{"kyu_0", "kyu_1", "kyu_2", "kyu_3"} << QStringList{"kyu_3", "en_2"}
        << "kyu_1";
    QTest::newRow("桁数") << "m3" << QStringList{"ke_0", "ke_1"} << QStringList{"ke_1"} << "ke_1";
    QTest::newRow("桁数 after 商 forced １桁")
        << "m3" << QStringList{"ke_0", "ke_1"} << QStringList{"ke_1", "en_3"} << "ke_0";
    QTest::newRow("演算") << "m4" << QStringList{"en_0", "en_1", "en_2", "en_3"}
                          << QStringList{"en_1"} << "en_1";
    QTest::newRow("演算, the checked item again")
        << "m4" << QStringList{"en_0", "en_1", "en_2", "en_3"} << QStringList{"en_0"} << "en_0";
}

void MenuKeysTest::settingsAreRadioGroups() {
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QFETCH(QStringList, chosen);
    QFETCH(QString, checked);
    WindowUnderTest ui;
    QActionGroup* group = ui.action(items.first().toLatin1().constData())->actionGroup();
    QVERIFY(group);
    QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    QStringList grouped;
    for (QAction* action : group->actions()) grouped << action->objectName();
    QCOMPARE(grouped, items);
    for (QAction* action : ui.menu(menu.toLatin1().constData())->actions()) {
        QCOMPARE(action->actionGroup(), group);
    }
    for (const QString& entry : chosen) ui.choose(entry.toLatin1().constData());
    QCOMPARE(group->checkedAction(), ui.action(checked.toLatin1().constData()));
    for (QAction* action : group->actions()) {
        QCOMPARE(action->isChecked(), action == group->checkedAction());
    }
}

QTEST_MAIN(MenuKeysTest)
#include "tst_menukeys.moc"
