// The records window Form3: the ranking list of the current category and the entry of a name.
#pragma once

#include <QString>
#include <QWidget>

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

signals:
    // The window has closed its ranking file and hidden itself; emitted once.
    void closed();
};

}  // namespace pelizo::ui
