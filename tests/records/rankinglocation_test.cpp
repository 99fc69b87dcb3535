// Where the ranking file is looked for: beside the program, else in the player's data folder.
#include "rankinglocation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "permissionbits.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using pelizo::testing::TempDirectory;
namespace fs = std::filesystem;

enum class BesideFile { none, writable, readOnly, folder };
enum class ProgramFolder { writable, readOnly };
enum class DataHome { unset, absolute, relative, notWritable };
enum class Expected { besideProgram, xdgDataHome, homeShare };

struct LocationCase {
    const char* label;
    BesideFile file;
    ProgramFolder folder;
    bool mayCreateBesideProgram;
    DataHome dataHome;
    Expected expected;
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
    Scene scene{dir.file("program"), dir.file("home"), dir.file("xdg"), {}};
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
            break;
        case DataHome::absolute:
        case DataHome::notWritable:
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
    return c.folder == ProgramFolder::readOnly || c.dataHome == DataHome::notWritable;
}

// The choice as "place directory", then whether the data folder could be made afterwards.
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
    if (!beside) seen += location.makeDirectory() ? " made" : " cannot-make";
    return seen;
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
    std::string expected =
        (c.expected == Expected::besideProgram ? "beside " : "data ") + directory;
    if (c.expected != Expected::besideProgram) {
        expected += c.dataHome == DataHome::notWritable ? " cannot-make" : " made";
    }
    EXPECT_EQ(*seen, expected);
    if (c.expected != Expected::besideProgram && c.dataHome != DataHome::notWritable) {
        EXPECT_EQ(fs::status(directory).permissions(), fs::perms::owner_all);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Location,
    ::testing::Values(
        LocationCase{"a file beside the program", BesideFile::writable, ProgramFolder::writable,
                     true, DataHome::absolute, Expected::besideProgram},
        LocationCase{"no file, a folder the player may write", BesideFile::none,
                     ProgramFolder::writable, true, DataHome::absolute, Expected::besideProgram},
        LocationCase{"no file, a folder the player may not write", BesideFile::none,
                     ProgramFolder::readOnly, true, DataHome::absolute, Expected::xdgDataHome},
        LocationCase{"a read-only file in a read-only folder", BesideFile::readOnly,
                     ProgramFolder::readOnly, true, DataHome::absolute, Expected::besideProgram},
        LocationCase{"a folder of the file's name", BesideFile::folder, ProgramFolder::readOnly,
                     true, DataHome::absolute, Expected::besideProgram},
        LocationCase{"a package's folder without a file", BesideFile::none, ProgramFolder::writable,
                     false, DataHome::absolute, Expected::xdgDataHome},
        LocationCase{"a file placed in a package's folder", BesideFile::readOnly,
                     ProgramFolder::writable, false, DataHome::absolute, Expected::besideProgram},
        LocationCase{"XDG_DATA_HOME unset", BesideFile::none, ProgramFolder::readOnly, true,
                     DataHome::unset, Expected::homeShare},
        LocationCase{"XDG_DATA_HOME relative", BesideFile::none, ProgramFolder::readOnly, true,
                     DataHome::relative, Expected::homeShare},
        LocationCase{"XDG_DATA_HOME not writable", BesideFile::none, ProgramFolder::readOnly, true,
                     DataHome::notWritable, Expected::xdgDataHome}));

TEST(LocationWithoutHome, StaysBesideTheProgram) {
    TempDirectory dir;
    const RankingLocation location = RankingLocation::choose(dir.path(), {"", ""}, false);
    EXPECT_EQ(location.place(), RankingLocation::Place::besideProgram);
    EXPECT_EQ(location.directory(), dir.path());
    EXPECT_EQ(location.filePath(), dir.path() + "/48216.rnk");
}

TEST(LocationFolder, MakesOnlyTheMissingFoldersAndKeepsTheOthers) {
    TempDirectory dir;
    const std::string share = dir.file("share");
    fs::create_directory(share);
    ::chmod(share.c_str(), 0755);
    const RankingLocation location =
        RankingLocation::choose(dir.path(), {share, ""}, /*mayCreateBesideProgram=*/false);
    ASSERT_EQ(location.directory(), share + "/pelizo");
    EXPECT_EQ(location.filePath(), share + "/pelizo/48216.rnk");
    ASSERT_TRUE(location.makeDirectory());
    EXPECT_EQ(fs::status(share).permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status(share + "/pelizo").permissions(), fs::perms::owner_all);
    EXPECT_TRUE(location.makeDirectory());  // already there
    EXPECT_FALSE(fs::exists(share + "/pelizo/48216.rnk"));

    const std::string deep = dir.file("a/b/c");
    const RankingLocation deeper = RankingLocation::choose(dir.path(), {deep, ""}, false);
    ASSERT_TRUE(deeper.makeDirectory());
    for (const std::string& folder : {dir.file("a"), dir.file("a/b"), deep, deep + "/pelizo"}) {
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    }
}

TEST(LocationFolder, CannotBeMadeBelowAFile) {
    TempDirectory dir;
    std::ofstream(dir.file("plain")) << "x";
    const RankingLocation location =
        RankingLocation::choose(dir.path(), {dir.file("plain"), ""}, false);
    EXPECT_FALSE(location.makeDirectory());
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

TEST(LocationEnvironment, ReadsXdgDataHomeAndHome) {
    const ScopedVariable data("XDG_DATA_HOME", "/srv/data");
    const ScopedVariable home("HOME", "/home/pupil");
    const RankingLocation::Environment environment = RankingLocation::currentEnvironment();
    EXPECT_EQ(environment.dataHome, "/srv/data");
    EXPECT_EQ(environment.home, "/home/pupil");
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
