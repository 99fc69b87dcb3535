// What a records window is opened with: the settings, the time of a cleared game, if any, and
// whether サーチ was used in it.
#pragma once

#include <cstdint>
#include <optional>

#include "gamesettings.h"

namespace pelizo {

struct RecordsRequest {
    GameSettings settings;
    // None: the lists only, to look at; nothing is ranked and nothing is saved.
    std::optional<std::int16_t> clearTime;
    // A game in which サーチ was used is shown but not ranked.
    bool searchUsed = false;

    // 一覧 and the time button.
    static RecordsRequest browsing(const GameSettings& settings) {
        return {settings, std::nullopt, false};
    }
    // The end of a cleared game.
    static RecordsRequest cleared(const GameSettings& settings, std::int16_t clearTime,
                                  bool searchUsed) {
        return {settings, clearTime, searchUsed};
    }
};

}  // namespace pelizo
