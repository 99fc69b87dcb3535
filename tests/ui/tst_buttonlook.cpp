// One family of push buttons: every push button of every window and message box of the program
// draws with the program's button style and carries no icon, whatever the platform style gives.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "buttonstyle.h"
#include "messagebox.h"
#include "windowundertest.h"

using pelizo::ui::programButtonStyle;
using namespace pelizo::ui::testing;

namespace {

// Opens the window or box the row is about and gives back its buttons, read while it shows.
using Opener = std::function<QList<QPushButton*>(WindowUnderTest&)>;

QWidget* topLevelNamed(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
    }
    return nullptr;
}

struct Look {
    int buttons = 0;
    int otherStyle = 0;
    int withIcon = 0;
};

template <typename Button>
Look lookOf(const QList<Button*>& buttons) {
    Look look;
    for (const Button* button : buttons) {
        ++look.buttons;
        look.otherStyle += button->style() != &programButtonStyle();
        look.withIcon += !button->icon().isNull();
    }
    return look;
}

// The look of the buttons of the message box that `open` shows, read before it is answered.
void readMessageBoxButtons(const std::function<void()>& open, Look& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = lookOf(box->buttons());
        box->button(QMessageBox::Ok)->click();
    });
    open();
}

}  // namespace

Q_DECLARE_METATYPE(Opener)

class ButtonLookTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { setUpTestApplication(); }
    void everyButtonIsOfTheFamily_data();
    void everyButtonIsOfTheFamily();
    void messageBoxButtonsAreOfTheFamily_data();
    void messageBoxButtonsAreOfTheFamily();
};

void ButtonLookTest::everyButtonIsOfTheFamily_data() {
    QTest::addColumn<Opener>("open");
    QTest::addColumn<int>("buttons");
    QTest::newRow("Form1: five buttons and 120 blocks")
        << Opener([](WindowUnderTest& ui) { return ui.window.findChildren<QPushButton*>(); })
        << 125;
    QTest::newRow("Form2 from 説明") << Opener([](WindowUnderTest& ui) {
        ui.choose("m5c");
        QWidget* help = topLevelNamed("Form2");
        return help ? help->findChildren<QPushButton*>() : QList<QPushButton*>();
    }) << 1;
    QTest::newRow("Form3 from 一覧") << Opener([](WindowUnderTest& ui) {
        ui.choose("m1c");
        QWidget* records = topLevelNamed("Form3");
        return records ? records->findChildren<QPushButton*>() : QList<QPushButton*>();
    }) << 2;
}

void ButtonLookTest::everyButtonIsOfTheFamily() {
    QFETCH(Opener, open);
    QFETCH(int, buttons);
    WindowUnderTest ui;
    const Look look = lookOf(open(ui));
    QCOMPARE(look.buttons, buttons);
    QCOMPARE(look.otherStyle, 0);
    QCOMPARE(look.withIcon, 0);
}

void ButtonLookTest::messageBoxButtonsAreOfTheFamily_data() {
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("buttons");
    QTest::newRow("exclamation: OK") << false << 1;
    QTest::newRow("question: OK and キャンセル") << true << 2;
}

void ButtonLookTest::messageBoxButtonsAreOfTheFamily() {
    QFETCH(bool, question);
    QFETCH(int, buttons);
    QWidget owner;
    owner.show();
    Look seen;
    readMessageBoxButtons(
        [&] {
            if (question) {
                pelizo::ui::askOkCancel(&owner, QStringLiteral("本文"), QStringLiteral("題"));
            } else {
                pelizo::ui::showExclamation(&owner, QStringLiteral("本文"), QStringLiteral("題"));
            }
        },
        seen);
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.otherStyle, 0);
    QCOMPARE(seen.withIcon, 0);
}

QTEST_MAIN(ButtonLookTest)
#include "tst_buttonlook.moc"
