// The player's choices of operation, level and digits, and the rules that keep them consistent.
#include "game.h"

namespace pelizo {

// 積 is dealt from a table of products that fits only some boards (the level table says which),
// with two-digit targets; 商 has one-digit quotients only.
bool Game::levelAllowed(int index) const {
    if (index < 0 || index >= static_cast<int>(levelTable.size())) {
        return false;
    }
    return settings.operation != opProduct ||
           levelTable[static_cast<std::size_t>(index)].playsProduct();
}

bool Game::digitsAllowed(int digits) const {
    switch (settings.operation) {
        case opProduct:
            return digits == 2;
        case opQuotient:
            return digits == 1;
        default:
            return digits == 1 || digits == 2;
    }
}

OperationChoice Game::chooseOperation(int operation) {
    if (operation < opSum || operation > opQuotient) {
        return {};
    }
    const std::int16_t old = settings.operation;
    settings.operation = static_cast<std::int16_t>(operation);
    OperationChoice choice;
    if (operation == opProduct) {
        settings.digits = 2;
        if (!levelAllowed(levelIndex())) {
            settings.applyLevel(beginnerLevel);
            choice.levelForced = true;
        }
    }
    if (operation == opQuotient) {
        settings.digits = 1;
    }
    // Only the operation counts: a digit count or level it forced belongs to the same new game.
    choice.newGameDue = settings.operation != old;
    return choice;
}

bool Game::chooseLevel(int index) {
    if (!levelAllowed(index)) {
        return false;
    }
    const std::int16_t old = settings.levelCode;
    settings.applyLevel(index);
    return settings.levelCode != old;
}

bool Game::chooseDigits(int digits) {
    if (!digitsAllowed(digits)) {
        return false;
    }
    const std::int16_t old = settings.digits;
    settings.digits = static_cast<std::int16_t>(digits);
    return settings.digits != old;
}

bool Game::toggleDigits() { return chooseDigits(settings.digits % 2 + 1); }

}  // namespace pelizo
