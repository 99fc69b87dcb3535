// Tests of the help window Form2: its texts and places, 戻る, showing again, the close box.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "appsetup.h"
#include "fonts.h"
#include "helphost.h"
#include "helpwindow.h"
#include "labelink.h"

using namespace pelizo::ui;
using pelizo::ui::testing::inkBottom;

namespace {

// Counts over all widgets of the application, whatever their parent and whether shown or hidden. A
// closed window still waiting for its deferred delete counts too, so a result of 1 also proves
// that no older copy is left.
int windowsNamed(const char* name) {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String(name)) ++count;
    }
    return count;
}

}  // namespace

// Each test function, and each data row, runs between init() and cleanup(): it starts with a fresh
// owner and host and the help window already shown, and ends with a check that no Form2 survives.
// Tests may therefore hide, close or reload the window without affecting the next one.
class TestHelpWindow : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void windowFrame();
    void texts_data();
    void texts();
    void places_data();
    void places();
    void creditFitsBesideButton();
    void onlyBackTakesFocus();
    void keysPressBack_data();
    void keysPressBack();
    void backHidesAndShowKeepsWindow();
    void showingAgainChangesNothing();
    void closeBoxUnloads();

  private:
    // The help window the owner has loaded, as the player finds it; none once its close box
    // unloaded it, although it may still wait for its deferred delete.
    HelpWindow* window() {
        for (HelpWindow* each : owner->findChildren<HelpWindow*>()) {
            if (!each->isUnloading()) return each;
        }
        return nullptr;
    }
    // Dereferences window() unchecked, so it may be called only while a help window is loaded, not
    // right after close().
    QPushButton* back() { return window()->findChild<QPushButton*>(QStringLiteral("Command1")); }

    // The host is built on the owner's raw pointer. Declared after it, the host is also destroyed
    // before it, the order cleanup() follows.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<HelpHost> host;
};

void TestHelpWindow::init() {
    owner = std::make_unique<QWidget>();
    host = std::make_unique<HelpHost>(owner.get());
    host->show();
    QVERIFY(window());
}

void TestHelpWindow::cleanup() {
    host.reset();
    owner.reset();
    // No event loop runs here, so deferred deletes still pending have to be delivered by hand
    // before the count below can be 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(windowsNamed("Form2"), 0);
}

void TestHelpWindow::windowFrame() {
    HelpWindow* w = window();
    QCOMPARE(w->objectName(), QStringLiteral("Form2"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Pelizo"));
    QVERIFY(w->isWindow());
    // A parent and isWindow() together: the owner deletes the help window, yet it stands as a
    // window of its own. window() relies on this parentage to find it.
    QCOMPARE(w->parentWidget(), owner.get());
    QCOMPARE(w->size(), QSize(293, 346));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestHelpWindow::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("colour");
    const QColor black(0, 0, 0);
    QTest::newRow("Label1") << "Label1"
                            << "ゲームの説明" << 19.5 << QColor(0, 0, 255);
    QTest::newRow("Label2")
        << "Label2"
        << "　数字を２つ足して（引いて，かけて，割って），上に書いてある「和（差積商）：○○」と同じ"
           "になる数字ブロックを探し，クリックして消すゲームです。ブロックは，同じ列同士，同じ行"
           "同士か，斜めに接しているものしか，消すことはできません。"
        << 10.5 << black;
    QTest::newRow("Label3")
        << "Label3"
        << "　正の数負の数の計算を暗算で早くできるようにする「学習ソフト」です。自分の力にあった"
           "レベルからはじめ，「上級」を目指しましょう。また初級から上級で，サーチを使わずに早く"
           "クリアすると、名前が残せます。　"
        << 10.5 << black;
    QTest::newRow("Label4")
        << "Label4"
        << "　レベルは，「練習」「初級」「中級」「上級」とあります。演算は，「和」「差」「積」"
           "「商」で，「１桁」と「２桁」を選択できる場合があります。便利な機能として，同じものを"
           "繰り返す「再開」，消せるブロックを表示させる「サーチ」，１つ前に消したブロックを元に"
           "戻す「１つ前」があります。"
        << 10.5 << black;
    // The expected text comes from the class itself, so this row checks that the label shows
    // creditText(), not how the credit is worded.
    QTest::newRow("Label5") << "Label5" << HelpWindow::creditText() << 10.5 << black;
    // The colour stays invalid because texts() returns for a button before it compares colours.
    QTest::newRow("Command1") << "Command1"
                              << "戻る" << 12.0 << QColor();
}

void TestHelpWindow::texts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(QColor, colour);
    auto* control = window()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().family(), designFontFamily());
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        return;
    }
    auto* label = qobject_cast<QLabel*>(control);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QVERIFY(!label->autoFillBackground());  // the yellow of the window shows through
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 0));
    // Label5 must stay on one line, which creditFitsBesideButton() checks. For Label1 wrapping is
    // left open.
    if (name != QLatin1String("Label1") && name != QLatin1String("Label5")) {
        QVERIFY(label->wordWrap());
    }
    // The whole text shows within the label's place: drawn on a taller copy of the place, no ink
    // falls below the bottom of the real one.
    const int spare = 40;
    // Rows count from 0: in Label2, 89 high, ink down to row 88 passes and row 89 fails. The spare
    // rows let overflowing ink be drawn and measured instead of being cut off at the label's edge.
    const int bottom = inkBottom(*label, spare);
    QVERIFY2(bottom >= 0, "no text drawn");
    QVERIFY2(
        bottom < label->height(),
        qPrintable(QStringLiteral("ink down to row %1 of %2").arg(bottom).arg(label->height())));
}

// Label5 is left out because its size follows its text; creditFitsBesideButton() covers it. Label2
// fills rows 48 to 136 and Label3 starts at row 136, so they share one row, which hides nothing as
// long as neither fills its background.
void TestHelpWindow::places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Label1") << "Label1" << QRect(64, 8, 169, 25);
    QTest::newRow("Label2") << "Label2" << QRect(24, 48, 258, 89);
    QTest::newRow("Label3") << "Label3" << QRect(24, 136, 257, 73);
    QTest::newRow("Label4") << "Label4" << QRect(24, 216, 257, 97);
    QTest::newRow("Command1") << "Command1" << QRect(200, 312, 81, 28);
}

void TestHelpWindow::places() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto* control = window()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
}

void TestHelpWindow::creditFitsBesideButton() {
    auto* credit = window()->findChild<QLabel*>(QStringLiteral("Label5"));
    QVERIFY(credit);
    QCOMPARE(credit->pos(), QPoint(24, 320));
    QVERIFY(!credit->wordWrap());
    QCOMPARE(credit->size(), credit->sizeHint());
    QVERIFY(credit->fontMetrics().horizontalAdvance(credit->text()) <= credit->width());
    // QRect::right() is the last column inside the rectangle. From x = 24 the credit may be 176
    // wide at most: 24 + 176 - 1 = 199, just left of the button at 200.
    QVERIFY(credit->geometry().right() < back()->geometry().left());
    QVERIFY(credit->geometry().bottom() < window()->height());
}

void TestHelpWindow::onlyBackTakesFocus() {
    for (QWidget* control : window()->findChildren<QWidget*>()) {
        // Compares two truth values, so it fails both for another control that accepts focus and
        // for a button that refuses it.
        QCOMPARE(control->focusPolicy() != Qt::NoFocus, control == back());
    }
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QCOMPARE(QApplication::focusWidget(), back());
}

void TestHelpWindow::keysPressBack_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("Esc, which does what 戻る does") << int(Qt::Key_Escape);
}

void TestHelpWindow::keysPressBack() {
    QFETCH(int, key);
    HelpWindow* w = window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The key goes to whatever has the focus, not straight to the button, so the row also fails if
    // the focus starts elsewhere. A real keypad Enter carries the keypad modifier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(w->isHidden());
    QCOMPARE(window(), w);  // hidden, not unloaded
}

void TestHelpWindow::backHidesAndShowKeepsWindow() {
    QPointer<HelpWindow> w = window();
    QTest::mouseClick(back(), Qt::LeftButton);
    QVERIFY(w->isHidden());
    // Had the button scheduled a delete, it would run here and clear the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w);
    host->show();
    QCOMPARE(window(), w.data());
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Pelizo"));
    QCOMPARE(windowsNamed("Form2"), 1);
}

void TestHelpWindow::showingAgainChangesNothing() {
    // init() leaves the owner hidden, and a hidden window cannot become active below.
    owner->show();
    HelpWindow* w = window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QRect place = w->geometry();
    const QList<QWidget*> controls = w->findChildren<QWidget*>();
    owner->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owner.get()));

    host->show();
    QCOMPARE(window(), w);
    QCOMPARE(w->geometry(), place);
    // The same pointers in the same order: no control was rebuilt or added.
    QCOMPARE(w->findChildren<QWidget*>(), controls);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(windowsNamed("Form2"), 1);
}

void TestHelpWindow::closeBoxUnloads() {
    QPointer<HelpWindow> first = window();
    QVERIFY(first->close());
    QCOMPARE(window(), nullptr);  // unloading: not handed out again

    host->show();  // before the deferred delete ran
    // No deferred deletes were flushed since close(), so show() itself must have got rid of the
    // old window.
    QVERIFY(!first);
    QVERIFY(window());
    QCOMPARE(windowsNamed("Form2"), 1);
    QCOMPARE(window()->windowTitle(), QStringLiteral("Pelizo"));
    QVERIFY(window()->isVisible());

    // The second round takes the other order: the deferred delete runs first, and show() then
    // starts with no window at all.
    QPointer<HelpWindow> second = window();
    QVERIFY(second->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!second);
    QCOMPARE(windowsNamed("Form2"), 0);
    host->show();
    QCOMPARE(windowsNamed("Form2"), 1);
}

// Written out instead of QTEST_MAIN because setUpApplication() has to run after the application
// exists and before the first window is built. The exit code is 0 only if no test failed.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication(app);
    TestHelpWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpwindow.moc"
