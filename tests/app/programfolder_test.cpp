// The running program's folder, named by the file system's bytes even where they are not UTF-8.
#include "programfolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pelizo {
namespace {

namespace fs = std::filesystem;

// Set in a copy of this test program that is to write its folder into the file it names.
constexpr const char* reportVariable = "PELIZO_TEST_PROGRAM_FOLDER_REPORT";

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramFolder, IsTheFolderThatHoldsThisProgram) {
    if (const char* report = std::getenv(reportVariable)) {
        std::ofstream(report, std::ios::binary) << runningProgramFolder().value_or("(none)");
        return;
    }
    const auto folder = runningProgramFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(
        fs::equivalent(fs::path(*folder), fs::read_symlink("/proc/self/exe").parent_path()));
}

// A copy of this program in a folder whose name is Latin-1 "é", reached through a link in
// another folder, reports the copy's own folder byte for byte.
TEST(ProgramFolder, KeepsBytesThatAreNotUtf8AndResolvesLinks) {
    if (std::getenv(reportVariable)) GTEST_SKIP() << "the copy only reports";
    const fs::path top =
        fs::temp_directory_path() / ("pelizo-folder-" + std::to_string(::getpid()));
    const std::string folderBytes = top.string() + "/caf\xe9";
    fs::create_directories(folderBytes);
    fs::create_directories(top / "bin");
    fs::copy_file(fs::read_symlink("/proc/self/exe"), folderBytes + "/copy");
    fs::create_symlink(folderBytes + "/copy", top / "bin" / "link");
    const fs::path report = top / "report";
    const std::string command = std::string(reportVariable) + "='" + report.string() + "' '" +
                                (top / "bin" / "link").string() +
                                "' --gtest_filter=ProgramFolder.IsTheFolderThatHoldsThisProgram"
                                " >/dev/null";
    const int status = std::system(command.c_str());
    const std::string seen = contentsOf(report);
    fs::remove_all(top);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_EQ(seen, folderBytes);
}

}  // namespace
}  // namespace pelizo
