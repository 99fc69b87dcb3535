// A monkey that plays the real program at random: blocks, menus, buttons, the records window,
// the help window and every modal box, checking the invariants after each action.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <random>

#include "manualtimeofday.h"
#include "seededrandom.h"

class QWidget;

namespace pelizo::ui {
class MainWindow;
}

namespace pelizo::ui::testing {

class Monkey final : public QObject {
  public:
    // The ranking file goes to `rankingDirectory`; every draw follows from `seed`.
    Monkey(std::uint64_t seed, QString rankingDirectory);
    ~Monkey() override;

    // Runs `actions` actions; returns what went wrong, empty when every invariant held.
    QString run(int actions);
    // The latest actions, oldest first, to tell what led to a failure.
    QString recentActions() const { return recent_.join(QStringLiteral("\n")); }
    // What the run got to: how many boxes, records windows, saves and program starts it saw.
    QString summary() const;

  private:
    void startProgram();
    void restartIfEnded();
    void act();
    void pressPair();
    void pressAnyBlock();
    void chooseMenuItem();
    void clickMainButton();
    void tickClock();
    void actOnRecordsWindow(QWidget& form3);
    void actOnHelpWindow(QWidget& form2);
    void typeName(QWidget& form3);
    void answerModal();
    void check();

    int pick(int count);
    Qt::MouseButton anyButton();
    void note(const QString& action);

    std::mt19937_64 engine_;
    pelizo::testing::SeededRandom gameRandom_;
    pelizo::testing::ManualTimeOfDay timeOfDay_{36000.0};
    QString directory_;
    std::unique_ptr<MainWindow> window_;
    QTimer modalAnswerer_;
    bool answering_ = false;
    QString failure_;
    QStringList recent_;
    int step_ = 0;
    int boxes_ = 0;
    int modalRecords_ = 0;
    int starts_ = 0;
    int fileChanges_ = 0;
    QByteArray lastFile_;
    QPointer<QWidget> lastModalRecords_;
};

}  // namespace pelizo::ui::testing
