// Test driver for the kill test: saves two full ranking lists in turn, the way the records window
// saves on 戻る, until it is killed; also writes and prints single lists for the checks.
#include <cstdio>
#include <cstring>
#include <string>

#include "rankingfile.h"
#include "rankinglist.h"

namespace {

// Two lists that differ in every record: other names (with characters of two bytes in CP932)
// and other times, each category sorted best first.
pelizo::RankingList fullList(char which) {
    pelizo::RankingList list;
    for (int slot = 0; slot < pelizo::rankSlots; ++slot) {
        const int place = slot % pelizo::placesPerCategory;
        const int category = slot / pelizo::placesPerCategory;
        if (which == 'a') {
            list.rankTimes[slot] = static_cast<std::int16_t>(10 + 100 * category + 7 * place);
            list.rankNames[slot] = "あかね" + std::to_string(slot);
        } else {
            list.rankTimes[slot] = static_cast<std::int16_t>(20 + 150 * category + 11 * place);
            list.rankNames[slot] = "Kenta_" + std::to_string(slot) + "号";
        }
    }
    return list;
}

// One window opening: load, save, close.
bool saveOnce(const std::string& dir, char which) {
    pelizo::RankingFile file;
    pelizo::RankingList list;
    if (file.loadRanking(dir, list) != pelizo::RankingFile::Access::readWrite) return false;
    const bool saved = file.saveRanking(fullList(which));
    file.closeRanking();
    return saved;
}

int loop(const std::string& dir) {
    for (char which = 'b';; which = which == 'a' ? 'b' : 'a') {
        if (!saveOnce(dir, which)) return 1;
    }
}

int dump(const std::string& dir) {
    pelizo::RankingFile file;
    pelizo::RankingList list;
    file.loadRanking(dir, list);
    for (int slot = 0; slot < pelizo::rankSlots; ++slot) {
        std::printf("%d %d %s\n", slot, list.rankTimes[slot], list.rankNames[slot].c_str());
    }
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: rankingsaveloop save DIR a|b   save one list and exit\n"
                 "       rankingsaveloop loop DIR       save b, a, b, ... until killed\n"
                 "       rankingsaveloop dump DIR       print the 80 slots as loaded\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "save") == 0 && std::strlen(argv[3]) == 1 &&
        (argv[3][0] == 'a' || argv[3][0] == 'b')) {
        return saveOnce(argv[2], argv[3][0]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "loop") == 0) return loop(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return dump(argv[2]);
    return usage();
}
