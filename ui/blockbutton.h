// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#pragma once

#include <QFont>
#include <QPushButton>
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QStyle;

namespace pelizo::ui {

// The block reports a press of any mouse button, with any modifier, as blockPressed(index).
// It never reacts to the release, to keyboard activation, or to anything while it is hidden:
// the rules read a press as a move, so a click or a key must not count a second time.
class BlockButton final : public QPushButton {
    Q_OBJECT
  public:
    BlockButton(int index, QWidget* parent);

    int index() const { return index_; }

    // Every block draws from a shared picture cache; off, each paint draws from scratch. The
    // two must look the same to the pixel, which is what switching it off lets a test check.
    static void setPictureCacheEnabled(bool enabled);

  signals:
    void blockPressed(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void handlePress(QMouseEvent* event);
    const QString& lookKey();

    int index_;
    // The part of the picture key that follows the font, style and palette, with what it was
    // worked out from; empty while the block must draw in place.
    QString lookKey_;
    QFont lookFont_;
    const QStyle* lookStyle_ = nullptr;
    qint64 lookPalette_ = 0;
};

}  // namespace pelizo::ui
