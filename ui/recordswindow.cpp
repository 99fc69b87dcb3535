// The records window Form3: the ranking list of the current category and the entry of a name.
#include "recordswindow.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "buttonstyle.h"
#include "designunits.h"
#include "fonts.h"
#include "game.h"
#include "messagebox.h"
#include "palettecolour.h"
#include "rankclear.h"
#include "recordcategory.h"
#include "runbest.h"
#include "spokentexts.h"
#include "texts.h"

namespace pelizo::ui {

namespace {

// Lays out the records window from fixed design coordinates, fills it with the current category's
// ranking and the run's best times, and takes a name when a cleared time earned a place. The
// constructor makes the controls and the first row of each list; open() must follow to read the
// file, rank the time and copy the remaining rows. From then on the typed text is mirrored into
// the entry's row, while ranking_ gets the name when the window is left. 戻る, 初期化, Esc, the close
// box and discard() all end in leave(), which saves or not, closes the file, hides the window and
// emits closed(). entryOpen_ and entrySlot_, set in open(), tie these steps together.
constexpr int rowStep = 30;  // pixels between the rows of a list
constexpr double listPoints = 13.5;
constexpr double windowFont = 0;  // the label keeps the window's own font
const QColor background(128, 255, 128);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor darkTeal(0, 64, 64);
const QColor lightBlue(128, 128, 255);
const QColor black(0, 0, 0);
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A level code other than 3, 5 and 7 gives the bare 級, the same text the design label starts with.
QString levelName(std::int16_t levelCode) {
    switch (levelCode) {
        case 3:
            return QStringLiteral("初級");
        case 5:
            return QStringLiteral("中級");
        case 7:
            return QStringLiteral("上級");
        default:
            return QStringLiteral("級");
    }
}

// An operation outside the four gives the bare 法, so the label never stays empty.
QString operationName(std::int16_t operation) {
    switch (operation) {
        case opSum:
            return QStringLiteral("加法");
        case opDifference:
            return QStringLiteral("減法");
        case opProduct:
            return QStringLiteral("乗法");
        case opQuotient:
            return QStringLiteral("除法");
        default:
            return QStringLiteral("法");
    }
}

}  // namespace

// Touches neither the ranking file nor the game's values: until open() runs, the labels show the
// design's sample texts. The font is set before buildDesign() because labels without a size of
// their own inherit it.
RecordsWindow::RecordsWindow(Game& game, RunBest& runBest, const QString& rankingDirectory,
                             QWidget* owner)
    : QWidget(owner, Qt::Window), game_(game), runBest_(runBest), directory_(rankingDirectory) {
    setObjectName(QStringLiteral("Form3"));
    setFont(designFont(defaultFontPoints));
    setPaletteColour(this, QPalette::Window, background);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixels(4080), twipsToPixels(6270));
    move(twipsToPixels(5925), twipsToPixels(1440));
    buildDesign();
}

RecordsWindow::~RecordsWindow() = default;

QLabel* RecordsWindow::addLabel(const char* name, const QString& caption, QRect place,
                                double points, Qt::Alignment alignment) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    // Names come from the ranking file and from the player: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    // A size of 0 (windowFont) skips this, and the label goes on inheriting the font of the
    // window.
    if (points > 0) label->setFont(designFont(points));
    label->setAlignment(alignment);
    return label;
}

QFrame* RecordsWindow::addLine(const char* name, int left, int right, int y) {
    auto* line = new QFrame(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    setPaletteColour(line, QPalette::WindowText, black);
    // The design gives a line by its two ends, so the height is 0 and the width is their
    // difference. One pixel is added so that the end point is drawn too, and the height is set to
    // 1, as a frame of height 0 would not show.
    const QRect ends = twipsRect(left, y, right - left, 0);
    line->setGeometry(ends.x(), ends.y(), ends.width() + 1, 1);
    return line;
}

// The ranking part has to come before the entry part, which puts 初期化 (command2_) into the tab
// order and connects it.
void RecordsWindow::buildDesign() {
    buildRankingPart();
    buildRunPart();
    buildEntryPart();
}

// Heading, 初期化, the settings and the first row of the ranking list.
void RecordsWindow::buildRankingPart() {
    label1_ = addLabel("Label1", QStringLiteral("成績一覧"), twipsRect(120, 120, 1332, 372), 16.5);
    setPaletteColour(label1_, QPalette::WindowText, red);
    command2_ = new QPushButton(QStringLiteral("初期化"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(twipsRect(3240, 120, 732, 372));
    useProgramButtonStyle(*command2_);
    kyub_ =
        addLabel("kyub", QStringLiteral("級"), twipsRect(600, 600, 612, 372), listPoints, centred);
    enz0_ =
        addLabel("enz0", QStringLiteral("法"), twipsRect(1440, 600, 612, 372), listPoints, centred);
    keta0_ = addLabel("keta0", QStringLiteral("桁"), twipsRect(2280, 600, 612, 372), listPoints,
                      centred);
    jyun0_ = addLabel("jyun_0", QStringLiteral("１"), twipsRect(240, 1200, 372, 372), listPoints,
                      centred);
    // Row 0 is also the pattern for the rows below: copyLabel() takes its font, colours, alignment
    // and place, so a change here moves or restyles the whole column.
    namae_[0] =
        addLabel("namae_0", QStringLiteral("名前"), twipsRect(960, 1200, 1692, 372), listPoints);
    jikan_[0] = addLabel("jikan_0", QStringLiteral(" 0:00:00 "), twipsRect(2760, 1200, 1092, 372),
                         listPoints, centred);
}

// The run's best times and the time of this game, between the lines.
void RecordsWindow::buildRunPart() {
    addLine("Line2", 120, 3960, 3600);
    addLine("Line1", 120, 3960, 3720);
    label3_ = addLabel("Label3", QStringLiteral("あなたの記録"), twipsRect(120, 3840, 1812, 372),
                       listPoints);
    setPaletteColour(label3_, QPalette::WindowText, blue);
    jyun1_[0] =
        addLabel("jyun1_0", QStringLiteral("１"), twipsRect(2160, 3840, 372, 372), listPoints);
    jikan1_[0] = addLabel("jikan1_0", QStringLiteral(" 0:00:00"), twipsRect(2760, 3840, 1092, 372),
                          listPoints, centred);
    label2_ = addLabel("Label2", QStringLiteral("今回の記録"), twipsRect(240, 4440, 972, 252),
                       windowFont);
    jikan9_ = addLabel("jikan9", QStringLiteral("0:00:00"), twipsRect(480, 4800, 1092, 372),
                       listPoints, centred);
    addLine("Line3", 120, 3960, 5280);
}

// The name prompt, the name entry and 戻る, and what their events do.
void RecordsWindow::buildEntryPart() {
    label6_ = addLabel("Label6", QStringLiteral("　１番です。名前を入力して下さい。"),
                       twipsRect(120, 5400, 3852, 372), 12);
    setPaletteColour(label6_, QPalette::WindowText, darkTeal);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("名前の入力"));
    text1_->setGeometry(twipsRect(1560, 5760, 1572, 408));
    text1_->setFont(designFont(listPoints));
    setPaletteColour(text1_, QPalette::Base, lightBlue);
    command1_ = new QPushButton(QStringLiteral("戻る"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(3240, 5760, 732, 372));
    command1_->setFont(designFont(10.5));
    useProgramButtonStyle(*command1_);

    // Outside a dialog a push button takes only the space bar; Return and Enter should press
    // the focused 戻る or 初期化 as well, as they do on the desktop's other windows.
    command1_->setAutoDefault(true);
    command2_->setAutoDefault(true);
    setTabOrder(text1_, command1_);
    setTabOrder(command1_, command2_);
    // showTypedName() ignores changes as long as entryOpen_ is false, so this can be connected
    // before open() has run.
    connect(text1_, &QLineEdit::textChanged, this, &RecordsWindow::showTypedName);
    // returnPressed covers Return and the keypad's Enter; the line edit passes the key on,
    // and this plain window has no default button that could act on it a second time.
    connect(text1_, &QLineEdit::returnPressed, this, &RecordsWindow::pressBack);
    connect(command1_, &QPushButton::clicked, this, &RecordsWindow::pressBack);
    connect(command2_, &QPushButton::clicked, this, &RecordsWindow::pressClear);
}

// Makes row `index` of a list from its row 0, with the same look but its own text. Index 3 of
// "jyun", for example, is named jyun_3 and lies 3 * 30 = 90 pixels below the first label. `first`
// must be row 0, since the offset is counted from it.
QLabel* RecordsWindow::copyLabel(const QLabel* first, const QString& arrayName, int index,
                                 const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(arrayName + QLatin1Char('_') + QString::number(index));
    label->setTextFormat(Qt::PlainText);
    label->setFont(first->font());
    label->setPalette(first->palette());
    label->setAlignment(first->alignment());
    label->setGeometry(first->x(), first->y() + rowStep * index, first->width(), first->height());
    // A child made after its parent became visible stays hidden until shown; before that, the call
    // just lets it appear with the window.
    label->show();
    return label;
}

// Runs once: a second pass would rank the same time again and lay a second set of copied labels
// over the first.
void RecordsWindow::open() {
    if (opened_) return;
    opened_ = true;
    // Kept as a copy, so a later change of the game's clearTime alters neither the time shown nor
    // whether a name may be saved.
    clearTime_ = game_.clearTime;
    setWindowTitle(QStringLiteral("結果一覧"));
    categoryNo_ = categoryOf(game_.settings);
    access_ = file_.loadRanking(QFile::encodeName(directory_).toStdString(), ranking_);
    // Needs the category and the loaded list, so it comes after both. It must also come before the
    // steps below, which read entryOpen_, entrySlot_, ranking_ and runBest_.
    entryOpen_ =
        rankClear(clearTime_, game_.state.searchUsed, categoryNo_, runBest_, ranking_, entrySlot_);
    showTimeAndPrompt();
    showSettings();
    fillRankingPlaces();
    fillRankingRows();
    fillRunBest();
    nameRankingRows(*this, placesPerCategory);
    // With an entry the player can type at once; without one the name box is hidden, so 戻る takes
    // the focus and Enter closes the window.
    if (entryOpen_) {
        text1_->setFocus();
    } else {
        command1_->setFocus();
    }
}

void RecordsWindow::showTimeAndPrompt() {
    jikan9_->setText(text(timeText(clearTime_)));
    label6_->setHidden(!entryOpen_);
    text1_->setHidden(!entryOpen_);
    // entrySlot_ counts through the lists of all categories, so the remainder gives the place
    // within one. Place index 1 of category 2 is slot 2 * placesPerCategory + 1; the remainder is
    // 1 and the prompt says 2.
    label6_->setText(text(numberText(entrySlot_ % placesPerCategory + 1)) +
                     QStringLiteral("番です。名前を入力して下さい。"));
}

void RecordsWindow::showSettings() {
    kyub_->setText(levelName(game_.settings.levelCode));
    enz0_->setText(operationName(game_.settings.operation));
    // Any digit count other than 1 reads as ２桁.
    keta0_->setText(game_.settings.digits == 1 ? QStringLiteral("１桁") : QStringLiteral("２桁"));
}

void RecordsWindow::fillRankingPlaces() {
    jyun0_->setText(text(numberText(1)));
    for (int i = 1; i < placesPerCategory; ++i) {
        // The copies are not kept in a member because their numbers do not change again; the
        // window owns them as their parent.
        copyLabel(jyun0_, QStringLiteral("jyun"), i, text(numberText(i + 1)));
    }
}

void RecordsWindow::fillRankingRows() {
    namae_[0]->setText(rankName(0));
    jikan_[0]->setText(text(timeText(rankTime(0))));
    for (int i = 1; i < placesPerCategory; ++i) {
        // Kept by row, since showTypedName() later rewrites the one that belongs to the entry.
        namae_[i] = copyLabel(namae_[0], QStringLiteral("namae"), i, rankName(i));
        jikan_[i] = copyLabel(jikan_[0], QStringLiteral("jikan"), i, text(timeText(rankTime(i))));
    }
}

// Starts copying at 1: the first place number already stands in the design, and just its time is
// filled in.
void RecordsWindow::fillRunBest() {
    jikan1_[0]->setText(text(timeText(bestTime(0))));
    for (int i = 1; i < runBestPlaces; ++i) {
        jyun1_[i] = copyLabel(jyun1_[0], QStringLiteral("jyun1"), i, text(numberText(i + 1)));
        jikan1_[i] =
            copyLabel(jikan1_[0], QStringLiteral("jikan1"), i, text(timeText(bestTime(i))));
    }
}

// 練習 with 和, 差 or 商 has no list of its own: its rows read as empty places.
QString RecordsWindow::rankName(int place) const {
    if (categoryNo_ == noCategory) return {};
    // The names of all categories lie in one flat array, placesPerCategory to each. The check
    // above must come first, as noCategory stands for no list and cannot be used in the index.
    return text(
        ranking_.rankNames[static_cast<std::size_t>(categoryNo_ * placesPerCategory + place)]);
}

std::int16_t RecordsWindow::rankTime(int place) const {
    if (categoryNo_ == noCategory) return emptyTime;
    return ranking_.rankTimes[static_cast<std::size_t>(categoryNo_ * placesPerCategory + place)];
}

// Unlike the ranking, the run's best times are held as one row per category, so category and place
// index them separately.
std::int16_t RecordsWindow::bestTime(int place) const {
    if (categoryNo_ == noCategory) return emptyTime;
    return runBest_.times[static_cast<std::size_t>(categoryNo_)][static_cast<std::size_t>(place)];
}

// Shows the name in its row while it is typed. ranking_ stays as it was until leave(), so
// discard() drops the text. The row names are set again because the row's text has changed.
void RecordsWindow::showTypedName(const QString& typed) {
    if (!entryOpen_) return;
    namae_[entrySlot_ % placesPerCategory]->setText(typed);
    nameRankingRows(*this, placesPerCategory);
}

// A name is written only for the entry this window opened; the entry being open also keeps
// entrySlot within the list.
bool RecordsWindow::mayEnterName() const {
    // A clearTime_ of 0 means the window was opened for browsing. All three conditions must hold,
    // or leave() closes the file without saving.
    return clearTime_ != 0 && game_.state.searchUsed != 1 && entryOpen_;
}

void RecordsWindow::pressBack() { leave(true); }

// Either answer closes the window, and a typed name is not saved. Leaving with leave(true) after
// 初期化 would write ranking_, which still holds the old list, back over the cleared file.
void RecordsWindow::pressClear() {
    if (left_) return;
    if (askOkCancel(this, QStringLiteral("成績一覧の名前と時間を消去しますか？"),
                    QStringLiteral("確認"))) {
        file_.clearRanking();
    }
    leave(false);
}

void RecordsWindow::discard() { leave(false); }

// The first call decides whether the entry is saved; later ones, such as discard() on a window
// already closed, do nothing. left_ is set first so that a call arriving during the work below
// returns at once.
void RecordsWindow::leave(bool saveEntry) {
    if (left_) return;
    left_ = true;
    if (saveEntry && mayEnterName()) {
        // entrySlot_ is used whole here, without the remainder, because rankNames spans all
        // categories. The name is stored as UTF-8.
        ranking_.rankNames[static_cast<std::size_t>(entrySlot_)] = text1_->text().toStdString();
        file_.saveRanking(ranking_);  // a failed write changes nothing the player can mend
    }
    // Comes after the save, which needs the open file, and before closed(), so that a listener
    // finds the file released and isOpen() false.
    file_.closeRanking();
    hide();
    emit closed();
}

// Accepts the event even when the window was left before; leave() then has nothing more to do.
void RecordsWindow::closeEvent(QCloseEvent* event) {
    leave(true);
    event->accept();
}

void RecordsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through closeEvent(), so Esc keeps a typed name just as the close box does. Esc
        // with a modifier is passed on.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pelizo::ui
