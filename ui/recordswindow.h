// The records window Form3: the ranking list of the current category and the entry of a name.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "rankingfile.h"
#include "rankinglist.h"

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelizo {
class Game;
struct RunBest;
}  // namespace pelizo

namespace pelizo::ui {

class RecordsWindow final : public QWidget {
    Q_OBJECT
  public:
    // Builds the controls of the design as a top-level window owned by `owner`. The game gives
    // the settings, searchUsed and clearTime; the ranking file lives in `rankingDirectory`.
    RecordsWindow(Game& game, RunBest& runBest, const QString& rankingDirectory, QWidget* owner);
    ~RecordsWindow() override;

    // The opening steps: caption, category, ranking file, ranking, labels and lists.
    void open();
    // Closes the ranking file without writing anything and hides the window: for the end of
    // the program, or to make way for the records window of a cleared game.
    void discard();

    // Between open() and the first way out (戻る, 初期化, frame, Esc, discard).
    bool isOpen() const { return opened_ && !left_; }
    // Whether the opening found a new entry to name.
    bool entryOpen() const { return entryOpen_; }
    // The record category the opening computed, or noCategory.
    std::int16_t categoryNo() const { return categoryNo_; }
    // How the opening could reach the ranking file.
    RankingFile::Access fileAccess() const { return access_; }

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
    void buildRankingPart();
    void buildRunPart();
    void buildEntryPart();
    QLabel* addLabel(const char* name, const QString& text, QRect place, double points,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    QFrame* addLine(const char* name, int left, int right, int y);
    QLabel* copyLabel(const QLabel* first, const QString& arrayName, int index,
                      const QString& text);

    void showTimeAndPrompt();
    void showSettings();
    void fillRankingPlaces();
    void fillRankingRows();
    void fillRunBest();
    QString rankName(int place) const;
    std::int16_t rankTime(int place) const;
    std::int16_t bestTime(int place) const;

    void showTypedName(const QString& text);
    void pressBack();
    void pressClear();
    bool mayEnterName() const;
    // The one way out: optionally saves the entry, closes the file, hides, emits closed().
    void leave(bool saveEntry);

    Game& game_;
    RunBest& runBest_;
    QString directory_;

    RankingFile file_;
    RankingList ranking_;
    RankingFile::Access access_ = RankingFile::Access::none;
    // Copied at the opening: a later game must not turn a browsing window into one that saves.
    std::int16_t clearTime_ = 0;
    std::int16_t categoryNo_ = -1;
    std::int16_t entrySlot_ = 0;
    bool entryOpen_ = false;
    bool opened_ = false;
    bool left_ = false;

    QLabel* label1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLabel* kyub_ = nullptr;
    QLabel* enz0_ = nullptr;
    QLabel* keta0_ = nullptr;
    QLabel* jyun0_ = nullptr;
    QLabel* namae_[5] = {};
    QLabel* jikan_[5] = {};
    QLabel* label3_ = nullptr;
    QLabel* jyun1_[3] = {};
    QLabel* jikan1_[3] = {};
    QLabel* label2_ = nullptr;
    QLabel* jikan9_ = nullptr;
    QLabel* label6_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace pelizo::ui
