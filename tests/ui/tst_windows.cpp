// The three windows on a desktop: tooltips of the buttons, the records and help windows owned by
// the main window and opened beside it, and no maximise button on windows of a fixed size.
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "recordswindow.h"
#include "windowundertest.h"

using pelizo::ui::testing::WindowUnderTest;

namespace {

// The window 一覧 (the time button) or 説明 opened, found by its object name.
QWidget* openOwnedWindow(WindowUnderTest& ui, const QString& name) {
    if (name == QLatin1String("Form3")) {
        QTest::mouseClick(ui.button("Command4"), Qt::LeftButton);
    } else {
        ui.choose("m5c");
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) return window;
    }
    return nullptr;
}

// The window as the player first sees it: on screen and drawn, before the player can move it.
void waitUntilDrawn(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
}

QList<QRect> mainButtons(WindowUnderTest& ui) {
    QList<QRect> buttons;
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        QPushButton* button = ui.button(name);
        buttons.append(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    return buttons;
}

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { pelizo::ui::testing::setUpTestApplication(); }
    void cleanup() { QToolTip::hideText(); }

    void toolTips_data();
    void toolTips();
    void ownedWindows_data();
    void ownedWindows();
    void mainWindowOpensInsideTheScreen();
    void openBesideTheMainWindow_data();
    void openBesideTheMainWindow();
    void helpShownAgainKeepsItsPlace();
    void helpShownAgainFollowsTheMainWindow_data();
    void helpShownAgainFollowsTheMainWindow();
    void secondWindowTakesTheOtherSide();
};

void TestWindows::toolTips_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("スタート") << "Form1"
                              << "Command1"
                              << "選んだレベルで新しいゲームを始めます。";
    QTest::newRow("digits")
        << "Form1"
        << "Command2"
        << "目標の数の桁数（１桁・２桁）を切り替えて、新しいゲームを始めます。\n"
           "積と商では変わりません。";
    QTest::newRow("target: a hint that costs the ranking")
        << "Form1"
        << "Command3"
        << "サーチ：消せる２つのブロックに下線を引きます。\n使うと、このゲームは記録に残りません。";
    QTest::newRow("time: opens the records")
        << "Form1"
        << "Command4"
        << "ゲームの時間です。クリックすると成績一覧を開きます。";
    QTest::newRow("終了") << "Form1"
                          << "Command5"
                          << "プログラムを終了します。";
    QTest::newRow("初期化: all 16 lists") << "Form3"
                                          << "Command2"
                                          << "全16種類の成績一覧の名前と時間を消去します。\n"
                                             "表示中の一覧だけではありません。";
}

// The player rests the pointer on the button and its tooltip shows.
void TestWindows::toolTips() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, text);
    WindowUnderTest ui;
    QWidget* owner = window == QLatin1String("Form1") ? &ui.window : openOwnedWindow(ui, window);
    QVERIFY(owner);
    QPushButton* target = nullptr;
    for (QPushButton* each : owner->findChildren<QPushButton*>(button)) {
        if (each->window() == owner) target = each;
    }
    QVERIFY(target);
    QCOMPARE(target->toolTip(), text);
    const QPoint inside = target->rect().center();
    QHelpEvent hover(QEvent::ToolTip, inside, target->mapToGlobal(inside));
    QApplication::sendEvent(target, &hover);
    QTRY_COMPARE(QToolTip::text(), text);
}

void TestWindows::ownedWindows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("records window from the time button") << "Form3" << QSize(272, 418);
    QTest::newRow("help window from 説明") << "Form2" << QSize(293, 346);
}

// A dialog-like window with the main window as its transient parent: the window manager keeps
// it above the main window and out of the task bar. Its size, caption-bar buttons and modality
// are those of a fixed-size window opened without blocking.
void TestWindows::ownedWindows() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    WindowUnderTest ui;
    QWidget* window = openOwnedWindow(ui, name);
    QVERIFY(window);
    QCOMPARE(window->parentWidget(), &ui.window);
    QCOMPARE(window->windowType(), Qt::Dialog);
    QVERIFY(window->windowHandle());
    QCOMPARE(window->windowHandle()->transientParent(), ui.window.windowHandle());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Inside the available area, frame and all, with a minimise but no maximise button.
void TestWindows::mainWindowOpensInsideTheScreen() {
    WindowUnderTest ui;
    const QRect available = ui.window.screen()->availableGeometry();
    const QRect frame = ui.window.frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1, %2 %3 x %4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    const Qt::WindowFlags flags = ui.window.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
}

void TestWindows::openBesideTheMainWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mainLeft");  // the main window's frame; -1: at the right edge
    QTest::addColumn<QString>("side");
    QTest::newRow("records, main window at the left edge") << "Form3" << 0 << "right";
    QTest::newRow("records, main window at the right edge") << "Form3" << -1 << "left";
    QTest::newRow("help, main window at the left edge") << "Form2" << 0 << "right";
    QTest::newRow("help, main window at the right edge") << "Form2" << -1 << "left";
}

// Beside the main window with the top edges level, covering neither it nor its buttons.
void TestWindows::openBesideTheMainWindow() {
    QFETCH(QString, name);
    QFETCH(int, mainLeft);
    QFETCH(QString, side);
    WindowUnderTest ui;
    const QRect available = ui.window.screen()->availableGeometry();
    const int width = ui.window.frameGeometry().width();
    ui.window.move(mainLeft < 0 ? available.right() + 1 - width : mainLeft, available.top() + 40);
    QWidget* window = openOwnedWindow(ui, name);
    QVERIFY(window);
    const QRect owner = ui.window.frameGeometry();
    const QRect placed = window->frameGeometry();
    QVERIFY(available.contains(placed));
    QCOMPARE(placed.top(), owner.top());
    if (side == QLatin1String("right")) {
        QCOMPARE(placed.left(), owner.right() + 1);
    } else {
        QCOMPARE(placed.right(), owner.left() - 1);
    }
    for (const QRect& button : mainButtons(ui)) QVERIFY(!placed.intersects(button));
}

// A help window that was hidden comes back where the player left it.
void TestWindows::helpShownAgainKeepsItsPlace() {
    WindowUnderTest ui;
    QWidget* help = openOwnedWindow(ui, QStringLiteral("Form2"));
    QVERIFY(help);
    waitUntilDrawn(help);
    help->move(help->pos() + QPoint(-30, 25));
    const QPoint left = help->pos();
    QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(help->isHidden());
    QCOMPARE(openOwnedWindow(ui, QStringLiteral("Form2")), help);
    QCOMPARE(help->pos(), left);
}

void TestWindows::helpShownAgainFollowsTheMainWindow_data() {
    QTest::addColumn<bool>("playerMoves");   // the player moves the help window before hiding it
    QTest::addColumn<bool>("shownBetween");  // then it is shown and hidden once more, unmoved
    QTest::addColumn<QString>("hideWith");
    QTest::addColumn<bool>("beside");  // expected: beside the main window where it stands now
    QTest::newRow("left where it opened, hidden with 戻る") << false << false << "戻る" << true;
    QTest::newRow("left where it opened, hidden with Esc") << false << false << "Esc" << true;
    QTest::newRow("moved by the player") << true << false << "戻る" << false;
    QTest::newRow("moved by the player, hidden with Esc") << true << false << "Esc" << false;
    QTest::newRow("moved, then shown once more and left there") << true << true << "戻る" << true;
}

// 戻る or Esc hides the help window; the main window moves on; 説明 shows the help window again:
// beside the main window as it stands now, unless the player put the help window somewhere
// since it was last shown.
void TestWindows::helpShownAgainFollowsTheMainWindow() {
    QFETCH(bool, playerMoves);
    QFETCH(bool, shownBetween);
    QFETCH(QString, hideWith);
    QFETCH(bool, beside);
    WindowUnderTest ui;
    const QRect available = ui.window.screen()->availableGeometry();
    ui.window.move(available.topLeft() + QPoint(10, 20));
    QWidget* help = openOwnedWindow(ui, QStringLiteral("Form2"));
    QVERIFY(help);
    const auto hide = [&] {
        if (hideWith == QLatin1String("Esc")) {
            QTest::keyClick(help, Qt::Key_Escape);
        } else {
            QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        }
        QVERIFY(help->isHidden());
    };
    waitUntilDrawn(help);
    if (playerMoves) help->move(help->pos() + QPoint(40, 300));
    const QPoint putThere = help->pos();
    hide();
    if (shownBetween) {
        QCOMPARE(openOwnedWindow(ui, QStringLiteral("Form2")), help);
        QCOMPARE(help->pos(), putThere);
        waitUntilDrawn(help);
        hide();
    }
    ui.window.move(ui.window.pos() + QPoint(60, 50));
    QCOMPARE(openOwnedWindow(ui, QStringLiteral("Form2")), help);
    const QRect owner = ui.window.frameGeometry();
    if (beside) {
        QCOMPARE(help->frameGeometry().topLeft(), QPoint(owner.right() + 1, owner.top()));
    } else {
        QCOMPARE(help->pos(), putThere);
    }
}

// With the records window open to the right of the main window (in the middle of the screen),
// the help window opens on the left, so that neither hides the other.
void TestWindows::secondWindowTakesTheOtherSide() {
    WindowUnderTest ui;
    const QRect available = ui.window.screen()->availableGeometry();
    ui.window.move(available.center().x() - ui.window.frameGeometry().width() / 2,
                   available.top() + 40);
    QWidget* records = openOwnedWindow(ui, QStringLiteral("Form3"));
    QWidget* help = openOwnedWindow(ui, QStringLiteral("Form2"));
    QVERIFY(records && help);
    const QRect owner = ui.window.frameGeometry();
    QCOMPARE(records->frameGeometry().left(), owner.right() + 1);
    QCOMPARE(help->frameGeometry().right(), owner.left() - 1);
    QCOMPARE(help->frameGeometry().top(), owner.top());
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
