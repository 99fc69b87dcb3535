// The five best times with names of every category, as the ranking file holds them.
#include "rankinglist.h"

#include "runbest.h"

namespace pelizo {

RankingList::RankingList() { rankTimes.fill(emptyTime); }

}  // namespace pelizo
