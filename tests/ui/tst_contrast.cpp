// Every text of the three windows, their menus and the message boxes reads against what lies
// behind it under a light, a dark and two high-contrast themes: a contrast of at least 4.5 : 1
// between the text's own colour and the pixels under it. Each window is drawn twice, once as it
// is and once with its texts taken away; where the two pictures differ inside a text's place
// lies the text, and the picture without it gives the background under each of its pixels. The
// core of a letter shows the text's full colour, so a text reads by the highest contrast among
// its pixels; a text that changes no pixel at all is not seen and counts as 1 : 1.
// PELIZO_TEST_LIST_TEXTS=1 lists every text read with its contrast.
#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "helpwindow.h"
#include "messagebox.h"
#include "recordsfixture.h"
#include "recordswindow.h"
#include "themes.h"
#include "windowundertest.h"

using namespace pelizo::ui::testing;

namespace {

constexpr double readable = 4.5;

// One text of a window: where it lies (logical pixels of the window), and how to take it away
// and bring it back.
struct Text {
    QString name;
    QRect place;
    std::function<void()> remove, restore;
};

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                          : widget->objectName();
}

// The part of `widget` that shows in `window`, in the window's logical pixels.
QRect shownPlace(const QWidget* widget, const QWidget* window) {
    const QRect visible = widget->visibleRegion().boundingRect();
    if (visible.isEmpty()) return {};
    return visible.translated(widget->mapTo(window, QPoint(0, 0)));
}

template <typename Widget>
void addWidgetTexts(QWidget* window, QList<Text>& texts) {
    for (Widget* widget : window->findChildren<Widget*>()) {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled()) continue;
        const QString text = widget->text();
        const QRect place = shownPlace(widget, window);
        if (text.isEmpty() || place.isEmpty()) continue;
        texts.append({nameOf(widget) + QLatin1String(": ") + text, place,
                      [widget] {
                          const QSignalBlocker quiet(widget);
                          widget->setText(QString());
                      },
                      [widget, text] {
                          const QSignalBlocker quiet(widget);
                          widget->setText(text);
                      }});
    }
}

// The titles of a menu bar or the items of a menu, each where it is drawn now.
void addActionTexts(QWidget* owner, QWidget* window, const QList<QAction*>& actions,
                    const std::function<QRect(QAction*)>& placeOf, QList<Text>& texts) {
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
        const QString text = action->text();
        const QList<QKeySequence> keys = action->shortcuts();
        const QRect place = placeOf(action).translated(owner->mapTo(window, QPoint(0, 0)));
        texts.append(
            {nameOf(owner) + QLatin1Char('/') + action->objectName() + QLatin1String(": ") + text,
             place,
             [action] {
                 action->setText(QString());
                 action->setShortcuts({});
             },
             [action, text, keys] {
                 action->setText(text);
                 action->setShortcuts(keys);
             }});
    }
}

QList<Text> textsOf(QWidget* window) {
    QList<Text> texts;
    addWidgetTexts<QLabel>(window, texts);
    addWidgetTexts<QAbstractButton>(window, texts);
    addWidgetTexts<QLineEdit>(window, texts);
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        addActionTexts(
            bar, window, bar->actions(), [bar](QAction* a) { return bar->actionGeometry(a); },
            texts);
    }
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        addActionTexts(
            menu, window, menu->actions(), [menu](QAction* a) { return menu->actionGeometry(a); },
            texts);
    }
    return texts;
}

struct Reading {
    QString text;
    double contrast;
};

// The highest contrast between a pixel of `shown` and the same pixel of `bare` inside `place`.
double contrastIn(const QImage& shown, const QImage& bare, QRect place) {
    const qreal ratio = shown.devicePixelRatio();
    const QRect device = QRect(QPoint(int(place.left() * ratio), int(place.top() * ratio)),
                               QSize(int(place.width() * ratio), int(place.height() * ratio)))
                             .intersected(shown.rect());
    double best = 1;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb with = shown.pixel(x, y), without = bare.pixel(x, y);
            if (with != without) best = std::max(best, wcagContrast(with, without));
        }
    }
    return best;
}

// The window keeps its size while its texts are away; a menu would shrink to the empty items.
QList<Reading> readTexts(QWidget* window) {
    const QList<Text> texts = textsOf(window);
    const QSize smallest = window->minimumSize(), largest = window->maximumSize();
    window->setFixedSize(window->size());
    const QImage shown = window->grab().toImage();
    for (const Text& text : texts) text.remove();
    const QImage bare = window->grab().toImage();
    for (const Text& text : texts) text.restore();
    window->setMinimumSize(smallest);
    window->setMaximumSize(largest);
    if (bare.size() != shown.size()) return {};
    QList<Reading> readings;
    for (const Text& text : texts) {
        readings.append({text.name, contrastIn(shown, bare, text.place)});
    }
    return readings;
}

// What a row opens and reads; the windows are made once the theme is the application's.
using Scene = std::function<QList<Reading>()>;

QList<Reading> mainWindowInAGame() {
    WindowUnderTest ui;
    // 練習 with 和 and the target 5: a pair erased, the next pair hinted, a first block chosen.
    const std::vector<int> column{-4, 9, -3, 8, -2, 7, -1, 6, 0, 5};
    if (!ui.scriptSum(0, 5, {column, column})) return {};
    ui.choose("kyu_0");
    ui.press(0);
    ui.press(1);
    QTest::mouseClick(ui.button("Command3"), Qt::LeftButton);
    ui.press(15);
    ui.timer()->stop();
    return readTexts(&ui.window);
}

QList<Reading> menusOfTheMainWindow() {
    WindowUnderTest ui;
    QList<Reading> readings;
    for (const char* name : {"m1", "m2", "m3", "m4", "m5"}) {
        QMenu* menu = ui.menu(name);
        ui.open(menu);
        menu->popup(ui.window.mapToGlobal(QPoint(0, 0)));
        if (!QTest::qWaitForWindowExposed(menu)) return {};
        // Hidden, the menu keeps its size while its items lose their texts.
        menu->hide();
        readings += readTexts(menu);
    }
    return readings;
}

// Each item of each menu while the keyboard's selection is on it, drawn in the theme's
// selection colours: its reading alone.
QList<Reading> selectedMenuItems() {
    WindowUnderTest ui;
    QList<Reading> readings;
    for (const char* name : {"m1", "m2", "m3", "m4", "m5"}) {
        QMenu* menu = ui.menu(name);
        ui.open(menu);
        menu->popup(ui.window.mapToGlobal(QPoint(0, 0)));
        if (!QTest::qWaitForWindowExposed(menu)) return {};
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isEnabled()) continue;
            menu->setActiveAction(item);
            for (const Reading& reading : readTexts(menu)) {
                if (reading.text.contains(QLatin1Char('/') + item->objectName() + QLatin1Char(':')))
                    readings.append(reading);
            }
        }
        menu->hide();
    }
    return readings;
}

// The menu bar after Alt: its first title selected for the arrow keys and Enter. The selection
// shrinks with a title taken away, so the text is read against the colour most of the title's
// pixels have, the selection's.
QList<Reading> menuBarFromTheKeyboard() {
    WindowUnderTest ui;
    QMenuBar* bar = ui.window.menuBar();
    QTest::keyClick(&ui.window, Qt::Key_Alt);
    if (!QTest::qWaitFor([bar] { return bar->hasFocus() && bar->activeAction(); })) return {};
    QAction* title = bar->activeAction();
    const QImage shown = bar->grab(bar->actionGeometry(title)).toImage();
    QHash<QRgb, int> colours;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) ++colours[shown.pixel(x, y)];
    }
    QRgb selection = 0;
    for (auto each = colours.cbegin(); each != colours.cend(); ++each) {
        if (each.value() > colours.value(selection)) selection = each.key();
    }
    double best = 1;
    for (auto each = colours.cbegin(); each != colours.cend(); ++each) {
        best = std::max(best, wcagContrast(each.key(), selection));
    }
    return {{QStringLiteral("QMenuBar/") + title->text(), best}};
}

QList<Reading> helpWindow() {
    QWidget owner;
    pelizo::ui::HelpWindow help(&owner);
    help.show();
    if (!QTest::qWaitForWindowExposed(&help)) return {};
    return readTexts(&help);
}

// After a cleared game that enters the list: every label, the prompt and a typed name.
QList<Reading> recordsWindow() {
    RecordsFixture f;
    f.clearedGame(125);
    pelizo::ui::RecordsWindow records(f.request, f.runBest, f.directoryBytes(), &f.owner);
    records.show();
    if (!QTest::qWaitForWindowExposed(&records)) return {};
    records.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("たろう"));
    const QList<Reading> readings = readTexts(&records);
    records.discard();
    return readings;
}

QList<Reading> messageBox(bool question) {
    QWidget owner;
    owner.show();
    QList<Reading> readings;
    QTimer::singleShot(0, [&readings] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        readings = readTexts(box);
        box->button(QMessageBox::Ok)->click();
    });
    if (question) {
        pelizo::ui::askOkCancel(&owner, QStringLiteral("成績一覧の名前と時間を消去しますか？"),
                                QStringLiteral("確認"));
    } else {
        pelizo::ui::showExclamation(&owner, QStringLiteral("もうできません。"),
                                    QStringLiteral("Pelizo"));
    }
    return readings;
}

}  // namespace

Q_DECLARE_METATYPE(Scene)

class ContrastTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        setUpTestApplication();
        original_ = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(original_); }
    void everyTextReads_data();
    void everyTextReads();

  private:
    QPalette original_;
};

void ContrastTest::everyTextReads_data() {
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<int>("fewestTexts");
    const std::pair<const char*, std::pair<Scene, int>> scenes[] = {
        // 5 titles, 5 buttons, 20 blocks less the pair erased.
        {"main window in a game", {mainWindowInAGame, 28}},
        // Every item but 再開, サーチ and １つ前, disabled before a pair is erased and drawn as
        // the theme draws a disabled item, as texts that need not be read are.
        {"menus", {menusOfTheMainWindow, 14}},
        {"selected menu items", {selectedMenuItems, 14}},
        {"menu bar from the keyboard", {menuBarFromTheKeyboard, 1}},
        {"help window", {helpWindow, 6}},
        // Heading, 初期化, 3 settings, 5 places, the new entry's name (the other four rows are
        // empty), 5 times, あなたの記録, 3 places and 3 times of the run, 今回の記録, this
        // game's time, the prompt, the name typed, 戻る.
        {"records window", {recordsWindow, 28}},
        {"exclamation box", {[] { return messageBox(false); }, 2}},
        {"question box", {[] { return messageBox(true); }, 3}},
    };
    for (const Theme& theme : allThemes()) {
        for (const auto& [scene, what] : scenes) {
            QTest::addRow("%s, %s", scene, qPrintable(theme.name))
                << theme.palette << what.first << what.second;
        }
    }
}

void ContrastTest::everyTextReads() {
    QFETCH(QPalette, theme);
    QFETCH(Scene, scene);
    QFETCH(int, fewestTexts);
    QApplication::setPalette(theme);
    const QList<Reading> readings = scene();
    if (qEnvironmentVariableIsSet("PELIZO_TEST_LIST_TEXTS")) {
        for (const Reading& reading : readings) qInfo() << reading.text << reading.contrast;
    }
    QVERIFY2(readings.size() >= fewestTexts,
             qPrintable(QStringLiteral("%1 texts read").arg(readings.size())));
    QStringList unreadable;
    for (const Reading& reading : readings) {
        if (reading.contrast < readable) {
            unreadable
                << QStringLiteral("%1 (%2 : 1)").arg(reading.text).arg(reading.contrast, 0, 'f', 2);
        }
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1String("; "))));
}

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
