// libFuzzer target: any content of the ranking file loads into 80 sane slots and saves back.
#include <fcntl.h>
#include <unistd.h>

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
            ::unlink(RankingFile::rankingPath(directory()).c_str());
            ::rmdir(directory().c_str());
        });
        return made;
    }();
    return *path;
}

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

// An unreadable byte reads as U+FFFD, which CP932 lacks, so a save turns it into "?".
std::string savedForm(std::string name) {
    const std::string replacement = "\xEF\xBF\xBD";
    for (auto at = name.find(replacement); at != std::string::npos; at = name.find(replacement))
        name.replace(at, replacement.size(), "?");
    return name;
}

void checkSaveKeepsList(RankingFile& file, const RankingList& list, const std::string& before) {
    check(file.saveRanking(list) == RankingFile::WriteResult::written, "save failed");
    const std::string after = readFile(RankingFile::rankingPath(directory()));
    check(after.size() >= static_cast<std::size_t>(pelizo::rankFileBytes), "short file after save");
    if (before.size() > static_cast<std::size_t>(pelizo::rankFileBytes))
        check(after.substr(pelizo::rankFileBytes) == before.substr(pelizo::rankFileBytes),
              "extra bytes changed by save");
    RankingList again;
    check(file.loadRanking(directory(), again) == RankingFile::Access::readWrite, "reload failed");
    for (int slot = 0; slot < pelizo::rankSlots; ++slot) {
        check(again.rankTimes[slot] == list.rankTimes[slot], "time changed by save", slot);
        check(again.rankNames[slot] == savedForm(list.rankNames[slot]), "name changed by save",
              slot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = RankingFile::rankingPath(directory());
    writeFile(path, data, size);
    RankingFile file;
    RankingList list;
    check(file.loadRanking(directory(), list) == RankingFile::Access::readWrite, "load failed");
    checkSlots(list, data, size);
    checkSaveKeepsList(file, list, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
