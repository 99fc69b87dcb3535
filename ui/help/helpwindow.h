// The help window Form2: the rules of the game in four fixed texts.
#pragma once

#include <QDialog>

#include "designscale.h"

class QCloseEvent;
class QPaintEvent;
class QShowEvent;
class QLabel;

namespace pelizo::ui {

// A dialog that never blocks: 戻る and Esc hide it and it keeps everything for the next showing;
// the close box unloads it.
class HelpWindow final : public QDialog {
    Q_OBJECT
  public:
    // A dialog owned by `owner`; its caption becomes "Pelizo".
    explicit HelpWindow(QWidget* owner);

    // Whether the window stands elsewhere than where it was when it last came on screen: the
    // player moved it.
    bool movedSinceShown() const;

    // The close box unloads the window; it is deleted once control returns to the event loop.
    bool isUnloading() const { return unloading_; }

    // The inner size of the design, in logical pixels.
    static QSize designSize();
    // The whole window shrunk by the factor its owner's design shrank by on a small screen.
    void scaleTo(const DesignScale& scale);

    static const QString& headingText();
    static const QString& rulesText();
    static const QString& purposeText();
    static const QString& featuresText();
    static const QString& creditText();

  protected:
    // Esc does what 戻る does; the close box hides the window through here too, and then
    // unloads it.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* addLabel(const char* name, const QString& text, double points, bool wrapped = false);

    QLabel* credit_ = nullptr;
    // Where the window stood when it was first painted after its last showing, by when the
    // window manager has put its frame around it and may have moved it for that.
    QPoint shownAt_;
    bool awaitingFirstPaint_ = false;
    bool unloading_ = false;
};

}  // namespace pelizo::ui
