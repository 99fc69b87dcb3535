// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#pragma once

#include <QPushButton>

#include "blocklook.h"
#include "blockpicturecache.h"

class QKeyEvent;
class QHideEvent;
class QMouseEvent;
class QPainter;
class QStyleOptionButton;

namespace pelizo::ui {

// The block reports a press of any mouse button, with any modifier, as blockPressed(index).
// It never reacts to the release, to keyboard activation, or to anything while it is hidden:
// the rules read a press as a move, so a click or a key must not count a second time.
class BlockButton final : public QPushButton {
    Q_OBJECT
  public:
    // The block draws from the copies of `pictures`, which outlives it; without one it draws
    // from scratch.
    BlockButton(int index, BlockPictureCache* pictures, QWidget* parent);

    int index() const { return index_; }
    // The first block of a pair in progress is chosen, the two that サーチ points at are hinted
    // (BlockLook draws the marks). The window sets them with the fonts the rules ask for; the
    // look, the picture key and a screen reader follow them, never the font.
    BlockLook::Marks marks() const { return marks_; }
    void setMarks(BlockLook::Marks marks);
    void setChosen(bool chosen);
    void setHinted(bool hinted);
    bool isChosen() const { return marks_ & BlockLook::chosen; }
    bool isHinted() const { return marks_ & BlockLook::hinted; }

  signals:
    void blockPressed(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

  private:
    void handlePress(QMouseEvent* event);
    void release();
    void drawLook(QPainter& painter, const QStyleOptionButton& option) const;

    int index_;
    BlockPictureCache* pictures_;
    BlockPictureCache::LookKey look_;
    BlockLook::Marks marks_ = BlockLook::plain;
    // A mouse button is held down on the block: it is drawn sunken, as a held push button is,
    // though the press has already acted.
    bool held_ = false;
};

}  // namespace pelizo::ui
