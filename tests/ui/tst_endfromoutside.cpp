// The program asked to end from outside while the records of a cleared game are open: a signal
// (the desktop session's end, a terminal closed, Ctrl+C) or the session manager's Quit. The
// player keeps a typed name, also one whose save waits for a file another copy holds.
#include <csignal>

#include <QLineEdit>
#include <QTest>
#include <optional>

#include "endsignals.h"
#include "heldlock.h"
#include "recordsfixture.h"
#include "windowundertest.h"

using namespace pelizo::ui;
using namespace pelizo::ui::testing;
using pelizo::testing::HeldLock;

namespace {

const QByteArray taroCp932("\x82\xbd\x82\xeb\x82\xa4");

enum class Way { terminate, interrupt, hangUp, sessionQuit };

void askToEnd(Way way) {
    switch (way) {
        case Way::terminate:
            std::raise(SIGTERM);
            break;
        case Way::interrupt:
            std::raise(SIGINT);
            break;
        case Way::hangUp:
            std::raise(SIGHUP);
            break;
        case Way::sessionQuit: {
            // What the session manager's Die becomes.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
            break;
        }
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class TestEndFromOutside : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpTestApplication(); }
    void typedNameIsSaved_data();
    void typedNameIsSaved();
    void withoutRecordsTheProgramEndsAtOnce_data() { ways(); }
    void withoutRecordsTheProgramEndsAtOnce();

  private:
    static void ways();
};

void TestEndFromOutside::ways() {
    QTest::addColumn<Way>("way");
    QTest::newRow("SIGTERM") << Way::terminate;
    QTest::newRow("SIGINT") << Way::interrupt;
    QTest::newRow("SIGHUP") << Way::hangUp;
    QTest::newRow("the session's end") << Way::sessionQuit;
}

void TestEndFromOutside::typedNameIsSaved_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("busy");
    for (const bool busy : {false, true}) {
        const char* state = busy ? "save waiting for a busy file" : "name typed";
        QTest::newRow(qPrintable(QStringLiteral("SIGTERM, %1").arg(QLatin1String(state))))
            << Way::terminate << busy;
        QTest::newRow(qPrintable(QStringLiteral("SIGHUP, %1").arg(QLatin1String(state))))
            << Way::hangUp << busy;
        QTest::newRow(qPrintable(QStringLiteral("the session's end, %1").arg(QLatin1String(state))))
            << Way::sessionQuit << busy;
    }
}

// The records window closes as its close box would and the program ends once the name is in
// the file; a save that waits for the file gets the rest of its patience first.
void TestEndFromOutside::typedNameIsSaved() {
    QFETCH(Way, way);
    QFETCH(bool, busy);
    WindowUnderTest ui;
    EndSignals ends([&ui] { ui.window.endAfterRecords(); });
    RecordsWindow* records = ui.clearBeginnerBoard(83.0);
    QVERIFY(records);
    const QString path = ui.directory.filePath(QStringLiteral("48216.rnk"));
    auto* text1 = records->findChild<QLineEdit*>(QStringLiteral("Text1"));
    typeText(text1, QStringLiteral("たろう"));
    std::optional<HeldLock> other;
    if (busy) {
        other.emplace(QFile::encodeName(path).toStdString());
        QVERIFY(other->locked());
        QTest::keyClick(text1, Qt::Key_Return);
        QVERIFY(records->isOpen());  // waiting for the file
    }
    askToEnd(way);
    if (busy) {
        QTest::qWait(300);
        QVERIFY(ui.window.isVisible());  // the program waits for the save
        other.reset();
    }
    QTRY_VERIFY(ui.window.isHidden());
    QVERIFY(!openRecordsWindow());
    const QByteArray saved = fileBytes(path);
    QCOMPARE(storedName(saved, 0), taroCp932);
    QCOMPARE(storedTime(saved, 0), qint16(83));
}

void TestEndFromOutside::withoutRecordsTheProgramEndsAtOnce() {
    QFETCH(Way, way);
    WindowUnderTest ui;
    EndSignals ends([&ui] { ui.window.endAfterRecords(); });
    ui.choose("m1a");
    ui.choose("m1c");  // a list only to look at
    QVERIFY(openRecordsWindow());
    askToEnd(way);
    QTRY_VERIFY(ui.window.isHidden());
    QVERIFY(!openRecordsWindow());
    QCOMPARE(QFileInfo(ui.directory.filePath(QStringLiteral("48216.rnk"))).size(), 0);
}

QTEST_MAIN(TestEndFromOutside)
#include "tst_endfromoutside.moc"
