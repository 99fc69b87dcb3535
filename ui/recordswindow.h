// The records window Form3: the ranking list of the current category and the entry of a name.
#pragma once

#include <QString>
#include <QWidget>

#include "recordsrequest.h"
#include "recordssession.h"

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelizo::ui {

class RecordsWindow final : public QWidget {
    Q_OBJECT
  public:
    // Builds the controls of the design as a top-level window owned by `owner` and runs the
    // opening steps for `request`: caption, category, the ranking file read and held open, the
    // ranking of a cleared time, labels and lists. The caller shows the window. The ranking
    // file lives in `rankingDirectory`, made when missing as `createAt` says.
    RecordsWindow(const RecordsRequest& request, RunBest& runBest, const QString& rankingDirectory,
                  QWidget* owner, CreateAt createAt = CreateAt::opening);
    ~RecordsWindow() override;

    // Closes the ranking file without writing anything and hides the window: for the end of
    // the program, or to make way for the records window of a cleared game.
    void discard();

    // Until the first way out (戻る, 初期化, frame, Esc, discard).
    bool isOpen() const { return !left_; }
    // Whether the opening found a new entry to name and the file can take it.
    bool entryOpen() const { return session_.entryOpen(); }
    // What the game keeps once the window has closed: true when サーチ was used, and also when
    // the cleared time missed the ranking list, which marks the game as one not to be ranked.
    bool searchUsed() const { return session_.searchUsed() == 1; }

    // The window's own font, which Label2 and 初期化 keep.
    static constexpr double defaultFontPoints = 9.0;

  signals:
    // The window has closed its ranking file and hidden itself; emitted once.
    void closed();

  protected:
    // The player's close box: leaves the window as 戻る would, so a typed name is kept.
    void closeEvent(QCloseEvent* event) override;
    // Esc counts as the close box.
    void keyPressEvent(QKeyEvent* event) override;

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

    void showTimeAndPrompt();
    void showSettings(const GameSettings& settings);
    void fillRankingPlaces();
    void fillRankingRows();
    void fillRunBest();

    void showTypedName(const QString& text);
    void pressBack();
    void pressClear();
    void reportFailure(RecordsSession::Outcome outcome, bool clearing);
    // The one way out: optionally saves the entry, closes the file, hides, emits closed().
    void leave(bool saveEntry);

    // Holds the time the window was opened with: a browsing window never saves.
    RecordsSession session_;
    bool left_ = false;

    QLabel* headingLabel_ = nullptr;      // Label1
    QPushButton* clearButton_ = nullptr;  // Command2, 初期化
    QLabel* levelLabel_ = nullptr;        // kyub
    QLabel* operationLabel_ = nullptr;    // enz0
    QLabel* digitsLabel_ = nullptr;       // keta0
    QLabel* firstPlaceLabel_ = nullptr;   // jyun(0); the other places are copies of it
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
