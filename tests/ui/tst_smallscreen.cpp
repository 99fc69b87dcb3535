// The windows on screens smaller than they are: each fits inside the available area. Where the
// design does not fit, it shrinks by one factor and every control keeps its scaled place, in
// view at once; where even the smallest legible factor does not fit, the controls scroll, keep
// their design places and can all be seen and used.
// The screen comes from the test's offscreen configuration; PELIZO_TEST_STEP is the factor's
// step (in thirtieths) expected there, PELIZO_TEST_SCROLLING names the windows that must scroll.
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include "designscale.h"
#include "recordsfixture.h"
#include "recordshost.h"
#include "recordswindow.h"
#include "screenfit.h"
#include "windowundertest.h"
#include "wrappedtextlabel.h"

using namespace pelizo::ui;
using namespace pelizo::ui::testing;

namespace {

bool mustScroll(const QString& name) {
    return qEnvironmentVariable("PELIZO_TEST_SCROLLING").split(QLatin1Char(',')).contains(name);
}

DesignScale expectedScale() {
    return DesignScale(qEnvironmentVariableIntValue("PELIZO_TEST_STEP"));
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) return window;
    }
    return nullptr;
}

QWidget* openWindow(WindowUnderTest& ui, const QString& name) {
    if (name == QLatin1String("Form1")) return &ui.window;
    if (name == QLatin1String("Form3")) {
        QTest::mouseClick(ui.button("Command4"), Qt::LeftButton);
    } else {
        ui.choose("m5c");
    }
    return shownWindow(name);
}

QScrollArea* scrollerOf(QWidget* window) {
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (area->window() == window) return area;
    }
    return nullptr;
}

// The controls of the window itself, not those of the windows it owns.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QLabel*>(widget);
        if (control && widget->window() == window && !widget->isHidden()) controls.append(widget);
    }
    return controls;
}

// Scrolls the control into view; then the pointer at its centre must land on it.
void expectReachable(QWidget* window, QWidget* control) {
    if (QScrollArea* area = scrollerOf(window)) area->ensureWidgetVisible(control, 0, 0);
    const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
    const QByteArray name = control->objectName().toLatin1();
    QVERIFY2(window->rect().contains(shown), name);
    QWidget* hit = window->childAt(shown.center());
    QVERIFY2(hit == control || control->isAncestorOf(hit), name);
}

void expectInsideTheScreen(QWidget* window) {
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1 at %2, %3 %4 x %5 on %6 x %7")
                                                       .arg(window->objectName())
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
}

// Clicks the control through its window, where the player's pointer would be.
void clickThroughWindow(QWidget* window, QWidget* control) {
    if (QScrollArea* area = scrollerOf(window)) area->ensureWidgetVisible(control, 0, 0);
    const QPoint centre = control->mapTo(window, control->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Where the keyboard focus goes with each press of Tab, starting from the focused control.
QStringList tabStops(int presses) {
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

// How much of the main window's five buttons, as they stand on the screen, `frame` covers.
long long buttonsCovered(WindowUnderTest& ui, const QRect& frame) {
    long long area = 0;
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        QPushButton* button = ui.button(name);
        const QRect common = frame & QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!common.isEmpty()) area += static_cast<long long>(common.width()) * common.height();
    }
    return area;
}

// Whether the window shows the control wholly, as it stands, without scrolling.
bool inViewAtOnce(QWidget* window, QWidget* control) {
    return window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
}

// The main window's five buttons and its menu bar, as they stand on the screen.
QList<QRect> mainControlsOnScreen(WindowUnderTest& ui) {
    QList<QRect> places;
    QWidget* bar = ui.window.menuBar();
    places.append(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        QPushButton* button = ui.button(name);
        places.append(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    return places;
}

void expectNameEntry(RecordsWindow* window) {
    QVERIFY(window);
    expectInsideTheScreen(window);
    QCOMPARE(scrollerOf(window) != nullptr, mustScroll(QStringLiteral("Form3")));
    auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QVERIFY(!text1->isHidden());
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("Label6"))->isHidden());
    // The owner, active before, counts as active for its window until the activation arrives.
    QTRY_COMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(tabStops(3), QStringList({"Command1", "Command2", "Text1"}));
    expectReachable(window, text1);
    typeText(text1, QStringLiteral("たろう"));
    clickThroughWindow(window, window->findChild<QPushButton*>(QStringLiteral("Command1")));
}

}  // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpTestApplication(); }

    void windowFits_data();
    void windowFits();
    void everyControlCanBeReached_data();
    void everyControlCanBeReached();
    void everyControlInViewAtOnce_data();
    void everyControlInViewAtOnce();
    void chosenBlockKeepsItsRatio_data();
    void chosenBlockKeepsItsRatio();
    void blocksPlayThroughTheScrolledBoard();
    void mainFocusOrderKept();
    void nameEntryOnTheSmallScreen();
    void ownedWindowsLeaveTheButtonsAndMenusFree();
    void helpTextsKeepToTheirPlaces_data();
    void helpTextsKeepToTheirPlaces();
    void ownedWindowCoversAsLittleOfTheButtonsAsItCan_data();
    void ownedWindowCoversAsLittleOfTheButtonsAsItCan();
    void everyControlMovesIntoTheScrollArea_data();
    void everyControlMovesIntoTheScrollArea();
};

void TestSmallScreen::windowFits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::newRow("main window") << "Form1" << QSize(505, 516) << "suu_0" << QRect(16, 480, 60, 30);
    QTest::newRow("main window, 終了")
        << "Form1" << QSize(505, 516) << "Command5" << QRect(440, 8, 49, 33);
    QTest::newRow("records window")
        << "Form3" << QSize(272, 418) << "Command1" << QRect(216, 384, 49, 25);
    QTest::newRow("help window") << "Form2" << QSize(293, 346) << "Command1"
                                 << QRect(200, 312, 81, 28);
}

// Wholly inside the available area, at the screen's factor: scrolling exactly where no legible
// factor fits, with every control at its design place inside the scrolled content; otherwise
// every control at its place of the design scaled by the factor, edge by edge.
void TestSmallScreen::windowFits() {
    QFETCH(QString, name);
    QFETCH(QSize, design);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    WindowUnderTest ui;
    QCOMPARE(ui.window.designScale().step(), expectedScale().step());
    QWidget* window = openWindow(ui, name);
    QVERIFY(window);
    expectInsideTheScreen(window);
    QScrollArea* area = scrollerOf(window);
    QCOMPARE(area != nullptr, mustScroll(name));
    QWidget* content = area ? area->widget() : window;
    if (name == QLatin1String("Form1")) content = area ? area->widget() : ui.window.centralWidget();
    const DesignScale scale = expectedScale();
    QCOMPARE(content->size(), scale.size(design));
    QWidget* found = content->findChild<QWidget*>(control);
    QVERIFY(found);
    QCOMPARE(found->parentWidget(), content);
    QCOMPARE(found->geometry(), scale.rect(place));
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

void TestSmallScreen::everyControlCanBeReached_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << "Form1";
    QTest::newRow("records window") << "Form3";
    QTest::newRow("help window") << "Form2";
}

void TestSmallScreen::everyControlCanBeReached() {
    QFETCH(QString, name);
    WindowUnderTest ui;
    QWidget* window = openWindow(ui, name);
    QVERIFY(window);
    const QList<QWidget*> controls = controlsOf(window);
    QVERIFY(controls.size() >= (name == QLatin1String("Form1") ? 125 : 6));
    for (QWidget* control : controls) {
        expectReachable(window, control);
        if (QTest::currentTestFailed()) return;
    }
}

void TestSmallScreen::everyControlInViewAtOnce_data() { everyControlCanBeReached_data(); }

// Where the design shrank to fit, nothing needs scrolling: the menu bar, the five buttons and
// every block of an 上級 board, the records window with its name entry and the help window with
// its 戻る are all in view at once, inside the screen.
void TestSmallScreen::everyControlInViewAtOnce() {
    QFETCH(QString, name);
    if (mustScroll(name)) QSKIP("the window scrolls on this screen");
    WindowUnderTest ui;
    ui.choose("kyu_3");
    QWidget* window = name == QLatin1String("Form3") ? nullptr : openWindow(ui, name);
    if (name == QLatin1String("Form3")) {
        // A cleared game's window, which shows the name entry as well.
        RecordsWindow* records = ui.clearBeginnerBoard();
        QVERIFY(records);
        QVERIFY(!records->findChild<QLineEdit*>(QStringLiteral("Text1"))->isHidden());
        expectInsideTheScreen(records);
        for (QWidget* control : controlsOf(records)) {
            QVERIFY2(inViewAtOnce(records, control), control->objectName().toLatin1());
        }
        records->discard();
        return;
    }
    QVERIFY(window);
    expectInsideTheScreen(window);
    QVERIFY(!scrollerOf(window));
    const QList<QWidget*> controls = controlsOf(window);
    QVERIFY(controls.size() >= (name == QLatin1String("Form1") ? 125 : 6));
    for (QWidget* control : controls) {
        QVERIFY2(inViewAtOnce(window, control), control->objectName().toLatin1());
    }
    if (name == QLatin1String("Form1")) {
        QVERIFY(inViewAtOnce(window, ui.window.menuBar()));
        QCOMPARE(ui.window.menuBar()->height(), ui.window.menuBar()->sizeHint().height());
    }
}

void TestSmallScreen::chosenBlockKeepsItsRatio_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("designPoints");
    QTest::newRow("before the first press") << 0 << 13.5;
    QTest::newRow("chosen") << 1 << 17.0;
    QTest::newRow("pressed again: once chosen") << 2 << 14.0;
}

// The block's sizes shrink by the window's factor, so the chosen block stays 17 / 14 of a
// block once chosen, and it still reads as chosen.
void TestSmallScreen::chosenBlockKeepsItsRatio() {
    QFETCH(int, presses);
    QFETCH(double, designPoints);
    WindowUnderTest ui;
    const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
    QVERIFY(ui.scriptSum(0, 5, {column, column}));
    ui.choose("kyu_0");
    for (int press = 0; press < presses; ++press) ui.press(0);
    const double factor = ui.window.designScale().factor();
    QCOMPARE(ui.block(0)->font().pointSizeF(), designPoints * factor);
    QCOMPARE(ui.block(0)->isChosen(), presses == 1);
}

// A game of 練習 played through the pointer on the scrolled board: the bottom pair of a column
// erases, and the view stays where the player scrolled it, although the focus goes back to the
// start button at the top.
void TestSmallScreen::blocksPlayThroughTheScrolledBoard() {
    WindowUnderTest ui;
    const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};  // target 5: pairs stacked
    QVERIFY(ui.scriptSum(0, 5, {column, column}));
    ui.choose("kyu_0");
    QVERIFY(ui.timer()->isActive());
    QScrollArea* area = scrollerOf(&ui.window);
    if (area) area->ensureWidgetVisible(ui.block(0), 0, 0);
    const int scrolled = area ? area->verticalScrollBar()->value() : 0;
    QCOMPARE(scrolled > 0, area != nullptr);  // the bottom row lies below the first view
    for (int index : {0, 1}) {
        const QPoint centre = ui.block(index)->mapTo(&ui.window, ui.block(index)->rect().center());
        QTest::mousePress(ui.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(ui.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QCOMPARE(ui.block(0)->text(), QStringLiteral("-3"));  // -4 and 9 erased, the rest fell
    QCOMPARE(QApplication::focusWidget(), ui.button("Command1"));
    if (area) QCOMPARE(area->verticalScrollBar()->value(), scrolled);
}

void TestSmallScreen::mainFocusOrderKept() {
    WindowUnderTest ui;
    QCOMPARE(QApplication::focusWidget(), ui.button("Command1"));
    QCOMPARE(tabStops(6),
             QStringList({"Command2", "Command3", "Command4", "suu_0", "Command5", "Command1"}));
}

// After a cleared game: the name prompt and the entry show, the entry has the focus, Tab goes
// on to 戻る and 初期化, and 戻る clicked where it shows saves the typed name. The window is the
// main window's own, at its factor.
void TestSmallScreen::nameEntryOnTheSmallScreen() {
    WindowUnderTest ui;
    RecordsWindow* records = ui.clearBeginnerBoard();
    expectNameEntry(records);
    if (openRecordsWindow()) openRecordsWindow()->close();  // a failed check must not leave it
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(openRecordsWindow(), nullptr);
    QFile file(ui.directory.filePath(QStringLiteral("48216.rnk")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(storedName(file.readAll(), 0), QByteArray("\x82\xbd\x82\xeb\x82\xa4"));
}

// Both owned windows open at once, where the screen has room beside the main window: neither
// hides any of its five buttons or its menu bar.
void TestSmallScreen::ownedWindowsLeaveTheButtonsAndMenusFree() {
    WindowUnderTest ui;
    QWidget* records = openWindow(ui, QStringLiteral("Form3"));
    QWidget* help = openWindow(ui, QStringLiteral("Form2"));
    QVERIFY(records && help);
    const QRect available = ui.window.screen()->availableGeometry();
    const int besideRoom = available.width() - ui.window.frameGeometry().width();
    if (besideRoom < std::max(records->frameGeometry().width(), help->frameGeometry().width())) {
        QSKIP("no room beside the main window on this screen");
    }
    for (const QRect& control : mainControlsOnScreen(ui)) {
        QVERIFY(!records->frameGeometry().intersects(control));
        QVERIFY(!help->frameGeometry().intersects(control));
    }
}

void TestSmallScreen::helpTextsKeepToTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Label2") << "Label2";
    QTest::newRow("Label3") << "Label3";
    QTest::newRow("Label4") << "Label4";
}

// At the screen's factor every line of the long texts, one em apart, shows whole: the ems of all
// its lines inside the label (the design itself lets the last line's em reach a pixel past
// Label4, below its glyphs), and the credit line still ends before 戻る.
void TestSmallScreen::helpTextsKeepToTheirPlaces() {
    QFETCH(QString, name);
    WindowUnderTest ui;
    QWidget* help = openWindow(ui, QStringLiteral("Form2"));
    QVERIFY(help);
    auto* label = help->findChild<WrappedTextLabel*>(name);
    QVERIFY(label);
    const int allowance = ui.window.designScale().isDesign() ? 1 : 0;
    const int textHeight = label->heightForWidth(label->width());
    QVERIFY2(textHeight <= label->height() + allowance,
             qPrintable(QStringLiteral("%1 lines of %2 pixels in %3")
                            .arg(label->lineCount(label->width()))
                            .arg(label->lineStep())
                            .arg(label->height())));
    const QWidget* credit = help->findChild<QLabel*>(QStringLiteral("Label5"));
    const QWidget* back = help->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(credit->geometry().right() < back->geometry().left());
    QVERIFY(credit->geometry().bottom() < help->height());
}

void TestSmallScreen::ownedWindowCoversAsLittleOfTheButtonsAsItCan_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("records window") << "Form3";
    QTest::newRow("help window") << "Form2";
}

// Beside the main window where the screen has room, otherwise over as little of its five
// buttons as any place on the screen: every place the window fits is tried.
void TestSmallScreen::ownedWindowCoversAsLittleOfTheButtonsAsItCan() {
    QFETCH(QString, name);
    WindowUnderTest ui;
    QWidget* window = openWindow(ui, name);
    QVERIFY(window);
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    long long least = buttonsCovered(ui, frame);
    for (int x = available.left(); x + frame.width() <= available.right() + 1; ++x) {
        for (int y = available.top(); y + frame.height() <= available.bottom() + 1; ++y) {
            least = std::min(least, buttonsCovered(ui, QRect(QPoint(x, y), frame.size())));
        }
    }
    QCOMPARE(buttonsCovered(ui, frame), least);
}

void TestSmallScreen::everyControlMovesIntoTheScrollArea_data() {
    QTest::addColumn<QString>("children");
    // w: a control, h: a control hidden on purpose, o: a helper object that is no widget.
    QTest::newRow("controls only") << "wwhw";
    QTest::newRow("a helper first") << "owwhww";
    QTest::newRow("helpers between") << "wowhowo";
    QTest::newRow("helpers last") << "wwhoo";
}

// Whatever else the window holds, every one of its controls ends up in the scrolled content
// in its place, each shown or hidden as before; the other children stay with the window.
void TestSmallScreen::everyControlMovesIntoTheScrollArea() {
    QFETCH(QString, children);
    QWidget window;
    window.setFixedSize(300, 400);
    std::vector<std::pair<QWidget*, bool>> controls;
    std::vector<QObject*> helpers;
    for (const QChar kind : children) {
        if (kind == QLatin1Char('o')) {
            helpers.push_back(new QObject(&window));
            continue;
        }
        auto* control = new QWidget(&window);
        const int index = int(controls.size());
        control->setGeometry(10, 40 * index, 50, 30);
        const bool hidden = kind == QLatin1Char('h');
        control->setHidden(hidden);
        controls.emplace_back(control, hidden);
    }
    QVERIFY(scrollWhenTooLarge(window, QSize(200, 200)));
    auto* area = window.findChild<QScrollArea*>();
    QVERIFY(area);
    for (int index = 0; index < int(controls.size()); ++index) {
        const auto& [control, hidden] = controls[std::size_t(index)];
        QCOMPARE(control->parentWidget(), area->widget());
        QCOMPARE(control->geometry(), QRect(10, 40 * index, 50, 30));
        QCOMPARE(control->isHidden(), hidden);
    }
    for (QObject* helper : helpers) QCOMPARE(helper->parent(), &window);
}

QTEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
