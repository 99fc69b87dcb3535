// What the player chooses: level, target digits and operation.
#include "gamesettings.h"

namespace pelizo {

void GameSettings::applyLevel(int index) {
    const Level& level = levelTable.at(static_cast<std::size_t>(index));
    levelCode = level.levelCode;
    rowCount = level.rowCount;
    colCount = level.colCount;
}

}  // namespace pelizo
