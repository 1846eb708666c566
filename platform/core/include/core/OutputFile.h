#pragma once

#include <filesystem>
#include <string>

namespace zorva::core {

// Whether a program may write an output file at `path`: the target may be missing or a
// regular file. A symbolic link is followed only when it belongs to the user running the
// program, as the kernel's protected_symlinks does in shared folders, so that another
// user's link cannot make the program overwrite a file of its choice; a device, a pipe, a
// socket or a folder is refused. Returns an empty text when writing is allowed, else the
// reason, for the user.
std::string outputFileRefusal(const std::filesystem::path& path);

}  // namespace zorva::core
