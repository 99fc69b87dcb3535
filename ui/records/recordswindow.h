// The records window Form3: the ranking list of the current category and the entry of a name.
#pragma once

#include <QDialog>
#include <QString>
#include <chrono>
#include <string>

#include "designscale.h"
#include "recordsrequest.h"
#include "recordssession.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelizo::ui {

class WriteRetry;

// A dialog: Esc and the close box reject it, Enter presses 戻る (the default button) or the
// focused button, and it is modal or not as its host opens it. It finishes once, when it has
// closed its ranking file.
class RecordsWindow final : public QDialog {
    Q_OBJECT
  public:
    // Builds the controls of the design as a dialog owned by `owner` and runs the opening steps
    // for `request`: caption, category, the ranking file read and held open, the ranking of a
    // cleared time, labels and lists. The caller shows the window. The ranking file lives in
    // `rankingDirectory`, made when missing as `createAt` says; the folder is given as the file
    // system's bytes, which need not be UTF-8, and the file is opened by those. A save or 初期化
    // that finds the file busy goes on trying for `savePatience` before the window says so.
    RecordsWindow(const RecordsRequest& request, RunBest& runBest,
                  const std::string& rankingDirectory, QWidget* owner,
                  CreateAt createAt = CreateAt::opening,
                  std::chrono::milliseconds savePatience = RecordsSession::savePatience);
    ~RecordsWindow() override;

    // Closes the ranking file without writing anything and hides the window: for the end of
    // the program, or to make way for the records window of a cleared game. A save or 初期化
    // still being tried stops.
    void discard();

    // The program ends from outside (a signal, the desktop session's end): the window closes
    // as its close box would, and no box waits for the player: an open entry is saved, a save
    // still waiting for the file gets the rest of its patience, and a record that cannot be
    // written even then is given up with a line on the standard error. Finishes once gone.
    void closeForTheEnd();

    // Until the window has gone (戻る, 初期化 or the close box once what they write went
    // through, discard).
    bool isOpen() const { return !left_; }
    // The opening found the cleared time slower than every ranked one: the game is then not
    // ranked, as one in which サーチ was used.
    bool timeMissedRanking() const { return session_.timeMissedRanking(); }

    // The inner size of the design, in logical pixels.
    static QSize designSize();
    // The whole window shrunk by the factor its owner's design shrank by on a small screen.
    void scaleTo(const DesignScale& scale);

    // The window's own font, which Label2 and 初期化 keep.
    static constexpr double defaultFontPoints = 9.0;

    // Esc and the close box: saves a typed name as 戻る would. While a save or 初期化 is being
    // tried it changes nothing (the window goes once that went through); after a save that did
    // not go through it asks before it closes the window without writing.
    void reject() override;

  signals:
    // What the player is to hear of the window's work: a save, 初期化 and its cancel, a
    // character the name box left out. Sent once; the window may close right after it.
    void told(const QString& news);

  private:
    void buildDesign();
    void runOpeningSteps(const RecordsRequest& request);
    void buildRankingPart();
    void buildRunPart();
    void buildEntryPart();
    QLabel* addLabel(const char* name, const QString& text, QRect place, double points,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    QFrame* addLine(const char* name, int left, int right, int y);
    QLabel* copyLabel(const QLabel* first, const QString& arrayName, int index,
                      const QString& text);

    void showTime();
    void showPrompt();
    void showSettings(const GameSettings& settings);
    void fillRankingPlaces();
    void fillRankingRows();
    void fillRunBest();
    // What a screen reader is told of the window: what it is about, the rows as lines.
    void nameForReader();

    void showTypedName(const QString& text);
    void tellLeftOut(const QString& refused, bool cut);
    void pressBack();
    void pressClear();

    enum class Change { save, clear };
    // Saves the entry or empties the file, trying again while the file is busy.
    void write(Change change);
    void showWriting(Change change);
    void finishWrite(RecordsSession::Outcome outcome);
    // Says in a box why a save or 初期化 did not reach the file or will not be kept; on the
    // standard error while the program ends.
    void reportFailure(RecordsSession::Outcome outcome, Change change);
    // The one way out: closes the file, hides, and finishes the dialog.
    void leave();

    // Holds the time the window was opened with: a browsing window never saves.
    RecordsSession session_;
    WriteRetry* retry_ = nullptr;
    Change writing_ = Change::save;
    // A save or 初期化 did not go through: the close box then leaves without writing.
    bool writeFailed_ = false;
    bool closingForTheEnd_ = false;
    bool left_ = false;

    QLabel* headingLabel_ = nullptr;      // Label1
    QPushButton* clearButton_ = nullptr;  // Command2, 初期化
    QLabel* levelLabel_ = nullptr;        // kyub
    QLabel* operationLabel_ = nullptr;    // enz0
    QLabel* digitsLabel_ = nullptr;       // keta0
    QLabel* placeLabels_[5] = {};         // jyun; the other places are copies of the first
    QLabel* nameLabels_[5] = {};          // namae
    QLabel* timeLabels_[5] = {};          // jikan
    QLabel* yourRecordsLabel_ = nullptr;  // Label3
    QLabel* runPlaceLabels_[3] = {};      // jyun1
    QLabel* runTimeLabels_[3] = {};       // jikan1
    QLabel* thisGameLabel_ = nullptr;     // Label2
    QLabel* clearTimeLabel_ = nullptr;    // jikan9
    QLabel* promptLabel_ = nullptr;       // Label6
    QLineEdit* nameEdit_ = nullptr;       // Text1
    QPushButton* backButton_ = nullptr;   // Command1, 戻る
};

}  // namespace pelizo::ui
