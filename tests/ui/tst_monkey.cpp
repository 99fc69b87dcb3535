// The monkey test: thousands of random actions on the real program, offscreen, each run seeded.
// PELIZO_MONKEY_SEED replays a run, PELIZO_MONKEY_ACTIONS sets its length.
#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "appsetup.h"
#include "monkey.h"

class TestMonkey : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void randomPlayKeepsInvariants();
};

namespace {

QtMessageHandler testHandler = nullptr;

// The offscreen platform cannot raise windows or grab the keyboard for a popup menu; it says so
// at every menu the monkey opens, which would bury the test's own output.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    testHandler(type, context, message);
}

}  // namespace

void TestMonkey::initTestCase() {
    pelizo::ui::setUpApplication(*qApp);
    testHandler = qInstallMessageHandler(quietOffscreen);
}

// Starting without a ranking file; the program is started again whenever the monkey ends it.
void TestMonkey::randomPlayKeepsInvariants() {
    bool given = false;
    quint64 seed = qEnvironmentVariable("PELIZO_MONKEY_SEED").toULongLong(&given);
    if (!given) seed = QRandomGenerator::system()->generate64();
    int actions = qEnvironmentVariableIntValue("PELIZO_MONKEY_ACTIONS");
    if (actions <= 0) actions = 10000;
    qInfo("monkey seed %llu, %d actions (replay: PELIZO_MONKEY_SEED=%llu)", seed, actions, seed);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    pelizo::ui::testing::Monkey monkey(seed, directory.path());
    const QString failure = monkey.run(actions);
    qInfo("%s", qPrintable(monkey.summary()));
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("seed %1, %2\nlatest actions:\n%3")
                                               .arg(seed)
                                               .arg(failure, monkey.recentActions())));
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
