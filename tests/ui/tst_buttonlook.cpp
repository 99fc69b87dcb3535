// One family of push buttons: every push button of every window and message box of the program
// draws as the classic style draws it and carries no icon, whatever the platform style gives;
// none needs a style of its own for that. The suite runs on the offscreen platform and, under
// an X server, on xcb, whose platform style gives the buttons of message boxes icons.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "buttonstyle.h"
#include "messagebox.h"
#include "windowundertest.h"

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
    int ownStyle = 0;
    int notClassic = 0;
    int withIcon = 0;
};

// Qt's own classic style, away from the pointer, draws a button as the program's family does.
bool drawnAsClassic(QPushButton& button) {
    static const std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    const QImage drawn = button.grab().toImage();
    button.setStyle(classic.get());
    const QImage expected = button.grab().toImage();
    button.setStyle(nullptr);
    return drawn == expected;
}

template <typename Button>
Look lookOf(const QList<Button*>& buttons) {
    Look look;
    for (Button* button : buttons) {
        ++look.buttons;
        look.ownStyle += button->style() != QApplication::style();
        look.withIcon += !button->icon().isNull();
        auto* push = qobject_cast<QPushButton*>(button);
        look.notClassic += !push || push->underMouse() || !drawnAsClassic(*push);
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

void expectFamily(const Look& look, int buttons) {
    QCOMPARE(look.buttons, buttons);
    QCOMPARE(look.ownStyle, 0);
    QCOMPARE(look.notClassic, 0);
    QCOMPARE(look.withIcon, 0);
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
    void bevelCopiesDrawInPlace_data();
    void bevelCopiesDrawInPlace();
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
    expectFamily(lookOf(open(ui)), buttons);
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
    expectFamily(seen, buttons);
}

// The plain bevel is copied where it lands on whole pixels: the copy, made at the first drawing
// and used from the second, is the bevel drawn in place pixel for pixel, wherever it lands, and
// the classic style's own away from the pointer. Drawn over the whole image with the source
// replacing what is there, the bevel (opaque) is the same in place and never from a copy.
void ButtonLookTest::bevelCopiesDrawInPlace_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("classic");
    const int raised = QStyle::State_Enabled | QStyle::State_Raised;
    QTest::newRow("raised") << raised << true;
    QTest::newRow("pressed") << int(QStyle::State_Enabled | QStyle::State_Sunken) << true;
    QTest::newRow("lit under the pointer") << int(raised | QStyle::State_MouseOver) << false;
    QTest::newRow("disabled") << int(QStyle::State_Raised) << true;
}

void ButtonLookTest::bevelCopiesDrawInPlace() {
    QFETCH(int, state);
    QFETCH(bool, classic);
    pelizo::ui::ButtonStyle style;
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QStyleOptionButton option;
    option.state = QStyle::State(state);
    option.palette = QApplication::palette();
    const auto draw = [&](const QStyle& by, QPainter::CompositionMode mode) {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(QColor(0, 128, 0));
        QPainter painter(&image);
        painter.setCompositionMode(mode);
        for (const QPoint at : {QPoint(7, 13), QPoint(70, 51), QPoint(131, 80)}) {
            option.rect = QRect(at, QSize(60, 30));
            by.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        }
        return image;
    };
    const QImage inPlace = draw(style, QPainter::CompositionMode_Source);
    QCOMPARE(draw(style, QPainter::CompositionMode_SourceOver), inPlace);
    QCOMPARE(draw(style, QPainter::CompositionMode_SourceOver), inPlace);
    if (classic) QCOMPARE(draw(*windows, QPainter::CompositionMode_SourceOver), inPlace);
}

QTEST_MAIN(ButtonLookTest)
#include "tst_buttonlook.moc"
