// Where the ranking file lives: beside the program where a file is or can be made, otherwise in
// the player's own data folder.
#include "rankinglocation.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "rankingfile.h"

namespace pelizo {
namespace {

constexpr const char* folderName = "pelizo";

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string joined(const std::string& directory, const char* name) {
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

std::string homeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

// Any entry of the file's name counts, a dangling link or a folder too: the ranking file
// decides what it can make of it, and the player sees the same as before.
bool somethingNamed(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Whether this user may make a file in the folder: the effective ids decide, as they will at
// the opening; a read-only file system says no.
bool mayCreateIn(const std::string& directory) {
    const char* folder = directory.empty() ? "." : directory.c_str();
    return ::faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) == 0;
}

// $XDG_DATA_HOME when it is an absolute path (a relative one is to be ignored), otherwise
// ~/.local/share; empty when no home folder is known.
std::string dataHome(const RankingLocation::Environment& environment) {
    if (isAbsolute(environment.dataHome)) return environment.dataHome;
    if (!isAbsolute(environment.home)) return {};
    return joined(environment.home, ".local/share");
}

}  // namespace

RankingLocation::Environment RankingLocation::currentEnvironment() {
    Environment environment;
    if (const char* value = std::getenv("XDG_DATA_HOME")) environment.dataHome = value;
    const char* home = std::getenv("HOME");
    environment.home = home && *home ? home : homeFromPasswordDatabase();
    return environment;
}

RankingLocation RankingLocation::choose(const std::string& programDirectory,
                                        const Environment& environment,
                                        bool mayCreateBesideProgram) {
    if (somethingNamed(joined(programDirectory, rankingFileName)) ||
        (mayCreateBesideProgram && mayCreateIn(programDirectory))) {
        return {Place::besideProgram, programDirectory};
    }
    const std::string base = dataHome(environment);
    // Without a home folder there is nowhere else: the program's folder, read-only as it is.
    if (base.empty()) return {Place::besideProgram, programDirectory};
    return {Place::dataFolder, joined(base, folderName)};
}

std::string RankingLocation::filePath() const { return filePathIn(directory_); }

std::string RankingLocation::filePathIn(const std::string& directory) {
    return joined(directory, rankingFileName);
}

}  // namespace pelizo
