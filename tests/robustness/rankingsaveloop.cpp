// Test driver for the kill test: saves full ranking lists and clears the file in turn, the way
// the records window does on 戻る and 初期化, until it is killed; also writes and prints single
// lists for the checks.
#include <cstdio>
#include <cstring>
#include <string>

#include "namecodec.h"
#include "rankingfile.h"
#include "rankinglist.h"
#include "rankrecord.h"

namespace {

// Two lists that differ in every record: other names (with characters of two bytes in CP932)
// and other times, each category sorted best first; as the file holds them.
pelizo::StoredRanking fullList(char which) {
    std::string bytes;
    for (int slot = 0; slot < pelizo::rankSlots; ++slot) {
        const int place = slot % pelizo::placesPerCategory;
        const int category = slot / pelizo::placesPerCategory;
        const bool a = which == 'a';
        const auto time = static_cast<std::int16_t>(a ? 10 + 100 * category + 7 * place
                                                      : 20 + 150 * category + 11 * place);
        const std::string name =
            a ? "あかね" + std::to_string(slot) : "Kenta_" + std::to_string(slot) + "号";
        const auto record = pelizo::RankRecord{pelizo::encodeName(name), time}.toBytes();
        bytes.append(record.begin(), record.end());
    }
    return pelizo::StoredRanking::fromFile(
        {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

// One window opening: load, then 戻る (the file's records replaced by list a or b) or 初期化
// (c), then close; through the one change the records window makes.
bool saveOnce(const std::string& dir, char which) {
    pelizo::RankingFile file;
    pelizo::RankingList list;
    if (file.loadRanking(dir, list) != pelizo::RankingFile::Access::readWrite) return false;
    const auto replace = [which](pelizo::StoredRanking& stored) {
        stored = fullList(which);
        return true;
    };
    const auto result = which == 'c' ? file.clearRanking() : file.updateRanking(replace);
    file.closeRanking();
    return result == pelizo::RankingFile::WriteResult::written;
}

int loop(const std::string& dir) {
    for (;;) {
        for (char which : {'b', 'a', 'c'}) {
            if (!saveOnce(dir, which)) return 1;
        }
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
    std::fprintf(
        stderr,
        "usage: rankingsaveloop save DIR a|b|c  save list a or b, or clear it (c), and exit\n"
        "       rankingsaveloop loop DIR       save b, a, clear, b, ... until killed\n"
        "       rankingsaveloop dump DIR       print the 80 slots as loaded\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "save") == 0 && std::strlen(argv[3]) == 1 &&
        std::strchr("abc", argv[3][0])) {
        return saveOnce(argv[2], argv[3][0]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "loop") == 0) return loop(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return dump(argv[2]);
    return usage();
}
