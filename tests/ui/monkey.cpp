// A monkey that plays the real program at random: blocks, menus, buttons, the records window,
// the help window and every modal box, checking the invariants after each action.
#include "monkey.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "appsetup.h"
#include "blockbutton.h"
#include "mainwindow.h"
#include "monkeyinvariants.h"
#include "monkeynames.h"
#include "rankingfile.h"

namespace pelizo::ui::testing {

namespace {

QWidget* shownWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    }
    return nullptr;
}

}  // namespace

Monkey::Monkey(std::uint64_t seed, QString rankingDirectory)
    : engine_(seed),
      gameRandom_(seed ^ 0x9e3779b97f4a7c15ULL),
      directory_(std::move(rankingDirectory)) {
    startProgram();
}

Monkey::~Monkey() = default;

QString Monkey::run(int actions) {
    // Every modal box or window is answered by this chain of timers. Each link arms the next one
    // before it acts, so that a box that opens inside an answer (初期化's question) is answered
    // too: a Qt timer does not fire again while its own slot is still running.
    QTimer::singleShot(0, this, &Monkey::answerModal);
    for (step_ = 0; step_ < actions && failure_.isEmpty(); ++step_) {
        act();
        restartIfEnded();
        if (failure_.isEmpty()) check();
    }
    return failure_;
}

void Monkey::startProgram() {
    ++starts_;
    window_ = std::make_unique<MainWindow>(gameRandom_, timeOfDay_,
                                           QFile::encodeName(directory_).toStdString());
    window_->show();
    note(QStringLiteral("program started"));
}

// 終了, Command5 and the main window's frame end the program; the monkey starts it again, on
// the same ranking file, as a player would.
void Monkey::restartIfEnded() {
    if (!window_->isHidden()) return;
    check();
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startProgram();
}

void Monkey::act() {
    if (QWidget* form3 = shownWindow("Form3"); form3 && pick(3) == 0)
        return actOnRecordsWindow(*form3);
    if (QWidget* form2 = shownWindow("Form2"); form2 && pick(6) == 0)
        return actOnHelpWindow(*form2);
    // Mostly pairs, so that boards get cleared and the records window opens with an entry.
    const int choice = pick(1000);
    if (choice < 600) return pressPair();
    if (choice < 780) return pressAnyBlock();
    if (choice < 870) return chooseMenuItem();
    if (choice < 935) return clickMainButton();
    if (choice < 998) return tickClock();
    note(QStringLiteral("main window closed through its frame"));
    window_->close();
}

// A player who knows a pair: the rules' own search names one, pressed with any buttons.
void Monkey::pressPair() {
    const Game& game = window_->game();
    for (int column = 0; column < game.settings.colCount; ++column) {
        for (int row = 0; row < game.settings.rowCount; ++row) {
            const int partner = game.searchFrom(column, row);
            if (partner < 0) continue;
            const int first = blockIndex(column, row);
            note(QStringLiteral("pair %1, %2").arg(first).arg(partner));
            for (int block : {first, partner}) {
                auto* button =
                    window_->findChild<BlockButton*>(QStringLiteral("suu_%1").arg(block));
                QTest::mousePress(button, anyButton());
                if (failure_.isEmpty()) check();
            }
            return;
        }
    }
    pressAnyBlock();
}

// Any of the 120 blocks, shown or hidden, with any button; sometimes released, sometimes a double
// click, which a block must not count twice.
void Monkey::pressAnyBlock() {
    const int block = pick(blockCount);
    const Qt::MouseButton button = anyButton();
    auto* target = window_->findChild<BlockButton*>(QStringLiteral("suu_%1").arg(block));
    switch (pick(4)) {
        case 0:
            note(QStringLiteral("click block %1 button %2").arg(block).arg(button));
            QTest::mouseClick(target, button);
            break;
        case 1:
            note(QStringLiteral("double click block %1 button %2").arg(block).arg(button));
            QTest::mouseDClick(target, button);
            break;
        default:
            note(QStringLiteral("press block %1 button %2").arg(block).arg(button));
            QTest::mousePress(target, button);
    }
}

// Its menu is opened first, so that the menu's own handler runs, as it does for a player.
void Monkey::chooseMenuItem() {
    QList<QAction*> items;
    for (int m = 1; m <= 5; ++m) {
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("m%1").arg(m));
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator()) items << item;
        }
    }
    QAction* item = items[pick(static_cast<int>(items.size()))];
    // 終了 ends the run: chosen less often, so that games get played to their end.
    if (item->objectName() == QLatin1String("m1d") && pick(5) != 0) item = items[0];
    note(QStringLiteral("menu item %1 (%2)").arg(item->objectName(), item->text()));
    for (QObject* owner : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            menu->popup(window_->mapToGlobal(QPoint(0, 0)));
            menu->close();
        }
    }
    item->trigger();
}

void Monkey::clickMainButton() {
    // Command5 ends the run: chosen less often, so that games get played to their end.
    const QString name = QStringLiteral("Command%1").arg(pick(20) == 0 ? 5 : pick(4) + 1);
    note(QStringLiteral("main window %1").arg(name));
    auto* client = window_->centralWidget();
    QTest::mouseClick(client->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly),
                      anyButton());
}

// The clock's tick as Timer1 delivers it, after a time that also crosses midnight at times.
void Monkey::tickClock() {
    auto* timer = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
    const double seconds = pick(10) == 0 ? pick(4000) : pick(3) + 0.2;
    timeOfDay_.advance(seconds);
    note(QStringLiteral("%1 s later, clock %2")
             .arg(seconds)
             .arg(timer->isActive() ? "ticks" : "stands"));
    if (timer->isActive()) QMetaObject::invokeMethod(timer, "timeout");
}

void Monkey::actOnRecordsWindow(QWidget& form3) {
    switch (pick(8)) {
        case 0:
        case 1:
        case 2:
            return typeName(form3);
        case 3: {
            note(QStringLiteral("Form3: Enter in Text1"));
            auto* text = form3.findChild<QLineEdit*>(QStringLiteral("Text1"));
            if (text) QTest::keyClick(text, pick(2) ? Qt::Key_Return : Qt::Key_Enter);
            return;
        }
        case 4:
            note(QStringLiteral("Form3: 戻る"));
            return form3.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        case 5:
            note(QStringLiteral("Form3: 初期化"));
            return form3.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        case 6:
            note(QStringLiteral("Form3: frame closed"));
            form3.close();
            return;
        default:
            note(QStringLiteral("Form3: Esc"));
            QTest::keyClick(&form3, Qt::Key_Escape);
    }
}

// Typed key by key, or committed whole as an input method does (the only way to enter
// characters outside the keyboard, such as those beyond 16 bits); now and then erased.
void Monkey::typeName(QWidget& form3) {
    auto* text = form3.findChild<QLineEdit*>(QStringLiteral("Text1"));
    if (!text) return;
    if (pick(5) == 0) {
        note(QStringLiteral("Form3: Backspace"));
        QTest::keyClick(text, Qt::Key_Backspace);
        return;
    }
    const QString name = randomName(engine_);
    note(QStringLiteral("Form3: types '%1'").arg(name.left(40)));
    if (pick(2) == 0) {
        // One key event per character, with a character beyond 16 bits kept whole.
        for (qsizetype i = 0; i < name.size(); ++i) {
            const qsizetype length = name.at(i).isHighSurrogate() ? 2 : 1;
            const QString key = name.mid(i, length);
            i += length - 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(text, &press);
            QApplication::sendEvent(text, &release);
        }
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(name);
    QApplication::sendEvent(text, &commit);
}

void Monkey::actOnHelpWindow(QWidget& form2) {
    if (pick(2) == 0) {
        note(QStringLiteral("Form2: 戻る"));
        form2.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    } else {
        note(QStringLiteral("Form2: frame closed"));
        form2.close();
    }
}

void Monkey::answerModal() {
    QTimer::singleShot(0, this, &Monkey::answerModal);
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (!failure_.isEmpty()) {
        modal->close();  // unwinds to the main loop, which reports the failure
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        ++boxes_;
        const QList<QAbstractButton*> buttons = box->buttons();
        if (pick(8) == 0) {
            note(QStringLiteral("box '%1': Esc").arg(box->text()));
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QAbstractButton* button = buttons[pick(static_cast<int>(buttons.size()))];
            note(QStringLiteral("box '%1': %2").arg(box->text(), button->text()));
            button->click();
        }
    } else if (modal->objectName() == QLatin1String("Form3")) {
        if (modal != lastModalRecords_) ++modalRecords_;
        lastModalRecords_ = modal;
        actOnRecordsWindow(*modal);
    } else {
        note(QStringLiteral("modal %1 closed").arg(modal->objectName()));
        modal->close();
    }
    check();
}

void Monkey::check() {
    if (!failure_.isEmpty()) return;
    const QString path = QDir(directory_).filePath(QString::fromLatin1(pelizo::rankingFileName));
    if (QFile file(path); file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (bytes != lastFile_) ++fileChanges_;
        lastFile_ = bytes;
    }
    for (const QString& problem :
         {checkSettings(*window_), checkBlocks(*window_), checkOneRecordsWindow(),
          checkFileHandles(path), checkRankingFile(path)}) {
        if (problem.isEmpty()) continue;
        failure_ = QStringLiteral("after action %1 (%2): %3")
                       .arg(step_)
                       .arg(recent_.value(recent_.size() - 1), problem);
        return;
    }
}

QString Monkey::summary() const {
    return QStringLiteral(
               "%1 program starts, %2 message boxes answered, %3 modal records windows, "
               "%4 changes of the ranking file")
        .arg(starts_)
        .arg(boxes_)
        .arg(modalRecords_)
        .arg(fileChanges_);
}

int Monkey::pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

Qt::MouseButton Monkey::anyButton() {
    static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                  Qt::BackButton};
    return buttons[pick(4)];
}

void Monkey::note(const QString& action) {
    recent_ << QStringLiteral("%1: %2").arg(step_).arg(action);
    if (recent_.size() > 40) recent_.removeFirst();
}

}  // namespace pelizo::ui::testing
