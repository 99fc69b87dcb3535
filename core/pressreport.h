// What the last press on a block did, kept for a window side that tells the player in words.
#pragma once

#include <cstdint>

#include "gameend.h"

namespace pelizo {

// The outcome of one press. The rules drop a failed pair silently; a pupil who cannot see the
// fonts change still needs to know which of these it was.
enum class PressOutcome : std::uint8_t {
    none,         // no press yet
    ignored,      // beyond the board before the first game: nothing changed
    chosen,       // the first block of a pair
    unchosen,     // the chosen block pressed again: the choice is dropped
    notInLine,    // neither one column, one row nor touching diagonally
    wrongResult,  // in line, but the two numbers do not give the target
    blockGone,    // the first block lost its cell since it was chosen
    erased,
};

// The blocks are named as they stood when they were pressed, first the one chosen first; a
// first press fills in only `firstBlock` and `firstNumber`. Plain state, overwritten by every
// press: it reports, it decides nothing.
struct PressReport {
    PressOutcome outcome = PressOutcome::none;
    std::int16_t firstBlock = 0;
    std::int16_t firstNumber = 0;
    std::int16_t secondBlock = 0;
    std::int16_t secondNumber = 0;
    // Blocks on the board once an erasure has run; 0 when it cleared the board.
    std::int16_t blocksLeft = 0;
    // Set by an erasure; every other press leaves the game going on.
    GameEnd ending = GameEnd::goesOn;

    bool operator==(const PressReport&) const = default;
};

// Two blocks of the board by index with the numbers they show: the pair a move took back, the
// pair サーチ marks.
struct BlockPair {
    std::int16_t firstBlock = 0;
    std::int16_t firstNumber = 0;
    std::int16_t secondBlock = 0;
    std::int16_t secondNumber = 0;

    bool operator==(const BlockPair&) const = default;
};

}  // namespace pelizo
