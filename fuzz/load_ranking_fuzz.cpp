// libFuzzer target: any content of the ranking file loads into 80 sane slots, a save writes
// every record back byte for byte, and a new entry changes only its category.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "rankingfile.h"
#include "runbest.h"

namespace {

using pelizo::RankingFile;
using pelizo::RankingList;
using pelizo::StoredRanking;

void check(bool ok, const char* what, int slot = -1) {
    if (ok) return;
    std::fprintf(stderr, "load_ranking_fuzz: %s (slot %d)\n", what, slot);
    std::abort();
}

// In memory where possible: every input is saved with fsync, which a disk makes slow.
std::string scratchDirectory() {
    std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/pelizo-fuzz-XXXXXX";
    check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
    return pattern;
}

// The directory lives for the whole run and goes with it; the string is never destroyed, so
// that the exit handler can still use it.
const std::string& directory() {
    static const std::string* const path = [] {
        const auto* made = new std::string(scratchDirectory());
        std::atexit([] {
            ::unlink((directory() + "/" + pelizo::rankingFileName).c_str());
            ::rmdir(directory().c_str());
        });
        return made;
    }();
    return *path;
}

std::string rankingPath() { return directory() + "/" + pelizo::rankingFileName; }

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0, "cannot write the input file");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        check(n > 0, "short write of the input file");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The time the record of `slot` holds, or nothing when it does not lie wholly in the input.
bool storedTime(const std::uint8_t* data, std::size_t size, int slot, std::int16_t& time) {
    const std::size_t offset = static_cast<std::size_t>(slot) * pelizo::rankRecordBytes;
    if (offset + pelizo::rankRecordBytes > size) return false;
    time = static_cast<std::int16_t>(data[offset + 10] | data[offset + 11] << 8);
    return true;
}

// Characters of well-formed UTF-8, or -1 when it is not well formed.
int utf8Characters(const std::string& text) {
    int characters = 0;
    for (std::size_t pos = 0; pos < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || pos + length > text.size()) return -1;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return -1;
        pos += length;
    }
    return characters;
}

void checkSlots(const RankingList& list, const std::uint8_t* data, std::size_t size) {
    for (int slot = 0; slot < pelizo::rankSlots; ++slot) {
        std::int16_t stored = 0;
        const bool present = storedTime(data, size, slot, stored);
        const std::int16_t expected = present && stored > 0 ? stored : pelizo::emptyTime;
        check(list.rankTimes[slot] == expected, "time differs from the stored one", slot);
        if (!present || stored < 0)
            check(list.rankNames[slot].empty(), "empty slot with a name", slot);
        const int characters = utf8Characters(list.rankNames[slot]);
        check(characters >= 0 && characters <= 10, "name not UTF-8 or over 10 characters", slot);
    }
}

constexpr auto recordBytes = static_cast<std::size_t>(pelizo::rankRecordBytes);
constexpr auto listBytes = static_cast<std::size_t>(pelizo::rankFileBytes);

// What a save that changes nothing writes: the records that lie wholly in the input as they
// are, an empty slot (empty name, 3600) for each of the others, then the input's extra bytes.
std::string writtenBack(const std::string& before) {
    const std::size_t whole = std::min(before.size() / recordBytes, std::size_t{pelizo::rankSlots});
    std::string expected = before.substr(0, whole * recordBytes);
    while (expected.size() < listBytes) expected += std::string("\0\0\0\0\0\0\0\0\0\0\x10\x0e", 12);
    return expected + before.substr(std::min(before.size(), listBytes));
}

void checkSaveKeepsBytes(RankingFile& file, const std::string& before) {
    check(file.updateRanking([](StoredRanking&) { return true; }) ==
              RankingFile::WriteResult::written,
          "save failed");
    const std::string after = readFile(rankingPath());
    check(after == writtenBack(before), "a save changed bytes it had no reason to change");
    // A new entry in the last category leaves the 75 records before it alone.
    check(file.updateRanking([](StoredRanking& stored) {
        stored.insertEntry(15, 1, "NEW");
        return true;
    }) == RankingFile::WriteResult::written,
          "entry failed");
    const std::string entered = readFile(rankingPath());
    check(entered.substr(0, 75 * recordBytes) == after.substr(0, 75 * recordBytes),
          "an entry changed another category");
    check(entered.substr(listBytes) == after.substr(listBytes), "an entry changed extra bytes");
    RankingList again;
    check(file.loadRanking(directory(), again) == RankingFile::Access::readWrite, "reload failed");
    check(again.rankTimes[75] == 1 && again.rankNames[75] == "NEW", "the entry is not first", 75);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile(rankingPath(), data, size);
    RankingFile file;
    RankingList list;
    check(file.loadRanking(directory(), list) == RankingFile::Access::readWrite, "load failed");
    checkSlots(list, data, size);
    checkSaveKeepsBytes(file, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
