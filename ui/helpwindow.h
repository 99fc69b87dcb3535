// The help window Form2: the rules of the game in four fixed texts.
#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;

namespace pelizo::ui {

class HelpWindow final : public QWidget {
    Q_OBJECT
  public:
    // A top-level window owned by `owner`; its caption becomes "Pelizo".
    explicit HelpWindow(QWidget* owner);

    // The close box unloads the window; it is deleted once control returns to the event loop.
    bool isUnloading() const { return unloading_; }

    static const QString& headingText();
    static const QString& rulesText();
    static const QString& purposeText();
    static const QString& featuresText();
    static const QString& creditText();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* addLabel(const char* name, const QString& text, double points, bool wrapped = false);

    bool unloading_ = false;
};

}  // namespace pelizo::ui
