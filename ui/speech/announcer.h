// Tells a screen reader the news of an action: what a move did, the new game, the aids.
#pragma once

#include <QString>
#include <QWidget>

class QAccessibleInterface;
class QTimer;

namespace pelizo::ui {

// The toolkit has no way to hand a screen reader a sentence to say. A notification that
// appears is read at once, so the news is put in the name of an invisible, empty notification
// that is shown a moment after the action: a reader that is still handling the mouse press
// when something changes takes the change over in silence, and one a quarter of a second
// later it says.
class Announcer final : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    // The time between an action and its news.
    static constexpr int delayMs = 250;

    // Says `news` once the delay has passed; news given before then takes its place.
    void say(const QString& news);
    // Whether news is waiting for its delay to pass.
    bool pending() const;
    // Lets the news waiting be said now.
    void sayNow();

    // Lets every announcer answer as a notification.
    static void install();

  private:
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QTimer* timer_;
};

}  // namespace pelizo::ui
