// The main window on the offscreen platform: start-up state, layout, focus, block presses, a game
// played through the mouse, and the end of the program.
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "recordswindow.h"
#include "texts.h"
#include "windowundertest.h"

using pelizo::ui::testing::Layout;
using pelizo::ui::testing::openRecordsWindow;
using pelizo::ui::testing::WindowUnderTest;

namespace {

QString caption(int value) { return QString::fromStdString(pelizo::numberText(value)); }

// 練習 with 和 and the target 5: both columns hold each pair of the deal one above the other,
// so the bottom two blocks of a column always erase and every move leaves a pair for the hint.
const std::vector<int> pairedColumn{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
const Layout pairedPractice{pairedColumn, pairedColumn};

// Column `column` of the grid shows `values` from the bottom up and hides the rest of the rows
// `rows` of the active board.
void expectColumn(WindowUnderTest& ui, int column, const std::vector<int>& values, int rows) {
    for (int row = 0; row < rows; ++row) {
        pelizo::ui::BlockButton* block = ui.block(pelizo::blockIndex(column, row));
        const bool filled = row < static_cast<int>(values.size());
        QVERIFY2(block->isHidden() == !filled, qPrintable(block->objectName()));
        if (filled) QCOMPARE(block->text(), caption(values[static_cast<std::size_t>(row)]));
    }
}

void startPairedPractice(WindowUnderTest& ui) {
    QVERIFY(ui.scriptSum(0, 5, pairedPractice));
    ui.choose("kyu_0");
    QCOMPARE(ui.random.remaining(), std::size_t{0});
}

struct MenuStates {
    bool replay, hint, undo;
};

void expectAids(WindowUnderTest& ui, MenuStates expected) {
    ui.open("m1");
    ui.open("m5");
    QCOMPARE(ui.action("m1b")->isEnabled(), expected.replay);
    QCOMPARE(ui.action("m5a")->isEnabled(), expected.hint);
    QCOMPARE(ui.action("m5b")->isEnabled(), expected.undo);
}

void expectUnderlined(WindowUnderTest& ui, std::initializer_list<int> blocks) {
    for (int index = 0; index < pelizo::blockCount; ++index) {
        const bool marked = std::find(blocks.begin(), blocks.end(), index) != blocks.end();
        QVERIFY2(ui.block(index)->font().underline() == marked, qPrintable(QString::number(index)));
    }
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }

    void startUpShowsTheDesign();
    void startUpBlocksCountUpEachColumn();
    void startUpMenus();
    void japaneseTextsAndFonts();
    void buttonGeometry_data();
    void buttonGeometry();
    void gridRepeatsTheFirstBlockEdgeToEdge();
    void windowSizeFollowsTheMenuBar();
    void focusOrder();
    void altKeySelectsTheMenuBar();
    void anyMouseButtonPresses_data();
    void anyMouseButtonPresses();
    void keyboardAndReleaseDoNothing();
    void hiddenBlockIgnoresPresses();
    void gamePlayedWithTheMouse();
    void recordsListBesideTheGame_data();
    void recordsListBesideTheGame();
    void endingTheProgram_data();
    void endingTheProgram();
};

void MainWindowTest::startUpShowsTheDesign() {
    WindowUnderTest ui;
    QCOMPARE(ui.window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(ui.window.windowTitle(), QStringLiteral("Pelizo (n.Vasku)"));
    const QPalette palette = ui.window.centralWidget()->palette();
    QCOMPARE(palette.color(QPalette::Window), QColor(0, 128, 0));
    QVERIFY(ui.window.centralWidget()->autoFillBackground());

    const std::pair<const char*, QString> captions[] = {
        {"Command1", QStringLiteral("スタート：初級")},
        {"Command2", QStringLiteral("１桁")},
        {"Command3", QStringLiteral("和：○○")},
        {"Command4", QStringLiteral("Time:  0:00:00")},
        {"Command5", QStringLiteral("終了")},
    };
    for (const auto& [name, text] : captions) {
        QCOMPARE(ui.button(name)->text(), text);
        QCOMPARE(ui.button(name)->font().pointSizeF(), 12.0);
        QVERIFY(ui.button(name)->isEnabled());
    }
    QVERIFY(!ui.timer()->isActive());
    QCOMPARE(QApplication::focusWidget(), ui.button("Command1"));
    QCOMPARE(ui.window.game().state.moveNo, 1);
    QCOMPARE(ui.window.game().state.hintSecond, -1);
    QCOMPARE(ui.random.taken(), std::size_t{0});  // no game starts by itself
}

void MainWindowTest::startUpBlocksCountUpEachColumn() {
    WindowUnderTest ui;
    for (int index = 0; index < pelizo::blockCount; ++index) {
        pelizo::ui::BlockButton* block = ui.block(index);
        QVERIFY(!block->isHidden());
        QCOMPARE(block->text(), caption(index % 100));
        QCOMPARE(block->font().pointSizeF(), 13.5);
        QVERIFY(!block->font().underline());
    }
    QCOMPARE(ui.block(0)->text(), QStringLiteral(" 0"));
    QCOMPARE(ui.block(1)->text(), QStringLiteral(" 1"));
    QCOMPARE(ui.block(14)->text(), QStringLiteral(" 14"));
    QCOMPARE(ui.block(99)->text(), QStringLiteral(" 99"));
    QCOMPARE(ui.block(100)->text(), QStringLiteral(" 0"));
    QCOMPARE(ui.block(119)->text(), QStringLiteral(" 19"));
}

void MainWindowTest::startUpMenus() {
    WindowUnderTest ui;
    const char* const menuNames[] = {"m1", "m2", "m3", "m4", "m5"};
    const QString titles[] = {QStringLiteral("スタート"), QStringLiteral("レベル"),
                              QStringLiteral("桁数"), QStringLiteral("演算"),
                              QStringLiteral("ヘルプ")};
    const QList<QAction*> bar = ui.window.menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(bar[i]->menu(), ui.menu(menuNames[i]));
        QCOMPARE(bar[i]->text(), titles[i]);
    }

    // Each menu's items top to bottom: name, caption (empty for a separator).
    const std::pair<const char*, std::vector<std::pair<const char*, QString>>> layout[] = {
        {"m1",
         {{"m1a", QStringLiteral("開始")},
          {"m1b", QStringLiteral("再開")},
          {"s1", {}},
          {"m1c", QStringLiteral("一覧")},
          {"s2", {}},
          {"m1d", QStringLiteral("終了")}}},
        {"m2",
         {{"kyu_0", QStringLiteral("練習")},
          {"kyu_1", QStringLiteral("初級")},
          {"kyu_2", QStringLiteral("中級")},
          {"kyu_3", QStringLiteral("上級")}}},
        {"m3", {{"ke_0", QStringLiteral("１桁")}, {"ke_1", QStringLiteral("２桁")}}},
        {"m4",
         {{"en_0", QStringLiteral("和")},
          {"en_1", QStringLiteral("差")},
          {"en_2", QStringLiteral("積")},
          {"en_3", QStringLiteral("商")}}},
        {"m5",
         {{"m5a", QStringLiteral("サーチ")},
          {"m5b", QStringLiteral("１つ前")},
          {"s3", {}},
          {"m5c", QStringLiteral("説明")}}},
    };
    const QStringList checkedAtStart{"kyu_1", "ke_0", "en_0"};
    // The items with shortcut keys (which keys: tst_menukeys); the captions stay without them.
    const QStringList withKeys{"m1a", "m1d", "m5b", "m5c"};
    for (const auto& [menuName, items] : layout) {
        const QList<QAction*> actions = ui.menu(menuName)->actions();
        QCOMPARE(actions.size(), static_cast<qsizetype>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            QAction* action = actions[static_cast<qsizetype>(i)];
            const QString name = QLatin1String(items[i].first);
            QCOMPARE(action->objectName(), name);
            QCOMPARE(action->isSeparator(), items[i].second.isEmpty());
            if (action->isSeparator()) continue;
            QCOMPARE(action->text(), items[i].second);
            QCOMPARE(action->shortcut().isEmpty(), !withKeys.contains(name));
            QVERIFY(action->isEnabled());
            const bool grouped = name.contains(QLatin1Char('_'));
            QCOMPARE(action->isCheckable(), grouped);
            QCOMPARE(action->isChecked(), checkedAtStart.contains(name));
        }
    }
}

void MainWindowTest::japaneseTextsAndFonts() {
    WindowUnderTest ui;
    // The toolkit's own texts come from its Japanese translation (qt6-translations-l10n).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // The design font stands in as IPAPGothic, else as Noto Sans CJK JP, where they exist.
    // Fontconfig names a font in the locale's language where the font has such a name
    // ("IPA Pゴシック" under ja_JP), so each is compared by the name the toolkit gives the
    // font it finds for the stand-in's own name.
    const QString blockFamily = QFontInfo(ui.block(0)->font()).family();
    const QString buttonFamily = QFontInfo(ui.button("Command1")->font()).family();
    for (const QString& family :
         {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")}) {
        if (!QFontDatabase::hasFamily(family)) continue;
        const QString shownAs = QFontInfo(QFont(family)).family();
        QCOMPARE(blockFamily, shownAs);
        QCOMPARE(buttonFamily, shownAs);
        return;
    }
    QSKIP("neither stand-in font is installed");
}

void MainWindowTest::buttonGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Design places in twips, divided by 15.
    QTest::newRow("Command1") << "Command1" << QRect(8, 8, 105, 33);
    QTest::newRow("Command2") << "Command2" << QRect(120, 8, 49, 33);
    QTest::newRow("Command3") << "Command3" << QRect(176, 8, 65, 33);
    QTest::newRow("Command4") << "Command4" << QRect(304, 8, 113, 33);
    QTest::newRow("Command5") << "Command5" << QRect(440, 8, 49, 33);
}

void MainWindowTest::buttonGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    WindowUnderTest ui;
    QPushButton* button = ui.button(name.toLatin1().constData());
    QCOMPARE(button->parentWidget(), ui.window.centralWidget());
    QCOMPARE(button->geometry(), place);
}

void MainWindowTest::gridRepeatsTheFirstBlockEdgeToEdge() {
    WindowUnderTest ui;
    QCOMPARE(ui.block(0)->geometry(), QRect(16, 480, 60, 30));
    QRegion covered;
    for (int column = 0; column < pelizo::gridColumns; ++column) {
        for (int row = 0; row < pelizo::gridRows; ++row) {
            pelizo::ui::BlockButton* block = ui.block(pelizo::blockIndex(column, row));
            QCOMPARE(block->parentWidget(), ui.window.centralWidget());
            QCOMPARE(block->geometry(), QRect(16 + 60 * column, 480 - 30 * row, 60, 30));
            QVERIFY(!covered.intersects(block->geometry()));
            covered += block->geometry();
        }
    }
    // 240..7440 by 900..7650 twips: one rectangle without holes.
    QCOMPARE(covered, QRegion(16, 60, 480, 450));
}

void MainWindowTest::windowSizeFollowsTheMenuBar() {
    WindowUnderTest ui;
    QWidget* client = ui.window.centralWidget();
    const int bar = ui.window.menuBar()->height();
    QVERIFY(bar > 0);
    QCOMPARE(client->size(), QSize(505, 516));
    QCOMPARE(client->geometry().top(), bar);
    QCOMPARE(ui.window.size(), QSize(505, 516 + bar));
    QCOMPARE(ui.window.minimumSize(), ui.window.maximumSize());

    // A resize request leaves the window and the grid where they were.
    ui.window.resize(700, 800);
    QCoreApplication::processEvents();
    QCOMPARE(ui.window.size(), QSize(505, 516 + bar));
    QCOMPARE(ui.block(0)->geometry(), QRect(16, 480, 60, 30));
}

void MainWindowTest::focusOrder() {
    WindowUnderTest ui;
    const QStringList order{"Command2", "Command3", "Command4", "suu_0", "Command5", "Command1"};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    for (int index = 1; index < pelizo::blockCount; ++index) {
        QCOMPARE(ui.block(index)->focusPolicy(), Qt::NoFocus);
    }
    // Pressing a block does not take the focus from the button that has it.
    ui.press(0);
    QCOMPARE(QApplication::focusWidget(), ui.button("Command1"));
}

// The menus carry no access keys; the platform's own way in stays: Alt alone selects the bar,
// and the title that has the keyboard shows in the selection colour before any menu opens, as
// the arrow keys move it.
void MainWindowTest::altKeySelectsTheMenuBar() {
    WindowUnderTest ui;
    QMenuBar* bar = ui.window.menuBar();
    const QColor selection = bar->palette().color(QPalette::Highlight);
    const auto selectedTitles = [&] {
        const QImage picture = bar->grab().toImage();
        QStringList titles;
        for (const char* name : {"m1", "m2", "m3", "m4", "m5"}) {
            const QRect title = bar->actionGeometry(ui.menu(name)->menuAction());
            const QPoint middle = (QRectF(title).center() * picture.devicePixelRatio()).toPoint();
            // Left of the title's text, inside its frame.
            const QPoint spot(int((title.left() + 3) * picture.devicePixelRatio()), middle.y());
            if (QColor(picture.pixel(spot)) == selection) titles << QLatin1String(name);
        }
        return titles;
    };
    QVERIFY(!bar->activeAction());
    QCOMPARE(selectedTitles(), QStringList());
    QTest::keyClick(&ui.window, Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(bar->activeAction(), ui.menu("m1")->menuAction());
    QVERIFY(!ui.menu("m1")->isVisible());
    QCOMPARE(selectedTitles(), QStringList{"m1"});
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), ui.menu("m2")->menuAction());
    QCOMPARE(selectedTitles(), QStringList{"m2"});
    QTest::keyClick(bar, Qt::Key_Escape);
    QVERIFY(!bar->activeAction());
    QCOMPARE(selectedTitles(), QStringList());
}

void MainWindowTest::anyMouseButtonPresses_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers();
    QTest::newRow("left+shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("right+control") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("middle+alt") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::AltModifier);
}

void MainWindowTest::anyMouseButtonPresses() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowUnderTest ui;
    startPairedPractice(ui);

    // The press alone acts: the first block is chosen before any release.
    QTest::mousePress(ui.block(0), button, modifiers);
    QCOMPARE(ui.block(0)->font().pointSizeF(), 17.0);
    QTest::mouseRelease(ui.block(0), button, modifiers);
    QTest::mousePress(ui.block(1), button, modifiers);
    QCOMPARE(ui.block(0)->font().pointSizeF(), 14.0);
    expectColumn(ui, 0, {-3, 8, -2, 7, -1, 6, 0, 5}, 10);
    QTest::mouseRelease(ui.block(1), button, modifiers);
    QCOMPARE(ui.window.game().state.moveNo, 2);
}

void MainWindowTest::keyboardAndReleaseDoNothing() {
    WindowUnderTest ui;
    startPairedPractice(ui);
    const pelizo::GameState& state = ui.window.game().state;
    pelizo::ui::BlockButton* first = ui.block(0);
    first->setFocus();
    QCOMPARE(QApplication::focusWidget(), first);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select}) {
        QTest::keyClick(first, key);
        QCOMPARE(state.pressCount, 0);
        QCOMPARE(first->font().pointSizeF(), 13.5);
    }
    QSignalSpy clicks(first, &QPushButton::clicked);
    QTest::mouseRelease(first, Qt::LeftButton);
    QCOMPARE(state.pressCount, 0);

    // A click is one press: the first counts, the release adds nothing.
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(state.pressCount, 1);
    QCOMPARE(first->font().pointSizeF(), 17.0);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(state.pressCount, 0);
    QCOMPARE(first->font().pointSizeF(), 14.0);
    QCOMPARE(state.moveNo, 1);
    QCOMPARE(clicks.count(), 0);
}

void MainWindowTest::hiddenBlockIgnoresPresses() {
    WindowUnderTest ui;
    startPairedPractice(ui);
    const pelizo::GameState& state = ui.window.game().state;
    // Block 30 (column 2) and block 10 (row 10) lie on the edge that the rules' own bounds let
    // through; hidden, they must not start a pair.
    for (int index : {30, 10, 119}) {
        QVERIFY(ui.block(index)->isHidden());
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(ui.block(index), button);
            QCOMPARE(state.pressCount, 0);
        }
        QCOMPARE(ui.block(index)->font().pointSizeF(), 13.5);
    }
    // A block that a move hid inside the board ignores presses as well.
    ui.press(0);
    ui.press(1);
    QVERIFY(ui.block(9)->isHidden());
    QTest::mousePress(ui.block(9), Qt::LeftButton);
    QCOMPARE(state.pressCount, 0);
}

void MainWindowTest::gamePlayedWithTheMouse() {
    WindowUnderTest ui;
    startPairedPractice(ui);
    QCOMPARE(ui.button("Command1")->text(), QStringLiteral("スタート：練習"));
    QCOMPARE(ui.button("Command3")->text(), QStringLiteral("和： 5"));
    QVERIFY(ui.timer()->isActive());
    QCOMPARE(ui.timer()->interval(), 200);
    for (int index = 0; index < pelizo::blockCount; ++index) {
        const bool active = pelizo::blockColumn(index) < 2 && pelizo::blockRow(index) < 10;
        QCOMPARE(ui.block(index)->isHidden(), !active);
    }
    expectColumn(ui, 0, pairedColumn, 10);
    expectColumn(ui, 1, pairedColumn, 10);
    expectAids(ui, {false, false, false});

    // First move: the pair at the bottom of column 0; the column falls by two rows.
    ui.button("Command5")->setFocus();
    ui.press(0);
    QCOMPARE(ui.block(0)->font().pointSizeF(), 17.0);
    ui.press(1);
    QCOMPARE(ui.block(0)->font().pointSizeF(), 14.0);
    QCOMPARE(ui.block(1)->font().pointSizeF(), 13.5);
    expectColumn(ui, 0, {-3, 8, -2, 7, -1, 6, 0, 5}, 10);
    expectColumn(ui, 1, pairedColumn, 10);
    QCOMPARE(QApplication::focusWidget(), ui.button("Command1"));
    expectAids(ui, {true, true, true});

    // サーチ marks the pair found after the move; any completed selection removes the marks.
    ui.choose("m5a");
    expectUnderlined(ui, {0, 1});
    ui.press(5);
    ui.press(5);
    expectUnderlined(ui, {});
    QCOMPARE(ui.block(5)->font().pointSizeF(), 14.0);
    QTest::mouseClick(ui.button("Command3"), Qt::LeftButton);
    expectUnderlined(ui, {0, 1});

    // A diagonal pair: 8 in column 0, row 1 and -3 in column 1, row 2.
    ui.press(1);
    ui.press(17);
    expectUnderlined(ui, {});
    expectColumn(ui, 0, {-3, -2, 7, -1, 6, 0, 5}, 10);
    expectColumn(ui, 1, {-4, 9, 8, -2, 7, -1, 6, 0, 5}, 10);

    // １つ前 takes it back; no pair is known for サーチ until the next erasure.
    ui.choose("m5a");
    expectUnderlined(ui, {1, 2});
    ui.choose("m5b");
    expectUnderlined(ui, {});
    expectColumn(ui, 0, {-3, 8, -2, 7, -1, 6, 0, 5}, 10);
    expectColumn(ui, 1, pairedColumn, 10);
    expectAids(ui, {true, false, true});
    ui.choose("m5a");
    QTest::mouseClick(ui.button("Command3"), Qt::LeftButton);
    expectUnderlined(ui, {});

    // Emptying column 0 closes it: column 1 moves into its place.
    for (int move = 0; move < 4; ++move) {
        ui.press(0);
        ui.press(1);
    }
    expectColumn(ui, 0, pairedColumn, 10);
    expectColumn(ui, 1, {}, 10);

    // 再開 deals nothing new: the board as it was dealt, the clock on, no aid offered.
    const std::size_t drawsBefore = ui.random.taken();
    ui.choose("m1b");
    QCOMPARE(ui.random.taken(), drawsBefore);
    expectColumn(ui, 0, pairedColumn, 10);
    expectColumn(ui, 1, pairedColumn, 10);
    QVERIFY(ui.block(30)->isHidden());
    QCOMPARE(ui.block(0)->font().pointSizeF(), 14.0);
    QVERIFY(ui.timer()->isActive());
    expectAids(ui, {false, false, false});
}

void MainWindowTest::recordsListBesideTheGame_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("一覧") << "m1c";
    QTest::newRow("time button") << "Command4";
}

// 一覧 and the time button only show the lists: the time an earlier cleared game left behind is
// not ranked a second time, the main window goes on taking input with its clock running, and
// asking again brings the same window to the front.
void MainWindowTest::recordsListBesideTheGame() {
    QFETCH(QString, entry);
    WindowUnderTest ui;
    const auto openList = [&] {
        if (entry == QLatin1String("Command4")) {
            QTest::mouseClick(ui.button("Command4"), Qt::LeftButton);
        } else {
            ui.choose("m1c");
        }
    };
    ui.choose("m1a");  // 初級 和 １桁: a category with a list of its own
    ui.window.game().clearTime = 125;
    openList();

    pelizo::ui::RecordsWindow* records = openRecordsWindow();
    QVERIFY(records);
    QCOMPARE(ui.window.game().clearTime, 0);
    QCOMPARE(records->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(records->findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden());
    QCOMPARE(records->findChild<QLabel*>(QStringLiteral("jikan9"))->text(),
             QStringLiteral("0:00:00"));
    QCOMPARE(records->findChild<QLabel*>(QStringLiteral("namae_0"))->text(), QString());
    QVERIFY(ui.timer()->isActive());

    ui.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ui.window));
    const std::size_t draws = ui.random.taken();
    QTest::mouseClick(ui.button("Command1"), Qt::LeftButton);
    QVERIFY(ui.random.taken() > draws);
    QVERIFY(ui.timer()->isActive());

    openList();
    QCOMPARE(openRecordsWindow(), records);
    QVERIFY(QTest::qWaitForWindowActive(records));
    QCOMPARE(ui.window.findChildren<pelizo::ui::RecordsWindow*>().size(), 1);

    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!openRecordsWindow());
    QCOMPARE(QFileInfo(ui.directory.filePath(QStringLiteral("48216.rnk"))).size(), 0);
}

void MainWindowTest::endingTheProgram_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Command5") << "Command5";
    QTest::newRow("終了") << "m1d";
    QTest::newRow("frame") << "frame";
}

void MainWindowTest::endingTheProgram() {
    QFETCH(QString, way);
    WindowUnderTest ui;
    ui.choose("m5c");
    ui.choose("m1c");
    QWidget* help = ui.window.findChild<QWidget*>(QStringLiteral("Form2"));
    QVERIFY(help && help->isVisible());
    QVERIFY(openRecordsWindow());
    if (way == QLatin1String("Command5")) {
        QTest::mouseClick(ui.button("Command5"), Qt::LeftButton);
    } else if (way == QLatin1String("m1d")) {
        ui.choose("m1d");
    } else {
        ui.window.close();
    }
    QVERIFY(ui.window.isHidden());
    QVERIFY(!openRecordsWindow());
    help = ui.window.findChild<QWidget*>(QStringLiteral("Form2"));
    QVERIFY(!help || !help->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
