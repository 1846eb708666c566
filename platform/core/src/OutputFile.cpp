#include "core/OutputFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zorva::core {

std::string outputFileRefusal(const std::filesystem::path& path)
{
    const std::string name = path.string();
    struct stat link {};
    if (::lstat(name.c_str(), &link) != 0)
        return errno == ENOENT ? std::string() : name + ": cannot check the output file";
    if (S_ISLNK(link.st_mode)) {
        if (link.st_uid != ::geteuid())
            return name + " is a symbolic link of another user; not written";
        struct stat target {};
        if (::stat(name.c_str(), &target) != 0)
            return errno == ENOENT ? std::string() : name + ": cannot check the output file";
        if (!S_ISREG(target.st_mode))
            return name + " does not lead to a regular file; not written";
        return {};
    }
    if (!S_ISREG(link.st_mode))
        return name + " exists and is not a regular file; not written";
    return {};
}

}  // namespace zorva::core
