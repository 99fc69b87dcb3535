// The main window Form1: the block grid, the five buttons, the menus and the game clock.
#include "mainwindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "announcer.h"
#include "applicationicon.h"
#include "blockbutton.h"
#include "buttonstyle.h"
#include "designunits.h"
#include "fonts.h"
#include "helpwindow.h"
#include "mainmenus.h"
#include "mainwindowfit.h"
#include "messagebox.h"
#include "palettecolour.h"
#include "recordswindow.h"
#include "settingsmenus.h"
#include "showafresh.h"
#include "spokentexts.h"
#include "texts.h"
#include "windowframewatcher.h"

namespace pelizo::ui {

namespace {

// The first block, suu(0): the others repeat it edge to edge, column 0 row 0 at the bottom left.
constexpr int blockLeftTwips = 240;
constexpr int blockTopTwips = 7200;
constexpr int blockWidthTwips = 900;
constexpr int blockHeightTwips = 450;

// The outer size follows from the first block (8 widths + 500 twips, 19 heights); of its 513 x
// 570 pixels a 4-pixel frame each side, the title bar and a one-line menu bar take 8 x 54.
constexpr int outerWidthTwips = 8 * blockWidthTwips + 500;
constexpr int outerHeightTwips = 19 * blockHeightTwips;
constexpr int designFrameWidth = 8;
constexpr int designFrameHeight = 54;

constexpr double windowFontPoints = plainFontPoints;
constexpr double buttonFontPoints = 12.0;
constexpr int clockIntervalMs = 200;

struct ButtonDesign {
    const char* name;
    const char16_t* caption;
    int left, top, width, height;  // twips
};

constexpr std::array<ButtonDesign, 5> buttonDesigns{{
    {"Command1", u"スタート：初級", 120, 120, 1575, 495},
    {"Command2", u"１桁", 1800, 120, 735, 495},
    {"Command3", u"和：○○", 2640, 120, 975, 495},
    {"Command4", u"Time:  0:00:00", 4560, 120, 1695, 495},
    {"Command5", u"終了", 6600, 120, 735, 495},
}};

enum ButtonIndex { startButton, digitsButton, targetButton, clockButton, endButton };

// What each button does, for a player who points at it: most of all what the captions cannot
// say, that the target gives a hint that costs the ranking and that the time opens the records.
constexpr std::array<const char16_t*, 5> buttonToolTips{{
    u"選んだレベルで新しいゲームを始めます。",
    u"目標の数の桁数（１桁・２桁）を切り替えて、新しいゲームを始めます。\n積と商では変わりません。",
    u"サーチ：消せる２つのブロックに下線を引きます。\n使うと、このゲームは記録に残りません。",
    u"ゲームの時間です。クリックすると成績一覧を開きます。",
    u"プログラムを終了します。",
}};

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QSize MainWindow::clientSize() {
    return {twipsToPixels(outerWidthTwips) - designFrameWidth,
            twipsToPixels(outerHeightTwips) - designFrameHeight};
}

MainWindow::MainWindow(RandomSource& random, TimeOfDay& timeOfDay, std::string rankingDirectory,
                       CreateAt createAt, QWidget* parent)
    : QMainWindow(parent),
      game_(*this, random, timeOfDay),
      records_(
          runBest_, std::move(rankingDirectory), this, [this] { return buttonsOnScreen(); },
          createAt),
      help_(this, [this] { return buttonsOnScreen(); }) {
    setObjectName(QStringLiteral("Form1"));
    // The icon of this window and, through it, of the windows it owns. Set here rather than for
    // the whole application, and before the native window is made: Qt hands an application icon
    // to the X server once as the window is made and once more as the widget takes it on, seven
    // sizes (350 KiB) each time, and a window's own icon only the second time.
    setWindowIcon(applicationIcon());
    // The window has a fixed size: a title, a close box and a minimise button, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QWidget* client = createClientArea();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    createButtons(client);
    announcer_ = new Announcer(client);
    createMenus();

    setWindowTitle(QStringLiteral("Pelizo (n.Vasku)"));

    // The best times of the run start empty (RunBest), the settings at 初級, １桁, 和
    // (GameSettings), moveNo at 1, no hint pair and the product table filled (GameState), and
    // the random source was seeded when it was made; here the settings' check marks.
    settings_->showSettings();
    createBlocks(client);

    connectButtons();
    connectMenus();
    connect(timer_, &QTimer::timeout, this, [this] { game_.clockTick(); });
    // The records window may close as its news is told: the main window says it.
    connect(&records_, &RecordsHost::told, this,
            [this](const QString& news) { announcer_->say(news); });
    // スタート's tooltip is silenced only while the focus that an erasure brought stays there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old == buttons_[startButton]) buttons_[startButton]->setAccessibleDescription({});
    });
    setFocusOrder();
    buttons_[startButton]->setFocus();
    // The outer size that follows from the first block, fitted to the screen.
    auto* fit = new MainWindowFit(*this, ownDesign(), new WindowFrameWatcher(*this));
    connect(fit, &MainWindowFit::scaleChanged, this, &MainWindow::applyScale);
    fit->fit();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

// Dark green under the menu bar, in the window font, at the design's client size.
QWidget* MainWindow::createClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize());
    client->setAutoFillBackground(true);
    setPaletteColour(client, QPalette::Window, QColor(0, 128, 0));
    client->setFont(designFont(windowFontPoints));
    setCentralWidget(client);
    return client;
}

void MainWindow::createButtons(QWidget* client) {
    for (std::size_t i = 0; i < buttonDesigns.size(); ++i) {
        const ButtonDesign& design = buttonDesigns[i];
        auto* button = new QPushButton(QString::fromUtf16(design.caption), client);
        button->setObjectName(QLatin1String(design.name));
        button->setGeometry(twipsRect(design.left, design.top, design.width, design.height));
        button->setFont(designFont(buttonFontPoints));
        button->setAutoDefault(false);
        button->setToolTip(QString::fromUtf16(buttonToolTips[i]));
        buttons_[i] = button;
    }
    nameTargetAndClock();
}

// The captions of the target and the time button are terse for a screen reader; their
// accessible names say what they show and follow every new caption.
void MainWindow::nameTargetAndClock() {
    const auto name = [](QPushButton* button, const QString& spoken) {
        // The clock writes its caption five times a second; a reader hears only real changes.
        if (button->accessibleName() != spoken) button->setAccessibleName(spoken);
    };
    name(buttons_[targetButton], targetSpokenName(buttons_[targetButton]->text()));
    name(buttons_[clockButton], clockSpokenName(buttons_[clockButton]->text()));
}

// suu(0) is the designed block; the other 119 copy its size and font and repeat it edge to edge
// (left = 16 + 60 x column, top = 480 - 30 x row), each showing its own number until a game.
void MainWindow::createBlocks(QWidget* client) {
    const QRect first = twipsRect(blockLeftTwips, blockTopTwips, blockWidthTwips, blockHeightTwips);
    auto* design = new BlockButton(0, &blockPictures_, client);
    design->setGeometry(first);
    design->setFont(designFont(windowFontPoints));
    design->setFocusPolicy(Qt::TabFocus);
    design->setText(fromStd(numberText(0)));
    blocks_[0] = design;
    for (int column = 0; column < gridColumns; ++column) {
        for (int row = 0; row < gridRows; ++row) {
            const int index = blockIndex(column, row);
            if (index == 0) continue;
            auto* copy = new BlockButton(index, &blockPictures_, client);
            copy->setGeometry(first.left() + column * first.width(),
                              first.top() - row * first.height(), first.width(), first.height());
            copy->setFont(design->font());
            // Only the designed block is in the focus order; 119 tab stops would bury 終了.
            copy->setFocusPolicy(Qt::NoFocus);
            copy->setText(fromStd(numberText(preGameNumber(index))));
            copy->show();
            blocks_[static_cast<std::size_t>(index)] = copy;
        }
    }
    for (BlockButton* each : blocks_) {
        connect(each, &BlockButton::blockPressed, this, [this](int index) { pressBlock(index); });
    }
}

void MainWindow::createMenus() {
    menus_ = std::make_unique<MainMenus>(*menuBar());
    settings_ = std::make_unique<SettingsMenus>(game_, *menus_, *buttons_[startButton],
                                                *buttons_[digitsButton]);
}

void MainWindow::connectButtons() {
    connect(buttons_[startButton], &QPushButton::clicked, this, [this] { startGameAndTell(); });
    connect(buttons_[digitsButton], &QPushButton::clicked, this,
            [this] { tellAnyNewGame([this] { settings_->toggleDigits(); }); });
    connect(buttons_[targetButton], &QPushButton::clicked, this, [this] { hintAndTell(); });
    connect(buttons_[clockButton], &QPushButton::clicked, this, [this] { openRecordsList(); });
    connect(buttons_[endButton], &QPushButton::clicked, this, [this] { close(); });
}

void MainWindow::connectMenus() {
    MainMenus& m = *menus_;
    connect(m.startMenu, &QMenu::aboutToShow, this, [this] { settings_->updateStartMenu(); });
    connect(m.helpMenu, &QMenu::aboutToShow, this, [this] { settings_->updateHelpMenu(); });
    connect(m.startItem, &QAction::triggered, this, [this] { startGameAndTell(); });
    connect(m.replayItem, &QAction::triggered, this, [this] { replayAndTell(); });
    connect(m.listItem, &QAction::triggered, this, [this] { openRecordsList(); });
    connect(m.quitItem, &QAction::triggered, this, [this] { close(); });
    connect(m.hintItem, &QAction::triggered, this, [this] { hintAndTell(); });
    connect(m.undoItem, &QAction::triggered, this, [this] { undoAndTell(); });
    connect(m.explainItem, &QAction::triggered, this, [this] { help_.show(); });
    for (int i = 0; i < static_cast<int>(m.levelItems.size()); ++i) {
        connect(m.levelItems[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { tellAnyNewGame([this, i] { settings_->chooseLevel(i); }); });
    }
    for (int i = 0; i < static_cast<int>(m.digitsItems.size()); ++i) {
        connect(m.digitsItems[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { tellAnyNewGame([this, i] { settings_->chooseDigits(i); }); });
    }
    for (int i = 0; i < static_cast<int>(m.operationItems.size()); ++i) {
        connect(m.operationItems[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { tellAnyNewGame([this, i] { settings_->chooseOperation(i); }); });
    }
}

// Command1 .. Command4, the designed block, Command5.
void MainWindow::setFocusOrder() {
    QWidget::setTabOrder(buttons_[startButton], buttons_[digitsButton]);
    QWidget::setTabOrder(buttons_[digitsButton], buttons_[targetButton]);
    QWidget::setTabOrder(buttons_[targetButton], buttons_[clockButton]);
    QWidget::setTabOrder(buttons_[clockButton], blocks_[0]);
    QWidget::setTabOrder(blocks_[0], buttons_[endButton]);
}

MainWindowDesign MainWindow::ownDesign() {
    return {clientSize(), designFont(windowFontPoints),
            HelpWindow::designSize().expandedTo(RecordsWindow::designSize())};
}

// The fit scaled the controls, the menus and their fonts; the sizes the rules give later, the
// captions' room and the owned windows follow the same factor.
void MainWindow::applyScale(const DesignScale& scale) {
    scale_ = scale;
    for (QPushButton* button : buttons_) {
        button->setProperty(wideCaptionProperty, !scale.isDesign());
    }
    records_.setDesignScale(scale);
    help_.setDesignScale(scale);
}

// The lists only: from here on the game has nothing to rank, and the window is told so by the
// request it gets. A screen reader that is still handling the click when the window appears
// takes the window over in silence, without reading the lists: while one listens, the window
// opens a moment later, unless a records window of a cleared game has opened in between.
void MainWindow::openRecordsList() {
    game_.recordsListOpened();
    announcer_->afterClick([this, settings = game_.settings] {
        if (!ending_ && !endRequested_ && !QApplication::activeModalWidget()) {
            records_.openBrowsing(settings);
        }
    });
}

void MainWindow::endAfterRecords() {
    if (ending_ || endRequested_) return;
    endRequested_ = true;
    records_.closeForTheEnd([this] { close(); });
    // Their callers go on as after キャンセル, and see that the program ends.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible()) box->done(QMessageBox::Cancel);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::Quit && !ending_) {
        endAfterRecords();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    endProgram();
    event->accept();
}

// 終了, Command5 and the frame's close button: the program ends at once. An open records window
// is dropped with its file unwritten, every other window closes, and the event loop ends.
void MainWindow::endProgram() {
    if (ending_) return;
    ending_ = true;
    announcer_->dropWaiting();
    records_.destroyWindow();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != this && window->isVisible()) window->close();
    }
    QCoreApplication::quit();
}

// Command1 .. Command5 on the screen: what the player must still reach past an owned window.
QList<QRect> MainWindow::buttonsOnScreen() const {
    QList<QRect> places;
    for (const QPushButton* button : buttons_) {
        places.append(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    return places;
}

BlockButton& MainWindow::block(int index) { return *blocks_[static_cast<std::size_t>(index)]; }

void MainWindow::setBlockCaption(int index, const std::string& text) {
    block(index).setText(fromStd(text));
}

void MainWindow::showBlock(int index) { showAfresh(block(index)); }

void MainWindow::hideBlock(int index) { block(index).hide(); }

// The rules show the chosen block in its own size and the hinted pair underlined; the blocks
// are told what that means, and draw and speak their marks from it.
void MainWindow::setBlockFontSize(int index, BlockFontSize size) {
    QFont font = block(index).font();
    font.setPointSizeF(scale_.points(blockFontPoints(size)));
    block(index).setFont(font);
    block(index).setChosen(size == BlockFontSize::chosen);
}

void MainWindow::setBlockUnderline(int index, bool underlined) {
    QFont font = block(index).font();
    font.setUnderline(underlined);
    block(index).setFont(font);
    block(index).setHinted(underlined);
}

void MainWindow::setTargetCaption(const std::string& text) {
    buttons_[targetButton]->setText(fromStd(text));
    nameTargetAndClock();
}

void MainWindow::setClockCaption(const std::string& text) {
    buttons_[clockButton]->setText(fromStd(text));
    nameTargetAndClock();
}

void MainWindow::focusStartButton() { buttons_[startButton]->setFocus(); }

void MainWindow::pressBlock(int index) {
    game_.pressBlock(index);
    tellPress();
    updateAids();
    endGame(game_.lastPress.ending);
}

// Once for each press. The focus goes to スタート after an erasure, and a reader that says so
// would read its tooltip, "starts a new game", where the news says what happened. A description
// that repeats the name is one a reader leaves out, so スタート describes itself by its caption
// until the focus moves on; the news itself would be heard twice, once with the focus and once
// from the announcer.
void MainWindow::tellPress() {
    const PressReport& press = game_.lastPress;
    const auto operation = static_cast<std::size_t>(game_.settings.operation);
    const QString news = pressNews(press, QString::fromUtf8(operationNames[operation].symbol),
                                   game_.state.target, game_.hintAvailable());
    if (news.isEmpty()) return;
    announcer_->say(news);
    QPushButton* start = buttons_[startButton];
    if (press.outcome == PressOutcome::erased) start->setAccessibleDescription(start->text());
}

// The box must not open in the same moment as the news: a screen reader would say one of them
// only, so it waits for the news. The clock of a cleared board stopped with the move; that of a
// stuck board stops once the player has closed the box.
void MainWindow::endGame(GameEnd end) {
    const std::optional<EndMessage> message = endMessage(end);
    if (!message) return;
    announcer_->afterNews([this, end, message] {
        if (ending_ || endRequested_) return;
        showExclamation(this, fromStd(message->text), fromStd(message->title));
        if (ending_ || endRequested_) return;
        if (end == GameEnd::stuck) game_.endStuckGame();
        if (end == GameEnd::clearedToRank) openClearedRecords();
    });
}

// The opening ranks the time: one that missed the list keeps this game from being ranked.
void MainWindow::openClearedRecords() {
    const RecordsWindow& window = records_.openCleared(
        RecordsRequest::cleared(game_.settings, game_.clearTime, game_.state.searchUsed == 1));
    if (window.timeMissedRanking()) game_.clearTimeMissedRanking();
}

void MainWindow::startGameAndTell() {
    tellAnyNewGame([this] { game_.startGame(); });
}

// A choice of settings deals a new board only where the rules say so.
void MainWindow::tellAnyNewGame(const std::function<void()>& action) {
    const std::uint32_t before = game_.boardsDealt;
    action();
    updateAids();
    if (game_.boardsDealt == before) return;
    // The caption shows the last game's time until the clock's next tick; a reader that reads
    // the time button before then hears the new game's.
    buttons_[clockButton]->setAccessibleName(clockSpokenName(QStringLiteral("Time: 0:00:00")));
    announcer_->say(
        newGameNews(targetSpokenName(buttons_[targetButton]->text()), game_.blocksOnBoard()) +
        keptChoice());
}

// The rules keep a first block chosen across a new game, a replay and an undo, and the next
// press pairs with it: a pupil who cannot see its larger font hears it.
QString MainWindow::keptChoice() const {
    const std::optional<Game::PendingChoice> choice = game_.pendingChoice();
    if (!choice) return {};
    return keptChoiceNews(blockSpokenName(choice->block, choice->number), choice->onBoard);
}

// The pair comes back where it stood before the move.
void MainWindow::undoAndTell() {
    if (!game_.canUndo()) return;
    game_.undoMove();
    updateAids();
    const BlockPair& back = game_.lastUndone;
    announcer_->say(undoNews(blockSpokenName(back.firstBlock, back.firstNumber),
                             blockSpokenName(back.secondBlock, back.secondNumber),
                             game_.blocksOnBoard()) +
                    keptChoice());
}

// 再開 is offered only once a move has been made; the rules replay whenever they are asked.
void MainWindow::replayAndTell() {
    game_.replayBoard();
    updateAids();
    announcer_->say(replayNews(game_.blocksOnBoard()) + keptChoice());
}

void MainWindow::hintAndTell() {
    if (!game_.hintAvailable()) {
        // Before the first pair of a game is erased サーチ has nothing to offer yet.
        const bool firstPairToCome =
            game_.boardsDealt > 0 && !game_.canUndo() && game_.blocksOnBoard() > 0;
        announcer_->say(noHintNews(firstPairToCome));
        return;
    }
    game_.showHint();
    const BlockPair pair = game_.hintPair();
    announcer_->say(hintNews(blockSpokenName(pair.firstBlock, pair.firstNumber),
                             blockSpokenName(pair.secondBlock, pair.secondNumber)));
}

void MainWindow::updateAids() {
    settings_->updateStartMenu();
    settings_->updateHelpMenu();
}

// An active Qt timer of interval 0 would fire without pause, so a standing clock is stopped.
void MainWindow::startClock() { timer_->start(clockIntervalMs); }

void MainWindow::stopClock() { timer_->stop(); }

}  // namespace pelizo::ui
