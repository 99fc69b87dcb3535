// A window side for tests: records every request as a readable line, in order, and keeps what
// each block would look like.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "blockindex.h"
#include "game.h"
#include "gameview.h"
#include "texts.h"

namespace pelizo::testing {

// Turns the window calls it overrides into lines of text in requests and, apart from the focus
// request, applies them to plain fields as well. A test can so check both the order of the calls
// and the state they add up to. Taking the requests empties only that list; blocks, captions and
// the clock flag carry on from where they stood.
class RecordingView final : public GameView {
  public:
    struct Block {
        std::string caption;
        bool visible = true;
        double fontPoints = plainFontPoints;
        bool underlined = false;
    };

    // As the window stands after its start-up: every block visible with a number of its own.
    RecordingView() {
        // Written straight into the blocks, not through setBlockCaption, so that the list of
        // requests starts empty.
        for (int b = 0; b < blockCount; ++b) {
            blocks[static_cast<std::size_t>(b)].caption = numberText(preGameNumber(b));
        }
    }

    void setBlockCaption(int block, const std::string& text) override {
        // Recorded before the block is looked up: a number outside the board still leaves its
        // line, then at() throws std::out_of_range. A negative number becomes a huge index in the
        // cast and throws too.
        record("caption " + std::to_string(block) + " [" + text + "]");
        blocks.at(static_cast<std::size_t>(block)).caption = text;
    }
    void showBlock(int block) override {
        record("show " + std::to_string(block));
        blocks.at(static_cast<std::size_t>(block)).visible = true;
    }
    void hideBlock(int block) override {
        record("hide " + std::to_string(block));
        blocks.at(static_cast<std::size_t>(block)).visible = false;
    }
    void setBlockFontSize(int block, BlockFontSize size) override {
        const double points = blockFontPoints(size);
        char text[16];
        // %g drops trailing zeros: 12.0 on block 3 reads "font 3 12", 9.75 reads "font 3 9.75".
        // Its six significant digits at most fit the 16 bytes, even with an exponent.
        std::snprintf(text, sizeof text, "%g", points);
        record("font " + std::to_string(block) + " " + text);
        blocks.at(static_cast<std::size_t>(block)).fontPoints = points;
    }
    void setBlockUnderline(int block, bool underlined) override {
        record("underline " + std::to_string(block) + (underlined ? " on" : " off"));
        blocks.at(static_cast<std::size_t>(block)).underlined = underlined;
    }
    void setTargetCaption(const std::string& text) override {
        record("target [" + text + "]");
        targetCaption = text;
    }
    void setClockCaption(const std::string& text) override {
        record("clock [" + text + "]");
        clockCaption = text;
    }
    void focusStartButton() override { record("focus Command1"); }
    void startClock() override {
        record("startClock");
        clockRunning = true;
    }
    void stopClock() override {
        record("stopClock");
        clockRunning = false;
    }

    // The requests since the last call, which are then forgotten.
    std::vector<std::string> take() { return std::exchange(requests, {}); }

    const Block& block(int index) const { return blocks.at(static_cast<std::size_t>(index)); }

    std::vector<std::string> requests;
    std::array<Block, blockCount> blocks;
    std::string targetCaption = "和：○○";
    std::string clockCaption = "Time:  0:00:00";
    // Only a flag: no timer runs behind it, so nothing ticks between startClock and stopClock.
    bool clockRunning = false;

  private:
    void record(std::string request) { requests.push_back(std::move(request)); }
};

}  // namespace pelizo::testing
