// The help window Form2: the rules of the game in four fixed texts.
#include "helpwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QShowEvent>

#include "designfit.h"
#include "designunits.h"
#include "fonts.h"
#include "labelaccessible.h"
#include "palettecolour.h"
#include "spokentexts.h"
#include "wrappedtextlabel.h"

namespace pelizo::ui {

namespace {

// Shared by the three long texts and the credit line; the heading and the button have sizes of
// their own.
constexpr double textPoints = 10.5;

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid; the
// constructor uses it both for the label and for the spoken text.
const QString& HelpWindow::headingText() {
    static const QString text = QStringLiteral("ゲームの説明");
    return text;
}

const QString& HelpWindow::rulesText() {
    static const QString text = QStringLiteral(
        "　数字を２つ足して（引いて，かけて，割って），上に書いてある「和（差積商）：○○」と同じ"
        "になる数字ブロックを探し，クリックして消すゲームです。ブロックは，同じ列同士，同じ行同士"
        "か，斜めに接しているものしか，消すことはできません。");
    return text;
}

const QString& HelpWindow::purposeText() {
    static const QString text = QStringLiteral(
        "　正の数負の数の計算を暗算で早くできるようにする「学習ソフト」です。自分の力にあったレベ"
        "ルからはじめ，「上級」を目指しましょう。また初級から上級で，サーチを使わずに早くクリアす"
        "ると、名前が残せます。　");
    return text;
}

const QString& HelpWindow::featuresText() {
    static const QString text = QStringLiteral(
        "　レベルは，「練習」「初級」「中級」「上級」とあります。演算は，「和」「差」「積」「商」"
        "で，「１桁」と「２桁」を選択できる場合があります。便利な機能として，同じものを繰り返す"
        "「再開」，消せるブロックを表示させる「サーチ」，１つ前に消したブロックを元に戻す「１つ前"
        "」があります。");
    return text;
}

const QString& HelpWindow::creditText() {
    static const QString text = QStringLiteral("Pelizo 1.0　算数ドリル");
    return text;
}

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
    LabelAccessible::readLabelsAsText(*this);
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Pelizo"));
    // An accepted close deletes the window later, from the event loop, while hiding leaves it
    // loaded with all its controls. HelpHost relies on this difference.
    setAttribute(Qt::WA_DeleteOnClose);
    setPaletteColour(this, QPalette::Window, QColor(255, 255, 0));
    setAutoFillBackground(true);
    setFixedSize(designSize());
    move(twipsToPixels(2310), twipsToPixels(1770));

    QLabel* heading = addLabel("Label1", headingText(), 19.5);
    heading->setGeometry(twipsRect(960, 120, 2532, 372));
    // Replaces the black that addLabel gives every label, so it has to come after that call.
    setPaletteColour(heading, QPalette::WindowText, QColor(0, 0, 255));
    QLabel* rules = addLabel("Label2", rulesText(), textPoints, true);
    rules->setGeometry(twipsRect(360, 720, 3864, 1332));
    QLabel* purpose = addLabel("Label3", purposeText(), textPoints, true);
    purpose->setGeometry(twipsRect(360, 2040, 3852, 1092));
    QLabel* features = addLabel("Label4", featuresText(), textPoints, true);
    features->setGeometry(twipsRect(360, 3240, 3852, 1452));
    // A screen reader reads the texts as the window opens and in say-all; the heading, a single
    // word, it would leave out, so the first text begins with it.
    rules->setAccessibleName(
        paragraphForReader(headingText() + QStringLiteral("。") + rulesText().trimmed()));
    purpose->setAccessibleName(paragraphForReader(purposeText()));
    features->setAccessibleName(paragraphForReader(featuresText()));

    auto* back = new QPushButton(QStringLiteral("戻る"), this);
    back->setObjectName(QStringLiteral("Command1"));
    back->setGeometry(twipsRect(3000, 4680, 1215, 420));
    back->setFont(designFont(12));
    back->setDefault(true);
    // Set before the window is shown, so the button has the keyboard as soon as the window becomes
    // active.
    back->setFocus();
    // Hides instead of closing, so the delete on close does not happen and the next showing uses
    // this same window.
    connect(back, &QPushButton::clicked, this, &QWidget::hide);

    // Kept in a member because scaleTo has to measure this label again; its size comes from its
    // text, not from a fixed rectangle.
    credit_ = addLabel("Label5", creditText(), textPoints);
    credit_->move(twipsToPixels(360), twipsToPixels(4800));
    credit_->adjustSize();
}

QSize HelpWindow::designSize() { return {twipsToPixels(4395), twipsToPixels(5190)}; }

// The credit line keeps the size of its text, which does not shrink quite in proportion. A long
// text that would run past its label shrinks a little further, but never below the window's
// smallest design text at the factor, which stays legible.
void HelpWindow::scaleTo(const DesignScale& scale) {
    // At the design's own scale the layout made by the constructor stands as it is.
    if (scale.isDesign()) return;
    scaleControls(*this, scale);
    // Has to follow scaleControls, since it measures the text as the scaling left it.
    credit_->adjustSize();
    // Takes in the three labels made with `wrapped` set, the rules, the purpose and the features;
    // heading and credit are plain labels and stay out.
    WrappedTextLabel::fitTogether(findChildren<WrappedTextLabel*>(),
                                  scale.points(smallestDesignPoints));
}

// The window owns the label as its parent. Position and size are left to the caller.
QLabel* HelpWindow::addLabel(const char* name, const QString& text, double points, bool wrapped) {
    QLabel* label = wrapped ? new WrappedTextLabel(text, this) : new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    // Keeps Qt from guessing whether a text is rich text and reading parts of it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(designFont(points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPaletteColour(label, QPalette::WindowText, QColor(0, 0, 0));
    return label;
}

// Reached by the Escape key and also from QDialog::closeEvent, which refuses the close if the
// window is still visible afterwards. Hiding here is therefore what lets the close box go through.
void HelpWindow::reject() { hide(); }

void HelpWindow::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // Read after the base class has decided. True means that the deferred delete is on its way,
    // and HelpHost must not show this window again.
    unloading_ = event->isAccepted();
}

// Both positions leave out the frame, so they compare directly: recorded at (100, 80) and now at
// (300, 80) counts as moved. Between a showing and its first paint there is no position to compare
// with, so the answer is false.
bool HelpWindow::movedSinceShown() const {
    return !awaitingFirstPaint_ && geometry().topLeft() != shownAt_;
}

void HelpWindow::showEvent(QShowEvent* event) {
    // Each showing starts a new record, so a move made during an earlier one no longer counts.
    awaitingFirstPaint_ = true;
    QDialog::showEvent(event);
}

void HelpWindow::paintEvent(QPaintEvent* event) {
    if (awaitingFirstPaint_) {
        // Taken at the first paint instead of at the show event, so a shift by the window system
        // before that paint does not pass for a move by the player. Later paints leave the record
        // alone.
        shownAt_ = geometry().topLeft();
        awaitingFirstPaint_ = false;
    }
    QDialog::paintEvent(event);
}

}  // namespace pelizo::ui
