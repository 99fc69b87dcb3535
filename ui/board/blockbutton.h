// One block of the grid: a push button that acts the moment any mouse button goes down on it.
#pragma once

#include <QPushButton>

#include "blockpicturecache.h"

class QKeyEvent;
class QHideEvent;
class QMouseEvent;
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
    // The look is the state: the first block of a pair in progress shows in the chosen size,
    // the two that サーチ points at are underlined.
    bool isChosen() const;
    // The size of the chosen look where the whole design is scaled: the chosen size of the rules
    // times the factor.
    void setChosenFontPoints(double points) { chosenPoints_ = points; }
    bool isHinted() const { return font().underline(); }

  signals:
    void blockPressed(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

  private:
    void handlePress(QMouseEvent* event);
    void release();

    int index_;
    BlockPictureCache* pictures_;
    BlockPictureCache::LookKey look_;
    double chosenPoints_;
    // A mouse button is held down on the block: it is drawn sunken, as a held push button is,
    // though the press has already acted.
    bool held_ = false;
};

}  // namespace pelizo::ui
