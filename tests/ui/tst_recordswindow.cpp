// Tests of the records window Form3: what it shows, the entry of a name, saving, 初期化, closing.
#include <fcntl.h>
#include <unistd.h>

#include <QAccessible>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolTip>
#include <memory>
#include <optional>

#include "appsetup.h"
#include "fonts.h"
#include "recordcategory.h"
#include "recordsfixture.h"
#include "recordswindow.h"
#include "texts.h"

using namespace pelizo;
using namespace pelizo::ui;
using namespace pelizo::ui::testing;

namespace {

// Shown in the row of a new time until a name is typed. It exists on screen only: saving with
// nothing typed stores an empty name, as the "nothing typed" rows of savedName check.
const QString marker = QStringLiteral("ここです！");
const QString taro = QStringLiteral("たろう");
// The same name in CP932, two bytes for each of the three kana, so 6 of the 10 bytes a stored name
// can have.
const QByteArray taroCp932("\x82\xbd\x82\xeb\x82\xa4");
// How a place without a time reads. In memory such a place is 3600 seconds, in the file it is time
// 0, and the lists show both as this text.
const QString emptyTimeText = QStringLiteral("1:00:00");
const QColor green(128, 255, 128);

// The ways out of the window a test can take.
enum class Leave { back, returnKey, keypadEnter, clearOk, clearCancel, frame, escape, discard };

// The expected text comes from numberText, so a test using it checks which number stands in a
// place, not how that number is spelled.
QString place(int n) { return QString::fromStdString(numberText(n)); }
QString timeShown(int seconds) { return QString::fromStdString(timeText(seconds)); }

}  // namespace

// Lets QTest columns carry the enum inside a QVariant. The macro has to stand at global scope,
// after the enum and before the first addColumn or QFETCH that names it, which is why the unnamed
// namespace is closed just above.
Q_DECLARE_METATYPE(Leave)

class TestRecordsWindow : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs init before and cleanup after each data row, not only each test function, so no
    // row sees the file, the run's best times or the window of the row before.
    void init();
    void cleanup();

    void browsingWithoutFile();
    void windowFrame();
    void designPlaces_data();
    void designPlaces();
    void fontsAndColours_data();
    void fontsAndColours();
    void copiesInOrderOfOpening();
    void settingsLabels_data();
    void settingsLabels();
    void practiceLevel_data();
    void practiceLevel();

    void entryAtThirdPlace();
    void savedName_data();
    void savedName();
    void focusOrder();
    void keysOnFocusedBack_data();
    void keysOnFocusedBack();
    void clearList_data();
    void clearList();
    void notRanked_data();
    void notRanked();
    void closingPathsCloseFile_data();
    void closingPathsCloseFile();
    void browsingNeverSaves();

    void markupNamesShowLiterally();
    void recordThatCannotBeSaved_data();
    void recordThatCannotBeSaved();
    void nameBoxKeepsWhatIsSaved_data();
    void nameBoxKeepsWhatIsSaved();
    void nameBoxCursor_data();
    void nameBoxCursor();
    void nameBoxTellsWhatItLeftOut_data();
    void nameBoxTellsWhatItLeftOut();

  private:
    RecordsWindow* openWindow();
    void leave(Leave how);
    // Looked up in the current window at each call. A pointer kept across openWindow would dangle,
    // since that call destroys the window the widget belongs to.
    QLineEdit* text1() { return child<QLineEdit>(window.get(), "Text1"); }
    QPushButton* button(const char* name) { return child<QPushButton>(window.get(), name); }
    QString shown(const char* name) { return labelText(window.get(), QString::fromLatin1(name)); }
    QString shown(const QString& name) { return labelText(window.get(), name); }

    // Declared before the window so that the window is destroyed first, as members go in reverse
    // order. The window's parent widget lives inside this fixture.
    std::unique_ptr<RecordsFixture> f;
    std::unique_ptr<RecordsWindow> window;
};

void TestRecordsWindow::init() { f = std::make_unique<RecordsFixture>(); }

void TestRecordsWindow::cleanup() {
    // A tooltip belongs to the application and not to the window, so one left showing could be
    // taken by the next row for its own.
    QToolTip::hideText();
    // The window has to go before the fixture. It is a child of f->owner, so destroying the
    // fixture first would delete the window through its parent, and the unique_ptr would then
    // delete it a second time.
    window.reset();
    f.reset();
}

RecordsWindow* TestRecordsWindow::openWindow() {
    // Assigning alone would build the new window while the old one still lived. Resetting first
    // keeps the two from overlapping, with whatever each of them holds open.
    window.reset();
    // The request, the run's best times and the ranking file have to be set up before this point.
    // A cleared time changes f->runBest during the opening, and tests read the result there
    // afterwards.
    window =
        std::make_unique<RecordsWindow>(f->request, f->runBest, f->directoryBytes(), &f->owner);
    window->show();
    // The pointer stays good until the next openWindow or cleanup. Closing the window only hides
    // it, so tests may still ask it questions after leave.
    return window.get();
}

// A failing QVERIFY in here returns from this helper only. The test is marked as failed, yet the
// caller goes on with its next statement.
void TestRecordsWindow::leave(Leave how) {
    switch (how) {
        case Leave::back:
            QTest::mouseClick(button("Command1"), Qt::LeftButton);
            break;
        case Leave::returnKey:
            QTest::keyClick(text1(), Qt::Key_Return);
            break;
        case Leave::keypadEnter:
            // QDialog presses its default button for Key_Enter only when the keypad modifier comes
            // with it, so the modifier is part of the case and not decoration.
            QTest::keyClick(text1(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Leave::clearOk:
        case Leave::clearCancel: {
            // The answer has to be arranged before the click. The message box opens and is
            // answered while mouseClick is still running, so code after the click would come too
            // late to press anything.
            auto seen =
                answerNextMessageBox(how == Leave::clearOk ? QMessageBox::Ok : QMessageBox::Cancel);
            QTest::mouseClick(button("Command2"), Qt::LeftButton);
            QVERIFY(seen->answered);
            break;
        }
        case Leave::frame:
            // close() sends the same close event as the button on the window frame, and returns
            // true only if the window accepted it.
            QVERIFY(window->close());
            break;
        case Leave::escape:
            // QLineEdit does not use Escape and passes it on to its parent, so the key sent to the
            // box ends at the dialog. Browsing tests use this way too, with the box hidden.
            QTest::keyClick(text1(), Qt::Key_Escape);
            break;
        case Leave::discard:
            // The one way out that neither saves a typed name nor emits told, as the data of
            // closingPathsCloseFile lays down.
            window->discard();
            break;
    }
}

void TestRecordsWindow::browsingWithoutFile() {
    RecordsWindow* w = openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("結果一覧"));
    // Opening alone creates the ranking file, with 0 bytes, and keeps one handle on it. Browsing
    // must leave it at that size, which is checked again after closing.
    QVERIFY(QFileInfo::exists(f->rankingPath()));
    QCOMPARE(QFileInfo(f->rankingPath()).size(), 0);
    QCOMPARE(f->openHandles(), 1);
    // Control names count from 0 and the places shown count from 1, so jyun_0 shows place 1.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(shown(QStringLiteral("jyun_%1").arg(i)), place(i + 1));
        QCOMPARE(shown(QStringLiteral("namae_%1").arg(i)), QString());
        QCOMPARE(shown(QStringLiteral("jikan_%1").arg(i)), emptyTimeText);
    }
    // The first place of the run's best is compared with a fixed full-width digit instead of the
    // helper's result. The loop below therefore skips index 0 for this label, but not for the time
    // beside it.
    QCOMPARE(shown("jyun1_0"), QStringLiteral("１"));
    for (int i = 0; i < 3; ++i) {
        if (i > 0) QCOMPARE(shown(QStringLiteral("jyun1_%1").arg(i)), place(i + 1));
        QCOMPARE(shown(QStringLiteral("jikan1_%1").arg(i)), emptyTimeText);
    }
    // With no game behind it the window shows its own time as a plain 0 seconds. That differs from
    // an empty place in the lists, which reads as a full hour.
    QCOMPARE(shown("jikan9"), QStringLiteral("0:00:00"));
    QVERIFY(child(w, "Label6")->isHidden());
    QVERIFY(text1()->isHidden());
    QVERIFY(text1()->isHidden());
    // QApplication::focusWidget() is null as long as no window of the application is active, so
    // the focus can only be compared after this wait.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), button("Command1"));

    // The spy has to be connected before the click, because finished is emitted while mouseClick
    // runs.
    QSignalSpy closed(w, &QDialog::finished);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(w->isHidden());
    QCOMPARE(QFileInfo(f->rankingPath()).size(), 0);
    QCOMPARE(f->openHandles(), 0);
}

void TestRecordsWindow::windowFrame() {
    RecordsWindow* w = openWindow();
    QCOMPARE(w->objectName(), QStringLiteral("Form3"));
    // A widget with a parent is normally embedded in it. This one has to be a window of its own
    // and still belong to the owner.
    QVERIFY(w->isWindow());
    QCOMPARE(w->parentWidget(), &f->owner);
    QCOMPARE(w->size(), QSize(272, 418));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // places of designPlaces hold for as long as it is open.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->palette().color(QPalette::Window), green);
    // Non-modal, so the window does not block the owner's input. The question before clearing is
    // application modal instead, see clearList.
    QCOMPARE(w->windowModality(), Qt::NonModal);
}

void TestRecordsWindow::designPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Each row is named after its control, so a failure report tells which one moved. newRow
    // copies the name, so the temporary behind qPrintable need not outlive the call.
    const auto row = [](const QString& name, QRect rect) {
        QTest::newRow(qPrintable(name)) << name << rect;
    };
    row(QStringLiteral("Label1"), {8, 8, 89, 25});
    row(QStringLiteral("Command2"), {216, 8, 49, 25});
    row(QStringLiteral("kyub"), {40, 40, 41, 25});
    row(QStringLiteral("enz0"), {96, 40, 41, 25});
    row(QStringLiteral("keta0"), {152, 40, 41, 25});
    // Rows are 30 pixels apart and 25 high: the last, i = 4, starts at 80 + 120 = 200 and ends at
    // 225, above Line2 at 240.
    for (int i = 0; i < 5; ++i) {
        row(QStringLiteral("jyun_%1").arg(i), {16, 80 + 30 * i, 25, 25});
        row(QStringLiteral("namae_%1").arg(i), {64, 80 + 30 * i, 113, 25});
        row(QStringLiteral("jikan_%1").arg(i), {184, 80 + 30 * i, 73, 25});
    }
    row(QStringLiteral("Line2"), {8, 240, 257, 1});
    row(QStringLiteral("Line1"), {8, 248, 257, 1});
    row(QStringLiteral("Label3"), {8, 256, 121, 25});
    // The same 30 pixel step from 256: i = 2 starts at 316 and ends at 341, above Line3 at 352.
    for (int i = 0; i < 3; ++i) {
        row(QStringLiteral("jyun1_%1").arg(i), {144, 256 + 30 * i, 25, 25});
        row(QStringLiteral("jikan1_%1").arg(i), {184, 256 + 30 * i, 73, 25});
    }
    row(QStringLiteral("Label2"), {16, 296, 65, 17});
    row(QStringLiteral("jikan9"), {32, 320, 73, 25});
    row(QStringLiteral("Line3"), {8, 352, 257, 1});
    row(QStringLiteral("Label6"), {8, 360, 257, 25});
    row(QStringLiteral("Text1"), {104, 384, 105, 27});
    row(QStringLiteral("Command1"), {216, 384, 49, 25});
}

void TestRecordsWindow::designPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    f->clearedGame(125);  // an entry shows every control
    openWindow();
    // Asked for as a plain QWidget, since the rows mix labels, lines, buttons and the name box.
    // The name is only data, so a misspelled one gives null and must fail here, before the pointer
    // is used.
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
}

void TestRecordsWindow::fontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("textColour");
    // Compared for labels only. The name box and the buttons carry false here without being tested
    // for it.
    QTest::addColumn<bool>("centred");
    const QColor black(0, 0, 0);
    const auto row = [](const QString& name, double points, QColor colour, bool centred) {
        QTest::newRow(qPrintable(name)) << name << points << colour << centred;
    };
    // The heading's red is darker than pure red, which reads at only 3.2 : 1 on the green.
    row(QStringLiteral("Label1"), 16.5, QColor(192, 0, 0), false);
    row(QStringLiteral("kyub"), 13.5, black, true);
    row(QStringLiteral("enz0"), 13.5, black, true);
    row(QStringLiteral("keta0"), 13.5, black, true);
    for (int i = 0; i < 5; ++i) {
        row(QStringLiteral("jyun_%1").arg(i), 13.5, black, true);
        row(QStringLiteral("namae_%1").arg(i), 13.5, black, false);
        row(QStringLiteral("jikan_%1").arg(i), 13.5, black, true);
    }
    row(QStringLiteral("Label3"), 13.5, QColor(0, 0, 255), false);
    for (int i = 0; i < 3; ++i) {
        row(QStringLiteral("jyun1_%1").arg(i), 13.5, black, false);
        row(QStringLiteral("jikan1_%1").arg(i), 13.5, black, true);
    }
    row(QStringLiteral("Label2"), RecordsWindow::defaultFontPoints, black, false);
    row(QStringLiteral("jikan9"), 13.5, black, true);
    row(QStringLiteral("Label6"), 12, QColor(0, 64, 64), false);
    row(QStringLiteral("Text1"), 13.5, black, false);
    // An invalid colour stands for "not compared": the test looks at text colours of labels and of
    // Text1, and the buttons are neither.
    row(QStringLiteral("Command1"), 10.5, QColor(), false);
    row(QStringLiteral("Command2"), RecordsWindow::defaultFontPoints, QColor(), false);
}

void TestRecordsWindow::fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(QColor, textColour);
    QFETCH(bool, centred);
    f->clearedGame(125);
    openWindow();
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    // Sizes such as 13.5 and 16.5 need pointSizeF(), as pointSize() gives whole numbers.
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().family(), designFontFamily());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->palette().color(QPalette::WindowText), textColour);
        // Labels draw no background of their own: the window's light green shows through.
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), green);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Masked with AlignHCenter so that the vertical part of the alignment does not count.
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred);
    }
    // The name box is no QLabel, so the block above passed it by. Its text colour sits under
    // QPalette::Text and its background under QPalette::Base.
    if (name == QLatin1String("Text1")) {
        QCOMPARE(control->palette().color(QPalette::Base), QColor(128, 128, 255));
        // The design's light blue fixes the colour of the name typed on it, too.
        QCOMPARE(control->palette().color(QPalette::Text), textColour);
    }
}

void TestRecordsWindow::copiesInOrderOfOpening() {
    RecordsWindow* w = openWindow();
    QStringList created;
    // QObject::children() lists children in the order they were created, as long as none is raised
    // or lowered. Comparing the names in this order therefore pins the sequence of creation, not
    // only the set of controls.
    for (QObject* object : w->children()) {
        const QString name = object->objectName();
        // Takes the copies and leaves out the first of each row of controls: jyun_1 and jikan1_2
        // count, jyun_0 does not, and keta0 has no underscore at all.
        if (name.contains(QLatin1Char('_')) && !name.endsWith(QLatin1String("_0"))) {
            created << name;
            // A new child widget stays hidden until it is shown, so each copy is checked for that
            // as well.
            QVERIFY2(!static_cast<QWidget*>(object)->isHidden(), qPrintable(name));
        }
    }
    const QStringList expected{
        "jyun_1",  "jyun_2",  "jyun_3",  "jyun_4",  "namae_1", "jikan_1",  "namae_2", "jikan_2",
        "namae_3", "jikan_3", "namae_4", "jikan_4", "jyun1_1", "jikan1_1", "jyun1_2", "jikan1_2",
    };
    // Expected are the four further place numbers first, then name and time in pairs for each
    // place, then number and time in pairs for the run's best.
    QCOMPARE(created, expected);
}

void TestRecordsWindow::settingsLabels_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("kyub");
    QTest::addColumn<QString>("enz0");
    QTest::addColumn<QString>("keta0");
    // The plain literals fill QString columns: QTest's operator<< for const char* turns them into
    // a QString, read as UTF-8.
    QTest::newRow("初級 和 １桁") << 1 << 1 << int(opSum) << "初級"
                                  << "加法"
                                  << "１桁";
    QTest::newRow("中級 差 ２桁") << 2 << 2 << int(opDifference) << "中級"
                                  << "減法"
                                  << "２桁";
    QTest::newRow("初級 積 ２桁") << 1 << 2 << int(opProduct) << "初級"
                                  << "乗法"
                                  << "２桁";
    QTest::newRow("上級 商 １桁") << 3 << 1 << int(opQuotient) << "上級"
                                  << "除法"
                                  << "１桁";
    // Level 0 has no word of its own in front, so the label is left with 級 alone.
    QTest::newRow("練習 和 １桁") << 0 << 1 << int(opSum) << "級"
                                  << "加法"
                                  << "１桁";
}

void TestRecordsWindow::settingsLabels() {
    QFETCH(int, level);
    QFETCH(int, digits);
    QFETCH(int, operation);
    // The level is applied first, so that the digits and the operation of the row have the last
    // word whatever applyLevel sets.
    f->request.settings.applyLevel(level);
    f->request.settings.digits = static_cast<std::int16_t>(digits);
    f->request.settings.operation = static_cast<std::int16_t>(operation);
    openWindow();
    // QTEST compares with the column of the given name, so these three need no QFETCH.
    QTEST(shown("kyub"), "kyub");
    QTEST(shown("enz0"), "enz0");
    QTEST(shown("keta0"), "keta0");
}

void TestRecordsWindow::practiceLevel_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("clearTime");
    // The list the window has to show. Five slots belong to a category, so category 12 is slots 60
    // to 64.
    QTest::addColumn<int>("category");
    QTest::newRow("和 １桁") << int(opSum) << 1 << 0 << int(noCategory);
    QTest::newRow("和 ２桁") << int(opSum) << 2 << 0 << int(noCategory);
    QTest::newRow("差 １桁") << int(opDifference) << 1 << 0 << int(noCategory);
    QTest::newRow("差 ２桁") << int(opDifference) << 2 << 0 << int(noCategory);
    QTest::newRow("商 １桁") << int(opQuotient) << 1 << 0 << int(noCategory);
    QTest::newRow("商 ２桁") << int(opQuotient) << 2 << 0 << int(noCategory);
    // A finished run, not just a look at the lists: even a real time finds no list to go into,
    // neither in the file nor in the run's best.
    QTest::newRow("和 with a time") << int(opSum) << 1 << 100 << int(noCategory);
    QTest::newRow("積 ２桁") << int(opProduct) << 2 << 0 << 12;
    // 積 is the only operation that has a list at level 0, and the number of digits makes no
    // difference: both rows lead to category 12.
    QTest::newRow("積 １桁") << int(opProduct) << 1 << 0 << 12;
}

// 練習 has no list for 和, 差 and 商: the window shows empty places whatever the file and the
// run hold, and never reaches into another category's records.
void TestRecordsWindow::practiceLevel() {
    QFETCH(int, operation);
    QFETCH(int, digits);
    QFETCH(int, clearTime);
    QFETCH(int, category);
    // All 80 slots get a name and a time of their own, so a record read from a wrong category
    // shows up as a wrong text. Slot 62, for instance, is "N62" with 162 seconds.
    std::map<int, StoredRecord> every;
    for (int slot = 0; slot < 80; ++slot) {
        every[slot] = {"N" + std::to_string(slot), std::int16_t(100 + slot)};
    }
    f->writeRanking(every);
    const QByteArray before = f->fileContents();
    // Each category gets times, so a window that picked any of them for a level without a list
    // would show 10, 20 or 30 seconds instead of empty places.
    for (auto& places : f->runBest.times) places = {10, 20, 30};
    GameSettings practice;
    practice.applyLevel(0);
    practice.operation = static_cast<std::int16_t>(operation);
    practice.digits = static_cast<std::int16_t>(digits);
    // A clear time of 0 in the data stands for browsing. Any other makes the request that follows
    // a finished game, with the search not used.
    f->request = clearTime == 0 ? RecordsRequest::browsing(practice)
                                : RecordsRequest::cleared(practice, std::int16_t(clearTime), false);

    openWindow();
    QCOMPARE(shown("kyub"), QStringLiteral("級"));
    QCOMPARE(shown("keta0"), digits == 1 ? QStringLiteral("１桁") : QStringLiteral("２桁"));
    QCOMPARE(shown("jikan9"), timeShown(clearTime));
    QVERIFY(text1()->isHidden());
    QVERIFY(child(window.get(), "Label6")->isHidden());
    QVERIFY(text1()->isHidden());
    for (int i = 0; i < 5; ++i) {
        // Worked out for rows without a category too, but not used there, since none decides each
        // expected value first. For category 12 and i = 2 it gives 12 * 5 + 2 = 62.
        const int slot = category * 5 + i;
        const bool none = category == noCategory;
        QCOMPARE(shown(QStringLiteral("namae_%1").arg(i)),
                 none ? QString() : QStringLiteral("N%1").arg(slot));
        QCOMPARE(shown(QStringLiteral("jikan_%1").arg(i)),
                 none ? emptyTimeText : timeShown(100 + slot));
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shown(QStringLiteral("jikan1_%1").arg(i)),
                 category == noCategory ? emptyTimeText : timeShown(10 * (i + 1)));
    }
    // A time of 100 that has no list must not slip into the run's best either. The value looked at
    // is the first place of each category.
    for (const auto& places : f->runBest.times) QCOMPARE(places[0], std::int16_t(10));
    leave(Leave::back);
    QCOMPARE(f->fileContents(), before);
}

void TestRecordsWindow::entryAtThirdPlace() {
    // Slots 0 to 2 are the list under test. Slot 5 is the first place of the next category and
    // must come through the insertion untouched.
    f->writeRanking({{0, {"A", 60}}, {1, {"B", 90}}, {2, {"C", 200}}, {5, {"X", 50}}});
    // 125 seconds fall between 90 and 200, so the new time takes index 2 and C moves from there to
    // index 3.
    f->clearedGame(125);
    RecordsWindow* w = openWindow();
    QVERIFY(!text1()->isHidden());
    QVERIFY(!w->timeMissedRanking());
    QCOMPARE(shown("namae_2"), marker);
    QCOMPARE(shown("jikan_2"), QStringLiteral("0:02:05"));
    QCOMPARE(shown("namae_3"), QStringLiteral("C"));
    QCOMPARE(shown("jikan_3"), QStringLiteral("0:03:20"));
    // Only three records were stored, so after the move the fifth place is still empty.
    QCOMPARE(shown("namae_4"), QString());
    QCOMPARE(shown("jikan_4"), emptyTimeText);
    QCOMPARE(shown("jikan9"), QStringLiteral("0:02:05"));
    QCOMPARE(shown("jikan1_0"), QStringLiteral("0:02:05"));  // the run's best already has it
    QCOMPARE(shown("Label6"), QStringLiteral(" 3番です。名前を入力して下さい。"));
    QVERIFY(!child(w, "Label6")->isHidden());
    QVERIFY(!text1()->isHidden());
    QVERIFY(text1()->text().isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), text1());

    // Typed in two steps, to see the row follow the box while the name is still growing and not
    // only at the end.
    typeText(text1(), QStringLiteral("た"));
    QCOMPARE(shown("namae_2"), QStringLiteral("た"));
    typeText(text1(), QStringLiteral("ろう"));
    QCOMPARE(shown("namae_2"), taro);
    // The neighbour above keeps its name: typing changes the row of the entry alone.
    QCOMPARE(shown("namae_1"), QStringLiteral("B"));

    QSignalSpy closed(w, &QDialog::finished);
    QSignalSpy backClicked(button("Command1"), &QPushButton::clicked);
    // Sent to the name box, which holds the focus, so the key has to find its way to the default
    // button from there.
    QTest::keyClick(text1(), Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(backClicked.count(), 1);  // Enter presses 戻る, the default button, once
    QVERIFY(w->isHidden());

    const QByteArray file = f->fileContents();
    QCOMPARE(file.size(), storedFileBytes);
    // One whole record of 12 bytes: a name of 10, filled up with zeros, then the time as 16 bits
    // with the low byte first, so 125 is 7d 00. The explicit length keeps QByteArray from stopping
    // at the first zero.
    QCOMPARE(file.mid(2 * 12, 12), QByteArray("\x82\xbd\x82\xeb\x82\xa4\0\0\0\0\x7d\x00", 12));
    QCOMPARE(storedName(file, 0), QByteArray("A"));
    QCOMPARE(storedTime(file, 1), qint16(90));
    // C is now stored one record further down, with its own time of 200 seconds.
    QCOMPARE(storedName(file, 3), QByteArray("C"));
    QCOMPARE(storedTime(file, 3), qint16(200));
    // The empty records keep the bytes the file held them in (time 0), moved or not.
    QCOMPARE(storedName(file, 4), QByteArray());
    QCOMPARE(storedTime(file, 4), qint16(0));
    // The next category starts here. Its record must not have been pushed along when the five
    // places before it shifted.
    QCOMPARE(storedName(file, 5), QByteArray("X"));
    QCOMPARE(storedTime(file, 79), qint16(0));
}

void TestRecordsWindow::savedName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("how");
    // The raw bytes of the name in the file. The column after it is the text that a new window
    // reads back from them.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shownNext");
    QTest::newRow("10 letters, 戻る")
        << "ABCDEFGHIJ" << Leave::back << QByteArray("ABCDEFGHIJ") << "ABCDEFGHIJ";
    // The box refuses the 11th letter, so both the file and the list end at J.
    QTest::newRow("11 letters are cut")
        << "ABCDEFGHIJK" << Leave::returnKey << QByteArray("ABCDEFGHIJ") << "ABCDEFGHIJ";
    QTest::newRow("kana, Enter") << taro << Leave::returnKey << taroCp932 << taro;
    QTest::newRow("keypad Enter") << taro << Leave::keypadEnter << taroCp932 << taro;
    // Leaving without a name still saves the time, with an empty name beside it.
    QTest::newRow("nothing typed, 戻る") << QString() << Leave::back << QByteArray() << QString();
    QTest::newRow("nothing typed, Enter")
        << QString() << Leave::returnKey << QByteArray() << QString();
    QTest::newRow("markup") << "<b>x</b>" << Leave::back << QByteArray("<b>x</b>") << "<b>x</b>";
    // Closing by the frame or by Escape is no way to cancel: both save just as 戻る does.
    QTest::newRow("close box keeps the name") << taro << Leave::frame << taroCp932 << taro;
    QTest::newRow("Esc keeps the name") << taro << Leave::escape << taroCp932 << taro;
}

void TestRecordsWindow::savedName() {
    QFETCH(QString, typed);
    QFETCH(Leave, how);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shownNext);
    f->clearedGame(125);
    openWindow();
    QCOMPARE(shown("namae_0"), marker);
    typeText(text1(), typed);
    // The row shows the text as it is typed, which is what the file keeps of it; with nothing
    // typed it still shows the marker, which is never saved.
    QCOMPARE(text1()->text(), shownNext);
    QCOMPARE(shown("namae_0"), typed.isEmpty() ? marker : shownNext);
    leave(how);
    QVERIFY(!window->isOpen());

    QCOMPARE(storedName(f->fileContents(), 0), stored);
    QCOMPARE(storedTime(f->fileContents(), 0), qint16(125));
    // Switched to browsing, so the second window only reads the file. The name and the time it
    // shows must come from there and not from a new entry.
    f->browsing();
    openWindow();
    QCOMPARE(shown("namae_0"), shownNext);
    QCOMPARE(shown("jikan_0"), QStringLiteral("0:02:05"));
}

// Needs an entry, because the name box is hidden while browsing. Each key goes to the widget that
// has the focus at that moment, so the steps follow the real chain: box, 戻る, 初期化 and back to the
// box.
void TestRecordsWindow::focusOrder() {
    f->clearedGame(125);
    RecordsWindow* w = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), text1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("Command2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text1());
}

void TestRecordsWindow::keysOnFocusedBack_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    // Sent without the keypad modifier, unlike in leave: here the focused button itself takes the
    // key and not the dialog.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

// Browsing, the window opens with the focus on 戻る; the keys that press a focused button on a
// desktop press it here too, once.
void TestRecordsWindow::keysOnFocusedBack() {
    QFETCH(int, key);
    RecordsWindow* w = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), button("Command1"));
    QSignalSpy closed(w, &QDialog::finished);
    QSignalSpy clicked(button("Command1"), &QPushButton::clicked);
    QTest::keyClick(button("Command1"), Qt::Key(key));
    // Exactly once: the button is focused and is the dialog's default as well, and the key must
    // not press it through both.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(closed.count(), 1);
    QVERIFY(w->isHidden());
    QCOMPARE(f->openHandles(), 0);
}

void TestRecordsWindow::clearList_data() {
    QTest::addColumn<bool>("withEntry");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("browsing, OK") << false << true;
    QTest::newRow("browsing, Cancel") << false << false;
    QTest::newRow("open entry, OK") << true << true;
    QTest::newRow("open entry, Cancel") << true << false;
}

void TestRecordsWindow::clearList() {
    QFETCH(bool, withEntry);
    QFETCH(bool, confirm);
    // One record in the first category and one in the second, so that OK is seen to clear the
    // whole file and not just the list on show.
    f->writeRanking({{0, {"A", 60}}, {7, {"Z", 70}}});
    const QByteArray before = f->fileContents();
    // The first of the run's best is taken and the two others are empty. With an entry, 125
    // seconds come second, after 50.
    f->runBest.times[0] = {50, 3600, 3600};
    if (withEntry) f->clearedGame(125);
    RecordsWindow* w = openWindow();
    QCOMPARE(!text1()->isHidden(), withEntry);
    if (withEntry) typeText(text1(), taro);

    QSignalSpy closed(w, &QDialog::finished);
    auto seen = answerNextMessageBox(confirm ? QMessageBox::Ok : QMessageBox::Cancel);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(seen->answered);
    QCOMPARE(seen->text, QStringLiteral("成績一覧の名前と時間を消去しますか？"));
    QCOMPARE(seen->title, QStringLiteral("確認"));
    QCOMPARE(seen->icon, QMessageBox::Question);
    // Cancel is the default, so an Enter pressed without reading erases nothing.
    QCOMPARE(seen->defaultButton, QMessageBox::Cancel);
    QCOMPARE(seen->modality, Qt::ApplicationModal);
    QCOMPARE(seen->buttonTexts.size(), 2);
    QVERIFY(seen->buttonTexts.contains(QStringLiteral("OK")));
    QVERIFY(seen->buttonTexts.contains(QStringLiteral("キャンセル")));
    // The window closes after either answer; Cancel does not lead back to the lists.
    QCOMPARE(closed.count(), 1);
    QVERIFY(w->isHidden());
    QCOMPARE(f->openHandles(), 0);

    // OK leaves 80 records with empty names and time 0; Cancel leaves the file as it was.
    // Neither saves the open entry.
    QCOMPARE(f->fileContents(), confirm ? QByteArray(storedFileBytes, '\0') : before);

    f->browsing();
    openWindow();
    QCOMPARE(shown("namae_0"), confirm ? QString() : QStringLiteral("A"));
    QCOMPARE(shown("jikan_0"), confirm ? emptyTimeText : QStringLiteral("0:01:00"));
    // Empty in all four cases. With an entry, 125 seconds would have come second after A, so a
    // name or time here would mean that the open entry was saved after all.
    QCOMPARE(shown("namae_1"), QString());
    QCOMPARE(shown("jikan1_0"), QStringLiteral("0:00:50"));  // the run's best stay
    // The time of the open entry went into the run's best when the window opened. It stays there
    // although the file never got it.
    QCOMPARE(shown("jikan1_1"), withEntry ? QStringLiteral("0:02:05") : emptyTimeText);
}

void TestRecordsWindow::notRanked_data() {
    QTest::addColumn<bool>("searchUsed");
    QTest::addColumn<int>("storedSlots");
    QTest::addColumn<int>("runBestAfter");
    // With one record stored, 100 seconds would easily take the second place. The hint alone keeps
    // the time out, of the run's best as well, which stays at the empty 3600.
    QTest::newRow("hint used") << true << 1 << 3600;
    // The five stored times are 10 to 14 seconds, so 100 finds no place in the file. The run's
    // best is still empty and takes it.
    QTest::newRow("slower than all five") << false << 5 << 100;
}

void TestRecordsWindow::notRanked() {
    QFETCH(bool, searchUsed);
    QFETCH(int, storedSlots);
    std::map<int, StoredRecord> stored;
    // Rising times, because the list is kept with the fastest first.
    for (int i = 0; i < storedSlots; ++i) stored[i] = {"P", qint16(10 + i)};
    f->writeRanking(stored);
    const QByteArray before = f->fileContents();
    f->clearedGame(100, searchUsed);

    RecordsWindow* w = openWindow();
    QCOMPARE(shown("jikan9"), QStringLiteral("0:01:40"));
    QVERIFY(text1()->isHidden());
    QVERIFY(child(w, "Label6")->isHidden());
    QVERIFY(text1()->isHidden());
    // Only a time that no place took is news to the game; サーチ it knew of.
    QCOMPARE(w->timeMissedRanking(), !searchUsed);
    // Read straight from the fixture: the window has already entered the time there by the time it
    // is open.
    QTEST(int(f->runBest.times[0][0]), "runBestAfter");
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), button("Command1"));
    leave(Leave::back);
    // Without a place there is nothing to save, so the file stays the same to the byte.
    QCOMPARE(f->fileContents(), before);
}

void TestRecordsWindow::closingPathsCloseFile_data() {
    QTest::addColumn<Leave>("how");
    // The file starts with 0 bytes, so its size tells whether anything was written at all. Saving
    // and clearing both write the full set of 80 records.
    QTest::addColumn<int>("sizeAfter");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("news");  // what the window tells as it goes
    const QString savedNews = QStringLiteral("記録を保存しました。");
    QTest::newRow("戻る") << Leave::back << storedFileBytes << true << savedNews;
    QTest::newRow("Enter") << Leave::returnKey << storedFileBytes << true << savedNews;
    // The size is full although nothing was saved: clearing writes all records empty.
    QTest::newRow("初期化 OK") << Leave::clearOk << storedFileBytes << false
                               << QStringLiteral("成績一覧を消去しました。");
    QTest::newRow("初期化 Cancel")
        << Leave::clearCancel << 0 << false << QStringLiteral("消去をやめました。");
    QTest::newRow("close box") << Leave::frame << storedFileBytes << true << savedNews;
    QTest::newRow("Esc") << Leave::escape << storedFileBytes << true << savedNews;
    // An empty text stands for no signal at all, and the test then expects a count of 0.
    QTest::newRow("終了 (discard)") << Leave::discard << 0 << false << QString();
}

// Whichever way the window goes, its handle on the file goes with it, once, and the next
// opening reads and writes the file as usual.
void TestRecordsWindow::closingPathsCloseFile() {
    QFETCH(Leave, how);
    QFETCH(int, sizeAfter);
    QFETCH(bool, saved);
    QFETCH(QString, news);
    f->clearedGame(125);
    RecordsWindow* w = openWindow();
    QCOMPARE(f->openHandles(), 1);
    typeText(text1(), taro);
    QSignalSpy closed(w, &QDialog::finished);
    QSignalSpy told(w, &RecordsWindow::told);
    leave(how);
    QCOMPARE(closed.count(), 1);
    // A single announcement, even though saving and closing happen in one go.
    QCOMPARE(told.count(), news.isEmpty() ? 0 : 1);
    if (!news.isEmpty()) QCOMPARE(told.at(0).at(0).toString(), news);
    QVERIFY(w->isHidden());
    QVERIFY(!w->isOpen());
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(int(QFileInfo(f->rankingPath()).size()), sizeAfter);
    QCOMPARE(storedName(f->fileContents(), 0), saved ? taroCp932 : QByteArray());

    // A second way out after the first changes nothing.
    const QByteArray after = f->fileContents();
    w->close();
    w->discard();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(f->fileContents(), after);

    // 40 seconds beat the 125 that some of the ways out have saved. The new entry therefore takes
    // slot 0 in each case, and one check fits them all.
    f->clearedGame(40);
    openWindow();
    QCOMPARE(f->openHandles(), 1);
    typeText(text1(), QStringLiteral("next"));
    leave(Leave::back);
    QCOMPARE(f->openHandles(), 0);
    QCOMPARE(storedName(f->fileContents(), 0), QByteArray("next"));
}

// Opened only to look at the lists, the window writes nothing, also where it leaves by a way
// that keeps a typed name.
void TestRecordsWindow::browsingNeverSaves() {
    for (const Leave how : {Leave::back, Leave::frame, Leave::escape}) {
        f->browsing();
        openWindow();
        leave(how);
        // The file was created by the first opening, and each round must find it still without a
        // byte.
        QCOMPARE(QFileInfo(f->rankingPath()).size(), 0);
    }
}

void TestRecordsWindow::markupNamesShowLiterally() {
    // Tags, an entity and a line break: a label left to guess the format of its text could take
    // such names for rich text.
    f->writeRanking({{0, {"<b>x</b>", 60}}, {1, {"<i>&amp;", 70}}, {2, {"a\nb", 80}}});
    openWindow();
    QCOMPARE(shown("namae_0"), QStringLiteral("<b>x</b>"));
    QCOMPARE(shown("namae_1"), QStringLiteral("<i>&amp;"));
    QCOMPARE(shown("namae_2"), QStringLiteral("a\nb"));
    for (int i = 0; i < 5; ++i) {
        // text() returns the same string whether or not the label would render it as markup, so
        // the format has to be checked on its own.
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("namae_%1").arg(i))->textFormat(),
                 Qt::PlainText);
    }
}

namespace {

// For as long as it lives, file modes decide what this process may do: root, which passes over
// them, takes the effective user "nobody" (its groups stay root's, and the modes of the cases
// give a group no more than everyone); another user keeps its own.
class FileModesApply {
  public:
    FileModesApply() {
        // For an ordinary user nothing changes: applies_ stays true and the destructor has nothing
        // to undo.
        if (::geteuid() != 0) return;
        // Only the effective id changes. The real id stays root, which is what allows the
        // destructor to go back. If the change is refused, applies_ turns false and the caller
        // skips the case.
        dropped_ = ::seteuid(nobodyId) == 0;
        applies_ = dropped_;
    }
    ~FileModesApply() {
        if (dropped_ && ::seteuid(0) != 0) std::abort();  // the other tests need root back
    }
    // Not copyable, because the destructor of a copy would bring root back while the original
    // still stood for dropped rights.
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;
    bool applies() const { return applies_; }

  private:
    static constexpr uid_t nobodyId = 65534;
    bool applies_ = true;
    bool dropped_ = false;
};

enum class Unsavable { folderOfItsName, readOnlyFile };

}  // namespace

Q_DECLARE_METATYPE(Unsavable)

void TestRecordsWindow::recordThatCannotBeSaved_data() {
    QTest::addColumn<Unsavable>("kind");
    QTest::newRow("a folder of the file's name") << Unsavable::folderOfItsName;
    QTest::newRow("a read-only file in a read-only folder") << Unsavable::readOnlyFile;
}

// A time that takes a place while the file cannot take the name (which ways of failing lead
// here, the records suite tries): the lists show what could be read, with the new time in its
// place, the prompt says that the record cannot be saved instead of asking for a name, and
// nothing is written anywhere.
void TestRecordsWindow::recordThatCannotBeSaved() {
    QFETCH(Unsavable, kind);
    const bool readOnly = kind == Unsavable::readOnlyFile;
    const QString folder = f->directory.path();
    if (readOnly) {
        f->writeRanking({{0, {"A", 60}}});
        // The modes come after writeRanking, since the file could otherwise not be written here.
        // Group and others may read as well, because the process may go on as a user who is not
        // the owner.
        QVERIFY(QFile::setPermissions(f->rankingPath(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Without write permission on the folder, no other file can be made beside the list or put
        // in its place. The execute bits stay, as the file could not be reached without them.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    } else {
        // A folder that bears the ranking file's name cannot be opened as a file for writing. The
        // check at the end, that rankingPath() is a directory, relies on this name being the right
        // one.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("48216.rnk")));
    }
    // Runs on each way out, a failed check or a QSKIP included, so that the temporary folder can
    // be removed. It is set up outside the block below, so FileModesApply has given root back
    // before the modes are changed.
    const auto writableAgain = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QByteArray before = f->fileContents();
    f->runBest.times[0] = {30, 3600, 3600};
    f->clearedGame(125);
    {
        // The change of user lasts until the end of this block, and only in the read-only case.
        // The checks after the block run with the usual rights again.
        std::optional<FileModesApply> modes;
        if (readOnly) modes.emplace();
        if (modes && !modes->applies())
            QSKIP(
                "running as root without the right to take another user's id: the modes that "
                "make the file read-only would not apply");
        // Asked with the effective ids, which are the ones that open the file.
        const QByteArray path = QFile::encodeName(f->rankingPath());
        // A folder further up may shut this user out even though the test's own modes allow
        // reading. The window could then not read A's record either, and the expected rows would
        // not hold.
        if (readOnly && ::faccessat(AT_FDCWD, path.constData(), R_OK, AT_EACCESS) != 0)
            QSKIP("the user \"nobody\" cannot reach the temporary folder of this test");

        RecordsWindow* w = openWindow();
        QVERIFY(w->isVisible());
        QVERIFY(text1()->isHidden());
        // In the read-only file A's 60 seconds are faster, so 125 come second, at index 1. Where
        // the file is a folder, nothing can be read and the time comes first.
        const int newPlace = readOnly ? 1 : 0;
        // The marker stands at the new place, A before it if it could be read, and all other rows
        // are empty. The marker shows although there is no box to type a name in.
        for (int i = 0; i < 5; ++i) {
            const QString name = i == newPlace        ? marker
                                 : readOnly && i == 0 ? QStringLiteral("A")
                                                      : QString();
            const QString time = i == newPlace        ? timeShown(125)
                                 : readOnly && i == 0 ? timeShown(60)
                                                      : emptyTimeText;
            QCOMPARE(shown(QStringLiteral("namae_%1").arg(i)), name);
            QCOMPARE(shown(QStringLiteral("jikan_%1").arg(i)), time);
        }
        // The run's best do not depend on the file: 30 seconds stay first and the new time comes
        // second, saved or not.
        QCOMPARE(shown("jikan1_0"), QStringLiteral("0:00:30"));
        QCOMPARE(shown("jikan1_1"), QStringLiteral("0:02:05"));
        QCOMPARE(shown("Label6"), QStringLiteral("記録を保存できません。"));
        QVERIFY(!child(w, "Label6")->isHidden());
        QVERIFY(text1()->isHidden());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), button("Command1"));
        // Leaving by 戻る must not try the file again with success, or leave anything else behind;
        // the checks after the block look for both.
        leave(Leave::back);
    }
    QCOMPARE(f->openHandles(), 0);
    // Nothing but the one entry the test put there: no copy, no temporary file, no list under
    // another name.
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("48216.rnk")});
    if (readOnly) {
        QCOMPARE(f->fileContents(), before);
    } else {
        QVERIFY(QFileInfo(f->rankingPath()).isDir());
        // Nothing was written inside the folder that took the file's name either.
        QVERIFY(QDir(f->rankingPath()).isEmpty());
    }
}

namespace {

// How a text reaches the name box.
enum class Input {
    typed,      // key by key
    committed,  // in one piece from an input method, as an emoji picker hands it over
    pasted,     // Ctrl+V
};

// Both the text that pops up when a character is refused and the box's lasting tooltip. For that
// reason nameBoxKeepsWhatIsSaved looks for a visible tip and not just for a text that is set.
const QString refusedText = QStringLiteral("名前に使えない文字は入りません。");

}  // namespace

Q_DECLARE_METATYPE(Input)

void TestRecordsWindow::nameBoxKeepsWhatIsSaved_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Input>("how");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QByteArray>("stored");
    // True only if a character was refused for what it is. Text that is merely cut because the
    // name is full brings no tooltip, so such rows say false.
    QTest::addColumn<bool>("refused");
    const auto row = [](const char* name, const QString& input, Input how, const QString& kept,
                        const QByteArray& stored, bool refused) {
        QTest::newRow(name) << input << how << kept << stored << refused;
    };
    const QByteArray yamadaTaro("\x82\xe2\x82\xdc\x82\xbe\x82\xbd\x82\xeb");
    const QString nul(QChar(u'\0'));
    const QString loneSurrogate(QChar(0xD83D));
    // Six kana need 12 bytes in CP932 and the name holds 10, so the sixth is left out.
    row("six kana typed", QStringLiteral("やまだたろう"), Input::typed,
        QStringLiteral("やまだたろ"), yamadaTaro, false);
    row("six kana pasted", QStringLiteral("やまだたろう"), Input::pasted,
        QStringLiteral("やまだたろ"), yamadaTaro, false);
    // Nine letters take 9 bytes, and the next kana would need two more and end at 11. It is left
    // out whole, never cut in half.
    row("a long paste keeps the start that fits", QStringLiteral("ABCDEFGHIあいう"), Input::pasted,
        QStringLiteral("ABCDEFGHI"), "ABCDEFGHI", false);
    row("12 letters typed", QStringLiteral("ABCDEFGHIJKL"), Input::typed,
        QStringLiteral("ABCDEFGHIJ"), "ABCDEFGHIJ", false);
    // Shown as the list will show them: CP932's own characters for these bytes.
    row("input method look-alikes", QStringLiteral("〜−‖¢£¬"), Input::typed,
        QStringLiteral("～－∥￠￡"), "\x81\x60\x81\x7c\x81\x61\x81\x91\x81\x92", false);
    row("wave dash committed", QStringLiteral("〜〜"), Input::committed, QStringLiteral("～～"),
        "\x81\x60\x81\x60", false);
    // The literal is split because a hex escape runs on as long as hex digits follow: "\x7c2"
    // would be read as one number.
    row("minus sign pasted", QStringLiteral("1−2"), Input::pasted, QStringLiteral("1－2"),
        "1\x81\x7c"
        "2",
        false);
    row("yen sign typed", QStringLiteral("¥100"), Input::typed, QStringLiteral("￥100"),
        "\x81\x8f"
        "100",
        false);
    // The counterpart of the yen sign above: a backslash keeps its single byte and is not turned
    // into a yen sign.
    row("backslash stays a backslash", QStringLiteral("A\\B"), Input::typed, QStringLiteral("A\\B"),
        "A\\B", false);
    row("emoji committed", QStringLiteral("A😀B"), Input::committed, QStringLiteral("AB"), "AB",
        true);
    row("emoji pasted", QStringLiteral("😀たろう"), Input::pasted, QStringLiteral("たろう"),
        taroCp932, true);
    // The accent arrives on its own, after the e is already in the box. Nothing that can be stored
    // comes of it, so it is refused and the e stays.
    row("combining acute accent typed", QStringLiteral("Jose\u0301"), Input::typed,
        QStringLiteral("Jose"), "Jose", true);
    // Here the kana and its mark arrive together and become the single character が, which CP932
    // has. Nothing is lost, so no tooltip appears.
    row("kana and a combining voiced mark pasted", QStringLiteral("か\u3099き"), Input::pasted,
        QStringLiteral("がき"), "\x82\xaa\x82\xab", false);
    row("right-to-left mark committed", QStringLiteral("A\u200fB"), Input::committed,
        QStringLiteral("AB"), "AB", true);
    row("right-to-left mark pasted", QStringLiteral("\u200fたろう"), Input::pasted, taro, taroCp932,
        true);
    row("NUL pasted", QStringLiteral("A") + nul + QStringLiteral("B"), Input::pasted,
        QStringLiteral("AB"), "AB", true);
    row("tab pasted", QStringLiteral("A\tB"), Input::pasted, QStringLiteral("AB"), "AB", true);
    row("line break pasted", QStringLiteral("A\nB"), Input::pasted, QStringLiteral("AB"), "AB",
        true);
    row("lone surrogate committed", QStringLiteral("A") + loneSurrogate + QStringLiteral("B"),
        Input::committed, QStringLiteral("AB"), "AB", true);
    // Tab, emoji and NUL go. The five characters that are left take two bytes each and fill the
    // name exactly.
    row("pasted mixture", QStringLiteral("た\tろ😀う¥〜") + nul, Input::pasted,
        QStringLiteral("たろう￥～"), "\x82\xbd\x82\xeb\x82\xa4\x81\x8f\x81\x60", true);
    row("mixture longer than a name", QStringLiteral("😀ABC\u200fDEFGH¥IJ"), Input::pasted,
        QStringLiteral("ABCDEFGH￥"), "ABCDEFGH\x81\x8f", true);
}

// The box takes only what the file keeps of a name, each character as it reads back, counted
// as saving counts it: what the pupil sees while typing is what the list shows the next time.
// What cannot be kept is left out, and a tooltip under the box says so.
void TestRecordsWindow::nameBoxKeepsWhatIsSaved() {
    QFETCH(QString, input);
    QFETCH(Input, how);
    QFETCH(QString, kept);
    QFETCH(QByteArray, stored);
    QFETCH(bool, refused);
    f->clearedGame(125);
    openWindow();
    QToolTip::hideText();
    // A tooltip goes at the next key, so it is looked for after each.
    bool sawTip = false;
    const auto lookForTip = [&] {
        // Once seen, it stays seen: a tip for the third character would otherwise be forgotten
        // when the fourth takes it away.
        sawTip = sawTip || (QToolTip::isVisible() && QToolTip::text() == refusedText);
    };
    switch (how) {
        case Input::typed:
            for (qsizetype at = 0; at < input.size();) {
                // Steps by whole characters. An emoji is two QChars, and sending them one at a
                // time would test lone surrogates instead.
                const qsizetype length = input[at].isHighSurrogate() ? 2 : 1;
                typeText(text1(), input.mid(at, length));
                lookForTip();
                at += length;
            }
            break;
        case Input::committed: {
            QInputMethodEvent commit;
            commit.setCommitString(input);
            // sendEvent delivers at once, so the box has dealt with the whole commit before the
            // tooltip is looked for. No key event is involved.
            QApplication::sendEvent(text1(), &commit);
            lookForTip();
            break;
        }
        case Input::pasted:
            QApplication::clipboard()->setText(input);
            // Makes sure that the clipboard hands back the text as it was, tabs, line breaks and
            // NUL included. Otherwise a row could pass without the box ever having met them.
            QCOMPARE(QApplication::clipboard()->text(), input);
            QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
            lookForTip();
            break;
    }
    QCOMPARE(text1()->text(), kept);
    QCOMPARE(shown("namae_0"), kept);
    QCOMPARE(sawTip, refused);
    // The lasting tooltip is there whether or not anything was refused in this row.
    QCOMPARE(text1()->toolTip(), refusedText);
    leave(Leave::back);
    QCOMPARE(storedName(f->fileContents(), 0), stored);
    f->browsing();
    openWindow();
    QCOMPARE(shown("namae_0"), kept);
}

void TestRecordsWindow::nameBoxCursor_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursorAt");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // Counted in characters and not in bytes: the full-width yen sign moves the cursor by 1,
    // though it takes two bytes in the file.
    QTest::addColumn<int>("cursorAfter");
    // Of three pasted characters two are taken, so the cursor goes from 1 to 3 and not behind the
    // B.
    QTest::newRow("emoji left out in the middle")
        << QStringLiteral("AB") << 1 << QStringLiteral("x😀y") << QStringLiteral("AxyB") << 3;
    QTest::newRow("only refused characters")
        << QStringLiteral("AB") << 1 << QStringLiteral("😀\t") << QStringLiteral("AB") << 1;
    QTest::newRow("yen sign at the start")
        << QStringLiteral("AB") << 0 << QStringLiteral("¥") << QStringLiteral("￥AB") << 1;
    QTest::newRow("a paste that is cut")
        << QStringLiteral("ABCDEFGH") << 8 << QStringLiteral("😀IJKL")
        << QStringLiteral("ABCDEFGHIJ") << 10;
}

// A paste in the middle leaves the cursor after what was taken of it.
void TestRecordsWindow::nameBoxCursor() {
    QFETCH(QString, before);
    QFETCH(int, cursorAt);
    QFETCH(QString, pasted);
    f->clearedGame(125);
    openWindow();
    typeText(text1(), before);
    // Typing leaves the cursor at the end, so it has to be put back to where the row wants the
    // paste.
    text1()->setCursorPosition(cursorAt);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
    QTEST(text1()->text(), "after");
    QTEST(text1()->cursorPosition(), "cursorAfter");
}

void TestRecordsWindow::nameBoxTellsWhatItLeftOut_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Input>("how");
    QTest::addColumn<QStringList>("news");  // once for each text that lost something
    const QString emoji = QStringLiteral("絵文字は名前に使えません。");
    const QString full = QStringLiteral("名前は半角10文字、全角5文字までです。");
    QTest::newRow("nothing left out") << QStringLiteral("Ken") << Input::typed << QStringList();
    QTest::newRow("emoji typed") << QStringLiteral("A😀B") << Input::typed << QStringList{emoji};
    QTest::newRow("emoji committed")
        << QStringLiteral("A😀B") << Input::committed << QStringList{emoji};
    // This character lies outside the 16-bit range, so it is written as UTF-32. The message quotes
    // it, while an emoji gets a general sentence.
    QTest::newRow("a character CP932 lacks typed")
        << QString::fromUcs4(U"A\U00020BB7") << Input::typed
        << QStringList{QString::fromUcs4(U"「\U00020BB7」は名前に使えません。")};
    QTest::newRow("the 11th letter typed")
        << QStringLiteral("ABCDEFGHIJK") << Input::typed << QStringList{full};
    // K and L arrive one after the other and each loses out, so the message comes twice. A single
    // paste that loses several characters brings one message.
    QTest::newRow("12 letters typed")
        << QStringLiteral("ABCDEFGHIJKL") << Input::typed << QStringList{full, full};
    QTest::newRow("the 6th kana typed")
        << QStringLiteral("やまだたろう") << Input::typed << QStringList{full};
    QTest::newRow("a paste that loses both")
        << QStringLiteral("😀ABCDEFGH¥IJ") << Input::pasted << QStringList{emoji + full};
}

// What the box left out is told as it happens, once, and what the box's tooltip says is not
// read each time it takes the focus.
void TestRecordsWindow::nameBoxTellsWhatItLeftOut() {
    QFETCH(QString, input);
    QFETCH(Input, how);
    QFETCH(QStringList, news);
    f->clearedGame(125);
    RecordsWindow* w = openWindow();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(text1());
    // Qt offers a widget's tooltip as its accessible description when no description is set. Here
    // the description has to equal the name, so the tooltip's text is not what a screen reader
    // gets.
    QCOMPARE(box->text(QAccessible::Description), box->text(QAccessible::Name));
    // Connected after the opening, so only what the box tells about the input is counted.
    QSignalSpy told(w, &RecordsWindow::told);
    switch (how) {
        case Input::typed:
            for (qsizetype at = 0; at < input.size();) {
                const qsizetype length = input[at].isHighSurrogate() ? 2 : 1;
                typeText(text1(), input.mid(at, length));
                at += length;
            }
            break;
        case Input::committed: {
            QInputMethodEvent commit;
            commit.setCommitString(input);
            QApplication::sendEvent(text1(), &commit);
            break;
        }
        case Input::pasted:
            QApplication::clipboard()->setText(input);
            QTest::keyClick(text1(), Qt::Key_V, Qt::ControlModifier);
            break;
    }
    QStringList heard;
    // The spy is a list with one entry for each signal, and the text is the first argument of
    // each.
    for (const QList<QVariant>& each : told) heard << each.at(0).toString();
    QCOMPARE(heard, news);
    // Discarding saves nothing, and the news were collected before it.
    leave(Leave::discard);
}

// Written out in place of QTEST_MAIN, because setUpApplication needs the QApplication to exist and
// has to run before the first window is built.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication(app);
    TestRecordsWindow test;
    // The result is 0 only if no test failed, so the caller sees a failure in the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recordswindow.moc"
