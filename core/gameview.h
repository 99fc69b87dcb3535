// The requests the rules make of the window side. Their order within an operation is behaviour.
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
    // A modal box with the exclamation icon and one OK button; returns when it is closed.
    virtual void showMessage(const std::string& text, const std::string& title) = 0;
    virtual void startClock() = 0;
    virtual void stopClock() = 0;
    // The records window for a cleared game, modal; returns when it is closed.
    virtual void openRecordsWindow() = 0;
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
    void showMessage(const std::string&, const std::string&) override {}
    void startClock() override {}
    void stopClock() override {}
    void openRecordsWindow() override {}
};

}  // namespace pelizo
