// The records window Form3: the ranking list of the current category and the entry of a name.
#include "recordswindow.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolTip>
#include <cstdio>

#include "designunits.h"
#include "dialogaccessible.h"
#include "fonts.h"
#include "game.h"
#include "messagebox.h"
#include "namevalidator.h"
#include "palettecolour.h"
#include "rankinglocation.h"
#include "recordcategory.h"
#include "runbest.h"
#include "spokentexts.h"
#include "texts.h"
#include "writeretry.h"

namespace pelizo::ui {

namespace {

constexpr int rowStep = 30;  // pixels between the rows of a list
constexpr double listPoints = plainFontPoints;
constexpr double windowFont = 0;  // the label keeps the window's own font
// The design fixes the light green behind every label and the light blue of the name entry, so
// it fixes the text on them as well, rather than take the theme's, which a dark theme makes
// near-white. Black reads at 16.5 : 1 on the green and 6.4 : 1 on the blue; the design's pure
// red would reach only 3.2 : 1 on the green, a darker red 5.1 : 1; its blue 6.8 : 1 and its dark
// teal 9.1 : 1 stay.
const QColor background(128, 255, 128);
const QColor red(192, 0, 0);
const QColor blue(0, 0, 255);
const QColor darkTeal(0, 64, 64);
const QColor lightBlue(128, 128, 255);
const QColor black(0, 0, 0);
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// An attempt never waits for the lock itself: the window tries again from its timer instead,
// so that it goes on painting and taking input while another copy holds the file.
RankingFileOptions windowFileOptions(CreateAt createAt) {
    return {.createAt = createAt, .lockWait = std::chrono::milliseconds{0}};
}

const QString refusedCharacterText = QStringLiteral("名前に使えない文字は入りません。");
constexpr int refusedTipMilliseconds = 3000;

// The ranked levels by name; 練習, which has no list, keeps the design caption.
QString levelName(std::int16_t levelCode) {
    if (!isRankedLevel(levelCode)) {
        return QStringLiteral("級");
    }
    return QString::fromUtf8(levelTable[static_cast<std::size_t>(levelIndexOf(levelCode))].name);
}

QString operationName(std::int16_t operation) {
    if (operation < opSum || operation > opQuotient) {
        return QStringLiteral("法");
    }
    return QString::fromUtf8(operationNames[static_cast<std::size_t>(operation)].method);
}

// Why a save or 初期化 did not reach the file, and for a name, that 戻る tries again: the window
// stays open with it.
QString failureText(RecordsSession::Outcome outcome, bool clearing) {
    using Outcome = RecordsSession::Outcome;
    if (outcome == Outcome::crowdedOut) {
        return QStringLiteral("ほかの記録が先に入ったため、\nこの記録は残りません。");
    }
    const QString because = outcome == Outcome::busy ? QStringLiteral("成績一覧が使用中のため、\n")
                            : outcome == Outcome::unusable
                                ? QStringLiteral("成績一覧のファイルが使えなくなったため、\n")
                                : QString();
    if (clearing) {
        return because + (because.isEmpty() ? QStringLiteral("成績一覧を消去できませんでした。")
                                            : QStringLiteral("消去できませんでした。"));
    }
    return because +
           QStringLiteral("記録を保存できませんでした。\n「戻る」を押すと、もう一度保存します。");
}

// A character that would break the line or hide or reorder what follows it.
bool unsafeToShow(char32_t character) {
    switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

// The ranking file's path for the heading's tooltip. The first line alone decides whether
// Qt reads a tooltip as markup, and it is always this one: a path of "<b>" or "&lt;" shows as
// it is. Whatever the path holds that could not be shown as one honest line shows as U+FFFD,
// bytes that are not UTF-8 too: the tooltip is the one place the folder becomes text.
QString rankingFileTip(const std::string& directory) {
    const QString path =
        QFile::decodeName(QByteArray::fromStdString(RankingLocation::filePathIn(directory)));
    QList<uint> characters = path.toUcs4();
    for (uint& character : characters) {
        if (unsafeToShow(character)) character = QChar::ReplacementCharacter;
    }
    return QStringLiteral("成績一覧のファイル：\n") +
           QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
}

}  // namespace

RecordsWindow::RecordsWindow(const RecordsRequest& request, RunBest& runBest,
                             const std::string& rankingDirectory, QWidget* owner, CreateAt createAt,
                             std::chrono::milliseconds savePatience)
    : QDialog(owner),
      session_(rankingDirectory, runBest, windowFileOptions(createAt)),
      retry_(new WriteRetry(savePatience, this)) {
    setObjectName(QStringLiteral("Form3"));
    setFont(designFont(defaultFontPoints));
    setPaletteColour(this, QPalette::Window, background);
    setPaletteColour(this, QPalette::WindowText, black);
    setAutoFillBackground(true);
    setFixedSize(designSize());
    move(twipsToPixels(5925), twipsToPixels(1440));
    buildDesign();
    // Which file the lists come from, for a teacher who looks after them.
    headingLabel_->setToolTip(rankingFileTip(rankingDirectory));
    connect(retry_, &WriteRetry::finished, this, &RecordsWindow::finishWrite);
    runOpeningSteps(request);
}

RecordsWindow::~RecordsWindow() = default;

QSize RecordsWindow::designSize() { return {twipsToPixels(4080), twipsToPixels(6270)}; }

void RecordsWindow::scaleTo(const DesignScale& scale) { scaleControls(*this, scale); }

QLabel* RecordsWindow::addLabel(const char* name, const QString& caption, QRect place,
                                double points, Qt::Alignment alignment) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    // Names come from the ranking file and from the player: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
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
    // A line only separates; a reader would call it a frame.
    DialogAccessible::speakWithAnother(*line);
    const QRect ends = twipsRect(left, y, right - left, 0);
    line->setGeometry(ends.x(), ends.y(), ends.width() + 1, 1);
    return line;
}

void RecordsWindow::buildDesign() {
    buildRankingPart();
    buildRunPart();
    buildEntryPart();
}

// Heading, 初期化, the settings and the first row of the ranking list.
void RecordsWindow::buildRankingPart() {
    headingLabel_ =
        addLabel("Label1", QStringLiteral("成績一覧"), twipsRect(120, 120, 1332, 372), 16.5);
    setPaletteColour(headingLabel_, QPalette::WindowText, red);
    clearButton_ = new QPushButton(QStringLiteral("初期化"), this);
    clearButton_->setObjectName(QStringLiteral("Command2"));
    clearButton_->setGeometry(twipsRect(3240, 120, 732, 372));
    clearButton_->setToolTip(QStringLiteral(
        "全16種類の成績一覧の名前と時間を消去します。\n表示中の一覧だけではありません。"));
    levelLabel_ =
        addLabel("kyub", QStringLiteral("級"), twipsRect(600, 600, 612, 372), listPoints, centred);
    operationLabel_ =
        addLabel("enz0", QStringLiteral("法"), twipsRect(1440, 600, 612, 372), listPoints, centred);
    digitsLabel_ = addLabel("keta0", QStringLiteral("桁"), twipsRect(2280, 600, 612, 372),
                            listPoints, centred);
    placeLabels_[0] = addLabel("jyun_0", QStringLiteral("１"), twipsRect(240, 1200, 372, 372),
                               listPoints, centred);
    nameLabels_[0] =
        addLabel("namae_0", QStringLiteral("名前"), twipsRect(960, 1200, 1692, 372), listPoints);
    timeLabels_[0] = addLabel("jikan_0", QStringLiteral(" 0:00:00 "),
                              twipsRect(2760, 1200, 1092, 372), listPoints, centred);
}

// The run's best times and the time of this game, between the lines.
void RecordsWindow::buildRunPart() {
    addLine("Line2", 120, 3960, 3600);
    addLine("Line1", 120, 3960, 3720);
    yourRecordsLabel_ = addLabel("Label3", QStringLiteral("あなたの記録"),
                                 twipsRect(120, 3840, 1812, 372), listPoints);
    setPaletteColour(yourRecordsLabel_, QPalette::WindowText, blue);
    runPlaceLabels_[0] =
        addLabel("jyun1_0", QStringLiteral("１"), twipsRect(2160, 3840, 372, 372), listPoints);
    runTimeLabels_[0] = addLabel("jikan1_0", QStringLiteral(" 0:00:00"),
                                 twipsRect(2760, 3840, 1092, 372), listPoints, centred);
    thisGameLabel_ = addLabel("Label2", QStringLiteral("今回の記録"),
                              twipsRect(240, 4440, 972, 252), windowFont);
    clearTimeLabel_ = addLabel("jikan9", QStringLiteral("0:00:00"), twipsRect(480, 4800, 1092, 372),
                               listPoints, centred);
    addLine("Line3", 120, 3960, 5280);
}

// The name prompt, the name entry and 戻る, and what their events do.
void RecordsWindow::buildEntryPart() {
    promptLabel_ = addLabel("Label6", QStringLiteral("　１番です。名前を入力して下さい。"),
                            twipsRect(120, 5400, 3852, 372), 12);
    setPaletteColour(promptLabel_, QPalette::WindowText, darkTeal);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("Text1"));
    nameEdit_->setAccessibleName(QStringLiteral("名前の入力"));
    nameEdit_->setGeometry(twipsRect(1560, 5760, 1572, 408));
    nameEdit_->setFont(designFont(listPoints));
    setPaletteColour(nameEdit_, QPalette::Base, lightBlue);
    setPaletteColour(nameEdit_, QPalette::Text, black);
    // The box holds what the file keeps of a name, so what the pupil sees is what is saved.
    auto* validator = new NameValidator(nameEdit_);
    nameEdit_->setValidator(validator);
    nameEdit_->setToolTip(refusedCharacterText);
    // The tooltip is for the eye; a reader would say it each time the box takes the focus,
    // before anything was left out, and hears instead what was left out when it is. A
    // description that repeats the name is one a reader leaves out.
    nameEdit_->setAccessibleDescription(nameEdit_->accessibleName());
    backButton_ = new QPushButton(QStringLiteral("戻る"), this);
    backButton_->setObjectName(QStringLiteral("Command1"));
    backButton_->setGeometry(twipsRect(3240, 5760, 732, 372));
    backButton_->setFont(designFont(10.5));

    // Enter presses 戻る, in the name box too, or the focused button, as the dialog has it.
    backButton_->setDefault(true);
    setTabOrder(nameEdit_, backButton_);
    setTabOrder(backButton_, clearButton_);
    connect(nameEdit_, &QLineEdit::textChanged, this, &RecordsWindow::showTypedName);
    connect(validator, &NameValidator::leftOut, this, &RecordsWindow::tellLeftOut);
    connect(backButton_, &QPushButton::clicked, this, &RecordsWindow::pressBack);
    connect(clearButton_, &QPushButton::clicked, this, &RecordsWindow::pressClear);
}

QLabel* RecordsWindow::copyLabel(const QLabel* first, const QString& arrayName, int index,
                                 const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(arrayName + QLatin1Char('_') + QString::number(index));
    label->setTextFormat(Qt::PlainText);
    label->setFont(first->font());
    label->setPalette(first->palette());
    label->setAlignment(first->alignment());
    label->setGeometry(first->x(), first->y() + rowStep * index, first->width(), first->height());
    label->show();
    return label;
}

// Without a cleared time the session only shows the lists: it ranks nothing and saves nothing.
void RecordsWindow::runOpeningSteps(const RecordsRequest& request) {
    setWindowTitle(QStringLiteral("結果一覧"));
    session_.open(request);
    showTime();
    showPrompt();
    showSettings(request.settings);
    fillRankingPlaces();
    fillRankingRows();
    fillRunBest();
    nameForReader();
    if (session_.entryOpen()) {
        nameEdit_->setFocus();
    } else {
        backButton_->setFocus();
    }
}

void RecordsWindow::showTime() { clearTimeLabel_->setText(text(timeText(session_.clearTime()))); }

// A place in the list that the file cannot take is not asked a name for: the prompt says so.
void RecordsWindow::showPrompt() {
    promptLabel_->setHidden(!session_.entryOpen() && !session_.cannotSave());
    nameEdit_->setHidden(!session_.entryOpen());
    promptLabel_->setText(session_.cannotSave()
                              ? QStringLiteral("記録を保存できません。")
                              : text(numberText(session_.entryPlace() + 1)) +
                                    QStringLiteral("番です。名前を入力して下さい。"));
}

void RecordsWindow::showSettings(const GameSettings& settings) {
    levelLabel_->setText(levelName(settings.levelCode));
    operationLabel_->setText(operationName(settings.operation));
    digitsLabel_->setText(QString::fromUtf8(digitsNames[settings.digits == 1 ? 0 : 1]));
}

void RecordsWindow::fillRankingPlaces() {
    placeLabels_[0]->setText(text(numberText(1)));
    for (int i = 1; i < placesPerCategory; ++i) {
        placeLabels_[i] =
            copyLabel(placeLabels_[0], QStringLiteral("jyun"), i, text(numberText(i + 1)));
    }
}

void RecordsWindow::fillRankingRows() {
    nameLabels_[0]->setText(text(session_.rankName(0)));
    timeLabels_[0]->setText(text(timeText(session_.rankTime(0))));
    for (int i = 1; i < placesPerCategory; ++i) {
        nameLabels_[i] =
            copyLabel(nameLabels_[0], QStringLiteral("namae"), i, text(session_.rankName(i)));
        timeLabels_[i] = copyLabel(timeLabels_[0], QStringLiteral("jikan"), i,
                                   text(timeText(session_.rankTime(i))));
    }
}

void RecordsWindow::fillRunBest() {
    runTimeLabels_[0]->setText(text(timeText(session_.bestTime(0))));
    for (int i = 1; i < runBestPlaces; ++i) {
        runPlaceLabels_[i] =
            copyLabel(runPlaceLabels_[0], QStringLiteral("jyun1"), i, text(numberText(i + 1)));
        runTimeLabels_[i] = copyLabel(runTimeLabels_[0], QStringLiteral("jikan1"), i,
                                      text(timeText(session_.bestTime(i))));
    }
}

// The heading says first what the window is about and, after a cleared game, the time and the
// prompt: a screen reader reads a dialog's lines as it opens, before the name box. The labels
// whose captions another line says are left out.
void RecordsWindow::nameForReader() {
    for (int i = 0; i < placesPerCategory; ++i) {
        // The place being entered holds this game's time, whatever the box holds.
        const bool empty = session_.rankTime(i) == emptyTime &&
                           !(session_.entryOpen() && session_.entryPlace() == i);
        placeLabels_[i]->setAccessibleName(rankingRowSpokenName(
            placeLabels_[i]->text(), nameLabels_[i]->text(), timeLabels_[i]->text(), empty));
        DialogAccessible::speakWithAnother(*nameLabels_[i]);
        DialogAccessible::speakWithAnother(*timeLabels_[i]);
    }
    for (int i = 0; i < runBestPlaces; ++i) {
        runPlaceLabels_[i]->setAccessibleName(
            runBestSpokenName(runPlaceLabels_[i]->text(), runTimeLabels_[i]->text(),
                              session_.bestTime(i) == emptyTime || session_.bestTime(i) == 0));
        DialogAccessible::speakWithAnother(*runTimeLabels_[i]);
    }
    const bool cleared = session_.clearTime() > 0;
    thisGameLabel_->setAccessibleName(thisGameSpokenName(clearTimeLabel_->text()));
    DialogAccessible::speakWithAnother(*clearTimeLabel_);
    headingLabel_->setAccessibleName(
        recordsSummary(levelLabel_->text(), operationLabel_->text(), digitsLabel_->text(),
                       cleared ? clearTimeLabel_->text() : QString(),
                       promptLabel_->isHidden() ? QString() : promptLabel_->text()));
}

void RecordsWindow::showTypedName(const QString& typed) {
    if (!session_.entryOpen()) return;
    nameLabels_[session_.entryPlace()]->setText(typed);
    nameForReader();
}

// A refused character is shown where the pupil looks, for a moment, and left as the box's
// tooltip; the pupil who listens hears what was left out, once.
void RecordsWindow::tellLeftOut(const QString& refused, bool cut) {
    QStringList news;
    if (!refused.isEmpty()) {
        QToolTip::showText(nameEdit_->mapToGlobal(QPoint(0, nameEdit_->height())),
                           refusedCharacterText, nameEdit_, {}, refusedTipMilliseconds);
        news << refusedCharactersNews(refused);
    }
    if (cut) news << nameFullNews();
    emit told(news.join(QString()));
}

// Pressed again while the save is being tried, 戻る starts no second one.
void RecordsWindow::pressBack() {
    if (left_ || retry_->waiting()) return;
    if (session_.entryOpen()) {
        write(Change::save);
    } else {
        leave();
    }
}

void RecordsWindow::pressClear() {
    if (left_ || retry_->waiting()) return;
    const bool confirmed = askOkCancel(this, QStringLiteral("成績一覧の名前と時間を消去しますか？"),
                                       QStringLiteral("確認"));
    // The program may have begun to end while the question was open.
    if (left_ || closingForTheEnd_) return;
    if (confirmed) {
        write(Change::clear);
    } else {
        emit told(clearCancelledNews());
        leave();
    }
}

// Each attempt saves the name as the box holds it then: what is typed while the file is busy
// is saved with the rest.
void RecordsWindow::write(Change change) {
    writing_ = change;
    if (change == Change::save) {
        retry_->start([this] { return session_.enterName(nameEdit_->text().toStdString()); });
    } else {
        retry_->start([this] { return session_.clear(); });
    }
    if (retry_->waiting()) showWriting(change);
}

// The prompt says what the window is doing, and the other button waits: 初期化 would clear
// away the entry being saved, 戻る would leave before the list is cleared.
void RecordsWindow::showWriting(Change change) {
    promptLabel_->setText(change == Change::save ? QStringLiteral("保存しています…")
                                                 : QStringLiteral("消去しています…"));
    promptLabel_->show();
    (change == Change::save ? clearButton_ : backButton_)->setEnabled(false);
    nameForReader();
}

// A change that went through, or an entry that is no longer kept, ends the window; one that
// did not reach the file keeps it open with the typed name, for 戻る or 初期化 to try again.
void RecordsWindow::finishWrite(RecordsSession::Outcome outcome) {
    if (closingForTheEnd_) {
        reportFailure(outcome, writing_);
        leave();
        return;
    }
    showPrompt();
    nameForReader();
    backButton_->setEnabled(true);
    clearButton_->setEnabled(true);
    reportFailure(outcome, writing_);
    if (outcome == RecordsSession::Outcome::written) {
        emit told(writing_ == Change::save ? savedNews() : clearedNews());
    }
    switch (outcome) {
        case RecordsSession::Outcome::written:
        case RecordsSession::Outcome::nothingToWrite:
        case RecordsSession::Outcome::crowdedOut:
            leave();
            break;
        case RecordsSession::Outcome::busy:
        case RecordsSession::Outcome::unusable:
        case RecordsSession::Outcome::failed:
            writeFailed_ = true;
            break;
    }
}

void RecordsWindow::reportFailure(RecordsSession::Outcome outcome, Change change) {
    if (outcome == RecordsSession::Outcome::written ||
        outcome == RecordsSession::Outcome::nothingToWrite)
        return;
    if (closingForTheEnd_) {
        std::fprintf(stderr, "pelizo: %s could not be written before the program ended.\n",
                     change == Change::clear ? "clearing the ranking list" : "the record");
        return;
    }
    showExclamation(this, failureText(outcome, change == Change::clear),
                    QStringLiteral("結果一覧"));
}

void RecordsWindow::discard() {
    retry_->stop();
    leave();
}

void RecordsWindow::leave() {
    if (left_) return;
    left_ = true;
    session_.close();
    done(QDialog::Accepted);
}

// The dialog's close event asks this and stays open while the window has not gone.
void RecordsWindow::reject() {
    if (left_ || retry_->waiting()) return;
    if (!session_.entryOpen()) {
        leave();
    } else if (!writeFailed_) {
        write(Change::save);
    } else if (askOkCancel(this, QStringLiteral("記録を保存しないで閉じますか？"),
                           QStringLiteral("結果一覧")) &&
               !retry_->waiting()) {
        leave();
    }
}

void RecordsWindow::closeForTheEnd() {
    if (left_) return;
    closingForTheEnd_ = true;
    // A change being tried goes on; finishWrite ends the window.
    if (retry_->waiting()) return;
    if (session_.entryOpen()) {
        write(Change::save);
    } else {
        leave();
    }
}

}  // namespace pelizo::ui
