// How a game stood once an erasure and the search after it were done, and what the player is told.
#pragma once

#include <cstdint>
#include <optional>

namespace pelizo {

// The rules only report the end of a game; the window side tells the player in this order: the
// box, then for a stuck board Game::endStuckGame (the clock stops only once the box is closed,
// so the time counts on while the player reads it), for a cleared one the records window.
enum class GameEnd : std::uint8_t {
    goesOn,         // a pair is left to erase
    stuck,          // blocks are left but none pairs
    cleared,        // 練習: the clock stopped before the congratulation; nothing to rank
    clearedToRank,  // the clock stopped, the congratulation, then the records rank clearTime
};

// A box with the exclamation icon and one OK button.
struct EndMessage {
    const char* text;
    const char* title;
};

// The box that tells of `end`; none while the game goes on.
constexpr std::optional<EndMessage> endMessage(GameEnd end) {
    switch (end) {
        case GameEnd::goesOn:
            return std::nullopt;
        case GameEnd::stuck:
            return EndMessage{"もうできません", "ダメ"};
        case GameEnd::cleared:
        case GameEnd::clearedToRank:
            return EndMessage{"おめでとう", "いい"};
    }
    return std::nullopt;
}

}  // namespace pelizo
