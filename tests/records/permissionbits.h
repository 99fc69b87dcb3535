// Runs a check where file permission bits apply, which they do not for root.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pelizo::testing {

// Calls `probe` and returns what it returned. An ordinary user calls it in this process; root
// calls it in a child process that has given up root for the user "nobody" (65534). Nothing
// when the child could not give up root or did not finish; the test should then be skipped.
std::optional<std::string> runWithPermissionBits(const std::function<std::string()>& probe);

// Lets "nobody" walk into and read a directory that root created for a test.
void openToEveryone(const std::string& directory);

}  // namespace pelizo::testing
