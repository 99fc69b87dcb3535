// A fresh directory for one test, removed with everything in it when the test ends.
#include "tempdirectory.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace pelizo::testing {
namespace {

std::string makeTempDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pelizo-records-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

// Tests take away permissions; give them back so that the tree can be removed.
void restorePermissions(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_symlink(error)) continue;
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
}

}  // namespace

TempDirectory::TempDirectory() : path_(makeTempDirectory()) {}

TempDirectory::~TempDirectory() {
    restorePermissions(path_);
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace pelizo::testing
