// Where the ranking file is looked for: beside the program, else in the player's data folder;
// and when the records, opened there as the program opens them, make the file and its folders.
#include "rankinglocation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

#include "permissionbits.h"
#include "recordssession.h"
#include "runbest.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using pelizo::testing::TempDirectory;
namespace fs = std::filesystem;

enum class BesideFile { none, writable, readOnly, folder };
enum class ProgramFolder { writable, readOnly };
// The two Latin-1 cases name the folders with an "é" of one byte, which is not UTF-8.
enum class DataHome { unset, absolute, relative, notWritable, latin1Absolute, unsetLatin1Home };
enum class Expected { besideProgram, xdgDataHome, homeShare };

struct LocationCase {
    const char* label;
    BesideFile file;
    ProgramFolder folder;
    bool mayCreateBesideProgram;
    DataHome dataHome;
    Expected expected;
    // What appears below the test folder when the game shows the lists and a cleared game's
    // records, then what the first save makes: paths, each folder with "/" and its mode.
    const char* madeByLooking;
    const char* madeBySaving;
    bool saved;
};

std::ostream& operator<<(std::ostream& out, const LocationCase& c) { return out << c.label; }

// The folders of one case inside the test's temporary directory: the program's folder, a home
// folder and a folder named by XDG_DATA_HOME, none of them with a data folder yet.
struct Scene {
    std::string program;
    std::string home;
    std::string xdg;
    RankingLocation::Environment environment;
};

Scene buildScene(const TempDirectory& dir, const LocationCase& c) {
    // "nobody" must reach every folder when root runs the checks as that user.
    testing::openToEveryone(dir.path());
    const bool latin1 =
        c.dataHome == DataHome::latin1Absolute || c.dataHome == DataHome::unsetLatin1Home;
    Scene scene{dir.file("program"),
                dir.file(latin1 ? "home\xe9" : "home"),
                dir.file(latin1 ? "xdg\xe9" : "xdg"),
                {}};
    for (const std::string& folder : {scene.program, scene.home, scene.xdg}) {
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0777);
    }
    const std::string file = scene.program + "/48216.rnk";
    if (c.file == BesideFile::writable || c.file == BesideFile::readOnly) {
        std::ofstream(file, std::ios::binary) << std::string(960, '\0');
        ::chmod(file.c_str(), c.file == BesideFile::readOnly ? 0444 : 0666);
    }
    if (c.file == BesideFile::folder) fs::create_directory(file);
    if (c.folder == ProgramFolder::readOnly) ::chmod(scene.program.c_str(), 0555);
    if (c.dataHome == DataHome::notWritable) ::chmod(scene.xdg.c_str(), 0555);
    scene.environment.home = scene.home;
    switch (c.dataHome) {
        case DataHome::unset:
        case DataHome::unsetLatin1Home:
            break;
        case DataHome::absolute:
        case DataHome::notWritable:
        case DataHome::latin1Absolute:
            scene.environment.dataHome = scene.xdg;
            break;
        case DataHome::relative:
            scene.environment.dataHome = "relative/share";
            break;
    }
    return scene;
}

std::string expectedDirectory(const Scene& scene, Expected expected) {
    switch (expected) {
        case Expected::besideProgram:
            return scene.program;
        case Expected::xdgDataHome:
            return scene.xdg + "/pelizo";
        case Expected::homeShare:
            return scene.home + "/.local/share/pelizo";
    }
    return {};
}

// Permission bits only tell for an ordinary user; root looks through them.
bool needsPermissionBits(const LocationCase& c) {
    return c.folder == ProgramFolder::readOnly || c.dataHome == DataHome::notWritable ||
           c.file == BesideFile::readOnly;
}

// Every file and folder below `top`, a folder with "/" and its permission bits in octal.
std::map<std::string, std::string> treeOf(const std::string& top) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::string name = entry.path().string().substr(top.size() + 1);
        char mode[8] = "";
        if (S_ISDIR(status.st_mode))
            std::snprintf(mode, sizeof mode, "/ %o", status.st_mode & 0777);
        tree[name] = mode;
    }
    return tree;
}

// What `after` holds that `before` did not, as "path" or "folder/ mode", a blank between.
std::string newEntries(const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after) {
    std::string added;
    for (const auto& [name, mode] : after) {
        if (before.count(name)) continue;
        added += (added.empty() ? "" : " ") + name + mode;
    }
    return added;
}

// As the program does it: the lists looked at, then a cleared game's records and its save,
// both in the folder chosen and with the creation rule of the place chosen.
std::string lookAndSave(const std::string& top, const RankingLocation& location) {
    const RankingFileOptions options{.createAt = location.createAt()};
    RunBest runBest;
    const auto atStart = treeOf(top);
    RecordsSession browsing(location.directory(), runBest, options);
    browsing.open(RecordsRequest::browsing(GameSettings{}));
    browsing.close();
    RecordsSession cleared(location.directory(), runBest, options);
    cleared.open(RecordsRequest::cleared(GameSettings{}, 125, false));
    const auto afterLooking = treeOf(top);
    const bool saved = cleared.enterName("HANA") == RecordsSession::Outcome::written;
    cleared.close();
    return " | looking: " + newEntries(atStart, afterLooking) +
           " | saving: " + newEntries(afterLooking, treeOf(top)) + (saved ? " | saved" : "");
}

// The choice as "place directory", then what the records make there.
std::string chooseAndMake(const Scene& scene, const LocationCase& c) {
    const RankingLocation location =
        RankingLocation::choose(scene.program, scene.environment, c.mayCreateBesideProgram);
    const bool beside = location.place() == RankingLocation::Place::besideProgram;
    std::string seen = std::string(beside ? "beside " : "data ") + location.directory();
    // The choice made nothing: no data folder, no file beside the program.
    seen += fs::exists(scene.home + "/.local") || fs::exists(scene.xdg + "/pelizo")
                ? " made-a-folder"
                : "";
    if (c.file == BesideFile::none && fs::exists(scene.program + "/48216.rnk"))
        seen += " made-a-file";
    return seen + lookAndSave(fs::path(scene.program).parent_path(), location);
}

class Location : public ::testing::TestWithParam<LocationCase> {};

TEST_P(Location, BesideTheProgramWhereAFileIsOrCanBeMadeElseTheDataFolder) {
    const LocationCase& c = GetParam();
    TempDirectory dir;
    const Scene scene = buildScene(dir, c);
    const auto seen = needsPermissionBits(c)
                          ? testing::runWithPermissionBits([&] { return chooseAndMake(scene, c); })
                          : std::optional(chooseAndMake(scene, c));
    if (!seen) GTEST_SKIP() << "running as root and could not give up root to check permissions";

    const std::string directory = expectedDirectory(scene, c.expected);
    const std::string expected = (c.expected == Expected::besideProgram ? "beside " : "data ") +
                                 directory + " | looking: " + c.madeByLooking +
                                 " | saving: " + c.madeBySaving + (c.saved ? " | saved" : "");
    EXPECT_EQ(*seen, expected);
}

// The folder beside the program gets its file when the lists open, as a copy of the game in a
// folder of its own always did; the data folder is made only at the first save.
INSTANTIATE_TEST_SUITE_P(
    Folders, Location,
    ::testing::Values(
        LocationCase{"a file beside the program", BesideFile::writable, ProgramFolder::writable,
                     true, DataHome::absolute, Expected::besideProgram, "", "", true},
        LocationCase{"no file, a folder the player may write", BesideFile::none,
                     ProgramFolder::writable, true, DataHome::absolute, Expected::besideProgram,
                     "program/48216.rnk", "", true},
        LocationCase{"no file, a folder the player may not write", BesideFile::none,
                     ProgramFolder::readOnly, true, DataHome::absolute, Expected::xdgDataHome, "",
                     "xdg/pelizo/ 700 xdg/pelizo/48216.rnk", true},
        LocationCase{"a read-only file in a read-only folder", BesideFile::readOnly,
                     ProgramFolder::readOnly, true, DataHome::absolute, Expected::besideProgram, "",
                     "", false},
        LocationCase{"a folder of the file's name", BesideFile::folder, ProgramFolder::readOnly,
                     true, DataHome::absolute, Expected::besideProgram, "", "", false},
        LocationCase{"a package's folder without a file", BesideFile::none, ProgramFolder::writable,
                     false, DataHome::absolute, Expected::xdgDataHome, "",
                     "xdg/pelizo/ 700 xdg/pelizo/48216.rnk", true},
        LocationCase{"a file placed in a package's folder", BesideFile::readOnly,
                     ProgramFolder::writable, false, DataHome::absolute, Expected::besideProgram,
                     "", "", false},
        LocationCase{"XDG_DATA_HOME unset", BesideFile::none, ProgramFolder::readOnly, true,
                     DataHome::unset, Expected::homeShare, "",
                     "home/.local/ 700 home/.local/share/ 700 home/.local/share/pelizo/ 700 "
                     "home/.local/share/pelizo/48216.rnk",
                     true},
        LocationCase{"XDG_DATA_HOME relative", BesideFile::none, ProgramFolder::readOnly, true,
                     DataHome::relative, Expected::homeShare, "",
                     "home/.local/ 700 home/.local/share/ 700 home/.local/share/pelizo/ 700 "
                     "home/.local/share/pelizo/48216.rnk",
                     true},
        LocationCase{"XDG_DATA_HOME not writable", BesideFile::none, ProgramFolder::readOnly, true,
                     DataHome::notWritable, Expected::xdgDataHome, "", "", false},
        // Bytes that are not UTF-8 are the folder's name as they are: the records go there, not
        // to a folder named anew or nowhere.
        LocationCase{"XDG_DATA_HOME not UTF-8", BesideFile::none, ProgramFolder::writable, false,
                     DataHome::latin1Absolute, Expected::xdgDataHome, "",
                     "xdg\xe9/pelizo/ 700 xdg\xe9/pelizo/48216.rnk", true},
        LocationCase{"HOME not UTF-8", BesideFile::none, ProgramFolder::writable, false,
                     DataHome::unsetLatin1Home, Expected::homeShare, "",
                     "home\xe9/.local/ 700 home\xe9/.local/share/ 700 "
                     "home\xe9/.local/share/pelizo/ 700 home\xe9/.local/share/pelizo/48216.rnk",
                     true}));

TEST(LocationWithoutHome, StaysBesideTheProgram) {
    TempDirectory dir;
    const RankingLocation location = RankingLocation::choose(dir.path(), {"", ""}, false);
    EXPECT_EQ(location.place(), RankingLocation::Place::besideProgram);
    EXPECT_EQ(location.directory(), dir.path());
    EXPECT_EQ(location.filePath(), dir.path() + "/48216.rnk");
}

// The first save in the data folder, as the program makes it: the folders that are missing,
// however many, for the player alone; the ones already there keep their modes.
TEST(LocationFolder, TheFirstSaveMakesOnlyTheMissingFolders) {
    TempDirectory dir;
    const std::string share = dir.file("share");
    fs::create_directory(share);
    ::chmod(share.c_str(), 0755);
    const std::string deep = dir.file("a/b/c");
    for (const std::string& dataHome : {share, deep}) {
        const RankingLocation location =
            RankingLocation::choose(dir.path(), {dataHome, ""}, /*mayCreateBesideProgram=*/false);
        ASSERT_EQ(location.directory(), dataHome + "/pelizo");
        EXPECT_EQ(location.filePath(), dataHome + "/pelizo/48216.rnk");
        RunBest runBest;
        RecordsSession session(location.directory(), runBest, {.createAt = location.createAt()});
        session.open(RecordsRequest::cleared(GameSettings{}, 125, false));
        EXPECT_EQ(session.enterName("HANA"), RecordsSession::Outcome::written);
        session.close();
        EXPECT_EQ(fs::file_size(location.filePath()), 960u);
    }
    EXPECT_EQ(fs::status(share).permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status(share + "/pelizo").permissions(), fs::perms::owner_all);
    for (const std::string& folder : {dir.file("a"), dir.file("a/b"), deep, deep + "/pelizo"}) {
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    }
}

TEST(LocationFolder, BelowAFileNothingIsSavedOrMade) {
    TempDirectory dir;
    std::ofstream(dir.file("plain")) << "x";
    const RankingLocation location =
        RankingLocation::choose(dir.path(), {dir.file("plain"), ""}, false);
    RunBest runBest;
    RecordsSession session(location.directory(), runBest, {.createAt = location.createAt()});
    session.open(RecordsRequest::cleared(GameSettings{}, 125, false));
    EXPECT_TRUE(session.cannotSave());
    EXPECT_EQ(session.enterName("HANA"), RecordsSession::Outcome::nothingToWrite);
    EXPECT_TRUE(fs::is_regular_file(dir.file("plain")));
    EXPECT_EQ(fs::file_size(dir.file("plain")), 1u);
}

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocationEnvironment, ReadsXdgDataHomeAndHomeByteForByte) {
    for (const char* suffix : {"", "\xe9", "\xff\xfe"}) {
        const std::string dataHome = std::string("/srv/data") + suffix;
        const std::string homeFolder = std::string("/home/pupil") + suffix;
        const ScopedVariable data("XDG_DATA_HOME", dataHome.c_str());
        const ScopedVariable home("HOME", homeFolder.c_str());
        const RankingLocation::Environment environment = RankingLocation::currentEnvironment();
        EXPECT_EQ(environment.dataHome, dataHome);
        EXPECT_EQ(environment.home, homeFolder);
    }
}

TEST(LocationEnvironment, WithoutHomeTakesTheAccountsHomeFolder) {
    const ScopedVariable data("XDG_DATA_HOME", nullptr);
    const ScopedVariable home("HOME", nullptr);
    const RankingLocation::Environment environment = RankingLocation::currentEnvironment();
    EXPECT_EQ(environment.dataHome, "");
    // The account's line of /etc/passwd: name:password:uid:gid:gecos:home:shell.
    std::ifstream accounts("/etc/passwd");
    std::string line, accountHome;
    while (std::getline(accounts, line)) {
        std::vector<std::string> fields;
        for (std::size_t start = 0, end;; start = end + 1) {
            end = line.find(':', start);
            fields.push_back(line.substr(start, end - start));
            if (end == std::string::npos) break;
        }
        if (fields.size() >= 6 && fields[2] == std::to_string(::getuid())) accountHome = fields[5];
    }
    if (accountHome.empty()) GTEST_SKIP() << "this account is not in /etc/passwd";
    EXPECT_EQ(environment.home, accountHome);
}

}  // namespace
}  // namespace pelizo
