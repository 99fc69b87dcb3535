// The folder that holds the running program, named as the file system names it.
#pragma once

#include <optional>
#include <string>

namespace pelizo {

// The folder of the program file the kernel runs (/proc/self/exe, every link resolved), as the
// file system's bytes: a folder whose name is not UTF-8 stays the folder it is, which the
// toolkit's path, made text and back, would not. Nothing where the kernel does not say.
std::optional<std::string> runningProgramFolder();

}  // namespace pelizo
