// The three best times of each category in this run of the program (kept in memory only).
#include "runbest.h"

namespace pelizo {

RunBest::RunBest() {
    for (auto& category : times) category.fill(emptyTime);
}

}  // namespace pelizo
