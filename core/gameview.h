// The requests the rules make of the window side. Their order within an operation is behaviour.
// The rules never open a window: how a move ended they report (PressReport::ending), and the
// window side shows the boxes and the records for it.
#pragma once

#include <string>

namespace pelizo {

// The sizes a block's number is shown in; their points are blockFontPoints (game.h).
enum class BlockFontSize { plain, onceChosen, chosen };

class GameView {
  public:
    virtual ~GameView() = default;

    virtual void setBlockCaption(int block, const std::string& text) = 0;
    virtual void showBlock(int block) = 0;
    virtual void hideBlock(int block) = 0;
    virtual void setBlockFontSize(int block, BlockFontSize size) = 0;
    virtual void setBlockUnderline(int block, bool underlined) = 0;
    virtual void setTargetCaption(const std::string& text) = 0;
    virtual void setClockCaption(const std::string& text) = 0;
    virtual void focusStartButton() = 0;
    virtual void startClock() = 0;
    virtual void stopClock() = 0;
};

// For builds and runs without windows: tests of the rules, benchmarks, soak runs.
class NullGameView final : public GameView {
  public:
    void setBlockCaption(int, const std::string&) override {}
    void showBlock(int) override {}
    void hideBlock(int) override {}
    void setBlockFontSize(int, BlockFontSize) override {}
    void setBlockUnderline(int, bool) override {}
    void setTargetCaption(const std::string&) override {}
    void setClockCaption(const std::string&) override {}
    void focusStartButton() override {}
    void startClock() override {}
    void stopClock() override {}
};

}  // namespace pelizo
