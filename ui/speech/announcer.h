// Tells a screen reader the news of an action: what a move did, the new game, the aids.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QAccessibleInterface;

namespace pelizo::ui {

// The toolkit has no way to hand a screen reader a sentence to say. A notification that
// appears is read at once, so the news is put in the name of an invisible, empty notification
// that is shown a moment after the action: a reader that is still handling the mouse press
// when something changes takes the change over in silence, and one a quarter of a second
// later it says.
//
// Every delay that speech needs is kept here: the news itself, a box that must not cut the news
// off, and a window that must not open while the reader still handles the click that asked
// for it. Without a screen reader nothing waits.
class Announcer final : public QWidget {
    Q_OBJECT
  public:
    // `readerListening` tells whether a screen reader follows the program now.
    explicit Announcer(QWidget* parent,
                       std::function<bool()> readerListening = &QAccessible::isActive);

    // The time between an action and its news.
    static constexpr int delayMs = 250;
    // How long a box waits after its news has appeared, so that the reader says the news first.
    static constexpr int boxAfterNewsMs = 250;

    // Says `news` once the delay has passed; news given before then takes its place.
    void say(const QString& news);
    // Whether news is waiting for its delay to pass.
    bool pending() const;

    // Runs `next` once the news waiting has been said: at once where no screen reader listens
    // or no news waits. Meanwhile the player's mouse and keys are held back, as a box that
    // `next` opens would hold them, and the clock goes on.
    void afterNews(std::function<void()> next);
    // Runs `next` once a screen reader is done with the click that asked for it: at once where
    // none listens.
    void afterClick(std::function<void()> next);
    // Forgets what afterNews and afterClick were to run: the program ends.
    void dropWaiting();

    // Lets every announcer answer as a notification.
    static void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static QAccessibleInterface* create(const QString& className, QObject* object);
    void runWaiting();

    std::function<bool()> readerListening_;
    QTimer newsTimer_;
    QTimer waitTimer_;
    std::function<void()> waiting_;
    bool holdingInput_ = false;
};

}  // namespace pelizo::ui
