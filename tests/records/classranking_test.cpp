// A class's ranking: pupils of one group sharing the file beside the program, in a group's
// folder or in the package's folder with a file the teacher placed there.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pupilprocess.h"
#include "rankingfile.h"
#include "rankinglocation.h"
#include "recordbytes.h"
#include "tempdirectory.h"

namespace pelizo {
namespace {

using namespace std::chrono_literals;
using testing::Pupil;
using testing::pupilsAreUsers;
using testing::runAs;
using testing::TempDirectory;
namespace fs = std::filesystem;

// The class, made up for the test: as root, ids without accounts; otherwise the running user
// plays every part and its own group is the class's.
struct Class {
    gid_t group;
    Pupil teacher;
    Pupil first;
    Pupil classmate;
    Pupil outsider;  // a pupil who is not a member of the class's group
};

Class makeClass() {
    if (!pupilsAreUsers()) {
        const Pupil self{::getuid(), ::getgid(), {}};
        return {::getegid(), self, self, self, self};
    }
    constexpr gid_t group = 4710;
    return {group,
            {4700, 4700, {group}},
            {4711, 4711, {group}},
            {4712, 4712, {group}},
            {4719, 4719, {}}};
}

void handTo(const std::string& path, uid_t owner, gid_t group) {
    if (pupilsAreUsers()) {
        ASSERT_EQ(::lchown(path.c_str(), owner, group), 0) << path;
    }
}

void setMode(const std::string& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct Status {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

Status statusOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return {static_cast<mode_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
}

std::string octal(mode_t mode) {
    std::ostringstream text;
    text << std::oct << mode;
    return text.str();
}

enum class Folder {
    groupShared,    // the teacher's, the class's group, 2775
    groupPlain,     // the same without set-group-ID: 0775
    firstPupilOwn,  // the first pupil's own program copy, 0755
    package,        // root's 0755, where the program never makes a file itself
};
enum class FileBefore {
    absent,
    firstPupilOld,  // made by the first pupil before, as the umask left it: 0644, one record
    classFile,      // an empty file of root and the class's group, 0664, as the teacher makes it
};
enum class Who { root, firstPupil };
enum class GroupOf { theClass, firstPupil };

// The folders of one case: the program's folder and each pupil's home.
struct Scene {
    std::string program;
    bool mayCreateBesideProgram = true;
    std::string homeOf(const Pupil& pupil) const {
        return fs::path(program).parent_path().string() + "/home-" + std::to_string(pupil.uid);
    }
};

Scene buildScene(const TempDirectory& dir, const Class& school, Folder folder, FileBefore file) {
    setMode(dir.path(), 0755);  // every pupil must reach the folders
    Scene scene{dir.file("program"), folder != Folder::package};
    fs::create_directory(scene.program);
    switch (folder) {
        case Folder::groupShared:
        case Folder::groupPlain:
            handTo(scene.program, school.teacher.uid, school.group);
            setMode(scene.program, folder == Folder::groupShared ? 02775 : 0775);
            break;
        case Folder::firstPupilOwn:
            handTo(scene.program, school.first.uid, school.first.gid);
            setMode(scene.program, 0755);
            break;
        case Folder::package:
            setMode(scene.program, 0755);
            break;
    }
    const std::string ranking = scene.program + "/" + rankingFileName;
    if (file == FileBefore::firstPupilOld) {
        testing::writeBytes(ranking, testing::fileOf({{0, {"OLD", 150}}}));
        handTo(ranking, school.first.uid, school.group);
        setMode(ranking, 0644);
    } else if (file == FileBefore::classFile) {
        testing::writeBytes(ranking, "");
        handTo(ranking, 0, school.group);
        setMode(ranking, 0664);
    }
    for (const Pupil& pupil : {school.first, school.classmate, school.outsider}) {
        const std::string home = scene.homeOf(pupil);
        fs::create_directory(home);
        handTo(home, pupil.uid, pupil.gid);
        setMode(home, 0700);
    }
    return scene;
}

const char* placeWord(RankingLocation::Place place) {
    return place == RankingLocation::Place::besideProgram ? "beside" : "data";
}

const char* accessWord(RankingFile::Access access) {
    switch (access) {
        case RankingFile::Access::none:
            return "none";
        case RankingFile::Access::readOnly:
            return "readOnly";
        case RankingFile::Access::readWrite:
            return "readWrite";
    }
    return "?";
}

const char* resultWord(RankingFile::WriteResult result) {
    switch (result) {
        case RankingFile::WriteResult::written:
            return "written";
        case RankingFile::WriteResult::unchanged:
            return "unchanged";
        case RankingFile::WriteResult::busy:
            return "busy";
        case RankingFile::WriteResult::unusable:
            return "unusable";
        case RankingFile::WriteResult::failed:
            return "failed";
    }
    return "?";
}

// The names of the first category as a list shows them, in order.
std::string namesOf(const RankingList& list) {
    std::string names;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(placesPerCategory); ++slot) {
        if (list.rankNames[slot].empty()) continue;
        names += (names.empty() ? "" : " ") + list.rankNames[slot];
    }
    return names;
}

// In the pupil's process: the program's choice of file, its opening and one save there, as
// "place, access, result, saw: names before the save".
std::string saveAsPupil(const Scene& scene, const Pupil& pupil, const char* name,
                        std::int16_t time) {
    const RankingLocation location = RankingLocation::choose(
        scene.program, {"", scene.homeOf(pupil)}, scene.mayCreateBesideProgram);
    RankingFile file({location.createAt(), 10s});
    RankingList list;
    const RankingFile::Access access = file.loadRanking(location.directory(), list);
    const RankingFile::WriteResult result = file.updateRanking(
        [&](StoredRanking& stored) { return stored.insertEntry(0, time, name).has_value(); });
    return std::string(placeWord(location.place())) + ", " + accessWord(access) + ", " +
           resultWord(result) + ", saw: " + namesOf(list);
}

std::string storedNames(const std::string& path, int firstSlot = 0) {
    const std::string bytes = testing::contentsOf(path).value_or("");
    std::string names;
    for (int slot = firstSlot; slot < firstSlot + placesPerCategory; ++slot) {
        const std::string name = testing::recordAt(bytes, slot).name;
        if (!name.empty()) names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

// The names in a folder, in order.
std::string entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
}

struct ModeCase {
    const char* label;
    Folder folder;
    mode_t umask;
    FileBefore file;
    // The first pupil's save: where it goes and what it finds, then the file it used.
    const char* first;
    mode_t mode;
    Who owner;
    GroupOf group;
    // A classmate's save after it, then one of a pupil outside the group.
    const char* classmate;
    const char* outsider;
    const char* namesInFile;  // the first category of the first pupil's file at the end
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.label; }

class ClassRankingMode : public ::testing::TestWithParam<ModeCase> {};

// A new file in a group's folder is the group's to write whatever the first pupil's umask;
// elsewhere, and for a file that is already there, nothing changes the mode the file has.
TEST_P(ClassRankingMode, MakesTheFileTheGroupsOnlyInAGroupFolder) {
    const ModeCase& c = GetParam();
    const Class school = makeClass();
    TempDirectory dir;
    const Scene scene = buildScene(dir, school, c.folder, c.file);
    if (::testing::Test::HasFatalFailure()) return;

    EXPECT_EQ(
        runAs(school.first, c.umask, [&] { return saveAsPupil(scene, school.first, "AKI", 100); }),
        c.first);
    const bool beside = std::string(c.first).rfind("beside", 0) == 0;
    const std::string dataFolder = scene.homeOf(school.first) + "/.local/share/pelizo";
    const std::string used = (beside ? scene.program : dataFolder) + "/" + rankingFileName;
    const Status status = statusOf(used);
    EXPECT_EQ(octal(status.mode), octal(c.mode)) << used;
    EXPECT_EQ(entriesOf(scene.program), beside ? rankingFileName : "") << "nothing else is left";
    if (!beside) {
        for (const char* folder : {"/.local", "/.local/share", "/.local/share/pelizo"}) {
            const std::string path = scene.homeOf(school.first) + folder;
            EXPECT_EQ(octal(statusOf(path).mode & 0777), "700") << path;
        }
    }
    if (!pupilsAreUsers()) GTEST_SKIP() << "only root can make the class's pupils for the test";

    EXPECT_EQ(status.owner, c.owner == Who::root ? 0 : school.first.uid);
    EXPECT_EQ(status.group, c.group == GroupOf::theClass ? school.group : school.first.gid);
    EXPECT_EQ(runAs(school.classmate, 022,
                    [&] { return saveAsPupil(scene, school.classmate, "BEN", 90); }),
              std::string(c.classmate));
    EXPECT_EQ(
        runAs(school.outsider, 022, [&] { return saveAsPupil(scene, school.outsider, "CHO", 80); }),
        std::string(c.outsider));
    EXPECT_EQ(storedNames(used), std::string(c.namesInFile));
    EXPECT_EQ(octal(statusOf(used).mode), octal(c.mode)) << "the saves changed the mode";
}

constexpr const char* firstMade = "beside, readWrite, written, saw: ";
constexpr const char* sharedAfterFirst = "beside, readWrite, written, saw: AKI";
constexpr const char* lockedOut = "beside, readOnly, failed, saw: AKI";
constexpr const char* outsiderSees = "beside, readOnly, failed, saw: BEN AKI";
constexpr const char* ownFolder = "data, readWrite, written, saw: ";

INSTANTIATE_TEST_SUITE_P(
    Folders, ClassRankingMode,
    ::testing::Values(
        ModeCase{"a group folder, umask 022, no file yet", Folder::groupShared, 022,
                 FileBefore::absent, firstMade, 0664, Who::firstPupil, GroupOf::theClass,
                 sharedAfterFirst, outsiderSees, "BEN AKI"},
        ModeCase{"a group folder, umask 002, no file yet", Folder::groupShared, 002,
                 FileBefore::absent, firstMade, 0664, Who::firstPupil, GroupOf::theClass,
                 sharedAfterFirst, outsiderSees, "BEN AKI"},
        // The umask still keeps out whom it keeps out: here everyone outside the group.
        ModeCase{"a group folder, umask 077, no file yet", Folder::groupShared, 077,
                 FileBefore::absent, firstMade, 0660, Who::firstPupil, GroupOf::theClass,
                 sharedAfterFirst, "beside, none, failed, saw: ", "BEN AKI"},
        ModeCase{"a group-writable folder without set-group-ID, umask 022", Folder::groupPlain, 022,
                 FileBefore::absent, firstMade, 0644, Who::firstPupil, GroupOf::firstPupil,
                 lockedOut, lockedOut, "AKI"},
        ModeCase{"a group-writable folder without set-group-ID, umask 002", Folder::groupPlain, 002,
                 FileBefore::absent, firstMade, 0664, Who::firstPupil, GroupOf::firstPupil,
                 lockedOut, lockedOut, "AKI"},
        ModeCase{"the pupil's own folder, umask 022", Folder::firstPupilOwn, 022,
                 FileBefore::absent, firstMade, 0644, Who::firstPupil, GroupOf::firstPupil,
                 lockedOut, lockedOut, "AKI"},
        ModeCase{"the pupil's own folder, umask 002", Folder::firstPupilOwn, 002,
                 FileBefore::absent, firstMade, 0664, Who::firstPupil, GroupOf::firstPupil,
                 lockedOut, lockedOut, "AKI"},
        // A file that is there keeps its mode: the teacher's command makes it the class's.
        ModeCase{"a group folder with the first pupil's old 0644 file", Folder::groupShared, 022,
                 FileBefore::firstPupilOld, "beside, readWrite, written, saw: OLD", 0644,
                 Who::firstPupil, GroupOf::theClass, "beside, readOnly, failed, saw: AKI OLD",
                 "beside, readOnly, failed, saw: AKI OLD", "AKI OLD"},
        ModeCase{"a group folder with a class file, umask 022", Folder::groupShared, 022,
                 FileBefore::classFile, firstMade, 0664, Who::root, GroupOf::theClass,
                 sharedAfterFirst, outsiderSees, "BEN AKI"},
        ModeCase{"a group folder with a class file, umask 002", Folder::groupShared, 002,
                 FileBefore::classFile, firstMade, 0664, Who::root, GroupOf::theClass,
                 sharedAfterFirst, outsiderSees, "BEN AKI"},
        ModeCase{"the package's folder with a class file", Folder::package, 022,
                 FileBefore::classFile, firstMade, 0664, Who::root, GroupOf::theClass,
                 sharedAfterFirst, outsiderSees, "BEN AKI"},
        // Without one each pupil keeps a list of their own, in a private folder.
        ModeCase{"the package's folder, umask 022, no file", Folder::package, 022,
                 FileBefore::absent, ownFolder, 0644, Who::firstPupil, GroupOf::firstPupil,
                 ownFolder, ownFolder, "AKI"},
        ModeCase{"the package's folder, umask 002, no file", Folder::package, 002,
                 FileBefore::absent, ownFolder, 0664, Who::firstPupil, GroupOf::firstPupil,
                 ownFolder, ownFolder, "AKI"}));

// While a class file is there, a pupil's own list is not shown and gets nothing.
TEST(ClassRanking, HidesThePupilsOwnListWhileAClassFileIsThere) {
    const Class school = makeClass();
    TempDirectory dir;
    const Scene scene = buildScene(dir, school, Folder::package, FileBefore::classFile);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string own = scene.homeOf(school.first) + "/.local/share/pelizo";
    ASSERT_TRUE(runAs(school.first, 022, [&] {
        fs::create_directories(own);
        testing::writeBytes(own + "/" + rankingFileName, testing::fileOf({{0, {"MINE", 50}}}));
        return std::string();
    }));
    EXPECT_EQ(
        runAs(school.first, 022, [&] { return saveAsPupil(scene, school.first, "AKI", 100); }),
        firstMade);
    EXPECT_EQ(storedNames(own + "/" + rankingFileName), "MINE");
    EXPECT_EQ(storedNames(scene.program + "/" + rankingFileName), "AKI");
}

struct AtOnceCase {
    const char* label;
    Folder folder;
    FileBefore file;
};

std::ostream& operator<<(std::ostream& out, const AtOnceCase& c) { return out << c.label; }

class ClassRankingAtOnce : public ::testing::TestWithParam<AtOnceCase> {};

// In the pupil's process: opens the list when the signal comes and saves a time in every
// category; what went wrong, or nothing.
std::string saveEveryCategory(const Scene& scene, const Pupil& pupil, testing::StartSignal& start,
                              const char* name, std::int16_t firstTime) {
    const RankingLocation location = RankingLocation::choose(
        scene.program, {"", scene.homeOf(pupil)}, scene.mayCreateBesideProgram);
    RankingFile file({location.createAt(), 10s});
    RankingList list;
    start.wait();
    const RankingFile::Access access = file.loadRanking(location.directory(), list);
    if (access != RankingFile::Access::readWrite)
        return std::string(name) + " opened " + accessWord(access);
    std::string problems;
    for (std::int16_t category = 0; category < 16; ++category) {
        const auto time = static_cast<std::int16_t>(firstTime + category);
        const auto result = file.updateRanking([&](StoredRanking& stored) {
            return stored.insertEntry(category, time, name).has_value();
        });
        if (result != RankingFile::WriteResult::written)
            problems += std::string(name) + " " + resultWord(result) + " in " +
                        std::to_string(category) + "; ";
    }
    return problems;
}

// Two pupils of the class who open the lists and save at the same moment both keep every
// time, in the file the teacher made or in the one the first of them makes.
TEST_P(ClassRankingAtOnce, KeepsBothPupilsTimes) {
    const Class school = makeClass();
    if (!pupilsAreUsers()) GTEST_SKIP() << "only root can make the class's pupils for the test";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDirectory dir;
        const Scene scene = buildScene(dir, school, GetParam().folder, GetParam().file);
        if (::testing::Test::HasFatalFailure()) return;
        testing::StartSignal start;
        testing::PupilProcess first(school.first, 022, [&] {
            return saveEveryCategory(scene, school.first, start, "AKI", 200);
        });
        testing::PupilProcess classmate(school.classmate, 022, [&] {
            return saveEveryCategory(scene, school.classmate, start, "BEN", 300);
        });
        start.give();
        EXPECT_EQ(first.finish(), "");
        EXPECT_EQ(classmate.finish(), "");
        const std::string path = scene.program + "/" + rankingFileName;
        for (int category = 0; category < 16; ++category)
            EXPECT_EQ(storedNames(path, category * 5), "AKI BEN") << "category " << category;
        EXPECT_EQ(octal(statusOf(path).mode), "664");
        EXPECT_EQ(statusOf(path).group, school.group);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ClassRankingAtOnce,
                         ::testing::Values(AtOnceCase{"the class file in the package's folder",
                                                      Folder::package, FileBefore::classFile},
                                           AtOnceCase{"a group folder that has no file yet",
                                                      Folder::groupShared, FileBefore::absent}));

}  // namespace
}  // namespace pelizo
